#pragma once

#include <QList>
#include <QString>

// Ids of the running processes whose command line has an argument containing
// the given text (read from /proc).
QList<qint64> processesWithArgument(const QString& text);

// Ids of the running processes whose parent is the given process.
QList<qint64> childProcesses(qint64 parent);
