#include "editing/ViewPageHost.h"

#include "app/FormViewHost.h"
#include "app/QMVFormView.h"

void CViewPageHost::SetStatusText(const std::string& text) { m_frame.SetStatusText(text); }

void CViewPageHost::SetParameterError(bool error) { m_frame.SetParameterError(error); }

void CViewPageHost::UpdateTabTitle(int tab) { m_view.UpdateTabTitle(tab); }
