#pragma once
// Checks the radio's parameter list against a customisation: each listed parameter's size
// against what the rules make it, unknown parameters (offered to carry along during an
// upload), the download list the image and the upload exchange, and the hiding of every
// parameter the radio does not take.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CustomisationStore;
class RadioTextMapping;

struct ParameterListEntry {
  std::uint16_t number;
  int type;  // the low seven bits of the type byte
  std::uint16_t size;
};
// The 6-byte entries of the reply, until fewer than 6 bytes remain.
std::vector<ParameterListEntry> ParseParameterList(const std::uint8_t* data, std::size_t size);

// The size the check expects a radio to report for a parameter the rules know, listed under its
// own number with type code `type`.
int ExpectedParameterSize(CustomisationStore& store, int number, int type);

enum class UnknownParameterAnswer { Yes, YesToAll, Cancel };

// The user's side of the check.
class ParameterListQuestions {
 public:
  virtual ~ParameterListQuestions() = default;
  virtual UnknownParameterAnswer AskCarryUnknown(const std::string& text) = 0;
  // Yes to leave the parameter out and go on, No to stop.
  virtual bool AskIgnoreMismatch(const std::string& text) = 0;
  virtual void Warning(const std::string& text) = 0;
  virtual void Critical(const std::string& text) = 0;
};

enum class ParameterListOutcome {
  Completed,  // the download list is built and unsupported parameters are hidden
  Stopped,    // the user or a fatal mismatch stopped it: nothing hidden, no export
  Failed,     // an error, told as "Read Parameter Index Failed": abort the operation
};
struct ParameterListCheckResult {
  ParameterListOutcome outcome = ParameterListOutcome::Completed;
  bool replacementNumbering = false;
};

// `upload`: unknown parameters may be carried (only while reading a radio).
ParameterListCheckResult CheckParameterList(CustomisationStore& store,
                                            const std::vector<ParameterListEntry>& entries,
                                            bool upload, const RadioTextMapping& mapping,
                                            ParameterListQuestions& questions);

// Makes every parameter visible, then hides those with rules that the download list lacks.
void HideUnsupportedParameters(CustomisationStore& store);

// Writes the image a download would send (without the replacement numbering) to `path`,
// replaced whole as a saved customisation is (platform::ReplaceFileContent), so that a failure
// leaves no partial file; then empties the download list. False with the user's message when the
// image or the file fails.
bool ExportDownloadImage(CustomisationStore& store, const std::string& path,
                         const RadioTextMapping& mapping, std::string& error);
