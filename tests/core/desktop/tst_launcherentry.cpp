// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dbusdaemonfixture.h"
#include "desktop/launcherentry.h"
#include "warninglog.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QTest>

// A task bar on a private bus: a connection that hears the launcher-entry
// signals.
class TestLauncherEntry : public QObject
{
    Q_OBJECT
public slots:
    // This records every Update signal that the connection set up in progressReachesTheTaskBar
    // delivers.
    void heard(const QDBusMessage& message) { m_heard << message; }

private slots:
    void init();
    void cleanup();
    void progressReachesTheTaskBar();
    void withoutBusNothingHappens();

private:
    DBusDaemonFixture m_bus;
    QList<QDBusMessage> m_heard;
};

void TestLauncherEntry::init()
{
    // The list is cleared here because the object lives through all the tests, and signals from an
    // earlier one must not be counted.
    m_heard.clear();
    QVERIFY2(m_bus.start(), qPrintable(m_bus.errorString()));
}

void TestLauncherEntry::cleanup()
{
    m_bus.stop();
}

void TestLauncherEntry::progressReachesTheTaskBar()
{
    QDBusConnection taskBar = m_bus.connect();
    // The empty service and path match Update signals from any sender and any object.
    QVERIFY(taskBar.connect(QString(), QString(),
                            QStringLiteral("com.canonical.Unity.LauncherEntry"),
                            QStringLiteral("Update"), this, SLOT(heard(QDBusMessage))));

    LauncherEntry entry(m_bus.connect());
    entry.setProgress(0.35);
    entry.setProgress(0.3502); // no news for the task bar
    entry.setProgress(1.7); // past the end is the end
    entry.clear();
    entry.clear();
    // The five calls give three signals: 0.35, 1.7 held to 1.0, and one clear. The tiny step and
    // the second clear send nothing.
    QTRY_COMPARE(m_heard.size(), 3);
    // Nothing more comes.
    QTest::qWait(200);
    QCOMPARE(m_heard.size(), 3);

    const QList<QVariantMap> expected {
        {{QStringLiteral("progress"), 0.35}, {QStringLiteral("progress-visible"), true}},
        {{QStringLiteral("progress"), 1.0}, {QStringLiteral("progress-visible"), true}},
        {{QStringLiteral("progress-visible"), false}}};
    for (int i = 0; i < expected.size(); ++i) {
        const QDBusMessage& message = m_heard.at(i);
        QCOMPARE(message.type(), QDBusMessage::SignalMessage);
        QCOMPARE(message.arguments().size(), 2);
        // The first argument names the program by the application URI of its desktop file.
        QCOMPARE(message.arguments().at(0).toString(),
                 QStringLiteral("application://tovalumen.desktop"));
        QVariantMap properties;
        // The property map arrives as an unread QDBusArgument and has to be streamed out before it
        // can be compared.
        message.arguments().at(1).value<QDBusArgument>() >> properties;
        QCOMPARE(properties, expected.at(i));
    }
}

void TestLauncherEntry::withoutBusNothingHappens()
{
    // Read at the first use of the desktop's buses, which is this one.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tovalumen-session-bus");
    const WarningLog warnings;
    {
        // A default-constructed entry uses the session bus, which the address above makes
        // unreachable, and it must stay silent.
        LauncherEntry entry;
        entry.setProgress(0.5);
        entry.clear();
    }
    QCOMPARE(warnings.messages(), QStringList());
}

QTEST_GUILESS_MAIN(TestLauncherEntry)
#include "tst_launcherentry.moc"
