// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// The codecs of a WebM file as a browser's media type names them
// ("vp09.00.31.08, opus"), one per track in track order. VP9's name carries
// its profile and bit depth, read from the first picture, and its level: the
// lowest whose limits the picture size, the picture rate and the file's
// average bit rate keep to.

// From the first bytes of a file (the header, the tracks and the start of
// the first cluster) and the whole file's size. Empty when a track's codec is
// not one this reader names (V_VP9, A_OPUS), something it needs is missing
// or the bytes are damaged: a wrong or partial list is worse than none.
QString webmCodecsOf(const QByteArray& head, qint64 fileSize);

// From a file: reads its head and names its codecs.
QString readWebmCodecs(const QString& path);
