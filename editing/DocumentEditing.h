#pragma once
// The editing spine over the open document: the form view shows the registered tabs' pages;
// the pages, the navigation and the Goto dialog see the document's store; an edit marks the
// document modified; paging, Goto and the clipboard commands go to the frame's dispatcher; the
// page commands join the frame's View menu.

#include <QPointer>
#include <QString>
#include <string>

#include "app/ViewMenuItems.h"
#include "editing/CustomisationStoreAccess.h"
#include "editing/EditingCommands.h"
#include "editing/ListGridRules.h"
#include "editing/PageControls.h"
#include "editing/ViewPageHost.h"

class CQmvDoc;
class CTabRegistry;
class FrameWindow;
class QWidget;

class CDocumentEditing : public CViewMenuItems {
 public:
  CDocumentEditing(FrameWindow& frame, CQmvDoc& doc, const CTabRegistry& tabs);
  ~CDocumentEditing() override;
  CDocumentEditing(const CDocumentEditing&) = delete;
  CDocumentEditing& operator=(const CDocumentEditing&) = delete;

  // CViewMenuItems
  void AddTo(QMenu& view) override;
  void Update(const FrameState& state) override;

  CPageHost& PageHost() { return m_pageHost; }
  CEditingCommands& Commands() { return m_commands; }

 private:
  // The product type of the customisation's hardware code (parameter 901, element 1).
  std::string ProductType();
  // Whether the customisation's character set (8301) is Cyrillic.
  bool IsRussianCustomisation();
  // Tells the user which characters an edit refused, and why.
  void ReportRefusedText(const CPageEdit::Refusal& refusal);

  FrameWindow& m_frame;
  CQmvDoc& m_doc;
  QPointer<QWidget> m_window;  // gone first when the program ends
  CCustomisationStoreAccess m_store;
  CStoreListGridRules m_gridRules;
  CViewPageHost m_pageHost;
  CEditingCommands m_commands;
};
