#pragma once
// The parameter container: one record per stored parameter element, found by the key of its
// CParamIndex, with its type, page flags, validation flags and an optional 16-bit copy of its
// text. It records the lists that were created, walks its elements in hash order, converts
// values to and from text and keeps the radio's download list. It knows nothing of rules: its
// virtual operations give plain defaults that the store chain overrides.
//
// Used by the user-interface thread only; no locks.

#include <bitset>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/BucketMap.h"
#include "model/CompositeTypes.h"
#include "model/DownloadList.h"
#include "model/ParamIndex.h"
#include "model/ParamTypes.h"
#include "model/RulesError.h"

class CParamData {
 public:
  class CParameterData;

  // The shape of a created list: its template index (the key) and its first and last element.
  struct CListDefinition {
    CParamIndex templateIndex;
    CParamIndex first;
    CParamIndex last;
  };

  // The two integers are not used; the store chain passes them down unchanged.
  CParamData(int, int);
  virtual ~CParamData();
  CParamData(const CParamData&) = delete;
  CParamData& operator=(const CParamData&) = delete;

  // Virtual operations, overridden along the store chain.
  virtual int GetSize(const CParamIndex& index);
  virtual int GetBase(const CParamIndex& index);
  // The text width of a value (the rule's width=); 0 for none.
  virtual int GetWidth(const CParamIndex& index);
  virtual std::string TETRACHANtoStr(std::uint16_t channel);
  virtual void StrToTETRACHAN(const std::string& text, std::uint16_t* channel);
  virtual bool IsParameterVisible(const CParamIndex& index);
  virtual bool IsParameterEnabled(const CParamIndex& index);
  // Text to value by type; true exactly when the stored value changed. A text the conversion
  // refuses throws CRulesError and leaves the value and its 16-bit copy as they were.
  virtual bool SetText(const CParamIndex& index, const std::string& text);
  // Value to text by type. A TYPE_EXTRA element leaves `text` as it was.
  virtual void GetText(const CParamIndex& index, std::string& text);

  // Number conversions of value texts: base 10, leading white space and a sign allowed, the
  // whole text must be the number; "TBD" is 0 (StrToBYTE also takes "TBA").
  static std::uint8_t StrToBYTE(const std::string& text);
  static std::uint16_t StrToWORD(const std::string& text);
  static std::int16_t StrToSWORD(const std::string& text);
  // No range check: 32-bit signed limits, a negative text gives its two's complement.
  static std::uint32_t StrToDWORD(const std::string& text);
  // "1" gives 1; "0" and "TBD" give 0; nothing else is a BIT text.
  static int StrToBIT(const std::string& text);
  static int GetTypeSize(int type);

  // Creation. An element that already exists is left as it is, its type too.
  void Reset();
  void RemoveAll();
  void AddParameter(const CParamIndex& index, int type);
  void AddList(int number, int first, int last, int type);
  void AddSubList(int number, int subIndex1, int first, int last, int type);
  void AddListAtSubIndex2(int number, int first, int last, int subIndex2, int type);
  void AddTable(int number, int first1, int last1, int first2, int last2, int type);
  void AddExtraParameter(int number, int length);

  // The store holds the element (a template element counts).
  bool HoldsParameter(const CParamIndex& index) const {
    return FindRecord(index.GetKey()) != nullptr;
  }
  // Lookup; each throws CRulesError (code 0) for an absent element.
  int GetParameterType(const CParamIndex& index) const;
  CParamIndex GetParameter(std::uint32_t key) const;
  void SetParameterVisible(const CParamIndex& index, bool visible);
  void SetParameterEnabled(const CParamIndex& index, bool enabled);
  // The value storage of the element (see model/ParamTypes.h for what it points at).
  void* operator[](CParamIndex index);
  void SetIgnore(const CParamIndex& index);
  bool IsIgnored(const CParamIndex& index);
  void SetIgnoreForComms(const CParamIndex& index);
  bool GetIgnoreForComms(const CParamIndex& index) const;

  // 16-bit copies of texts: big-endian UCS-2 bytes owned by the store.
  static bool IsUnicodeTextParameter(const CParamIndex& index);
  int SetUnicode(const CParamIndex& index, const unsigned char* bytes, int length);
  // The copy that was set, or else one built afresh from the element's text each time (not
  // marked present). `data` is nullptr when the length is 0.
  void GetUnicode(const CParamIndex& index, const unsigned char*& data, int& length);
  void GetUnicodeAndLength(const CParamIndex& index, const unsigned char*& data, int& length,
                           int& characters);
  // The copy as the element holds it, for a value moved to another element whole: the bytes
  // that were set, or nothing while the copy is built from the text on each request. Restoring
  // nothing makes the element's copy follow its text again.
  std::optional<std::vector<unsigned char>> GetPresentUnicode(const CParamIndex& index);
  void RestorePresentUnicode(const CParamIndex& index,
                             const std::optional<std::vector<unsigned char>>& copy);

  // While a list is given, the key of every element looked up (by index, for its value, type,
  // flags or text copy, or whether it is held) is added to it; nullptr stops. The level-2 pass
  // learns so which values a check read, whatever rule made it.
  void NoteLookups(std::vector<std::uint32_t>* lookups) const { m_lookups = lookups; }
  // What the store keeps of an element that a check can read (its type, value, 16-bit copy as
  // set, own visible and enabled flags), as bytes to compare; empty for an element not held.
  std::string ElementState(std::uint32_t key) const;

  // Whole-store flags and queries.
  // Counts the times the whole customisation was replaced (the store rebuilt or a file loaded),
  // so that a pass over it can tell whether it still holds the one the pass started on.
  std::uint64_t ContentsGeneration() const { return m_contentsGeneration; }
  void ClearAllIgnores();
  bool IsAnyIgnored() const { return m_anyIgnored; }
  void SetAllParametersVisible(bool visible);
  void DisableParameterNumber(int number, bool enableOthers);
  void HideParameterNumber(int number, bool showOthers);
  bool HasParameterNumber(int number) const;
  // Stored elements and list templates together.
  std::size_t GetRecordCount() const { return m_parameters.Size(); }
  int GetExtraTypeDatabaseLength(int number) const;

  // Lists.
  bool IsListParameter(int number) const;
  bool IsOneDimensionalList(int number) const;
  bool GetListRange(const CParamIndex& templateIndex, int& first, int& last) const;
  bool GetListRange2(const CParamIndex& templateIndex, int& first, int& last) const;
  // -1 for an index without a list definition.
  int GetListFirst(const CParamIndex& templateIndex) const;
  int GetListLast(const CParamIndex& templateIndex) const;

  // The walk over the stored elements in hash order, templates left out. Its end is a
  // CRulesError with code 27. One walk at a time: FirstParameter restarts it.
  CParamIndex FirstParameter(CParamIndex& out);
  CParamIndex NextParameter(CParamIndex& out);
  // The same order for a caller that keeps its own place, the element it stands at, so that no
  // other walk can move it: the first element, and the element after `current`. Both throw the
  // end error (code 27); NextParameterAfter throws code 0 when `current` is not stored.
  CParamIndex FirstParameterOfWalk() const;
  CParamIndex NextParameterAfter(const CParamIndex& current) const;

  // The download list.
  void AddToDownloadList(int number, int size) { m_downloadList.Add(number, size); }
  void ClearDownloadList() { m_downloadList.Clear(); }
  void RewindDownloadList() { m_downloadList.Rewind(); }
  int GetNextDownloadNumber() { return m_downloadList.NextNumber(); }
  std::uint16_t GetNextDownloadSize() { return m_downloadList.NextSize(); }
  bool IsDownloadListEnd() const { return m_downloadList.IsEnd(); }
  bool IsInDownloadList(int number) const { return m_downloadList.Contains(number); }
  // The byte total of the parameter image; with `trim` the talk-group tables beyond those in
  // use and the unused blocks of 3820 to 3849 are first removed from the list for good.
  int GetDownloadListSize(bool trim);

 protected:
  // A load that replaces the customisation says so; Reset and RemoveAll count by themselves.
  void MarkContentsReplaced() { ++m_contentsGeneration; }

  // Texts written into the master PIN (6120) and master reset PIN (6125) at the end of a load.
  std::string m_keptMasterPin;
  std::string m_keptMasterResetPin;

 private:
  static constexpr std::size_t kParameterBuckets = 1001;
  static constexpr std::size_t kListBuckets = 501;

  // Every lookup of an element by its key, noted while NoteLookups asks for it.
  const std::unique_ptr<CParameterData>* FindRecord(std::uint32_t key) const;
  CParameterData& Record(const CParamIndex& index, const char* operation);
  const CParameterData& Record(const CParamIndex& index, const char* operation) const;
  // As Record, and refuses an element of TYPE_NONE as not initialized.
  CParameterData& InitializedRecord(const CParamIndex& index, const char* operation);
  const CParameterData& InitializedRecord(const CParamIndex& index, const char* operation) const;
  void AddElement(const CParamIndex& index, int type, int extraLength = 0);
  void AddListDefinition(const CParamIndex& templateIndex, const CParamIndex& first,
                         const CParamIndex& last, int type);
  const CListDefinition* FindList(const CParamIndex& templateIndex) const;
  // Counts a list definition in, or out, of m_listShapes.
  void CountListShape(const CListDefinition& list, int change);
  // Moves the walk from its position to the next element that is not a template.
  bool SettleWalk(bool found, CParamIndex& out);
  // Moves `position` on to the first element from there that is not a template.
  bool SkipTemplates(bool found, BucketMap<std::unique_ptr<CParameterData>>::Position& position,
                     CParamIndex& out) const;
  std::string StoredText(const CParamIndex& index, const char* operation);
  template <class Apply>
  void ForEachWalkedElement(Apply&& apply);

  bool m_anyIgnored = false;
  mutable std::vector<std::uint32_t>* m_lookups = nullptr;
  std::uint64_t m_contentsGeneration = 0;
  // The parameter numbers (in 16 bits) of the stored elements, so that HasParameterNumber,
  // asked for every rule by the parameter-list check, does not walk the whole store.
  std::bitset<0x10000> m_numbers;
  // The same for the list queries, asked for every element of an image or a file: the numbers
  // of the list templates, and per number (in 16 bits) how many of its lists are
  // one-dimensional and how many are not.
  struct ListShapes {
    int oneDimensional = 0;
    int other = 0;
  };
  std::unordered_map<std::uint16_t, ListShapes> m_listShapes;
  BucketMap<std::unique_ptr<CParameterData>>::Position m_walk;
  BucketMap<std::unique_ptr<CParameterData>> m_parameters;
  BucketMap<CListDefinition> m_lists;
  DownloadList m_downloadList;
};
