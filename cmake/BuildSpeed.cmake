# What keeps a clean build quick on a small machine: a faster linker where the machine has one,
# and the heavy system headers (the standard library, Qt, GoogleTest) compiled once per group of
# targets instead of once per source file.

include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld QV_HAVE_LLD)
if(QV_HAVE_LLD)
  # The test programs link every layer; lld links them several times faster than the default.
  add_link_options(-fuse-ld=lld)
endif()

option(QV_PRECOMPILE_HEADERS "Precompile the standard, Qt and GoogleTest headers" ON)

set(QV_STANDARD_HEADERS <algorithm> <cstdint> <functional> <map> <memory> <optional> <set>
    <string> <string_view> <vector>)
# Widgets without <QApplication>: it brings in X11 names (Display among them) that clash with
# the program's own.
set(QV_WIDGET_HEADERS <QCoreApplication> <QObject> <QString> <QStringList> <QWidget>
    <QDialog> <QLabel> <QLineEdit> <QComboBox> <QCheckBox> <QPushButton> <QLayout>)

# qv_precompile_headers(<owner> HEADERS <header>... USERS <target>...)
# Precompiles the headers for <owner> and lets each of <users> reuse that one precompiled
# header. A user must be compiled with the same flags as its owner, and define no macro the
# owner does not: choose as owner the target with the fewest definitions.
function(qv_precompile_headers owner)
  if(NOT QV_PRECOMPILE_HEADERS OR NOT TARGET ${owner})
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "HEADERS;USERS")
  target_precompile_headers(${owner} PRIVATE ${arg_HEADERS})
  foreach(user ${arg_USERS})
    if(TARGET ${user})
      target_precompile_headers(${user} REUSE_FROM ${owner})
    endif()
  endforeach()
endfunction()
