#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TovaLabs
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package as a user gets it, run by CI after the test suite:
#  1. two package builds of this commit in two folders (of different depth)
#     give the same file list and the same files;
#  2. the package installs with apt-get, and from /usr/bin tovalumen-cli
#     probes and converts a generated clip, and tovalumen opens it in a
#     window named after it (under Xvfb with a session bus of its own), to
#     which a second start hands another video;
#  3. purging the package leaves nothing of it behind.
# Installing needs root (or sudo). Both builds compile for real: no compiler
# cache, which would hand the second build the first one's objects.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
install_missing_packages "${TOVALUMEN_BUILD_PACKAGES[@]}" "${TOVALUMEN_TEST_PACKAGES[@]}" \
    "${TOVALUMEN_PACKAGE_PACKAGES[@]}"

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
fail() { echo "FAIL: $*" >&2; exit 1; }
# apt-get ARGUMENTS...: waits for the package database while another
# installation holds it.
apt_get() {
    local attempt
    for attempt in 1 2 3 4 5 6 7 8 9 10; do
        "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=120 "$@" && return 0
        echo "apt-get $* failed (attempt $attempt); trying again" >&2
        sleep 15
    done
    return 1
}

export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
export CCACHE_DISABLE=1
unset CMAKE_CXX_COMPILER_LAUNCHER CMAKE_C_COMPILER_LAUNCHER
first=build-package
second=build-package-again/in/a/deeper/folder
rm -rf build-package-again

begin=$SECONDS
start=$SECONDS
bash scripts/package.sh "$first"
echo "== first build and its checks: $((SECONDS - start)) s"
start=$SECONDS
bash scripts/package.sh --no-check "$second"
echo "== second build: $((SECONDS - start)) s"

echo "== the two builds"
deb=$(ls "$first"/tovalumen_*.deb)
deb_name=$(basename "$deb")
# listing FOLDER: each package's members with their modes, owners, sizes,
# times and targets, then a checksum of every extracted file.
listing() {
    local folder=$1 package
    for package in "$folder"/*.deb; do
        echo "# $(basename "$package")"
        dpkg-deb -c "$package"
        rm -rf "$folder/compare" && mkdir "$folder/compare"
        dpkg-deb -R "$package" "$folder/compare"
        (cd "$folder/compare" && find . -type f -print0 | sort -z | xargs -0 sha256sum)
    done
}
listing "$first" >"$first/listing"
listing "$second" >"$second/listing"
if ! diff -u "$first/listing" "$second/listing"; then
    fail "two builds of one commit differ (above: - $first, + $second)"
fi
echo "Same files in both builds: $(grep -c '^[0-9a-f]\{64\} ' "$first/listing") files in" \
    "$(ls "$first"/*.deb | wc -l) packages"
cmp -s "$deb" "$second/$deb_name" && echo "The .deb files are identical byte for byte"
rm -rf build-package-again

start=$SECONDS
echo "== install"
mapfile -t members < <(dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\./|/|; s|/$||' | grep -v '^/\?$')
# Left by an earlier run that stopped halfway. (apt-get fails on a package it
# does not know, which apt_get would take for a busy database.)
if dpkg-query -W tovalumen >/dev/null 2>&1; then
    apt_get purge -y tovalumen >/dev/null
fi
apt_get install -y "./$deb"
[ "$(dpkg-query -W -f='${Status}' tovalumen)" = "install ok installed" ] || fail "not installed"
dpkg -L tovalumen >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home XDG_CONFIG_HOME=$work/home/config XDG_DATA_HOME=$work/home/data
mkdir -p "$HOME"
clip=$work/clip.mp4
other=$work/other.mp4
ffmpeg -v error -f lavfi -i testsrc2=size=320x240:rate=25:duration=2 -f lavfi \
    -i sine=duration=2 -c:v libx264 -pix_fmt yuv420p -c:a aac -shortest "$clip"
cp "$clip" "$other"

echo "== tovalumen-cli from /usr/bin"
/usr/bin/tovalumen-cli probe --json "$clip" | grep -q '"width": 320' || fail "probe"
/usr/bin/tovalumen-cli convert "$clip" --out "$work/out" --formats webm,mp4 --height 120
for output in "$work/out/clip.webm" "$work/out/clip.m4v"; do
    [ -s "$output" ] || fail "convert did not write $output"
done
[ "$(ffprobe -v error -select_streams v -show_entries stream=height -of csv=p=0 "$work/out/clip.webm")" = 120 ] ||
    fail "convert wrote the wrong size"
man -w tovalumen tovalumen-cli >/dev/null || fail "no manual pages"

echo "== tovalumen from /usr/bin under Xvfb"
xvfb-run -a dbus-run-session -- bash -c '
    set -euo pipefail
    /usr/bin/tovalumen "$1" &
    app=$!
    window() { timeout 60 xdotool search --sync --onlyvisible --name "^TovaLumen 4\.0 - $1\$" >/dev/null; }
    window "$1" || { echo "no window named after $1" >&2; exit 1; }
    # A second start hands its video to that window and ends.
    timeout 60 /usr/bin/tovalumen "$2"
    window "$2" || { echo "the window did not take $2" >&2; exit 1; }
    kill "$app"
' check "$clip" "$other"

echo "== purge"
apt_get purge -y tovalumen
dpkg-query -W tovalumen >/dev/null 2>&1 && fail "dpkg still knows the package"
left=()
for member in "${members[@]}"; do
    if [ -L "$member" ] || [ -f "$member" ]; then
        left+=("$member")
    elif [ -d "$member" ] && ! dpkg-query -S "$member" >/dev/null 2>&1; then
        # A folder may stay only as another package's.
        left+=("$member/")
    fi
done
ls /var/lib/dpkg/info/tovalumen.* >/dev/null 2>&1 && left+=(/var/lib/dpkg/info/tovalumen.*)
grep -l tovalumen /usr/share/applications/mimeinfo.cache 2>/dev/null && left+=(mimeinfo.cache)
[ ${#left[@]} -eq 0 ] || fail "left after purging: ${left[*]}"
echo "Purged: nothing of the package's ${#members[@]} paths is left"
echo "== installed, run and purged: $((SECONDS - start)) s; the whole package test: $((SECONDS - begin)) s"
