#!/bin/sh
# Fails when a C++ file of the repository is not formatted as .clang-format says, naming the files.
# One clang-format process checks every file: it goes on past a file that fails and names each one.
# Usage: format_check.sh SOURCE_FOLDER
cd "$1" || exit 2
command -v clang-format >/dev/null 2>&1 || { echo "clang-format is missing (make deps installs it)"; exit 2; }
list=$(mktemp) || exit 2
report=$(mktemp) || exit 2
trap 'rm -f "$list" "$report"' EXIT
if [ -d .git ] || git rev-parse --git-dir >/dev/null 2>&1; then
  git ls-files -z '*.cpp' '*.h' >"$list"
else
  find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0 >"$list"
fi
if [ ! -s "$list" ]; then
  echo "no C++ files found in $1"
  exit 2
fi
# --ferror-limit=1: one line per unformatted file is enough to name it.
xargs -0 clang-format --dry-run --Werror --ferror-limit=1 <"$list" >/dev/null 2>"$report"
status=$?
unformatted=$(sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' "$report" | sort -u |
  tr '\n' ' ')
if [ "$status" -ne 0 ] || [ -n "$unformatted" ]; then
  if [ -n "$unformatted" ]; then
    echo "Not formatted (run clang-format -i on them): $unformatted"
  else
    cat "$report"
  fi
  exit 1
fi
echo "every C++ file is formatted"
