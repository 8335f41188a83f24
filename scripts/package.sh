#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TovaLabs
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Debian package tovalumen_<version>_<arch>.deb in a folder of its
# own (default build-package/) with dpkg-buildpackage and debian/, from a copy
# of the sources (the files git knows or would add, as they are now): the
# programs, the resource folder, the desktop entry, icons, AppStream
# metadata, manual pages and the copyright file. Then checks it with lintian
# (errors fail), appstreamcli and desktop-file-validate.
#
#   scripts/package.sh [--no-check] [FOLDER]
#
# SOURCE_DATE_EPOCH, when unset, is the time of the last commit, so that two
# builds of one commit give the same files wherever they are made.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh

check=1
folder=
for argument in "$@"; do
    case "$argument" in
        --no-check) check=0 ;;
        -*) echo "usage: scripts/package.sh [--no-check] [FOLDER]" >&2; exit 2 ;;
        *) folder=$argument ;;
    esac
done
folder=$(realpath -m "${folder:-build-package}")

install_missing_packages "${TOVALUMEN_BUILD_PACKAGES[@]}" "${TOVALUMEN_PACKAGE_PACKAGES[@]}"

# One version everywhere: the changelog names the package, CMake the programs,
# the AppStream data the release a software centre shows.
version=$(dpkg-parsechangelog -S Version)
cmake_version=$(sed -n 's/^project(TovaLumen VERSION \([^ ]*\).*/\1/p' CMakeLists.txt)
metainfo=data/org.tovalabs.TovaLumen.metainfo.xml
if [ "$version" != "$cmake_version" ] || ! grep -q "<release version=\"$version\"" "$metainfo"; then
    echo "The versions differ: debian/changelog $version, CMakeLists.txt $cmake_version," \
        "$metainfo $(grep -o '<release version="[^"]*"' "$metainfo" | head -1)" >&2
    exit 1
fi

# Every build dependency is one of the packages the build scripts install.
mapfile -t build_depends < <(sed -n '/^Build-Depends:/,/^[A-Z]/p' debian/control |
    sed 's/^Build-Depends://; /^[A-Z]/d' | tr ',' '\n' | sed 's/(.*//; s/ //g' |
    grep -v -e '^$' -e '^debhelper-compat$')
for package in "${build_depends[@]}"; do
    if [[ ! " ${TOVALUMEN_BUILD_PACKAGES[*]} " =~ " $package " ]]; then
        echo "debian/control builds with $package, which TOVALUMEN_BUILD_PACKAGES lacks" >&2
        exit 1
    fi
done

export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
rm -rf "$folder"
source_dir="$folder/tovalumen-$version"
mkdir -p "$source_dir"
git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
    tar --null -T - -cf - | tar -xmf - -C "$source_dir"

# The package goes beside the source folder. Every file in it dates from
# SOURCE_DATE_EPOCH at the latest (the copies are new, so all of them do).
log="$folder/build.log"
echo "Building the package in $source_dir (log: $log)"
if ! (cd "$source_dir" && dpkg-buildpackage -b -uc -us -J"$(nproc)") >"$log" 2>&1; then
    tail -n 80 "$log" >&2
    echo "The package build failed; the whole log is $log" >&2
    exit 1
fi
deb="$folder/tovalumen_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { echo "No package: $deb" >&2; exit 1; }
echo "Package: $deb"
[ $check -eq 1 ] || exit 0

contents="$folder/contents"
dpkg-deb -x "$deb" "$contents"
echo "== lintian"
lintian --fail-on error --display-info "$deb"
echo "== appstreamcli validate"
appstreamcli validate --no-net --explain "$contents"/usr/share/metainfo/*.metainfo.xml
echo "== desktop-file-validate"
desktop-file-validate "$contents"/usr/share/applications/*.desktop
echo "desktop-file-validate: no complaints"
