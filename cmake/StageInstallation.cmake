# Fills an installation folder: the program with the files it keeps beside itself, so that it
# starts from there. The run command stages build/release/stage with it, and `cmake --install`
# installs the same folder.
#
# Run as a script (cmake -D... -P) or included by an install rule, with:
#   QV_BUILD_DIR      the build folder holding qmvprog, English.ctt and the tools
#   QV_INSTALL_DIR    the folder to fill
#   QV_INSTALLED_DIR  where the folder is when the program runs (the INI names it); by default
#                     QV_INSTALL_DIR (they differ when a package is built under DESTDIR)
#
# What the user may have changed is kept: an INI file and a password file that are there stay.
# The password file and the key database are readable by their owner only (0600).

cmake_minimum_required(VERSION 3.25)

get_filename_component(qv_source_dir "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
foreach(required QV_BUILD_DIR QV_INSTALL_DIR)
  if(NOT ${required})
    message(FATAL_ERROR "StageInstallation: ${required} is not given")
  endif()
endforeach()
get_filename_component(qv_dir "${QV_INSTALL_DIR}" ABSOLUTE)
if(QV_INSTALLED_DIR)
  get_filename_component(qv_installed_dir "${QV_INSTALLED_DIR}" ABSOLUTE)
else()
  set(qv_installed_dir "${qv_dir}")
endif()

file(MAKE_DIRECTORY "${qv_dir}/help")
file(COPY "${QV_BUILD_DIR}/qmvprog" DESTINATION "${qv_dir}")
# The rule file and the blank template the build wrote from it travel together.
file(COPY "${qv_source_dir}/data/TestRule.dat" "${QV_BUILD_DIR}/English.ctt"
          "${qv_source_dir}/data/AlgnRule.dat" DESTINATION "${qv_dir}")
file(GLOB qv_help_pages "${qv_source_dir}/res/help/*.html")
file(COPY ${qv_help_pages} DESTINATION "${qv_dir}/help")

# The alignment configuration file that the INI names (align.cfg) is the radio's own, written
# into a radio by every receiver alignment: the shipped example goes beside it under another
# name, so that its placeholder values never reach a radio. An example copy left as align.cfg
# by an earlier installation is removed; a file of the user's own stays.
set(qv_example "${qv_source_dir}/data/align.cfg")
file(COPY_FILE "${qv_example}" "${qv_dir}/align-example.cfg")
if(EXISTS "${qv_dir}/align.cfg")
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${qv_example}" "${qv_dir}/align.cfg"
                  RESULT_VARIABLE qv_differs)
  if(qv_differs EQUAL 0)
    file(REMOVE "${qv_dir}/align.cfg")
    message(STATUS "Removed ${qv_dir}/align.cfg, a copy of the example align-example.cfg")
  endif()
endif()

# The INI file keeps the user's settings: written with the defaults only when missing. The
# preparation for alignment reads the radio, not a configuration file, until the user says so.
if(NOT EXISTS "${qv_dir}/qmvprog.ini")
  file(WRITE "${qv_dir}/qmvprog.ini" "[Version]
Programmer Version=123451234512345
[Communications]
Port=1
Baud=38400
[Alignment]
Messages=0
Use Configuration File=0
Configuration File Path=${qv_installed_dir}/align.cfg
[Installation]
Directory=${qv_installed_dir}
[General]
Audio=1
ValidationWarningEnable=0
Corvane=0
Blank Template=English.ctt
[Radio]
Type=BK1
Band=TS
[Language]
Language=English
")
endif()

# An Engineering installation that asks for no password, so that the program starts at level 3;
# its root password is random. The README says how to make another kind.
if(NOT EXISTS "${qv_dir}/user.dat")
  execute_process(
    COMMAND sh -c "head -c 18 /dev/urandom | base64 | \"$0\" --installation engineering --no-ask \"$1\""
            "${QV_BUILD_DIR}/tools/pwdfile/qvpwdfile" "${qv_dir}"
    RESULT_VARIABLE qv_result)
  if(NOT qv_result EQUAL 0)
    message(FATAL_ERROR "StageInstallation: the password file could not be made (${qv_result})")
  endif()
endif()

# The key-material database, created empty when missing, so that a key delivery file can be
# loaded at once.
execute_process(COMMAND "${QV_BUILD_DIR}/tools/ssckdb/qvssckdb" "${qv_dir}"
                RESULT_VARIABLE qv_result)
if(NOT qv_result EQUAL 0)
  message(FATAL_ERROR "StageInstallation: the key database could not be made (${qv_result})")
endif()

# The tools make both files readable by their owner only; a file an earlier installation left
# readable by others is narrowed to that too.
file(CHMOD "${qv_dir}/user.dat" "${qv_dir}/SSCK.db" FILE_PERMISSIONS OWNER_READ OWNER_WRITE)
