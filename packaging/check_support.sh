# Sourced by install_test.sh and package_test.sh (which set `source` and `module_dir` first): a temporary
# folder `root` removed on exit, `fail` counting failed checks, `expected` the list of files a package
# holds (installed_files.txt with the PDF module's folder filled in, also in $root/expected.txt), and
# `finish`, which ends the script with the count of failures.
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

expected=$(grep -v '^#' "$source/packaging/installed_files.txt" | sed "s|@PDF_MODULE_DIR@|$module_dir|")
printf '%s\n' "$expected" >"$root/expected.txt"

finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
  fi
}
