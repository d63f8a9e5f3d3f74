#!/bin/sh
# One of the installer's pictures, drawn from the program's icon: the icon at
# SIZE pixels on white, at LEFT, TOP of a WIDTH x HEIGHT picture, as a 24-bit
# BMP, the form NSIS's Modern UI shows.
#   installer_picture.sh SVG SIZE WIDTH HEIGHT LEFT TOP OUT.bmp
set -eu
svg=$1 size=$2 width=$3 height=$4 left=$5 top=$6 out=$7
rsvg-convert --width "$size" --height "$size" --background-color white --format png "$svg" |
    pngtopnm -mix -background white |
    pnmpad -white -left "$left" -top "$top" -right $((width - size - left)) \
        -bottom $((height - size - top)) |
    ppmtobmp -bpp 24 >"$out.new"
mv "$out.new" "$out"
