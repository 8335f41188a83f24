// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "encoding/conversionpass.h"
#include "ffmpegwrapper.h"
#include "filetree.h"
#include "mainwindow.h"
#include "modalwatcher.h"
#include "processes.h"
#include "temporaryfolder.h"
#include "testmedia.h"
#include "util/appidentity.h"
#include "util/browsersupport.h"
#include "widgetlookup.h"
#include "windowconversion.h"
#include "windowenvironment.h"
#include "windowevents.h"
#include "windowtestmain.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <utility>

// The conversion control of the main window with the real ffmpeg on real
// clips, behind a thin wrapper that can make one format fail on demand and
// logs every run (see ffmpegwrapper.h). No D-Bus bus is reachable here: the
// passes run as they do on a machine without a desktop bus.
class TestMainWindowConversion : public QObject
{
    Q_OBJECT
public:
    explicit TestMainWindowConversion(WindowEnvironment& environment)
        : m_environment(environment)
    { }

private slots:
    void initTestCase();
    void init();
    void browserTable_data();
    void browserTable();
    void flashFollowsMp4();
    void browserOutsideTheTable();
    void everyFormatThenTheCache();
    void watermarkedOutputsOutliveTheWindow();
    void watermarkedVideoReopened();
    void failingFormat();
    void startWarnsOfFormatsNoCurrentBrowserPlays();
    void stopDeletesPartialOutputs_data();
    void stopDeletesPartialOutputs();
    void unknownLengthShowsABusyBar();

private:
    QStringList outputs() const;
    int ffmpegRuns() const;

    WindowEnvironment& m_environment;
    TemporaryFolder m_temp;
    TemporaryFolder m_logs;
};

namespace {
// Outputs with a text watermark, drawn into a picture by the window.
void addWatermark(MainWindow& window)
{
    widget<QLineEdit>(window, "watermarkText")->setText(QStringLiteral("Ours"));
    widget<QCheckBox>(window, "watermark")->setChecked(true);
}
} // namespace

// What the new process of watermarkedOutputsOutliveTheWindow is given: the
// data folder to read the projects from, and the video to open.
const QString ReopenedData = QStringLiteral("TOVALUMEN_TEST_REOPENED_DATA");
const QString ReopenedVideo = QStringLiteral("TOVALUMEN_TEST_REOPENED_VIDEO");

// What a bar showed while a pass ran; forgets the bar when it goes.
struct BarRecord
{
    QVector<QPair<int, int>> values; // value, maximum
    QStringList texts;
    bool busy = false;
    std::unique_ptr<QObject> context = std::make_unique<QObject>();

    void watch(QProgressBar* bar)
    {
        QObject::connect(bar, &QProgressBar::valueChanged, context.get(), [this, bar](int value) {
            values.append({value, bar->maximum()});
            if (auto* label = bar->findChild<QLabel*>())
                texts.append(label->text());
        });
        // A bar turns busy without a signal of its own: look at it each time
        // the window has taken a report of the pass (connected after the
        // window, so called after it).
        if (auto* pass = bar->window()->findChild<ConversionPass*>()) {
            QObject::connect(pass, &ConversionPass::formatProgress, context.get(), [this, bar]() {
                busy = busy || (bar->minimum() == 0 && bar->maximum() == 0 && !bar->isHidden());
            });
        }
    }
    // The values shown once the encoder had done something.
    QVector<QPair<int, int>> progressed() const
    {
        QVector<QPair<int, int>> shown;
        std::copy_if(values.cbegin(), values.cend(), std::back_inserter(shown),
                     [](const QPair<int, int>& value) { return value.first > 0; });
        return shown;
    }
    bool reachedTheEnd() const
    {
        return std::any_of(values.cbegin(), values.cend(), [](const QPair<int, int>& shown) {
            return shown.second > 0 && shown.first == shown.second;
        });
    }
};

void TestMainWindowConversion::initTestCase()
{
    QVERIFY(!installFfmpegWrapper(m_environment.resourcesPath()).isEmpty());
    // Outputs are made in the data folder; nothing of a pass may stay in the
    // system's temporary folder, this one.
    qputenv("TMPDIR", QFile::encodeName(m_temp.path()));
    qputenv("TOVALUMEN_TEST_RUNS", QFile::encodeName(m_logs.filePath(QStringLiteral("runs"))));
    const QByteArray nowhere = "unix:path=" + QFile::encodeName(m_logs.filePath("no-bus"));
    qputenv("DBUS_SESSION_BUS_ADDRESS", nowhere);
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", nowhere);
}

void TestMainWindowConversion::init()
{
    m_environment.reset();
    qunsetenv("TOVALUMEN_TEST_FAIL");
}

// Whole and partial ones alike, by their paths in the data folder.
QStringList TestMainWindowConversion::outputs() const
{
    return filesUnder(m_environment.dataPath())
        .filter(QRegularExpression(QStringLiteral("\\.(m4v|mp4|webm|ogv)$")));
}

int TestMainWindowConversion::ffmpegRuns() const
{
    return m_logs.readFile(QStringLiteral("runs")).count('\n');
}

void TestMainWindowConversion::browserTable_data()
{
    QTest::addColumn<QStringList>("formats");
    // By browser index: the version label's text, "n/a" for a greyed browser.
    QTest::addColumn<QStringList>("versions");

    const QString na = QStringLiteral("n/a");
    QTest::newRow("WebM only") << QStringList {"WebM"}
                               << QStringList {na, "4.0+", na, "6.0+", "10.60+", na, na, na, na};
    QTest::newRow("WebM and Theora take the older")
        << QStringList {"WebM", "Theora"}
        << QStringList {na, "3.5+", na, "3.0+", "10.50+", na, na, na, na};
    QTest::newRow("MP4 and low MP4")
        << QStringList {"Mpeg4", "LowMpeg"}
        << QStringList {"9.0+", na, "3.1+", "3.0+", "15.0+", "2.3+", "3.0+", "8.1+", "7.0+"};
    QTest::newRow("AV1: hardware in Safari and iOS")
        << QStringList {"AV1"}
        << QStringList {na, "67.0+", "17.0+", "70.0+", "57.0+", "10.0+", "17.0+", na, na};
    QTest::newRow("VP9 and MP4 take the older")
        << QStringList {"VP9", "Mpeg4"}
        << QStringList {"9.0+", "28.0+", "3.1+", "3.0+", "15.0+", "4.0+", "5.0+", "8.1+", "10.0+"};
    QTest::newRow("Theora alone: no current release")
        << QStringList {"Theora"}
        << QStringList {na, "up to 115.0", na, "up to 119.0", "up to 105.0", na, na, na, na};
    QTest::newRow("none") << QStringList() << QStringList {na, na, na, na, na, na, na, na, na};
    QTest::newRow("Flash plays nowhere of its own")
        << QStringList {"Mpeg4", "Flash"}
        << QStringList {"9.0+", na, "3.1+", "3.0+", "15.0+", "4.0+", "5.0+", "8.1+", "10.0+"};
}

void TestMainWindowConversion::browserTable()
{
    QFETCH(QStringList, formats);
    QFETCH(QStringList, versions);
    const char* const versionLabels[] = {"versionsIE",     "versionsFirefox", "versionsSafari",
                                         "versionsChrome", "versionsOpera",   "versionAndroid",
                                         "versionIphone",  "versionWinphone", "versionBackbarry"};
    const char* const iconLabels[] = {"iconIE",     "iconFirefox",  "iconSafari",
                                      "iconChrome", "iconOpera",    "iconAndroid",
                                      "iconIphone", "iconWinphone", "iconBlackberry"};
    MainWindow window;
    chooseFormats(window, formats);
    for (int browser = 0; browser < 9; ++browser) {
        auto* version = widget<QLabel>(window, versionLabels[browser]);
        auto* icon = widget<QLabel>(window, iconLabels[browser]);
        // Greyed where no current release plays the formats.
        const bool plays = versions.at(browser).endsWith(QLatin1Char('+'));
        QCOMPARE(version->text(), versions.at(browser));
        QCOMPARE(version->isEnabled(), plays);
        QCOMPARE(icon->isEnabled(), plays);
        // The names themselves are the core table's, tested there; a second
        // line tells where only a hardware decoder plays the formats.
        const QString tip = browserName(browser) + QLatin1Char(' ') + versions.at(browser);
        const bool hardwareOnly = formats == QStringList {"AV1"} && (browser == 2 || browser == 6);
        QCOMPARE(version->toolTip().section(QLatin1Char('\n'), 0, 0), tip);
        QCOMPARE(version->toolTip().contains(QLatin1String("hardware decoder")), hardwareOnly);
        QCOMPARE(icon->toolTip(), version->toolTip());
    }
}

void TestMainWindowConversion::flashFollowsMp4()
{
    MainWindow window;
    chooseFormats(window, {"Mpeg4", "Flash"});
    QCheckBox* flash = formatBox(window, "Flash");
    QVERIFY(flash->isEnabled());
    QVERIFY(flash->isChecked());
    formatBox(window, "Mpeg4")->setChecked(false);
    QVERIFY(!flash->isEnabled());
    QVERIFY(!flash->isChecked());
    formatBox(window, "Mpeg4")->setChecked(true);
    QVERIFY(flash->isEnabled());
    QVERIFY(!flash->isChecked());
}

void TestMainWindowConversion::browserOutsideTheTable()
{
    MainWindow window;
    chooseFormats(window, {"WebM", "Mpeg4", "Theora", "LowMpeg"});
    for (int browser : {-1, 9}) {
        QLabel icon;
        QLabel version;
        window.updateBrowserSupport(browser, icon, version);
        QCOMPARE(version.text(), QStringLiteral("n/a"));
        QVERIFY(!version.isEnabled());
        QVERIFY(!icon.isEnabled());
    }
}

void TestMainWindowConversion::everyFormatThenTheCache()
{
    const QString clip = TestMedia::h264Clip(QSize(320, 240), 3);
    QVERIFY(!clip.isEmpty());
    MainWindow window;
    window.newOrOpenVideo(clip);
    chooseFormats(window, {"AV1", "VP9", "WebM", "Mpeg4", "Theora", "LowMpeg", "Flash"});
    // The smallest preset keeps the encoders quick.
    auto* size = widget<QComboBox>(window, "videoSize");
    size->setCurrentIndex(size->findData(240));
    QVERIFY(size->currentIndex() > 0);

    const QMap<QString, const char*> barNames {
        {"AV1", "av1Progress"},    {"VP9", "vp9Progress"},    {"WebM", "webmProgress"},
        {"Mpeg4", "mp4Progress"},  {"Theora", "oggProgress"}, {"LowMpeg", "lowProgress"},
        {"Flash", "flashProgress"}};
    std::map<QString, BarRecord> bars;
    for (auto name = barNames.cbegin(); name != barNames.cend(); ++name)
        bars[name.key()].watch(widget<QProgressBar>(window, name.value()));
    BarRecord overall;
    overall.watch(widget<QProgressBar>(window, "conversionProgress"));
    const QStringList before = outputs();
    DialogCloser dialogs;
    QStringList titles;
    const QObject watching; // ends the connection before titles goes
    connect(&window, &QWidget::windowTitleChanged, &watching,
            [&titles](const QString& title) { titles << title; });

    pressStart(window);
    QCOMPARE(widget<QPushButton>(window, "conversionButton")->text(), QStringLiteral("Start"));
    QVERIFY(!dialogs.seen().contains(QStringLiteral("ErrorWindowDlg")));
    for (const auto& [format, bar] : bars) {
        QVERIFY2(bar.reachedTheEnd(), qPrintable(format));
        QVERIFY2(isMarkedConverted(window, format), qPrintable(format));
        QVERIFY(widget<QProgressBar>(window, barNames.value(format))->isHidden());
    }
    // Flash shows what MP4 shows.
    QVERIFY(!bars.at("Mpeg4").progressed().isEmpty());
    QCOMPARE(bars.at("Flash").progressed(), bars.at("Mpeg4").progressed());
    QCOMPARE(overall.values.last(), qMakePair(600, 600));
    const QRegularExpression timeLeft(QStringLiteral("^\\d+% \\(left \\d\\d:\\d\\d:\\d\\d\\)$"));
    QVERIFY2(std::any_of(overall.texts.cbegin(), overall.texts.cend(),
                         [&](const QString& text) { return timeLeft.match(text).hasMatch(); }),
             qPrintable(overall.texts.join(QStringLiteral(" | "))));

    // The title tells the progress while the pass runs, and no more after.
    const QRegularExpression inTitle(QStringLiteral("^(\\d+) % \u2013 TovaLumen "));
    QStringList percents;
    for (const QString& title : std::as_const(titles)) {
        const QRegularExpressionMatch match = inTitle.match(title);
        if (match.hasMatch())
            percents << match.captured(1);
    }
    QVERIFY2(percents.size() >= 2, qPrintable(titles.join(QLatin1Char('|'))));
    QCOMPARE(percents.last(), QStringLiteral("100"));
    QVERIFY(window.windowTitle().startsWith(QStringLiteral("TovaLumen ")));

    // Six outputs that decode, with their codecs.
    QStringList made = outputs();
    for (const QString& old : before)
        made.removeAll(old);
    QCOMPARE(made.size(), 6);
    QStringList codecs;
    for (const QString& output : made) {
        QVERIFY2(!QFileInfo(output).fileName().startsWith(QLatin1Char('.')), qPrintable(output));
        const QString path = m_environment.dataPath() + QLatin1Char('/') + output;
        codecs << TestMedia::stream(TestMedia::probe(path), "video").value("codec_name").toString();
        QVERIFY2(!TestMedia::frameAt(path, 1).isNull(), qPrintable(path));
    }
    codecs.sort();
    QCOMPARE(codecs, QStringList({"av1", "h264", "h264", "theora", "vp8", "vp9"}));
    QCOMPARE(filesUnder(m_temp.path()), QStringList());

    // Everything is in the cache now: Start again runs no ffmpeg and ends
    // at once, converted.
    const int runs = ffmpegRuns();
    QCOMPARE(runs, 6);
    chooseFormats(window, {"AV1", "WebM", "Mpeg4"});
    pressStart(window);
    QCOMPARE(ffmpegRuns(), runs);
    QVERIFY(isMarkedConverted(window, "AV1"));
    QVERIFY(isMarkedConverted(window, "WebM"));
    QVERIFY(isMarkedConverted(window, "Mpeg4"));
    QCOMPARE(outputs().size(), before.size() + 6);

    // The marks follow the settings, whether the formats are checked or not.
    auto* quality = widget<QSlider>(window, "videoQuality");
    quality->setValue(1);
    for (const QString& format :
         QStringList {"AV1", "VP9", "WebM", "Mpeg4", "Theora", "LowMpeg", "Flash"})
        QVERIFY2(!isMarkedConverted(window, format), qPrintable(format));
    quality->setValue(0);
    for (const QString& format : QStringList {"AV1", "VP9", "WebM", "Mpeg4", "Theora", "LowMpeg"})
        QVERIFY2(isMarkedConverted(window, format), qPrintable(format));
    // So does the watermark, as soon as it is ticked with a text.
    widget<QLineEdit>(window, "watermarkText")->setText(QStringLiteral("Ours"));
    QVERIFY(isMarkedConverted(window, "WebM"));
    auto* watermark = widget<QCheckBox>(window, "watermark");
    watermark->setChecked(true);
    for (const QString& format : QStringList {"AV1", "VP9", "WebM", "Mpeg4", "Theora", "LowMpeg"})
        QVERIFY2(!isMarkedConverted(window, format), qPrintable(format));
    watermark->setChecked(false);
    for (const QString& format : QStringList {"AV1", "VP9", "WebM", "Mpeg4", "Theora", "LowMpeg"})
        QVERIFY2(isMarkedConverted(window, format), qPrintable(format));
}

// The outputs made with a watermark are found again by the program started
// anew.
void TestMainWindowConversion::watermarkedOutputsOutliveTheWindow()
{
    const QString clip = TestMedia::h264Clip(QSize(320, 240), 2);
    QVERIFY(!clip.isEmpty());
    DialogCloser dialogs;
    {
        MainWindow window;
        window.newOrOpenVideo(clip);
        chooseFormats(window, {"WebM"});
        auto* size = widget<QComboBox>(window, "videoSize");
        size->setCurrentIndex(size->findData(240));
        addWatermark(window);
        pressStart(window);
        QVERIFY(!dialogs.seen().contains(QStringLiteral("ErrorWindowDlg")));
        QVERIFY(isMarkedConverted(window, "WebM"));
        // The watermark picture is kept with the outputs, not in the
        // temporary folder, while the window is open too.
        QCOMPARE(filesUnder(m_temp.path()), QStringList());
    }
    QVERIFY(ffmpegRuns() > 0);

    // The program started again: this test program in a process of its own,
    // with this data folder and nothing else of this one.
    QProcess reopened;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(ReopenedData, m_environment.dataPath());
    environment.insert(ReopenedVideo, clip);
    reopened.setProcessEnvironment(environment);
    reopened.setProcessChannelMode(QProcess::MergedChannels);
    reopened.start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("watermarkedVideoReopened")});
    QVERIFY(reopened.waitForFinished(300000));
    const QString output = QString::fromLocal8Bit(reopened.readAll());
    QVERIFY2(reopened.exitStatus() == QProcess::NormalExit && reopened.exitCode() == 0,
             qPrintable(output));
    QVERIFY2(output.contains(QStringLiteral("PASS   : TestMainWindowConversion::"
                                            "watermarkedVideoReopened()")),
             qPrintable(output));
}

// The second half of watermarkedOutputsOutliveTheWindow, which runs it in a
// new process; on its own it has nothing to reopen.
void TestMainWindowConversion::watermarkedVideoReopened()
{
    const QByteArray data = qgetenv(qPrintable(ReopenedData));
    if (data.isEmpty())
        QSKIP("run by watermarkedOutputsOutliveTheWindow");
    qputenv("XDG_DATA_HOME", data);
    MainWindow window;
    window.newOrOpenVideo(QString::fromLocal8Bit(qgetenv(qPrintable(ReopenedVideo))));
    const int runs = ffmpegRuns();
    QVERIFY(widget<QCheckBox>(window, "watermark")->isChecked());
    QVERIFY(isMarkedConverted(window, "WebM"));
    DialogCloser dialogs;
    pressStart(window);
    QCOMPARE(dialogs.seen(), QStringList {QStringLiteral("PublishDlg")});
    // Taken from the cache.
    QCOMPARE(ffmpegRuns(), runs);
    QVERIFY(isMarkedConverted(window, "WebM"));
    // Another text is another picture.
    widget<QLineEdit>(window, "watermarkText")->setText(QStringLiteral("Theirs"));
    QVERIFY(!isMarkedConverted(window, "WebM"));
}

void TestMainWindowConversion::startWarnsOfFormatsNoCurrentBrowserPlays()
{
    const QString clip = TestMedia::h264Clip(QSize(320, 240), 2);
    MainWindow window;
    window.newOrOpenVideo(clip);
    chooseFormats(window, {"Theora"});
    const auto answerWarning = [](QMessageBox::StandardButton answer, QString* text) {
        QTimer::singleShot(0, [answer, text]() {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                qFatal("no message box was shown");
            *text = box->text();
            box->button(answer)->click();
        });
    };
    const int runs = ffmpegRuns();
    QString warning;
    answerWarning(QMessageBox::Cancel, &warning);
    pressStart(window);
    QVERIFY2(warning.startsWith(QStringLiteral("No current browser plays")), qPrintable(warning));
    QCOMPARE(ffmpegRuns(), runs);
    QCOMPARE(widget<QPushButton>(window, "conversionButton")->text(), QStringLiteral("Start"));

    // Told to go on, the pass converts what was asked.
    warning.clear();
    answerWarning(QMessageBox::Ok, &warning);
    DialogCloser dialogs;
    pressStart(window);
    QVERIFY(!warning.isEmpty());
    QCOMPARE(ffmpegRuns(), runs + 1);
    QVERIFY(isMarkedConverted(window, "Theora"));
}

void TestMainWindowConversion::failingFormat()
{
    const QString clip = TestMedia::h264Clip(QSize(320, 240), 2);
    MainWindow window;
    window.newOrOpenVideo(clip);
    chooseFormats(window, {"WebM", "Theora"});
    addWatermark(window);
    qputenv("TOVALUMEN_TEST_FAIL", "ogv");
    const QStringList before = outputs();
    DialogCloser dialogs;
    QStringList titles;
    const QObject watching; // ends the connection before titles goes
    connect(&window, &QWidget::windowTitleChanged, &watching,
            [&titles](const QString& title) { titles << title; });

    pressStart(window);
    // One error window, for Theora; no publish dialog after a failed pass.
    QCOMPARE(dialogs.seen(), QStringList {QStringLiteral("ErrorWindowDlg")});
    QCOMPARE(widget<QPushButton>(window, "conversionButton")->text(), QStringLiteral("Start"));
    QVERIFY(isMarkedConverted(window, "WebM"));
    QVERIFY(!isMarkedConverted(window, "Theora"));
    QVERIFY(widget<QProgressBar>(window, "oggProgress")->isHidden());
    QCOMPARE(outputs().filter(QStringLiteral(".ogv")), before.filter(QStringLiteral(".ogv")));
    QCOMPARE(filesUnder(m_temp.path()), QStringList());
}

void TestMainWindowConversion::stopDeletesPartialOutputs_data()
{
    QTest::addColumn<bool>("endRequested");
    // Whether the window is closed rather than Stop pressed.
    QTest::addColumn<bool>("closing");
    QTest::addColumn<QString>("question");

    const QString stop = QStringLiteral("Are you sure you want to stop the conversion?");
    QTest::newRow("Stop, answered Yes") << false << false << stop;
    // A logout comes while the user looks at a question: nobody can answer
    // it, nor the close guard's.
    QTest::newRow("the program asked to end at Stop's question") << true << false << stop;
    QTest::newRow("the program asked to end at the close guard's question")
        << true << true
        << QStringLiteral("A video is being converted. Stop the conversion and quit?");
}

void TestMainWindowConversion::stopDeletesPartialOutputs()
{
    QFETCH(bool, endRequested);
    QFETCH(bool, closing);
    QFETCH(QString, question);

    const QString clip = TestMedia::h264Clip(QSize(640, 360), 20);
    QVERIFY(!clip.isEmpty());
    MainWindow window;
    window.show();
    window.newOrOpenVideo(clip);
    chooseFormats(window, {"WebM", "Mpeg4", "Theora", "LowMpeg"});
    addWatermark(window);
    const QStringList before = outputs();
    auto* button = widget<QPushButton>(window, "conversionButton");
    auto* overall = widget<QProgressBar>(window, "conversionProgress");
    // Stop once the encoders have made some progress.
    bool stopped = false;
    QStringList running;
    QStringList questions;
    std::unique_ptr<ModalWatcher> endRequest;
    connect(overall, &QProgressBar::valueChanged, &window, [&](int value) {
        if (stopped || value <= 0)
            return;
        stopped = true;
        QTimer::singleShot(0, [&]() {
            running = outputs();
            if (endRequested) {
                // Anything shown after the request is a fault: it is noted
                // and closed, so the test goes on to say so.
                endRequest = std::make_unique<ModalWatcher>([&](QWidget* modal) {
                    const auto* text = modal->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                    questions << (text ? text->text() : modal->metaObject()->className());
                    if (questions.size() == 1)
                        window.quitOnRequest();
                    else
                        modal->close();
                });
            } else {
                answerNextMessage(QMessageBox::Yes);
            }
            if (closing)
                window.close();
            else
                button->click();
        });
    });

    pressStart(window);
    QVERIFY(stopped);
    QCOMPARE(button->text(), QStringLiteral("Start"));
    QVERIFY(running.size() > before.size());
    QCOMPARE(outputs(), before);
    QTRY_VERIFY(processesWithArgument(m_environment.dataPath()).isEmpty());
    QCOMPARE(filesUnder(m_temp.path()), QStringList());
    for (const QString& format : QStringList {"AV1", "VP9", "WebM", "Mpeg4", "Theora", "LowMpeg"})
        QVERIFY2(!isMarkedConverted(window, format), qPrintable(format));
    if (endRequested) {
        // The question went unanswered, and nothing was asked after it.
        QCOMPARE(questions, QStringList {question});
        QVERIFY(!window.isVisible());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        endRequest.reset();
        window.show();
    }

    // A new Start works as ever, on to publishing.
    chooseFormats(window, {"LowMpeg"});
    DialogCloser dialogs;
    pressStart(window);
    QCOMPARE(dialogs.seen(), QStringList {QStringLiteral("PublishDlg")});
    QVERIFY(isMarkedConverted(window, "LowMpeg"));
    QCOMPARE(outputs().size(), before.size() + 1);
}

void TestMainWindowConversion::unknownLengthShowsABusyBar()
{
    // A raw H.264 stream has no container to tell its duration.
    const QString clip = TestMedia::videoClip({QStringLiteral("-c:v"), QStringLiteral("libx264")},
                                              QStringLiteral("h264"), QSize(320, 240), 3);
    QVERIFY(!clip.isEmpty());
    MainWindow window;
    window.newOrOpenVideo(clip);
    chooseFormats(window, {"WebM"});
    BarRecord bar;
    bar.watch(widget<QProgressBar>(window, "webmProgress"));
    QVector<int> overallMaxima;
    auto* overall = widget<QProgressBar>(window, "conversionProgress");
    connect(overall, &QProgressBar::valueChanged, &window,
            [&]() { overallMaxima.append(overall->maximum()); });

    DialogCloser dialogs;
    pressStart(window);
    QCOMPARE(dialogs.seen(), QStringList {QStringLiteral("PublishDlg")});
    QVERIFY(isMarkedConverted(window, "WebM"));
    QVERIFY(bar.busy);
    QVERIFY(!bar.reachedTheEnd());
    // The overall bar never claims the whole either.
    QVERIFY(!overallMaxima.isEmpty());
    QCOMPARE(overall->value() < overall->maximum() || overall->maximum() == 0, true);
}

WINDOW_TEST_MAIN(TestMainWindowConversion)
#include "tst_mainwindowconversion.moc"
