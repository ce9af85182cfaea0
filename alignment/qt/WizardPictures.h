#pragma once
// The wizards' pictures, drawn by the program: the test set-up of each start page (power
// supply, the radio as a portable or a mobile, the test interface unit and the instrument the
// wizard needs) and the sign of the receiver result pages.

#include <QPixmap>

#include "alignment/AlignSequencer.h"

// A null pixmap for a page without a picture.
QPixmap WizardPicture(AlignPage page, bool portable);
