#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TovaLabs
# SPDX-License-Identifier: GPL-3.0-or-later
# configure() of scripts/setup.sh on a scratch build folder: it configures a
# new folder, leaves one configured with the same options alone, applies a new
# option, and puts an option left out back to its default.
set -euo pipefail
cd "$1"
source scripts/setup.sh
build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
option() { grep "^TOVALUMEN_BUILD_BENCHMARKS:BOOL=" "$build/CMakeCache.txt" | cut -d= -f2; }

configure "$build" >/dev/null
[ -f "$build/Makefile" ] || fail "a new folder is not configured"
[ "$(option)" = OFF ] || fail "the benchmarks are built by default"
touch -d '2000-01-01' "$build/CMakeCache.txt"
configure "$build" >/dev/null
[ "$(stat -c %Y "$build/CMakeCache.txt")" = "$(date -d 2000-01-01 +%s)" ] ||
    fail "a folder with the same options is configured again"
configure "$build" -DTOVALUMEN_BUILD_BENCHMARKS=ON >/dev/null
[ "$(option)" = ON ] || fail "a new option is ignored"
configure "$build" >/dev/null
[ "$(option)" = OFF ] || fail "an option left out keeps its old value"
CXX=clang++ configure "$build" >/dev/null
grep -q "^CMAKE_CXX_COMPILER:.*clang++" "$build/CMakeCache.txt" || fail "another compiler is ignored"
echo "configure: all cases pass"
