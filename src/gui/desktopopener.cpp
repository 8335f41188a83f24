// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktopopener.h"

#include "util/miscutils.h"

#include <QDesktopServices>
#include <QUrl>

void openFile(const QString& path)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void openUrlFile(const QString& path)
{
    const QString url = readShortcutUrl(path);
    // An empty result from readShortcutUrl opens nothing; tolerant parsing accepts addresses with
    // common mistakes such as unescaped spaces.
    if (!url.isEmpty())
        QDesktopServices::openUrl(QUrl(url, QUrl::TolerantMode));
}
