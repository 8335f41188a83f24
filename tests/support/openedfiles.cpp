// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "openedfiles.h"

#include <QDesktopServices>

OpenedFiles::OpenedFiles()
{
    // While set, QDesktopServices hands every file URL it is asked to open to the slot named
    // "open" instead of the desktop.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open");
}

OpenedFiles::~OpenedFiles()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

void OpenedFiles::open(const QUrl& url)
{
    urls << url;
}
