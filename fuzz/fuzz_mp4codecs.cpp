// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzzfiles.h"
#include "publish/mp4codecs.h"

#include <QRegularExpression>

#include <cstddef>
#include <cstdint>

// Published MP4 files come from the encoders, but a damaged or foreign file
// in the cache must not crash the publish: any bytes give a well-formed codecs
// list or nothing, as a moov alone and as a whole file alike.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QRegularExpression wellFormed(
        QStringLiteral("^((avc1\\.[0-9A-F]{6}|av01\\.[0-2]\\.[0-3][0-9][MH]\\.(08|10|12)|mp4a\\.[0-"
                       "9A-F]{2}(\\.[0-9]+)?)(, (?!$)|$))*$"));
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<int>(size));
    const QString fromMoov = mp4CodecsOfMoov(bytes);
    const QString fromFile =
        readMp4Codecs(writeScratchFile(QStringLiteral("clip.mp4"), data, size));
    if (!wellFormed.match(fromMoov).hasMatch() || !wellFormed.match(fromFile).hasMatch())
        __builtin_trap();
    // A file that is one moov atom reads as that atom.
    if (bytes.mid(4, 4) == "moov" && !fromMoov.isEmpty() && fromFile != fromMoov)
        __builtin_trap();
    return 0;
}
