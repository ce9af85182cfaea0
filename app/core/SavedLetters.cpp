#include "app/core/SavedLetters.h"

#include "model/CustomisationFileBinary.h"
#include "model/CustomisationFileFormat.h"
#include "model/CustomisationStore.h"
#include "model/StoredLetters.h"

namespace {

// Whether a file of this name, written at `accessLevel`, keeps a text's 16-bit letters: a
// 16-bit text file does, and so does every binary form but that of a .cst, whose records are
// the radio's 8-bit images.
bool KeepsSixteenBitLetters(const std::string& path, int accessLevel) {
  switch (CustomisationFileFormatOf(path, accessLevel)) {
    case CustomisationFileFormat::UnicodeText:
      return true;
    case CustomisationFileFormat::Text:
      return false;
    case CustomisationFileFormat::Binary:
      break;
  }
  return BinaryRecordFormFor(CustomisationFileExtension(path)) != BinaryRecordForm::ExtraType;
}

bool IsTextFormatLevel(int accessLevel) { return accessLevel == 1 || accessLevel == 3; }

}  // namespace

std::string LettersTheSaveLoses(CustomisationStore& store, const std::string& path) {
  const int level = store.GetAccessLevel();
  if (KeepsSixteenBitLetters(path, level)) return {};
  const std::string lost = character_set::DescribeLettersOnlyInCopies(
      store, "A ." + CustomisationFileExtension(path) + " file");
  if (lost.empty()) return {};
  return "The customisation is not saved to " + path + ".\n" + lost +
         (IsTextFormatLevel(level)
              ? "Save it as a Unicode Customisation (.csu), which keeps every letter, or mend "
                "them."
              : "Save it under a name that ends in .csu, which at this access level holds the "
                "binary form and keeps every letter, or mend them.");
}

std::string LettersTheUsersFileLoses(CustomisationStore& store) {
  const std::string lost = character_set::DescribeLettersOnlyInCopies(store, "A .cst file");
  if (lost.empty()) return {};
  return "The customisation cannot be saved for a user: Save As User writes it as the user's "
         ".cst file.\n" +
         lost + "Mend them before saving it for a user.";
}
