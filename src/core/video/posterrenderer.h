// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// The poster at the output size, fitted the way the video is: cropped to the
// target's aspect ratio for the crop method, otherwise scaled inside it with
// black bars. A null poster gives a black picture; a target without an area
// gives a null image. Works on images so that the publish thread can use it.
QImage resizePoster(const QImage& poster, const QSize& target, const QString& resizeMethod);

// A picture file for the poster; a null image and, in `error`, why it cannot
// be read, naming the file (the system's reason, or the picture's fault).
QImage readPosterPicture(const QString& path, QString* error);
