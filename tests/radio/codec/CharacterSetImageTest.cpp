// A customisation's texts travel to the radio and back in its character set: the 8-bit texts
// of a Latin 1 customisation as their bytes and its 16-bit texts as the characters of those
// numbers; a Cyrillic one's in ISO 8859-5 and in Unicode's Cyrillic block, the texts that
// replace the older ones on newer radios included; a 16-bit set's 8-bit texts as their bytes,
// which the radio reads in Latin 1 (so they hold only letters both code pages put at the same
// byte), and its 16-bit texts as the characters of its code page.

#include <gtest/gtest.h>

#include "model/InstalledStoreFixture.h"
#include "radio/codec/CustomisationDecoder.h"
#include "radio/codec/DownloadImageEncoder.h"
#include "radio/codec/RadioText.h"
#include "radio/codec/RadioTextMapping.h"
#include "radio/codec/WideStringPass.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The radio's own number mapping and the pass over the received texts, which go in the
// character set of the customisation they belong to.
class RadioMapping : public RadioTextMapping {
 public:
  bool FromRadioIndex(std::uint16_t& number) const override {
    return radio::FromRadioIndex(number);
  }
  bool ToRadioIndex(std::uint16_t& number) const override { return radio::ToRadioIndex(number); }
  bool ConvertWideStrings(CustomisationStore& store) const override {
    return !radio::ConvertReceivedTexts(store);
  }
};

struct SetCase {
  const char* name;
  int characterSet;
  std::string wide;    // Emergency Status Text, a 16-bit text of the radio
  std::string narrow;  // a default status destination, an 8-bit text of the radio
  Bytes wideOnRadio;   // the first characters of the 16-bit text as the radio takes them
  Bytes narrowOnRadio;
};

class CharacterSetImageTest : public InstalledStoreFixture,
                              public ::testing::WithParamInterface<SetCase> {};

TEST_P(CharacterSetImageTest, TextsGoAsTheSetsCharactersAndComeBackTheSame) {
  const SetCase& c = GetParam();
  const CParamIndex wide(3120, 1), narrow(3133, 1, 1);
  SetRaw(CParamIndex(8301), std::to_string(c.characterSet));
  SetRaw(wide, c.wide);
  SetRaw(narrow, c.narrow);
  // The radio lists the set under its own number and the replacement's.
  const std::pair<int, int> list[] = {
      {8301, 1}, {8301, 1}, {3120, 2 * 18 * 100}, {3133, (25 + 1) * 3}};
  for (const auto& [number, size] : list) store->AddToDownloadList(number, size);
  const RadioMapping mapping;
  const Bytes image = BuildDownloadImage(*store, true, mapping);

  // Records: 8301 and 8135 (the set, 1 byte each), 3121 (the statuses' texts), 3133 (the
  // status destinations).
  const std::size_t statuses = 5 + 5 + 4;
  ASSERT_GT(image.size(), statuses + c.wideOnRadio.size());
  EXPECT_EQ(Bytes(image.begin() + statuses, image.begin() + statuses + c.wideOnRadio.size()),
            c.wideOnRadio);
  const std::size_t destinations = statuses + 2 * 18 * 100 + 4;
  EXPECT_EQ(
      Bytes(image.begin() + destinations, image.begin() + destinations + c.narrowOnRadio.size()),
      c.narrowOnRadio);

  CustomisationStore fresh(0, 0, host.ruleFilePath.c_str(), 3);
  fresh.SetDefaults();
  fresh.AddToDownloadList(3133, 0);  // the texts the pass after an upload converts
  fresh.AddToDownloadList(3120, 0);
  const auto result =
      DecodeCustomisationData(fresh, image.data(), image.size(), mapping, {true, false});
  ASSERT_TRUE(result.succeeded) << result.failureMessage;
  EXPECT_EQ(RawText(fresh, CParamIndex(8301)), std::to_string(c.characterSet));
  EXPECT_EQ(RawText(fresh, wide), c.wide);
  EXPECT_EQ(RawText(fresh, narrow).substr(0, c.narrow.size()), c.narrow);
}

INSTANTIATE_TEST_SUITE_P(
    Sets, CharacterSetImageTest,
    ::testing::Values(SetCase{"Latin1",
                              1,
                              "Gr\xFC\xDF\x65",
                              "Caf\xE9",
                              {0, 'G', 0, 'r', 0, 0xFC, 0, 0xDF, 0, 'e', 0, 0},
                              {'C', 'a', 'f', 0xE9}},
                      SetCase{"Cyrillic",
                              5,
                              "\xC6\xE5\xED\xE0",
                              "\xCA\xE8\xE5\xE2",
                              {0x04, 0x16, 0x04, 0x35, 0x04, 0x3D, 0x04, 0x30, 0, 0},
                              {0xBA, 0xD8, 0xD5, 0xD2}},
                      SetCase{"Ucs2",
                              26,
                              "\xC6\xE5\xED\xE0",
                              "\xABKiev\xBB",
                              {0x04, 0x16, 0x04, 0x35, 0x04, 0x3D, 0x04, 0x30, 0, 0},
                              {0xAB, 'K', 'i', 'e', 'v', 0xBB}},
                      SetCase{"Utf16",
                              60,
                              "Gr\xFC \xC6",
                              "Caf\xA9",
                              {0, 'G', 0, 'r', 0x04, 0x4C, 0, ' ', 0x04, 0x16, 0, 0},
                              {'C', 'a', 'f', 0xA9}}),
    [](const ::testing::TestParamInfo<SetCase>& info) { return info.param.name; });

// A Russian keypad key text of a radio of the replacement numbering goes as its own letters,
// as the older text it replaces does, and the radio's letters come back as they were.
using ReplacementTextImageTest = InstalledStoreFixture;

TEST_F(ReplacementTextImageTest, ARussianTextOfTheReplacementNumbersGoesAsItsLetters) {
  SetRaw(CParamIndex(8301), "5");
  SetRaw(CParamIndex(3667, 1), "\xC0\xDF");
  store->AddToDownloadList(8301, 1);
  store->AddToDownloadList(3667, 2 * 50 * 12);
  const RadioMapping mapping;
  const Bytes image = BuildDownloadImage(*store, true, mapping);
  const std::size_t keyTexts = 5 + 4;
  ASSERT_GT(image.size(), keyTexts + 6);
  EXPECT_EQ(Bytes(image.begin() + keyTexts, image.begin() + keyTexts + 6),
            (Bytes{0x04, 0x10, 0x04, 0x2F, 0, 0}));

  SetRaw(CParamIndex(3667, 1), "");
  store->ClearDownloadList();
  store->AddToDownloadList(3667, 0);  // the texts the pass after an upload converts
  ASSERT_TRUE(DecodeCustomisationData(*store, image.data(), image.size(), mapping, {true, false})
                  .succeeded);
  EXPECT_EQ(RawText(*store, CParamIndex(3667, 1)), "\xC0\xDF");
}

// The image never changes or drops a letter: a text holding one its radio would not show as
// itself refuses the image, naming the value and the letter. A 16-bit set's Cyrillic text goes
// to a radio of the replacement numbering as its own characters, but an older radio would read
// it in Latin 1.
TEST_F(ReplacementTextImageTest, ALetterTheRadioCannotShowRefusesTheImage) {
  struct Case {
    int characterSet;
    CParamIndex index;
    std::string text;
    bool replacement;
    std::string refusal;  // empty: the image is built; the letter is named in UTF-8
  };
  const Case cases[] = {
      {5, CParamIndex(3120, 1),
       "AB\xA9"
       "CD",
       false, "Param 3120[1]: The radio cannot show the letter \xC2\xA9 (U+00A9)"},
      {5, CParamIndex(3120, 1), "\xAB\xCF\xF0\xE8\xE2\xE5\xF2\xBB", true,
       "Param 3120[1]: The radio cannot show the letter \xC2\xAB (U+00AB)"},
      {5, CParamIndex(3133, 1, 1),
       "\x84"
       "1",
       true, "Param 3133[1][1]: The radio cannot show the letter \xE2\x80\x9E (U+201E)"},
      {5, CParamIndex(3120, 1), "\xB8\xA8\xB9 5", true, ""},
      {26, CParamIndex(3120, 1), "\xC6", false,
       "Param 3120[1]: The radio cannot show the letter \xD0\x96 (U+0416)"},
      {26, CParamIndex(3120, 1), "\xC6", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refusal.empty() ? c.text : c.refusal);
    SetRaw(CParamIndex(8301), std::to_string(c.characterSet));
    SetRaw(CParamIndex(3120, 1), "");
    SetRaw(CParamIndex(3133, 1, 1), "");
    SetRaw(c.index, c.text);
    store->ClearDownloadList();
    store->AddToDownloadList(3120, (c.replacement ? 2 : 1) * 18 * 100);
    store->AddToDownloadList(3133, (25 + 1) * 3);
    const RadioMapping mapping;
    try {
      BuildDownloadImage(*store, c.replacement, mapping);
      EXPECT_EQ(c.refusal, "");
    } catch (const CRulesError& error) {
      EXPECT_EQ(error.GetMessage(), c.refusal);
    }
  }
}

// A letter a radio's 16-bit text holds that the customisation cannot keep (outside the radio's
// ISO 8859-5 for a Russian one, outside the set's code page for Latin 1, a surrogate half for a
// 16-bit set) is read as "?", and the read tells which text holds it.
TEST_F(ReplacementTextImageTest, ALetterTheCustomisationCannotKeepIsReadAsAQuestionMarkAndTold) {
  struct Case {
    int characterSet;
    std::uint8_t high, low;  // the radio's character
    std::string named;
  };
  const Case cases[] = {
      {5, 0x00, 0xAB, "Cyrillic cannot keep; each is read as \"?\":\nParam 3120[1]: \xAB (U+00AB)"},
      {1, 0x04, 0x16, "Latin 1 cannot keep; each is read as \"?\":\nParam 3120[1]: U+0416"},
      {26, 0xD8, 0x3D,
       "Unicode (UCS-2) cannot keep; each is read as \"?\":\nParam 3120[1]: U+D83D"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named);
    SetRaw(CParamIndex(8301), std::to_string(c.characterSet));
    SetRaw(CParamIndex(3120, 1), "A");
    store->ClearDownloadList();
    for (const auto& [number, size] : {std::pair{8301, 1}, {8301, 1}, {3120, 2 * 18 * 100}})
      store->AddToDownloadList(number, size);
    const RadioMapping mapping;
    Bytes image = BuildDownloadImage(*store, true, mapping);
    const std::size_t statuses = 5 + 5 + 4;
    ASSERT_EQ(Bytes(image.begin() + statuses, image.begin() + statuses + 2), (Bytes{0, 'A'}));
    image[statuses] = c.high;
    image[statuses + 1] = c.low;

    CustomisationStore fresh(0, 0, host.ruleFilePath.c_str(), 3);
    fresh.SetDefaults();
    fresh.AddToDownloadList(3120, 0);  // the texts the pass after an upload converts
    const auto result =
        DecodeCustomisationData(fresh, image.data(), image.size(), mapping, {true, false});
    ASSERT_TRUE(result.succeeded) << result.failureMessage;
    EXPECT_EQ(RawText(fresh, CParamIndex(3120, 1)), "?");
    ASSERT_EQ(result.warnings.size(), 1u);
    EXPECT_EQ(result.warnings[0], "The radio's texts hold letters the Character Set " + c.named +
                                      "\nMend them on their pages, or set them to their defaults.");
  }
}

}  // namespace
