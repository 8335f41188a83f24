// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "clirunner.h"
#include "ffmpegwrapper.h"
#include "mainwindow.h"
#include "project/project.h"
#include "project/projectlibrary.h"
#include "project/recentprojectmanager.h"
#include "temporaryfolder.h"
#include "testmedia.h"
#include "util/appidentity.h"
#include "util/miscutils.h"
#include "windowconversion.h"
#include "windowenvironment.h"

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

WINDOW_TEST_MAIN(TestProjectSharing)
#include "tst_projectsharing.moc"
