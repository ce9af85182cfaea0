/*
 * Checks the parameter list a radio reports against the customisation store, builds the store's
 * download list from entries whose sizes agree, and writes the image that list describes to a
 * file. ParseParameterList turns raw bytes into entries; CheckParameterList passes them in order
 * to one ListCheck, which maps each number and compares the reported size with the expected one.
 * The download list inside the store is the shared state: HideUnsupportedParameters consults it to
 * decide what to hide, and ExportDownloadImage uses it and then empties it, so the check has to
 * come before the export.
 */
#include "radio/codec/ParameterListCheck.h"

#include <cstdio>
#include <string_view>

#include "model/CustomisationStore.h"
#include "platform/FileReplacement.h"
#include "radio/codec/DownloadImageEncoder.h"
#include "radio/codec/ParameterLayouts.h"
#include "radio/codec/RadioTextMapping.h"
#include "radio/codec/ValueCodec.h"

namespace {

constexpr int kTypeBinaryCode = 1;
constexpr int kTypeStringCode = 5;
constexpr int kTypeWideStringCode = 14;

// The format may hold at most four %d and nothing else; arguments it does not use are ignored.
// Text beyond 511 characters is cut off.
std::string Format(const char* format, int a, int b = 0, int c = 0, int d = 0) {
  char text[512];
  std::snprintf(text, sizeof text, format, a, b, c, d);
  return text;
}

// The shape of a two-dimensional list as the radio lays it out: rows i, fields j.
struct Shape {
  int first1, last1, first2, last2;
};

// A numeric value travels packed, two digits to a byte, whatever type code the radio lists it
// with: the radio reports the bytes it holds, which are those the codec reads and writes.
int NumericBytes(int digits) { return static_cast<int>(value_codec::NumericBytes(digits)); }

// Talk-group tables and record lists take their rows from ListRows and their fields from the
// layout; other tables take both ranges from the store. A list without rows yields an empty shape,
// so its expected size comes to 0.
Shape ExchangedShape(const CustomisationStore& store, int number) {
  const RowRange rows = ListRows(store, number);
  if (IsTalkGroupTable(number)) return {rows.first, rows.last, 1, 8};
  // A record list travels with every row of its list: the image carries them all and the
  // upload reads them all, so the size the radio reports counts them all (for 3133 and the other
  // lists of a single row, too).
  if (const RecordListLayout* layout = FindRecordList(number))
    return {rows.first, rows.last, 1, layout->fields};
  Shape shape{0, -1, 0, -1};
  const CParamIndex table(number, CParamIndex::kAny, CParamIndex::kAny);
  store.GetListRange(table, shape.first1, shape.last1);
  store.GetListRange2(table, shape.first2, shape.last2);
  return shape;
}

// Adds up the bytes of one whole table. The radio's type code plays no part here: a fixed table is
// a plain product, so 3461 gives 4 * 8 * 1 = 32 bytes although its elements are stored four bytes
// wide, and other tables are summed element by element from the store's own types.
int TableExpectedSize(CustomisationStore& store, int number) {
  // A table of fixed shape travels as its layout has it, whatever lists the rules keep it in.
  if (const FixedTableLayout* table = FindFixedTable(number))
    return (table->last1 - table->first1 + 1) * (table->last2 - table->first2 + 1) * table->bytes;
  const Shape shape = ExchangedShape(store, number);
  int total = 0;
  for (int i = shape.first1; i <= shape.last1; ++i)
    for (int j = shape.first2; j <= shape.last2; ++j) {
      // Fields 5 and 8 of a talk group add nothing to the size, so six fields are counted per row:
      // 1 to 4, 6 and 7.
      if (IsTalkGroupTable(number) && (j == 5 || j == 8)) continue;
      const CParamIndex element(number, i, j);
      const int size = store.GetSize(element);
      switch (store.GetParameterType(element)) {
        case TYPE_BINARY: {
          // A decimal value takes one byte whatever its size; a hexadecimal one has its size in
          // bits, so 32 gives 4 bytes. Any other base adds nothing.
          const int base = store.GetRuleBase(element);
          total += base == 10 ? 1 : base == 16 ? size / 8 : 0;
          break;
        }
        case TYPE_STRING:
          total += size + 1;
          break;
        case TYPE_NUMERIC:
          total += NumericBytes(size);
          break;
        default:
          total += size;
          break;
      }
    }
  return total;
}

// Holds what must last from one entry to the next: whether a mapped number has been seen and
// whether unknown parameters still need a question. One object therefore serves the whole list. It
// keeps references, so the store, mapping and questions must outlive it.
class ListCheck {
 public:
  ListCheck(CustomisationStore& store, bool upload, const RadioTextMapping& mapping,
            ParameterListQuestions& questions)
      : m_store(store), m_upload(upload), m_mapping(mapping), m_questions(questions) {}

  // False when the check stops.
  bool Check(const ParameterListEntry& entry);
  bool replacementNumbering = false;

 private:
  bool CheckList(int number, int radioNumber, bool mapped, const ParameterListEntry& entry);
  bool CheckSingle(int number, int radioNumber, bool mapped, const ParameterListEntry& entry);

  CustomisationStore& m_store;
  bool m_upload;
  const RadioTextMapping& m_mapping;
  ParameterListQuestions& m_questions;
  bool m_askForUnknown = true;
};

// Sorts one entry into skipped, carried as unknown, list or single. Returning true after a warning
// skips that entry and lets the check go on. The number is mapped first, so the tests that follow
// work on the programmer's number, while entry.number keeps the radio's.
bool ListCheck::Check(const ParameterListEntry& entry) {
  std::uint16_t mappedNumber = entry.number;
  const bool mapped = m_mapping.FromRadioIndex(mappedNumber);
  // Stays set once a mapped entry has been met, even if that entry is skipped further down.
  if (mapped) replacementNumbering = true;
  const int number = mappedNumber;
  if (number > 9999) {
    m_questions.Warning(Format(
        "Parameter %d is out of the expected parameter range accepted by the programmer", number));
    return true;
  }
  if (entry.type == 18 || entry.type == 21 || entry.type > 22) {
    m_questions.Warning(Format("Parameter %d has a type (%d) which is unknown by the programmer.",
                               number, entry.type));
    return true;
  }
  if (IsHardwareBlock(number)) return true;
  if (!m_store.HasParameterNumber(number)) {
    // Only an upload carries unknown parameters along; otherwise they are passed over without a
    // question.
    if (!m_upload) return true;
    if (m_askForUnknown) {
      const UnknownParameterAnswer answer = m_questions.AskCarryUnknown(
          Format("Parameter %d                              \n\nThis radio contains parameters    "
                 "\nwhich are not known to "
                 "this Programmer.   \nThese parameters cannot be edited or      \nvalidated, but "
                 "will be read in and "
                 "written\nout along with the other parameters.      \n\nContinue ?",
                 number));
      if (answer == UnknownParameterAnswer::Cancel) return false;
      // Silences the question for the remaining entries; a plain yes covers this parameter alone.
      if (answer == UnknownParameterAnswer::YesToAll) m_askForUnknown = false;
    }
    m_store.AddExtraParameter(number, entry.size);
    // The cast relies on AddExtraParameter having just created the parameter as raw bytes. They
    // start as 0xFF until real data replaces them.
    auto& bytes = *static_cast<ExtraBytes*>(m_store[CParamIndex(number)]);
    std::fill(bytes.begin(), bytes.end(), 0xFF);
    m_store.AddToDownloadList(number, entry.size);
    return true;
  }
  if (m_store.IsListParameter(number)) return CheckList(number, entry.number, mapped, entry);
  return CheckSingle(number, entry.number, mapped, entry);
}

// Compares the size of a list or table. A mismatch here is put to the user, unlike in CheckSingle,
// where it ends the check.
bool ListCheck::CheckList(int number, int radioNumber, bool mapped,
                          const ParameterListEntry& entry) {
  const bool oneDimensional = m_store.IsOneDimensionalList(number);
  int expected;
  CParamIndex first;
  if (oneDimensional) {
    // The first element stands for the whole list in the type and read-only tests below; a
    // two-dimensional table uses element (1, 1) for this.
    first = CParamIndex(number, m_store.GetListFirst(CParamIndex(number, CParamIndex::kAny)));
    // The texts of a mapped number (3100 under the replacement numbering) travel as 16-bit
    // characters in the image and the upload, whatever type code the radio gives them.
    const bool wideTexts = mapped && m_store.GetParameterType(first) == TYPE_STRING;
    expected = ExpectedParameterSize(m_store, number, wideTexts ? kTypeWideStringCode : entry.type);
  } else {
    first = CParamIndex(number, 1, 1);
    if (mapped && radioNumber >= 4140 && radioNumber <= 4149)
      expected = entry.size;
    else if (mapped && IsTalkGroupTable(number))
      expected = kPackedTalkGroupBytes * kTalkGroupsPerTable;
    else
      expected = ExpectedParameterSize(m_store, number, entry.type);
  }
  if (expected != entry.size) {
    const bool goOn = m_questions.AskIgnoreMismatch(
        Format("Read parameter index size mismatch\nParameter index %d is %d in size\nRadio "
               "reports parameter %d is %d in "
               "size\nDo you wish to ignore this parameter and continue ?",
               number, expected, number, entry.size));
    // The mark is set whatever the user answers, and the list is not added to the download list on
    // this path.
    m_store.SetIgnoreForComms(oneDimensional ? CParamIndex(number, CParamIndex::kAny)
                                             : CParamIndex(number, 1, 1));
    return goOn;
  }
  if (m_store.IsReadOnly(first) || number == kKeyMaterialParameter) return true;
  if (mapped && radioNumber >= 4140 && radioNumber <= 4149) return true;
  const bool packed = mapped && radioNumber >= 4000 && radioNumber <= 4009;
  // A packed table reported as 200 * 21 = 4200 bytes is entered as 4200 + 6804 = 11004, because
  // its texts travel in a record of their own.
  m_store.AddToDownloadList(number, entry.size + (packed ? kTalkGroupTextRecordAllowance : 0));
  return true;
}

// Compares the size of a single value. A mismatch cannot be ignored: it is reported and false
// stops the whole check.
bool ListCheck::CheckSingle(int number, int radioNumber, bool mapped,
                            const ParameterListEntry& entry) {
  const CParamIndex index(number);
  const bool extra = m_store.GetParameterType(index) == TYPE_EXTRA;
  int expected;
  if (mapped && !extra)
    expected = radioNumber == 8135 ? 1 : m_store.GetSize(index) * 2 + 2;
  else
    expected = ExpectedParameterSize(m_store, number, entry.type);
  if (expected != entry.size) {
    m_questions.Critical(
        Format("Read parameter index size mismatch\nParameter index %d is %d in size\nRadio "
               "reports parameter %d is %d in "
               "size\nThis process will now be terminated.",
               number, expected, number, entry.size));
    return false;
  }
  // An extra parameter is added without asking whether it is read-only.
  if (extra || !m_store.IsReadOnly(index)) m_store.AddToDownloadList(number, entry.size);
  return true;
}

void Hide(CustomisationStore& store, const CParamIndex& index) {
  try {
    store.SetParameterVisible(index, false);
  } catch (const CRulesError&) {
    // An element the rules name but this customisation does not hold has nothing to hide.
  }
}

void HideShape(CustomisationStore& store, int number, Shape shape) {
  for (int i = shape.first1; i <= shape.last1; ++i)
    for (int j = shape.first2; j <= shape.last2; ++j) Hide(store, CParamIndex(number, i, j));
}

// The fixed shapes whose elements are hidden when the radio does not take the table.
bool HiddenTableShape(int number, Shape& shape) {
  if (IsTalkGroupTable(number))
    shape = {1, 200, 1, 10};
  else if (IsOneOf(number, {3360, 3361, 3364}))
    shape = {0, 9, 0, 9};
  else if (IsOneOf(number, {3390, 3395}))
    shape = {0, 3, 0, 9};
  else if (number == 3430)
    shape = {1, 4, 1, 2};
  else if (number == 3431)
    shape = {1, 12, 1, 2};
  else if (IsOneOf(number, {3460, 3461}))
    shape = {1, 4, 1, 8};
  else if (number == 3676)
    shape = {1, 50, 1, 2};
  else if ((number >= 3820 && number <= 3829) || (number >= 3840 && number <= 3849))
    shape = {0, 19, 0, 74};
  else if (number == 7182)
    shape = {1, 3, 1, 2};
  else if (IsOneOf(number, {3656, 3657, 3742, 3745, 3750, 3133, 3653, 3731, 3737, 3739, 3748,
                            5000, 5002, 5004, 5040, 6320, 6824, 6825, 6834, 8195, 8196}))
    shape = {1, 1, 1, 2};
  else if (IsOneOf(number, {5060, 5065, 5070}))
    shape = {1, 11, 1, 2};
  else if (number == 9000)
    shape = {1, 5, 1, 4};
  else if (number == 9100)
    shape = {1, 10, 1, 3};
  else if (number == 9200)
    shape = {1, 21, 1, 8};
  else
    return false;
  return true;
}

}  // namespace

// Gives the byte count the radio should report. The store's type decides first: numeric values
// ignore the radio's type code, which matters only for the remaining ones. The key material is
// answered before the store is asked anything.
int ExpectedParameterSize(CustomisationStore& store, int number, int type) {
  if (number == kKeyMaterialParameter) return kKeyMaterialReadBytes;
  if (store.IsListParameter(number)) {
    if (!store.IsOneDimensionalList(number)) return TableExpectedSize(store, number);
    const CParamIndex templateIndex(number, CParamIndex::kAny);
    const int low = store.GetListFirst(templateIndex), high = store.GetListLast(templateIndex);
    // A list starting at 0 counts its elements, so 0 to 9 gives 10. Any other list counts up to
    // its last index, as if it began at 1.
    const int count = low == 0 ? high - low + 1 : high;
    const CParamIndex first(number, low);
    const int size = store.GetSize(first);
    // Binary sizes are bits rounded up to whole bytes, so 12 bits take 2. Strings count one extra
    // character: 16 become 17 bytes, or 34 when wide.
    const int element = store.GetParameterType(first) == TYPE_NUMERIC ? NumericBytes(size)
                        : type == kTypeBinaryCode                     ? (size + 7) / 8
                        : type == kTypeStringCode                     ? size + 1
                        : type == kTypeWideStringCode                 ? (size + 1) * 2
                                                                      : size;
    return element * count;
  }
  const CParamIndex index(number);
  if (store.GetParameterType(index) == TYPE_EXTRA) return store.GetExtraTypeDatabaseLength(number);
  // Fixed at 16 bytes whatever size the store gives.
  if (number == 6140) return 16;
  const int size = store.GetSize(index);
  if (store.GetParameterType(index) == TYPE_NUMERIC) return NumericBytes(size);
  return IsOneOf(type, {kTypeBinaryCode, 15, 17}) ? (size + 7) / 8
         : type == kTypeStringCode                ? size + 1
                                                  : size;
}

// Each entry is six bytes: number, type, one byte that is skipped, and size, with the high byte
// first, so 0x0C 0x1C reads as 3100. The type's top bit is dropped.
std::vector<ParameterListEntry> ParseParameterList(const std::uint8_t* data, std::size_t size) {
  std::vector<ParameterListEntry> entries;
  // at advances only while six bytes remain, so the unsigned subtraction cannot wrap. A shorter
  // remainder at the end is ignored.
  for (std::size_t at = 0; size - at >= 6; at += 6)
    entries.push_back({static_cast<std::uint16_t>(data[at] << 8 | data[at + 1]),
                       data[at + 2] & 0x7F,
                       static_cast<std::uint16_t>(data[at + 4] << 8 | data[at + 5])});
  return entries;
}

ParameterListCheckResult CheckParameterList(CustomisationStore& store,
                                            const std::vector<ParameterListEntry>& entries,
                                            bool upload, const RadioTextMapping& mapping,
                                            ParameterListQuestions& questions) {
  ParameterListCheckResult result;
  ListCheck check(store, upload, mapping, questions);
  // Declared outside the try block so that the handler can name the entry being worked on, by the
  // radio's number and not the mapped one.
  int number = 0;
  try {
    for (const auto& entry : entries) {
      number = entry.number;
      if (!check.Check(entry)) {
        result.outcome = ParameterListOutcome::Stopped;
        break;
      }
    }
    // Runs only after a full pass: with a partial download list, parameters not yet reached would
    // be hidden as well.
    if (result.outcome == ParameterListOutcome::Completed) HideUnsupportedParameters(store);
  } catch (const CRulesError&) {
    questions.Critical(Format("Read Parameter Index Failed - Index = %d", number));
    result.outcome = ParameterListOutcome::Failed;
  }
  result.replacementNumbering = check.replacementNumbering;
  return result;
}

void HideUnsupportedParameters(CustomisationStore& store) {
  // Everything is shown first, so that parameters hidden by an earlier check reappear if the radio
  // now takes them.
  store.SetAllParametersVisible(true);
  std::size_t position = 0;
  for (const CParamIndex* rule = store.GetFirstRuleIndex(position); rule;
       rule = store.GetNextRuleIndex(position)) {
    const int number = rule->GetIndex();
    if (IsHardwareBlock(number) || store.IsInDownloadList(number) ||
        !store.HasParameterNumber(number))
      continue;
    if (!store.IsListParameter(number)) {
      Hide(store, CParamIndex(number));
    } else if (store.IsOneDimensionalList(number)) {
      // The range starts empty, so nothing is hidden unless GetListRange fills it in.
      int first = 0, last = -1;
      store.GetListRange(CParamIndex(number, CParamIndex::kAny), first, last);
      for (int i = first; i <= last; ++i) Hide(store, CParamIndex(number, i));
    } else if (Shape shape{}; HiddenTableShape(number, shape)) {
      HideShape(store, number, shape);
    }
  }
}

// Returns true only when the file was written; otherwise error holds the reason. The image is
// built without the replacement numbering.
bool ExportDownloadImage(CustomisationStore& store, const std::string& path,
                         const RadioTextMapping& mapping, std::string& error) {
  bool written = false;
  try {
    const std::vector<std::uint8_t> image = BuildDownloadImage(store, false, mapping);
    // ReplaceFileContent reports failure as true, hence the negation. The view only borrows the
    // image's bytes, which live until the end of the block.
    written = !platform::ReplaceFileContent(
        path, std::string_view(reinterpret_cast<const char*>(image.data()), image.size()));
    if (!written) error = "Can not create output file " + path + ".";
  } catch (const CRulesError& failure) {
    error = failure.GetMessage();
  }
  // Reached after success, a failed write and a rules error alike, so another export needs the
  // download list built again.
  store.ClearDownloadList();
  return written;
}
