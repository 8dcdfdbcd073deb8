#!/bin/sh
# How the files here were made, with Debian's imagemagick and libjpeg-turbo-progs. Each <file>.bgra holds the pixels
# that those programs decode from <file>. The odd size leaves rows, bytes and MCUs incomplete.
set -e
convert -seed 7 -size 37x21 plasma:orange-navy -fill white -draw 'circle 12,10 17,10' -depth 8 source.ppm
from() { convert source.ppm -strip "$@"; }

from -colors 2 -type Palette -compress none bmp3:1-bit.bmp
from -colors 16 -type Palette -compress none bmp3:4-bit.bmp
from -colors 200 -type Palette -compress none bmp3:8-bit.bmp
from -colors 16 -type Palette -compress none bmp:long-header.bmp
from bmp3:24-bit.bmp
from -alpha opaque -define bmp3:alpha=true bmp3:32-bit.bmp

from png24:rgb.png
from -colorspace Gray -define png:bit-depth=16 grey-16.png
from -transparent white -colors 16 png8:palette.png
from -alpha set -channel A -fx 'i/w' +channel -interlace PNG png32:interlaced-alpha.png

cjpeg -quality 90 -sample 1x1 source.ppm >444.jpg
cjpeg -quality 90 -sample 2x2 -optimize source.ppm >420.jpg
cjpeg -quality 90 -sample 2x2 -restart 2B source.ppm >restart.jpg

for file in *.bmp *.png; do convert "$file" -depth 8 "bgra:$file.bgra"; done
for file in *.jpg; do djpeg -nosmooth "$file" | convert - "bgra:$file.bgra"; done

# To be refused.
cjpeg -sample 2x1 source.ppm >422.jpg
cjpeg -grayscale source.ppm >grey.jpg
cjpeg -progressive source.ppm >progressive.jpg
from -colors 200 -type Palette -compress RLE bmp3:compressed.bmp
rm source.ppm
