#!/usr/bin/env bash
# Builds the program in release mode, stages an installation directory in build/release/stage
# (the program with the files it keeps beside itself) and starts the program from there.
# Arguments are passed to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV_BUILD_TESTS=OFF
cmake --build build/release --target qmvprog qvpwdfile qvssckdb blank_template

stage=build/release/stage
mkdir -p "$stage/help"
cp build/release/qmvprog "$stage/"
# The rule file and the blank template the build wrote from it travel together.
cp data/TestRule.dat build/release/English.ctt "$stage/"
cp res/help/*.html "$stage/help/"
# The alignment tool's rule file, and its configuration file unless the user already has one.
cp data/AlgnRule.dat "$stage/"
[ -f "$stage/align.cfg" ] || cp data/align.cfg "$stage/"
# The INI file keeps the user's settings: written with the defaults only when missing.
if [ ! -f "$stage/qmvprog.ini" ]; then
  cat > "$stage/qmvprog.ini" <<INI
[Version]
Programmer Version=123451234512345
[Communications]
Port=1
Baud=38400
[Alignment]
Messages=0
Use Configuration File=1
Configuration File Path=$PWD/$stage/align.cfg
[Installation]
Directory=$PWD/$stage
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
INI
fi
# The staged installation is an Engineering one that asks for no password, so the program starts
# at level 3; its root password is random. The README says how to make another kind.
if [ ! -f "$stage/user.dat" ]; then
  head -c 18 /dev/urandom | base64 |
    build/release/tools/pwdfile/qvpwdfile --installation engineering --no-ask "$stage"
fi
# The key-material database, created empty when missing, so that a key delivery file can be
# loaded at once.
build/release/tools/ssckdb/qvssckdb "$stage"
cd "$stage"
exec ./qmvprog "$@"
