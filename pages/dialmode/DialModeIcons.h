#pragma once
// The pictures a radio shows for its dial modes: thirteen icons, each with the code the radio
// stores for it. Radios draw them in one of three picture sets, chosen by the product type.

#include <QIcon>
#include <QSize>
#include <string>

class CEditingStore;
class QComboBox;

namespace dialmode {

constexpr int kIconCount = 13;

struct IconItem {
  const char* text;
  const char* code;  // the stored icon code, as text
};
extern const IconItem kIcons[kIconCount];

// 353 for AK9, AKE, AKH and AKF; 355 for AKA and AKG; 289 for every other product type.
int PictureSetFor(const std::string& productType);
// The picture set of the open customisation's radio, by its product type (901.1).
int PictureSetOf(CEditingStore& store);
// 24 pixels wide; 29 high in sets 353 and 355, 20 in set 289.
QSize PictureSize(int pictureSet);
// Picture `item` of the set, drawn by the program.
QIcon Picture(int pictureSet, int item);
// Gives each item of the list its picture of the set, item i picture i.
void SetPictures(QComboBox& combo, int pictureSet);

}  // namespace dialmode
