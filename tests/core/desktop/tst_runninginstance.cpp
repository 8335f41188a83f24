// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dbusdaemonfixture.h"
#include "desktop/runninginstance.h"
#include "recordingdbusservice.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

// The program's door on the session bus, on a private bus: each connection
// stands for one start of the program.
class TestRunningInstance : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void laterStartHandsItsFilesToTheFirst_data();
    void laterStartHandsItsFilesToTheFirst();
    void theNameIsFreeWhenTheFirstEnds();
    void aStrangerOnTheNameTakesNoFiles();
    void withoutBusThereIsNoClaim();

private:
    // Each m_bus.connect() opens one more connection to the same private bus, which stands for one
    // more start of the program.
    DBusDaemonFixture m_bus;
};

void TestRunningInstance::init()
{
    QVERIFY2(m_bus.start(), qPrintable(m_bus.errorString()));
}

void TestRunningInstance::cleanup()
{
    m_bus.stop();
}

void TestRunningInstance::laterStartHandsItsFilesToTheFirst_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::newRow("one") << QStringList {QStringLiteral("/videos/summer holiday.mp4")};
    QTest::newRow("several, in order")
        << QStringList {QStringLiteral("/videos/b.mov"), QStringLiteral("/videos/a.mov"),
                        QStringLiteral("/Видео/ü ç.mkv")};
    // An empty list is still handed over, and it gives one request that carries no files.
    QTest::newRow("none: only to the front") << QStringList();
}

void TestRunningInstance::laterStartHandsItsFilesToTheFirst()
{
    QFETCH(QStringList, files);
    QString error;
    // On the free bus the first connection gets the name and answers for it from then on.
    RunningInstance first(m_bus.connect());
    QCOMPARE(first.claim(&error), RunningInstance::Claim::Served);
    // Claiming again changes nothing.
    QCOMPARE(first.claim(&error), RunningInstance::Claim::Served);
    // The spy starts after both claims, so it counts only requests that come from the later start.
    QSignalSpy requests(&first, &RunningInstance::openRequested);

    RunningInstance later(m_bus.connect());
    QCOMPARE(later.claim(&error), RunningInstance::Claim::ServedElsewhere);
    // handOver calls Open on the holder of the name. The files arrive in one request, in their
    // given order, and non-ASCII paths come through intact.
    QVERIFY2(later.handOver(files, &error), qPrintable(error));
    // The request is counted at once, with no waiting, so it is expected to be delivered by the
    // time handOver returns.
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().first().toStringList(), files);
}

void TestRunningInstance::theNameIsFreeWhenTheFirstEnds()
{
    QString error;
    auto first = std::make_unique<RunningInstance>(m_bus.connect());
    QCOMPARE(first->claim(&error), RunningInstance::Claim::Served);
    // Destroying the first instance has to free the name, or the next claim would get
    // ServedElsewhere.
    first.reset();

    RunningInstance next(m_bus.connect());
    QCOMPARE(next.claim(&error), RunningInstance::Claim::Served);
    // The object went with the name: nothing answers for the first any more.
    RunningInstance later(m_bus.connect());
    QSignalSpy requests(&next, &RunningInstance::openRequested);
    // The handover has to reach the new holder through its own object, which is what the spy on
    // next proves.
    QVERIFY2(later.handOver({QStringLiteral("/v.mp4")}, &error), qPrintable(error));
    QCOMPARE(requests.size(), 1);
}

void TestRunningInstance::aStrangerOnTheNameTakesNoFiles()
{
    // A program that holds the name but serves no such method (an older
    // version, say): the later start must learn that, to open a window of
    // its own.
    RecordingDBusService stranger(m_bus.connect(),
                                  QString::fromLatin1(RunningInstance::SERVICE_NAME),
                                  QString::fromLatin1(RunningInstance::OBJECT_PATH));
    QVERIFY(stranger.isRegistered());
    QString error;
    RunningInstance later(m_bus.connect());
    // The name is owned by the recording service, so the claim still reports ServedElsewhere.
    QCOMPARE(later.claim(&error), RunningInstance::Claim::ServedElsewhere);
    QVERIFY(!later.handOver({QStringLiteral("/v.mp4")}, &error));
    QVERIFY(!error.isEmpty());
    // The Open call did reach the holder, yet handOver returns false and sets the error, because
    // nothing answered it.
    QCOMPARE(stranger.callsOf(QStringLiteral("Open")).size(), 1);
}

void TestRunningInstance::withoutBusThereIsNoClaim()
{
    // A named connection to a socket path that does not exist gives a connection that is not
    // connected.
    RunningInstance alone(QDBusConnection::connectToBus(
        QStringLiteral("unix:path=/nonexistent/bus"), QStringLiteral("no-bus")));
    QString error;
    QCOMPARE(alone.claim(&error), RunningInstance::Claim::Unavailable);
    QVERIFY(!error.isEmpty());
    // The connection is dropped by its name, so it does not remain in Qt's list of named
    // connections after this test.
    QDBusConnection::disconnectFromBus(QStringLiteral("no-bus"));
}

QTEST_GUILESS_MAIN(TestRunningInstance)
#include "tst_runninginstance.moc"
