// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QVariantMap>

class VideoEncoder;

// Knows how one output format is made: turns a source, an output path and the
// encoder parameter map into a ready-to-start encoder. The format's file
// extension is the format registry's (webformat.h).
class VideoEncoderBuilder
{
public:
    virtual ~VideoEncoderBuilder() = default;

    // A new encoder; the caller owns it.
    virtual VideoEncoder* createEncoder(const QString& input, const QString& output,
                                        QVariantMap& parameters) const = 0;
};
