#pragma once
// The Tx coefficient matrix as the radio sends and takes it (replies to request 13, request
// 17): 7 rows (power steps) of 7 cells (calibration frequencies) of two bytes, Q gain then
// I gain, row-major. Cell (r, c) belongs to element [c][r] of 920, or of 921 for the second
// band of a dual-band radio.

#include <array>
#include <cstdint>

class CAlignParamStore;

struct TxMatrix {
  static constexpr int kSize = 7;
  static constexpr std::size_t kBytes = 2 * kSize * kSize;
  struct Cell {
    std::uint8_t q;
    std::uint8_t i;
  };

  std::array<Cell, kSize * kSize> cells{};

  Cell& At(int row, int column) { return cells[static_cast<std::size_t>(row * kSize + column)]; }
  // From kBytes bytes of the wire layout, and back.
  static TxMatrix FromBytes(const std::uint8_t* bytes);
  std::array<std::uint8_t, kBytes> ToBytes() const;
  // The Q and I gains of every element of `parameter` (920 or 921); the other fields of the
  // coefficient records stay as they are.
  static TxMatrix Load(CAlignParamStore& store, int parameter);
  void Store(CAlignParamStore& store, int parameter) const;
};

// The matrix parameter of the band the frame is aligning: 921 while the band index is 1.
int TxMatrixParameter(int alignBandIndex);
