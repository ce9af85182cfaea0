#pragma once
// The page host of the running program: the open customisation's store and grid rules, the
// document's modified flag, the main frame's status text, error flag and menu bar, and the form
// view's captions and refresh.

#include <functional>

#include "editing/PageHost.h"

class CFormViewHost;
class CQMVFormView;

class CViewPageHost : public CPageHost {
 public:
  CViewPageHost(CFormViewHost& frame, CQMVFormView& view, CEditingStore& store,
                CListGridRules& gridRules, std::function<void()> setModified)
      : m_frame(frame),
        m_view(view),
        m_store(store),
        m_gridRules(gridRules),
        m_setModified(std::move(setModified)) {}

  CEditingStore& Store() override { return m_store; }
  CListGridRules& GridRules() override { return m_gridRules; }
  void SetModifiedFlag() override { m_setModified(); }
  void SetStatusText(const std::string& text) override;
  void SetParameterError(bool error) override;
  void UpdateTabTitle(int tab) override;
  // Queued: the page asking is deleted by it.
  void RefreshTab() override;
  void ShowPageMenu(QMenu* menu) override;

 private:
  CFormViewHost& m_frame;
  CQMVFormView& m_view;
  CEditingStore& m_store;
  CListGridRules& m_gridRules;
  std::function<void()> m_setModified;
};
