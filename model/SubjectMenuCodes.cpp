/*
 * Turns a subject code into display text by using it as a position in a table of names.
 */
#include "model/SubjectMenuCodes.h"

#include <iterator>

namespace subject_menu {

namespace {

const char* const kNames[kSubjects] = {
    "DIRECTORY",      "STATUS",    "MESSAGE",           "CALL HISTORY",
    "RADIO SETTINGS", "DATASTORE", "NETWORK SELECTION", "SCAN LIST SUBJECT",
    "FOLDERS",
};

}  // namespace

std::string Name(long code) {
  // Tested first, since 255 lies outside the table and would come back as "255".
  if (code == kEnd) return "NONE";
  return code >= 0 && code < static_cast<long>(std::size(kNames)) ? kNames[code]
                                                                  : std::to_string(code);
}

}  // namespace subject_menu
