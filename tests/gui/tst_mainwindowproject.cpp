// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "captionlist.h"
#include "encoding/videoencoderparameters.h"
#include "mainwindow.h"
#include "modalanswers.h"
#include "project/project.h"
#include "project/projectsettings.h"
#include "project/recentprojectmanager.h"
#include "project/videocache.h"
#include "temporaryfolder.h"
#include "testmedia.h"
#include "util/appidentity.h"
#include "widgetlookup.h"
#include "windowenvironment.h"
#include "windowevents.h"
#include "windowtestmain.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

// Opening videos in the window: their projects are created, found again,
// brought up to date and shown in the controls.
class TestMainWindowProject : public QObject
{
    Q_OBJECT
public:
    explicit TestMainWindowProject(WindowEnvironment& environment)
        : m_environment(environment)
    { }

private slots:
    void initTestCase();
    void init();
    void droppedVideoGetsItsProject();
    void threeDropsInSingleModeOpenTheFirst();
    void reopeningReusesTheProject();
    void replacedSourceIsOutdated();
    void storedSettingsEdgeCases();
    void failedOpenKeepsTheCurrentProject();
    void failureBoxesNameTheFile_data();
    void failureBoxesNameTheFile();
    void recentListPresses();
    void openDialogStartsBesideTheLastVideo();
    void keyboardOnTheStartPage();
    void tabWalksTheVideoPage_data();
    void tabWalksTheVideoPage();
    void spaceTicksABatchVideo();
    void videosFromOutside_data();
    void videosFromOutside();
    void videosFromOutsideWaitForAnIdleWindow_data();
    void videosFromOutsideWaitForAnIdleWindow();

private:
    // Builds a path under the program's data folder. With no name it gives the folder itself,
    // ending in a slash.
    QString appData(const QString& name = QString()) const;
    QStringList projectFiles() const;
    QSharedPointer<RecentProjectManager> store() const;
    QString copyOf(const QString& clip, const QString& name);

    WindowEnvironment& m_environment;
    TemporaryFolder m_videos;
    QString m_clip;
    QString m_otherClip;
};

void TestMainWindowProject::initTestCase()
{
    m_clip = TestMedia::h264Clip(QSize(320, 240), 2);
    m_otherClip = TestMedia::h264Clip(QSize(352, 288), 2);
    QVERIFY(!m_clip.isEmpty());
    QVERIFY(!m_otherClip.isEmpty());
}

void TestMainWindowProject::init()
{
    m_environment.reset();
}

QString TestMainWindowProject::appData(const QString& name) const
{
    return m_environment.dataPath() + QStringLiteral("/TovaLabs/TovaLumen/") + name;
}

QStringList TestMainWindowProject::projectFiles() const
{
    // Each project is stored as one .xml file in the projects folder. The tests count them to see
    // what was written.
    return QDir(appData(QStringLiteral("projects")))
        .entryList({QStringLiteral("*.xml")}, QDir::Files);
}

// The recent list as the next start of the program reads it.
QSharedPointer<RecentProjectManager> TestMainWindowProject::store() const
{
    // A fresh manager read from projects.xml on disk. Checks through it see what the window wrote,
    // not what it holds in memory.
    return QSharedPointer<RecentProjectManager>(
        CreateXmlRecentProjectManager(appData(QStringLiteral("projects.xml"))));
}

QString TestMainWindowProject::copyOf(const QString& clip, const QString& name)
{
    const QString path = m_videos.filePath(name);
    // QFile::copy does not overwrite an existing file, so any old file is removed first. An empty
    // result means the copy failed.
    QFile::remove(path);
    return QFile::copy(clip, path) ? path : QString();
}

void TestMainWindowProject::droppedVideoGetsItsProject()
{
    const QString video = copyOf(m_clip, QStringLiteral("Summer holiday.mp4"));
    MainWindow window;
    dropUrls(window, {QUrl::fromLocalFile(video)});

    // Index 1 of the stacked widget is the video page and index 0 is the start page.
    QCOMPARE(widget<QStackedWidget>(window, "stackedWidget")->currentIndex(), 1);
    QCOMPARE(window.windowTitle(),
             QStringLiteral("TovaLumen %1 - ").arg(AppIdentity::APPLICATION_VERSION) + video);
    QCOMPARE(widget<QLineEdit>(window, "videoTitle")->text(), QStringLiteral("Summer holiday"));
    auto* seekBar = widget<QSlider>(window, "seekBar");
    QVERIFY(seekBar->isEnabled());
    QVERIFY(seekBar->maximum() > 0);
    // A freshly opened video starts with the seek bar halfway.
    QCOMPARE(seekBar->value(), seekBar->maximum() / 2);
    // Two rows: the fixed first row for choosing a new video, plus the one project.
    QCOMPARE(widget<QTableView>(window, "recentProjects")->model()->rowCount(), 2);

    // Written at once, before the project is ever closed.
    QCOMPARE(projectFiles().size(), 1);
    const QSharedPointer<Project> stored = store()->findProject(video);
    QVERIFY(stored);
    QCOMPARE(stored->settings().value(VIDEO_TITLE).toString(), QStringLiteral("Summer holiday"));
    QCOMPARE(stored->settings().value(FILE_SIZE).toLongLong(), QFileInfo(video).size());
    // The default formats of a new project are WebM and Mpeg4.
    QCOMPARE(stored->settings().value(VIDEO_FORMATS).toStringList(),
             QStringList({QStringLiteral("WebM"), QStringLiteral("Mpeg4")}));
    // The project file is named after the project's id, without braces.
    QCOMPARE(projectFiles().first(),
             QStringLiteral("%1.xml").arg(stored->id().toString(QUuid::WithoutBraces)));
}

void TestMainWindowProject::threeDropsInSingleModeOpenTheFirst()
{
    const QList<QUrl> urls {QUrl::fromLocalFile(copyOf(m_clip, QStringLiteral("one.mp4"))),
                            QUrl::fromLocalFile(copyOf(m_clip, QStringLiteral("two.mp4"))),
                            QUrl::fromLocalFile(copyOf(m_clip, QStringLiteral("three.mp4")))};
    MainWindow window;
    // Outside batch mode, a drop of three videos opens only the first. One project is made, and
    // the list gains one row.
    dropUrls(window, urls);
    QCOMPARE(window.windowTitle(),
             QStringLiteral("TovaLumen %1 - ").arg(AppIdentity::APPLICATION_VERSION) +
                 urls.first().toLocalFile());
    QCOMPARE(widget<QTableView>(window, "recentProjects")->model()->rowCount(), 2);
    QCOMPARE(projectFiles().size(), 1);
}

void TestMainWindowProject::reopeningReusesTheProject()
{
    const QString video = copyOf(m_clip, QStringLiteral("clip.mp4"));
    MainWindow window;
    window.newOrOpenVideo(video);
    widget<QLineEdit>(window, "videoTitle")->setText(QStringLiteral("My own title"));
    widget<QCheckBox>(window, "autoPlay")->setChecked(false);
    widget<QCheckBox>(window, "oggFormat")->setChecked(true);
    auto* seekBar = widget<QSlider>(window, "seekBar");
    seekBar->setValue(seekBar->maximum() / 4);
    // Going back to the start page drops the file path from the title.
    window.showRecentProjects();
    QCOMPARE(window.windowTitle(),
             QStringLiteral("TovaLumen %1").arg(AppIdentity::APPLICATION_VERSION));

    const QString projectFile = appData(QStringLiteral("projects/")) + projectFiles().first();
    // The project file is deleted so that reopening shows whether anything is written back.
    QFile::remove(projectFile);
    window.newOrOpenVideo(video);
    QCOMPARE(widget<QLineEdit>(window, "videoTitle")->text(), QStringLiteral("My own title"));
    QVERIFY(!widget<QCheckBox>(window, "autoPlay")->isChecked());
    QVERIFY(widget<QCheckBox>(window, "oggFormat")->isChecked());
    // The seek position set before is restored from the stored project.
    QCOMPARE(seekBar->value(), seekBar->maximum() / 4);
    // Found, up to date: nothing is written while opening.
    QVERIFY(!QFile::exists(projectFile));
    QCOMPARE(widget<QTableView>(window, "recentProjects")->model()->rowCount(), 2);
}

void TestMainWindowProject::replacedSourceIsOutdated()
{
    const QString video = copyOf(m_clip, QStringLiteral("replaced.mp4"));
    {
        MainWindow window;
        window.newOrOpenVideo(video);
        widget<QLineEdit>(window, "videoTitle")->setText(QStringLiteral("Old title"));
        widget<QCheckBox>(window, "cbLoop")->setChecked(true);
    }
    // An encoding made from the old source, recorded in the project's cache.
    const QString encoded = m_videos.writeFile(QStringLiteral("replaced.webm"), "encoded");
    const QVariantMap parameters {{VideoEncoderParameters::TARGET_FORMAT, QStringLiteral("webm")}};
    {
        const QSharedPointer<RecentProjectManager> recent = store();
        const QSharedPointer<Project> project = recent->findProject(video);
        QVERIFY(project);
        // Records an encoding of the old source in the cache, then saves it into the project's own
        // file.
        project->getVideoCache()->addVideo(parameters, encoded);
        QVERIFY(project->save(appData(QStringLiteral("projects/")) + projectFiles().first()));
    }
    // Overwrites the source at the same path with a different clip, so the stored file size and
    // frame size no longer match.
    QVERIFY(copyOf(m_otherClip, QStringLiteral("replaced.mp4")) == video);

    {
        MainWindow window;
        window.newOrOpenVideo(video);
        // An outdated project starts over: the title falls back to the file's base name, loop is
        // off, and the presets use the new 352x288 frame.
        QCOMPARE(widget<QLineEdit>(window, "videoTitle")->text(), QStringLiteral("replaced"));
        QVERIFY(!widget<QCheckBox>(window, "cbLoop")->isChecked());
        QCOMPARE(widget<QComboBox>(window, "videoSize")->itemText(0),
                 QStringLiteral("Original (352x288)"));
    }
    const QSharedPointer<Project> project = store()->findProject(video);
    QVERIFY(project);
    // The cached encoding is dropped from the cache and its file deleted. The stored size and file
    // size now describe the new clip.
    QCOMPARE(project->getVideoCache()->getVideo(parameters), QString());
    QVERIFY(!QFile::exists(encoded));
    QCOMPARE(project->settings().value(FILE_SIZE).toLongLong(), QFileInfo(video).size());
    QCOMPARE(project->settings().value(VIDEO_SIZE).toSize(), QSize(352, 288));
}

void TestMainWindowProject::storedSettingsEdgeCases()
{
    const QString video = copyOf(m_clip, QStringLiteral("edited.mp4"));
    {
        MainWindow window;
        window.newOrOpenVideo(video);
    }
    {
        // What older or hand-edited project files hold.
        const QSharedPointer<Project> project = store()->findProject(video);
        QVERIFY(project);
        QVariantMap settings = project->settings();
        settings.remove(VIDEO_CONTROLS);
        // "webm" in lower case does not match the format named "WebM", so that box stays unticked
        // while Mpeg4 is ticked.
        settings.insert(VIDEO_FORMATS,
                        QStringList({QStringLiteral("webm"), QStringLiteral("Mpeg4")}));
        // 300x100 matches no preset, so the window chooses Custom, the last item, and keeps this
        // exact size in its parameters.
        settings.insert(
            VIDEO_ENCODING_PARAMETERS,
            QVariantMap({{VideoEncoderParameters::TARGET_SIZE, QSize(300, 100)},
                         {VideoEncoderParameters::RESIZE_METHOD, QStringLiteral("Stretch")},
                         {VideoEncoderParameters::TARGET_QUALITY, 1}}));
        project->setSettings(settings);
        QVERIFY(project->save(appData(QStringLiteral("projects/")) + projectFiles().first()));
    }
    MainWindow window;
    window.newOrOpenVideo(video);
    QVERIFY(widget<QCheckBox>(window, "cbControls")->isChecked());
    QVERIFY(!widget<QCheckBox>(window, "webmFormat")->isChecked());
    QVERIFY(widget<QCheckBox>(window, "mpegFormat")->isChecked());
    // Formats the file does not know stay unticked: it converts as before.
    QVERIFY(!widget<QCheckBox>(window, "av1Format")->isChecked());
    QVERIFY(!widget<QCheckBox>(window, "vp9Format")->isChecked());
    // A custom size keeps the resize method shown, here the first one.
    auto* size = widget<QComboBox>(window, "videoSize");
    QCOMPARE(size->currentIndex(), size->count() - 1);
    QCOMPARE(widget<QComboBox>(window, "resizeMethod")->currentIndex(), 0);
    QCOMPARE(window.getEncodingParameters().value(VideoEncoderParameters::TARGET_SIZE).toSize(),
             QSize(300, 100));
    QCOMPARE(widget<QSlider>(window, "videoQuality")->value(), 1);
    QVERIFY(!widget<QCheckBox>(window, "watermark")->isChecked());
    QVERIFY(!widget<QLineEdit>(window, "watermarkText")->isEnabled());
    QCOMPARE(widget<QLineEdit>(window, "watermarkText")->text(), QString());
    QCOMPARE(widget<QLineEdit>(window, "watermarkText")->placeholderText(),
             QStringLiteral("TovaLabs"));
    // While the watermark is unticked, the parameters carry no watermark text at all.
    QVERIFY(!window.getEncodingParameters().contains(VideoEncoderParameters::WATERMARK_TEXT));
    // Ticked with nothing written, the mark says what the field suggests.
    widget<QCheckBox>(window, "watermark")->setChecked(true);
    QCOMPARE(window.getEncodingParameters().value(VideoEncoderParameters::WATERMARK_TEXT),
             QVariant(QStringLiteral("TovaLabs")));
}

void TestMainWindowProject::failedOpenKeepsTheCurrentProject()
{
    const QString video = copyOf(m_clip, QStringLiteral("good.mp4"));
    const QString notVideo = m_videos.writeFile(QStringLiteral("notes.mp4"), "not a video");
    MainWindow window;
    window.newOrOpenVideo(video);
    // Queues Ok for the error box that the unreadable file brings up.
    answerNextMessage(QMessageBox::Ok);
    window.newOrOpenVideo(notVideo);
    // The failed open leaves the first video's page, title and project in place, and no project is
    // made for the bad file.
    QCOMPARE(window.windowTitle(),
             QStringLiteral("TovaLumen %1 - ").arg(AppIdentity::APPLICATION_VERSION) + video);
    QCOMPARE(widget<QStackedWidget>(window, "stackedWidget")->currentIndex(), 1);
    QVERIFY(!store()->findProject(notVideo));
    QCOMPARE(projectFiles().size(), 1);
}

namespace {
// Which file a failure box is about, one per data row.
enum class Failing { Video, PosterPicture, PosterPictureGone, CaptionsFile, WatermarkPicture };
} // namespace
Q_DECLARE_METATYPE(Failing)

void TestMainWindowProject::failureBoxesNameTheFile_data()
{
    QTest::addColumn<Failing>("failing");
    QTest::addColumn<QString>("title");
    // What the text must name.
    QTest::addColumn<QString>("named");

    QTest::newRow("video") << Failing::Video << "Video not opened"
                           << "holiday notes.mp4";
    QTest::newRow("poster picture") << Failing::PosterPicture << "Poster picture not read"
                                    << "summer poster.png";
    QTest::newRow("poster picture spoilt since it was chosen")
        << Failing::PosterPictureGone << "Poster picture not read"
        << "summer poster.png";
    QTest::newRow("captions file") << Failing::CaptionsFile << "Captions file not added"
                                   << "talk notes.srt";
    // The picture is the program's own, kept in its data folder.
    QTest::newRow("watermark picture") << Failing::WatermarkPicture << "Watermark not made"
                                       << "/watermarks/";
}

// Every failure box warns and names the file it is about; what failed is
// left as it was.
void TestMainWindowProject::failureBoxesNameTheFile()
{
    QFETCH(Failing, failing);
    QFETCH(QString, title);
    QFETCH(QString, named);

    const QString clip = copyOf(m_clip, QStringLiteral("good.mp4"));
    const QString notAPicture =
        m_videos.writeFile(QStringLiteral("summer poster.png"), "no picture");
    // A file where the folder of the watermark pictures goes.
    if (failing == Failing::WatermarkPicture)
        QVERIFY(QDir().mkpath(appData()) &&
                QFile(appData(QStringLiteral("watermarks"))).open(QIODevice::WriteOnly));
    // Records the message, title and icon of each box shown while it lives. The checks after the
    // window's block read these.
    ModalAnswers answers;
    {
        MainWindow window;
        window.show();
        // The video row opens nothing beforehand, so its failure leaves the window on the start
        // page.
        if (failing != Failing::Video) {
            window.newOrOpenVideo(clip);
            QCOMPARE(window.windowTitle(),
                     QStringLiteral("TovaLumen %1 - ").arg(AppIdentity::APPLICATION_VERSION) +
                         clip);
        }
        auto* ownPoster = widget<QCheckBox>(window, "cbCustomPoster");
        switch (failing) {
        case Failing::Video:
            window.newOrOpenVideo(
                m_videos.writeFile(QStringLiteral("holiday notes.mp4"), "not a video"));
            QCOMPARE(widget<QStackedWidget>(window, "stackedWidget")->currentIndex(), 0);
            break;
        case Failing::PosterPicture:
            // Answers the next file dialog with this file, which holds text rather than a picture.
            chooseNextFile(notAPicture);
            widget<QToolButton>(window, "btCustomPoster")->click();
            QVERIFY(!ownPoster->isChecked());
            break;
        // A valid picture is chosen first. It is then unticked, replaced on disk by the text file,
        // and ticked again. Only that second tick must fail and name picture.png.
        case Failing::PosterPictureGone: {
            QImage square(64, 64, QImage::Format_RGB32);
            square.fill(Qt::red);
            const QString picture = m_videos.filePath(QStringLiteral("picture.png"));
            QVERIFY(square.save(picture));
            chooseNextFile(picture);
            widget<QToolButton>(window, "btCustomPoster")->click();
            QVERIFY(ownPoster->isChecked());
            // The valid picture brings up no box, so the one box checked later comes from the
            // spoilt file.
            QCOMPARE(answers.messages, QStringList());
            ownPoster->click();
            QVERIFY(!ownPoster->isChecked());
            // The stored picture is spoilt while it is not shown.
            QVERIFY(QFile::remove(picture));
            QVERIFY(QFile::rename(notAPicture, picture));
            named = QStringLiteral("picture.png");
            ownPoster->click();
            QVERIFY(!ownPoster->isChecked());
            break;
        }
        case Failing::CaptionsFile:
            chooseNextFile(m_videos.writeFile(QStringLiteral("talk notes.srt"), "Dear diary,\n"));
            widget<QPushButton>(window, "btAddCaptions")->click();
            QCOMPARE(widget<CaptionList>(window, "captionList")->tracks().size(), 0);
            break;
        case Failing::WatermarkPicture:
            widget<QCheckBox>(window, "watermark")->setChecked(true);
            // Starting with the watermark ticked needs the picture, which cannot be made because
            // of the blocking file.
            pressStart(window);
            // Nothing was started without the picture: the page is idle.
            QVERIFY(widget<QSlider>(window, "seekBar")->isEnabled());
            QVERIFY(widget<QLineEdit>(window, "videoTitle")->isEnabled());
            break;
        }
    }

    // Each row must bring up exactly one box, so there is no second one from a follow-on step.
    QCOMPARE(answers.messages.size(), 1);
    QVERIFY2(answers.messages.first().contains(named), qPrintable(answers.messages.first()));
    QCOMPARE(answers.titles.first(), title);
    QCOMPARE(answers.icons.first(), QMessageBox::Warning);
    // Neither the failed captions file nor the failed poster is recorded in the stored project.
    if (failing == Failing::CaptionsFile)
        QCOMPARE(store()->findProject(clip)->settings().value(VIDEO_CAPTION_FILES).toStringList(),
                 QStringList());
    if (failing == Failing::PosterPicture)
        QCOMPARE(store()->findProject(clip)->settings().value(VIDEO_CUSTOM_POSTER).toString(),
                 QString());
}

namespace {
// Presses a cell of the start page's list as the user does, through the
// window system, so that the application knows which button is down.
void pressCell(MainWindow& window, int row, int column, Qt::MouseButton button)
{
    auto* list = widget<QTableView>(window, "recentProjects");
    const QRect cell = list->visualRect(list->model()->index(row, column));
    const QPoint inWindow = list->viewport()->mapTo(&window, cell.center());
    // The press goes to the window handle, not the widget, so the application's record of which
    // mouse button is down is set.
    QTest::mousePress(window.windowHandle(), button, Qt::NoModifier, inWindow);
    QTest::mouseRelease(window.windowHandle(), button, Qt::NoModifier, inWindow);
}
} // namespace

void TestMainWindowProject::openDialogStartsBesideTheLastVideo()
{
    QVERIFY(QDir(m_videos.path()).mkpath(QStringLiteral("deeper")));
    const QString video = copyOf(m_clip, QStringLiteral("deeper/beside.mp4"));
    QVERIFY(!video.isEmpty());
    // Returns the folder the file dialog opens in, and rejects the dialog so openSelectedFile
    // returns.
    const auto startFolder = [](MainWindow& window) {
        QString shown;
        ModalWatcher watcher([&shown](QWidget* modal) {
            if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                shown = dialog->directory().absolutePath();
                dialog->reject();
            }
        });
        window.openSelectedFile();
        return shown;
    };
    {
        MainWindow window;
        window.newOrOpenVideo(video);
        QCOMPARE(startFolder(window), QFileInfo(video).absolutePath());
    }
    // After a restart, the newest of the recent videos.
    MainWindow window;
    QCOMPARE(startFolder(window), QFileInfo(video).absolutePath());
}

void TestMainWindowProject::keyboardOnTheStartPage()
{
    const QString older = copyOf(m_clip, QStringLiteral("keys-older.mp4"));
    const QString newer = copyOf(m_clip, QStringLiteral("keys-newer.mp4"));
    {
        MainWindow window;
        window.newOrOpenVideo(older);
        // Opened second, this video is the newest and comes first in the list after the fixed row.
        window.newOrOpenVideo(newer);
    }
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* list = widget<QTableView>(window, "recentProjects");
    QTRY_VERIFY(list->hasFocus());

    // From "Select new video" down the list, newest first, and Return opens.
    QCOMPARE(list->currentIndex().row(), 0);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    // Rows: 0 is the new-video row, 1 the newer video and 2 the older one. Two presses of Down
    // reach the older video.
    QCOMPARE(list->currentIndex().row(), 2);
    QTest::keyClick(list, Qt::Key_Return);
    QVERIFY2(window.windowTitle().endsWith(older), qPrintable(window.windowTitle()));
    QCOMPARE(widget<QStackedWidget>(window, "stackedWidget")->currentIndex(), 1);

    // Ctrl+O asks for a video.
    QStringList seen;
    {
        ModalWatcher watcher([&seen](QWidget* modal) {
            seen << QString::fromLatin1(modal->metaObject()->className());
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
        });
        QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
        // Exactly one modal appears, and it is a file dialog. The watcher rejects it.
        QTRY_COMPARE(seen, QStringList {QStringLiteral("QFileDialog")});
    }
    // Ctrl+Q closes the window when nothing runs.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
    QTRY_VERIFY(!window.isVisible());
}

void TestMainWindowProject::recentListPresses()
{
    const QString first = copyOf(m_clip, QStringLiteral("first.mp4"));
    const QString second = copyOf(m_otherClip, QStringLiteral("second.mp4"));
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.newOrOpenVideo(first);
    window.newOrOpenVideo(second);
    window.showRecentProjects();
    auto* model = widget<QTableView>(window, "recentProjects")->model();
    QCOMPARE(model->rowCount(), 3);

    // Row 1 is the newest: the second video.
    pressCell(window, 2, 2, Qt::RightButton);
    QCOMPARE(window.windowTitle(),
             QStringLiteral("TovaLumen %1").arg(AppIdentity::APPLICATION_VERSION));
    // A left press on row 2 opens the first video.
    pressCell(window, 2, 2, Qt::LeftButton);
    QCOMPARE(window.windowTitle(),
             QStringLiteral("TovaLumen %1 - ").arg(AppIdentity::APPLICATION_VERSION) + first);

    window.showRecentProjects();
    const int rowOfSecond = 2;
    // The stored list has no new-video row, so its index is the table row minus one.
    QCOMPARE(store()->findProjectIndex(second), rowOfSecond - 1);
    answerNextMessage(QMessageBox::No);
    // A press in column 3 asks whether to remove the entry. No leaves the rows and the project
    // files as they were.
    pressCell(window, rowOfSecond, 3, Qt::LeftButton);
    QCOMPARE(model->rowCount(), 3);
    QCOMPARE(projectFiles().size(), 2);

    answerNextMessage(QMessageBox::Yes);
    // Yes removes the row at once.
    pressCell(window, rowOfSecond, 3, Qt::LeftButton);
    QCOMPARE(model->rowCount(), 2);
    // The entry's project file goes with it; the list file is written later.
    QCOMPARE(projectFiles().size(), 1);
}

void TestMainWindowProject::tabWalksTheVideoPage_data()
{
    QTest::addColumn<bool>("batch");
    QTest::addColumn<QStringList>("order");

    // Both rows share the editor's controls after their own top-row buttons.
    const QStringList editor {
        "seekBar",       "btCustomPoster", "cbCustomPoster", "videoTitle",    "captionTracks",
        "btAddCaptions", "videoSize",      "resizeMethod",   "videoQuality",  "watermark",
        "autoPlay",      "cbLoop",         "cbControls",     "av1Format",     "vp9Format",
        "webmFormat",    "mpegFormat",     "oggFormat",      "lowMpegFormat", "conversionButton"};
    QTest::newRow("one video") << false
                               << QStringList {"newVideo", "btBatchMode", "settings2"} + editor;
    QTest::newRow("batch") << true
                           << QStringList {"btCloseBatch", "tvBatchProjects", "btBatchMode",
                                           "settings2"} +
            editor;
}

// Tab reaches every button of the video page, in the order they are read:
// across the top, down the poster column, then the options and Start.
void TestMainWindowProject::tabWalksTheVideoPage()
{
    QFETCH(bool, batch);
    QFETCH(QStringList, order);

    MainWindow window;
    window.resize(1000, 700);
    window.newOrOpenVideo(copyOf(m_clip, QStringLiteral("tab.mp4")));
    window.switchBatchMode(batch);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    QWidget* first = widget<QWidget>(window, order.first().toLatin1().constData());
    first->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(first->hasFocus());
    QStringList walked;
    // Tab until focus comes back to the first control. The 60-step bound ends the walk if focus
    // never cycles back.
    for (int step = 0; step < 60; ++step) {
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused);
        if (!walked.isEmpty() && focused == first)
            break;
        walked << focused->objectName();
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    // The main controls come in this order, each once.
    QStringList mainOnes;
    // Other widgets that tab stops at may come in between. Only the named ones must appear in
    // order, each once.
    for (const QString& name : std::as_const(walked)) {
        if (order.contains(name))
            mainOnes << name;
    }
    QCOMPARE(mainOnes, order);
}

// Space on a video of the batch list ticks it as a click does, and Start
// follows.
void TestMainWindowProject::spaceTicksABatchVideo()
{
    MainWindow window;
    window.newOrOpenVideo(copyOf(m_clip, QStringLiteral("space.mp4")));
    window.switchBatchMode(true);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* list = widget<QTableView>(window, "tvBatchProjects");
    auto* start = widget<QWidget>(window, "conversionButton");
    list->setFocus();
    QTRY_VERIFY(list->hasFocus());
    // Row 0 is the fixed first row, so row 1 is the video. Its tick is in column 0, while the
    // current cell is in column 1.
    list->setCurrentIndex(list->model()->index(1, 1));
    QVERIFY(start->isEnabled());

    // Space unticks the only ticked video, leaving nothing to convert, so Start is disabled. A
    // second press ticks it back.
    QTest::keyClick(list, Qt::Key_Space);
    QVERIFY(!list->model()->index(1, 0).data(Qt::CheckStateRole).toBool());
    QVERIFY(!start->isEnabled());
    QTest::keyClick(list, Qt::Key_Space);
    QVERIFY(list->model()->index(1, 0).data(Qt::CheckStateRole).toBool());
    QVERIFY(start->isEnabled());
}

void TestMainWindowProject::videosFromOutside_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<bool>("batch");
    QTest::addColumn<int>("listed");
    // Columns: the file names to pass, the one expected open (empty for none), batch mode after,
    // how many videos are listed, and the file an error box must name.
    QTest::addColumn<QString>("error");

    const QString one = QStringLiteral("one.mp4");
    const QString two = QStringLiteral("two.mp4");
    const QString three = QStringLiteral("three.mp4");
    // No file of that name is made.
    const QString missing = QStringLiteral("missing.mp4");
    QTest::newRow("one video") << QStringList {one} << one << false << 1 << QString();
    QTest::newRow("several in batch mode")
        << QStringList {one, two, three} << one << true << 3 << QString();
    QTest::newRow("a missing file") << QStringList {missing} << QString() << false << 0 << missing;
    QTest::newRow("a missing first file, as a drop")
        << QStringList {missing, two} << QString() << true << 1 << missing;
}

void TestMainWindowProject::videosFromOutside()
{
    QFETCH(QStringList, names);
    QFETCH(QString, opened);
    QFETCH(bool, batch);
    QFETCH(int, listed);
    QFETCH(QString, error);

    QStringList paths;
    for (const QString& name : std::as_const(names))
        paths << (name.startsWith(QLatin1String("missing")) ? m_videos.filePath(name)
                                                            : copyOf(m_clip, name));
    MainWindow window;
    ModalAnswers answers;
    window.openVideos(paths);
    QVERIFY(window.isVisible());
    // Not in the call: its caller is a bus message or the start-up.
    QCOMPARE(window.windowTitle(), QStringLiteral("TovaLumen 4.0"));

    auto* recent = widget<QTableView>(window, "recentProjects")->model();
    // QTRY, because the videos are taken in after the call returns. The count includes the fixed
    // first row.
    QTRY_COMPARE(recent->rowCount(), listed + 1);
    QTRY_COMPARE(answers.messages.size(), error.isEmpty() ? 0 : 1);
    if (!error.isEmpty())
        QVERIFY2(answers.messages.first().contains(m_videos.filePath(error)),
                 qPrintable(answers.messages.first()));
    QCOMPARE(window.windowTitle(),
             opened.isEmpty() ? QStringLiteral("TovaLumen 4.0")
                              : QStringLiteral("TovaLumen 4.0 - ") + m_videos.filePath(opened));
    QCOMPARE(window.isBatchMode(), batch);
    if (batch && !opened.isEmpty()) {
        // The batch list marks the open video.
        const QModelIndexList selected =
            widget<QTableView>(window, "tvBatchProjects")->selectionModel()->selectedRows();
        QCOMPARE(selected.size(), 1);
        // Rows of the batch list are offset by one from the stored list, as in the start page's
        // table.
        QCOMPARE(selected.first().row(), store()->findProjectIndex(m_videos.filePath(opened)) + 1);
        // It alone is ticked for the batch: the others are listed, not ticked.
        const QAbstractItemModel* batchList = selected.first().model();
        for (const QString& name : std::as_const(names)) {
            const int row = store()->findProjectIndex(m_videos.filePath(name)) + 1;
            // A video not in the stored list gives index -1, that is row 0, and is skipped.
            if (row > 0)
                QCOMPARE(batchList->index(row, 0).data(Qt::CheckStateRole).toInt(),
                         int(name == opened ? Qt::Checked : Qt::Unchecked));
        }
        // Every video has its picture on disk, also those never opened, as the
        // next start of the program reads it.
        for (const QString& name : std::as_const(names))
            QTRY_COMPARE(store()->findProject(m_videos.filePath(name))->previewThumbnail().size(),
                         QSize(320, 240).scaled(Project::ThumbnailBound, Qt::KeepAspectRatio));
    }
}

void TestMainWindowProject::videosFromOutsideWaitForAnIdleWindow_data()
{
    QTest::addColumn<bool>("converting");
    QTest::newRow("a conversion") << true;
    QTest::newRow("a dialog") << false;
}

void TestMainWindowProject::videosFromOutsideWaitForAnIdleWindow()
{
    QFETCH(bool, converting);
    const QString first = copyOf(m_clip, QStringLiteral("first.mp4"));
    const QString second = copyOf(m_otherClip, QStringLiteral("second.mp4"));
    MainWindow window;
    window.newOrOpenVideo(first);
    QDialog dialog(&window);
    if (converting) {
        // Sets the conversion mode directly; no encoder runs.
        window.setMode(MainWindow::ConversionMode);
    } else {
        dialog.setModal(true);
        dialog.show();
        QCOMPARE(QApplication::activeModalWidget(), &dialog);
    }

    window.openVideos({second});
    // Several rounds of looking, and still the first video on the page.
    QTest::qWait(1000);
    QCOMPARE(window.windowTitle(), QStringLiteral("TovaLumen 4.0 - ") + first);

    if (converting)
        window.setMode(MainWindow::IdleMode);
    else
        dialog.close();
    // Once the window is idle, or the modal dialog is closed, the waiting video opens without
    // another call.
    QTRY_COMPARE(window.windowTitle(), QStringLiteral("TovaLumen 4.0 - ") + second);
}

WINDOW_TEST_MAIN(TestMainWindowProject)
#include "tst_mainwindowproject.moc"

#include <utility>
