#include "editing/DocumentEditing.h"

#include "app/MainFrame.h"
#include "app/QMVFormView.h"
#include "app/QmvDoc.h"

CDocumentEditing::CDocumentEditing(CMainFrame& frame, CQmvDoc& doc)
    : m_store(doc),
      m_pageHost(frame, *frame.GetFormView(), m_store, [&doc] { doc.SetModifiedFlag(true); }),
      m_commands(frame.Commands(), *frame.GetFormView(), m_store, [&frame] { return frame.GetAccessLevel(); }) {
  frame.GetFormView()->SetParameterLocator([this](const CParamIndex& index, bool askLeave) {
    m_commands.Navigator().GotoParameter(index, askLeave);
  });
}
