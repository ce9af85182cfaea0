#pragma once
// Builds the customisation image a radio receives: one parameter record (big-endian number,
// size, value) per entry of the store's download list, then, with the replacement numbering,
// the talk-group text records. Every record must fill exactly the size it declares and the
// image exactly its buffer; otherwise CRulesError says which record is wrong, and the image
// must not be sent.
#include <cstddef>
#include <cstdint>
#include <vector>

class CustomisationStore;
class RadioTextMapping;

void FillDownloadBuffer(CustomisationStore& store, std::uint8_t* buffer, std::size_t room,
                        bool replacementNumbering, const RadioTextMapping& mapping);

// The buffer sized by the trimmed download list, filled with 0xFF, then filled as above.
std::vector<std::uint8_t> BuildDownloadImage(CustomisationStore& store, bool replacementNumbering,
                                             const RadioTextMapping& mapping);
