#pragma once
// The data of the requests that write one alignment parameter into the radio, from the
// alignment store: every element in order, 16-bit values high byte first and bytes as one
// byte each; the Tx coefficient matrices 920 and 921 in the radio's matrix layout (TxMatrix.h).

#include <cstdint>
#include <vector>

class CAlignParamStore;

// Throws a text for a parameter the alignment table does not hold or of a type no write
// carries.
std::vector<std::uint8_t> AlignWriteData(CAlignParamStore& store, int number);
// The data of the request that writes one parameter by its number (156): the number as 16 bits,
// high byte first, then the value as AlignWriteData lays it out.
std::vector<std::uint8_t> AlignNumberedWriteData(CAlignParamStore& store, int number);
