// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMap>
#include <QString>
#include <QVariant>

// Runs the publish job of these parameters into a local folder instead of
// their target: the tree a server publish must match byte for byte. Empty
// when it worked, else the job's error.
QString publishLocally(QMap<QString, QVariant> parameters, const QString& folder);
