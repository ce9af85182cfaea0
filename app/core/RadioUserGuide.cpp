/*
 * Finds the printed model for a product-type code, works out where the picture, the key
 * annotations and the note go on a page, and collects the texts to print. The layout is pure
 * arithmetic on the GuidePage it is given, while the texts are read from the store, so the two can
 * be made in either order. A name that cannot be read does not stop the guide.
 */
#include "app/core/RadioUserGuide.h"

#include <array>
#include <utility>

#include "app/core/PrintValueText.h"
#include "model/CustomisationStore.h"

namespace {

// Only codes the portable check lets through: a mobile's code (BK1, BQ1) never reaches the guide.
constexpr std::array<std::pair<const char*, const char*>, 5> kModels = {{
    {"AK2", "NXA5000 (Without Keypad)"},
    {"AK3", "NXA5000 (With Keypad)"},
    {"AK4", "NXA41"},
    {"AL2", "Ostrel AL2 (Without Keypad)"},
    {"AL3", "Ostrel AL3 (With Keypad)"},
}};

// Multiplies before dividing so that whole-number arithmetic loses less: 5 mm at 600 dpi is 3000 /
// 25 = 120 units.
int Millimetres(int mm, int dpi) { return mm * dpi / 25; }
int Scaled(int pixels, double factor) { return static_cast<int>(pixels * factor); }

}  // namespace

const char* const kRadioUserGuideNote =
    "These two annotated smart keys have been programmed to perform the special functions "
    "indicated. For a more detailed explanation of these functions,\nplease refer to the Smart "
    "Keys section of the NXA5000 Portable TETRA Radio user manual.\n\nAll other key functions "
    "are as defined in the NXA5000 Physical Features section of the same manual.";

const char* const kRadioUserGuideReferenceText = "Secure Mode select/deselect (Direct Mode only)";

bool IsPortableRadioType(const std::string& productType) {
  return !productType.empty() && productType[0] == 'A';
}

std::string RadioUserGuideModel(const std::string& productType) {
  // The whole code must be equal, so a longer code that merely starts with "AK2" counts as
  // unknown.
  for (const auto& [code, model] : kModels)
    if (productType == code) return model;
  return "Unknown catalogue number. (Code is \"" + productType + "\").";
}

GuideLayout LayoutRadioUserGuide(const GuidePage& page) {
  // Each axis has its own factor, because a device's resolutions may differ; 300 dpi gives 0.5,
  // which turns a 2048-dot half into 1024 units.
  const double sx = page.dpiX * (1.0 / kGuidePictureDpi);
  const double sy = page.dpiY * (1.0 / kGuidePictureDpi);
  const int upperHeight = Scaled(page.upperHeight, sy);
  const int lowerHeight = Scaled(page.lowerHeight, sy);

  GuideLayout layout;
  // With top 0, bottom 5000 and 600 dpi this is (5000 - 4096) / 2 = 452, which puts the first key
  // at 452 + 1668 = 2120.
  const int top = (page.bottom - page.top - lowerHeight - upperHeight) / 2;
  layout.firstKeyY = top + Scaled(kGuideFirstKeyY, sy);
  layout.secondKeyY = top + Scaled(kGuideSecondKeyY, sy);
  // From here x is built up left to right, each value from the one before. At 600 dpi the pointers
  // start 24 units right of the column, the picture 144, and the pointers end at 484.
  layout.annotationColumn = page.left + page.referenceWidth;
  layout.pointerStart = layout.annotationColumn + Millimetres(1, page.dpiX);
  const int pictureLeft = layout.pointerStart + Millimetres(5, page.dpiX);
  layout.pointerEnd = pictureLeft + Scaled(kGuidePointerReach, sx);
  layout.upperPicture = {pictureLeft, top, Scaled(page.upperWidth, sx), upperHeight};
  layout.lowerPicture = {pictureLeft, top + upperHeight, Scaled(page.lowerWidth, sx), lowerHeight};
  // Scales the summed heights once, so the note may start a unit below the lower picture: two
  // halves of 2049 at 0.5 give 2049 here, but 1024 + 1024 when cut separately.
  const int noteTop = top + Scaled(page.upperHeight + page.lowerHeight, sy);
  layout.note = {page.left, noteTop, page.right - page.left, page.bottom - noteTop};
  return layout;
}

namespace {

std::string Label(CustomisationStore& store, const CParamIndex& index) {
  // Any exception leaves just ": ", so one unreadable name costs its label and not the page.
  try {
    return store.GetName(index) + ": ";
  } catch (...) {
    return ": ";
  }
}

}  // namespace

RadioUserGuideTexts MakeRadioUserGuideTexts(CustomisationStore& store,
                                            const std::string& productType,
                                            const std::string& text960,
                                            const std::string& text970) {
  RadioUserGuideTexts texts;
  texts.variantLabel = Label(store, CParamIndex(970));
  texts.variant = text970;
  texts.modelLabel = Label(store, CParamIndex(960));
  texts.modelText = text960;
  // 901.1 supplies only the label; the value beside it comes from productType through kModels.
  texts.typeLabel = Label(store, CParamIndex(901, 1));
  texts.model = RadioUserGuideModel(productType);
  texts.firstKey = PrintValueTextOrError(store, CParamIndex(3400));
  texts.secondKey = PrintValueTextOrError(store, CParamIndex(3410));
  return texts;
}
