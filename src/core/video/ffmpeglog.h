// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Sends the FFmpeg libraries' complaints about damaged files to the debug log
// (category "tovalumen.video") instead of standard error; the callers show
// the failures that matter to the user. Done once, whoever asks first.
void routeFFmpegLog();
