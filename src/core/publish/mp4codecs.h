// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// The codecs of an MP4 file as a browser's media type names them
// ("avc1.64001F, mp4a.40.2" or "av01.0.05M.08, mp4a.40.2"), one per track in
// track order. A page that states them lets a browser skip a file it cannot
// decode without fetching it; the profile and level are read from the file
// because they follow the encoder's choices (and the output size), not a
// fixed setting.

// From the bytes of a moov atom, header included. Empty when a track's codec
// is not one this reader names (avc1, av01, mp4a) or the atom is damaged: a wrong
// or partial list is worse than none.
QString mp4CodecsOfMoov(const QByteArray& moov);

// From a file: finds its moov atom among the top-level atoms and reads it.
// Empty when the file cannot be read or is not such an MP4.
QString readMp4Codecs(const QString& path);
