// Reading the radio's alignment data (the reply to request 1) into the alignment store.

#include <cstring>

#include "alignment/AlignHost.h"
#include "alignment/AlignParamStore.h"
#include "model/HardwareCode.h"
#include "model/ParamTypes.h"
#include "radio/codec/ByteReader.h"

namespace {

constexpr char kOutOfData[] = "CAlignParamStore::GetRadioData: out of data";
constexpr std::size_t kHardwareCodeLength = 15;

// The byte size of one value read by number, or 0 for a type the list reader does not take.
int NumberSize(int type) {
  switch (type) {
    case TYPE_BYTE:
    case TYPE_WORD:
    case TYPE_FREQUENCY:
    case TYPE_SWORD:
      return CParamData::GetTypeSize(type);
    default:
      return 0;
  }
}

// Every record's header and values lie inside the data, so that data cut short is refused
// before the store changes.
void CheckRecordsComplete(const std::uint8_t* data, std::size_t length) {
  ByteReader records(data, length);
  // Walks the records just as the real read will: a word for the number, dropped here, a word for
  // the size, then that many bytes. Data that ends inside a header or inside the values raises
  // TruncatedRadioData, which leaves here as a std::string like the other errors of this reader.
  try {
    while (records.Left() > 0) {
      records.Word();
      records.Take(records.Word());
    }
  } catch (const TruncatedRadioData&) {
    throw std::string(kOutOfData);
  }
}

}  // namespace

// Reads the data in two passes: the first only checks that it is complete, the second fills the
// store. The reset in between lets the size checks for lists, matrices and single values simply
// return, since their parameter already has its default. Empty data passes the check, so the reset
// still takes place.
void CAlignParamStore::GetRadioData(const std::uint8_t* data, unsigned length) {
  CheckRecordsComplete(data, length);
  SetAllToDefault();
  ByteReader records(data, length);
  while (records.Left() > 0) {
    const int number = records.Word();
    const std::size_t size = records.Word();
    // The record gets a reader of its own, and Take has already moved the outer one past it. A
    // handler that returns early, or a number that is skipped, therefore leaves the outer reader
    // at the next record's header.
    ByteReader values(records.Take(size), size);
    const AlignParamRow* row = FindAlignParamRow(number);
    if (!row) {
      m_host.ShowWarning("The programmer does not recognise " + std::to_string(number) +
                         " as an alignment parameter. This parameter will be ignored");
      continue;
    }
    switch (row->shape) {
      case AlignParamRow::Shape::List:
        ReadRadioList(*row, values, size);
        break;
      case AlignParamRow::Shape::Matrix:
        ReadRadioMatrix(*row, values, size);
        break;
      case AlignParamRow::Shape::Single:
        ReadRadioSingle(*row, values, size);
        break;
      case AlignParamRow::Shape::Elements:
        ReadRadioHardwareCode(*row, values, size);
        break;
    }
  }
}

void CAlignParamStore::ReadRadioValue(const CParamIndex& index, int type, ByteReader& values) {
  // The value is written straight into the element's storage, so the type passed in must be the
  // element's own: it decides both the width of the write and the number of bytes taken from the
  // reader.
  void* value = (*this)[index];
  switch (type) {
    case TYPE_BIT:
      *static_cast<std::int32_t*>(value) = values.Byte() != 0;
      break;
    case TYPE_BYTE:
      *static_cast<std::uint8_t*>(value) = values.Byte();
      break;
    case TYPE_WORD:
    case TYPE_FREQUENCY:
      *static_cast<std::uint16_t*>(value) = values.Word();
      break;
    case TYPE_SWORD:
      *static_cast<std::int16_t*>(value) = static_cast<std::int16_t>(values.Word());
      break;
    case TYPE_920:
    case TYPE_921: {
      // Five words high byte first; in memory each word is little-endian.
      auto& record = *static_cast<RawBytes10*>(value);
      // Received bytes 0x12 0x34 make the word 0x1234, stored as 0x34 then 0x12; five rounds fill
      // the ten bytes.
      for (std::size_t word = 0; word < record.size(); word += 2) {
        const std::uint16_t received = values.Word();
        record[word] = static_cast<std::uint8_t>(received & 0xFF);
        record[word + 1] = static_cast<std::uint8_t>(received >> 8);
      }
      break;
    }
    default:
      throw std::string("CAlignParamStore::GetRadioData: unhandled type ") + std::to_string(type);
  }
}

void CAlignParamStore::ReadRadioList(const AlignParamRow& row, ByteReader& values,
                                     std::size_t size) {
  // The first element's type stands for the whole list.
  const int type = GetParameterType(AlignRowElement(row, 0));
  const int valueSize = NumberSize(type);
  // Tested before the size check because the warning there divides by valueSize.
  if (valueSize == 0)
    throw std::string("CAlignParamStore::GetRadioData: unhandled type in 2d list");
  // With 2-byte values, for example, the 16 elements of 938 need exactly 32 bytes; a record of 30
  // would be reported as 15 elements and the list left at its defaults.
  if (size != static_cast<std::size_t>(row.ElementCount() * valueSize)) {
    m_host.ShowWarning("The programmer is set to accept parameter " + std::to_string(row.number) +
                       " as a list of " + std::to_string(row.ElementCount()) +
                       " elements. The radio is sending " + std::to_string(size / valueSize) +
                       ". This parameter will be defaulted");
    return;
  }
  for (int offset = 0; offset < row.ElementCount(); ++offset) {
    const CParamIndex index = AlignRowElement(row, offset);
    ReadRadioValue(index, type, values);
    AcceptIfValid(index);
  }
}

void CAlignParamStore::ReadRadioMatrix(const AlignParamRow& row, ByteReader& values,
                                       std::size_t size) {
  const int type = GetParameterType(AlignRowElement(row, 0));
  // Coefficient records are let past the NumberSize test, which gives 0 for them; their size comes
  // from GetTypeSize instead.
  const bool coefficients = type == TYPE_920 || type == TYPE_921;
  if (!coefficients && NumberSize(type) == 0)
    throw std::string("CAlignParamStore::GetRadioData: unhandled type in 3d list");
  // Every size is checked, the coefficient records' too: a record of another size is skipped
  // rather than read past its end.
  if (size != static_cast<std::size_t>(row.ElementCount() * GetTypeSize(type))) {
    m_host.ShowWarning("The programmer is set to accept parameter " + std::to_string(row.number) +
                       " as a list of " + std::to_string(row.count1) + " * " +
                       std::to_string(row.count2) + " elements. The radio is sending a size of " +
                       std::to_string(size) + ". This parameter will be defaulted.");
    return;
  }
  // i is the slower counter in both layouts. Ordinary values arrive as n.0.0, n.0.1 and so on. For
  // coefficients the two are swapped: in a 7 by 7 matrix n.0.0 is followed by n.1.0, and the
  // eighth record is n.0.1. The swap stays inside the row only while count1 equals count2, as it
  // does for 920 and 921.
  for (int i = 0; i < row.count1; ++i)
    for (int j = 0; j < row.count2; ++j) {
      if (coefficients) {
        // The radio sends the coefficient matrix with the second sub-index varying slowest.
        const CParamIndex index(row.number, j, i);
        ReadRadioValue(index, type, values);
        // Coefficients are marked present directly, without the AcceptIfValid call that the other
        // values go through.
        Set(index, kPresent);
      } else {
        const CParamIndex index(row.number, i, j);
        ReadRadioValue(index, type, values);
        AcceptIfValid(index);
      }
    }
}

void CAlignParamStore::ReadRadioSingle(const AlignParamRow& row, ByteReader& values,
                                       std::size_t size) {
  const CParamIndex index(row.number);
  const int type = GetParameterType(index);
  // Text has no fixed size, so it is the one kind here that is not compared with an expected
  // length.
  if (type == TYPE_NUMERIC || type == TYPE_STRING) {
    // The text ends at the record's end or at a terminating zero.
    const auto* text = reinterpret_cast<const char*>(values.Take(size));
    // A 5-byte record holding A, B, 0, C, D is stored as AB; without a zero, strnlen stops at the
    // record's size.
    CParamData::SetText(index, std::string(text, strnlen(text, size)));
  } else {
    // NumberSize gives 0 for a bit, so its size is asked for separately. A bit is thus accepted as
    // a single parameter but not in a list or matrix.
    const int valueSize = type == TYPE_BIT ? GetTypeSize(type) : NumberSize(type);
    if (valueSize == 0)
      throw std::string("CAlignParamStore::GetRadioData: unhandled type ") + std::to_string(type);
    if (size != static_cast<std::size_t>(valueSize)) {
      m_host.ShowWarning("The programmer is set to accept parameter " + std::to_string(row.number) +
                         " with a size of " + std::to_string(valueSize) +
                         ". The radio is sending a size of " + std::to_string(size) +
                         ". This parameter will be defaulted.");
      return;
    }
    ReadRadioValue(index, type, values);
  }
  AcceptIfValid(index);
}

void CAlignParamStore::ReadRadioHardwareCode(const AlignParamRow& row, ByteReader& values,
                                             std::size_t size) {
  // The hardware code keeps its values when the record is of another size (the preparation
  // writes the code it has read itself), so the warning says it is ignored.
  if (size != kHardwareCodeLength) {
    m_host.ShowWarning("The programmer is set to accept parameter " + std::to_string(row.number) +
                       " with a size of " + std::to_string(kHardwareCodeLength) +
                       ". The radio is sending a size of " + std::to_string(size) +
                       ". This parameter will be ignored");
    return;
  }
  // Built with an explicit length, so that a zero byte does not cut the code short before its
  // later parts are taken.
  const std::string code(reinterpret_cast<const char*>(values.Take(size)), size);
  // Each part of the 15-character code becomes its own element, 901.subIndex, stored as text and
  // checked separately.
  for (const HardwareCodePart& part : kHardwareCodeParts) {
    const CParamIndex index(row.number, part.subIndex);
    CParamData::SetText(index, PartOfCode(code, part));
    AcceptIfValid(index);
  }
}
