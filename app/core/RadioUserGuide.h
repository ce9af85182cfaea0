#pragma once
// The radio user guide: a one-page printout for the owner of a portable radio with the radio's
// model, its two identity texts and a picture of its front on which the two smart keys are
// annotated with the functions the customisation gives them. Here: which radios it serves, the
// model names and where each part of the page goes.

#include <string>

// The guide serves portable radios only: product-type codes beginning with "A".
bool IsPortableRadioType(const std::string& productType);

// The printed model of a portable's product-type code, or the "Unknown catalogue number" text.
std::string RadioUserGuideModel(const std::string& productType);

// The note printed under the picture.
extern const char* const kRadioUserGuideNote;
// Never printed: its width sets the column at which the key annotations end.
extern const char* const kRadioUserGuideReferenceText;

// The picture's two halves, stacked, at 600 dots per inch, and its fixed places.
inline constexpr int kGuidePictureDpi = 600;
inline constexpr int kGuidePictureWidth = 1605;
inline constexpr int kGuidePictureHalfHeight = 2048;
inline constexpr int kGuidePointerReach = 340;  // how far the pointer lines reach into it
inline constexpr int kGuideFirstKeyY = 1668;    // the smart keys below the picture's top
inline constexpr int kGuideSecondKeyY = 1873;

struct GuideRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const GuideRect&) const = default;
};

// Where the guide's parts go on a page, in device units.
struct GuideLayout {
  GuideRect upperPicture;  // picture 179
  GuideRect lowerPicture;  // picture 180
  int pointerStart = 0;    // x where the pointer lines start (one millimetre right of the column)
  int pointerEnd = 0;
  int firstKeyY = 0;
  int secondKeyY = 0;
  int annotationColumn = 0;  // x where both annotations end
  GuideRect note;
};

struct GuidePage {
  int left = 0, top = 0, right = 0, bottom = 0;  // the drawing rectangle below the header
  int dpiX = kGuidePictureDpi;
  int dpiY = kGuidePictureDpi;
  int referenceWidth = 0;  // of kRadioUserGuideReferenceText in the annotations' font
  int upperWidth = kGuidePictureWidth, upperHeight = kGuidePictureHalfHeight;
  int lowerWidth = kGuidePictureWidth, lowerHeight = kGuidePictureHalfHeight;
};

// The pictures are scaled from 600 dots per inch to the device (products cut to whole units)
// and stand halfway down the page's height less theirs; millimetres count 25 to the inch.
GuideLayout LayoutRadioUserGuide(const GuidePage& page);

class CustomisationStore;

// What the guide prints beside its picture, in program text: three lines of a bold label and a
// plain text each, and the two smart keys' functions (the print values of 3400 and 3410).
struct RadioUserGuideTexts {
  std::string variantLabel, variant;  // 970
  std::string modelLabel, modelText;  // 960
  std::string typeLabel, model;       // 901.1 and the model of the product-type code
  std::string firstKey, secondKey;
};
// The labels are the rules' names followed by ": ".
RadioUserGuideTexts MakeRadioUserGuideTexts(CustomisationStore& store,
                                            const std::string& productType,
                                            const std::string& text960, const std::string& text970);
