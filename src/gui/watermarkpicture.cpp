// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "watermarkpicture.h"

#include "util/miscutils.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>

// Passed to alignSize with the padded text size to set both picture sides.
const QSize WatermarkSizeAligment(8, 8);

QImage renderWatermark(const QString& text)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    const QFontMetrics metrics(font);
    const QRect bounds = metrics.boundingRect(text);
    // A little air on either side keeps the first and last letters clear of
    // the picture's edge.
    const QSize size = alignSize(QSize(bounds.width() + 8, bounds.height()), WatermarkSizeAligment);

    QImage picture(size, QImage::Format_ARGB32);
    // A new QImage's pixels are undefined until filled, so this gives the white ground.
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setFont(font);
    painter.setPen(QColor(81, 66, 66));
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The y is a baseline: the ascent lifts the text so its top sits at the top of the centred
    // band.
    painter.drawText((size.width() - bounds.width()) / 2,
                     metrics.ascent() + (size.height() - bounds.height()) / 2, text);
    return picture;
}

QByteArray watermarkPng(const QString& text)
{
    QByteArray png;
    QBuffer buffer(&png);
    // QBuffer writes into png only once opened for writing.
    buffer.open(QIODevice::WriteOnly);
    renderWatermark(text).save(&buffer, "PNG");
    return png;
}
