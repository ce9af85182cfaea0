#pragma once
// The decisions and write requests of the customisation download that depend only on the
// document and the security pages' choices: the hardware-code comparison, the voltage
// minimum, the order of the security writes and the byte layout of each parameter write
// (the number high byte first, then the value; PIN digits two to a byte, missing ones 0xF).

#include "radio/session/SecuritySelections.h"

#include <cstdint>
#include <string>
#include <vector>

class CustomisationStore;

namespace download {

using Block = std::vector<std::uint8_t>;

// The first three parts of a hardware code: product type, band and the sixth character.
struct HardwareCodeParts {
  std::string type;
  std::string band;
  std::string sixth;
};
// From a hardware-code text (characters 0-2, 3-4 and 5).
HardwareCodeParts PartsOfCode(const std::string& code);
// From the document's 901.1 to 901.3.
HardwareCodeParts PartsOfStore(CustomisationStore& store);
bool PartsMatch(const HardwareCodeParts& stored, const std::string& radioCode);
// The question asked when they differ: the stored parts, 901.4 to 901.8 and the radio's code.
std::string MismatchQuestion(CustomisationStore& store, const HardwareCodeParts& stored,
                             const std::string& radioCode);

// The lowest voltage reading a download accepts: portables (product type "A..") need more.
int MinimumVoltage(const std::string& productType);

// Where the security chain is entered; it goes down the list from there.
enum class ChainPoint { SecuritySetting, MasterPin, ResetPin, Uak, Reboot };
// The next step of the chain from `point`: 60, 29, 30, 31 or 33.
int NextSecurityStep(ChainPoint point, const SecuritySelections& security,
                     CustomisationStore& store);

// Packs digits two to a byte, first in the high nibble, into `nibbles` nibbles. PIN fields
// fill missing digits with 0xF, key-material fields with 0.
void PackPinDigits(Block& block, const std::string& text, int nibbles);
void PackHexDigits(Block& block, const std::string& text, int nibbles);

// The write requests of steps 60, 29, 30, 31 and 80.
Block SecuritySettingWrite(CustomisationStore& store, const SecuritySelections& security);
Block MasterPinWrite(CustomisationStore& store, const SecuritySelections& security);
Block ResetPinWrite(CustomisationStore& store, const SecuritySelections& security);
Block UakWrite(CustomisationStore& store);
// Throws CRulesError with SckEntryRefusal's text for an entry that is not to be written.
Block SckEntryWrite(CustomisationStore& store, int entry);

// Why SCK entry `entry` (0 to 31) is not written: its key or RSO does not fit its sealing type,
// or it holds no key of the user's; empty when it is written.
std::string SckEntryRefusal(CustomisationStore& store, int entry);
// The first SCK entry from `entry` on that is written; 32 when none is left.
int NextWrittenSckEntry(CustomisationStore& store, int entry);
// Whether the download writes the document's SCK material at all: the SSCK key page asked for
// it and the radio takes it (the document shows its first entry).
bool SckMaterialWanted(CustomisationStore& store, const SecuritySelections& security);
// The SCK entries (0 to 31) the download writes, in order; none when it writes no SCK material.
std::vector<int> WrittenSckEntries(CustomisationStore& store, const SecuritySelections& security);
// The first key or RSO of the SCK material that does not fit its sealing type, with the reason;
// empty when every entry fits.
std::string SckMaterialFault(CustomisationStore& store);

}  // namespace download
