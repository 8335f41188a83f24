#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TovaLabs
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what building and running need, builds the program into build/
# and starts TovaLumen.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh

install_missing_packages "${TOVALUMEN_BUILD_PACKAGES[@]}"
configure_and_build build --target tovalumen "${TOVALUMEN_SUITE_OPTIONS[@]}"
exec build/bin/tovalumen "$@"
