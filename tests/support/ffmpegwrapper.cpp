// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ffmpegwrapper.h"

#include "testmedia.h"

#include <QDir>
#include <QFile>

// Writes a shell script that logs and can fail a run by its last argument, then hands every
// argument unchanged to the real ffmpeg; returns an empty string when the folder, the write or the
// permissions cannot be set up.
QString installFfmpegWrapper(const QString& resourcesFolder)
{
    // The loop `for last; do :; done` leaves the final argument, which is ffmpeg's output file, in
    // $last; `exec` replaces the shell, so the encoder's exit status becomes the wrapper's own.
    const QByteArray wrapper = "#!/bin/sh\n"
                               "for last; do :; done\n"
                               "if [ -n \"$TOVALUMEN_TEST_RUNS\" ]; then\n"
                               "  echo \"$last\" >> \"$TOVALUMEN_TEST_RUNS\"\n"
                               "fi\n"
                               "if [ -n \"$TOVALUMEN_TEST_FAIL\" ]; then\n"
                               "  case \"$last\" in *.\"$TOVALUMEN_TEST_FAIL\")\n"
                               "    echo 'Encoder unavailable' >&2; exit 1;;\n"
                               "  esac\n"
                               "fi\n"
                               "exec '" +
        QFile::encodeName(TestMedia::ffmpegProgram()) + "' \"$@\"\n";
    const QString program = resourcesFolder + QStringLiteral("/encoder/ffmpeg");
    QFile file(program);
    if (!QDir().mkpath(resourcesFolder + QStringLiteral("/encoder")) ||
        !file.open(QIODevice::WriteOnly) || file.write(wrapper) != wrapper.size())
        return QString();
    file.close();
    // The owner must be able to execute the script, and the shebang line makes /bin/sh run it.
    if (!file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return QString();
    return program;
}
