/*
 * Shows the short introduction to the second transmitter phase and gives the base page the run
 * that carries it out.
 */
#include "alignment/qt/TxP2Dialog.h"

#include "alignment/TxPhaseCaption.h"
#include "alignment/qt/AlignmentTool.h"

CTxP2Dialog::CTxP2Dialog(CAlignmentTool& tool)
    : CAlignPhasePage(
          tool, QString::fromStdString(TxPhaseCaption(tool.RunHost(), 4, 5)),
          {"This dialog will activate the second transmitter alignment phase.",
           "Click the OK button to continue.", "Click the Close button to close the wizard."}) {
  SetPhaseRun(std::make_unique<CTxP2Run>(tool.RunHost(), *this));
}
