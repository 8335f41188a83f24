// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dbusdaemonfixture.h"

#include "processes.h"

#include <QDBusError>

#include <utility>

namespace {
// Any client may own any name and call anything; no service directories, so
// nothing installed on the machine is started on demand.
const char CONFIGURATION[] = R"(<!DOCTYPE busconfig PUBLIC
 "-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

const int START_TIMEOUT_MS = 10000;
} // namespace

DBusDaemonFixture::~DBusDaemonFixture()
{
    stop();
}

bool DBusDaemonFixture::start()
{
    stop();
    const QString configuration =
        m_folder.writeFile(QStringLiteral("bus.conf"),
                           QString::fromLatin1(CONFIGURATION).arg(m_folder.path()).toUtf8());
    if (configuration.isEmpty()) {
        m_errorString = QStringLiteral("Cannot write the bus configuration");
        return false;
    }
    m_process.start(QStringLiteral("dbus-daemon"),
                    {QStringLiteral("--config-file=") + configuration,
                     QStringLiteral("--print-address"), QStringLiteral("--nofork")});
    m_address = QString::fromUtf8(firstOutputLine(m_process, START_TIMEOUT_MS));
    if (!m_address.isEmpty())
        return true;
    // Its complaints are read only here: where it may not raise its file
    // limit it warns about that on every start.
    m_errorString =
        QStringLiteral("dbus-daemon (Debian package dbus) did not start: %1 %2")
            .arg(m_process.errorString(), QString::fromLocal8Bit(m_process.readAllStandardError()));
    stop();
    return false;
}

void DBusDaemonFixture::stop()
{
    for (const QString& name : std::as_const(m_connectionNames))
        QDBusConnection::disconnectFromBus(name);
    m_connectionNames.clear();
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    m_address.clear();
}

QDBusConnection DBusDaemonFixture::connect()
{
    static int connections = 0;
    const QString name = QStringLiteral("tovalumen-test-bus-%1").arg(++connections);
    m_connectionNames.append(name);
    return QDBusConnection::connectToBus(m_address, name);
}
