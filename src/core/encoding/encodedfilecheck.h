// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

// Whether an encoded file's length, in milliseconds, is that of its source:
// encoders pad the sound to whole blocks and end the picture on a whole
// frame, so a little less is no fault, while a file cut short by a full disk
// or a killed encoder falls well outside. A longer file is no fault: the
// source's container may tell too short a length, as MPEG program streams
// whose clock starts again midway do.
bool lengthsAgree(qint64 encoded, qint64 source);

// Why the file is not a whole encoding of a source that plays sourceLength
// milliseconds (0: not known, then only that the file exists, is not empty and
// opens as a video is checked); empty when it is whole. The length is that of
// the packets in the file, not the one its header tells (see packetLength()).
// ffmpeg may end with success after failing to write, so its exit code alone
// proves nothing.
QString checkEncodedFile(const QString& path, qint64 sourceLength);

// The name an output is encoded under until it is found whole: hidden, in the
// folder it will stay in, with its extension kept (ffmpeg picks the container
// by it).
QString partialFileName(const QString& path);

// Gives the whole partial file its own name; the reason for the user when it
// cannot be renamed, empty otherwise.
QString finishPartialFile(const QString& path);
