#pragma once
// The single-parameter reads that follow the customisation data of an upload: the console 2
// code, the software versions, the key-material state, the serial number, the language block,
// the secure processor and the battery data. Each reply is checked against its parameter's
// size and stored in the customisation; the result says what the upload does next.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

class CustomisationStore;

namespace upload_items {

// The step that follows the last item: the upload is complete.
constexpr int kEndOfUpload = -1;

struct ItemReadResult {
  enum class Outcome {
    Stored,        // the value (or the stand-in of a tolerated failure) is stored
    SizeMismatch,  // `message` is the size mismatch text; nothing was stored
    Failed,        // `message` names the item that could not be read; nothing was stored
  };
  Outcome outcome = Outcome::Stored;
  std::string message;
  int nextStep = kEndOfUpload;
  // After the key-material read: whether the key-material elements are to be shown.
  std::optional<bool> keyMaterialVisible;
};

// True for the reply tags of the item reads.
bool IsItemTag(int tag);

// Handles the reply to the item read of `tag`: `good` is false for a failure reply that the
// read tolerates (the serial number, language block, secure processor and key material).
// Nothing is written unless the whole reply is accepted.
ItemReadResult ReadUploadItem(CustomisationStore& store, int tag, bool good,
                              const std::uint8_t* data, std::size_t count);

// The characters of a serial number (23) that the upload keeps.
constexpr std::size_t kSerialNumberCharacters = 16;
// The serial number in a good reply to a read of 23, as the upload stores it: the reply's text,
// at most its first kSerialNumberCharacters characters.
std::string SerialNumberText(const std::uint8_t* data, std::size_t count);

// The text of twelve received characters as a 12NC value converts it: "4 3 5" digits with
// blanks, or all zeros for a text of fewer than twelve characters.
std::string TwelveNcText(const std::uint8_t* characters);

}  // namespace upload_items
