// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

// How long a file plays by the packets it holds, in milliseconds from the
// file's start: the end of the last picture or sound packet that can be read.
// A header tells what the muxer meant to write, and a WebM or MP4 cut short
// by a full disk keeps the whole length there; only the packets tell what
// was written. Every packet is read, without decoding: the index of a cut
// MP4 names samples that are not there. -1 when the file cannot be opened.
qint64 packetLength(const QString& path);
