// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class QProcess;

// Ids of the running processes whose command line has an argument containing
// the given text (read from /proc).
QList<qint64> processesWithArgument(const QString& text);

// Ids of the running processes whose parent is the given process.
QList<qint64> childProcesses(qint64 parent);

// The first line a starting process writes on its standard output, trimmed:
// what daemons print once they are ready. Empty when the process ends, or
// the time runs out, first.
QByteArray firstOutputLine(QProcess& process, int timeoutMs);
