#!/bin/sh
# Renders the installed icon's PNG sizes from nuvelo.svg into hicolor/<size>/nuvelo.png. Needs
# rsvg-convert (Debian's librsvg2-bin); run it again only after changing the picture.
set -eu
cd "$(dirname "$0")"
for size in 32 48 64 128 256; do
  mkdir -p "hicolor/${size}x${size}"
  rsvg-convert -w "$size" -h "$size" nuvelo.svg -o "hicolor/${size}x${size}/nuvelo.png"
done
