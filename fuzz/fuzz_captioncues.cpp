// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "captions/captioncharset.h"
#include "captions/captioncues.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

// Reads arbitrary bytes as captions of either kind: the cues come in the
// order of their start times, none has an empty line (it would end the cue
// in WebVTT), and what is written reads back as the same cues.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text =
        decodeCaptionText(
            QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<int>(size)),
            QString(), QString())
            .text;
    for (const CaptionSyntax syntax : {CaptionSyntax::SubRip, CaptionSyntax::WebVtt}) {
        QVector<CaptionCue> cues;
        if (!parseCaptionCues(text, syntax, &cues, nullptr))
            continue;
        for (int i = 0; i < cues.size(); ++i) {
            if (cues.at(i).text.isEmpty() || cues.at(i).text.contains(QLatin1String("\n\n")) ||
                (i > 0 && cues.at(i - 1).start > cues.at(i).start))
                __builtin_trap();
        }
        const QVector<CaptionCue> fitted = fitCaptionCues(cues, 10000);
        QVector<CaptionCue> read;
        if (!parseCaptionCues(QString::fromUtf8(writeWebVtt(fitted)), CaptionSyntax::WebVtt, &read,
                              nullptr) ||
            read != fitted)
            __builtin_trap();
    }
    return 0;
}
