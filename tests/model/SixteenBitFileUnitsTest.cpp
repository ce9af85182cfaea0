// A 16-bit file's letters are read as themselves: a letter above U+00FF is never taken for the
// character of its low byte, neither in the description (where a blank would be stripped) nor in
// the format's own words and numbers (where it would read as another letter or digit).

#include <gtest/gtest.h>

#include "CustomisationFileFixture.h"
#include "ModelTestSupport.h"
#include "model/CharacterSet.h"

namespace {

class SixteenBitFileUnits : public CustomisationFileFixture {
 protected:
  std::unique_ptr<CustomisationStore> CyrillicStore() {
    auto store = FilledStore(3, "8301,TYPE_BYTE,0,60,1,Character Set\n");
    store->AddParameter(CParamIndex(character_set::kParameter), TYPE_BYTE);
    Set(*store, CParamIndex(character_set::kParameter),
        static_cast<std::uint8_t>(character_set::kCyrillic));
    return store;
  }

  // Little-endian units of an ASCII text, as a 16-bit file holds it.
  static std::string Units(const std::string& ascii) {
    std::string units;
    for (char c : ascii) units += std::string{c, '\0'};
    return units;
  }
};

// "Р" is U+0420 and "†" U+2020: their low byte is a blank.
TEST_F(SixteenBitFileUnits, TheDescriptionKeepsLettersWhoseLowByteIsABlank) {
  for (const std::string& description :
       {std::string("\xD0\xE0\xF6\xE8\xFF \x86"), std::string("\xD0"), std::string("\x86 \xD0")}) {
    SCOPED_TRACE(description);
    auto store = CyrillicStore();
    host.userText = description;  // as the User Text Description box gives it
    const std::string bytes = Save(*store, "d.csu");
    auto loaded = CyrillicStore();
    Load(*loaded, "d.csu", bytes);
    EXPECT_EQ(loaded->GetFileHeader().GetUserText(), description);
    EXPECT_TRUE(host.warnings.empty());
  }
}

// A letter whose low byte is the format's letter or digit is no such letter or digit: the file
// is refused, naming its line, and the store keeps what it held.
TEST_F(SixteenBitFileUnits, ALetterAboveLatin1IsNoneOfTheFormatsCharacters) {
  struct Case {
    const char* what;
    std::string line;   // the start of the line
    std::string token;  // the text on it
    std::size_t at;     // the character of the text replaced
    char16_t letter;    // by this letter, whose low byte is that character
  };
  const Case cases[] = {
      {"index", "[925]", "925", 1, u'\u0132'},        // Ĳ for 2
      {"type word", "[925]", "BYTE", 0, u'\u0142'},   // ł for B
      {"number", "[925]", "7", 0, u'\u0137'},         // ķ for 7
      {"bit value", "[1001]", "TRUE", 0, u'\u0154'},  // Ŕ for T
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto store = CyrillicStore();
    std::string bytes = Save(*store, "bad.csu");
    const std::size_t line = bytes.find(Units(c.line));
    ASSERT_NE(line, std::string::npos);
    const std::size_t token = bytes.find(Units(c.token), line);
    ASSERT_NE(token, std::string::npos);
    ASSERT_EQ(bytes[token + 2 * c.at], static_cast<char>(c.letter & 0xFF));
    bytes[token + 2 * c.at + 1] = static_cast<char>(c.letter >> 8);
    auto loaded = CyrillicStore();
    Set(*loaded, CParamIndex(925), std::uint8_t{3});
    Set(*loaded, CParamIndex(1001), std::int32_t{0});
    const auto before = Snapshot(*loaded);
    host.criticals.clear();
    EXPECT_THROW(Load(*loaded, "bad.csu", bytes), CRulesError);
    EXPECT_EQ(host.criticals.size(), 1u);
    EXPECT_EQ(Snapshot(*loaded), before);
  }
}

}  // namespace
