#!/bin/bash
# SPDX-FileCopyrightText: 2026 TovaLabs
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Makes this folder's files with tovalumen-cli of the release built with Qt 5
# (commit 0d78ad7): a video and its captions file in a home folder, converted
# four times with different settings, so that the data folder holds the
# project, the recent-projects list and the cache those runs wrote. The test
# that reads them is tests/core/project/tst_upgradeddatafolder.cpp.
#
#   make-fixture.sh QT5_TOVALUMEN_CLI
#
# The files keep their absolute paths (the cache and the project list store
# them, and a captions file's path keys its entry), so the test puts them back
# under the same root; mtimes.txt keeps the modification times the cache and
# the project compare.
set -euo pipefail
cli=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
root=/tmp/tovalumen-qt5-upgrade
rm -rf "$root"
mkdir -p "$root/home/Videos"
# The project keeps local times without their zone.
export TZ=UTC HOME=$root/home XDG_DATA_HOME=$root/home/.local/share XDG_CONFIG_HOME=$root/home/.config
cd "$HOME"

printf '1\n00:00:00,100 --> 00:00:00,500\nFrom the file beside\n' > Videos/holiday.srt
printf '1\n00:00:00,100 --> 00:00:00,400\nCarried along\n' > "$root/carried.srt"
ffmpeg -v error -f lavfi -i testsrc2=size=96x64:rate=25:duration=0.6 \
    -f lavfi -i sine=frequency=440:sample_rate=44100:duration=0.6 -i "$root/carried.srt" \
    -map 0:v -map 1:a -map 2:s -c:v libx264 -preset ultrafast -crf 35 -pix_fmt yuv420p \
    -c:a aac -b:a 32k -c:s mov_text -metadata:s:s:0 language=eng Videos/holiday.mp4
ffmpeg -v error -f lavfi -i 'color=c=white:s=24x12,format=rgba' -frames:v 1 watermark.png

convert() { "$cli" convert Videos/holiday.mp4 --out "$root/out" "$@"; }
convert --formats webm,mp4 --height 48
convert --formats webm --size 80x48 --resize crop --quality high
convert --formats mp4 --height 48 --quality low --watermark-image watermark.png
convert --formats ogv --size 64x48 --resize keep --no-captions

rm -rf "$here/home"
mkdir -p "$here/home"
cp -a Videos watermark.png .local "$here/home/"
(cd "$HOME" && find Videos watermark.png .local -type f | sort | while read -r file; do
    # Milliseconds, cut as the program cuts them.
    printf '%s %s\n' "$(date -r "$file" +%s%3N)" "$file"
done) > "$here/mtimes.txt"
rm -rf "$root"
