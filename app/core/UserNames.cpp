/*
 * Holds the strict rule for new names and the looser one for turning an existing name into a file
 * name.
 */
#include "app/core/UserNames.h"

#include "app/core/PasswordFile.h"

namespace usernames {
namespace {

bool IsNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-';
}

}  // namespace

bool IsValidNewUserName(std::string_view name) {
  if (name.empty() || name.size() > CPasswordFile::kMaxNameLength) return false;
  for (char c : name)
    if (!IsNameCharacter(c)) return false;
  return true;
}

std::optional<std::string> DefaultCustomisationFile(std::string_view name) {
  // "a b" passes and gives "a b.cst", though it would be refused as a new name; "../x" and "C:x"
  // give nothing.
  if (name.empty() || name == "." || name == ".." ||
      name.find_first_of("/\\:") != std::string_view::npos)
    return std::nullopt;
  return std::string(name) + ".cst";
}

}  // namespace usernames
