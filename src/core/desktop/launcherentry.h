// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QVariantMap>

// Shows the progress of a long task on the program's task bar entry where the
// desktop offers it: the launcher-entry signal on the session bus that KDE's
// task manager and the docks of GNOME read. Sent without waiting for anyone;
// without a bus nothing happens.
class LauncherEntry : public QObject
{
    Q_OBJECT
public:
    // Talks to the desktop's session bus.
    explicit LauncherEntry(QObject* parent = nullptr);
    explicit LauncherEntry(const QDBusConnection& sessionBus, QObject* parent = nullptr);

    // The share done, 0 to 1; told again only when it has moved by a tenth
    // of a percent or more.
    void setProgress(double done);
    // The entry shows no progress any more.
    void clear();

private:
    void update(const QVariantMap& properties);

    QDBusConnection m_sessionBus;
    // The progress last told, in tenths of a percent; -1 when none shows.
    int m_shown = -1;
};
