// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QVector>

class VideoEncoderBuilder;

// One web format and every name it goes by: the key of its file in the
// settings, project and publish maps, its name on the command line, the
// extension of its encoded file, the type a page declares for it, the key of
// its address on a published page, and the builder that makes it.
struct WebFormat
{
    QString key;
    QString name;
    QString extension;
    // The type a page declares, with the codecs; empty for an MP4, whose
    // type is read from the file.
    QString mimeType;
    QString label;
    QString addressKey;
    // A new builder; the caller owns it.
    VideoEncoderBuilder* (*createBuilder)();
    // What its encoder costs beside the others when the formats run at once
    // (see encoderschedule.h): CPU seconds for 20 s of 1280x720 video at the
    // default quality, and whether ffmpeg can spread it over several threads.
    double cost;
    bool threaded;
};

// The four formats in the order a page offers them: a browser plays the first
// source it can.
const QVector<WebFormat>& webFormats();
// The format with this settings key, or null.
const WebFormat* findWebFormat(const QString& key);
// The format with this command-line name, or null.
const WebFormat* findWebFormatByName(const QString& name);
