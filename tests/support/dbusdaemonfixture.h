// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "temporaryfolder.h"
#include "util/childprocess.h"

#include <QDBusConnection>
#include <QString>
#include <QStringList>

// A private D-Bus message bus for tests: a dbus-daemon of its own, listening
// on a socket in a temporary folder, from start() until stop() or the end of
// the object; it also ends when the test process dies. It starts no services
// of the machine on demand, so only what the test registers answers on it.
class DBusDaemonFixture
{
public:
    DBusDaemonFixture() = default;
    ~DBusDaemonFixture();
    DBusDaemonFixture(const DBusDaemonFixture&) = delete;
    DBusDaemonFixture& operator=(const DBusDaemonFixture&) = delete;

    // Starts the daemon and waits for its address; on failure returns false
    // and errorString() tells why.
    bool start();
    // Closes the connections opened with connect(), then ends the daemon.
    void stop();
    QString address() const { return m_address; }
    QString errorString() const { return m_errorString; }

    // A new connection of this process to the bus. Each is a client of its
    // own, so a service and its caller in one test still talk through the
    // daemon.
    QDBusConnection connect();

private:
    TemporaryFolder m_folder;
    // Ends with the test process, even when that is killed.
    ChildProcess m_process;
    QString m_address;
    QString m_errorString;
    QStringList m_connectionNames;
};
