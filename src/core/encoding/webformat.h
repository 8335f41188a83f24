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
// what its encoder costs, whether the Flash fallback plays it and the oldest
// release of each browser that plays it. Every other part asks this table.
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
    // Whether the Flash fallback player of a published page plays this
    // format's file (it plays one file only).
    bool playsInFlash;
    // The oldest release of each browser of the support table, by the
    // browser's index (see browsersupport.h), that plays the format; an
    // invalid version where no release does.
    std::array<Version, BROWSER_COUNT> browsers;
};

// The four formats in the order a page offers them: a browser plays the first
// source it can.
const QVector<WebFormat>& webFormats();
// The format with this settings key, or null.
const WebFormat* findWebFormat(const QString& key);
// The format with this command-line name, or null.
const WebFormat* findWebFormatByName(const QString& name);
// The format whose file the Flash fallback plays.
const WebFormat& flashPlayedFormat();
