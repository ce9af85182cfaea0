#pragma once
// The text of a transmitter alignment phase error as the radio reports it in the two detail
// bytes of its failure reply: the frequency number (high nibble) and power number (low nibble)
// of the combination that failed, then the error code (high nibble) and its detail (low).

#include <cstdint>
#include <string>

std::string TxPhaseErrorText(std::uint8_t combination, std::uint8_t error);

// The warning of a failure reply (failure code, then the two detail bytes) to the request of Tx
// Alignment phase `phase` as the wizard numbers it.
std::string TxPhaseErrorReply(int phase, int count, const std::uint8_t* data);
