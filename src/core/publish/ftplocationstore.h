// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "publish/ftplocation.h"

#include <QList>
#include <QString>

// The FTP locations the user saved, as the settings keep them under
// "FtpList": the publish dialog offers them, the location manager edits them
// and the command line reaches a server by a location's name. The passwords
// stay enciphered throughout.
class FtpLocationStore
{
public:
    // Reads the locations from the application's settings.
    FtpLocationStore();
    // Begins with these locations instead of the saved ones.
    explicit FtpLocationStore(QList<FtpLocation> locations);

    const QList<FtpLocation>& locations() const { return m_locations; }
    QList<FtpLocation>& locations() { return m_locations; }
    // The first location of that name (case-sensitive), or null.
    const FtpLocation* find(const QString& name) const;

    // Writes the locations into the application's settings, in place of the
    // ones there.
    void save() const;

private:
    QList<FtpLocation> m_locations;
};
