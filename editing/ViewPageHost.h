#pragma once
// The page host of the running program: the open customisation's store, the document's
// modified flag, the main frame's status text and error flag, and the form view's captions.

#include <functional>

#include "editing/PageHost.h"

class CFormViewHost;
class CQMVFormView;

class CViewPageHost : public CPageHost {
 public:
  CViewPageHost(CFormViewHost& frame, CQMVFormView& view, CEditingStore& store,
                std::function<void()> setModified)
      : m_frame(frame), m_view(view), m_store(store), m_setModified(std::move(setModified)) {}

  CEditingStore& Store() override { return m_store; }
  void SetModifiedFlag() override { m_setModified(); }
  void SetStatusText(const std::string& text) override;
  void SetParameterError(bool error) override;
  void UpdateTabTitle(int tab) override;

 private:
  CFormViewHost& m_frame;
  CQMVFormView& m_view;
  CEditingStore& m_store;
  std::function<void()> m_setModified;
};
