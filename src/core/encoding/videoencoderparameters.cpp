// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "encoding/videoencoderparameters.h"

#include <QCryptographicHash>
#include <QFile>

#include <limits>

namespace VideoEncoderParameters {
// These strings are the actual map keys, and thus what stored parameter sets and cached outputs
// are matched by, so changing one orphans what was saved under it.
const QString SOURCE_SIZE = QStringLiteral("SourceSize");
const QString SOURCE_TRANSFER = QStringLiteral("SourceTransfer");
const QString TARGET_SIZE = QStringLiteral("TargetSize");
const QString TARGET_FORMAT = QStringLiteral("VideoFormat");
const QString TARGET_QUALITY = QStringLiteral("VideoQuality");
const QString RESIZE_METHOD = QStringLiteral("ResizeMethod");
const QString WATERMARK_TEXT = QStringLiteral("WatermarkText");
const QString WATERMARK_FILE = QStringLiteral("WatermarkFile");
const QString WATERMARK_DIGEST = QStringLiteral("WatermarkDigest");
const QString CAPTION_SOURCE = QStringLiteral("CaptionSource");
const QString CAPTION_STREAM = QStringLiteral("CaptionStream");
const QString CAPTION_SOURCE_TIME = QStringLiteral("CaptionSourceTime");
const QString CAPTION_SOURCE_SIZE = QStringLiteral("CaptionSourceSize");
const QString CAPTION_VIDEO_LENGTH = QStringLiteral("CaptionVideoLength");
const QString CAPTION_ENCODING = QStringLiteral("CaptionEncoding");

// The values stored under RESIZE_METHOD.
const QString RESIZE_METHOD_CROP = QStringLiteral("ResizeCrop");
const QString RESIZE_METHOD_PAD = QStringLiteral("ResizePad");
const QString RESIZE_METHOD_KEEP_RATIO = QStringLiteral("KeepRatio");

const QStringList SAVED_ENCODE_PARAMS = {
    TARGET_SIZE,         TARGET_FORMAT,       TARGET_QUALITY,       RESIZE_METHOD,
    WATERMARK_TEXT,      WATERMARK_DIGEST,    CAPTION_SOURCE,       CAPTION_STREAM,
    CAPTION_SOURCE_TIME, CAPTION_SOURCE_SIZE, CAPTION_VIDEO_LENGTH, CAPTION_ENCODING,
    SOURCE_TRANSFER};
} // namespace VideoEncoderParameters

// With packed (0, 360) and a 1920 x 1080 source, the width bound is never reached, so the height
// decides and the result is 640 x 360. A packed size with any nonzero width comes back unchanged,
// even when its height is 0.
QSize unpackSize(const QSize& packed, const QSize& source)
{
    if (packed.width() != 0)
        return packed;
    if (packed.height() == 0)
        return source;
    return source.scaled(QSize(std::numeric_limits<int>::max(), packed.height()),
                         Qt::KeepAspectRatio);
}

QString watermarkDigest(const QByteArray& picture)
{
    // SHA-256 as 64 hex digits: the same picture gets the same digest wherever it is stored.
    return QString::fromLatin1(
        QCryptographicHash::hash(picture, QCryptographicHash::Sha256).toHex());
}

bool setWatermarkFile(QVariantMap& parameters, const QString& path)
{
    QFile file(path);
    // Both failure returns come before any insert, so a failed call leaves the map as it was.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray picture = file.readAll();
    // A read error partway through would otherwise give the digest of a truncated picture.
    if (file.error() != QFileDevice::NoError)
        return false;
    parameters.insert(VideoEncoderParameters::WATERMARK_FILE, path);
    parameters.insert(VideoEncoderParameters::WATERMARK_DIGEST, watermarkDigest(picture));
    return true;
}
