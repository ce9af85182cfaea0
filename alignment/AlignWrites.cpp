/*
 * Encodes one parameter of the alignment store as the bytes of a write request. AlignWriteData
 * looks the number up in the alignment table, then either takes the bytes of a whole matrix from
 * TxMatrix or lets AppendValue add each element by its stored type. AlignNumberedWriteData puts
 * the number in front of that result.
 */
#include "alignment/AlignWrites.h"

#include <string>

#include "alignment/AlignParamStore.h"
#include "alignment/AlignParamTable.h"
#include "alignment/TxMatrix.h"
#include "model/ParamTypes.h"

namespace {

constexpr int kTxMatrix = 920;
constexpr int kTxMatrixBand1 = 921;

void AppendValue(CAlignParamStore& store, const CParamIndex& index,
                 std::vector<std::uint8_t>& data) {
  const void* value = store[index];
  switch (store.GetParameterType(index)) {
    case TYPE_BYTE:
      data.push_back(*static_cast<const std::uint8_t*>(value));
      return;
    case TYPE_BIT:
      // A bit is read as a 32-bit integer, and every non-zero value goes out as 1.
      data.push_back(*static_cast<const std::int32_t*>(value) != 0 ? 1 : 0);
      return;
    case TYPE_WORD:
    case TYPE_FREQUENCY:
    case TYPE_SWORD: {
      // Signed words share this path because only their bit pattern matters: -2 is read as 0xFFFE
      // and goes out as FF FE.
      const std::uint16_t word = *static_cast<const std::uint16_t*>(value);
      data.push_back(static_cast<std::uint8_t>(word >> 8));
      data.push_back(static_cast<std::uint8_t>(word));
      return;
    }
    default:
      throw std::string("AlignWriteData: parameter " + std::to_string(index.GetIndex()) +
                        " has no write layout");
  }
}

}  // namespace

std::vector<std::uint8_t> AlignWriteData(CAlignParamStore& store, int number) {
  const AlignParamRow* row = FindAlignParamRow(number);
  if (!row) throw std::string("AlignWriteData: unknown parameter " + std::to_string(number));
  std::vector<std::uint8_t> data;
  // The matrices bypass the element loop, but still need a table row to get this far.
  if (number == kTxMatrix || number == kTxMatrixBand1) {
    const auto bytes = TxMatrix::Load(store, number).ToBytes();
    return {bytes.begin(), bytes.end()};
  }
  for (int offset = 0; offset < row->ElementCount(); ++offset)
    AppendValue(store, AlignRowElement(*row, offset), data);
  return data;
}

std::vector<std::uint8_t> AlignNumberedWriteData(CAlignParamStore& store, int number) {
  // For 920 (0x0398) these are 03 98.
  std::vector<std::uint8_t> data = {static_cast<std::uint8_t>(number >> 8),
                                    static_cast<std::uint8_t>(number)};
  const std::vector<std::uint8_t> value = AlignWriteData(store, number);
  data.insert(data.end(), value.begin(), value.end());
  return data;
}
