#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TovaLabs
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the benchmarks into build-bench/ (an optimised build) and runs them
# one after another; pass names to run only those.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
install_missing_packages "${TOVALUMEN_BUILD_PACKAGES[@]}" "${TOVALUMEN_TEST_PACKAGES[@]}"
configure_and_build build-bench -DCMAKE_BUILD_TYPE=Release -DTOVALUMEN_BUILD_BENCHMARKS=ON
export QT_QPA_PLATFORM=offscreen
for bench in build-bench/bin/bench_*; do
    name=$(basename "$bench")
    if [ $# -gt 0 ] && [[ ! " $* " =~ " $name " ]]; then continue; fi
    echo "== $name"
    "$bench"
done
