// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzzfiles.h"
#include "publish/webmcodecs.h"

#include <QRegularExpression>

#include <cstddef>
#include <cstdint>

// Published WebM files come from the encoders, but a damaged or foreign file
// in the cache must not crash the publish: any bytes give a well-formed codecs
// list or nothing, from the bytes alone and from a file alike.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QRegularExpression wellFormed(QStringLiteral(
        "^((vp09\\.0[0-3]\\.(1[01]|2[01]|3[01]|4[01]|5[012]|6[012])\\.(08|10|12)|opus)"
        "(, (?!$)|$))*$"));
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<int>(size));
    const QString fromBytes = webmCodecsOf(bytes, bytes.size());
    const QString fromFile =
        readWebmCodecs(writeScratchFile(QStringLiteral("clip.webm"), data, size));
    if (!wellFormed.match(fromBytes).hasMatch() || fromFile != fromBytes)
        __builtin_trap();
    // However large the rest of the file, the head names the same codecs or
    // none: only the bit rate may raise a level.
    const QString fromHead = webmCodecsOf(bytes, qint64(bytes.size()) * 1000);
    if (!wellFormed.match(fromHead).hasMatch())
        __builtin_trap();
    return 0;
}
