#pragma once
// Talk groups in use with every field set, values differing from group to group: what a test
// puts into a customisation to see the talk-group tables travel whole. Talk group t (1 to 2000)
// lives in table 3300 + (t - 1) / 200, row (t - 1) % 200 + 1. The values are those every radio
// layout carries unchanged: a talk-group mode of 0 or 1 (direct mode), and a UDSL number only
// on the UDSL talk groups.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "model/ParamIndex.h"

namespace sim {

inline CParamIndex TalkGroupField(int talkGroup, int field) {
  return CParamIndex(3300 + (talkGroup - 1) / 200, (talkGroup - 1) % 200 + 1, field);
}

// The field texts of talk groups first to last, all in use.
inline std::vector<std::pair<CParamIndex, std::string>> TalkGroupsInUse(int first, int last) {
  std::vector<std::pair<CParamIndex, std::string>> values;
  for (int t = first; t <= last; ++t) {
    const bool udsl = t % 3 == 0;
    const std::string fields[] = {
        std::to_string(t),                                                       // number
        (t % 7 == 0 ? "TALK GROUP NO " : "GROUP ") + std::to_string(t),          // name, up to 16
        "262:" + std::to_string(t % 16384) + ":" + std::to_string(1000000 + t),  // identity
        std::to_string(t % 8),                                                   // group cipher key
        std::to_string(t % 2),                                                   // mode
        std::to_string(800 + t),                  // direct-mode channel
        std::to_string(t / 8 % 8),                // static cipher key
        std::to_string(t / 64 % 8),               // class of usage
        udsl ? "1" : "0",                         // UDSL talk group
        udsl ? std::to_string(t % 10 + 1) : "0",  // UDSL number
    };
    for (int field = 1; field <= 10; ++field) {
      std::string text = fields[field - 1];
      if (field == 2) text.resize(std::min<std::size_t>(text.size(), 16));
      values.emplace_back(TalkGroupField(t, field), text);
    }
  }
  return values;
}

}  // namespace sim
