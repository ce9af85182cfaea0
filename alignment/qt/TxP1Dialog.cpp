/*
 * Shows the instructions for the first transmitter phase and hands its run to the base page. The
 * run receives the page itself, so it is created in the constructor body, once the CAlignPhasePage
 * part exists.
 */
#include "alignment/qt/TxP1Dialog.h"

#include "alignment/TxPhaseCaption.h"
#include "alignment/qt/AlignmentTool.h"

CTxP1Dialog::CTxP1Dialog(CAlignmentTool& tool)
    : CAlignPhasePage(tool, QString::fromStdString(TxPhaseCaption(tool.RunHost(), 2, 3)),
                      {"This dialog will perform the following:",
                       "Activate the first transmitter alignment phase.",
                       "Adjust the transmitter power levels for each power step and for each "
                       "calibration frequency.",
                       "To continue:", "Set the power supply current limit to 5A.",
                       "Click the OK button.", "Click the Close button to Close the wizard."}) {
  SetPhaseRun(std::make_unique<CTxP1Run>(tool.RunHost(), *this));
}
