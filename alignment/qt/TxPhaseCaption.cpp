/*
 * Composes the title of a transmitter phase page from the radio kind and the band.
 */
#include "alignment/qt/TxPhaseCaption.h"

#include "alignment/qt/AlignmentTool.h"
#include "app/MainFrame.h"

// With phases 3 and 4, a portable gives "Phase 3 of 4", a mobile "Phase 4 of 5".
std::string TxPhaseCaption(const CAlignmentTool& tool, int portablePhase, int mobilePhase,
                           const char* repeatNote) {
  const bool portable = tool.IsPortableRadio();
  std::string caption = "Tx Alignment - Phase " +
                        std::to_string(portable ? portablePhase : mobilePhase) +
                        (portable ? " of 4" : " of 5");
  if (tool.Frame().AlignmentValues().GetAlignBandIndex() == 1) caption += repeatNote;
  return caption;
}
