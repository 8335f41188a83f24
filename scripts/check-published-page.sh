#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TovaLabs
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks a published page the way a front-end engineer would, and prints the
# figures: the Nu HTML checker's errors on the page and its how-to page (with
# and without the Flash fallback), axe-core's accessibility violations, and
# the cumulative layout shift while the media and the page's footer arrive
# over a slow link.
#
#   scripts/check-published-page.sh [CLI [RESOURCE_DIR]] [--screenshots DIR]
#
# CLI and RESOURCE_DIR default to this build tree's tovalumen-cli and
# resource folder; give another build's to compare. Needs Java and npm
# (installed when missing); the checkers go to build/web-tools.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh

screenshots=""
positional=()
while [ $# -gt 0 ]; do
    case "$1" in
        --screenshots) screenshots=$(realpath -m "$2"); shift 2 ;;
        *) positional+=("$1"); shift ;;
    esac
done
cli=$(realpath "${positional[0]:-build/bin/tovalumen-cli}")
resources=$(realpath "${positional[1]:-build/share/tovalumen}")

TOVALUMEN_PACKAGES=(default-jre-headless chromium ffmpeg)
# A Node.js of another origin brings its own npm.
command -v npm >/dev/null || TOVALUMEN_PACKAGES+=(nodejs npm)
install_missing_packages
tools=$(realpath -m build/web-tools)
if [ ! -f "$tools/node_modules/vnu-jar/build/dist/vnu.jar" ] || \
   [ ! -f "$tools/node_modules/axe-core/axe.min.js" ]; then
    npm install --no-audit --no-fund --prefix "$tools" vnu-jar@26.9.27 axe-core@4.14.1 >&2
fi
vnu="$tools/node_modules/vnu-jar/build/dist/vnu.jar"
axe="$tools/node_modules/axe-core/axe.min.js"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ffmpeg -v error -f lavfi -i testsrc2=size=640x360:rate=25:duration=4 \
    -f lavfi -i sine=frequency=440:duration=4 -shortest -c:v libx264 -pix_fmt yuv420p \
    -c:a aac "$work/clip.mp4"
ffmpeg -v error -ss 1 -i "$work/clip.mp4" -frames:v 1 "$work/poster.jpg"
export TOVALUMEN_RESOURCES="$resources"
"$cli" convert --out "$work/media" --size 640x360 "$work/clip.mp4" >/dev/null 2>&1

publish() { # FOLDER [publish options...]
    local folder=$1
    shift
    "$cli" publish --out "$folder" --page index.html --title 'Our "Best" Day & more' \
        --size 640x360 --poster "$work/poster.jpg" --mp4 "$work/media/clip.m4v" \
        --webm "$work/media/clip.webm" --ogv "$work/media/clip.ogv" \
        --lowmp4 "$work/media/clip.mp4" "$@" >/dev/null 2>&1
}
publish "$work/flash"
publish "$work/noflash" --no-flash


echo "== The sources of the published block"
grep -o "<source [^>]*>" "$work/noflash/index.html"

echo "== Nu HTML checker: errors"
for variant in flash noflash; do
    for page in index.html index-howto.html; do
        errors=$(java -jar "$vnu" --errors-only --format gnu "$work/$variant/$page" 2>&1 || true)
        echo "$variant/$page: $(printf '%s' "$errors" | grep -c ':' || true)"
        printf '%s\n' "$errors" | sed -e '/^$/d' -e "s|^.*/$variant/|    |" | cut -c1-200 |
            sort | uniq -c | head -20 || true
    done
done

echo "== axe-core violations and layout shift (media and footer held back 3 s)"
for variant in flash noflash; do
    for page in index.html index-howto.html; do
        echo "$variant/$page: $(TMPDIR="$work" node scripts/page-checks.mjs "$work/$variant" "$page" "$axe" 3000)"
    done
done

if [ -n "$screenshots" ]; then
    mkdir -p "$screenshots"
    # A phone is a frame in a page: headless windows keep a minimum width.
    for page in index.html index-howto.html; do
        name=${page%.html}
        printf '<!DOCTYPE html><html><body style="margin:0"><iframe src="%s" style="width:390px;height:844px;border:0"></iframe></body></html>' \
            "$page" > "$work/noflash/phone-$page"
        for shot in "$name-1280x800:1280,800:$page" "$name-phone:390,844:phone-$page"; do
            IFS=: read -r file size target <<< "$shot"
            chromium --headless --no-sandbox --disable-gpu --no-first-run --hide-scrollbars \
                --user-data-dir="$work/profile" --window-size="$size" \
                --virtual-time-budget=5000 --screenshot="$screenshots/$file.png" \
                "file://$work/noflash/$target" >/dev/null 2>&1
        done
    done
    echo "Screenshots in $screenshots"
fi
