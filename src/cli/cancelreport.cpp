// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cancelreport.h"

QString cancelReport(const QStringList& stored)
{
    // An empty list means nothing was stored before the cancel.
    if (stored.isEmpty())
        return QStringLiteral("Cancelled; the site is unchanged.");
    // Example: {"a.mp4", "b.webm"} gives "stored before the cancel: a.mp4, b.webm."
    return QStringLiteral("Cancelled; stored before the cancel: %1. Nothing else was changed.")
        .arg(stored.join(QStringLiteral(", ")));
}
