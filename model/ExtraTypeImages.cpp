#include "model/ExtraTypeImages.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <type_traits>
#include <vector>

#include "model/CustomisationLoad.h"
#include "model/ModelHost.h"
#include "model/ParamData.h"
#include "platform/DecimalText.h"

namespace {

constexpr char kBufferTooSmall[] = "CParamData::ConvertToExtar: Buffer Too small";
constexpr char kInsufficientData[] = "CParamData::LoadParameter: Insufficient data for type";

// The multi-dimensional lists that travel as one image: numbers, columns (sub-index 2) and the
// template whose list range gives the rows, (n, -2, rowTemplateSub2).
struct ListLayout {
  int firstNumber;
  int lastNumber;
  int firstColumn;
  int lastColumn;
  int rowTemplateSub2;
};

constexpr int kPairLists[] = {3107, 3133, 3161, 3430, 3431, 3653, 3656, 3657, 3676, 3731,
                              3737, 3739, 3742, 3745, 3748, 3750, 5000, 5002, 5004, 5040,
                              5060, 5065, 5070, 6320, 6824, 6825, 6834, 7182, 8195, 8196};

constexpr ListLayout kLayouts[] = {
    {9100, 9100, 1, 3, 1},  {6001, 6001, 1, 4, 1},   {9000, 9000, 1, 4, 1},
    {3300, 3309, 1, 8, 1},  {9200, 9200, 1, 8, 1},   {3460, 3461, 1, 8, -2},
    {3360, 3361, 0, 9, -2}, {3364, 3364, 0, 9, -2},  {3390, 3390, 0, 9, -2},
    {3395, 3395, 0, 9, -2}, {3820, 3829, 0, 74, -2}, {3840, 3849, 0, 74, -2},
};

std::optional<ListLayout> FindLayout(int number) {
  if (std::find(std::begin(kPairLists), std::end(kPairLists), number) != std::end(kPairLists))
    return ListLayout{number, number, 1, 2, 1};
  for (const ListLayout& layout : kLayouts)
    if (number >= layout.firstNumber && number <= layout.lastNumber) return layout;
  return std::nullopt;
}

bool IsTalkGroupRow(int number) { return number >= 3300 && number <= 3309; }

// Text columns that files saved before their rule widened them hold narrower: an image of
// such a file is read with the column's earlier width.
struct EarlierColumnWidth {
  int number;
  int column;  // sub-index 2
  int width;
};
constexpr EarlierColumnWidth kEarlierColumnWidths[] = {
    {6001, 1, 22},  // the key material's SCK: 20 characters before it took 30
};

// One element of an image in order, with the width it takes there.
struct ImageSlot {
  CParamIndex index;
  int type;
  int width;
};

// The elements of the image of `number` in order; nothing when the number cannot be packed.
std::optional<std::vector<ImageSlot>> ImageSlots(CParamData& store, int number) {
  std::vector<ImageSlot> slots;
  if (store.IsOneDimensionalList(number)) {
    const CParamIndex templateIndex(number, CParamIndex::kAny);
    const int first = store.GetListFirst(templateIndex), last = store.GetListLast(templateIndex);
    for (int i = first; i <= last; ++i) {
      const CParamIndex index(number, i);
      const int type = store.GetParameterType(index);
      slots.push_back({index, type, ExtraImageWidth(store, index, type)});
    }
    return slots;
  }
  const std::optional<ListLayout> layout = FindLayout(number);
  if (!layout) return std::nullopt;
  const CParamIndex rowTemplate(number, CParamIndex::kAny, layout->rowTemplateSub2);
  const int firstRow = store.GetListFirst(rowTemplate), lastRow = store.GetListLast(rowTemplate);
  std::vector<int> columnWidths;
  for (int row = firstRow; row <= lastRow; ++row) {
    for (int column = layout->firstColumn; column <= layout->lastColumn; ++column) {
      const CParamIndex index(number, row, column);
      const int type = store.GetParameterType(index);
      if (row == firstRow) columnWidths.push_back(ExtraImageWidth(store, index, type));
      slots.push_back({index, type, columnWidths[column - layout->firstColumn]});
    }
  }
  return slots;
}

std::size_t ImageLength(const std::vector<ImageSlot>& slots) {
  std::size_t length = 0;
  for (const ImageSlot& slot : slots) length += static_cast<std::size_t>(slot.width);
  return length;
}

// The slots with the earlier widths of their columns, when an image of `count` bytes is one
// saved with those widths; the slots unchanged otherwise.
std::vector<ImageSlot> SlotsForLength(std::vector<ImageSlot> slots, std::size_t count) {
  if (ImageLength(slots) == count) return slots;
  std::vector<ImageSlot> earlier = slots;
  for (ImageSlot& slot : earlier)
    for (const EarlierColumnWidth& column : kEarlierColumnWidths)
      if (slot.index.GetIndex() == column.number && slot.index.GetSubIndex2() == column.column)
        slot.width = column.width;
  return ImageLength(earlier) == count ? earlier : slots;
}

std::string Decimal(long value) { return std::to_string(value); }

int DecimalPrefixOf(const std::string& text) { return platform::ReadDecimalLong32(text).value; }

// A carried field's stored value, or nothing when the rules have no such field.
std::optional<ElementValue> CarriedField(CParamData& store, const CParamIndex& index) {
  try {
    return ReadElementValue(store, index);
  } catch (const CRulesError&) {
    return std::nullopt;
  }
}

// The value an element of a talk-group row takes in its image: field 1 carries field 10 in
// bits 11 to 15, field 5 carries field 9 in bit 4.
ElementValue CarriedValue(CParamData& store, const CParamIndex& index, ElementValue value) {
  const int number = index.GetIndex(), row = index.GetSubIndex1();
  if (index.GetSubIndex2() == 1) {
    const auto field10 = CarriedField(store, CParamIndex(number, row, 10));
    const auto* text = field10 ? std::get_if<std::string>(&*field10) : nullptr;
    const int carried = text ? DecimalPrefixOf(*text) : 0;
    const auto word = std::get<std::uint16_t>(value);
    return static_cast<std::uint16_t>(carried << 11 | (word & 0x7FF));
  }
  if (index.GetSubIndex2() == 5) {
    const auto field9 = CarriedField(store, CParamIndex(number, row, 9));
    const auto* bit = field9 ? std::get_if<std::int32_t>(&*field9) : nullptr;
    if (bit && *bit != 0) return Decimal(DecimalPrefixOf(std::get<std::string>(value)) | 16);
  }
  return value;
}

// A field that the image of another carries: its index and the value the image gives it.
struct CarriedFieldValue {
  CParamIndex index;
  ElementValue value;
};

// The field 9 or 10 that the image `value` of field 5 or 1 carries; `value` keeps only the
// field's own part.
std::optional<CarriedFieldValue> SplitCarriedField(const CParamIndex& index, ElementValue& value) {
  const int number = index.GetIndex(), row = index.GetSubIndex1();
  if (index.GetSubIndex2() == 1) {
    const auto word = std::get<std::uint16_t>(value);
    value = static_cast<std::uint16_t>(word & 0x7FF);
    return CarriedFieldValue{CParamIndex(number, row, 10), Decimal(word >> 11 & 0x1F)};
  }
  if (index.GetSubIndex2() == 5) {
    const int field5 = DecimalPrefixOf(std::get<std::string>(value));
    value = Decimal(field5 & 0xEF);
    return CarriedFieldValue{CParamIndex(number, row, 9),
                             static_cast<std::int32_t>(field5 >> 4 & 1)};
  }
  return std::nullopt;
}

// The fields 9 and 10 that the images of fields 5 and 1 carry, staged beside them.
void StageCarriedFields(CustomisationLoad& load, const CParamIndex& index, ElementValue& value) {
  std::optional<CarriedFieldValue> carried = SplitCarriedField(index, value);
  if (!carried) return;
  if (const std::optional<int> type = load.ElementType(carried->index))
    load.Stage({carried->index, std::move(carried->value), std::nullopt}, *type);
}

std::string ZeroFilled(std::string digits, std::size_t width) {
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return digits;
}

int DigitValue(char c) {
  const int upper = (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
  return upper >= 'A' ? upper - '0' - 7 : upper - '0';
}

// Digit text in `base` as `width` bytes high first; digits beyond the width are lost.
void AppendBinaryImage(std::string& image, const std::string& digits, int width, int base) {
  std::vector<unsigned> bytes(width, 0);  // low byte first while computing
  for (char c : digits) {
    unsigned carry = static_cast<unsigned>(DigitValue(c));
    for (unsigned& byte : bytes) {
      const unsigned value = byte * static_cast<unsigned>(base) + carry;
      byte = value & 0xFF;
      carry = value >> 8;
    }
  }
  for (auto it = bytes.rbegin(); it != bytes.rend(); ++it) image.push_back(static_cast<char>(*it));
}

// Bytes high first as one number written in `base`, lower-case digits, no leading zeros.
std::string BinaryDigits(const unsigned char* data, std::size_t width, int base) {
  std::vector<unsigned> number(data, data + width);
  std::string digits;
  const auto isZero = [&] {
    return std::all_of(number.begin(), number.end(), [](unsigned b) { return b == 0; });
  };
  while (!isZero()) {
    unsigned remainder = 0;
    for (unsigned& byte : number) {
      const unsigned value = remainder << 8 | byte;
      byte = value / static_cast<unsigned>(base);
      remainder = value % static_cast<unsigned>(base);
    }
    digits.push_back(static_cast<char>(remainder < 10 ? '0' + remainder : 'a' + remainder - 10));
  }
  if (digits.empty()) return "0";
  return {digits.rbegin(), digits.rend()};
}

// A base-16 value as the radio's codec writes it: upper-case digits, two to each byte.
std::string HexDigits(const unsigned char* data, std::size_t width) {
  std::string digits = BinaryDigits(data, width, 16);
  std::transform(digits.begin(), digits.end(), digits.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return ZeroFilled(std::move(digits), 2 * width);
}

// A NUMERIC text read from its zero-filled image, in the form it was stored: without the fill,
// but zero-filled to the rule's width. A text that is all zeros keeps one.
std::string NumericText(std::string text, int numericWidth) {
  const std::size_t firstDigit = text.find_first_not_of('0');
  if (firstDigit == std::string::npos)
    text.erase(0, text.empty() ? 0 : text.size() - 1);
  else
    text.erase(0, firstDigit);
  return ZeroFilled(std::move(text), static_cast<std::size_t>(std::max(numericWidth, 0)));
}

void AppendBigEndian(std::string& image, std::uint64_t value, int bytes) {
  for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8)
    image.push_back(static_cast<char>(value >> shift & 0xFF));
}

std::uint64_t BigEndian(const unsigned char* data, int bytes) {
  std::uint64_t value = 0;
  for (int i = 0; i < bytes; ++i) value = value << 8 | data[i];
  return value;
}

// A single number saved with the narrower width of the type its rule had before, taken into
// the rule's type; nothing when the element holds no number or the count is not narrower.
std::optional<ElementValue> EarlierNumber(const unsigned char* data, std::size_t count, int type,
                                          std::size_t width) {
  if (!IsNumberType(type) || count < 1 || count >= width) return std::nullopt;
  return TakeSavedNumber(static_cast<std::uint32_t>(BigEndian(data, static_cast<int>(count))),
                         type);
}

// Text of at most `width` bytes, cut at a zero byte.
std::string ImageText(const unsigned char* data, std::size_t width) {
  const auto* end = std::find(data, data + width, 0);
  return std::string(data, end);
}

}  // namespace

int ExtraImageWidth(CParamData& store, const CParamIndex& index, int type) {
  if (const int packed = CParamData::GetTypeSize(type)) return packed;
  switch (type) {
    case TYPE_NUMERIC:
      return store.GetSize(index);
    case TYPE_STRING:
      return store.GetSize(index) + 1;
    case TYPE_BINARY:
      return (store.GetSize(index) + 7) / 8;
    default:
      return 0;
  }
}

DigitForm DigitFormOf(CParamData& store, const CParamIndex& index, int type) {
  DigitForm form;
  if (type == TYPE_BINARY) {
    // The image conversions need a base of 2 to 36.
    const int base = store.GetBase(index);
    if (base >= 2 && base <= 36) form.base = base;
  } else if (type == TYPE_NUMERIC) {
    form.numericWidth = store.GetWidth(index);
  }
  return form;
}

void AppendElementImage(std::string& image, const ElementValue& value, int type, int width,
                        int base) {
  switch (type) {
    case TYPE_BIT:
      image.push_back(std::get<std::int32_t>(value) == 1 ? 1 : 0);
      return;
    case TYPE_BYTE:
      image.push_back(static_cast<char>(std::get<std::uint8_t>(value)));
      return;
    case TYPE_WORD:
    case TYPE_TETRACHAN:
    case TYPE_FREQUENCY:
      AppendBigEndian(image, std::get<std::uint16_t>(value), 2);
      return;
    case TYPE_SWORD:
      AppendBigEndian(image, static_cast<std::uint16_t>(std::get<std::int16_t>(value)), 2);
      return;
    case TYPE_SSI:
      AppendBigEndian(image, std::get<std::uint32_t>(value), 3);
      return;
    case TYPE_PACKDATE: {
      const auto& date = std::get<typePACKDATE>(value);
      image.push_back(static_cast<char>(date.week));
      image.push_back(static_cast<char>(date.year));
      return;
    }
    case TYPE_TSI: {
      const auto& tsi = std::get<typeTSI>(value);
      const std::uint64_t packed = std::uint64_t{tsi.mcc & 0x3FFu} << 38 |
                                   std::uint64_t{tsi.mnc & 0x3FFFu} << 24 | (tsi.ssi & 0xFFFFFFu);
      AppendBigEndian(image, packed, 6);
      return;
    }
    case TYPE_12NC: {
      const auto& code = std::get<type12NC>(value);
      char digits[40];
      std::snprintf(digits, sizeof digits, "%04u%03u%05lu", unsigned{code.first},
                    unsigned{code.second}, static_cast<unsigned long>(code.third));
      image.append(digits, 12);
      return;
    }
    case TYPE_NUMERIC: {
      // Right-aligned and padded with '0' characters; of a longer text its first characters,
      // after the leading zeros that do not fit, which carry no value.
      std::string text = std::get<std::string>(value);
      const std::size_t size = static_cast<std::size_t>(width);
      const std::size_t surplus = text.size() > size ? text.size() - size : 0;
      text.erase(0, std::min(text.find_first_not_of('0'), surplus));
      if (text.size() >= size) {
        image.append(text, 0, size);
      } else {
        image.append(size - text.size(), '0');
        image += text;
      }
      return;
    }
    case TYPE_STRING: {
      const auto& text = std::get<std::string>(value);
      const std::size_t size = static_cast<std::size_t>(width - 1);
      image.append(text, 0, std::min(size, text.size()));
      if (text.size() < size) image.append(size - text.size(), ' ');
      image.push_back('\0');
      return;
    }
    case TYPE_BINARY:
      AppendBinaryImage(image, std::get<std::string>(value), width, base);
      return;
    default:
      throw CRulesError("CParamData::SaveAsExtraType: Unsupported type", 0);
  }
}

namespace {

// The value of one element's image; nothing for a 12NC whose characters are no 12NC.
std::optional<ElementValue> ReadImageValue(const unsigned char* data, std::size_t width, int type,
                                           DigitForm form) {
  const auto need = [&](std::size_t bytes) {
    if (width < bytes) throw CRulesError(kInsufficientData, 0);
  };
  switch (type) {
    case TYPE_BIT:
      // A BIT is written as 0 or 1; any other byte is a number saved before the rule made
      // the element a BIT.
      need(1);
      return TakeSavedNumber(data[0], TYPE_BIT);
    case TYPE_BYTE:
      need(1);
      return data[0];
    case TYPE_WORD:
    case TYPE_TETRACHAN:
    case TYPE_FREQUENCY:
    case TYPE_SWORD:
      need(2);
      return IntegerElementValue(type, static_cast<std::uint32_t>(BigEndian(data, 2)));
    case TYPE_SSI:
      need(3);
      return static_cast<std::uint32_t>(BigEndian(data, 3));
    case TYPE_PACKDATE: {
      need(2);
      typePACKDATE date;
      date.week = data[0];
      date.year = data[1];
      return date;
    }
    case TYPE_TSI: {
      need(6);
      const std::uint64_t packed = BigEndian(data, 6);
      char text[48];
      std::snprintf(text, sizeof text, "%04u %05u %08u", static_cast<unsigned>(packed >> 38),
                    static_cast<unsigned>(packed >> 24 & 0x3FFF),
                    static_cast<unsigned>(packed & 0xFFFFFF));
      return typeTSI(text);
    }
    case TYPE_12NC: {
      need(12);
      const std::string digits(reinterpret_cast<const char*>(data), 12);
      const std::string text =
          digits.substr(0, 4) + ' ' + digits.substr(4, 3) + ' ' + digits.substr(7, 5);
      try {
        return type12NC(text);
      } catch (const CRulesError&) {
        return std::nullopt;
      }
    }
    case TYPE_NUMERIC:
      return NumericText(ImageText(data, width), form.numericWidth);
    case TYPE_STRING: {
      std::string text = ImageText(data, width > 0 ? width - 1 : 0);
      text.erase(text.find_last_not_of(" \t\r\n\v\f") + 1);
      return text;
    }
    case TYPE_BINARY:
      return form.base == 16 ? HexDigits(data, width) : BinaryDigits(data, width, form.base);
    case TYPE_EXTRA:
      return ExtraBytes(data, data + width);
    default:
      throw CRulesError("CParamData::LoadParameter: Unsupported type", 0);
  }
}

// The text of a value as a message shows it: a number in decimal, a composite as its numbers.
std::string ShownValue(const ElementValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* tsi = std::get_if<typeTSI>(&value))
    return Decimal(tsi->mcc) + " " + Decimal(tsi->mnc) + " " + Decimal(tsi->ssi);
  if (const auto* code = std::get_if<type12NC>(&value))
    return Decimal(code->first) + " " + Decimal(code->second) + " " + Decimal(code->third);
  if (const auto* date = std::get_if<typePACKDATE>(&value))
    return Decimal(date->week) + " " + Decimal(date->year);
  if (const auto* bytes = std::get_if<ExtraBytes>(&value))
    return std::to_string(bytes->size()) + " bytes";
  return std::visit(
      [](const auto& held) -> std::string {
        if constexpr (std::is_integral_v<std::decay_t<decltype(held)>>)
          return Decimal(static_cast<long>(held));
        else
          return {};
      },
      value);
}

// The text by which a value and what its image reads back are compared: the digits of a
// NUMERIC or BINARY in upper case without leading zeros, a STRING without the trailing blanks
// that its image pads it with.
std::string ComparedForm(const ElementValue& value, int type) {
  std::string text = ShownValue(value);
  if (type == TYPE_STRING) {
    text.erase(text.find_last_not_of(" \t\r\n\v\f") + 1);
  } else if (type == TYPE_NUMERIC || type == TYPE_BINARY) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    const std::size_t firstDigit = text.find_first_not_of('0');
    text.erase(0, firstDigit == std::string::npos && !text.empty() ? text.size() - 1 : firstDigit);
  }
  return text;
}

// Refuses, naming the element, a stored value that its image would give back as another.
void RequireReadBack(const CParamIndex& index, int type, const ElementValue& stored,
                     const std::optional<ElementValue>& readBack) {
  if (readBack && ComparedForm(*readBack, type) == ComparedForm(stored, type)) return;
  throw CRulesError(ParamMessagePrefix(index) + "the value \"" + ShownValue(stored) +
                        "\" cannot be written to a .cst file: it would read back as " +
                        (readBack ? "\"" + ShownValue(*readBack) + "\"" : "no value"),
                    0);
}

// The image of one element, just written at `image`, must give back the stored value, and on
// a talk-group row the value of the field it carries.
void CheckImageReadsBack(CParamData& store, const CParamIndex& index, int type, int width,
                         const ElementValue& stored, const unsigned char* image) {
  std::optional<ElementValue> readBack =
      ReadImageValue(image, static_cast<std::size_t>(width), type, DigitFormOf(store, index, type));
  std::optional<CarriedFieldValue> carried;
  if (readBack && IsTalkGroupRow(index.GetIndex()) && !index.IsSingle())
    carried = SplitCarriedField(index, *readBack);
  RequireReadBack(index, type, stored, readBack);
  if (!carried) return;
  if (const std::optional<ElementValue> storedCarried = CarriedField(store, carried->index))
    RequireReadBack(carried->index, store.GetParameterType(carried->index), *storedCarried,
                    carried->value);
}

}  // namespace

ElementValue DecodeElementImage(const unsigned char* data, std::size_t width, int type,
                                DigitForm form, int number) {
  if (std::optional<ElementValue> value = ReadImageValue(data, width, type, form))
    return std::move(*value);
  char warning[128];
  std::snprintf(warning, sizeof warning,
                "Parameter [%d] contains an invalid 12NC\nIgnore and set this to default ?",
                number);
  if (ModelHost* host = ModelHost::Current()) host->ShowWarning(warning);
  return type12NC("0000 000 00000");
}

std::string BuildParameterImage(CParamData& store, const CParamIndex& index) {
  std::vector<ImageSlot> slots;
  if (index.IsSingle()) {
    const int type = store.GetParameterType(index);
    slots.push_back({index, type, ExtraImageWidth(store, index, type)});
  } else if (auto listed = ImageSlots(store, index.GetIndex())) {
    slots = std::move(*listed);
  } else {
    throw CRulesError("CParamData::SaveParameter: Unknown List Type", 0);
  }

  std::string image;
  for (const ImageSlot& slot : slots) {
    // Each element needs 12 free bytes, and its whole width.
    const std::size_t left = kMaxExtraImageBytes - image.size();
    if (left < 12 || static_cast<std::size_t>(slot.width) > left)
      throw CRulesError(kBufferTooSmall, 0);
    const ElementValue stored = ReadElementValue(store, slot.index);
    ElementValue value = stored;
    if (IsTalkGroupRow(slot.index.GetIndex()) && !slot.index.IsSingle())
      value = CarriedValue(store, slot.index, std::move(value));
    const std::size_t start = image.size();
    AppendElementImage(image, value, slot.type, slot.width,
                       DigitFormOf(store, slot.index, slot.type).base);
    CheckImageReadsBack(store, slot.index, slot.type, slot.width, stored,
                        reinterpret_cast<const unsigned char*>(image.data() + start));
  }
  return image;
}

void StageParameterImage(CustomisationLoad& load, const CParamIndex& index, int type,
                         const unsigned char* data, std::size_t count) {
  CParamData& store = load.Store();
  const int number = index.GetIndex();
  if (type == TYPE_EXTRA) {
    load.Stage({index, ExtraBytes(data, data + count), std::nullopt}, TYPE_EXTRA);
    return;
  }
  if (type != TYPE_NONE) {
    const int width = ExtraImageWidth(store, index, type);
    if (count != static_cast<std::size_t>(width)) {
      std::optional<ElementValue> earlier =
          EarlierNumber(data, count, type, static_cast<std::size_t>(width));
      if (!earlier) throw CRulesError("CParamData::LoadParameter: Incorrect extra data Length", 0);
      load.Stage({index, std::move(*earlier), std::nullopt}, type);
      return;
    }
    const DigitForm form = DigitFormOf(store, index, type);
    load.Stage({index, DecodeElementImage(data, count, type, form, number), std::nullopt}, type);
    return;
  }

  const auto listed = ImageSlots(store, number);
  if (!listed) throw CRulesError("CParamData::LoadParameter: Unknown List Type", 0);
  const std::vector<ImageSlot> slots = SlotsForLength(*listed, count);
  std::size_t position = 0;
  for (const ImageSlot& slot : slots) {
    const std::size_t width = static_cast<std::size_t>(slot.width);
    if (count - position < width)
      throw CRulesError("CParamData::LoadParameter: Unexpected end of extra data", 0);
    const DigitForm form = DigitFormOf(store, slot.index, slot.type);
    ElementValue value = DecodeElementImage(data + position, width, slot.type, form, number);
    if (IsTalkGroupRow(number)) StageCarriedFields(load, slot.index, value);
    load.Stage({slot.index, std::move(value), std::nullopt}, slot.type);
    position += width;
  }
  if (position != count) throw CRulesError("CParamData::LoadParameter: Too much extra data", 0);
}
