#pragma once
// Decodes the radio's customisation data reply (a stream of parameter records: big-endian
// number, size, value) into a customisation store. The reply is checked to its end before any
// value is written, so a truncated or garbled reply leaves the store as it was.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CustomisationStore;
class RadioTextMapping;

struct CustomisationDecodeOptions {
  // The radio's parameter list used the replacement numbering.
  bool replacementNumbering = false;
  // The upload is part of a software upgrade that writes the customisation back afterwards.
  bool restoreAfterSoftware = false;
};

struct CustomisationDecodeResult {
  bool succeeded = true;
  // Why the decoding stopped, as the user is told.
  std::string failureMessage;
  // Messages with an OK button to show, in order (invalid 12NC values set to zeros, letters the
  // customisation cannot keep read as "?").
  std::vector<std::string> warnings;
};

CustomisationDecodeResult DecodeCustomisationData(CustomisationStore& store,
                                                  const std::uint8_t* data, std::size_t size,
                                                  const RadioTextMapping& mapping,
                                                  const CustomisationDecodeOptions& options);

// Brings each legacy/replacement group into line with the parameters the connected radio
// supports (their visibility after the parameter list check).
void ReconcileLegacyGroups(CustomisationStore& store, bool restoreAfterSoftware);
