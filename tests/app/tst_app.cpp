// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dbusdaemonfixture.h"
#include "temporaryfolder.h"
#include "testmedia.h"
#include "util/childprocess.h"
#include "xserverfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSettings>
#include <QTest>

#include <csignal>

namespace {
// Generous: two programs start on a loaded machine.
const int WINDOW_TIMEOUT_MS = 60000;
const QString START_PAGE_TITLE = QStringLiteral("TovaLumen 4.0");

QString videoPageTitle(const QString& video)
{
    return START_PAGE_TITLE + QStringLiteral(" - ") + video;
}
} // namespace

// The program as the desktop starts it: from a file manager with files, or
// from the launcher, on a virtual X server with a session bus of the test's
// own.
class TestApp : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void commandLine_data();
    void commandLine();
    void opensItsVideoWithoutABus();
    void laterStartsHandOverToTheRunningWindow();
    void endedBySignal_data();
    void endedBySignal();

private:
    // The program's surroundings: its own settings and data folders, the
    // test's X server, and the given bus address.
    QProcessEnvironment environment(const QString& busAddress,
                                    const QString& home = QString()) const;
    // Starts the program; it is killed when the test ends.
    void start(ChildProcess& process, const QStringList& arguments, const QString& busAddress,
               const QString& workingDirectory = QString(), const QString& home = QString()) const;

    TemporaryFolder m_home;
    TemporaryFolder m_videos;
    XServerFixture m_xserver;
    QString m_video;
    QString m_otherVideo;
};

void TestApp::initTestCase()
{
    const QString clip = TestMedia::h264Clip(QSize(320, 240), 2);
    QVERIFY(!clip.isEmpty());
    m_video = m_videos.filePath(QStringLiteral("summer holiday.mp4"));
    m_otherVideo = m_videos.filePath(QStringLiteral("winter.mp4"));
    QVERIFY(QFile::copy(clip, m_video));
    QVERIFY(QFile::copy(clip, m_otherVideo));
    QVERIFY2(m_xserver.start(), qPrintable(m_xserver.errorString()));
}

QProcessEnvironment TestApp::environment(const QString& busAddress, const QString& home) const
{
    const QString folder = home.isEmpty() ? m_home.path() : home;
    QProcessEnvironment environment =
        m_xserver.environment(QProcessEnvironment::systemEnvironment());
    environment.insert(QStringLiteral("HOME"), folder);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), folder + QStringLiteral("/data"));
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
    return environment;
}

void TestApp::start(ChildProcess& process, const QStringList& arguments, const QString& busAddress,
                    const QString& workingDirectory, const QString& home) const
{
    process.setProcessEnvironment(environment(busAddress, home));
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    process.start(QStringLiteral(TOVALUMEN_APP), arguments);
}

void TestApp::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("onAConsole");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("expected");

    QTest::newRow("help") << QStringList {QStringLiteral("--help")} << false << 0
                          << "[options] [FILE...]";
    QTest::newRow("version") << QStringList {QStringLiteral("--version")} << false << 0
                             << "tovalumen 4.0";
    QTest::newRow("unknown option") << QStringList {QStringLiteral("--frobnicate"), m_video}
                                    << false << 2 << "Unknown option 'frobnicate'.";
    // On a text console, without a display, the platform the tests choose
    // or X11's.
    QTest::newRow("help on a console")
        << QStringList {QStringLiteral("--help")} << true << 0 << "[options] [FILE...]";
    QTest::newRow("version on a console")
        << QStringList {QStringLiteral("-v")} << true << 0 << "tovalumen 4.0";
    QTest::newRow("unknown option on a console") << QStringList {QStringLiteral("--frobnicate")}
                                                 << true << 2 << "Unknown option 'frobnicate'.";
    QTest::newRow("a video on a console")
        << QStringList {m_video} << true << 1 << "No display to open the window on";
}

// Answered before any window or bus.
void TestApp::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, onAConsole);
    QFETCH(int, exitCode);
    QFETCH(QString, expected);

    QProcess app;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (onAConsole) {
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    }
    app.setProcessEnvironment(environment);
    app.start(QStringLiteral(TOVALUMEN_APP), arguments);
    QVERIFY(app.waitForFinished(WINDOW_TIMEOUT_MS));
    const QString output =
        QString::fromLocal8Bit(app.readAllStandardOutput() + app.readAllStandardError());
    QVERIFY2(output.contains(expected), qPrintable(output));
    QCOMPARE(app.exitStatus(), QProcess::NormalExit);
    QCOMPARE(app.exitCode(), exitCode);
}

void TestApp::opensItsVideoWithoutABus()
{
    ChildProcess app;
    // A relative name, as a shell in the video's folder passes it.
    start(app, {QFileInfo(m_video).fileName()},
          QStringLiteral("unix:path=") + m_home.filePath(QStringLiteral("no-bus")),
          m_videos.path());
    QVERIFY(app.waitForStarted(WINDOW_TIMEOUT_MS));
    QTRY_COMPARE_WITH_TIMEOUT(m_xserver.windowsNamed(videoPageTitle(m_video)).size(), 1,
                              WINDOW_TIMEOUT_MS);
    QCOMPARE(app.state(), QProcess::Running);
}

void TestApp::laterStartsHandOverToTheRunningWindow()
{
    DBusDaemonFixture bus;
    QVERIFY2(bus.start(), qPrintable(bus.errorString()));
    ChildProcess first;
    start(first, {}, bus.address());
    QTRY_COMPARE_WITH_TIMEOUT(m_xserver.windowsNamed(START_PAGE_TITLE).size(), 1,
                              WINDOW_TIMEOUT_MS);
    const QString window = m_xserver.windowsNamed(START_PAGE_TITLE).first();

    // Another program's window is in front when the files come.
    ChildProcess other;
    other.setProcessEnvironment(m_xserver.environment(QProcessEnvironment::systemEnvironment()));
    other.start(
        QStringLiteral("xmessage"),
        {QStringLiteral("-name"), QStringLiteral("elsewhere"), QStringLiteral("Elsewhere")});
    QTRY_COMPARE_WITH_TIMEOUT(m_xserver.windowsNamed(QStringLiteral("elsewhere")).size(), 1,
                              WINDOW_TIMEOUT_MS);
    const QString otherWindow = m_xserver.windowsNamed(QStringLiteral("elsewhere")).first();

    struct LaterStart
    {
        QStringList arguments;
        QString title;
    };
    const LaterStart laterStarts[] = {
        // From another working folder, so the name must travel as an absolute path.
        {{QDir(QDir::rootPath()).relativeFilePath(m_video)}, videoPageTitle(m_video)},
        // Several open the first (and go into batch mode).
        {{m_otherVideo, m_video}, videoPageTitle(m_otherVideo)},
        // The launcher clicked again: the window only comes to the front.
        {{}, videoPageTitle(m_otherVideo)},
    };
    for (const LaterStart& later : laterStarts) {
        QVERIFY(m_xserver.activate(otherWindow));
        ChildProcess second;
        start(second, later.arguments, bus.address(), QDir::rootPath());
        QVERIFY(second.waitForFinished(WINDOW_TIMEOUT_MS));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);

        QTRY_COMPARE_WITH_TIMEOUT(m_xserver.windows().value(window), later.title,
                                  WINDOW_TIMEOUT_MS);
        QTRY_COMPARE_WITH_TIMEOUT(m_xserver.focusedWindow(), window, WINDOW_TIMEOUT_MS);
        QCOMPARE(m_xserver.topWindow(), window);
        // No second program and no second window.
        QCOMPARE(m_xserver.windows().keys().size(), 2);
        QCOMPARE(first.state(), QProcess::Running);
    }
}

void TestApp::endedBySignal_data()
{
    QTest::addColumn<int>("signalNumber");

    // A desktop session's logout or a kill; Ctrl+C in the terminal it was
    // started from; that terminal closed.
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGHUP") << int(SIGHUP);
}

// Ended from outside, the program closes its window as the user would: the
// video's project is kept with its picture, and the program exits with 0.
void TestApp::endedBySignal()
{
    QFETCH(int, signalNumber);

    TemporaryFolder home;
    const QString projects = home.filePath(QStringLiteral("data/TovaLabs/TovaLumen/projects"));
    const QString settings = home.filePath(QStringLiteral("config/TovaLabs/TovaLumen.conf"));
    ChildProcess app;
    start(app, {m_video}, QStringLiteral("unix:path=") + home.filePath(QStringLiteral("no-bus")),
          QString(), home.path());
    QTRY_COMPARE_WITH_TIMEOUT(m_xserver.windowsNamed(videoPageTitle(m_video)).size(), 1,
                              WINDOW_TIMEOUT_MS);
    // The poster frame is on disk while the program runs, not only once the
    // project is saved as the video is closed.
    const QStringList pictures {QStringLiteral("*.png")};
    QTRY_COMPARE_WITH_TIMEOUT(QDir(projects).entryList(pictures, QDir::Files).size(), 1,
                              WINDOW_TIMEOUT_MS);
    // Written again only by a window that closes.
    QFile::remove(settings);

    QCOMPARE(::kill(pid_t(app.processId()), signalNumber), 0);
    QVERIFY(app.waitForFinished(WINDOW_TIMEOUT_MS));
    QCOMPARE(app.exitStatus(), QProcess::NormalExit);
    QCOMPARE(app.exitCode(), 0);

    QVERIFY(QSettings(settings, QSettings::IniFormat).contains(QStringLiteral("MainWindow.Width")));
    const QStringList files = QDir(projects).entryList(QDir::Files, QDir::Name);
    QCOMPARE(files.size(), 3);
    const QString id = QFileInfo(files.first()).completeBaseName();
    QCOMPARE(files,
             QStringList({id + QStringLiteral(".cache"), id + QStringLiteral(".png"),
                          id + QStringLiteral(".xml")}));
    QCOMPARE(QImage(QDir(projects).filePath(id + QStringLiteral(".png"))).size(), QSize(320, 240));
    QFile store(home.filePath(QStringLiteral("data/TovaLabs/TovaLumen/projects.xml")));
    QVERIFY(store.open(QIODevice::ReadOnly));
    const QByteArray listed = store.readAll();
    QVERIFY2(listed.contains(m_video.toUtf8()) && listed.contains(id.toUtf8()), listed.constData());
}

QTEST_GUILESS_MAIN(TestApp)
#include "tst_app.moc"
