#pragma once
// The special user names and the rules for names that become file names.

#include <optional>
#include <string>
#include <string_view>

namespace usernames {

constexpr std::string_view kRoot = "root";
// The password-less Service user.
constexpr std::string_view kNull = "null";

// A new user's name: 1 to 8 letters, digits, '_' or '-', so that "<name>.cst" is a plain file
// name in the current directory.
bool IsValidNewUserName(std::string_view name);

// The Quick Access user's default customisation, "<name>.cst", or nothing when the name (read
// from an older password file) could reach another directory.
std::optional<std::string> DefaultCustomisationFile(std::string_view name);

}  // namespace usernames
