// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "video/posterrenderer.h"

#include "encoding/videoencoderparameters.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QRectF>

#include <cmath>

namespace {
// The inner size centred in the outer one; halves of a pixel round away from
// zero so that a one-pixel difference does not always fall on the same side.
QRectF centred(const QSize& inner, const QSize& outer)
{
    // Example: outer width 1920 and inner 1919 give an offset of lround(0.5) = 1; an inner one
    // pixel wider gives lround(-0.5) = -1.
    const QPointF offset(std::lround((outer.width() - inner.width()) * 0.5),
                         std::lround((outer.height() - inner.height()) * 0.5));
    return QRectF(offset, QSizeF(inner));
}
} // namespace

QImage resizePoster(const QImage& poster, const QSize& target, const QString& resizeMethod)
{
    if (target.width() <= 0 || target.height() <= 0)
        return QImage();
    QImage result(target, QImage::Format_ARGB32);
    // The poster is drawn over this black, so bars and any see-through parts of the poster stay
    // black.
    result.fill(Qt::black);
    if (poster.isNull())
        return result;

    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (resizeMethod == VideoEncoderParameters::RESIZE_METHOD_CROP) {
        // The largest area of the poster with the target's shape: a 1000x1000 poster for 1920x1080
        // gives a band of about 1000x562, centred vertically and stretched over the whole result.
        const QSize band = target.scaled(poster.size(), Qt::KeepAspectRatio);
        painter.drawImage(QRectF(result.rect()), poster, centred(band, poster.size()));
    } else {
        // Example: a 1000x1000 poster into 1920x1080 is drawn 1080x1080 at x 420, leaving bars at
        // the sides.
        const QSize fitted = poster.size().scaled(target, Qt::KeepAspectRatio);
        painter.drawImage(centred(fitted, target), poster);
    }
    return result;
}

QImage readPosterPicture(const QString& path, QString* error)
{
    QFile file(path);
    QImage picture;
    QString reason;
    // An open failure keeps the system's reason; otherwise the reader's error string is the
    // reason.
    if (!file.open(QIODevice::ReadOnly)) {
        reason = file.errorString();
    } else {
        QImageReader reader(&file);
        picture = reader.read();
        reason = reader.errorString();
    }
    // `error` is written only when the picture is null and a pointer was given.
    if (picture.isNull() && error)
        *error =
            QCoreApplication::translate("PosterPicture", "The picture '%1' cannot be read: %2.")
                .arg(QDir::toNativeSeparators(path), reason);
    return picture;
}
