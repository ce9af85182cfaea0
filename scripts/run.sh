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
# The program with the files it keeps beside itself, as `cmake --install` installs them.
cmake -D QV_BUILD_DIR="$PWD/build/release" -D QV_INSTALL_DIR="$PWD/$stage" \
  -P cmake/StageInstallation.cmake
cd "$stage"
exec ./qmvprog "$@"
