// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dbusdaemonfixture.h"
#include "ffmpegwrapper.h"
#include "mainwindow.h"
#include "recordingdbusservice.h"
#include "temporaryfolder.h"
#include "testmedia.h"
#include "util/appidentity.h"
#include "widgetlookup.h"
#include "windowconversion.h"
#include "windowenvironment.h"
#include "windowevents.h"
#include "windowtestmain.h"

#include <QDBusObjectPath>
#include <QProgressBar>
#include <QTest>

#include <memory>

// The three ways a conversion in this test can end. Each data row picks one, and that choice sets
// the clip length, the chosen format and whether the failure switch is set.
enum class Ending { Converted, Failed, Stopped };
// Registering the enum lets QTest::addColumn<Ending> and QFETCH carry it as a data column.
Q_DECLARE_METATYPE(Ending)

// What the window asks of the desktop around a conversion: the session kept
// awake while it runs, and a notification of its end when the window is not
// in front. No desktop portal or notification server runs headless, so the
// test's own bus carries stand-ins that record the calls; the window reaches
// it as its session and system bus.
class TestMainWindowDesktop : public QObject
{
    Q_OBJECT
public:
    explicit TestMainWindowDesktop(WindowEnvironment& environment)
        : m_environment(environment)
    { }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void awakeWhileConvertingAndToldAfter_data();
    void awakeWhileConvertingAndToldAfter();

private:
    // Shared with the other window tests and reset in init, so each row starts from the same
    // settings and data folders.
    WindowEnvironment& m_environment;
    TemporaryFolder m_temp;
    // Started once for the whole test case. Its single address serves as both the session bus and
    // the system bus of the process.
    DBusDaemonFixture m_bus;
    // Recreated in every init and destroyed in cleanup, so the calls each row checks are only the
    // calls made during that row.
    std::unique_ptr<RecordingDBusService> m_portal;
    std::unique_ptr<RecordingDBusService> m_notifications;
};

void TestMainWindowDesktop::initTestCase()
{
    // The test goes no further unless installing the wrapper reports a non-empty result.
    QVERIFY(!installFfmpegWrapper(m_environment.resourcesPath()).isEmpty());
    // Points TMPDIR into the test's own temporary folder, so temporary files the process creates
    // through Qt's temp path land there and go away with it.
    qputenv("TMPDIR", QFile::encodeName(m_temp.path()));
    // Before anything in the process opens the desktop's buses.
    QVERIFY2(m_bus.start(), qPrintable(m_bus.errorString()));
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus.address().toUtf8());
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", m_bus.address().toUtf8());
}

void TestMainWindowDesktop::init()
{
    m_environment.reset();
    // A failing row sets this switch. Clearing it here keeps it from leaking into the rows that
    // follow.
    qunsetenv("TOVALUMEN_TEST_FAIL");
    m_portal = std::make_unique<RecordingDBusService>(
        m_bus.connect(), QStringLiteral("org.freedesktop.portal.Desktop"),
        QStringLiteral("/org/freedesktop/portal/desktop"));
    QVERIFY(m_portal->isRegistered());
    // The answer lambda captures this reference rather than m_portal. The reference stays valid
    // until cleanup resets the pointer after the row.
    RecordingDBusService& portal = *m_portal;
    m_portal->answer(QStringLiteral("Inhibit"), [&portal](const RecordingDBusService::Call&) {
        const QString request = QStringLiteral("/org/freedesktop/portal/desktop/request/1_9/t%1")
                                    .arg(portal.calls().size());
        return QVariantList {QVariant::fromValue(QDBusObjectPath(request))};
    });
    // Close needs an answer but no return values; the test counts only that it was called.
    m_portal->answer(QStringLiteral("Close"),
                     [](const RecordingDBusService::Call&) { return QVariantList(); });
    m_notifications = std::make_unique<RecordingDBusService>(
        m_bus.connect(), QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"));
    QVERIFY(m_notifications->isRegistered());
    // Notify replies with a uint32 notification id, as the freedesktop notification interface
    // returns one.
    m_notifications->answer(QStringLiteral("Notify"), [](const RecordingDBusService::Call&) {
        return QVariantList {QVariant::fromValue(quint32(1))};
    });
}

void TestMainWindowDesktop::cleanup()
{
    m_portal.reset();
    m_notifications.reset();
}

void TestMainWindowDesktop::awakeWhileConvertingAndToldAfter_data()
{
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<bool>("active");
    // An empty summary means the row expects no notification at all.
    QTest::addColumn<QString>("summary");

    QTest::newRow("converted behind another window")
        << Ending::Converted << false << QStringLiteral("Conversion finished");
    // With the window in front, the user sees the end on screen, so no notification is expected.
    QTest::newRow("converted in front") << Ending::Converted << true << QString();
    QTest::newRow("failed behind another window")
        << Ending::Failed << false << QStringLiteral("Conversion failed");
    QTest::newRow("stopped behind another window")
        << Ending::Stopped << false << QStringLiteral("Conversion stopped");
}

void TestMainWindowDesktop::awakeWhileConvertingAndToldAfter()
{
    QFETCH(Ending, ending);
    QFETCH(bool, active);
    QFETCH(QString, summary);

    // The stopped row uses a longer clip, so the conversion is still running when the 300 ms timer
    // stops it. The other rows use a short clip to finish quickly.
    const QString clip = TestMedia::h264Clip(QSize(320, 240), ending == Ending::Stopped ? 20 : 1);
    QVERIFY(!clip.isEmpty());
    MainWindow window;
    window.newOrOpenVideo(clip);
    // The stopped row converts to WebM and the others to LowMpeg. Only the one format is ticked.
    chooseFormats(window, {ending == Ending::Stopped ? "WebM" : "LowMpeg"});
    // The switch must be set before pressStart, because the failing row expects the conversion
    // itself to fail.
    if (ending == Ending::Failed)
        qputenv("TOVALUMEN_TEST_FAIL", "mp4");
    // The window shown last comes to the front.
    QWidget other;
    // Of the two windows, the one shown and activated last is the one in front. The active column
    // decides which of the two that is.
    QWidget& front = active ? static_cast<QWidget&>(window) : other;
    QWidget& back = active ? other : static_cast<QWidget&>(window);
    back.show();
    QVERIFY(QTest::qWaitForWindowExposed(&back));
    front.show();
    QApplication::setActiveWindow(&front);
    QVERIFY(QTest::qWaitForWindowActive(&front));

    // Whether the session was kept awake while the encoders ran.
    int inhibitsWhileConverting = -1;
    auto* overall = widget<QProgressBar>(window, "conversionProgress");
    // Every progress step records how many Inhibit calls the portal has seen while the encoders
    // run.
    connect(overall, &QProgressBar::valueChanged, &window, [&]() {
        inhibitsWhileConverting = m_portal->callsOf(QStringLiteral("Inhibit")).size();
    });
    auto* button = widget<QPushButton>(window, "conversionButton");
    if (ending == Ending::Stopped) {
        // After 300 ms the timer takes a final sample, queues Yes for the stop confirmation box
        // and presses the button again to stop.
        QTimer::singleShot(300, &window, [&]() {
            inhibitsWhileConverting = m_portal->callsOf(QStringLiteral("Inhibit")).size();
            answerNextMessage(QMessageBox::Yes);
            button->click();
        });
    }
    DialogCloser dialogs;
    pressStart(window);
    // Once pressStart returns and the button reads Start again, the conversion has ended.
    QCOMPARE(button->text(), QStringLiteral("Start"));
    // The failing row puts no demand on the sample, which may still be -1 if no progress was
    // reported.
    if (ending != Ending::Failed)
        QCOMPARE(inhibitsWhileConverting, 1);

    // Given back: the portal's request closed.
    QTRY_COMPARE(m_portal->callsOf(QStringLiteral("Close")).size(), 1);
    const QList<RecordingDBusService::Call> inhibits = m_portal->callsOf(QStringLiteral("Inhibit"));
    QCOMPARE(inhibits.size(), 1);
    // Argument 2 of the portal's Inhibit call is its options map. The reason given there must name
    // the clip's file.
    QVERIFY(inhibits.first().arguments.at(2).toMap().value("reason").toString().contains(
        QFileInfo(clip).fileName()));
    // Close must be called on a request path that the Inhibit answer handed out.
    QVERIFY(m_portal->callsOf(QStringLiteral("Close"))
                .first()
                .path.startsWith(QStringLiteral("/org/freedesktop/portal/desktop/request/1_9/t")));

    if (summary.isEmpty()) {
        // Waiting lets any late Notify call arrive before the check that none came.
        QTest::qWait(300);
        QCOMPARE(m_notifications->calls().size(), 0);
        return;
    }
    QTRY_COMPARE(m_notifications->calls().size(), 1);
    const QVariantList arguments = m_notifications->calls().first().arguments;
    // In a Notify call, argument 3 is the summary and argument 4 is the body. The body must name
    // the clip.
    QCOMPARE(arguments.at(3).toString(), summary);
    QVERIFY(arguments.at(4).toString().contains(QFileInfo(clip).fileName()));
}

WINDOW_TEST_MAIN(TestMainWindowDesktop)
#include "tst_mainwindowdesktop.moc"
