#!/usr/bin/env bash
# compare_outputs.sh CLI OUTDIR [REFERENCE.md5]
#
# Writes what nuvelo-cli prints for 2000-2100 into OUTDIR and the md5 sum of every file into
# OUTDIR.md5: the almanac list of each year (text, UTF-8, and JSON), the eclipses of the century on the
# whole earth and seen from stations 0, 2 and 48 (text and JSON), and the JSON days of every year at the
# same stations (the day's details included). With a third argument, compares the sums with that list
# and exits 1 when any file differs or is missing: a change to the engine that keeps every printed value
# shows no difference.
set -u
CLI=$1
OUT=$2
REFERENCE=${3:-}
STATIONS="0 2 48"
mkdir -p "$OUT/almanac" "$OUT/eclipses" "$OUT/days"
for year in $(seq 2000 2100); do
  "$CLI" --almanac --year "$year" --encoding utf-8 -o "$OUT/almanac/$year.txt" || echo "failed: almanac $year" >&2
  "$CLI" --almanac --year "$year" --format json -o "$OUT/almanac/$year.json" || echo "failed: almanac json $year" >&2
done
"$CLI" --eclipses --years 2000-2100 --encoding utf-8 -o "$OUT/eclipses/global.txt" || echo "failed: eclipses" >&2
"$CLI" --eclipses --years 2000-2100 --format json -o "$OUT/eclipses/global.json" || echo "failed: eclipses json" >&2
for station in $STATIONS; do
  "$CLI" --eclipses --years 2000-2100 --station "$station" --encoding utf-8 -o "$OUT/eclipses/st$station.txt" ||
    echo "failed: eclipses $station" >&2
  "$CLI" --eclipses --years 2000-2100 --station "$station" --format json -o "$OUT/eclipses/st$station.json" ||
    echo "failed: eclipses json $station" >&2
done
"$CLI" --batch --stations "$(echo $STATIONS | tr ' ' ,)" --years 2000-2100 --format json --out-dir "$OUT/days" \
  -j 2 >/dev/null || echo "failed: days" >&2
(cd "$OUT" && find . -type f | LC_ALL=C sort | xargs md5sum) >"$OUT.md5"
echo "$(wc -l <"$OUT.md5") files summed into $OUT.md5"
if [ -n "$REFERENCE" ]; then
  if diff "$REFERENCE" "$OUT.md5" >/dev/null; then
    echo "identical to $REFERENCE"
  else
    echo "differs from $REFERENCE:"
    diff "$REFERENCE" "$OUT.md5" | grep '^[<>]' | head -20
    exit 1
  fi
fi
