// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dbusdaemonfixture.h"
#include "desktop/desktopnotifier.h"
#include "recordingdbusservice.h"
#include "warninglog.h"

#include <QCoreApplication>
#include <QTest>

// No notification server runs in a headless test: a private bus carries a
// recording stand-in for one.
class TestDesktopNotifier : public QObject
{
    Q_OBJECT
private slots:
    // Each test gets a bus of its own that cleanup stops again, so no registered name carries over
    // from one test to the next.
    void init();
    void cleanup();
    void notificationsCarryTheirTexts();
    void withoutServerNothingFails();
    void withoutBusNothingHappens();

private:
    DBusDaemonFixture m_bus;
};

void TestDesktopNotifier::init()
{
    QVERIFY2(m_bus.start(), qPrintable(m_bus.errorString()));
}

void TestDesktopNotifier::cleanup()
{
    m_bus.stop();
}

void TestDesktopNotifier::notificationsCarryTheirTexts()
{
    // The recording service takes the well-known notifications name and object path on the private
    // bus, where the notifier looks for them.
    RecordingDBusService server(m_bus.connect(), QStringLiteral("org.freedesktop.Notifications"),
                                QStringLiteral("/org/freedesktop/Notifications"));
    QVERIFY(server.isRegistered());
    // Each Notify is answered with the number of calls recorded so far, as the notification id.
    server.answer(QStringLiteral("Notify"), [&server](const RecordingDBusService::Call&) {
        return QVariantList {QVariant::fromValue(quint32(server.calls().size()))};
    });

    DesktopNotifier notifier(m_bus.connect());
    notifier.notify(QStringLiteral("Conversion finished"),
                    QStringLiteral("holiday.mov is converted and published."));
    notifier.notify(QStringLiteral("Conversion failed"), QStringLiteral("Théâtre <b>&</b> \"ü\""));
    // The calls reach the server through the event loop, so the count is polled until it reaches
    // 2.
    QTRY_COMPARE(server.calls().size(), 2);

    const QString application = QCoreApplication::applicationName();
    const QVariantMap hints {{QStringLiteral("desktop-entry"), QStringLiteral("tovalumen")}};
    // The expected arguments follow the freedesktop Notify order: application name, the id to
    // replace (0 for none), icon, summary, body, no actions, a desktop-entry hint and the timeout
    // -1. The second body shows that markup and non-ASCII text are passed on unchanged.
    const QList<QVariantList> expected {
        {application, quint32(0), QStringLiteral("tovalumen"),
         QStringLiteral("Conversion finished"),
         QStringLiteral("holiday.mov is converted and published."), QStringList(), hints, -1},
        {application, quint32(0), QStringLiteral("tovalumen"), QStringLiteral("Conversion failed"),
         QStringLiteral("Théâtre <b>&</b> \"ü\""), QStringList(), hints, -1}};
    for (int i = 0; i < expected.size(); ++i) {
        const RecordingDBusService::Call& call = server.calls().at(i);
        QCOMPARE(call.path, QStringLiteral("/org/freedesktop/Notifications"));
        QCOMPARE(call.interface, QStringLiteral("org.freedesktop.Notifications"));
        QCOMPARE(call.member, QStringLiteral("Notify"));
        QCOMPARE(call.arguments, expected.at(i));
    }
}

void TestDesktopNotifier::withoutServerNothingFails()
{
    DesktopNotifier notifier(m_bus.connect());
    // This call finds no owner of the name on the bus, and it must neither fail nor be queued for
    // later.
    notifier.notify(QStringLiteral("Conversion finished"), QStringLiteral("Nobody listens."));

    // A server that comes later gets the next notification, and only that.
    RecordingDBusService server(m_bus.connect(), QStringLiteral("org.freedesktop.Notifications"),
                                QStringLiteral("/org/freedesktop/Notifications"));
    QVERIFY(server.isRegistered());
    notifier.notify(QStringLiteral("Second"), QStringLiteral("Heard."));
    QTRY_COMPARE(server.calls().size(), 1);
    // Argument 3 of Notify is the summary, so the one recorded call is the notification sent after
    // the server appeared.
    QCOMPARE(server.calls().first().arguments.at(3).toString(), QStringLiteral("Second"));
}

void TestDesktopNotifier::withoutBusNothingHappens()
{
    // Read at the first use of the desktop's buses, which is this one.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tovalumen-session-bus");
    // The log starts before the notifier is built, so any message from the failing bus connection
    // would be caught.
    const WarningLog warnings;
    {
        // A default-constructed notifier uses the desktop's session bus, which the address above
        // makes unreachable.
        DesktopNotifier notifier;
        notifier.notify(QStringLiteral("Conversion finished"), QStringLiteral("Nowhere to go."));
    }
    QCOMPARE(warnings.messages(), QStringList());
}

QTEST_GUILESS_MAIN(TestDesktopNotifier)
#include "tst_desktopnotifier.moc"
