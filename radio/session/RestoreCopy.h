#pragma once
// The file in which an upgrade keeps the customisation it read from its radio while the radio
// holds none: from just before the new software is sent, which wipes the radio's customisation,
// until the restore has written it back. A program closed meanwhile, or a radio that is not back
// in time, must not lose the radio's only copy.

#include <stdexcept>
#include <string>

class CustomisationStore;

namespace restore_copy {

// The copy could not be written: the reason, with the file's name.
class KeepError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes `customisation` whole as a customisation file in `folder` (ending in a separator), named
// after the radio's serial number and never over a file already there (an earlier upgrade's copy
// may be another radio's only one). It is a binary .cst file, which an installation of every
// level opens, of typed records that keep every value and every letter of a 16-bit set's texts.
// Returns the file's path. Throws KeepError when it cannot
// be written; nothing is left behind then.
std::string Keep(CustomisationStore& customisation, const std::string& folder);

// Removes the copy once the radio holds its customisation again; a copy that cannot be removed
// stays, which loses nothing.
void Remove(const std::string& path);

}  // namespace restore_copy
