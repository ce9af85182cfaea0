/*
 * Checks which names a new user may have and how a name becomes a customisation file name, so that
 * no name can act as a path.
 */
#include "app/core/UserNames.h"

#include <gtest/gtest.h>

namespace {

TEST(UserNamesTest, NewNamesHoldOnlyFileNameSafeCharacters) {
  for (const char* good : {"a", "Dealer_1", "svc-2", "12345678", "null"})
    EXPECT_TRUE(usernames::IsValidNewUserName(good)) << good;
  // Nine characters fail where eight pass, and a dot is refused even inside a name.
  for (const char* bad :
       {"", "123456789", "../x", "a/b", "a\\b", "a.b", "a b", "C:x", "..", "\xc0\xc1"})
    EXPECT_FALSE(usernames::IsValidNewUserName(bad)) << bad;
}

TEST(UserNamesTest, DefaultCustomisationNeverLeavesTheDirectory) {
  EXPECT_EQ(usernames::DefaultCustomisationFile("qa"), "qa.cst");
  EXPECT_EQ(usernames::DefaultCustomisationFile("old.name"),
            "old.name.cst");  // older files allowed more
  for (const char* bad : {"", "..", ".", "../etc", "a/b", "a\\b", "C:x"})
    EXPECT_EQ(usernames::DefaultCustomisationFile(bad), std::nullopt) << bad;
}

}  // namespace
