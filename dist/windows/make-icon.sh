#!/usr/bin/env bash
# Builds areacode.ico, the Windows application icon, from the window's icon
# PNGs with ImageMagick: 16, 32 and 48 pixels each at 4, 8 and 32 bits per
# pixel, and 256 pixels (stored as PNG). The result is committed beside this
# script; run it again only when the PNGs change.
#
# ImageMagick picks an entry's depth from its colours: 16 or fewer give 4 bits,
# up to 256 give 8 bits, a true-colour image gives 32 bits with alpha. The
# paletted entries carry transparency only as a 1-bit mask, so their alpha is
# cut at 50% first and the palette goes to visible colours.
set -euo pipefail
cd "$(dirname "$0")"
png=../../window/resources

images=()
for size in 16 32 48; do
  images+=(
    \( "$png/areacode-$size.png" -channel A -threshold 50% +channel -colors 16 \)
    \( "$png/areacode-$size.png" -channel A -threshold 50% +channel -colors 256 \)
    \( "$png/areacode-$size.png" \)
  )
done
convert "${images[@]}" "$png/areacode-256.png" areacode.ico
