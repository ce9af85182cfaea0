#pragma once
// The editing spine over the open document: the pages, the navigation and the Goto dialog see
// the document's store; an edit marks the document modified; paging, Goto and the clipboard
// commands go to the frame's dispatcher.

#include "editing/CustomisationStoreAccess.h"
#include "editing/EditingCommands.h"
#include "editing/ViewPageHost.h"

class CMainFrame;
class CQmvDoc;

class CDocumentEditing {
 public:
  CDocumentEditing(CMainFrame& frame, CQmvDoc& doc);

  CPageHost& PageHost() { return m_pageHost; }
  CEditingCommands& Commands() { return m_commands; }

 private:
  CCustomisationStoreAccess m_store;
  CViewPageHost m_pageHost;
  CEditingCommands m_commands;
};
