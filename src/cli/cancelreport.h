#pragma once

#include <QString>
#include <QStringList>

// What a cancelled upload or publish tells the user it left behind: the
// files it stored before the cancel (server or local paths, in order).
QString cancelReport(const QStringList& stored);
