// The SCK material's keys and RSOs against their sealing types: for every sealing type a key of
// any other length than the one the radio's write takes is a violation at the key, in the store
// and in a loaded file, while an entry without a key of the user's passes and is not written.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ArchiveInMemory.h"
#include "InstalledStoreFixture.h"
#include "model/Level2Rules.h"
#include "model/SckMaterial.h"

namespace {

using namespace sck_material;

constexpr int kEntry = 6;

std::string Digits(std::size_t count) {
  std::string digits;
  for (std::size_t i = 0; i < count; ++i) digits += "0123456789ABCDEF"[i % 16];
  return digits;
}

class SckMaterialTest : public InstalledStoreFixture {
 protected:
  void SetEntry(const std::string& key, long sealing, const std::string& rso = {}) {
    SetRaw(FieldIndex(kEntry, kKey), key);
    SetRaw(FieldIndex(kEntry, kSealing), std::to_string(sealing));
    SetRaw(FieldIndex(kEntry, kRso), rso);
  }
  // The level-2 rules of one element: "" when it passes.
  std::string Check(int field) {
    std::string message;
    const bool passed = store->CheckParameter(FieldIndex(kEntry, field), &message);
    EXPECT_EQ(passed, message.empty());
    return message;
  }
};

TEST_F(SckMaterialTest, ForEverySealingTypeOnlyAKeyOfItsOwnLengthPasses) {
  struct Type {
    long sealing;
    std::size_t digits;
    std::size_t otherDigits;
    const char* name;
  };
  const Type types[] = {{kUnsealedWithoutVn, 20, 30, "Unsealed without VN"},
                        {kUnsealedWithVn, 20, 30, "Unsealed with VN"},
                        {kSealed, 30, 20, "Sealed (using K) with VN"}};
  const std::string sealedRso = Digits(kRsoDigits);
  for (const Type& type : types) {
    for (std::size_t length : {std::size_t{1}, std::size_t{5}, type.digits - 1, type.digits,
                               type.digits + 1, type.otherDigits}) {
      SCOPED_TRACE(std::string(type.name) + ", " + std::to_string(length) + " digits");
      SetEntry(Digits(length), type.sealing, sealedRso);
      const bool fits = length == type.digits;
      EXPECT_EQ(Check(kKey), fits ? ""
                                  : "Key must be " + std::to_string(type.digits) +
                                        " hexadecimal digits for " + type.name);
      EXPECT_EQ(EntryFault(ReadEntry(*store, kEntry), kEntry).empty(), fits);
    }
    // No key at all, or the default an upload leaves, is no key to check or to write.
    for (const std::string& none :
         {std::string(), store->GetDefault(FieldIndex(kEntry, kKey)), std::string(20, 'f')}) {
      SCOPED_TRACE(std::string(type.name) + ", no key \"" + none + "\"");
      SetEntry(none, type.sealing);
      EXPECT_EQ(Check(kKey), "");
      EXPECT_EQ(Check(kRso), "");
      EXPECT_FALSE(IsWritten(ReadEntry(*store, kEntry)));
    }
  }
}

TEST_F(SckMaterialTest, ASealedKeyNeedsItsWholeRsoAndKeyMaterialIsHexadecimal) {
  for (std::size_t length : {std::size_t{0}, std::size_t{5}, kRsoDigits - 1, kRsoDigits + 1}) {
    SCOPED_TRACE(length);
    SetEntry(Digits(30), kSealed, Digits(length));
    EXPECT_EQ(Check(kRso), "RSO must be 20 hexadecimal digits for Sealed (using K) with VN");
    EXPECT_EQ(Check(kKey), "");
  }
  SetEntry(Digits(30), kSealed, Digits(kRsoDigits));
  EXPECT_EQ(Check(kRso), "");
  // An unsealed key's write carries no RSO.
  SetEntry(Digits(20), kUnsealedWithVn, "12");
  EXPECT_EQ(Check(kRso), "");

  SetEntry("0123456789ABCDEF012G", kUnsealedWithoutVn);
  EXPECT_EQ(Check(kKey), "Key material must be hexadecimal digits");
  SetEntry(Digits(30), kSealed, "0123456789ABCDEF012 ");
  EXPECT_EQ(Check(kRso), "Key material must be hexadecimal digits");
}

// An unused key's write carries no key: whatever the entry holds stays out of the radio's write,
// and the entry is written to mark the key unused.
TEST_F(SckMaterialTest, AnUnusedKeyTakesNoKeyAndIsWritten) {
  for (std::size_t length : {std::size_t{0}, std::size_t{5}, std::size_t{20}, std::size_t{30}}) {
    SetEntry(Digits(length), kUnusedKey);
    EXPECT_EQ(Check(kKey), "") << length;
    EXPECT_TRUE(IsWritten(ReadEntry(*store, kEntry))) << length;
  }
}

// A customisation file with a key its sealing type does not take loads (it is the user's file),
// and the level-2 pass stops at that key and names it.
TEST_F(SckMaterialTest, ALoadedFileWithAKeyOfTheWrongLengthFailsAtThatKey) {
  host.now.tm_year = 2024 - 1900;
  host.now.tm_mday = 1;
  SetEntry(Digits(20), kSealed, Digits(kRsoDigits));
  for (const char* name : {"keys.cst", "keys.csa"}) {
    SCOPED_TRACE(name);
    const std::string bytes = SaveToBytes(*store, name);
    CustomisationStore loaded(0, 0, host.ruleFilePath.c_str(), 3);
    loaded.SetDefaults();
    LoadFromBytes(loaded, name, bytes);
    ASSERT_EQ(RawText(loaded, FieldIndex(kEntry, kKey)), Digits(20));

    // The pass goes past the violations of other parameters to the SCK material's.
    std::vector<std::string> keyViolations;
    CParamIndex failed;
    std::string message;
    loaded.Validate(CLevel2Rules::ACTION_START, &failed, &message);
    for (int result = 0; result != CLevel2Rules::RESULT_PASS_ENDED;) {
      result = loaded.Validate(CLevel2Rules::ACTION_STEP, &failed, &message);
      if (result != CLevel2Rules::RESULT_VIOLATION) continue;
      if (failed.GetIndex() == kParameter) keyViolations.push_back(message);
      loaded.Validate(CLevel2Rules::ACTION_IGNORE, &failed, &message);
    }
    EXPECT_EQ(keyViolations,
              std::vector<std::string>{"Param 6001[6][1]: Key must be 30 hexadecimal digits for "
                                       "Sealed (using K) with VN"});
  }
}

}  // namespace
