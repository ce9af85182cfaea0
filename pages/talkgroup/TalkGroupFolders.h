#pragma once
// The talk-group folders of a customisation as the folder editor reads and writes them: 205
// slots, of which 0 (Favourites) to 200 hold up to 75 members each, the entry numbers of
// talk groups, ended by the first empty slot. Slots 201 to 204 (ALL, DGNA, UDSL, Background)
// are filled by the radio. A slot exists while its name is not empty. Values are written
// straight into the store; the caller marks the customisation changed.

#include <array>
#include <string>
#include <vector>

#include "model/ParamIndex.h"

class CEditingStore;

// The talk groups cut or copied from a folder's list, shared by every pane of the program.
struct CFolderClipboard {
  std::vector<int> groups;  // at most 75 entry numbers
  void Clear() { groups.clear(); }
};
CFolderClipboard& FolderClipboard();

class CTalkGroupFolders {
 public:
  static constexpr int kSlots = 205;
  static constexpr int kFavourites = 0;
  static constexpr int kLastUserFolder = 200;
  static constexpr int kAll = 201;
  static constexpr int kDgna = 202;
  static constexpr int kUdsl = 203;
  static constexpr int kBackground = 204;
  static constexpr int kMembers = 75;
  static constexpr int kNameLength = 16;
  static constexpr long kEnabledBit = 0x01;
  static constexpr long kViewBit = 0x02;
  static constexpr long kEditBit = 0x04;

  explicit CTalkGroupFolders(CEditingStore& store) : m_store(store) {}

  static bool HasMembers(int folder) { return folder >= 0 && folder <= kLastUserFolder; }
  static bool IsUserFolder(int folder) { return folder >= 1 && folder <= kLastUserFolder; }
  // "Folders", "Favourites", "ALL", "DGNA", "UDSL" or "Background".
  static const char* TypeText(int folder);
  // A member names a talk-group entry only from 1 to 2000.
  static bool IsTalkGroup(long member) { return member >= 1 && member <= 2000; }
  // The folder a name, flag byte, member slot or owner byte belongs to; -1 for any other value
  // (the folder attached by default belongs to none).
  static int FolderOf(const CParamIndex& index);
  // Whether the folder editor stores `index`: a folder's value or the folder attached by
  // default.
  static bool IsFolderParameter(const CParamIndex& index);
  static bool IsName(const CParamIndex& index);
  static CParamIndex NameIndex(int folder);
  // The name as the radio takes it: its first 16 characters.
  static std::u16string NameCut(const std::u16string& name) { return name.substr(0, kNameLength); }

  // A folder's name as the window shows it: its letters (CEditingStore::GetLetters).
  std::u16string Name(int folder);
  // Stores letters the name keeps (the caller refused any other).
  void SetName(int folder, const std::u16string& name);
  bool Exists(int folder) { return !Name(folder).empty(); }
  long Flags(int folder);
  void SetFlags(int folder, long flags);
  bool IsEnabled(int folder) { return Flags(folder) & kEnabledBit; }
  // The user folder attached by default, 0 for none.
  int Attached();
  void SetAttached(int folder);

  // The members from slot 0 up to the first empty slot.
  std::vector<long> Members(int folder);
  // Slots from 0 hold `members`, each owned by the folder; the rest are empty.
  void WriteMembers(int folder, const std::vector<long>& members);

  enum class PasteResult { kPasted, kDuplicate, kNoSpace };
  // Adds the groups after the folder's members; refused (nothing written) when one is there
  // already or they do not fit.
  PasteResult Paste(int folder, const std::vector<int>& groups);

  // Frees the slot: no name, no flags, no members. Every value that named the folder names none
  // (the attachment, a navigation card) or the folder that holds it (an owner byte). Returns
  // what the user is told of the values that named it.
  std::vector<std::string> Delete(int folder);
  // Two user folders exchange places: names, flags and members, and every value that named one
  // (the attachment, the navigation cards, the owner bytes) names it in its new place.
  void Exchange(int x, int y);

  // The first user slot without a name, or -1.
  int FreeUserFolder();
  // Whether any slot is free for a new folder.
  bool CanCreate();
  // Another folder whose name starts with the same 6 characters (case-sensitive), or -1.
  int NameClash(const std::u16string& name, int except);

 private:
  static CParamIndex Member(int folder, int slot);
  static CParamIndex Owner(int folder, int slot);
  long Number(const CParamIndex& index);
  void Write(const CParamIndex& index, const std::string& text);

  CEditingStore& m_store;
};
