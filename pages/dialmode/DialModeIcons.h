#pragma once
// The pictures a radio shows for its dial modes: thirteen icons, each with the code the radio
// stores for it. Radios draw them in one of three picture sets, chosen by the product type.

#include <QIcon>
#include <QSize>
#include <string>

namespace dialmode {

constexpr int kIconCount = 13;

struct IconItem {
  const char* text;
  const char* code;  // the stored icon code, as text
};
extern const IconItem kIcons[kIconCount];

// 353 for AK9, AKE, AKH and AKF; 355 for AKA and AKG; 289 for every other product type.
int PictureSetFor(const std::string& productType);
// 24 pixels wide; 29 high in sets 353 and 355, 20 in set 289.
QSize PictureSize(int pictureSet);
// Picture `item` of the set, drawn by the program.
QIcon Picture(int pictureSet, int item);

}  // namespace dialmode
