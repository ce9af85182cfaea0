#!/usr/bin/env bash
# The house's checks fail on a repository that breaks them, naming what is wrong, and pass once it
# is mended: a note that names a file that is gone, and a program file over the limit (a test
# file over it is left alone).
set -euo pipefail
checks=$(cd "$(dirname "$0")/../.." && pwd)/scripts/house-checks.sh
repo=$(mktemp -d)
trap 'rm -rf "$repo"' EXIT
cd "$repo"
git init -q .
mkdir -p editing pages tests
printf 'Declare it in `editing/Gone.h`, beside `ProgramTabs.cpp` and `editing/Page.h`.\n' \
  >pages/README.md
touch editing/Page.h pages/ProgramTabs.cpp
seq 801 >editing/Long.cpp
seq 900 >tests/LongTest.cpp
git add -A

fail() {
  echo "FAILED: $*"
  exit 1
}
expect() {  # expect <status> <text the output must hold> <check>
  local output status=0
  output=$(bash "$checks" "$3" "$repo") || status=$?
  [[ $status == "$1" ]] || fail "$3 ended with $status, not $1: $output"
  [[ $output == *"$2"* ]] || fail "$3 did not say \"$2\": $output"
}

expect 1 "pages/README.md:1 names editing/Gone.h, which is not in the repository" named-files
expect 1 "editing/Long.cpp has 801 lines, more than 800" file-lengths
touch editing/Gone.h
sed -i 1d editing/Long.cpp
expect 0 "Every file the notes name is in the repository" named-files
expect 0 "No program file is longer than 800 lines" file-lengths
echo "The house's checks fail and pass as they should"
