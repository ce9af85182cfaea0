/*
 * Reads and checks the program's INI file, keeps its values in memory and writes changes back.
 * Load reads the entries into a local copy, gives each checked one a status by slot, and either
 * throws one report of the problems or takes the whole copy over. Setters go through
 * WriteThenKeep, which needs the path that a successful Load stored, so Load must come first. The
 * configured radio type and band are held apart from the ones in use, which a loaded customisation
 * can change; SetRadioType and SetRadioBand change both and adapt the open customisation through
 * ModelHost. A separate list of band codes is walked with a cursor.
 */
#include "app/core/ProgrammerSettings.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/core/UserPrompt.h"
#include "model/CustomisationStore.h"
#include "model/HardwareCode.h"
#include "model/ModelHost.h"
#include "model/ProductType.h"
#include "model/TabIndex.h"
#include "platform/FileReading.h"
#include "platform/IniFile.h"

namespace {

// Good has to stay first: Load value-initialises its status array, so a slot that is never given a
// status, such as kSpare, counts as good.
enum class EntryStatus { Good, Missing, Invalid };

// The checked entries in the order of the report. A null report text is never reported.
struct Slot {
  const char* section;
  const char* key;
  // Kept apart from section and key because the wording can differ: the key Directory is reported
  // as "Dir=".
  const char* reportText;
};

// These numbers index both kSlots and Load's status array, so a new entry needs its place in the
// same position of both lists, before kSlotCount.
enum SlotId {
  kPort,
  kBaud,
  kMessages,
  kUseConfigurationFile,
  kConfigurationFilePath,
  kDirectory,
  kAudio,
  kCorvane,
  kBlankTemplate,
  kType,
  kBand,
  kValidationWarningEnable,
  kSpare,
  kSlotCount
};

// The rows must follow SlotId. Their order is also the order of the report, and so decides which
// entries are named before the list is cut short.
constexpr std::array<Slot, kSlotCount> kSlots = {{
    {"Communications", "Port", "\"[Communications]Port=\""},
    {"Communications", "Baud", "\"[Communications]Baud=\""},
    {"Alignment", "Messages", "\"[Alignment]Messages=\""},
    {"Alignment", "Use Configuration File", "\"[Alignment]Use Configuration File=\""},
    {"Alignment", "Configuration File Path", "\"[Alignment]Configuration File Path=\""},
    {"Installation", "Directory", "\"[Installation]Dir=\""},
    {"General", "Audio", "\"[General]Audio=\""},
    {"General", "Corvane", nullptr},
    {"General", "Blank Template", "\"[General]Blank Template=\""},
    {"Radio", "Type", "\"[Radio]Type=\""},
    {"Radio", "Band", "\"[Radio]Band=\""},
    {"General", "ValidationWarningEnable", "\"[General]ValidationWarningEnable=\""},
    {nullptr, nullptr, nullptr},
}};

// Neither default that Load uses for the baud rate, 0 and 1, may appear here, or an absent key
// would pass as good.
constexpr std::array<int, 8> kBaudRates = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};

constexpr const char* kCreateQuestion = "Cannot find qmvprog.ini - Create file and load defaults ?";
constexpr const char* kReportHead =
    "The following errors occurred when reading the Programmer's\nINI file:\n\n";
constexpr const char* kReportTail = "\nPlease reinstall the Programmer.";
// Applies to the missing and the invalid entries separately, so a report names at most six.
constexpr int kListedPerHeading = 3;

// Reads an integer entry. A value that fails the check is read again with another default:
// the same value again means the file holds it (invalid), another one that the key is absent
// or empty (missing). mask keeps only the bits the setting uses.
template <typename Check>
EntryStatus ReadInt(const platform::IniFile& ini, SlotId slot, int firstDefault, int secondDefault,
                    int mask, Check isValid, int& value) {
  const Slot& s = kSlots[slot];
  // The mask is applied before the check, so a port of 257 counts as 1. Both defaults must fail
  // isValid and still differ after masking; otherwise an absent key would be taken as good or
  // reported as invalid.
  value = ini.GetInt(s.section, s.key, firstDefault) & mask;
  if (isValid(value)) return EntryStatus::Good;
  const int again = ini.GetInt(s.section, s.key, secondDefault) & mask;
  // Port=9 reads 9 both times and is invalid. Without the key the reads give 255 and then 254,
  // which differ, so the entry is missing.
  return again == value ? EntryStatus::Invalid : EntryStatus::Missing;
}

EntryStatus ReadFlag(const platform::IniFile& ini, SlotId slot, int& value) {
  // Neither 255 nor 254 is a valid flag, which lets ReadInt tell an absent key from a bad value.
  return ReadInt(
      ini, slot, 255, 254, ~0, [](int v) { return v == 0 || v == 1; }, value);
}

template <typename Check>
EntryStatus ReadText(const platform::IniFile& ini, SlotId slot, Check isValid, std::string& value) {
  // With an empty default, an absent key and a key without a value look the same, and both count
  // as missing. The check therefore never sees an empty text.
  value = ini.GetString(kSlots[slot].section, kSlots[slot].key, "");
  if (value.empty()) return EntryStatus::Missing;
  return isValid(value) ? EntryStatus::Good : EntryStatus::Invalid;
}

// Refuses a path that ends in '/', which names a directory and not a file.
bool HasFileNamePart(const std::string& path) { return !path.empty() && path.back() != '/'; }

// A directory path as the settings keep it: ending in '/' unless empty.
std::string AsDirectory(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

bool IsRadioType(const std::string& type) {
  // Only the length and the first letter are checked; the other two characters may be anything.
  return type.size() == 3 && (type[0] == 'A' || type[0] == 'B');
}

// The directory of an absolute path: up to its last '/', which is looked for from the second
// character on, so a file in the root gives an empty directory.
std::string DirectoryOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos || slash == 0) return {};
  return path.substr(0, slash);
}

// Creates the file and writes the default of every entry the program creates.
void WriteDefaultFile(const std::string& iniPath) {
  { std::ofstream create(iniPath, std::ios::app); }
  // The error_code overload keeps a failure to form the absolute path from throwing.
  std::error_code error;
  // For /opt/prog/qmvprog.ini this is /opt/prog, which becomes the installation directory and the
  // place of align.cfg.
  const std::string iniDir = DirectoryOf(std::filesystem::absolute(iniPath, error).string());
  struct Entry {
    const char* section;
    const char* key;
    std::string value;
  };
  const Entry defaults[] = {
      {"Version", "Programmer Version", "123451234512345"},
      {"Communications", "Port", "1"},
      {"Communications", "Baud", "38400"},
      {"Alignment", "Messages", "0"},
      {"Alignment", "Use Configuration File", "1"},
      {"Alignment", "Configuration File Path", iniDir + "/align.cfg"},
      {"Installation", "Directory", iniDir},
      {"General", "Audio", "1"},
      {"General", "ValidationWarningEnable", "0"},
      {"General", "Corvane", "0"},
      {"General", "Blank Template", "English.ctt"},
      {"Radio", "Type", "BK1"},
      {"Radio", "Band", "TS"},
      {"Language", "Language", "English"},
  };
  platform::IniFile ini(iniPath);
  // The results of the writes are not looked at here. Load reads the file straight afterwards and
  // reports any checked entry that is not there.
  for (const auto& entry : defaults) ini.WriteString(entry.section, entry.key, entry.value);
}

// Adds one entry to a list of the report: the heading before the first, at most three entries,
// then one "\t..." line.
void AddToList(std::string& list, int& count, const char* heading, const char* reportText) {
  if (count == 0) list += heading;
  if (count < kListedPerHeading) {
    list += std::string("\t") + reportText + "\n";
  } else if (count == kListedPerHeading) {
    list += "\t...\n";
  }
  // Counting goes on past the limit so that the "..." line is added once, for the fourth entry,
  // and not again for the fifth.
  ++count;
}

std::string AsText(const std::string& value) { return value; }
// The port, a uint8_t, is promoted to int and lands here, so it is written as digits and not as a
// character.
std::string AsText(int value) { return std::to_string(value); }

// Writes a setter's key and only when that worked takes the value into the cache.
template <typename T>
bool WriteThenKeep(const std::string& iniPath, SlotId slot, const T& value, T& cached) {
  // The path is empty until a Load has succeeded; up to then every setter fails and changes
  // nothing.
  if (iniPath.empty()) return false;
  platform::IniFile ini(iniPath);
  if (!ini.WriteString(kSlots[slot].section, kSlots[slot].key, AsText(value))) return false;
  cached = value;
  return true;
}

char CharacterAt(const std::string& text, std::size_t position) {
  // A position past the end gives a null character, so types that are empty or too short can be
  // compared without a length test.
  return position < text.size() ? text[position] : '\0';
}

// The boxes that tell the user what a change of the configured radio type means.
std::vector<std::string> RadioTypeMessages(const std::string& currentType,
                                           const std::string& newType) {
  const std::string resetText =
      newType != currentType
          ? "Customisation data not applicable to this product type reset to default values."
          : "";
  std::vector<std::string> messages;
  // The first character separates mobile from portable. A change there gets the long warning,
  // which already includes the reset text; a change further back gets the reset text alone.
  if (CharacterAt(newType, 0) != CharacterAt(currentType, 0)) {
    const char* radio = IsMobileType(newType) ? "Mobile Radio." : "Portable Radio.";
    messages.push_back(
        std::string("The default and current programmer configuration is now for a ") + radio +
        "\n\n " + "WARNING  When you save the customisation data it will be saved as a " + radio +
        "\n" + resetText);
  } else if (newType != currentType) {
    messages.push_back(resetText);
  }
  // The third character stands for the talk group capacity, with '5' as the dividing line: going
  // from "AK5" to "AK2" warns, from "AK6" to "AK5" does not. "CN2" is exempt although its digit is
  // below 5. The length test guards the direct access to newType[2].
  const bool fewerTalkGroups = CharacterAt(currentType, 2) >= '5' && newType.size() > 2 &&
                               newType[2] < '5' && newType != "CN2";
  if (fewerTalkGroups) {
    messages.push_back(
        "WARNING  The new radio type has less talkgroups than the old radio type.\n"
        "Only the number of talk groups supported by the new radio will be uploaded "
        "or downloaded to/from the programmer.");
  }
  return messages;
}

}  // namespace

// The prompt is held by reference and must outlive this object.
CProgrammerSettings::CProgrammerSettings(UserPrompt& prompt) : prompt_(prompt) {}

void CProgrammerSettings::Load(const std::string& iniPath) {
  // If the user declines, no file is written and loading goes on to the readability check below.
  if (!std::filesystem::exists(iniPath) && prompt_.AskOkCancel(kCreateQuestion)) {
    WriteDefaultFile(iniPath);
  }
  // A name that holds no file is told as such, not as a file of missing entries.
  if (const std::error_code error = platform::CheckFileReadable(iniPath);
      platform::IsNotAFile(error))
    throw SettingsError(kReportHead + platform::DescribeReadFailure(iniPath, error) + "\n" +
                        kReportTail);
  const platform::IniFile ini(iniPath);
  // Everything is collected here and not in values_, so a throw further down leaves the earlier
  // settings as they were.
  Values read;
  std::array<EntryStatus, kSlotCount> status{};
  const auto isFlag = [](int v) { return v == 0 || v == 1; };
  const auto anyText = [](const std::string&) { return true; };

  // ReadInt fills an int, while the port is kept as a uint8_t; the 0xFF mask makes the conversion
  // below lossless.
  int number = 0;
  status[kPort] = ReadInt(
      ini, kPort, 255, 254, 0xFF, [](int v) { return v >= 1 && v <= 5; }, number);
  read.port = static_cast<uint8_t>(number);
  status[kBaud] = ReadInt(
      ini, kBaud, 0, 1, ~0,
      [](int v) { return std::find(kBaudRates.begin(), kBaudRates.end(), v) != kBaudRates.end(); },
      read.baud);
  status[kMessages] = ReadFlag(ini, kMessages, read.alignmentMessages);
  status[kUseConfigurationFile] = ReadFlag(ini, kUseConfigurationFile, read.useConfigurationFile);
  status[kConfigurationFilePath] =
      ReadText(ini, kConfigurationFilePath, HasFileNamePart, read.configurationFilePath);
  status[kDirectory] = ReadText(ini, kDirectory, anyText, read.installationDir);
  // The slash is added after the status was taken, and an empty directory stays empty, so this
  // cannot hide a missing entry.
  read.installationDir = AsDirectory(read.installationDir);
  read.shortDir = AsDirectory(ini.GetString("Installation", "ShortDir", ""));
  read.device = ini.GetString("Communications", "Device", "");
  status[kAudio] = ReadFlag(ini, kAudio, read.audio);
  status[kValidationWarningEnable] =
      ReadFlag(ini, kValidationWarningEnable, read.validationWarningEnable);
  // An absent or unusable value quietly becomes 0. No status is set, and the slot has no report
  // text, so this entry cannot stop the start.
  read.corvaneExport = ini.GetInt(kSlots[kCorvane].section, kSlots[kCorvane].key, 255);
  if (!isFlag(read.corvaneExport)) read.corvaneExport = 0;
  status[kBlankTemplate] = ReadText(ini, kBlankTemplate, anyText, read.blankTemplate);
  status[kType] = ReadText(ini, kType, IsRadioType, read.configuredRadioType);
  status[kBand] = ReadText(
      ini, kBand, [](const std::string& b) { return b.size() == 2; }, read.configuredRadioBand);

  read.programmerVersion = ini.GetString("Version", "Programmer Version", "");

  std::string missing, invalid;
  int missingCount = 0, invalidCount = 0;
  for (int slot = 0; slot < kSlotCount; ++slot) {
    const char* text = kSlots[slot].reportText;
    // Skips kCorvane and kSpare, which have no text to report.
    if (text == nullptr) continue;
    if (status[slot] == EntryStatus::Missing)
      AddToList(missing, missingCount, "Missing entries:\n", text);
    if (status[slot] == EntryStatus::Invalid)
      AddToList(invalid, invalidCount, "Invalid entries:\n", text);
  }
  if (!missing.empty() || !invalid.empty()) {
    // Thrown only after every entry has been read, so the user sees all kinds of problem in one
    // report, missing entries first.
    throw SettingsError(kReportHead + missing + invalid + kReportTail);
  }

  // From here on nothing is refused: path, values and the type and band in use change together.
  // The two in use start out equal to the configured ones until a customisation brings its own.
  iniPath_ = iniPath;
  values_ = std::move(read);
  currentRadioType_ = values_.configuredRadioType;
  currentRadioBand_ = values_.configuredRadioBand;
}

bool CProgrammerSettings::SetPort(int port) {
  // The number is cut to 8 bits before writing, so the file and the cached value agree: 257 is
  // stored as 1 in both.
  return WriteThenKeep(iniPath_, kPort, static_cast<uint8_t>(port & 0xFF), values_.port);
}
bool CProgrammerSettings::SetBaud(int baud) {
  // The rate is not compared with kBaudRates here, so the caller has to pass one of them; Load
  // refuses a file with any other.
  return WriteThenKeep(iniPath_, kBaud, baud, values_.baud);
}
bool CProgrammerSettings::SetAlignmentMessages(int messages) {
  return WriteThenKeep(iniPath_, kMessages, messages, values_.alignmentMessages);
}
bool CProgrammerSettings::SetUseConfigurationFile(int use) {
  return WriteThenKeep(iniPath_, kUseConfigurationFile, use, values_.useConfigurationFile);
}
bool CProgrammerSettings::SetConfigurationFilePath(const std::string& path) {
  return WriteThenKeep(iniPath_, kConfigurationFilePath, path, values_.configurationFilePath);
}
bool CProgrammerSettings::SetBlankTemplate(const std::string& fileName) {
  return WriteThenKeep(iniPath_, kBlankTemplate, fileName, values_.blankTemplate);
}
bool CProgrammerSettings::SetAudio(int audio) {
  return WriteThenKeep(iniPath_, kAudio, audio, values_.audio);
}
bool CProgrammerSettings::SetValidationWarningEnable(int enable) {
  return WriteThenKeep(iniPath_, kValidationWarningEnable, enable, values_.validationWarningEnable);
}

bool CProgrammerSettings::SetRadioType(const std::string& type, CustomisationStore* document) {
  // Taken from the type in use and not the configured one, since the messages and the reset
  // concern the customisation now open, whose type may differ from the INI file's.
  const std::string previousType = currentRadioType_;
  // The write comes first because it is the step that can fail; returning here leaves the type in
  // use, the messages and the document untouched.
  if (!WriteThenKeep(iniPath_, kType, type, values_.configuredRadioType)) return false;
  ModelHost* host = ModelHost::Current();
  if (host)
    for (const std::string& message : RadioTypeMessages(previousType, type)) host->Info(message);
  // Set before the store is changed, so that GetRadioType already gives the new type while the
  // steps below run.
  currentRadioType_ = type;

  // Without a document or a host the change ends with the settings, which still counts as success.
  if (!document || !host) return true;
  CustomisationStore& store = *document;
  // No tab is selected while the store changes underneath; the General tab is selected once the
  // work is done.
  host->SelectTab(store, kNoTab);
  // Replaces only the type part of the hardware code and keeps the rest. This happens even for an
  // unchanged type, while the reset below needs a real change.
  store.SetHardwareCode(WithPartReplaced(store.GetHardwareCode(), kHardwareCodeParts[0], type),
                        false);
  if (type != previousType) store.ResetParametersHiddenForProductType();
  host->SelectTab(store, kGeneralTab);
  return true;
}

bool CProgrammerSettings::SetRadioBand(const std::string& band, CustomisationStore* document) {
  const std::string previousBand = currentRadioBand_;
  if (!WriteThenKeep(iniPath_, kBand, band, values_.configuredRadioBand)) return false;
  ModelHost* host = ModelHost::Current();
  // With nothing to adapt, the band in use is simply taken over. Unlike a type change, no message
  // appears when only the document is absent.
  if (!document || !host) {
    currentRadioBand_ = band;
    return true;
  }
  CustomisationStore& store = *document;
  host->SelectTab(store, kNoTab);
  // Compared with the band in use, so choosing the same band again rewrites the band text and the
  // hardware code but neither warns nor reads the rules again.
  const bool changed = band != previousBand;
  if (changed) {
    host->Info("The default and current programmer configuration is now for radio band " + band +
               ".  Any frequency related parameters have been set to their defaults.\n\n"
               "WARNING When you save the customisation data it will be saved as band " +
               band + ".");
  }
  // The customisation holds its band in element 901.2 as well as in the hardware code, so both
  // have to be updated.
  store.SetText(CParamIndex(901, 2), band);
  // The band in use selects the rules that the re-read installs.
  currentRadioBand_ = band;
  if (changed) store.ReadRules(host->GetRuleFilePath(), true);
  store.SetHardwareCode(WithPartReplaced(store.GetHardwareCode(), kHardwareCodeParts[1], band),
                        false);
  host->SelectTab(store, kGeneralTab);
  return true;
}

void CProgrammerSettings::RemoveAllBands() {
  bands_.clear();
  // Ends a walk in progress, as its position would mean nothing in the emptied list.
  bandCursor_ = -1;
}

void CProgrammerSettings::AddBand(const std::string& code) {
  // A code already in the list is ignored, so the order of first meeting is kept and a walk gives
  // each code once.
  if (std::find(bands_.begin(), bands_.end(), code) == bands_.end()) bands_.push_back(code);
}

bool CProgrammerSettings::HasBand(const std::string& code) const {
  return std::find(bands_.begin(), bands_.end(), code) != bands_.end();
}

std::string CProgrammerSettings::GetFirstBand() {
  if (bands_.empty()) {
    bandCursor_ = -1;
    return {};
  }
  // The cursor is an index and not an iterator, so it stays usable when AddBand makes the vector
  // grow.
  bandCursor_ = 0;
  return bands_.front();
}

std::string CProgrammerSettings::GetNextBand() {
  if (bandCursor_ < 0) return {};
  // With two codes the cursor goes 0, 1, 2; at 2 it falls back to -1, and the test above then
  // answers further calls with an empty text instead of starting again.
  if (++bandCursor_ >= static_cast<int>(bands_.size())) {
    bandCursor_ = -1;
    return {};
  }
  return bands_[bandCursor_];
}
