// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/desktopnotifier.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>

namespace {
// The name of the installed icon and of the desktop entry.
const char* const DESKTOP_NAME = "tovalumen";
// The server's own choice of how long a notification stays.
const qint32 SERVER_TIMEOUT = -1;
} // namespace

DesktopNotifier::DesktopNotifier(QObject* parent)
    : DesktopNotifier(QDBusConnection::sessionBus(), parent)
{ }

DesktopNotifier::DesktopNotifier(const QDBusConnection& sessionBus, QObject* parent)
    : QObject(parent)
    , m_sessionBus(sessionBus)
{ }

void DesktopNotifier::notify(const QString& summary, const QString& body)
{
    const QString desktopName = QString::fromLatin1(DESKTOP_NAME);
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    call << QCoreApplication::applicationName() << quint32(0) << desktopName << summary << body
         << QStringList() << QVariantMap {{QStringLiteral("desktop-entry"), desktopName}}
         << SERVER_TIMEOUT;
    m_sessionBus.send(call);
}
