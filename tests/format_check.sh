#!/bin/sh
# Fails when a C++ file of the repository is not formatted as .clang-format says, naming the files.
# Usage: format_check.sh SOURCE_FOLDER
cd "$1" || exit 2
command -v clang-format >/dev/null 2>&1 || { echo "clang-format is missing (make deps installs it)"; exit 2; }
if [ -d .git ] || git rev-parse --git-dir >/dev/null 2>&1; then
  files=$(git ls-files '*.cpp' '*.h')
else
  files=$(find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
fi
unformatted=""
for file in $files; do
  clang-format --dry-run --Werror "$file" >/dev/null 2>&1 || unformatted="$unformatted $file"
done
if [ -n "$unformatted" ]; then
  echo "Not formatted (run clang-format -i on them):$unformatted"
  exit 1
fi
echo "every C++ file is formatted"
