#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TovaLabs
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds into build/ and runs the whole test suite.
# With --sanitize the suite also runs in build-asan/, built with
# AddressSanitizer and UndefinedBehaviorSanitizer (with clang), together with
# the libFuzzer targets, and the tests of the program's parts run once more in
# build-tsan/, built with ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh

sanitize=0
for argument in "$@"; do
    case "$argument" in
        --sanitize) sanitize=1 ;;
        *) echo "usage: scripts/test.sh [--sanitize]" >&2; exit 2 ;;
    esac
done

install_missing_packages "${TOVALUMEN_BUILD_PACKAGES[@]}" "${TOVALUMEN_TEST_PACKAGES[@]}"
export QT_QPA_PLATFORM=offscreen

# run_tests BUILD_DIR [ctest options...]
run_tests() {
    local build_dir=$1
    shift
    (cd "$build_dir" && ctest --output-on-failure --parallel "$(nproc)" "$@")
}

configure_and_build build "${TOVALUMEN_SUITE_OPTIONS[@]}"
run_tests build
if [ $sanitize -eq 1 ]; then
    # clang, so that the libFuzzer targets build too and run briefly as tests.
    CC=clang CXX=clang++ configure_and_build build-asan -DTOVALUMEN_SANITIZE=ON \
        -DCMAKE_BUILD_TYPE=Debug -DTOVALUMEN_BUILD_BENCHMARKS=OFF -DTOVALUMEN_BUILD_FUZZERS=ON
    run_tests build-asan
    # Optimised, as ThreadSanitizer slows what it watches several times; the
    # checks of the sources themselves ran in build/ already. The tests that
    # show pages in Qt WebEngine are left out: Chromium's many threads are
    # not built with the sanitizer, which cannot see how they synchronise
    # and would report its own code.
    CC=gcc CXX=g++ configure_and_build build-tsan -DTOVALUMEN_SANITIZE_THREADS=ON \
        -DTOVALUMEN_BUILD_BENCHMARKS=OFF -DTOVALUMEN_BUILD_FUZZERS=OFF
    run_tests build-tsan -E '^(clang_format|setup_configure|core_without_window_system)$' \
        -LE '^web_engine$'
fi
