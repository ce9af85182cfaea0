// Which level opens a .csa or .csu saved at which level. A user of level 0 or 2 writes the
// binary form under these names, one of level 1 or 3 the text forms; every level reads the
// binary form, only levels 1 and 3 the text forms. File > Open's first look at the file (its
// hardware code) and the load itself agree: the file opens, or both refuse it for what it is.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/core/FileHardwareCode.h"
#include "model/CharacterSet.h"
#include "model/CustomisationFileFixture.h"
#include "model/CustomisationFileFormat.h"
#include "model/ModelTestSupport.h"
#include "model/RawText.h"
#include "model/StoreComparison.h"
#include "platform/CodePage.h"

namespace {

enum Outcome { Opens, Refused };

constexpr const char* kRefusal = "Text customisation file found \n";

class FileFormsByLevel : public CustomisationFileFixture {};

TEST_F(FileFormsByLevel, EachLevelOpensTheFormsItReads) {
  // Rows: the level the file was saved at; columns: the level opening it.
  const Outcome table[4][4] = {
      {Opens, Opens, Opens, Opens},      // 0: binary
      {Refused, Opens, Refused, Opens},  // 1: text
      {Opens, Opens, Opens, Opens},      // 2: binary
      {Refused, Opens, Refused, Opens},  // 3: text
  };
  for (const char* extension : {".csa", ".csu"}) {
    for (int saved = 0; saved < 4; ++saved) {
      auto saving = FilledStore(saved);
      SetRawText(*saving, CParamIndex(1003), "42");
      const std::string path = Folder() + "saved" + std::to_string(saved) + extension;
      const std::string bytes = Save(*saving, path);
      std::ofstream(path, std::ios::binary) << bytes;
      const std::string code = saving->GetHardwareCode();
      ASSERT_EQ(code.substr(0, 5), "BK7TS");

      for (int opened = 0; opened < 4; ++opened) {
        SCOPED_TRACE(std::string(extension) + " saved at level " + std::to_string(saved) +
                     ", opened at level " + std::to_string(opened));
        auto opening = FilledStore(opened);
        if (table[saved][opened] == Opens) {
          EXPECT_EQ(ReadFileHardwareCode(path, opened), code);
          ASSERT_NO_THROW(Load(*opening, path, bytes));
          EXPECT_EQ(RawText(*opening, CParamIndex(1003)), "42");
          continue;
        }
        try {
          ReadFileHardwareCode(path, opened);
          ADD_FAILURE() << "File > Open takes it";
        } catch (const CRulesError& error) {
          EXPECT_EQ(error.GetMessage(),
                    kRefusal + path +
                        " will not be loaded: text customisation files are opened at "
                        "Field/Dealer and Engineering levels only");
        }
        try {
          Load(*opening, path, bytes);
          ADD_FAILURE() << "the load takes it";
        } catch (const CRulesError& error) {
          EXPECT_EQ(error.GetMessage().rfind(kRefusal, 0), 0u) << error.GetMessage();
        }
        EXPECT_EQ(RawText(*opening, CParamIndex(1003)), "12");
      }
    }
  }
}

// A .csu whose byte order mark is missing, or replaced by any two other bytes (the mark is not
// checked: those of a text character too), is still 16-bit text: File > Open's look at it and
// the load read it as the file with its mark, at the levels that read text, and the levels that
// do not refuse it as text.
TEST_F(FileFormsByLevel, ACsuWithAndWithoutItsMarkOpensWithTheSameValues) {
  auto saving = FilledStore(3);
  SetRawText(*saving, CParamIndex(1003), "42");
  const std::string path = Folder() + "marked.csu";
  const std::string marked = Save(*saving, path);
  ASSERT_EQ(marked.substr(0, 2), "\xFF\xFE");
  const std::string text = marked.substr(2);
  auto reference = FilledStore(3);
  Load(*reference, path, marked);
  ASSERT_EQ(RawText(*reference, CParamIndex(1003)), "42");

  const std::pair<const char*, std::string> forms[] = {
      {"without its mark", text},
      {"its mark a blank", std::string(" \0", 2) + text},
      {"its mark the big-endian one", "\xFE\xFF" + text},
      {"its mark a letter", std::string("A\0", 2) + text},
      {"its mark a line end", std::string("\r\0", 2) + text},
      {"its mark a tab", std::string("\t\0", 2) + text},
      {"its mark zero bytes", std::string(2, '\0') + text},
      {"its mark a header's first letter", std::string("P\0", 2) + text},
  };
  for (const auto& [what, bytes] : forms) {
    std::ofstream(path, std::ios::binary) << bytes;
    for (int level : {1, 3}) {
      SCOPED_TRACE(std::string(what) + " at level " + std::to_string(level));
      EXPECT_EQ(ReadFileHardwareCode(path, level), saving->GetHardwareCode());
      auto opening = FilledStore(level);
      ASSERT_NO_THROW(Load(*opening, path, bytes));
      EXPECT_EQ(Snapshot(*opening), Snapshot(*reference));
    }
    SCOPED_TRACE(std::string(what) + " at level 0");
    EXPECT_THROW(ReadFileHardwareCode(path, 0), CRulesError);
    auto opening = FilledStore(0);
    EXPECT_THROW(Load(*opening, path, bytes), CRulesError);
    EXPECT_EQ(RawText(*opening, CParamIndex(1003)), "12");
  }
}

// A .csa or .csu that is neither a binary customisation file nor text (one of zero bytes only
// included) is refused at every level for what it is not, by File > Open's look at it and by the
// load alike, and changes nothing.
TEST_F(FileFormsByLevel, AFileNeitherBinaryNorTextIsRefusedForWhatItIsNot) {
  std::string bigEndian = "\xFE\xFF";
  for (char c : Save(*FilledStore(3), "t.csa")) bigEndian += std::string{'\0', c};
  std::string reservedUsed = Save(*FilledStore(0), "b.csa");
  reservedUsed[300] = 'x';
  const std::pair<const char*, std::string> cases[] = {
      {"x.csu", bigEndian},
      {"x.csa", reservedUsed},
      {"x.csu", std::string("AB\0CD", 5)},
      {"x.csa", std::string(600, '\0')},
      {"x.csu", std::string(600, '\0')},
  };
  for (const auto& [name, bytes] : cases) {
    const std::string path = Folder() + name;
    std::ofstream(path, std::ios::binary) << bytes;
    // File > Open names the file by its path; the load by its name.
    const auto refusal = [](const std::string& file) {
      return "Unknown customisation file found \n" + file +
             " will not be loaded: it is neither a binary customisation file nor 8-bit or 16-bit "
             "(UTF-16) text";
    };
    for (int level = 0; level < 4; ++level) {
      SCOPED_TRACE(std::string(name) + " of " + std::to_string(bytes.size()) + " bytes at level " +
                   std::to_string(level));
      EXPECT_TRUE(ThrowsRulesError([&] { ReadFileHardwareCode(path, level); }, refusal(path), 0));
      auto opening = FilledStore(level);
      const auto before = Snapshot(*opening);
      EXPECT_TRUE(ThrowsRulesError([&] { Load(*opening, path, bytes); }, refusal(name), 0));
      EXPECT_EQ(Snapshot(*opening), before);
    }
  }
}

// Every file the program writes opens again with every value it holds, whatever the letters of
// its description and texts: each name at each level, in each character set, as written and,
// where the format allows (a .csu of text, whose first unit is its mark), with its first two
// bytes replaced by a letter or a line end, or removed. File > Open's look at it and the load
// agree. (A template, .ctt, leaves out the legacy groups a load converts again, which this small
// rule file cannot: the round trips over the installation's rules open it.)
TEST_F(FileFormsByLevel, EveryFileWrittenOpensWithEveryMarkAndDescription) {
  struct Letters {
    int characterSet;
    std::u16string description;
    std::u16string alias;
  };
  const Letters sets[] = {
      {character_set::kLatin1, u"Überprüfung à l'été", u"Eßen"},
      {character_set::kCyrillic, u"Описание", u"Пожар"},
      {character_set::kUcs2, u"Описание Ъ", u"Жук"},
      {character_set::kUtf16, u"№ Описание", u"Ёж"},
  };
  const CParamIndex alias(3300, 1, 2);
  for (const Letters& set : sets) {
    const platform::CodePage page = character_set::TextCodePage(set.characterSet);
    for (const char* name : {"all.cst", "all.csa", "all.csu", "all.dat"}) {
      for (int level = 0; level < 4; ++level) {
        SCOPED_TRACE(std::string(name) + " at level " + std::to_string(level) + " in set " +
                     std::to_string(set.characterSet));
        auto saving = FilledStore(level, "8301,TYPE_BYTE,0,60,1,Character Set\n");
        saving->AddParameter(CParamIndex(character_set::kParameter), TYPE_BYTE);
        Set(*saving, CParamIndex(character_set::kParameter),
            static_cast<std::uint8_t>(set.characterSet));
        SetRawText(*saving, alias, platform::ToCodePage(set.alias, page).text);
        host.userText = platform::ToCodePage(set.description, page).text;
        const std::string path = Folder() + name;
        const std::string written = Save(*saving, path);
        const auto values = Snapshot(*saving);

        std::vector<std::pair<const char*, std::string>> forms = {{"as written", written}};
        const bool sixteenBitText =
            CustomisationFileFormatOf(name, level) == CustomisationFileFormat::UnicodeText;
        if (sixteenBitText) {
          ASSERT_EQ(written.substr(0, 2), "\xFF\xFE");
          forms.emplace_back("its mark a letter", std::string("A\0", 2) + written.substr(2));
          forms.emplace_back("its mark a line end", std::string("\r\0", 2) + written.substr(2));
          forms.emplace_back("without its mark", written.substr(2));
        }
        for (const auto& [what, bytes] : forms) {
          SCOPED_TRACE(what);
          std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
          EXPECT_EQ(ReadFileHardwareCode(path, level), saving->GetHardwareCode());
          auto opening = FilledStore(level, "8301,TYPE_BYTE,0,60,1,Character Set\n");
          opening->AddParameter(CParamIndex(character_set::kParameter), TYPE_BYTE);
          ASSERT_NO_THROW(Load(*opening, path, bytes));
          EXPECT_EQ(Differences(values, Snapshot(*opening)), "");
          EXPECT_EQ(platform::ToUcs2(opening->GetFileHeader().GetUserText(), page),
                    set.description);
          EXPECT_EQ(platform::ToUcs2(RawText(*opening, alias), page), set.alias);
        }
      }
    }
  }
}

}  // namespace
