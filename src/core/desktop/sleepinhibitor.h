// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <QString>

class QDBusMessage;
class QDBusPendingCallWatcher;

// Keeps the session from suspending or idling into sleep while held, through
// the first desktop service on D-Bus that grants it: the desktop portal, else
// logind on the system bus, else the screen saver. Every call is asynchronous,
// so a slow or silent service never holds up the caller; without a bus or a
// service nothing happens. Lives in the thread of the application object.
class SleepInhibitor : public QObject
{
    Q_OBJECT
public:
    enum class Service { None, Portal, Login, ScreenSaver };

    // Talks to the desktop's session bus and to the system bus.
    explicit SleepInhibitor(QObject* parent = nullptr);
    SleepInhibitor(const QDBusConnection& sessionBus, const QDBusConnection& systemBus,
                   QObject* parent = nullptr);
    // Gives back what is held, and what is still being granted once it is.
    ~SleepInhibitor() override;

    // Asks for the inhibition unless it is held or asked for already. The
    // reason is what the desktop shows to explain it.
    void acquire(const QString& reason);
    // Gives the inhibition back, also one that is still being granted.
    void release();

    bool isHeld() const { return m_held.service != Service::None; }
    // An answer from a service is still awaited.
    bool isPending() const { return m_watcher != nullptr; }
    // The service that granted the inhibition held now.
    Service service() const { return m_held.service; }

signals:
    void heldChanged(bool held);

private:
    // What a service granted, with what it takes to give it back.
    struct Inhibition
    {
        Service service = Service::None;
        // The portal's request object, or the screen saver's object.
        QString objectPath;
        quint32 cookie = 0;
        // logind ends the inhibition when the last copy of it is closed.
        QDBusUnixFileDescriptor file;
    };

    static Inhibition grantedBy(int attempt, const QDBusMessage& reply);
    static void giveBack(const QDBusConnection& sessionBus, const Inhibition& inhibition);

    void request(int attempt);
    void answered(QDBusPendingCallWatcher* watcher);
    void handOverPendingAnswer();

    QDBusConnection m_sessionBus;
    QDBusConnection m_systemBus;
    QString m_reason;
    bool m_wanted = false;
    int m_attempt = 0;
    QDBusPendingCallWatcher* m_watcher = nullptr;
    Inhibition m_held;
};
