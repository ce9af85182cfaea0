#pragma once
// The logged-on user. Level 0 means that nobody is logged on; 3 is Engineering.

#include <string>

struct CLogonInfo {
  std::string userName;
  std::string password;
  int accessLevel = 0;

  void Clear() {
    userName.clear();
    password.clear();
    accessLevel = 0;
  }
};
