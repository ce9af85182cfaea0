#pragma once
// The SCK material of a customisation: 32 entries of parameter 6001, each a key (.1), its
// version number (.2), its RSO (.3) and its sealing type (.4). The radio's write of an entry
// carries the key as exactly 20 hexadecimal digits when it is unsealed and 30 when it is sealed,
// a sealed key followed by its 20-digit RSO. A key or RSO of any other length would reach the
// radio cut or padded, as another key than the user's, so these rules refuse it alike on the
// page, in a loaded file (level 2) and in the radio's writes.
//
// An entry whose key is empty or at its rule default holds no key: an upload leaves every key
// there, as a radio never gives its keys away, and such an entry is not written back.

#include <cstddef>
#include <string>

class CLevel1Rules;
class CParamIndex;

namespace sck_material {

constexpr int kParameter = 6001;
constexpr int kEntries = 32;
enum Field : int { kKey = 1, kVersion = 2, kRso = 3, kSealing = 4 };
enum Sealing : long { kUnsealedWithoutVn = 0, kUnsealedWithVn = 1, kSealed = 2, kUnusedKey = 255 };
// The hexadecimal digits of a sealed key's RSO.
constexpr std::size_t kRsoDigits = 20;

// The number the user knows entry `entry` (0 to 31) by: the SSCK key page and every message
// count the entries from 1.
constexpr int ShownNumber(int entry) { return entry + 1; }

// One entry as its write reads it.
struct Entry {
  std::string key;
  std::string keyDefault;
  std::string rso;
  long sealing = kUnsealedWithoutVn;
};

// An entry from its stored texts; the sealing type is a decimal number (-1 when it is none).
Entry MakeEntry(std::string key, std::string keyDefault, std::string rso,
                const std::string& sealing);
// Entry `entry` (0 to 31) of `store`; throws CRulesError as the store does.
Entry ReadEntry(CLevel1Rules& store, int entry);
CParamIndex FieldIndex(int entry, int field);

// The digits the write takes for the key of `sealing`: 20 unsealed, 30 sealed; 0 when the write
// carries no key (an unused key, or a type it has no layout for).
std::size_t KeyDigits(long sealing);
// The key is the user's: neither empty nor at its default (compared case-blind, as hexadecimal).
bool HoldsKey(const Entry& entry);
// The entry is written to the radio: its write carries the user's key, or no key at all.
bool IsWritten(const Entry& entry);

// Field kKey or kRso of an entry: material the radio takes as hexadecimal digits.
bool IsKeyMaterial(const CParamIndex& index);
// The fault of key material that is not hexadecimal digits; empty when it is.
std::string HexadecimalFault(const std::string& material);

// Why field kKey or kRso cannot go to the radio, in the words of the level-1 messages without
// the parameter's prefix; empty when it can. Any other field passes.
std::string Fault(const Entry& entry, int field);
// The first fault of entry `entry`'s key and RSO with its parameter's prefix; empty when none.
std::string EntryFault(const Entry& entry, int entryNumber);

}  // namespace sck_material
