// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "clirunner.h"
#include "encoding/videoencoderparameters.h"
#include "ffmpegwrapper.h"
#include "mainwindow.h"
#include "project/project.h"
#include "project/projectlibrary.h"
#include "project/projectsettings.h"
#include "project/recentprojectmanager.h"
#include "temporaryfolder.h"
#include "testmedia.h"
#include "util/appidentity.h"
#include "util/miscutils.h"
#include "windowconversion.h"
#include "windowenvironment.h"
#include "windowtestmain.h"

#include <QDir>
#include <QImage>
#include <QTest>

// The window and the command-line tool keep their projects in the same
// place: what one converted, the other takes from the project's cache. The
// window stores a preview picture with each project, which the tool, having
// no window system, must read as a plain picture.
class TestProjectSharing : public QObject
{
    Q_OBJECT
public:
    explicit TestProjectSharing(WindowEnvironment& environment)
        : m_environment(environment)
    { }

private slots:
    void initTestCase();
    void commandLineConvertsFromTheWindowsProject();
    void windowFindsWhatTheCommandLineConverted_data();
    void windowFindsWhatTheCommandLineConverted();

private:
    WindowEnvironment& m_environment;
    TemporaryFolder m_videos;
};

void TestProjectSharing::initTestCase()
{
    m_environment.reset();
    QVERIFY(!installFfmpegWrapper(m_environment.resourcesPath()).isEmpty());
}

void TestProjectSharing::commandLineConvertsFromTheWindowsProject()
{
    const QString video = m_videos.filePath(QStringLiteral("clip.mp4"));
    QVERIFY(QFile::copy(TestMedia::h264Clip(QSize(320, 240), 2), video));
    {
        MainWindow window;
        window.newOrOpenVideo(video);
        chooseFormats(window, {QStringLiteral("Mpeg4")});
        DialogCloser closer;
        pressStart(window);
        QCOMPARE(closer.seen(), QStringList {QStringLiteral("PublishDlg")});
        QVERIFY(isMarkedConverted(window, QStringLiteral("Mpeg4")));
    }
    const QSharedPointer<Project> saved = ProjectLibrary().store()->findProject(video);
    QVERIFY(saved);
    const QString projectFile = ProjectLibrary().projectFile(*saved);
    const QString previewFile = changeFileExt(projectFile, QStringLiteral("png"));
    const QImage preview(previewFile);
    QVERIFY2(!preview.isNull(), qPrintable(previewFile));

    // Without an encoder in its resource folder, the tool can only copy.
    TemporaryFolder noEncoder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TOVALUMEN_RESOURCES"), noEncoder.path());

    const QString out = m_videos.filePath(QStringLiteral("out"));
    // The window converts at the source size keeping the ratio.
    const CliRun run = runCli({QStringLiteral("convert"), video, QStringLiteral("--out"), out,
                               QStringLiteral("--formats"), QStringLiteral("mp4"),
                               QStringLiteral("--resize"), QStringLiteral("keep")},
                              environment);
    QVERIFY2(run.exitCode == 0, qPrintable(QString::number(run.exitCode) + run.err));
    const QString converted = out + QStringLiteral("/clip.m4v");
    QCOMPARE(run.out.trimmed(), converted);
    QVERIFY(QFileInfo(converted).size() > 0);
    QCOMPARE(TestMedia::frameAt(converted, 1.0).size(), QSize(320, 240));
    // The tool saved the project back with its picture.
    QCOMPARE(QImage(previewFile), preview);
}

void TestProjectSharing::windowFindsWhatTheCommandLineConverted_data()
{
    namespace P = VideoEncoderParameters;
    QTest::addColumn<QStringList>("options");
    // The size and resize method the window's project keeps (0x0: the
    // source's size).
    QTest::addColumn<QSize>("windowSize");
    QTest::addColumn<QString>("windowMethod");
    QTest::addColumn<bool>("shared");

    const QSize source(0, 0);
    const QSize p360(480, 360);
    const QSize wide(320, 180);
    // At the source's size, and at a size of the source's shape, the window
    // always keeps the ratio; every method gives the same picture there.
    QTest::newRow("source size, keep ratio")
        << QStringList {"--resize", "keep"} << source << P::RESIZE_METHOD_KEEP_RATIO << true;
    QTest::newRow("source size, letterbox")
        << QStringList() << source << P::RESIZE_METHOD_PAD << true;
    QTest::newRow("source size, crop")
        << QStringList {"--resize", "crop"} << source << P::RESIZE_METHOD_CROP << true;
    QTest::newRow("360p, keep ratio") << QStringList {"--height", "360", "--resize", "keep"} << p360
                                      << P::RESIZE_METHOD_KEEP_RATIO << true;
    QTest::newRow("360p, letterbox")
        << QStringList {"--height", "360"} << p360 << P::RESIZE_METHOD_PAD << true;
    // Another shape: letterbox and crop give other pictures.
    QTest::newRow("another shape, letterbox")
        << QStringList {"--size", "320x180"} << wide << P::RESIZE_METHOD_PAD << true;
    QTest::newRow("another shape, crop") << QStringList {"--size", "320x180", "--resize", "crop"}
                                         << wide << P::RESIZE_METHOD_CROP << true;
    QTest::newRow("another shape, letterbox against crop")
        << QStringList {"--size", "320x180"} << wide << P::RESIZE_METHOD_CROP << false;
}

void TestProjectSharing::windowFindsWhatTheCommandLineConverted()
{
    QFETCH(QStringList, options);
    QFETCH(QSize, windowSize);
    QFETCH(QString, windowMethod);
    QFETCH(bool, shared);

    // A video of its own for each row, and with it a project of its own.
    const QString video =
        m_videos.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_') + ".mp4");
    QVERIFY(QFile::copy(TestMedia::h264Clip(QSize(320, 240), 2), video));
    const QString out = m_videos.filePath(QStringLiteral("out"));
    const CliRun run =
        runCli(QStringList {QStringLiteral("convert"), video, QStringLiteral("--out"), out,
                            QStringLiteral("--formats"), QStringLiteral("mp4")} +
               options);
    QVERIFY2(run.exitCode == 0, qPrintable(QString::number(run.exitCode) + run.err));

    // The user's choice in the window, kept with the project.
    {
        const QSharedPointer<Project> project = ProjectLibrary().store()->findProject(video);
        QVERIFY(project);
        QVariantMap encoding = project->settings().value(VIDEO_ENCODING_PARAMETERS).toMap();
        encoding.insert(VideoEncoderParameters::TARGET_SIZE, windowSize);
        encoding.insert(VideoEncoderParameters::RESIZE_METHOD, windowMethod);
        project->rsettings().insert(VIDEO_ENCODING_PARAMETERS, encoding);
        QVERIFY(ProjectLibrary().record(project));
    }
    MainWindow window;
    window.newOrOpenVideo(video);
    QCOMPARE(isMarkedConverted(window, QStringLiteral("Mpeg4")), shared);
}

WINDOW_TEST_MAIN(TestProjectSharing)
#include "tst_projectsharing.moc"
