#!/usr/bin/env bash
# Redraws the window's artwork with ImageMagick: the 625 x 81 banner (24 bits per
# pixel, no alpha; also as raw pixels) and the application icon at 16, 32, 48
# and 256 pixels. The results are committed under window/resources/ (and the
# banner as a bitmap in dist/windows/, with dist/windows/make-icon.sh making
# the Windows icon from the PNGs); run this only to change them.
set -euo pipefail
cd "$(dirname "$0")/.."
out=window/resources
font=DejaVu-Sans
bold=DejaVu-Sans-Bold

# Banner: a blue band, the product name and what it does, and a few area codes
# fading out on the right.
convert -size 81x625 gradient:'#1d3f73-#4a86c8' -rotate -90 \
  \( -size 625x81 xc:none -fill 'rgba(255,255,255,0.10)' \
     -draw 'circle 560,40 640,40' -draw 'circle 470,90 530,90' \) -composite \
  -font "$font" -pointsize 15 -fill 'rgba(255,255,255,0.28)' \
  -annotate +404+28 '010  021  0755' -annotate +430+56 '029  0451  0991' \
  -font "$bold" -pointsize 30 -fill white -annotate +76+42 'Kestrova 2009' \
  -font "$font" -pointsize 13 -fill '#dce8f7' -annotate +78+64 'Telephone area codes of China' \
  -font "$font" -pointsize 44 -fill white -annotate +18+56 $'\u260e' \
  -alpha off -type TrueColor -strip "PNG24:$out/banner.png"
# The Windows program carries the same banner as a 24-bit bitmap resource, the
# Linux one as raw pixels (blue, green, red, 255), which it shows undecoded.
convert "$out/banner.png" -alpha off -type TrueColor BMP3:dist/windows/banner.bmp
convert "$out/banner.png" -alpha off -depth 8 BGRA:"$out/banner.bgra"

# Icon: a white telephone on a rounded blue square, drawn large and scaled down.
convert -size 256x256 gradient:'#4a86c8-#1d3f73' \
  \( -size 256x256 xc:none -fill white -draw 'roundrectangle 8,8 247,247 48,48' \) \
  -compose DstIn -composite -compose Over \
  -font "$font" -pointsize 190 -fill white -gravity center -annotate +0+10 $'\u260e' \
  -strip "PNG32:$out/areacode-256.png"
for size in 48 32 16; do
  convert "$out/areacode-256.png" -filter Lanczos -resize "${size}x${size}" -strip \
    "PNG32:$out/areacode-$size.png"
done
