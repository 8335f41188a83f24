#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TovaLabs
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages a command needs, when any is missing, and
# configures and builds a build folder. Sourced by run.sh, test.sh, bench.sh
# and fuzz.sh.
set -euo pipefail

# What building and running the program need (python3: the language files'
# update target; DejaVu: the accented and Cyrillic letters of the translations;
# qt6-base-private-dev: the X11 user time a window brought to the front needs;
# libqt6webenginecore6-bin: the process that renders the wizard's preview;
# qt6-svg-dev: the SVG window icon; libuchardet-dev: the encoding of captions
# files that are not UTF-8).
TOVALUMEN_BUILD_PACKAGES=(
    cmake g++ make pkg-config
    qt6-base-dev qt6-base-private-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
    qt6-5compat-dev qt6-webengine-dev libqt6webenginecore6-bin qt6-svg-dev
    libavformat-dev libavcodec-dev libavutil-dev libswscale-dev ffmpeg
    libcrypto++-dev
    libssh-dev
    libuchardet-dev
    haxe
    python3
    fonts-dejavu-core
)

# What the tests, the sanitizer build, the fuzzers and the benchmarks add
# (dbus: the tests start a bus daemon of their own; proftpd-basic: a second
# real FTP server, which the tests start on a port of their own; lftp and
# curl: the FTP clients the benchmark measures us against; xdotool and
# x11-utils look at the windows of the program started on a virtual X server).
TOVALUMEN_TEST_PACKAGES=(
    clang clang-14 libclang-rt-14-dev clang-format
    xvfb xauth python3-pyftpdlib python3-openssl openssl chromium dbus
    proftpd-basic lftp curl
    xdotool x11-utils
)

# What making the Debian package (scripts/package.sh) adds, with the checks
# of its result.
TOVALUMEN_PACKAGE_PACKAGES=(
    dpkg-dev debhelper lintian appstream desktop-file-utils
)

# The options of build/, the folder run.sh and test.sh share: the suite's
# build compiles the benchmarks too, so that it notices one that no longer
# builds (scripts/bench.sh runs them, from an optimised build of its own).
TOVALUMEN_SUITE_OPTIONS=(-DTOVALUMEN_BUILD_BENCHMARKS=ON)

# missing_packages PACKAGE...: those of the packages that are not installed.
missing_packages() {
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            echo "$package"
        fi
    done
}

# install_missing_packages PACKAGE...
install_missing_packages() {
    local missing
    mapfile -t missing < <(missing_packages "$@")
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || { echo "Need root or sudo to install: ${missing[*]}" >&2; return 1; }
        sudo=(sudo)
    fi
    "${sudo[@]}" apt-get update
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
}

# configure BUILD_DIR [cmake options...]: configures the folder when it has
# not been, or was configured with other options or compilers. Its cache is
# then started afresh, so that an option left out goes back to its default.
configure() {
    local build_dir=$1
    shift
    local wanted stamp="$build_dir/.tovalumen-configuration"
    wanted=$(printf '%s\n' "CC=${CC:-}" "CXX=${CXX:-}" "$@")
    if [ -f "$build_dir/Makefile" ] && [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$wanted" ]; then
        return 0
    fi
    rm -f "$build_dir/CMakeCache.txt" "$stamp"
    cmake -S . -B "$build_dir" "$@"
    printf '%s\n' "$wanted" >"$stamp"
}

# configure_and_build BUILD_DIR [--target TARGET] [cmake options...]
configure_and_build() {
    local build_dir=$1
    shift
    local target=()
    if [ "${1:-}" = --target ]; then
        target=(--target "$2")
        shift 2
    fi
    configure "$build_dir" "$@"
    cmake --build "$build_dir" --parallel "$(nproc)" "${target[@]}"
}
