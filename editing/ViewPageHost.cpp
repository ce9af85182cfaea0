/*
 * Passes each request straight on to the frame or the view, except RefreshTab, which waits for the
 * event loop and is dropped if the view is gone by then.
 */
#include "editing/ViewPageHost.h"

#include <QPointer>
#include <QTimer>

#include "app/FormViewHost.h"
#include "app/QMVFormView.h"

void CViewPageHost::SetStatusText(const std::string& text) { m_frame.SetStatusText(text); }

void CViewPageHost::SetParameterError(bool error) { m_frame.SetParameterError(error); }

void CViewPageHost::ShowPageMenu(QMenu* menu) { m_frame.ShowPageMenu(menu); }

void CViewPageHost::UpdateTabTitle(int tab) { m_view.UpdateTabTitle(tab); }

void CViewPageHost::RefreshTab() {
  QTimer::singleShot(0, &m_view, [view = QPointer<CQMVFormView>(&m_view)] {
    if (view) view->RefreshTab();
  });
}
