/*
 * Converts the Tx coefficient matrix between the radio's byte layout and the parameter store. Both
 * sides meet in a row-major array of cells, so the wire order is handled only in the byte
 * functions and the store's index order only in Record.
 */
#include "alignment/TxMatrix.h"

#include "alignment/AlignParamStore.h"

namespace {

constexpr int kQGain = 5;
constexpr int kIGain = 6;

// Row and column change places here: cell (2, 5) lies at array index 2 * 7 + 5 = 19, on the wire
// at bytes 38 and 39, and in the store at element [5][2].
std::uint8_t* Record(CAlignParamStore& store, int parameter, int row, int column) {
  return static_cast<std::uint8_t*>(store[CParamIndex(parameter, column, row)]);
}

}  // namespace

// Reads 98 bytes without a length check, so the caller must have made sure of them, as CTxP1Run
// does.
TxMatrix TxMatrix::FromBytes(const std::uint8_t* bytes) {
  TxMatrix matrix;
  for (std::size_t cell = 0; cell < matrix.cells.size(); ++cell)
    matrix.cells[cell] = {bytes[2 * cell], bytes[2 * cell + 1]};
  return matrix;
}

std::array<std::uint8_t, TxMatrix::kBytes> TxMatrix::ToBytes() const {
  std::array<std::uint8_t, kBytes> bytes{};
  for (std::size_t cell = 0; cell < cells.size(); ++cell) {
    bytes[2 * cell] = cells[cell].q;
    bytes[2 * cell + 1] = cells[cell].i;
  }
  return bytes;
}

TxMatrix TxMatrix::Load(CAlignParamStore& store, int parameter) {
  TxMatrix matrix;
  for (int row = 0; row < kSize; ++row)
    for (int column = 0; column < kSize; ++column) {
      const std::uint8_t* record = Record(store, parameter, row, column);
      matrix.At(row, column) = {
          static_cast<std::uint8_t>(CAlignParamStore::Get920Coef(kQGain, record)),
          static_cast<std::uint8_t>(CAlignParamStore::Get920Coef(kIGain, record))};
    }
  return matrix;
}

void TxMatrix::Store(CAlignParamStore& store, int parameter) const {
  for (int row = 0; row < kSize; ++row)
    for (int column = 0; column < kSize; ++column) {
      std::uint8_t* record = Record(store, parameter, row, column);
      // The same row-major index as At(), which is not const and so cannot be used here.
      const Cell& cell = cells[static_cast<std::size_t>(row * kSize + column)];
      CAlignParamStore::Set920Coef(kQGain, record, cell.q);
      CAlignParamStore::Set920Coef(kIGain, record, cell.i);
    }
}

// Any index other than 1 selects 920.
int TxMatrixParameter(int alignBandIndex) { return alignBandIndex == 1 ? 921 : 920; }
