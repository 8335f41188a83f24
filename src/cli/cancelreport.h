// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// What a cancelled upload or publish tells the user it left behind: the
// files it stored before the cancel (server or local paths, in order).
QString cancelReport(const QStringList& stored);
