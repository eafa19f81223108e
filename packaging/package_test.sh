#!/bin/sh
# Builds the Debian package of a built tree into a temporary folder with CPack, as `make deb` does, and
# checks it: the files of installed_files.txt and no other, and nothing lintian reports as an error or a
# warning. Apart from install_test.sh so that CTest runs the two side by side.
#
#   package_test.sh CMAKE BUILD_DIR SOURCE_DIR PDF_MODULE_DIR
set -eu
cmake=$1
build=$2
source=$3
module_dir=$4

. "$source/packaging/check_support.sh"

# The Debian package: the same files, and nothing lintian reports as an error or a warning (stripped
# programs, the copyright file and changelog, a manual page for each program, no maintainer scripts).
package_dir="$root/package"
if "$(dirname "$cmake")/cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$package_dir" >"$root/cpack.txt" 2>&1; then
  deb=$(ls "$package_dir"/nuvelo_*.deb)
  packaged=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./||' | LC_ALL=C sort)
  [ "$packaged" = "$expected" ] || {
    fail "the package's files differ from installed_files.txt:"
    printf '%s\n' "$packaged" | diff "$root/expected.txt" - >&2 || true
  }
  lintian --fail-on error,warning "$deb" >"$root/lintian.txt" 2>&1 || { fail "lintian reports:"; cat "$root/lintian.txt" >&2; }
else
  fail "cpack cannot build the package:"
  cat "$root/cpack.txt" >&2
fi

finish
echo "packaged and checked: $(printf '%s\n' "$expected" | wc -l) files"
