#pragma once
// The logged-on user. The password is never kept: it is checked against the password file at
// log-on and then forgotten.

#include <string>

struct CLogonInfo {
  std::string name;     // empty when nobody is logged on
  int accessLevel = 0;  // 0 Quick Access, 1 Dealer, 2 Service, 3 Engineering

  void Clear() {
    name.clear();
    accessLevel = 0;
  }
};
