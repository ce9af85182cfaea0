// Cross-parameter rules of the accessory and audio settings, which warn when a value differs
// from the product type's default, and of the options that depend on the radio type.

#include <string>
#include <string_view>
#include <vector>

#include "model/CrossRuleFamilies.h"
#include "model/ProductType.h"
#include "model/UiCrossRule.h"

namespace {

// Has no subject of its own, and is added only after the user has declined a warning.
constexpr const char* kNotDefault = "is not set to its default value";

// Whether a default applies to a product type.
using ProductTypeTest = bool (*)(std::string_view);

bool IsAk1(std::string_view type) { return type == "AK1"; }
bool IsBk1(std::string_view type) { return type == "BK1"; }
// Joins two tests so that one table row can cover both groups when they share a default, as
// setting 7230 does with 4.
bool IsAk1OrNewerPortable(std::string_view type) {
  return IsAk1(type) || IsNewerPortableType(type);
}
bool IsBk1OrNewerMobile(std::string_view type) { return IsBk1(type) || IsNewerMobileType(type); }

// Pairs a test with the default that holds for the product types it accepts. Product types are
// matched by predicate, so a row can stand for a whole group.
struct ProductDefault {
  ProductTypeTest appliesTo;
  std::int64_t value;
};

// A setting whose value should stay at its product type's default; a product type not listed
// has no default to keep.
struct DefaultedSetting {
  // Compared with the main number of the index only, so all elements of a parameter share one
  // default.
  int number;
  // Tried in order, and the first entry whose test accepts the product type decides. If two tests
  // could accept the same type, the earlier entry would win.
  std::vector<ProductDefault> defaults;
  // Shown when the context reports a mobile product type; otherWarning serves all remaining types.
  // Both are set even where the texts are equal, so the check can pick either without a null test.
  const char* mobileWarning;
  const char* otherWarning;
};

// Holds vectors, which is why the table is const and not constexpr like the rule tables.
const DefaultedSetting kDefaultedSettings[] = {
    {7070,
     {{IsAk1, 4}, {IsNewerPortableType, 10}, {IsBk1, 8}, {IsNewerMobileType, 9}},
     "Remote Mic Gain Setting is not set to its default value\nDo you want to continue?",
     "RSM Mic Gain Setting is not set to its default value\nDo you want to continue?"},
    {7145,
     {{IsBk1OrNewerMobile, 10}},
     "Fist Mic Gain Setting is not set to its default value\nDo you want to continue?",
     "Fist Mic Gain Setting is not set to its default value\nDo you want to continue?"},
    {7150,
     {{IsAk1, 4}, {IsNewerPortableType, 5}, {IsBk1OrNewerMobile, 10}},
     "'Mobile Handset Microphone Gain Setting' is not set to its default value\n"
     "Do you want to continue?",
     "'Vehicle Adaptor Microphone Gain Setting' is not set to its default value\n"
     "Do you want to continue?"},
    {7230,
     {{IsAk1OrNewerPortable, 4}, {IsNewerMobileType, 10}},
     "Headset Mic Gain Setting is not set to its default value\nDo you want to continue?",
     "Headset Mic Gain Setting is not set to its default value\nDo you want to continue?"},
    {8000,
     {{IsLaterNewerPortableType, 15}},
     "Minimum speech volume is not set to its default value\nDo you want to continue?",
     "Minimum speech volume is not set to its default value\nDo you want to continue?"},
    {8010,
     {{IsLaterNewerPortableType, 0}},
     "Maximum speech volume is not set to its default value\nDo you want to continue?",
     "Maximum speech volume is not set to its default value\nDo you want to continue?"},
};

// Finds the row for the parameter, then the default for the product type. For example, 7070 on an
// AK1 has default 4: a value of 4 passes silently, while 5 asks the user. If no row or no default
// applies, the loops run out and the value passes.
bool CheckDefaultedSetting(Level2RuleContext& context, const CParamIndex& index,
                           std::string& message) {
  const std::string& productType = context.ProductType();
  for (const DefaultedSetting& setting : kDefaultedSettings) {
    if (setting.number != index.GetIndex()) continue;
    for (const ProductDefault& productDefault : setting.defaults) {
      if (!productDefault.appliesTo(productType)) continue;
      if (context.Value(index) == productDefault.value) return true;
      const char* warning =
          context.IsMobileProductType() ? setting.mobileWarning : setting.otherWarning;
      // Being off the default is not an error in itself. The user may accept the warning and keep
      // the value, and only a refusal makes the rule fail.
      if (context.AcceptWarning(warning)) return true;
      message += kNotDefault;
      return false;
    }
  }
  return true;
}

// The alert volumes are attenuation steps: 0 is +3 dB and a larger number is quieter.
bool CheckAlertVolume(Level2RuleContext& context, const CParamIndex& index, std::string& message) {
  // One function serves both alert volumes, 8020 and 8030. Any number other than 8020 is handled
  // as the maximum, which selects the default and the wording below.
  const bool isMinimum = index.GetIndex() == 8020;
  const std::string& productType = context.ProductType();
  const std::int64_t step = context.Value(index);
  bool result = true;
  // The default is 14 for the minimum and 1 for the maximum. AcceptWarning stands last in the
  // condition so that the user is asked only when the type matches and the step differs. A refusal
  // is remembered in result and does not return, so the later conditions can still add their own
  // text.
  if (IsLaterNewerPortableType(productType) && step != (isMinimum ? 14 : 1) &&
      !context.AcceptWarning(isMinimum ? "Minimum alert volume is not set to its default "
                                         "value\nDo you want to continue?"
                                       : "Maximum alert volume is not set to its default "
                                         "value\nDo you want to continue?")) {
    message += kNotDefault;
    result = false;
  }
  // Steps 0 to 3 ask for confirmation on these types, while 4 and above pass without a question.
  // As before, the comparison comes first so that no needless question appears.
  if (IsNewerMobileType(productType) && step < 4 &&
      !context.AcceptWarning("Alert Volume > -12dB\nDo you want to continue?")) {
    message += "is > -12dB";
    result = false;
  }
  // Step 0 is refused here without a choice, even when the user has just accepted the warning
  // about the default. If that warning was refused, the message carries both texts.
  if (IsLaterNewerPortableType(productType) && step == 0) {
    message += "must not be set to +3dB";
    return false;
  }
  // Because a larger number is quieter, the minimum must have the higher or an equal step: 14
  // against 1 passes, 1 against 14 fails. The comparison applies to every product type, but is
  // skipped once an earlier condition has failed. The text depends on which of the two parameters
  // is being checked.
  if (result && context.Value(CParamIndex(8020)) < context.Value(CParamIndex(8030))) {
    message += isMinimum ? "Minimum alert volume is greater than maximum"
                         : "Maximum alert volume is less than minimum";
    result = false;
  }
  return result;
}

// The one option value that CheckRadioTypeOption ties to the newer mobile types.
constexpr std::int64_t kNewerMobileOnlyOption = 3;

// Values other than 3 pass on every product type, so this does not check that an option is in
// range.
bool CheckRadioTypeOption(Level2RuleContext& context, const CParamIndex& index,
                          std::string& message) {
  if (context.Value(index) == kNewerMobileOnlyOption && !IsNewerMobileType(context.ProductType())) {
    message += "Invalid option for current radio type";
    return false;
  }
  return true;
}

constexpr CrossRule kRules[] = {
    {7070, 7070, AsCrossRule<CheckDefaultedSetting>},
    {7145, 7145, AsCrossRule<CheckDefaultedSetting>},
    {7150, 7150, AsCrossRule<CheckDefaultedSetting>},
    {7230, 7230, AsCrossRule<CheckDefaultedSetting>},
    {8000, 8000, AsCrossRule<CheckDefaultedSetting>},
    {8010, 8010, AsCrossRule<CheckDefaultedSetting>},
    {8020, 8020, AsCrossRule<CheckAlertVolume>},
    {8030, 8030, AsCrossRule<CheckAlertVolume>},
    {8170, 8175, AsCrossRule<CheckRadioTypeOption>},
    {8180, 8181, AsCrossRule<CheckRadioTypeOption>},
};

}  // namespace

// The span refers to a table with static storage, so it stays valid after the call and the caller
// has nothing to free.
std::span<const CrossRule> AudioCrossRules() { return kRules; }
