#pragma once
// Miscellaneous Alignment Parameters: the accessory identity, external soft key and volume
// control tables, the microphone gain, the TETRA Equipment Identity, the two serial numbers and
// the mobile loudspeaker power rating, on two tabs. It invalidates no alignment. OK writes the
// three tables and the microphone gain to the radio, and the loudspeaker rating to a mobile
// radio (a portable's list is disabled); the TEI and the serial numbers have no write, so they
// are shown and not edited, and the radio holds every value the dialog shows.

#include "alignment/qt/AlignParamDialog.h"

class CMiscParameterDialog : public CAlignParamDialog {
  Q_OBJECT
 public:
  enum { IDD = 173 };

  explicit CMiscParameterDialog(CAlignmentTool& tool);

  // The radio being aligned is a portable.
  bool IsPortableRadio() const;
};
