// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

// Shows a notification on the desktop through the session bus's
// notification server. Sent without waiting for an answer; without a bus or a
// server nothing happens.
class DesktopNotifier : public QObject
{
    Q_OBJECT
public:
    // Talks to the desktop's session bus.
    explicit DesktopNotifier(QObject* parent = nullptr);
    explicit DesktopNotifier(const QDBusConnection& sessionBus, QObject* parent = nullptr);

    void notify(const QString& summary, const QString& body);

private:
    QDBusConnection m_sessionBus;
};
