#!/bin/sh
# Installs the component "nuvelo" from a built tree into a temporary root, as a package build does
# (DESTDIR, prefix /usr), and checks what a desktop and `man` will read: the exact list of files, the
# programs, the help file where the window looks for it, the menu entry and the metainfo through their
# validators, the icon's sizes, and the manual page against `nuvelo-cli --help`.
#
#   install_test.sh CMAKE BUILD_DIR SOURCE_DIR VERSION
set -eu
cmake=$1
build=$2
source=$3
version=$4

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

DESTDIR="$root" "$cmake" --install "$build" --prefix /usr --component nuvelo >/dev/null
usr="$root/usr"

# Every file, and nothing else.
expected="usr/bin/nuvelo
usr/bin/nuvelo-cli
usr/share/applications/nuvelo.desktop
usr/share/icons/hicolor/128x128/apps/nuvelo.png
usr/share/icons/hicolor/256x256/apps/nuvelo.png
usr/share/icons/hicolor/32x32/apps/nuvelo.png
usr/share/icons/hicolor/48x48/apps/nuvelo.png
usr/share/icons/hicolor/64x64/apps/nuvelo.png
usr/share/icons/hicolor/scalable/apps/nuvelo.svg
usr/share/man/man1/nuvelo-cli.1.gz
usr/share/metainfo/io.github.nuvelo.nuvelo.metainfo.xml
usr/share/nuvelo/nuvelo.chm"
installed=$(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
if [ "$installed" != "$expected" ]; then
  fail "installed files differ from the expected list"
  printf '%s\n' "$expected" >"$root/expected.txt"
  printf '%s\n' "$installed" | diff "$root/expected.txt" - >&2 || true
fi

# The programs run from the install and tell the project's version.
for program in nuvelo nuvelo-cli; do
  [ -x "$usr/bin/$program" ] || fail "usr/bin/$program is not executable"
done
cli_version=$("$usr/bin/nuvelo-cli" --version) || fail "nuvelo-cli --version exits with an error"
[ "$cli_version" = "nuvelo-cli $version" ] || fail "nuvelo-cli --version prints '$cli_version', not 'nuvelo-cli $version'"
"$usr/bin/nuvelo-cli" --station 0 --day 20240621 --encoding utf-8 >"$root/day.txt" ||
  fail "the installed nuvelo-cli cannot compute a day"
[ -s "$root/day.txt" ] || fail "the installed nuvelo-cli wrote nothing for a day"

# The window reads its help from <exe dir>/../share/nuvelo: the committed file, unchanged.
cmp -s "$usr/bin/../share/nuvelo/nuvelo.chm" "$source/help/nuvelo.chm" ||
  fail "share/nuvelo/nuvelo.chm is not the committed help/nuvelo.chm"

# The menu entry: valid, starting an installed program, with an installed icon.
desktop="$usr/share/applications/nuvelo.desktop"
desktop-file-validate "$desktop" >"$root/desktop.txt" 2>&1 || fail "desktop-file-validate refuses the menu entry"
if grep -q . "$root/desktop.txt"; then
  fail "desktop-file-validate reports:"
  cat "$root/desktop.txt" >&2
fi
exec_program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[ -x "$usr/bin/$exec_program" ] || fail "the menu entry starts '$exec_program', which is not installed in bin"
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -f "$usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "the menu entry's icon '$icon' has no SVG installed"
grep -q '^Name\[ja\]=' "$desktop" || fail "the menu entry has no Japanese name"
grep -q '^Comment\[ja\]=' "$desktop" || fail "the menu entry has no Japanese comment"

# Each PNG is as large as the folder it is in says (width and height from the PNG header).
for size in 32 48 64 128 256; do
  png="$usr/share/icons/hicolor/${size}x${size}/apps/nuvelo.png"
  [ -f "$png" ] || continue
  dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{ printf "%dx%d", (($1*256+$2)*256+$3)*256+$4, (($5*256+$6)*256+$7)*256+$8 }')
  [ "$dims" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $dims"
done

# The metainfo: valid, launching the installed menu entry, its newest release the project's version.
metainfo="$usr/share/metainfo/io.github.nuvelo.nuvelo.metainfo.xml"
appstreamcli validate --no-net --pedantic "$metainfo" >"$root/metainfo.txt" 2>&1 ||
  { fail "appstreamcli validate refuses the metainfo:"; cat "$root/metainfo.txt" >&2; }
launchable=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")
[ -f "$usr/share/applications/$launchable" ] || fail "the metainfo launches '$launchable', which is not installed"
release=$(sed -n 's|.*<release version="\([^"]*\)".*|\1|p' "$metainfo" | head -n 1)
[ "$release" = "$version" ] || fail "the metainfo's newest release is '$release', not the project's $version"

# The manual page renders without a warning, names this version and describes every option that
# `nuvelo-cli --help` lists.
man_page="$usr/share/man/man1/nuvelo-cli.1.gz"
MANWIDTH=80 man --warnings -l "$man_page" >"$root/man.txt" 2>"$root/man_errors.txt" || fail "man -l cannot render the page"
if grep -q . "$root/man_errors.txt"; then
  fail "man -l warns:"
  cat "$root/man_errors.txt" >&2
fi
grep -q 'NUVELO-CLI(1)' "$root/man.txt" || fail "the rendered page has no NUVELO-CLI(1) heading"
gzip -dc "$man_page" | grep -q "^\.TH .*\"nuvelo $version\"" || fail "the manual page does not name nuvelo $version"
options=$("$usr/bin/nuvelo-cli" --help | grep -o -e '--[a-z][a-z-]*[a-z]' -e ' -[a-z] ' | tr -d ' ' | LC_ALL=C sort -u)
[ -n "$options" ] || fail "no option found in nuvelo-cli --help"
for option in $options; do
  # An option's own entry: a tag at the indent of the options, alone or after its short form.
  grep -q -E "^       (-[a-z]( [A-Z]+)?, )?$option( |$)" "$root/man.txt" || fail "the manual page has no entry for $option"
done

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "installed and checked: $(printf '%s\n' "$installed" | wc -l) files, $(printf '%s\n' "$options" | wc -l) options"
