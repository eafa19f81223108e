#!/bin/sh
# Draws the program's 32 x 32 icon into nuvelo.png, with a copy for the help topics in
# help/images/nuvelo.png: a sun low on the left and a crescent moon high on the right, on a sky that
# goes from night to day. Drawn at 256 x 256 and scaled down for smooth edges. Needs ImageMagick
# (convert) and awk; run it again only to change the picture.
set -eu
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The sky: a rounded square, night blue at the upper left, light blue at the lower right.
convert -size 256x256 gradient:'#1c2d66'-'#7cc4f2' -rotate 315 -gravity center -extent 256x256 \
  \( -size 256x256 xc:black -fill white -draw 'roundrectangle 6,6 249,249 48,48' \) \
  -alpha off -compose copy_opacity -composite "$work/sky.png"

# The sun: a disc with eight rays, centred at (92, 164).
rays=$(awk 'BEGIN { for (i = 0; i < 8; i++) { a = i * 3.14159265 / 4 + 3.14159265 / 8;
  printf "line %d,%d %d,%d ", 92 + 60 * cos(a), 164 + 60 * sin(a), 92 + 84 * cos(a), 164 + 84 * sin(a) } }')
convert -size 256x256 xc:none -stroke '#ffb300' -strokewidth 16 -draw "$rays" -stroke none \
  -fill '#ff9d00' -draw 'circle 92,164 92,116' -fill '#ffd54a' -draw 'circle 92,164 92,124' \
  "$work/sun.png"

# The moon: a disc centred at (172, 84) with an offset disc cut away, leaving a crescent.
convert -size 256x256 xc:none -fill '#fff4b8' -draw 'circle 172,84 172,30' "$work/disc.png"
convert -size 256x256 xc:none -fill black -draw 'circle 196,66 196,20' "$work/cut.png"
convert "$work/disc.png" "$work/cut.png" -compose dst-out -composite "$work/moon.png"

convert "$work/sky.png" "$work/sun.png" -compose over -composite "$work/moon.png" -compose over -composite \
  -filter Lanczos -resize 32x32 -strip png32:nuvelo.png
cp nuvelo.png ../../help/images/nuvelo.png
