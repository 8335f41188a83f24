#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TovaLabs
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when the core library names a Qt type that needs a QGuiApplication:
# the command-line tool runs the core in a QCoreApplication, where such a
# type aborts the process. Pictures are QImage there; the window turns them
# into pixmaps and icons.
set -euo pipefail
cd "${1:-$(dirname "$0")/../..}"
pattern='\bQ(Pixmap|Icon|Bitmap|Cursor|Font|FontMetrics|FontMetricsF|FontDatabase|RawFont|GuiApplication|Application|DesktopServices|Clipboard|Screen|Window|Drag|OpenGL[A-Za-z]*|Widget)\b'
if git grep -n -E "$pattern" -- src/core; then
    echo "src/core names a type that needs a window system (above)." >&2
    exit 1
fi
echo "src/core needs no window system"
