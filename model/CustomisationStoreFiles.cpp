// CustomisationStore's customisation files: the choice of format, the header stamped on every
// save, and the steps that follow every load.

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>

#include "model/BinaryArchive.h"
#include "model/CharacterSet.h"
#include "model/CustomisationFileBinary.h"
#include "model/CustomisationFileFormat.h"
#include "model/CustomisationFileText.h"
#include "model/CustomisationLoad.h"
#include "model/CustomisationStore.h"
#include "model/ModelHost.h"
#include "model/StoredLetters.h"
#include "model/TabIndex.h"

namespace {

std::string LowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The hardware code with its product type (characters 0 to 2) and band (3 and 4) from the
// settings; a shorter code is first padded with blanks to hold them.
std::string WithSettingsTypeAndBand(std::string code) {
  ModelHost* host = ModelHost::Current();
  if (!host) return code;
  if (code.size() < 5) code.resize(5, ' ');
  const std::string type = host->GetRadioType(), band = host->GetRadioBand();
  code.replace(0, std::min<std::size_t>(3, type.size()), type.substr(0, 3));
  code.replace(3, std::min<std::size_t>(2, band.size()), band.substr(0, 2));
  return code;
}

// What every save stamps into the header, with the user's description of the file.
void StampHeader(CustomisationFileHeader& header, platform::CodePage page) {
  ModelHost* host = ModelHost::Current();
  if (!host) {
    header.Stamp(std::nullopt);
    return;
  }
  header.Stamp(host->LocalTimeNow());
  header.SetUserText(host->AskUserTextDescription(header.GetUserText(), page));
}

}  // namespace

void CustomisationStore::Serialize(CArchive& ar) {
  if (ar.IsStoring()) StampHeader(m_fileHeader, character_set::TextCodePageOf(*this));
  const CustomisationFileForm form =
      ar.IsStoring()
          ? CustomisationFileForm{CustomisationFileFormatOf(ar.GetFileName(), GetAccessLevel())}
          : CustomisationFileFormToRead(ar.GetFileName(), GetAccessLevel(), ar.Bytes());
  if (ar.IsLoading()) ar.Skip(form.textStart);
  switch (form.format) {
    case CustomisationFileFormat::Text:
      SerializeText(ar);
      break;
    case CustomisationFileFormat::UnicodeText:
      SerializeUnicodeText(ar);
      break;
    case CustomisationFileFormat::Binary:
      SerializeBinary(ar);
      break;
  }
  if (ar.IsLoading())
    if (ModelHost* host = ModelHost::Current())
      host->SetUnicodeState(*this, CustomisationFileExtension(ar.GetFileName()) == "csu" ? 1 : 0);
}

void CustomisationStore::SerializeBinary(CArchive& ar) {
  if (ar.IsStoring()) {
    WriteBinaryCustomisation(*this, ar,
                             BinaryRecordFormFor(CustomisationFileExtension(ar.GetFileName())));
    return;
  }
  CustomisationLoad load(*this);
  ReadBinaryCustomisation(load, ar);
  ApplyLoad(load, LowerCase(ar.GetFileName()) != "untitled.cst");
}

void CustomisationStore::SerializeText(CArchive& ar) { SerializeTextFile(ar, TextEncoding::Ansi); }

void CustomisationStore::SerializeUnicodeText(CArchive& ar) {
  SerializeTextFile(ar, TextEncoding::Utf16);
}

void CustomisationStore::SerializeTextFile(CArchive& ar, TextEncoding encoding) {
  if (ar.IsStoring()) {
    WriteTextCustomisation(*this, ar, encoding);
    return;
  }
  CustomisationLoad load(*this);
  ReadTextCustomisation(load, ar, encoding);
  ApplyLoad(load, true);
}

void CustomisationStore::ApplyLoad(CustomisationLoad& load, bool convertLegacy) {
  ModelHost* host = ModelHost::Current();
  const std::optional<std::string> radioCode =
      host ? host->RadioHardwareCode() : std::optional<std::string>();
  // Until a radio's code has been read, the file's code (with the settings' type and band)
  // applies; afterwards the radio's code stays and gets them after the parameters.
  const std::string workingCode = radioCode ? *radioCode : load.hardwareCode;
  if (!radioCode) SetHardwareCode(WithSettingsTypeAndBand(workingCode), false);
  for (int group = 0; group < kTabCount; ++group) {
    SetTabGroupValidated(group, 1);
    if (host) host->UpdateTabTitle(*this, group);
  }
  const std::vector<character_set::LetterInText> notKept = load.Commit();
  m_fileHeader = load.header;
  MarkContentsReplaced();
  if (convertLegacy)
    for (const LegacyGroup& group : kLegacyGroups)
      if (!load.HasNumber(group.number)) ConvertLegacyToReplacement(group.bit);
  if (radioCode) SetHardwareCode(WithSettingsTypeAndBand(workingCode), false);
  RestoreKeptParameters();
  SetTabGroupValidated(kSecurityTab, 1);
  if (host) host->UpdateTabTitle(*this, kSecurityTab);
  character_set::TellLettersNotKept(*this, notKept);
  character_set::TellLettersTheRadioCannotShow(*this);
}
