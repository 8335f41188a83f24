// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "encoding/videoencoderparameters.h"
#include "frameribbon.h"
#include "imagearea.h"
#include "mainwindow.h"
#include "modalanswers.h"
#include "project/projectsettings.h"
#include "sliderhandle.h"
#include "temporaryfolder.h"
#include "testmedia.h"
#include "util/appidentity.h"
#include "videopreview.h"
#include "widgetlookup.h"
#include "windowenvironment.h"
#include "windowevents.h"
#include "windowtestmain.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QListWidget>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSlider>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {
// Converts the whole pixmap to an image on every call. QColor built from a QRgb is always opaque,
// so a result compares equal to QColor(Qt::red) whatever alpha the pixmap holds.
QColor pixel(const QPixmap& pixmap, int x, int y)
{
    return QColor(pixmap.toImage().pixel(x, y));
}

// Builds a settings map in the shape displayProjectConvertSettings receives. The encoding
// parameters are nested under VIDEO_ENCODING_PARAMETERS, with the given target and the pad resize
// method. A QSize(0, 0) target is passed on as it is.
QVariantMap withTarget(const QSize& target)
{
    QVariantMap settings;
    settings.insert(VIDEO_ENCODING_PARAMETERS,
                    QVariantMap({{VideoEncoderParameters::TARGET_SIZE, target},
                                 {VideoEncoderParameters::RESIZE_METHOD,
                                  VideoEncoderParameters::RESIZE_METHOD_PAD}}));
    return settings;
}

// The ribbon's thumbnails that are not where their frames are: frames at
// duration * k / 10, from the start to the end, each centred under the
// handle of the slider at its time, or flush with the end it would pass.
QString misplacedThumbnails(const FrameRibbon& ribbon, const QSlider& slider, QWidget& window)
{
    // This is the distance from the ribbon's left edge to the slider's left edge. Both widgets are
    // mapped into window coordinates, so a slider position becomes a ribbon position even when
    // they have different parents.
    const int offset = slider.mapTo(&window, QPoint()).x() - ribbon.mapTo(&window, QPoint()).x();
    // All thumbnails are taken to share the first one's width. On an empty ribbon value(0) gives a
    // null pixmap of width 0, but the loop then does not run.
    const int width = ribbon.getFrames().value(0).width();
    QStringList misplaced;
    for (int k = 0; k < ribbon.getFrames().size(); ++k) {
        // The frame times assume eleven frames at tenths of the duration. The qint64 product keeps
        // maximum * k from overflowing int. For example, a maximum of 3000 and k = 4 gives 1200.
        const int time = int(qint64(slider.maximum()) * k / 10);
        const int handle = offset + sliderHandleCentre(slider, time);
        // The left edge is centred on the handle, then clamped so the thumbnail stays inside the
        // ribbon. A handle at 30 with 80-pixel thumbnails gives -10, which is clamped to 0.
        const int expected = qBound(0, handle - width / 2, ribbon.width() - width);
        const int x = ribbon.getFrameXPos(k, width);
        // One pixel of difference is allowed for rounding.
        if (qAbs(x - expected) > 1)
            misplaced << QStringLiteral("%1 at %2, not %3").arg(time).arg(x).arg(expected);
    }
    // An empty result means every thumbnail is in place. Callers pass a non-empty result as the
    // QVERIFY2 message.
    return misplaced.join(QStringLiteral("; "));
}
} // namespace

// The output size controls and the poster preview of an opened video.
class TestMainWindowSize : public QObject
{
    Q_OBJECT
public:
    // The environment is held by reference, so it must outlive this test object.
    explicit TestMainWindowSize(WindowEnvironment& environment)
        : m_environment(environment)
    { }

private slots:
    void init();
    void presetsFollowTheSource_data();
    void presetsFollowTheSource();
    void storedTargetSelectsTheControls_data();
    void storedTargetSelectsTheControls();
    void typedWidthKeepsTheRatio();
    void presetForcesKeepRatio();
    void ribbonTakesElevenFrames();
    void framesOfAnEarlierVideoAreIgnored();
    void customPoster_data();
    void customPoster();
    void projectListsShowThePoster();
    void fitsTheScreen_data();
    void fitsTheScreen();

private:
    WindowEnvironment& m_environment;
    // The folder is shared by every test function and lives as long as the object. Files such as
    // poster.png are therefore overwritten from one test to the next, not recreated.
    TemporaryFolder m_files;
};

// QtTest calls this before each test function, so every test starts from a reset environment.
void TestMainWindowSize::init()
{
    m_environment.reset();
}

void TestMainWindowSize::presetsFollowTheSource_data()
{
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QString>("original");
    QTest::addColumn<QString>("preset480");
    QTest::addColumn<QString>("preset720");
    QTest::addColumn<QString>("preset4k");

    // The presets keep their height and take the width from the source's ratio: 1920 * 480 / 1080
    // = 853.33 is shown as 853.
    QTest::newRow("full HD") << TestMedia::h264Clip(QSize(1920, 1080), 1) << "Original (1920x1080)"
                             << "480p (853x480)"
                             << "720p (1280x720)"
                             << "4K UHD (3840x2160)";
    // At 4:3 the widths come out exactly: 640 * 720 / 480 = 960 and 640 * 2160 / 480 = 2880.
    QTest::newRow("VGA") << TestMedia::h264Clip(QSize(640, 480), 1) << "Original (640x480)"
                         << "480p (640x480)"
                         << "720p (960x720)"
                         << "4K UHD (2880x2160)";
    // A phone held upright stores a landscape picture and a quarter turn,
    // which ffmpeg writes only when it copies the stream.
    QTest::newRow("rotated phone clip")
        << TestMedia::turnedClip(TestMedia::h264Clip(QSize(320, 240), 1), 90)
        << "Original (240x320)"
        << "480p (360x480)"
        << "720p (540x720)"
        << "4K UHD (1620x2160)";
}

void TestMainWindowSize::presetsFollowTheSource()
{
    QFETCH(QString, clip);
    QFETCH(QString, original);
    QFETCH(QString, preset480);
    QFETCH(QString, preset720);
    QFETCH(QString, preset4k);

    // An empty path means no clip was produced. This check stops the window from being tested with
    // no video.
    QVERIFY(!clip.isEmpty());
    MainWindow window;
    window.newOrOpenVideo(clip);
    auto* size = widget<QComboBox>(window, "videoSize");
    // There are nine entries: Original at index 0, presets at indices 1 to 7, and Custom last at
    // index 8.
    QCOMPARE(size->count(), 9);
    QCOMPARE(size->itemText(0), original);
    QCOMPARE(size->itemText(3), preset480);
    QCOMPARE(size->itemText(4), preset720);
    QCOMPARE(size->itemText(7), preset4k);
    QCOMPARE(size->itemText(8), QStringLiteral("Custom"));
}

void TestMainWindowSize::storedTargetSelectsTheControls_data()
{
    QTest::addColumn<QSize>("target");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QSize>("shown");

    // A stored 1279x720 snaps to the 720p preset, and the spin boxes show the preset's 1280x720,
    // not the stored value.
    QTest::newRow("within a pixel of 720p")
        << QSize(1279, 720) << "720p (1280x720)" << QSize(1280, 720);
    QTest::newRow("another ratio") << QSize(1200, 720) << "Custom" << QSize(1200, 720);
    QTest::newRow("the source size")
        << QSize(1920, 1080) << "Original (1920x1080)" << QSize(1920, 1080);
    // A zero target counts as nothing stored and falls back to Original.
    QTest::newRow("nothing stored") << QSize(0, 0) << "Original (1920x1080)" << QSize(1920, 1080);
}

void TestMainWindowSize::storedTargetSelectsTheControls()
{
    QFETCH(QSize, target);
    QFETCH(QString, selected);
    QFETCH(QSize, shown);

    MainWindow window;
    // The window is shown because isVisible on frSize can only be true when all its ancestors are
    // visible.
    window.show();
    window.newOrOpenVideo(TestMedia::h264Clip(QSize(1920, 1080), 1));
    window.displayProjectConvertSettings(withTarget(target));
    auto* size = widget<QComboBox>(window, "videoSize");
    QCOMPARE(size->currentText(), selected);
    // The width and height frame is expected to be visible exactly when Custom, the last entry, is
    // selected.
    const bool custom = size->currentIndex() == size->count() - 1;
    QCOMPARE(widget<QFrame>(window, "frSize")->isVisible(), custom);
    QCOMPARE(QSize(widget<QSpinBox>(window, "videoWidth")->value(),
                   widget<QSpinBox>(window, "videoHeight")->value()),
             shown);
}

void TestMainWindowSize::typedWidthKeepsTheRatio()
{
    MainWindow window;
    window.show();
    // The test waits for the window to be active so that setFocus takes effect and the key clicks
    // reach the width box.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.newOrOpenVideo(TestMedia::h264Clip(QSize(1920, 1080), 1));
    auto* size = widget<QComboBox>(window, "videoSize");
    size->setCurrentIndex(size->count() - 1);
    // Custom is selected with resize method index 2. presetForcesKeepRatio shows this is the
    // method a preset switches to, and here it makes a typed width recompute the height.
    widget<QComboBox>(window, "resizeMethod")->setCurrentIndex(2);
    auto* width = widget<QSpinBox>(window, "videoWidth");
    auto* height = widget<QSpinBox>(window, "videoHeight");

    width->setFocus();
    QVERIFY(width->hasFocus());
    width->selectAll();
    QTest::keyClicks(width, QStringLiteral("640"));
    QCOMPARE(width->value(), 640);
    // At 16:9 the height follows the typed width: 640 * 1080 / 1920 = 360.
    QCOMPARE(height->value(), 360);

    // A value set by the program is not the user's: the other side stays.
    width->clearFocus();
    // Without focus the change is programmatic. The height keeps 360, and the target becomes
    // 800x360, which no longer has the source's ratio.
    width->setValue(800);
    QCOMPARE(height->value(), 360);
    QCOMPARE(window.getEncodingParameters().value(VideoEncoderParameters::TARGET_SIZE).toSize(),
             QSize(800, 360));
}

void TestMainWindowSize::presetForcesKeepRatio()
{
    MainWindow window;
    window.newOrOpenVideo(TestMedia::h264Clip(QSize(1920, 1080), 1));
    auto* size = widget<QComboBox>(window, "videoSize");
    size->setCurrentIndex(size->count() - 1);
    auto* method = widget<QComboBox>(window, "resizeMethod");
    // While Custom is selected, method index 1 is accepted and kept.
    method->setCurrentIndex(1);
    QCOMPARE(method->currentIndex(), 1);
    // Choosing preset index 2 switches the method back to index 2 and fills the spin boxes with
    // 640x360.
    size->setCurrentIndex(2);
    QCOMPARE(method->currentIndex(), 2);
    QCOMPARE(widget<QSpinBox>(window, "videoWidth")->value(), 640);
    QCOMPARE(widget<QSpinBox>(window, "videoHeight")->value(), 360);
    // The packed size carries the preset's height with a width of 0.
    QCOMPARE(window.getCurrentPackedSize(), QSize(0, 360));
}

void TestMainWindowSize::ribbonTakesElevenFrames()
{
    MainWindow window;
    window.newOrOpenVideo(TestMedia::h264Clip(QSize(640, 480), 3));
    auto* ribbon = widget<FrameRibbon>(window, "previewRibbon");
    // Frames arrive asynchronously, so QTRY_COMPARE polls until eleven are there or its timeout
    // passes.
    QTRY_COMPARE(ribbon->getFrames().size(), 11);
    // The chain ends there.
    QTest::qWait(300);
    QCOMPARE(ribbon->getFrames().size(), 11);
    // The thumbnails of the 4:3 clip are expected at 80x60.
    for (const QPixmap& thumbnail : ribbon->getFrames())
        QCOMPARE(thumbnail.size(), QSize(80, 60));

    const QString misplaced =
        misplacedThumbnails(*ribbon, *widget<QSlider>(window, "seekBar"), window);
    QVERIFY2(misplaced.isEmpty(), qPrintable(misplaced));
}

void TestMainWindowSize::framesOfAnEarlierVideoAreIgnored()
{
    MainWindow window;
    // The first video's requests are overtaken before any frame arrives.
    window.newOrOpenVideo(TestMedia::h264Clip(QSize(320, 240), 2));
    // The second open comes straight after the first, with no wait in between.
    window.newOrOpenVideo(TestMedia::h264Clip(QSize(640, 480), 3));
    auto* ribbon = widget<FrameRibbon>(window, "previewRibbon");
    QTRY_COMPARE(ribbon->getFrames().size(), 11);
    auto* preview = widget<VideoPreview>(window, "previewFrame");
    // The test waits for the poster preview to be filled before it records the image.
    QTRY_VERIFY(!preview->pixmap(Qt::ReturnByValue).isNull());
    const QImage shown = preview->pixmap(Qt::ReturnByValue).toImage();

    // Request 0 was the first video's first.
    QImage red(640, 480, QImage::Format_RGB32);
    red.fill(Qt::red);
    // A red image would be plainly visible if taken. Delivering it as request 0 must change
    // neither the ribbon's count nor the preview.
    window.frameLoaded(0, red);
    QCOMPARE(ribbon->getFrames().size(), 11);
    QCOMPARE(preview->pixmap(Qt::ReturnByValue).toImage(), shown);
}

void TestMainWindowSize::customPoster_data()
{
    // This row picks between a real PNG and a file holding text.
    QTest::addColumn<bool>("readable");

    QTest::newRow("a picture") << true;
    // A poster that cannot be read is told (with a warning) and not taken:
    // the frame stays.
    QTest::newRow("an unreadable file") << false;
}

void TestMainWindowSize::customPoster()
{
    QFETCH(bool, readable);

    QString poster;
    if (readable) {
        QImage square(100, 100, QImage::Format_RGB32);
        square.fill(Qt::red);
        poster = m_files.filePath(QStringLiteral("poster.png"));
        // QVERIFY makes sure the PNG was actually written before the window tries to read it.
        QVERIFY(square.save(poster));
    } else {
        // The file is named .png but holds only text.
        poster = m_files.writeFile(QStringLiteral("broken.png"), "no picture here");
    }

    const QString clip = TestMedia::h264Clip(QSize(320, 240), 2);
    MainWindow window;
    window.show();
    window.newOrOpenVideo(clip);
    auto* preview = widget<VideoPreview>(window, "previewFrame");
    QTRY_VERIFY(!preview->pixmap(Qt::ReturnByValue).isNull());

    // The centre of the 320x240 preview is sampled before any poster is chosen. The unreadable row
    // compares against it.
    const QColor frame = pixel(preview->pixmap(Qt::ReturnByValue), 160, 120);
    ModalAnswers answers;
    // The poster path is set up before customPosterClick, which picks that file.
    chooseNextFile(poster);
    window.customPosterClick();
    // The poster's folder is remembered in QSettings in both rows, readable or not.
    QCOMPARE(QSettings().value(QStringLiteral("lastPosterDir")).toString(), m_files.path());
    const QPixmap shown = preview->pixmap(Qt::ReturnByValue);
    // The preview keeps the video's 320x240 size whether or not the poster was taken.
    QCOMPARE(shown.size(), QSize(320, 240));
    if (!readable) {
        // An unreadable file gives exactly one warning, and the box stays unticked.
        QCOMPARE(answers.icons, QVector<QMessageBox::Icon> {QMessageBox::Warning});
        QVERIFY(!widget<QCheckBox>(window, "cbCustomPoster")->isChecked());
        QCOMPARE(pixel(shown, 160, 120), frame);
        return;
    }
    QCOMPARE(answers.messages, QStringList());
    QVERIFY(widget<QCheckBox>(window, "cbCustomPoster")->isChecked());
    // Letterboxed: the square sits between black bars.
    QCOMPARE(pixel(shown, 10, 120), QColor(Qt::black));
    QCOMPARE(pixel(shown, 160, 120), QColor(Qt::red));

    // Neither another output size nor opening the video again gives the
    // picture up.
    auto* size = widget<QComboBox>(window, "videoSize");
    // The test switches to whichever of indices 0 and 1 is not current, so the size always
    // changes.
    size->setCurrentIndex(size->currentIndex() == 0 ? 1 : 0);
    QVERIFY(widget<QCheckBox>(window, "cbCustomPoster")->isChecked());
    // After a new video and a reopen of the same clip, the box must still be ticked. QTRY waits
    // for the red picture to return.
    widget<QToolButton>(window, "newVideo")->click();
    window.newOrOpenVideo(clip);
    QVERIFY(widget<QCheckBox>(window, "cbCustomPoster")->isChecked());
    QTRY_COMPARE(pixel(preview->pixmap(Qt::ReturnByValue), 160, 120), QColor(Qt::red));
    QCOMPARE(answers.messages, QStringList());

    // Unticking the box brings the frame under the slider back.
    window.customPosterChecked(false);
    QVERIFY(!widget<QCheckBox>(window, "cbCustomPoster")->isChecked());
    // Neither red nor black means a video frame is shown again, not the poster or its bars.
    QTRY_VERIFY(pixel(preview->pixmap(Qt::ReturnByValue), 160, 120) != QColor(Qt::red) &&
                pixel(preview->pixmap(Qt::ReturnByValue), 160, 120) != QColor(Qt::black));
}

// Both project lists show each project's poster beside it (they draw it at
// their views' icon size, which must therefore be set).
void TestMainWindowSize::projectListsShowThePoster()
{
    QImage square(100, 100, QImage::Format_RGB32);
    square.fill(Qt::red);
    const QString poster = m_files.filePath(QStringLiteral("poster.png"));
    QVERIFY(square.save(poster));

    MainWindow window;
    window.resize(1000, 760);
    window.show();
    window.newOrOpenVideo(TestMedia::h264Clip(QSize(320, 240), 2));
    QTRY_VERIFY(!widget<VideoPreview>(window, "previewFrame")->pixmap(Qt::ReturnByValue).isNull());
    chooseNextFile(poster);
    window.customPosterClick();

    // The helper emits dataChanged for row 1, columns 0 to 3, so the view repaints. It then grabs
    // the viewport, crops the cell at the given column of row 1, and looks for reddish pixels.
    const auto redIn = [](QTableView* view, int column) {
        view->model()->dataChanged(view->model()->index(1, 0), view->model()->index(1, 3));
        const QImage cells = view->viewport()->grab().toImage();
        const QImage cell = cells.copy(view->visualRect(view->model()->index(1, column)));
        return !areaWhere(cell, [](const QColor& colour) {
                    // Red, also under the tint of a selected row.
                    return colour.red() > 150 && colour.red() > 2 * colour.green() &&
                        colour.red() > colour.blue() + 60;
                }).isEmpty();
    };
    // In batch mode the poster is expected in column 1 of the batch list. In the recent list it is
    // expected in column 2.
    widget<QAction>(window, "actBatchMode")->setChecked(true);
    QTRY_VERIFY(redIn(widget<QTableView>(window, "tvBatchProjects"), 1));
    window.showRecentProjects();
    QTRY_VERIFY(redIn(widget<QTableView>(window, "recentProjects"), 2));
}

namespace {
// Whether the whole of a control shows: inside the window, not hidden, and
// not cut by a scroll area or any other parent.
bool wholeOnScreen(const QWidget& control, const QWidget& window)
{
    // A hidden or zero-sized control never counts as whole.
    if (!control.isVisible() || control.size().isEmpty())
        return false;
    // Each ancestor up to the window must contain the control's full rectangle. If the chain ends
    // without reaching the window, the result is false.
    for (const QWidget* parent = control.parentWidget(); parent; parent = parent->parentWidget()) {
        // The rectangle is put in the parent's own coordinates and tested against parent->rect().
        // So a scroll area's viewport that cuts the control makes the test fail.
        const QRect inParent(control.mapTo(parent, QPoint(0, 0)), control.size());
        if (!parent->rect().contains(inParent))
            return false;
        if (parent == &window)
            return true;
    }
    return false;
}
} // namespace

void TestMainWindowSize::fitsTheScreen_data()
{
    // The columns are the available screen area, whether to maximize, whether the options are
    // expected to scroll vertically, and whether batch mode is on.
    QTest::addColumn<QRect>("available");
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<bool>("optionsScroll");
    QTest::addColumn<bool>("batch");

    // The screens less a task bar at the bottom.
    QTest::newRow("netbook 1024x600") << QRect(0, 0, 1024, 576) << false << true << false;
    QTest::newRow("netbook 1024x600 batch") << QRect(0, 0, 1024, 576) << false << true << true;
    QTest::newRow("netbook 1024x600 maximized") << QRect(0, 0, 1024, 576) << true << true << false;
    QTest::newRow("laptop 1366x768") << QRect(0, 0, 1366, 728) << false << false << false;
    QTest::newRow("full HD maximized") << QRect(0, 0, 1920, 1040) << true << false << false;
}

void TestMainWindowSize::fitsTheScreen()
{
    QFETCH(QRect, available);
    QFETCH(bool, maximized);
    QFETCH(bool, optionsScroll);
    QFETCH(bool, batch);

    MainWindow window;
    window.switchBatchMode(batch);
    // The minimum size must fit inside 1000x560 so the window fits the 1024x576 netbook area.
    QVERIFY(window.minimumSizeHint().width() <= 1000);
    QVERIFY(window.minimumSizeHint().height() <= 560);
    // Opened on a smaller screen first, as the last run may have been.
    window.fitInto(QRect(0, 0, 800, 480));
    window.fitInto(available);
    QVERIFY(window.width() <= available.width());
    // A title bar goes above the window.
    QVERIFY(window.height() <= available.height() - 16);
    QVERIFY(available.contains(window.geometry()));
    // Maximizing is simulated by giving the window the whole available area.
    if (maximized)
        window.setGeometry(available);
    window.show();
    // Four caption files beside the video.
    const QString video = m_files.filePath(QStringLiteral("talk.mp4"));
    // QFile::copy fails when the target exists, so any copy left by an earlier row is removed
    // first.
    QFile::remove(video);
    QVERIFY(QFile::copy(TestMedia::h264Clip(QSize(640, 480), 3), video));
    // Four subtitle files named talk.<language>.srt are written beside the video, each with a
    // single cue.
    for (const char* language : {"en", "de", "fr", "es"})
        QVERIFY(!m_files
                     .writeFile(QStringLiteral("talk.%1.srt").arg(QLatin1String(language)),
                                "1\n00:00:01,000 --> 00:00:02,000\nx\n")
                     .isEmpty());
    window.newOrOpenVideo(video);
    auto* ribbon = widget<FrameRibbon>(window, "previewRibbon");
    QTRY_COMPARE(ribbon->getFrames().size(), 11);
    // Layout is checked only after the ribbon and the poster have been filled.
    QTRY_VERIFY(!widget<VideoPreview>(window, "previewFrame")->pixmap(Qt::ReturnByValue).isNull());

    // Each control must be fully visible; its name is the failure message.
    for (const char* name : {"conversionButton", "videoTitle", "seekBar", "btCustomPoster",
                             "cbCustomPoster", "captionList", "btAddCaptions", "videoSize"})
        QVERIFY2(wholeOnScreen(*widget<QWidget>(window, name), window), name);
    // The batch list keeps its width: every video's remove mark shows.
    if (batch) {
        auto* list = widget<QTableView>(window, "tvBatchProjects");
        QVERIFY(wholeOnScreen(*list, window));
        // The right edge of column 3 must lie within the viewport, so the last column is not cut.
        QVERIFY(list->columnViewportPosition(3) + list->columnWidth(3) <=
                list->viewport()->width());
    }
    // The options scroll only where the window is too short for them.
    QCOMPARE(widget<QScrollArea>(window, "optionsScroll")->verticalScrollBar()->isVisible(),
             optionsScroll);
    // The options are never expected to scroll sideways.
    QCOMPARE(widget<QScrollArea>(window, "optionsScroll")->horizontalScrollBar()->isVisible(),
             false);

    // A thumbnail lies whole above the place of the slider that shows its
    // frame, the first and the last flush with the ribbon's ends: the slider
    // stands in by half a thumbnail.
    auto* slider = widget<QSlider>(window, "seekBar");
    // The slider must start inset pixels right of the ribbon and be 2 * inset narrower, so it is
    // centred under it.
    const int inset = ribbon->sliderInset();
    const QPoint ribbonAt = ribbon->mapTo(&window, QPoint(0, 0));
    const QPoint sliderAt = slider->mapTo(&window, QPoint(0, 0));
    QCOMPARE(sliderAt.x(), ribbonAt.x() + inset);
    QCOMPARE(slider->width(), ribbon->width() - 2 * inset);
    const QString misplaced = misplacedThumbnails(*ribbon, *slider, window);
    QVERIFY2(misplaced.isEmpty(), qPrintable(misplaced));
    const int thumbnail = ribbon->getFrames().first().width();
    // The first thumbnail must lie at 0 and the last at width - thumbnail, each within a pixel.
    QVERIFY(qAbs(ribbon->getFrameXPos(0, thumbnail)) <= 1);
    QVERIFY(qAbs(ribbon->getFrameXPos(10, thumbnail) - (ribbon->width() - thumbnail)) <= 1);
    // Where there is room for all, none covers another.
    if (ribbon->width() >= 11 * thumbnail)
        for (int k = 0; k < 10; ++k)
            QVERIFY2(ribbon->getFrameXPos(k + 1, thumbnail) >=
                         ribbon->getFrameXPos(k, thumbnail) + thumbnail,
                     qPrintable(QString::number(k)));

    // A large screen shows the poster frame at its own size.
    auto* preview = widget<VideoPreview>(window, "previewFrame");
    // This check only runs on windows at least 900 pixels tall.
    if (window.height() >= 900)
        QVERIFY(preview->width() >= 640 && preview->height() >= 480);
    // Three of the four caption rows show, the rest scroll.
    auto* captions = widget<QListWidget>(window, "captionTracks");
    QCOMPARE(captions->count(), 4);
    // visualItemRect is in viewport coordinates, so item 2 must end above the viewport's bottom.
    // The fourth row is not checked.
    QVERIFY(captions->visualItemRect(captions->item(2)).bottom() < captions->viewport()->height());
}

// The moc output is included after this because the Q_OBJECT class is defined in this .cpp file.
WINDOW_TEST_MAIN(TestMainWindowSize)
#include "tst_mainwindowsize.moc"
