// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Puts "encoder/ffmpeg" into the resource folder: the real ffmpeg, except
// that a run whose output ends in the extension named by the environment
// variable TOVALUMEN_TEST_FAIL fails at once, and that every run is appended
// as a line to the file named by TOVALUMEN_TEST_RUNS when that is set. A real
// encoder cannot be made to fail for one format while the others of the same
// source and settings succeed, and the log shows runs too short to be caught
// among the running processes. Returns the program's path, empty on failure.
QString installFfmpegWrapper(const QString& resourcesFolder);
