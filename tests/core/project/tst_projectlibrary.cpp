// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/project.h"
#include "project/projectlibrary.h"
#include "project/projectsettings.h"
#include "project/recentprojectmanager.h"
#include "temporaryfolder.h"
#include "testmedia.h"
#include "video/videofile.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

namespace {
// Nearest of red, blue and green to the picture's centre.
QString colourAtCentre(const QImage& picture)
{
    // A single pixel is sampled; on the 160x120 clip that is (80, 60).
    const QColor centre = picture.pixelColor(picture.width() / 2, picture.height() / 2);
    // The bounds are wide rather than exact, so a decoded frame whose colours are shifted slightly
    // still matches.
    if (centre.red() > 200 && centre.green() < 60 && centre.blue() < 60)
        return QStringLiteral("red");
    if (centre.blue() > 200 && centre.red() < 60 && centre.green() < 60)
        return QStringLiteral("blue");
    if (centre.green() > 100 && centre.red() < 60 && centre.blue() < 60)
        return QStringLiteral("green");
    // Any other colour is returned as its name, so a failed comparison shows the colour actually
    // found.
    return centre.name();
}
} // namespace

// The project files of the desktop program, with real videos.
class TestProjectLibrary : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void takePreview_data();
    void takePreview();

private:
    QString m_clip;
};

// The clip is made once and shared by every row of takePreview.
void TestProjectLibrary::initTestCase()
{
    // One second red, one second blue.
    m_clip = TestMedia::generate(
        {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
         QStringLiteral("color=red:size=160x120:rate=25:duration=1"), QStringLiteral("-f"),
         QStringLiteral("lavfi"), QStringLiteral("-i"),
         QStringLiteral("color=blue:size=160x120:rate=25:duration=1"),
         QStringLiteral("-filter_complex"), QStringLiteral("[0][1]concat=n=2:v=1:a=0"),
         QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-pix_fmt"),
         QStringLiteral("yuv420p")},
        QStringLiteral("mp4"));
    // An empty path means the clip could not be made, and no row can run without it.
    QVERIFY(!m_clip.isEmpty());
}

void TestProjectLibrary::takePreview_data()
{
    QTest::addColumn<double>("posterTime"); // of the duration
    QTest::addColumn<QString>("ownPoster"); // "", "green" or "missing"
    QTest::addColumn<bool>("held"); // a picture is there already
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("colour"); // of the picture written; "" for none

    // The clip lasts two seconds, so 0.25 falls at half a second (red) and 0.75 falls at one and a
    // half seconds (blue).
    QTest::newRow("a frame of the first half") << 0.25 << QString() << false << true << "red";
    QTest::newRow("a frame of the second half") << 0.75 << QString() << false << true << "blue";
    // The poster time points into the red half, so green proves the project's own poster was used
    // instead of a frame.
    QTest::newRow("its own poster") << 0.25 << "green" << false << true << "green";
    // The custom poster path is set but nothing is saved there, so takePreview must report failure
    // and write no picture.
    QTest::newRow("its own poster gone") << 0.25 << "missing" << false << false << QString();
    // A picture the user chose stays: nothing is decoded or written.
    QTest::newRow("a picture held") << 0.75 << QString() << true << true << QString();
}

// A video listed without being opened gets its picture on disk.
void TestProjectLibrary::takePreview()
{
    QFETCH(double, posterTime);
    QFETCH(QString, ownPoster);
    QFETCH(bool, held);
    QFETCH(bool, taken);
    QFETCH(QString, colour);

    TemporaryFolder data;
    // The library lives in the temporary folder, so its store and pictures are removed with it.
    ProjectLibrary library(data.path());
    VideoFile video;
    QVERIFY(video.openFile(m_clip, nullptr));
    const QSharedPointer<Project> project =
        library.openProject(m_clip, video.getInfo(), video.getDuration(), true);
    // The picture path is the project file with ".xml" replaced by ".png"; for example,
    // ".../x.xml" becomes ".../x.png".
    const QString picture = QString(library.projectFile(*project))
                                .replace(QStringLiteral(".xml"), QStringLiteral(".png"));
    // Opening the project alone must not write a picture yet.
    QVERIFY(!QFile::exists(picture));
    // VIDEO_PREVIEW holds a time into the video, found by scaling the duration by the row's
    // fraction.
    project->rsettings().insert(VIDEO_PREVIEW, qint64(video.getDuration() * posterTime));
    if (!ownPoster.isEmpty()) {
        QImage green(64, 48, QImage::Format_RGB32);
        green.fill(Qt::green);
        const QString file = data.filePath(QStringLiteral("poster.png"));
        // In the "missing" row, the path is recorded below but the file is never written.
        if (ownPoster == QLatin1String("green"))
            QVERIFY(green.save(file));
        project->rsettings().insert(VIDEO_USE_CUSTOM_POSTER, true);
        project->rsettings().insert(VIDEO_CUSTOM_POSTER, file);
    }
    QImage chosen(32, 24, QImage::Format_RGB32);
    chosen.fill(Qt::white);
    // The held picture is set before takePreview, so the call has to leave it in place.
    if (held)
        project->setVideoPreview(chosen);

    QCOMPARE(library.takePreview(*project, video), taken);
    // The held row expects no file even though takePreview reports success.
    QCOMPARE(QFile::exists(picture), !colour.isEmpty());
    if (held)
        QCOMPARE(project->videoPreview(), chosen);
    if (colour.isEmpty())
        return;
    const QImage written(picture);
    QCOMPARE(colourAtCentre(written), colour);
    // The thumbnail in memory has the same size as the picture written to disk.
    QCOMPARE(project->previewThumbnail().size(), written.size());
    // The next start of the program lists it with that picture.
    const QSharedPointer<Project> listed = ProjectLibrary(data.path()).store()->findProject(m_clip);
    // The reopened store finds the project by its video path, which shows the picture reached disk
    // and the store, not only the object in memory.
    QVERIFY(listed);
    QCOMPARE(colourAtCentre(listed->previewThumbnail()), colour);
}

QTEST_GUILESS_MAIN(TestProjectLibrary)
#include "tst_projectlibrary.moc"
