/*
 * Creates the records of the parameter store, finds them and walks them. The Add functions make
 * elements through AddElement and file each list's definition; lookups by index go through Record
 * or InitializedRecord, which turn an absent or untyped element into a CRulesError. Templates
 * share the map with real elements, so the walks have to skip them. FirstParameter and
 * NextParameter share the place in m_walk, while NextParameterAfter finds its place anew from a
 * key. m_numbers and m_listShapes mirror the maps and must change with them.
 */
#include "model/ParamData.h"

#include "model/ParameterData.h"

namespace {

std::string NotDefined(const char* operation) {
  return std::string("CParamData::") + operation + ": Parameter not defined";
}

}  // namespace

CParamData::CParamData(int, int) : m_parameters(kParameterBuckets), m_lists(kListBuckets) {}

CParamData::~CParamData() = default;

int CParamData::GetSize(const CParamIndex&) { return 0; }

int CParamData::GetBase(const CParamIndex&) { return 10; }

int CParamData::GetWidth(const CParamIndex&) { return 0; }

std::string CParamData::TETRACHANtoStr(std::uint16_t) {
  throw CRulesError(
      "CParamData::TETRACHANtoStr: This function isn't intended to be used, must be derived at "
      "a higher level",
      0);
}

// Takes the first run of characters between spaces: "  12 7" starts at 2, ends before 4 and gives
// "12". A blank text passes "" to StrToWORD.
void CParamData::StrToTETRACHAN(const std::string& text, std::uint16_t* channel) {
  const std::size_t start = text.find_first_not_of(' ');
  const std::string token =
      start == std::string::npos ? "" : text.substr(start, text.find(' ', start) - start);
  *channel = StrToWORD(token);
}

bool CParamData::IsParameterVisible(const CParamIndex& index) {
  return InitializedRecord(index, "IsParameterVisible").visible;
}

bool CParamData::IsParameterEnabled(const CParamIndex& index) {
  return InitializedRecord(index, "IsParameterEnabled").enabled;
}

int CParamData::GetTypeSize(int type) { return PackedTypeSize(type); }

// The side tables and the walk position describe the maps, so they are cleared together with them.
// The download list is kept here.
void CParamData::Reset() {
  m_parameters.Reset(kParameterBuckets);
  m_numbers.reset();
  m_lists.Reset(kListBuckets);
  m_listShapes.clear();
  m_walk = {};
  m_anyIgnored = false;
  MarkContentsReplaced();
}

void CParamData::RemoveAll() {
  m_parameters.Reset(kParameterBuckets);
  m_numbers.reset();
  m_lists.Reset(kListBuckets);
  m_listShapes.clear();
  m_walk = {};
  m_downloadList.Clear();
  MarkContentsReplaced();
}

// The number is marked for templates as well as for elements, so HasParameterNumber answers true
// for either.
void CParamData::AddElement(const CParamIndex& index, int type, int extraLength) {
  const std::uint32_t key = index.GetKey();
  if (m_parameters.Find(key)) return;
  m_parameters.Insert(key, std::make_unique<CParameterData>(index, type, extraLength));
  m_numbers.set(static_cast<std::uint16_t>(index.GetIndex()));
}

void CParamData::AddParameter(const CParamIndex& index, int type) { AddElement(index, type); }

void CParamData::AddListDefinition(const CParamIndex& templateIndex, const CParamIndex& first,
                                   const CParamIndex& last, int type) {
  AddElement(templateIndex, type);
  // A template with a fixed subindex 1 is filed as (number, any, absent), so the definitions
  // AddSubList makes for subindex 1 = 2 and then 3 share one key and the later one stays. With
  // subindex 1 any, subindex 2 is kept, which separates a list from a table.
  const CParamIndex key(templateIndex.GetIndex(), CParamIndex::kAny,
                        templateIndex.GetSubIndex1() == CParamIndex::kAny
                            ? templateIndex.GetSubIndex2()
                            : CParamIndex::kAbsent);
  // A definition under the same key replaces the one before it.
  if (const CListDefinition* replaced = m_lists.Find(key.GetKey())) CountListShape(*replaced, -1);
  // The replaced definition had to be counted out before Set overwrites it, and by its own shape,
  // which may differ from the new one.
  const CListDefinition list{templateIndex, first, last};
  CountListShape(list, 1);
  m_lists.Set(key.GetKey(), list);
}

// The shape is read from the first element: a list made by AddListAtSubIndex2 has a subindex 2 and
// counts under `other`. An entry whose counts fall to 0 stays in the map, which IsListParameter
// relies on.
void CParamData::CountListShape(const CListDefinition& list, int change) {
  ListShapes& shapes = m_listShapes[static_cast<std::uint16_t>(list.templateIndex.GetIndex())];
  (list.first.GetSubIndex2() == CParamIndex::kAbsent ? shapes.oneDimensional : shapes.other) +=
      change;
}

// Both ends are included: 0 to 3 makes four elements and the template. If last is below first, no
// element is made but the definition still is.
void CParamData::AddList(int number, int first, int last, int type) {
  for (int i = first; i <= last; ++i) AddElement(CParamIndex(number, i), type);
  AddListDefinition(CParamIndex(number, CParamIndex::kAny), CParamIndex(number, first),
                    CParamIndex(number, last), type);
}

void CParamData::AddSubList(int number, int subIndex1, int first, int last, int type) {
  for (int i = first; i <= last; ++i) AddElement(CParamIndex(number, subIndex1, i), type);
  AddListDefinition(CParamIndex(number, subIndex1, CParamIndex::kAny),
                    CParamIndex(number, subIndex1, first), CParamIndex(number, subIndex1, last),
                    type);
}

void CParamData::AddListAtSubIndex2(int number, int first, int last, int subIndex2, int type) {
  for (int i = first; i <= last; ++i) AddElement(CParamIndex(number, i, subIndex2), type);
  AddListDefinition(CParamIndex(number, CParamIndex::kAny, subIndex2),
                    CParamIndex(number, first, subIndex2), CParamIndex(number, last, subIndex2),
                    type);
}

// One definition covers the whole table: 0 to 1 by 0 to 2 makes six elements and one template,
// with corners (0, 0) and (1, 2).
void CParamData::AddTable(int number, int first1, int last1, int first2, int last2, int type) {
  for (int i = first1; i <= last1; ++i)
    for (int j = first2; j <= last2; ++j) AddElement(CParamIndex(number, i, j), type);
  AddListDefinition(CParamIndex(number, CParamIndex::kAny, CParamIndex::kAny),
                    CParamIndex(number, first1, first2), CParamIndex(number, last1, last2), type);
}

void CParamData::AddExtraParameter(int number, int length) {
  AddElement(CParamIndex(number), TYPE_EXTRA, length);
}

// The key is noted before the search, so a check that met an absent element is also known to
// depend on it.
const std::unique_ptr<CParamData::CParameterData>* CParamData::FindRecord(std::uint32_t key) const {
  if (m_lookups) m_lookups->push_back(key);
  return m_parameters.Find(key);
}

CParamData::CParameterData& CParamData::Record(const CParamIndex& index, const char* operation) {
  const auto* record = FindRecord(index.GetKey());
  if (!record) throw CRulesError(NotDefined(operation), 0);
  return **record;
}

// Searches the map directly, so that comparing states adds nothing to the list NoteLookups fills.
std::string CParamData::ElementState(std::uint32_t key) const {
  const auto* record = m_parameters.Find(key);
  return record ? (*record)->State() : std::string();
}

const CParamData::CParameterData& CParamData::Record(const CParamIndex& index,
                                                     const char* operation) const {
  return const_cast<CParamData*>(this)->Record(index, operation);
}

// The visible and enabled flags and operator[] come through here; the ignore flags and the type
// use Record, so they work on a TYPE_NONE element too.
CParamData::CParameterData& CParamData::InitializedRecord(const CParamIndex& index,
                                                          const char* operation) {
  CParameterData& record = Record(index, operation);
  if (record.type == TYPE_NONE)
    throw CRulesError(std::string("CParamData::") + operation + ": Parameter not initialized", 0);
  return record;
}

const CParamData::CParameterData& CParamData::InitializedRecord(const CParamIndex& index,
                                                                const char* operation) const {
  return const_cast<CParamData*>(this)->InitializedRecord(index, operation);
}

int CParamData::GetParameterType(const CParamIndex& index) const {
  return Record(index, "GetParameterType").type;
}

CParamIndex CParamData::GetParameter(std::uint32_t key) const {
  const auto* record = m_parameters.Find(key);
  if (!record) throw CRulesError(NotDefined("GetParameter"), 0);
  return (*record)->index;
}

void CParamData::SetParameterVisible(const CParamIndex& index, bool visible) {
  InitializedRecord(index, "SetParameterVisible").visible = visible;
}

void CParamData::SetParameterEnabled(const CParamIndex& index, bool enabled) {
  InitializedRecord(index, "SetParameterEnabled").enabled = enabled;
}

// The caller must cast to what the element's type stores. Adding elements does not move a record,
// which is held by unique_ptr, but the pointer must not be kept across Reset or RemoveAll.
void* CParamData::operator[](CParamIndex index) {
  CParameterData& record = InitializedRecord(index, "operator[]");
  if (record.index.IsTemplate())
    throw CRulesError(
        "CParamData::operator[]: Attempt to access parameter storage without all indices", 0);
  return record.Storage();
}

void CParamData::SetIgnore(const CParamIndex& index) {
  Record(index, "SetIgnore").ignore = true;
  m_anyIgnored = true;
}

// A true answer also raises m_anyIgnored, so this query can change the store; a false one leaves
// the flag as it is.
bool CParamData::IsIgnored(const CParamIndex& index) {
  const bool ignored = Record(index, "SetIgnore").ignore;
  if (ignored) m_anyIgnored = true;
  return ignored;
}

void CParamData::SetIgnoreForComms(const CParamIndex& index) {
  Record(index, "SetIgnoreForComms").ignoreForComms = true;
}

bool CParamData::GetIgnoreForComms(const CParamIndex& index) const {
  return Record(index, "SetIgnoreForComms").ignoreForComms;
}

void CParamData::ClearAllIgnores() {
  m_parameters.ForEach([](auto& entry) { entry.value->ignore = false; });
  m_anyIgnored = false;
}

void CParamData::SetAllParametersVisible(bool visible) {
  m_parameters.ForEach([visible](auto& entry) { entry.value->visible = visible; });
}

// Templates keep their flags here, whereas SetAllParametersVisible changes them too.
template <class Apply>
void CParamData::ForEachWalkedElement(Apply&& apply) {
  m_parameters.ForEach([&apply](auto& entry) {
    if (!entry.value->index.IsTemplate()) apply(*entry.value);
  });
}

// With enableOthers every other walked element is enabled, which undoes earlier calls for other
// numbers; without it such calls add up.
void CParamData::DisableParameterNumber(int number, bool enableOthers) {
  ForEachWalkedElement([&](CParameterData& record) {
    if (record.index.GetIndex() == number)
      record.enabled = false;
    else if (enableOthers)
      record.enabled = true;
  });
}

void CParamData::HideParameterNumber(int number, bool showOthers) {
  ForEachWalkedElement([&](CParameterData& record) {
    if (record.index.GetIndex() == number)
      record.visible = false;
    else if (showOthers)
      record.visible = true;
  });
}

bool CParamData::HasParameterNumber(int number) const {
  return m_numbers.test(static_cast<std::uint16_t>(number));
}

int CParamData::GetExtraTypeDatabaseLength(int number) const {
  const auto* record = m_parameters.Find(CParamIndex(number & 0xFFFF).GetKey());
  // An absent element and one of another type give the same error; the type test also keeps
  // std::get from throwing std::bad_variant_access.
  if (!record || (*record)->type != TYPE_EXTRA)
    throw CRulesError("CParamData::GetExtraTypeDatabaseLength: Not Extra Type", 0);
  return static_cast<int>(std::get<ExtraBytes>((*record)->value).size());
}

const CParamData::CListDefinition* CParamData::FindList(const CParamIndex& templateIndex) const {
  return m_lists.Find(templateIndex.GetKey());
}

// Every list's template number has its shapes counted, even once its definitions were replaced.
bool CParamData::IsListParameter(int number) const {
  // The range test comes before the cast, which would otherwise let 68926 (65536 + 3390) answer
  // for 3390.
  return number >= 0 && number <= 0xFFFF &&
         m_listShapes.count(static_cast<std::uint16_t>(number)) != 0;
}

// The counts settle it when a number's lists have one shape; counts of 0 and 0 give false. AddList
// and AddTable under one number use different keys, giving 1 and 1, and only then are the lists
// searched.
bool CParamData::IsOneDimensionalList(int number) const {
  const auto shapes = m_listShapes.find(static_cast<std::uint16_t>(number));
  if (shapes == m_listShapes.end()) return false;
  if (shapes->second.other == 0) return shapes->second.oneDimensional > 0;
  if (shapes->second.oneDimensional == 0) return false;
  // Lists of both shapes under one number: the first in the walk's order decides.
  const CListDefinition* first = nullptr;
  m_lists.ForEach([&](const auto& entry) {
    if (!first && static_cast<std::uint16_t>(entry.value.templateIndex.GetIndex()) ==
                      static_cast<std::uint16_t>(number))
      first = &entry.value;
  });
  return first && first->first.GetSubIndex2() == CParamIndex::kAbsent;
}

// Gives the range of subindex 1: for a table of 0 to 7 by 1 to 4 this is 0 to 7, and GetListRange2
// gives 1 to 4. On false the outputs are untouched.
bool CParamData::GetListRange(const CParamIndex& templateIndex, int& first, int& last) const {
  const CListDefinition* list = FindList(templateIndex);
  if (!list) return false;
  first = list->first.GetSubIndex1();
  last = list->last.GetSubIndex1();
  return true;
}

bool CParamData::GetListRange2(const CParamIndex& templateIndex, int& first, int& last) const {
  const CListDefinition* list = FindList(templateIndex);
  if (!list) return false;
  first = list->first.GetSubIndex2();
  last = list->last.GetSubIndex2();
  return true;
}

int CParamData::GetListFirst(const CParamIndex& templateIndex) const {
  // GetListRange leaves these alone when there is no definition, which is how -1 comes back.
  int first = -1, last = -1;
  GetListRange(templateIndex, first, last);
  return first;
}

int CParamData::GetListLast(const CParamIndex& templateIndex) const {
  int first = -1, last = -1;
  GetListRange(templateIndex, first, last);
  return last;
}

// `found` tells whether `position` stands on an element; it is tested first so that At is not
// called past the end. When the result is false, `out` is left as it was.
bool CParamData::SkipTemplates(bool found,
                               BucketMap<std::unique_ptr<CParameterData>>::Position& position,
                               CParamIndex& out) const {
  while (found && m_parameters.At(position).value->index.IsTemplate())
    found = m_parameters.Next(position);
  if (found) out = m_parameters.At(position).value->index;
  return found;
}

bool CParamData::SettleWalk(bool found, CParamIndex& out) {
  return SkipTemplates(found, m_walk, out);
}

CParamIndex CParamData::FirstParameter(CParamIndex& out) {
  if (!m_parameters.First(m_walk))
    throw CRulesError("CParamData::FirstParameter: No parameters in CParamData", 27);
  // A store that holds only templates passes the first test and ends here, with the same code 27.
  if (!SettleWalk(true, out))
    throw CRulesError("CParamIndex::NextParameter: No more parameters in CParamData", 27);
  return out;
}

CParamIndex CParamData::NextParameter(CParamIndex& out) {
  if (!SettleWalk(m_parameters.Next(m_walk), out))
    throw CRulesError("CParamIndex::NextParameter: No more parameters in CParamData", 27);
  return out;
}

CParamIndex CParamData::FirstParameterOfWalk() const {
  BucketMap<std::unique_ptr<CParameterData>>::Position position;
  CParamIndex out;
  if (!m_parameters.First(position))
    throw CRulesError("CParamData::FirstParameter: No parameters in CParamData", 27);
  if (!SkipTemplates(true, position, out))
    throw CRulesError("CParamIndex::NextParameter: No more parameters in CParamData", 27);
  return out;
}

CParamIndex CParamData::NextParameterAfter(const CParamIndex& current) const {
  BucketMap<std::unique_ptr<CParameterData>>::Position position;
  // Code 0 rather than 27 keeps a `current` that is no longer stored from being taken for the end
  // of the walk.
  if (!m_parameters.Locate(current.GetKey(), position))
    throw CRulesError("CParamData::NextParameterAfter: Parameter not defined", 0);
  CParamIndex out;
  if (!SkipTemplates(m_parameters.Next(position), position, out))
    throw CRulesError("CParamIndex::NextParameter: No more parameters in CParamData", 27);
  return out;
}
