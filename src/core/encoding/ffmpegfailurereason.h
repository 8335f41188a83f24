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

// A file the system refused to ffmpeg, and the system's word for why ("No
// space left on device", "Permission denied"...).
struct FFmpegFileError
{
    QString file;
    QString reason;
};

// The first such refusal the log tells of, as ffmpeg reports them: a line
// that ends with ": " and the reason, naming the file before it where it
// names one ("/srv/in.mp4: No such file or directory", "Error writing trailer
// of /tmp/a.webm: No space left on device"), else taken to be about the
// output ("av_interleaved_write_frame(): No space left on device"). Empty
// when there is none: other causes ("Invalid argument") are ffmpeg's own
// and are left to the log.
FFmpegFileError ffmpegFileError(const QString& log, const QString& output);
