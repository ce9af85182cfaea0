#!/usr/bin/env bash
# The checks that keep the house in order, each a test of the suite:
#   named-files   every file or folder of the repository that a note (a README or other .md file)
#                 names is there;
#   file-lengths  no C++ file of the program (everything but the tests and the benchmarks) is
#                 longer than 800 lines, so that a file that outgrows one concern is split.
# Usage: house-checks.sh named-files|file-lengths [repository]
set -uo pipefail
check=${1:?"usage: $0 named-files|file-lengths [repository]"}
root=$(cd "${2:-$(dirname "$0")/..}" && pwd)
cd "$root" || exit 2

# The files of the repository: what git tracks or would add, or, outside a checkout, what is there.
repository_files() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files --cached --others --exclude-standard
  else
    find . -path ./build -prune -o -path ./.git -prune -o -type f -print | sed 's|^\./||'
  fi
}

# Names are taken from `code spans` and indented code lines: a path with a file extension or
# whose first folder exists, a word that ends in '/', and a file name of the sources
# (ProgramTabs.cpp; a data file without its folder is an installed one). A name is looked for
# beside the note, then from the top of the repository; a name without an extension may stand
# for its files (tests/sim/SimCustomisation), and a '*' matches as in the shell. Placeholders
# (<file>, FILE), build output (build/...), absolute and home paths are not checked.
source_extensions='h|cpp|in|cmake|sh|md|json|qrc|sql'

# The words of a note that name a repository file, one "line<TAB>word" per line.
named_words() {
  local note=$1 number=0 line span word
  while IFS= read -r line || [[ -n $line ]]; do
    number=$((number + 1))
    local words=()
    if [[ $line =~ ^(\ {4,}|$'\t') ]]; then
      read -ra words <<<"$line"
    fi
    local rest=$line
    while [[ $rest =~ \`([^\`]+)\` ]]; do
      span=${BASH_REMATCH[1]}
      rest=${rest#*"\`$span\`"}
      local spanWords=()
      read -ra spanWords <<<"$span"
      words+=("${spanWords[@]}")
    done
    for word in "${words[@]}"; do
      word=${word%[,;:.)]}
      word=${word#(}
      [[ $word =~ ^[A-Za-z0-9_][A-Za-z0-9_.+*-]*(/[A-Za-z0-9_.+*-]+)*/?$ ]] || continue
      [[ $word == build/* || $word == *...* ]] && continue
      local first=${word%%/*}
      if [[ $word == */ || $word =~ \.($source_extensions|\*)$ ]] ||
        [[ $word == */* && ($word =~ \.[A-Za-z0-9]+$ || -d $first || -d $(dirname "$note")/$first) ]]; then
        printf '%s\t%s\n' "$number" "$word"
      fi
    done
  done <"$note"
}

# Whether `name`, as written in `note`, is in the repository.
is_there() {
  local note=$1 name=$2 base match
  for base in "$(dirname "$note")" .; do
    local path=$base/$name
    [[ -e $path ]] && return 0
    # A glob, or a name that stands for its files (a header and its source).
    for match in $path $path.*; do
      [[ -e $match ]] && return 0
    done
  done
  return 1
}

check_named_files() {
  local missing=0 note number name
  while IFS= read -r note; do
    [[ -f $note ]] || continue
    while IFS=$'\t' read -r number name; do
      if ! is_there "$note" "$name"; then
        echo "$note:$number names $name, which is not in the repository"
        missing=$((missing + 1))
      fi
    done < <(named_words "$note")
  done < <(repository_files | grep -E '\.md$')

  if ((missing > 0)); then
    echo "$missing name(s) in the notes point to nothing"
    return 1
  fi
  echo "Every file the notes name is in the repository"
}

readonly limit=800
check_file_lengths() {
  local over=0 file lines
  while IFS= read -r file; do
    [[ -f $file ]] || continue
    lines=$(wc -l <"$file")
    if ((lines > limit)); then
      echo "$file has $lines lines, more than $limit"
      over=$((over + 1))
    fi
  done < <(repository_files | grep -E '\.(h|cpp|cpp\.in)$' | grep -vE '^(tests|bench)/')

  if ((over > 0)); then
    echo "$over program file(s) longer than $limit lines"
    return 1
  fi
  echo "No program file is longer than $limit lines"
}

case $check in
  named-files) check_named_files ;;
  file-lengths) check_file_lengths ;;
  *)
    echo "unknown check $check" >&2
    exit 2
    ;;
esac
