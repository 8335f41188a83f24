// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "util/browsersupport.h"

#include <QString>
#include <QVector>

#include <array>

class VideoEncoderBuilder;

// One web format and everything the program knows about it: the key of its
// file in the settings, project and publish maps, its name on the command
// line, the extension of its encoded file, the type a page declares for it,
// the key of its address on a published page, the builder that makes it,
// what its encoder costs, whether the Flash fallback plays it and the
// releases of each browser that play it. Every other part asks this table.
struct WebFormat
{
    QString key;
    QString name;
    QString extension;
    // The type a page declares: with the codecs where every file of the
    // format holds the same ones, the bare container type where they are
    // read from the file.
    QString mimeType;
    // Names the codecs of an encoded file (empty when it cannot tell); null
    // where the type names them.
    QString (*readCodecs)(const QString& path);
    QString label;
    QString addressKey;
    // A new builder; the caller owns it.
    VideoEncoderBuilder* (*createBuilder)();
    // What its encoder costs beside the others when the formats run at once
    // (see encoderschedule.h): CPU seconds for 20 s of 1280x720 video at the
    // default quality, and whether ffmpeg can spread it over several threads.
    double cost;
    bool threaded;
    // Whether the Flash fallback player of a published page plays this
    // format's file (it plays one file only).
    bool playsInFlash;
    // Where each browser of the support table plays the format, by the
    // browser's index (see browsersupport.h): from which release, up to
    // which where current releases no longer do, and whether only with a
    // hardware decoder; an invalid first release where none plays it.
    std::array<FormatSupport, BROWSER_COUNT> browsers;
};

// The formats in the order a page offers them, the smallest file first: a
// browser plays the first source it can.
const QVector<WebFormat>& webFormats();
// The format with this settings key, or null.
const WebFormat* findWebFormat(const QString& key);
// The format with this command-line name, or null.
const WebFormat* findWebFormatByName(const QString& name);
// The format whose file the Flash fallback plays.
const WebFormat& flashPlayedFormat();
