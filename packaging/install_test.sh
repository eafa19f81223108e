#!/bin/sh
# Installs the component "nuvelo" from a built tree into a temporary root, as a package build does
# (DESTDIR, prefix /usr), and checks what a desktop and `man` will read: the exact list of files, the
# programs and nuvelo-cli's PDF module, the help file where the window looks for it, the menu entry and
# the metainfo through their validators, the icon's sizes, the manual pages (nuvelo-cli's against
# `nuvelo-cli --help`), the licence and the changelog. package_test.sh checks the Debian package.
#
#   install_test.sh CMAKE BUILD_DIR SOURCE_DIR VERSION PDF_MODULE_DIR
set -eu
cmake=$1
build=$2
source=$3
version=$4
module_dir=$5

. "$source/packaging/check_support.sh"

DESTDIR="$root/destdir" "$cmake" --install "$build" --prefix /usr --component nuvelo >/dev/null
usr="$root/destdir/usr"

# Every file, and nothing else.
installed=$(cd "$root/destdir" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
if [ "$installed" != "$expected" ]; then
  fail "installed files differ from the expected list"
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
# --pdf draws through the installed module, which nuvelo-cli finds from its own folder.
"$usr/bin/nuvelo-cli" --station 0 --month 202406 --pdf "$root/sheets.pdf" >/dev/null ||
  fail "the installed nuvelo-cli cannot write month sheets (its PDF module in usr/$module_dir)"
head -c 5 "$root/sheets.pdf" 2>/dev/null | grep -q '^%PDF-' || fail "the installed nuvelo-cli's --pdf wrote no PDF file"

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
# Its licence is the one of LICENSE ("MIT License" there, the SPDX name MIT here).
licence=$(sed -n 's|.*<project_license>\(.*\)</project_license>.*|\1|p' "$metainfo")
[ "$licence License" = "$(head -n 1 "$source/LICENSE")" ] || fail "the metainfo's licence '$licence' is not the one of LICENSE"

# The manual pages render without a warning and name this version; nuvelo-cli's describes every option
# that `nuvelo-cli --help` lists.
for page in nuvelo nuvelo-cli; do
  man_page="$usr/share/man/man1/$page.1.gz"
  MANWIDTH=80 man --warnings -l "$man_page" >"$root/$page.man.txt" 2>"$root/man_errors.txt" ||
    fail "man -l cannot render the page of $page"
  if grep -q . "$root/man_errors.txt"; then
    fail "man -l warns on the page of $page:"
    cat "$root/man_errors.txt" >&2
  fi
  heading=$(printf '%s(1)' "$page" | tr '[:lower:]' '[:upper:]')
  grep -q -F "$heading" "$root/$page.man.txt" || fail "the rendered page of $page has no $heading heading"
  gzip -dc "$man_page" | grep -q "^\.TH .*\"nuvelo $version\"" || fail "the manual page of $page does not name nuvelo $version"
done
options=$("$usr/bin/nuvelo-cli" --help | grep -o -e '--[a-z][a-z-]*[a-z]' -e ' -[a-z] ' | tr -d ' ' | LC_ALL=C sort -u)
[ -n "$options" ] || fail "no option found in nuvelo-cli --help"
for option in $options; do
  # An option's own entry: a tag at the indent of the options, alone or after its short form.
  grep -q -E "^       (-[a-z]( [A-Z]+)?, )?$option( |$)" "$root/nuvelo-cli.man.txt" || fail "the manual page has no entry for $option"
done

# The package's copyright file holds the licence of LICENSE word for word (Debian's form: each line
# indented by a blank, an empty line as " ."), and its changelog's newest entry is this version.
doc="$usr/share/doc/nuvelo"
awk '/^License: Expat$/ { text = 1; next } text && /^ / { print; next } { text = 0 }' "$doc/copyright" |
  sed -e 's/^ //' -e 's/^\.$//' >"$root/expat.txt"
sed -n '/^Permission/,$p' "$source/LICENSE" >"$root/licence.txt"
[ -s "$root/licence.txt" ] || fail "LICENSE has no permission notice"
cmp -s "$root/expat.txt" "$root/licence.txt" ||
  { fail "the copyright file's Expat licence is not the text of LICENSE:"; diff "$root/licence.txt" "$root/expat.txt" >&2 || true; }
grep -q "^Copyright: .*$(sed -n 's/^Copyright (c) //p' "$source/LICENSE")\$" "$doc/copyright" ||
  fail "the copyright file does not name LICENSE's copyright holder"
changelog_version=$(gzip -dc "$doc/changelog.gz" | dpkg-parsechangelog -l - -S Version) ||
  fail "dpkg-parsechangelog cannot read changelog.gz"
[ "$changelog_version" = "$version" ] || fail "the changelog's newest entry is '$changelog_version', not $version"

finish
echo "installed and checked: $(printf '%s\n' "$installed" | wc -l) files, $(printf '%s\n' "$options" | wc -l) options"
