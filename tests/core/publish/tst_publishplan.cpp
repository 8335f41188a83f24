// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "encoding/videoencoderparameters.h"
#include "project/projectsettings.h"
#include "project/xmlvideocache.h"
#include "publish/publishplan.h"
#include "temporaryfolder.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryFile>
#include <QTest>

using Parameters = QMap<QString, QVariant>;
namespace P = VideoEncoderParameters;

// The rules between the main window and the publish job: the block number and
// its media folder, the converted files taken from the cache, the poster at
// the output size and the page shown after publishing.
class TestPublishPlan : public QObject
{
    Q_OBJECT
private slots:
    void blockNumber_data();
    void blockNumber();
    void convertedFilesFromTheCache();
    void poster_data();
    void poster();
    void posterWithoutPicture();
    void pageToOpen_data();
    void pageToOpen();
    void proposedPageName_data();
    void proposedPageName();
    void pageDestination_data();
    void pageDestination();
    void publishedMediaName_data();
    void publishedMediaName();
};

void TestPublishPlan::blockNumber_data()
{
    QTest::addColumn<Parameters>("parameters");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("suffix");

    QTest::newRow("single video") << Parameters() << 0 << "";
    QTest::newRow("first of a batch")
        << Parameters {{PUBLISH_BATCH_INDEX, 0}, {PUBLISH_BATCH_COUNT, 3}} << 0 << "";
    QTest::newRow("third of a batch")
        << Parameters {{PUBLISH_BATCH_INDEX, 2}, {PUBLISH_BATCH_COUNT, 3}} << 2 << "2";
    // What a project last published in a batch brings to a single publish.
    QTest::newRow("kept from an earlier batch")
        << Parameters {{PUBLISH_BATCH_INDEX, 1}} << 1 << "1";
}

void TestPublishPlan::blockNumber()
{
    QFETCH(Parameters, parameters);
    QFETCH(int, number);
    QFETCH(QString, suffix);
    QCOMPARE(publishBlockNumber(parameters), number);
    QCOMPARE(mediaFolderSuffix(number), suffix);
}

void TestPublishPlan::convertedFilesFromTheCache()
{
    TemporaryFolder folder;
    const Parameters converted {{P::SOURCE_SIZE, QSize(640, 360)},
                                {P::TARGET_SIZE, QSize(320, 180)},
                                {P::TARGET_QUALITY, 0},
                                {P::RESIZE_METHOD, P::RESIZE_METHOD_PAD}};
    XmlVideoCache cache;
    Parameters webm = converted;
    webm.insert(P::TARGET_FORMAT, QStringLiteral("webm"));
    cache.addVideo(webm, folder.writeFile(QStringLiteral("a.webm"), "webm"));
    Parameters mp4 = converted;
    mp4.insert(P::TARGET_FORMAT, QStringLiteral("m4v"));
    cache.addVideo(mp4, folder.writeFile(QStringLiteral("a.m4v"), "m4v"));
    // Theora and the low MP4 were not converted; an unknown key is no format.
    const QStringList asked {VIDEO_WEBM_FORMAT, VIDEO_MPEG4_FORMAT, VIDEO_THEORA_FORMAT,
                             VIDEO_LOW_MPEG4_FORMAT, QStringLiteral("Bogus")};

    // The source size does not key the cache; the format key does.
    Parameters lookup = converted;
    lookup.insert(P::SOURCE_SIZE, QSize(1, 1));
    const QMap<QString, QString> files = convertedFiles(cache, lookup, asked);
    QCOMPARE(
        files,
        (QMap<QString, QString> {{VIDEO_WEBM_FORMAT, folder.filePath(QStringLiteral("a.webm"))},
                                 {VIDEO_MPEG4_FORMAT, folder.filePath(QStringLiteral("a.m4v"))}}));
    QCOMPARE(convertedFiles(cache, lookup, {VIDEO_MPEG4_FORMAT}).keys(),
             QStringList {VIDEO_MPEG4_FORMAT});

    // Another size, or a watermark, was never converted.
    lookup.insert(P::TARGET_SIZE, QSize(640, 360));
    QVERIFY(convertedFiles(cache, lookup, asked).isEmpty());
    lookup = converted;
    lookup.insert(P::WATERMARK_TEXT, QStringLiteral("TovaLabs"));
    QVERIFY(convertedFiles(cache, lookup, asked).isEmpty());
}

namespace {
// Left half red, right half blue: where the picture lands shows.
QImage halves(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QPainter(&image).fillRect(0, 0, size.width() / 2, size.height(), Qt::red);
    return image;
}
} // namespace

void TestPublishPlan::poster_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("target");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QColor>("leftEdge");

    QTest::newRow("same shape") << QSize(640, 360) << QSize(320, 180) << P::RESIZE_METHOD_KEEP_RATIO
                                << QColor(Qt::red);
    QTest::newRow("letterbox: black bars at the sides")
        << QSize(400, 400) << QSize(320, 180) << P::RESIZE_METHOD_PAD << QColor(Qt::black);
    QTest::newRow("crop: the picture fills it")
        << QSize(400, 400) << QSize(320, 180) << P::RESIZE_METHOD_CROP << QColor(Qt::red);
}

void TestPublishPlan::poster()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, target);
    QFETCH(QString, method);
    QFETCH(QColor, leftEdge);

    QTemporaryFile file;
    QVERIFY(file.open());
    QVERIFY(
        writePoster(halves(picture), {{P::TARGET_SIZE, target}, {P::RESIZE_METHOD, method}}, file));
    QVERIFY(!file.isOpen());

    QImage written;
    QVERIFY(written.load(file.fileName(), "JPG"));
    QCOMPARE(written.size(), target);
    const QColor left = written.pixelColor(2, target.height() / 2);
    const QColor right = written.pixelColor(target.width() - 3, target.height() / 2);
    // JPEG is lossy: near enough.
    QVERIFY2(qAbs(left.red() - leftEdge.red()) < 40 && qAbs(left.blue() - leftEdge.blue()) < 40,
             qPrintable(left.name()));
    if (leftEdge != Qt::black)
        QVERIFY2(right.blue() > 200 && right.red() < 40, qPrintable(right.name()));
}

void TestPublishPlan::posterWithoutPicture()
{
    QTemporaryFile file;
    QVERIFY(file.open());
    const Parameters size {{P::TARGET_SIZE, QSize(320, 180)}};
    QVERIFY(!writePoster(QImage(), size, file));
    QCOMPARE(file.size(), 0);
    QVERIFY(!writePoster(halves(QSize(64, 64)), {{P::TARGET_SIZE, QSize(0, 0)}}, file));
    QCOMPARE(QFileInfo(file.fileName()).size(), 0);
}

void TestPublishPlan::pageToOpen_data()
{
    QTest::addColumn<Parameters>("parameters");
    QTest::addColumn<QString>("page");

    QTest::newRow("folder") << Parameters {{PUBLISH_TYPE, PUBLISH_TYPE_LOCAL},
                                           {PUBLISH_PATH, QStringLiteral("/home/me/site")},
                                           {PUBLISH_INDEX_FILE, QStringLiteral("index.html")}}
                            << "/home/me/site/index-howto.html";
    QTest::newRow("folder ending in a slash, name with dots")
        << Parameters {{PUBLISH_TYPE, PUBLISH_TYPE_LOCAL},
                       {PUBLISH_PATH, QStringLiteral("/home/me/site/")},
                       {PUBLISH_INDEX_FILE, QStringLiteral("my.clip.htm")}}
        << "/home/me/site/my.clip-howto.htm";
    QTest::newRow("backslashes, name without suffix")
        << Parameters {{PUBLISH_TYPE, PUBLISH_TYPE_LOCAL},
                       {PUBLISH_PATH, QStringLiteral("C:\\site")},
                       {PUBLISH_INDEX_FILE, QStringLiteral("index")}}
        << "C:/site/index-howto.";
    QTest::newRow("a batch: the first video's page")
        << Parameters {{PUBLISH_TYPE, PUBLISH_TYPE_LOCAL},
                       {PUBLISH_PATH, QStringLiteral("/site")},
                       {PUBLISH_INDEX_FILE, QStringLiteral("tlm.html")},
                       {PUBLISH_BATCH_INDEX, 2},
                       {PUBLISH_BATCH_COUNT, 3}}
        << "/site/tlm-howto.html";
    QTest::newRow("inserted: the edited page")
        << Parameters {{PUBLISH_TYPE, PUBLISH_TYPE_HTML},
                       {PUBLISH_PATH, QStringLiteral("/elsewhere")},
                       {PUBLISH_HTML, QStringLiteral("/home/me/page.html")}}
        << "/home/me/page.html";
    QTest::newRow("uploaded: nothing")
        << Parameters {{PUBLISH_TYPE, PUBLISH_TYPE_FTP},
                       {PUBLISH_PATH, QStringLiteral("videos")},
                       {PUBLISH_INDEX_FILE, QStringLiteral("index.html")}}
        << "";
    QTest::newRow("no type") << Parameters {{PUBLISH_INDEX_FILE, QStringLiteral("index.html")}}
                             << "";
}

void TestPublishPlan::pageToOpen()
{
    QFETCH(Parameters, parameters);
    QFETCH(QString, page);
    QCOMPARE(::pageToOpen(parameters), page);
}

void TestPublishPlan::proposedPageName_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("video");
    QTest::addColumn<QString>("page");

    QTest::newRow("title") << "Beach day at Lake Garda"
                           << "/v/MVI_0001.MOV"
                           << "beach-day-at-lake-garda.html";
    QTest::newRow("punctuation runs and ends") << "  Summer '24 -- (part 2)! "
                                               << "/v/a.mp4"
                                               << "summer-24-part-2.html";
    QTest::newRow("accents") << "Café à Zürich"
                             << "/v/a.mp4"
                             << "cafe-a-zurich.html";
    QTest::newRow("other script keeps its letters") << "Мой пляж"
                                                    << "/v/a.mp4"
                                                    << "мой-пляж.html";
    QTest::newRow("no title: the file's name") << ""
                                               << "/v/My Holiday.2024.mp4"
                                               << "my-holiday-2024.html";
    QTest::newRow("title without letters") << "!!!"
                                           << "/v/clip.mp4"
                                           << "clip.html";
    QTest::newRow("nothing usable") << ""
                                    << "/v/___.mp4"
                                    << "";
    QTest::newRow("long title cut to sixty characters") << QString(20, QLatin1Char('a')) +
            QStringLiteral(" ") + QString(39, QLatin1Char('b')) + QStringLiteral(" and more")
                                                        << "/v/a.mp4"
                                                        << QString(20, QLatin1Char('a')) +
            QStringLiteral("-") + QString(39, QLatin1Char('b')) + QStringLiteral(".html");
}

void TestPublishPlan::proposedPageName()
{
    QFETCH(QString, title);
    QFETCH(QString, video);
    QFETCH(QString, page);
    QCOMPARE(::proposedPageName(title, video), page);
}

void TestPublishPlan::pageDestination_data()
{
    QTest::addColumn<Parameters>("parameters");
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("path");

    const Parameters folder {{PUBLISH_TYPE, PUBLISH_TYPE_LOCAL},
                             {PUBLISH_PATH, QStringLiteral("/home/me/site/")},
                             {PUBLISH_INDEX_FILE, QStringLiteral("tlm.html")}};
    QTest::newRow("folder") << folder << ""
                            << "/home/me/site/tlm.html";
    Parameters batch = folder;
    batch.insert(PUBLISH_BATCH_INDEX, 2);
    batch.insert(PUBLISH_BATCH_COUNT, 3);
    QTest::newRow("third of a batch") << batch << ""
                                      << "/home/me/site/tlm2.html";
    batch.insert(PUBLISH_BATCH_INDEX, 0);
    QTest::newRow("first of a batch") << batch << ""
                                      << "/home/me/site/tlm.html";
    const Parameters ftp {
        {PUBLISH_TYPE, PUBLISH_TYPE_FTP},
        {PUBLISH_PATH, QStringLiteral("videos")},
        {PUBLISH_FTP_SERVER, QStringLiteral("ftp://me:c2VjcmV0@example.org:2121")},
        {PUBLISH_INDEX_FILE, QStringLiteral("a.html")}};
    QTest::newRow("ftp, without the password") << ftp << "ftp://me@example.org:2121"
                                               << "/videos/a.html";
    QTest::newRow("inserted into a page")
        << Parameters {{PUBLISH_TYPE, PUBLISH_TYPE_HTML},
                       {PUBLISH_HTML, QStringLiteral("/home/me/page.html")}}
        << ""
        << "";
}

void TestPublishPlan::pageDestination()
{
    QFETCH(Parameters, parameters);
    QFETCH(QString, place);
    QFETCH(QString, path);
    const PageDestination destination = ::pageDestination(parameters);
    QCOMPARE(destination.place, place);
    QCOMPARE(destination.path, path);
}

void TestPublishPlan::publishedMediaName_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("name");

    QTest::newRow("video") << "/v/clip.mov"
                           << "clip";
    QTest::newRow("space and a dot in the name") << "/v/My clip.final.mov"
                                                 << "My_clip.final";
    // Otherwise the low resolution H.264 file would be "clip10.av1.mp4".
    QTest::newRow("AV1 file") << "enc/clip10.av1.mp4"
                              << "clip10";
    QTest::newRow("VP9 file") << "enc/clip10.vp9.webm"
                              << "clip10";
    QTest::newRow("mark in capitals") << "Clip.AV1.MP4"
                                      << "Clip";
    QTest::newRow("mark before another container") << "clip.vp9.mkv"
                                                   << "clip";
    QTest::newRow("two marks") << "clip.vp9.av1.mp4"
                               << "clip";
    QTest::newRow("mark within a word") << "clipav1.mp4"
                                        << "clipav1";
    QTest::newRow("nothing but a mark") << "/v/av1.mp4"
                                        << "video";
    QTest::newRow("nothing but an extension") << "/v/.mp4"
                                              << "video";
}

void TestPublishPlan::publishedMediaName()
{
    QFETCH(QString, source);
    QFETCH(QString, name);
    QCOMPARE(::publishedMediaName(source), name);
}

QTEST_GUILESS_MAIN(TestPublishPlan)
#include "tst_publishplan.moc"
