// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dbusdaemonfixture.h"
#include "desktop/sleepinhibitor.h"
#include "recordingdbusservice.h"
#include "warninglog.h"

#include <QCoreApplication>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QSignalSpy>
#include <QTest>

#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {
// The values index ADDRESSES, so the enum and the table must stay in the same order.
// OlderScreenSaver is the same service at a second object path.
enum Kind { Portal, Login, ScreenSaver, OlderScreenSaver };

struct ServiceAddress
{
    const char* name;
    const char* path;
};

// Each entry gives the bus name and object path at which addService registers one kind of service.
const ServiceAddress ADDRESSES[] = {
    {"org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop"},
    {"org.freedesktop.login1", "/org/freedesktop/login1"},
    {"org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver"},
    {"org.freedesktop.ScreenSaver", "/ScreenSaver"},
};

const QString REASON = QStringLiteral("Converting holiday.mov");

// Both screen saver kinds map to the same Service, because the inhibitor does not report which
// path answered.
SleepInhibitor::Service serviceOf(Kind kind)
{
    switch (kind) {
    case Portal:
        return SleepInhibitor::Service::Portal;
    case Login:
        return SleepInhibitor::Service::Login;
    case ScreenSaver:
    case OlderScreenSaver:
        break;
    }
    return SleepInhibitor::Service::ScreenSaver;
}

// True once every copy of the pipe's writing end is closed.
bool writerClosed(int readEnd)
{
    // A zero timeout makes poll return at once, and POLLHUP on the read end means that no copy of
    // the write end remains open.
    pollfd watched {readEnd, POLLIN, 0};
    return ::poll(&watched, 1, 0) == 1 && (watched.revents & POLLHUP) != 0;
}
} // namespace

// The metatype is needed for Kind to be used as a test data column, both alone and inside
// QList<Kind>.
Q_DECLARE_METATYPE(Kind)

// No desktop portal, logind or screen saver runs in a headless test, and the
// machine's system bus is not the test's to use: every test starts two
// private buses, one standing for the session bus and one for the system bus,
// and puts recording stand-ins for the services on them.
class TestSleepInhibitor : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void takesAndGivesBackOneInhibition_data();
    void takesAndGivesBackOneInhibition();
    void servicesAreTriedInOrder_data();
    void servicesAreTriedInOrder();
    void silentServiceIsPassedOver();
    void releaseBeforeTheAnswerGivesItBack_data();
    void releaseBeforeTheAnswerGivesItBack();
    void destructionGivesBack_data();
    void destructionGivesBack();
    void withoutServicesNothingIsHeld();
    void withoutBusesNothingHappens();

private:
    // With grants false, the service is registered without any answers, so it is asked but never
    // grants an inhibition.
    RecordingDBusService& addService(Kind kind, bool grants = true);
    std::unique_ptr<SleepInhibitor> makeInhibitor();
    // Whether the stand-in saw the inhibition it granted given back.
    bool isGivenBack(Kind kind, const RecordingDBusService& service) const;

    // Every service but logind goes on the session bus, while logind goes on the system bus.
    DBusDaemonFixture m_sessionBus;
    DBusDaemonFixture m_systemBus;
    // The services are held by pointer, so the references that addService returns stay valid when
    // the vector grows.
    std::vector<std::unique_ptr<RecordingDBusService>> m_services;
    // These are the read ends of the pipes handed out by the logind service, and cleanup closes
    // them.
    QList<int> m_loginPipes;
};

void TestSleepInhibitor::init()
{
    QVERIFY2(m_sessionBus.start(), qPrintable(m_sessionBus.errorString()));
    QVERIFY2(m_systemBus.start(), qPrintable(m_systemBus.errorString()));
}

void TestSleepInhibitor::cleanup()
{
    // The services are destroyed before the buses they are registered on are stopped.
    m_services.clear();
    for (int readEnd : std::as_const(m_loginPipes))
        ::close(readEnd);
    m_loginPipes.clear();
    m_sessionBus.stop();
    m_systemBus.stop();
}

RecordingDBusService& TestSleepInhibitor::addService(Kind kind, bool grants)
{
    DBusDaemonFixture& bus = kind == Login ? m_systemBus : m_sessionBus;
    m_services.push_back(std::make_unique<RecordingDBusService>(
        bus.connect(), QString::fromLatin1(ADDRESSES[kind].name),
        QString::fromLatin1(ADDRESSES[kind].path)));
    // The reference goes to the heap object, not to the vector slot, so later push_back calls do
    // not move it.
    RecordingDBusService& service = *m_services.back();
    if (!grants)
        return service;
    switch (kind) {
    case Portal:
        // The request path ends in the number of calls recorded, so the first Inhibit gets t1, the
        // path that isGivenBack expects Close on.
        service.answer(QStringLiteral("Inhibit"), [&service](const RecordingDBusService::Call&) {
            const QString request =
                QStringLiteral("/org/freedesktop/portal/desktop/request/1_7/t%1")
                    .arg(service.calls().size());
            return QVariantList {QVariant::fromValue(QDBusObjectPath(request))};
        });
        service.answer(QStringLiteral("Close"),
                       [](const RecordingDBusService::Call&) { return QVariantList(); });
        break;
    case Login:
        // Like logind, the stand-in hands out the writing end of a pipe and
        // keeps the reading end, which reports when the last copy is closed.
        service.answer(QStringLiteral("Inhibit"), [this](const RecordingDBusService::Call&) {
            int ends[2];
            if (::pipe2(ends, O_CLOEXEC) != 0)
                return QVariantList();
            // The read end stays with the test, so isGivenBack can watch for the last writer to
            // close.
            m_loginPipes.append(ends[0]);
            const QDBusUnixFileDescriptor writeEnd(ends[1]); // keeps a copy of its own
            ::close(ends[1]);
            return QVariantList {QVariant::fromValue(writeEnd)};
        });
        break;
    case ScreenSaver:
    case OlderScreenSaver:
        // The call being answered is already recorded, so the first Inhibit gets cookie 41, the
        // value isGivenBack expects in UnInhibit.
        service.answer(QStringLiteral("Inhibit"), [&service](const RecordingDBusService::Call&) {
            return QVariantList {QVariant::fromValue(quint32(40 + service.calls().size()))};
        });
        service.answer(QStringLiteral("UnInhibit"),
                       [](const RecordingDBusService::Call&) { return QVariantList(); });
        break;
    }
    return service;
}

// The session connection comes first and the system connection second.
std::unique_ptr<SleepInhibitor> TestSleepInhibitor::makeInhibitor()
{
    return std::make_unique<SleepInhibitor>(m_sessionBus.connect(), m_systemBus.connect());
}

// The inhibition must have been asked for exactly once. For the portal, it is given back by one
// Close on request t1 through the Request interface. For logind, the one pipe must have lost all
// its writers, and for a screen saver there must be one UnInhibit with cookie 41 at the path the
// service uses.
bool TestSleepInhibitor::isGivenBack(Kind kind, const RecordingDBusService& service) const
{
    const QList<RecordingDBusService::Call> inhibits = service.callsOf(QStringLiteral("Inhibit"));
    if (inhibits.size() != 1)
        return false;
    switch (kind) {
    case Portal: {
        const QList<RecordingDBusService::Call> closes = service.callsOf(QStringLiteral("Close"));
        return closes.size() == 1 &&
            closes.first().path ==
            QStringLiteral("/org/freedesktop/portal/desktop/request/1_7/t1") &&
            closes.first().interface == QStringLiteral("org.freedesktop.portal.Request");
    }
    case Login:
        return m_loginPipes.size() == 1 && writerClosed(m_loginPipes.first());
    case ScreenSaver:
    case OlderScreenSaver:
        const QList<RecordingDBusService::Call> ends = service.callsOf(QStringLiteral("UnInhibit"));
        return ends.size() == 1 && ends.first().path == QLatin1String(ADDRESSES[kind].path) &&
            ends.first().arguments == QVariantList {QVariant::fromValue(quint32(41))};
    }
    return false;
}

// Each row gives the interface and the exact arguments that the single Inhibit call for that
// service must carry.
void TestSleepInhibitor::takesAndGivesBackOneInhibition_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("interface");
    QTest::addColumn<QVariantList>("arguments");

    const QString application = QCoreApplication::applicationName();
    // The portal gets an empty window identifier, the flags 4 | 8 and an options map that holds
    // the reason.
    QTest::newRow("desktop portal")
        << Portal << "org.freedesktop.portal.Inhibit"
        << QVariantList {QString(), quint32(4 | 8),
                         QVariantMap {{QStringLiteral("reason"), REASON}}};
    // Logind's arguments are, in order, what to block, who blocks it, why, and the mode.
    QTest::newRow("logind on the system bus")
        << Login << "org.freedesktop.login1.Manager"
        << QVariantList {QStringLiteral("sleep:idle"), application, REASON,
                         QStringLiteral("block")};
    QTest::newRow("screen saver") << ScreenSaver << "org.freedesktop.ScreenSaver"
                                  << QVariantList {application, REASON};
    QTest::newRow("screen saver at the older path")
        << OlderScreenSaver << "org.freedesktop.ScreenSaver" << QVariantList {application, REASON};
}

void TestSleepInhibitor::takesAndGivesBackOneInhibition()
{
    QFETCH(Kind, kind);
    QFETCH(QString, interface);
    QFETCH(QVariantList, arguments);

    const RecordingDBusService& service = addService(kind);
    QVERIFY(service.isRegistered());
    const auto inhibitor = makeInhibitor();
    QSignalSpy held(inhibitor.get(), &SleepInhibitor::heldChanged);
    inhibitor->acquire(REASON);
    inhibitor->acquire(REASON); // asked for already: no second inhibition
    // Between the request and the answer, the inhibitor reports itself pending but not held.
    QVERIFY(inhibitor->isPending());
    QTRY_VERIFY(inhibitor->isHeld());
    inhibitor->acquire(REASON); // held already
    QCOMPARE(inhibitor->service(), serviceOf(kind));
    // Three acquisitions give one heldChanged(true), because the later ones find the inhibition
    // already asked for or already held.
    QCOMPARE(held.size(), 1);
    QCOMPARE(held.first().first().toBool(), true);

    const QList<RecordingDBusService::Call> inhibits = service.callsOf(QStringLiteral("Inhibit"));
    QCOMPARE(inhibits.size(), 1);
    QCOMPARE(inhibits.first().interface, interface);
    QCOMPARE(inhibits.first().arguments, arguments);
    // The short wait gives a give-back sent too early the time to reach the service before the
    // check.
    QTest::qWait(50);
    QVERIFY(!isGivenBack(kind, service));

    // The release changes the state and emits heldChanged(false) at once. The give-back reaches
    // the service only later, which is why it is polled.
    inhibitor->release();
    QVERIFY(!inhibitor->isHeld());
    QCOMPARE(inhibitor->service(), SleepInhibitor::Service::None);
    QCOMPARE(held.size(), 2);
    QCOMPARE(held.last().first().toBool(), false);
    QTRY_VERIFY(isGivenBack(kind, service));
    inhibitor->release(); // nothing held any more
    QCOMPARE(held.size(), 2);
    // Releasing twice must not make the inhibitor ask the service for a new inhibition.
    QCOMPARE(service.callsOf(QStringLiteral("Inhibit")).size(), 1);
}

// The order of preference shown is the portal, then logind, then a screen saver. Granting services
// answer, refusing ones do not, and expected is the one that must end up holding.
void TestSleepInhibitor::servicesAreTriedInOrder_data()
{
    QTest::addColumn<QList<Kind>>("granting");
    QTest::addColumn<QList<Kind>>("refusing");
    QTest::addColumn<Kind>("expected");

    QTest::newRow("portal first") << QList<Kind> {ScreenSaver, Login, Portal} << QList<Kind>()
                                  << Portal;
    QTest::newRow("logind before the screen saver")
        << QList<Kind> {ScreenSaver, Login} << QList<Kind>() << Login;
    QTest::newRow("past a refusing portal and logind")
        << QList<Kind> {ScreenSaver} << QList<Kind> {Portal, Login} << ScreenSaver;
    QTest::newRow("older screen saver path")
        << QList<Kind> {OlderScreenSaver} << QList<Kind> {Portal} << OlderScreenSaver;
}

void TestSleepInhibitor::servicesAreTriedInOrder()
{
    QFETCH(QList<Kind>, granting);
    QFETCH(QList<Kind>, refusing);
    QFETCH(Kind, expected);

    // The others are granting services that rank below the expected one, so they must never be
    // called.
    RecordingDBusService* chosen = nullptr;
    QList<RecordingDBusService*> others;
    for (Kind kind : granting) {
        RecordingDBusService& service = addService(kind);
        if (kind == expected)
            chosen = &service;
        else
            others.append(&service);
    }
    for (Kind kind : refusing)
        addService(kind, false);

    const auto inhibitor = makeInhibitor();
    inhibitor->acquire(REASON);
    QTRY_VERIFY(inhibitor->isHeld());
    QCOMPARE(inhibitor->service(), serviceOf(expected));
    QCOMPARE(chosen->callsOf(QStringLiteral("Inhibit")).size(), 1);
    for (const RecordingDBusService* other : std::as_const(others))
        QVERIFY(other->calls().isEmpty());
    // The refusing services were added after the granting ones, so they sit at the end of
    // m_services, and each must have been asked exactly once.
    for (size_t i = granting.size(); i < m_services.size(); ++i)
        QCOMPARE(m_services[i]->callsOf(QStringLiteral("Inhibit")).size(), 1);
}

void TestSleepInhibitor::silentServiceIsPassedOver()
{
    RecordingDBusService& portal = addService(Portal);
    portal.holdAnswers(); // never answers while the inhibitor waits
    const RecordingDBusService& screenSaver = addService(ScreenSaver);
    const auto inhibitor = makeInhibitor();
    inhibitor->acquire(REASON);
    QTRY_COMPARE(portal.calls().size(), 1);
    QVERIFY(inhibitor->isPending());

    // The inhibitor has to give up on the silent portal by itself, and up to 20 s is allowed for
    // that before the screen saver is tried.
    QTRY_VERIFY_WITH_TIMEOUT(inhibitor->isHeld(), 20000);
    QCOMPARE(inhibitor->service(), SleepInhibitor::Service::ScreenSaver);
    QCOMPARE(screenSaver.callsOf(QStringLiteral("Inhibit")).size(), 1);
}

void TestSleepInhibitor::releaseBeforeTheAnswerGivesItBack_data()
{
    QTest::addColumn<Kind>("kind");

    QTest::newRow("portal") << Portal;
    QTest::newRow("logind") << Login;
    QTest::newRow("screen saver") << ScreenSaver;
}

void TestSleepInhibitor::releaseBeforeTheAnswerGivesItBack()
{
    QFETCH(Kind, kind);

    RecordingDBusService& service = addService(kind);
    // With the answer held back, the grant can only arrive after the release below.
    service.holdAnswers();
    const auto inhibitor = makeInhibitor();
    QSignalSpy held(inhibitor.get(), &SleepInhibitor::heldChanged);
    inhibitor->acquire(REASON);
    QTRY_COMPARE(service.calls().size(), 1);
    inhibitor->release();
    // After the release the inhibitor stays pending, because it still waits for the answer so that
    // it can give the grant back.
    QVERIFY(inhibitor->isPending());
    service.sendHeldAnswers();

    QTRY_VERIFY(isGivenBack(kind, service));
    QVERIFY(!inhibitor->isPending());
    QVERIFY(!inhibitor->isHeld());
    // The late grant is returned straight away, so the inhibitor is never held and never emits
    // heldChanged.
    QCOMPARE(held.size(), 0);
}

void TestSleepInhibitor::destructionGivesBack_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<bool>("answered");

    QTest::newRow("held by the portal") << Portal << true;
    QTest::newRow("held by logind") << Login << true;
    QTest::newRow("held by the screen saver") << ScreenSaver << true;
    QTest::newRow("still being granted by the portal") << Portal << false;
    QTest::newRow("still being granted by logind") << Login << false;
    QTest::newRow("still being granted by the screen saver") << ScreenSaver << false;
}

// Rows with answered false hold the grant back until after the inhibitor is destroyed. In every
// row the inhibition must still end up given back.
void TestSleepInhibitor::destructionGivesBack()
{
    QFETCH(Kind, kind);
    QFETCH(bool, answered);

    RecordingDBusService& service = addService(kind);
    if (!answered)
        service.holdAnswers();
    auto inhibitor = makeInhibitor();
    inhibitor->acquire(REASON);
    if (answered)
        QTRY_VERIFY(inhibitor->isHeld());
    else
        QTRY_COMPARE(service.calls().size(), 1);
    inhibitor.reset();
    service.sendHeldAnswers();

    QTRY_VERIFY(isGivenBack(kind, service));
}

void TestSleepInhibitor::withoutServicesNothingIsHeld()
{
    // With no service on either bus, every Inhibit fails, and the acquisition ends without the
    // inhibitor ever being held.
    const auto inhibitor = makeInhibitor();
    QSignalSpy held(inhibitor.get(), &SleepInhibitor::heldChanged);
    inhibitor->acquire(REASON);
    QTRY_VERIFY(!inhibitor->isPending());
    QVERIFY(!inhibitor->isHeld());
    QCOMPARE(held.size(), 0);
    inhibitor->release();

    // A service that comes later is asked at the next acquisition.
    addService(ScreenSaver);
    // The earlier failure is not remembered, so this acquisition asks again and finds the new
    // screen saver.
    inhibitor->acquire(REASON);
    QTRY_VERIFY(inhibitor->isHeld());
}

void TestSleepInhibitor::withoutBusesNothingHappens()
{
    // Read at the first use of the desktop's buses, which is this one.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tovalumen-session-bus");
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/tovalumen-system-bus");
    {
        const WarningLog warnings;
        // A default-constructed inhibitor uses the desktop's buses, and with both unreachable,
        // acquire ends at once, with nothing pending and nothing logged.
        SleepInhibitor inhibitor;
        inhibitor.acquire(REASON);
        QVERIFY(!inhibitor.isPending());
        QVERIFY(!inhibitor.isHeld());
        inhibitor.release();
        inhibitor.acquire(REASON);
        QVERIFY(!inhibitor.isPending());
        QCOMPARE(warnings.messages(), QStringList());
    }

    // Only the system bus is there: logind is still asked.
    const RecordingDBusService& login = addService(Login);
    // Only the session side is the unreachable default here, and the system side is the private
    // bus that carries the logind service.
    SleepInhibitor inhibitor(QDBusConnection::sessionBus(), m_systemBus.connect());
    inhibitor.acquire(REASON);
    QTRY_VERIFY(inhibitor.isHeld());
    QCOMPARE(login.callsOf(QStringLiteral("Inhibit")).size(), 1);
}

QTEST_GUILESS_MAIN(TestSleepInhibitor)
#include "tst_sleepinhibitor.moc"
