// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// Why ffmpeg failed, from the log of its run (the command line, then all it
// printed), leaving out status lines, the closing summary, "Conversion
// failed!" and `ownLine` (the program's own name and version that the
// runner writes into the log). When the run got as far as encoding, the
// first lines after its "Press [q]" prompt, where the cause comes before
// its consequences; otherwise the last lines, where ffmpeg's refusal of its
// command line stands. None when the log tells nothing.
QStringList ffmpegFailureReason(const QString& log, const QString& ownLine);
