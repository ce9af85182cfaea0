/*
 * Gives the base container the tab's number, its dialog id and the list from Pages(), where each
 * entry ties a page type to its number and title.
 */
#include "pages/alarm/AlarmTabContainer.h"

#include "model/TabIndex.h"
#include "pages/alarm/AlarmPages.h"

CAlarmTabContainer::CAlarmTabContainer(CPageHost& host, QWidget* parent)
    : CTabContainer({kAlarmTab, kDialogId}, Pages(), host, parent) {}

std::vector<CPageEntry> CAlarmTabContainer::Pages() {
  return {
      PageEntry<CParaAlarmKeyHw>(1, "Key / HW External Interfaces"),
      PageEntry<CParaAlarmDirectMode>(2, "Direct Mode"),
      PageEntry<CParaAlarmTrunkedMode>(3, "Trunked Mode"),
      PageEntry<CParaAlarmTxInhibit>(4, "Transmit Inhibit"),
  };
}
