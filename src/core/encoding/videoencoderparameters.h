// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// The keys of the encoder parameter map: what the main window fills in from
// the user's choices, the builders read, the project stores and the cache of
// encoded files is keyed by.
namespace VideoEncoderParameters {
extern const QString SOURCE_SIZE; // QSize of the source video
// QString, the source's transfer characteristic when it is HDR ("smpte2084",
// "arib-std-b67"); absent otherwise.
extern const QString SOURCE_TRANSFER;
extern const QString TARGET_SIZE; // QSize; a side below 1 means the source size
extern const QString TARGET_FORMAT; // QString, the builder's file extension
extern const QString TARGET_QUALITY; // int: -1 low, 0 normal, 1 high
extern const QString RESIZE_METHOD; // QString, one of the RESIZE_METHOD_ values
extern const QString WATERMARK_TEXT; // QString, only when a watermark is on
extern const QString WATERMARK_FILE; // QString, path of the watermark PNG
// QString, the watermark picture's content digest: what the cache keys a
// watermarked output by, since the window draws its picture into a temporary
// file whose path changes every run.
extern const QString WATERMARK_DIGEST;
// A captions file ("VideoFormat" "vtt") is made from a source, not encoded
// with the keys above.
extern const QString CAPTION_SOURCE; // QString, the video or the captions file
extern const QString CAPTION_STREAM; // int, the stream's index; -1 for a file
extern const QString CAPTION_SOURCE_TIME; // qint64, the source's time, ms since 1970
extern const QString CAPTION_SOURCE_SIZE; // qint64, the source's size in bytes
extern const QString CAPTION_VIDEO_LENGTH; // qint64, ms the cues are fitted to
extern const QString CAPTION_ENCODING; // QString, the encoding named for a file, or "detected";
                                       // only for files not valid UTF-8 or named

// Scale to cover the target, then crop.
extern const QString RESIZE_METHOD_CROP;
// Scale to fit inside the target, then pad (letterbox).
extern const QString RESIZE_METHOD_PAD;
// Scale straight to the target size.
extern const QString RESIZE_METHOD_KEEP_RATIO;

// The keys that make up a saved parameter set, in this order. The source size
// is not among them: it follows from the video itself. The transfer is, as
// outputs of HDR sources made before they were mapped to SDR must not be
// taken for ones that are.
extern const QStringList SAVED_ENCODE_PARAMS;
} // namespace VideoEncoderParameters

// Makes a packed output size concrete: (0, 0) is the source size, (0, h) the
// source scaled to height h at its aspect ratio, anything with a width an
// explicit size.
QSize unpackSize(const QSize& packed, const QSize& source);

// Names a watermark picture by its content (see WATERMARK_DIGEST).
QString watermarkDigest(const QByteArray& picture);
// Gives the parameters the watermark picture at path: its path for the
// encoders and its digest for the cache. False, leaving the parameters as they
// were, when the file cannot be read.
bool setWatermarkFile(QVariantMap& parameters, const QString& path);
