// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "batchlistitem.h"
#include "captionlist.h"
#include "captionmedia.h"
#include "ffmpegwrapper.h"
#include "filetree.h"
#include "headlesschromium.h"
#include "loopbackhttpserver.h"
#include "mainwindow.h"
#include "modalanswers.h"
#include "openedfiles.h"
#include "pageprobe.h"
#include "project/project.h"
#include "project/projectlibrary.h"
#include "project/projectsettings.h"
#include "project/recentprojectmanager.h"
#include "project/videocache.h"
#include "temporaryfolder.h"
#include "testmedia.h"
#include "util/appidentity.h"
#include "widgetlookup.h"
#include "windowconversion.h"
#include "windowenvironment.h"
#include "windowtestmain.h"

#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFrame>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSlider>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>

namespace {
// Makes the file no video any more.
bool spoil(const QString& video)
{
    QFile broken(video);
    return broken.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
        broken.write("not a video any more") > 0;
}
} // namespace

// Batch mode in the main window: switching it, the batch list's ticks, the
// ticked videos converted in turn and published as pages linked to each other.
class TestMainWindowBatch : public QObject
{
    Q_OBJECT
public:
    explicit TestMainWindowBatch(WindowEnvironment& environment)
        : m_environment(environment)
    { }

private slots:
    void initTestCase();
    void init();
    void switchingAndTicking();
    void namesShowWhole_data();
    void namesShowWhole();
    void threeVideosLinkedPages();
    void corruptVideoPublishesNothing();
    void failedVideoLeavesTheOthersPublished();

private:
    QStringList threeVideos(const QString& prefix);
    QSharedPointer<Project> stored(const QString& video) const;
    void openInBatch(MainWindow& window, const QStringList& videos, int current);

    WindowEnvironment& m_environment;
    TemporaryFolder m_videos;
    QString m_clip;
};

void TestMainWindowBatch::initTestCase()
{
    QVERIFY2(QFile::exists(HeadlessChromium::program()), "chromium is not installed");
    QVERIFY(!installFfmpegWrapper(m_environment.resourcesPath()).isEmpty());
    m_clip = TestMedia::h264Clip(QSize(320, 240), 2);
    QVERIFY(!m_clip.isEmpty());
}

void TestMainWindowBatch::init()
{
    m_environment.reset();
}

QStringList TestMainWindowBatch::threeVideos(const QString& prefix)
{
    QStringList videos;
    for (const QString& name : QStringList {"one", "two", "three"}) {
        videos << m_videos.filePath(prefix + name + QStringLiteral(".mp4"));
        QFile::remove(videos.last());
        QFile::copy(m_clip, videos.last());
    }
    return videos;
}

// Batch mode on, the videos opened (and so ticked) in turn, then the one at
// `current` opened again.
void TestMainWindowBatch::openInBatch(MainWindow& window, const QStringList& videos, int current)
{
    widget<QAction>(window, "actBatchMode")->setChecked(true);
    for (const QString& video : videos)
        window.newOrOpenVideo(video);
    window.newOrOpenVideo(videos.at(current));
}

QSharedPointer<Project> TestMainWindowBatch::stored(const QString& video) const
{
    return ProjectLibrary().store()->findProject(video);
}

void TestMainWindowBatch::switchingAndTicking()
{
    MainWindow window;
    auto* start = widget<QPushButton>(window, "conversionButton");
    auto* pages = widget<QStackedWidget>(window, "stackedWidget");
    widget<QAction>(window, "actBatchMode")->setChecked(true);
    // The video page with its list, and nothing to start yet.
    QVERIFY(window.isBatchMode());
    QCOMPARE(pages->currentIndex(), 1);
    QVERIFY(!widget<QFrame>(window, "frBatch")->isHidden());
    QVERIFY(!start->isEnabled());

    const QStringList videos = threeVideos(QStringLiteral("tick-"));
    for (const QString& video : videos)
        window.newOrOpenVideo(video);
    // Each video opened is ticked; the newest row is 1.
    auto* list = widget<QTableView>(window, "tvBatchProjects");
    QAbstractItemModel* model = list->model();
    for (int row = 1; row <= 3; ++row)
        QVERIFY(model->index(row, 0).data(Qt::CheckStateRole).toBool());
    const QModelIndexList selected = list->selectionModel()->selectedRows();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first().row(), 1);
    QVERIFY(start->isEnabled());

    // Each video by its name, and the whole row within the list's width:
    // no sideways scrolling, the remove marks inside.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (int row = 1; row <= 3; ++row)
        QCOMPARE(model->index(row, 1).data(Qt::AccessibleTextRole).toString(),
                 QFileInfo(videos.at(3 - row)).completeBaseName());
    QVERIFY(!list->horizontalScrollBar()->isVisible());
    QVERIFY(list->columnViewportPosition(3) + list->columnWidth(3) <= list->viewport()->width());

    // Unticking all through the list disables Start.
    for (int row = 1; row <= 3; ++row) {
        model->setData(model->index(row, 0), Qt::Unchecked, Qt::CheckStateRole);
        window.on_tvBatchProjects_clicked(model->index(row, 0));
    }
    QVERIFY(!start->isEnabled());
    model->setData(model->index(2, 0), Qt::Checked, Qt::CheckStateRole);
    window.on_tvBatchProjects_clicked(model->index(2, 0));
    QVERIFY(start->isEnabled());

    // Closing the list leaves batch mode and keeps the open video's page.
    widget<QPushButton>(window, "btCloseBatch")->click();
    QVERIFY(!window.isBatchMode());
    QVERIFY(widget<QFrame>(window, "frBatch")->isHidden());
    QCOMPARE(pages->currentIndex(), 1);
    QVERIFY(start->isEnabled());
}

void TestMainWindowBatch::namesShowWhole_data()
{
    QTest::addColumn<QString>("name");
    // Whether it shows whole, or shortened in its last line.
    QTest::addColumn<bool>("whole");

    QTest::newRow("short") << "walk" << true;
    QTest::newRow("words") << "beach day at lake garda 2024" << true;
    QTest::newRow("dashes") << "harbour-walk-at-dawn-with-the-boats" << true;
    QTest::newRow("one long word") << "mountainsunrisetimelapsefromthehut" << true;
    QTest::newRow("beyond three lines")
        << "mountain_sunrise_timelapse_from_the_hut_above_the_glacier_in_the_alps_take_2" << false;
}

// A video's name shows whole under its picture, over up to three lines, on
// the smallest screen; a longer one keeps its start and its end. No row
// needs sideways scrolling, and its whole path is the picture's tool tip.
void TestMainWindowBatch::namesShowWhole()
{
    QFETCH(QString, name);
    QFETCH(bool, whole);

    const QString video = m_videos.filePath(name + QStringLiteral(".mp4"));
    QFile::remove(video);
    QVERIFY(QFile::copy(m_clip, video));
    const QString other = m_videos.filePath(QStringLiteral("a.mp4"));
    QFile::remove(other);
    QVERIFY(QFile::copy(m_clip, other));
    MainWindow window;
    openInBatch(window, {other, video}, 1);
    window.fitInto(QRect(0, 0, 1024, 576));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    auto* list = widget<QTableView>(window, "tvBatchProjects");
    auto* delegate = qobject_cast<BatchListItem*>(list->itemDelegate());
    QVERIFY(delegate);
    // The newest video is row 1, the short name row 2.
    const QModelIndex named = list->model()->index(1, 1);
    QCOMPARE(named.data(Qt::AccessibleTextRole).toString(), name);
    QVERIFY2(named.data(Qt::ToolTipRole).toString().contains(video.toHtmlEscaped()),
             qPrintable(named.data(Qt::ToolTipRole).toString()));

    const QFontMetrics metrics = list->fontMetrics();
    const QStringList lines = delegate->shownName(named, metrics);
    QVERIFY(!lines.isEmpty());
    QVERIFY(lines.size() <= BatchListItem::NameLines);
    // Every line within the room beside the tick and the remove mark.
    const int room = list->columnWidth(1);
    for (const QString& line : lines)
        QVERIFY2(metrics.horizontalAdvance(line) < room, qPrintable(line));
    QString joined = lines.join(QString());
    QString spaceless = name;
    spaceless.remove(QLatin1Char(' '));
    if (whole) {
        QCOMPARE(joined.remove(QLatin1Char(' ')), spaceless);
    } else {
        QCOMPARE(lines.size(), BatchListItem::NameLines);
        const QStringList ends = lines.last().split(QChar(0x2026));
        QCOMPARE(ends.size(), 2);
        QVERIFY(name.startsWith(lines.first()));
        QVERIFY(!ends.last().isEmpty());
        QVERIFY2(name.endsWith(ends.last()), qPrintable(lines.last()));
    }
    // The row is tall enough for the picture and every line; a one-line
    // name keeps the usual height.
    QVERIFY(list->rowHeight(1) >= list->iconSize().height() + lines.size() * metrics.height());
    QCOMPARE(list->rowHeight(2), 84);
    if (lines.size() == 1)
        QCOMPARE(list->rowHeight(1), 84);

    QVERIFY(!list->horizontalScrollBar()->isVisible());
    for (const int column : {0, 1, 3})
        QVERIFY2(list->columnViewportPosition(column) >= 0 &&
                     list->columnViewportPosition(column) + list->columnWidth(column) <=
                         list->viewport()->width(),
                 qPrintable(QString::number(column)));
    QVERIFY(list->columnWidth(1) > 85);
}

// What the video page shows while the batch bar tells of a video.
struct BatchPage
{
    QString bar;
    QString title;
    QString windowTitle;
    QString listed;
    QString originalSize;
    int captions = 0;
};

void TestMainWindowBatch::threeVideosLinkedPages()
{
    const QStringList videos = threeVideos(QStringLiteral("linked-"));
    // Each video tells itself apart on the page: the second by its size, the
    // third by a captions file beside it.
    const QString smaller = TestMedia::h264Clip(QSize(256, 144), 2);
    QVERIFY(!smaller.isEmpty());
    QVERIFY(QFile::remove(videos.at(1)) && QFile::copy(smaller, videos.at(1)));
    QVERIFY(!m_videos.writeFile(QStringLiteral("linked-three.en.srt"), CaptionMedia::subRip())
                 .isEmpty());
    TemporaryFolder site;
    OpenedFiles opened;
    {
        MainWindow window;
        // The second video is open at Start.
        openInBatch(window, videos, 1);
        chooseFormats(window, {"WebM", "Mpeg4"});
        // What the overall bar tells, and when, since Start, with what the
        // page shows meanwhile.
        QVector<QPair<BatchPage, qint64>> told;
        QElapsedTimer clock;
        auto* bar = widget<QProgressBar>(window, "conversionProgress");
        auto* title = widget<QLineEdit>(window, "videoTitle");
        auto* list = widget<QTableView>(window, "tvBatchProjects");
        auto* sizes = widget<QComboBox>(window, "videoSize");
        auto* captions = widget<CaptionList>(window, "captionList");
        const QObject watching; // ends the connection before told goes
        connect(bar, &QProgressBar::valueChanged, &watching, [&] {
            auto* label = bar->findChild<QLabel*>();
            if (!label)
                return;
            const QModelIndexList selected = list->selectionModel()->selectedRows(1);
            const BatchPage page {label->text(),
                                  title->text(),
                                  window.windowTitle(),
                                  selected.size() == 1
                                      ? selected.first().data(Qt::AccessibleTextRole).toString()
                                      : QString(),
                                  sizes->itemText(0),
                                  int(captions->tracks().size())};
            told.append({page, clock.elapsed() / 1000});
        });
        clock.start();
        QCOMPARE(startAndPublish(window, toFolder(site.path())), QStringList());
        const QRegularExpression form(QStringLiteral(
            "^Video (\\d) of 3: (\\S+) \u2013 \\d+%(?: \\(left (\\d\\d):(\\d\\d):(\\d\\d)\\))?$"));
        QStringList titles;
        QVERIFY(!told.isEmpty());
        for (const auto& [page, elapsed] : told) {
            if (page.bar.isEmpty()) // a bar reset between passes
                continue;
            const QRegularExpressionMatch match = form.match(page.bar);
            QVERIFY2(match.hasMatch(), qPrintable(page.bar));
            const QString name = match.captured(2);
            const QString title = match.captured(1) + QLatin1Char(' ') + name;
            if (!titles.contains(title))
                titles << title;
            // The page shows the video being converted: its title, its
            // place in the list, its size and its captions.
            QCOMPARE(page.title, name);
            QCOMPARE(page.listed, name);
            QVERIFY2(page.windowTitle.endsWith(m_videos.filePath(name + QStringLiteral(".mp4"))),
                     qPrintable(page.windowTitle));
            QCOMPARE(page.originalSize,
                     name == QLatin1String("linked-two") ? QStringLiteral("Original (256x144)")
                                                         : QStringLiteral("Original (320x240)"));
            QCOMPARE(page.captions, name == QLatin1String("linked-three") ? 1 : 0);
            // From the second video on a third of the batch or more is done:
            // what is left takes at most twice as long as what went before.
            if (match.captured(1) != QLatin1String("1") && !match.captured(3).isEmpty()) {
                const qint64 left = match.captured(3).toLongLong() * 3600 +
                    match.captured(4).toLongLong() * 60 + match.captured(5).toLongLong();
                QVERIFY2(left <= 2 * elapsed + 2, qPrintable(page.bar));
            }
        }
        QCOMPARE(titles, QStringList({"1 linked-three", "2 linked-two", "3 linked-one"}));
        // Afterwards the video open at Start is back, ready for work.
        QCOMPARE(window.windowTitle(),
                 QStringLiteral("TovaLumen %1 - ").arg(AppIdentity::APPLICATION_VERSION) +
                     videos.at(1));
        QCOMPARE(title->text(), QStringLiteral("linked-two"));
        QCOMPARE(sizes->itemText(0), QStringLiteral("Original (256x144)"));
        QCOMPARE(captions->tracks().size(), 0);
        QCOMPARE(list->selectionModel()->selectedRows(1).value(0).data(Qt::AccessibleTextRole),
                 QVariant(QStringLiteral("linked-two")));
        QVERIFY(title->isEnabled());
        QVERIFY(widget<QSlider>(window, "seekBar")->isEnabled());
        QVERIFY(list->isEnabled());
        QVERIFY(widget<QPushButton>(window, "conversionButton")->isEnabled());
    }
    // The list's order: the newest first, so three, two, one.
    QCOMPARE(opened.urls, QList<QUrl> {QUrl::fromLocalFile(site.filePath("index-howto.html"))});
    const QStringList files = filesUnder(site.path());
    for (const QString& page : QStringList {
             "index.html", "index1.html", "index2.html", "index-howto.html", "index1-howto.html",
             "index2-howto.html", "index.files/vudi5dozur/linked-three.m4v",
             "index.files/vudi5dozur1/linked-two.m4v", "index.files/vudi5dozur2/linked-one.webm"})
        QVERIFY2(files.contains(page), qPrintable(files.join(QLatin1Char(' '))));
    // Each video keeps the number it had in the batch.
    QCOMPARE(stored(videos.at(0))
                 ->settings()
                 .value(PUBLISH_PARAMETERS)
                 .toMap()
                 .value(PUBLISH_BATCH_INDEX),
             QVariant(2));

    // The middle page links both ways to pages that are there, and plays.
    LoopbackHttpServer server(site.path());
    QVERIFY(server.start());
    QString diagnostics;
    const QJsonObject seen = probePage(server, QStringLiteral("/index1.html"), {}, &diagnostics);
    QVERIFY2(!seen.isEmpty(), qPrintable(diagnostics));
    QVERIFY(seen.value("videos").toArray().at(0).toObject().value("videoWidth").toInt() > 0);
    const QJsonArray links = seen.value("links").toArray();
    QCOMPARE(links.size(), 2);
    QStringList targets;
    for (const QJsonValue& link : links) {
        QCOMPARE(link.toObject().value("status").toInt(), 200);
        targets << QUrl(link.toObject().value("href").toString()).path();
    }
    QCOMPARE(targets, QStringList({"/index-howto.html", "/index2-howto.html"}));
}

void TestMainWindowBatch::corruptVideoPublishesNothing()
{
    const QStringList videos = threeVideos(QStringLiteral("corrupt-"));
    TemporaryFolder site;
    OpenedFiles opened;
    QVariantMap parameters;
    {
        MainWindow window;
        openInBatch(window, videos, 0);
        chooseFormats(window, {"Mpeg4"});
        parameters = window.getEncodingParameters();
        QVERIFY(spoil(videos.at(1)));

        const QStringList messages = startAndPublish(window, toFolder(site.path()));
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().startsWith(QStringLiteral("Failed to open the video")),
                 qPrintable(messages.first()));
        QCOMPARE(window.windowTitle(),
                 QStringLiteral("TovaLumen %1 - ").arg(AppIdentity::APPLICATION_VERSION) +
                     videos.at(0));
    }
    QVERIFY(filesUnder(site.path()).isEmpty());
    QVERIFY(opened.urls.isEmpty());
    // The others were converted with the settings shown and kept in their
    // caches.
    parameters.insert(QStringLiteral("TargetSize"), QSize(320, 240));
    parameters.insert(QStringLiteral("VideoFormat"), QStringLiteral("m4v"));
    for (const QString& video : {videos.at(0), videos.at(2)}) {
        const QSharedPointer<Project> project = stored(video);
        QVERIFY(project);
        QVERIFY2(!project->getVideoCache()->getVideo(parameters).isEmpty(), qPrintable(video));
    }
}

// The same rule when publishing: a video that cannot be opened any more is
// reported, and the videos after it are published all the same.
void TestMainWindowBatch::failedVideoLeavesTheOthersPublished()
{
    const QStringList videos = threeVideos(QStringLiteral("gone-"));
    TemporaryFolder site;
    OpenedFiles opened;
    QStringList messages;
    {
        MainWindow window;
        openInBatch(window, videos, 0);
        chooseFormats(window, {"Mpeg4"});
        // Converted, then the middle one of the list ("two") breaks before
        // the publish starts.
        const ModalAnswers::Answer publish = toFolder(site.path());
        messages = startAndPublish(window, [&](QWidget* dialog) {
            QVERIFY(spoil(videos.at(1)));
            publish(dialog);
        });
    }
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().startsWith(QStringLiteral("Failed to open the video")),
             qPrintable(messages.first()));
    // The list's order: three, two, one; the pages keep their places.
    const QStringList files = filesUnder(site.path());
    for (const QString& page :
         QStringList {"index.html", "index2.html", "index.files/vudi5dozur/gone-three.m4v",
                      "index.files/vudi5dozur2/gone-one.m4v"})
        QVERIFY2(files.contains(page), qPrintable(files.join(QLatin1Char(' '))));
    QVERIFY2(!files.contains(QStringLiteral("index1.html")),
             qPrintable(files.join(QLatin1Char(' '))));
    // Not every video was published: no page is opened.
    QVERIFY(opened.urls.isEmpty());
}

WINDOW_TEST_MAIN(TestMainWindowBatch)
#include "tst_mainwindowbatch.moc"
