/*
 * Builds a page caption from the radio's kind and the band index; `repeatNote` must not be null,
 * as it is appended directly for band index 1.
 */
#include "alignment/TxPhaseCaption.h"

#include "alignment/AlignRunHost.h"

std::string TxPhaseCaption(const AlignRunHost& host, int portablePhase, int mobilePhase,
                           const char* repeatNote) {
  const bool portable = host.IsPortableRadio();
  std::string caption = "Tx Alignment - Phase " +
                        std::to_string(portable ? portablePhase : mobilePhase) +
                        (portable ? " of 4" : " of 5");
  if (host.GetAlignBandIndex() == 1) caption += repeatNote;
  return caption;
}
