/*
 * A page that sets up its run in the constructor, starts it from showEvent after the base class
 * has handled the event, and hands reject() to the run instead of closing itself.
 */
#include "alignment/qt/PrepForRxAlign.h"

#include "alignment/qt/AlignmentTool.h"
#include "platform/qt/DialogUnits.h"

CPrepForRxAlign::CPrepForRxAlign(CAlignmentTool& tool)
    : CAlignRunPage(tool, tr("Preparation for Rx Alignment")) {
  setMinimumWidth(platform::qt::DialogUnits(*this).PixelsX(320));
  SetRun(std::make_unique<CPrepForRxAlignRun>(tool.RunHost(), *this));
}

void CPrepForRxAlign::showEvent(QShowEvent* event) {
  CAlignRunPage::showEvent(event);
  PrepRun().Start();
}

void CPrepForRxAlign::reject() { PrepRun().OnCancel(); }
