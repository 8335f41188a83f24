// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "headlesschromium.h"
#include "loopbackhttpserver.h"
#include "pageprobe.h"
#include "temporaryfolder.h"
#include "testmedia.h"
#include "util/miscutils.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

// The support script of published blocks, in a real browser: hand-written
// pages with blocks of the published shape and clips made by ffmpeg, served
// over loopback HTTP to headless Chromium.
class TestHtml5Ext : public QObject
{
    Q_OBJECT
private slots:
    // Runs the published blocks' html5ext.js support script in headless Chromium and checks what
    // it does with each video. initTestCase makes four short clips with ffmpeg once. writePage
    // copies them, the script and its button image into a temporary folder's media subfolder and
    // writes page.html from block snippets. A LoopbackHttpServer serves that folder, and probePage
    // returns a JSON report of the page's videos and of the buttons and credits found. The
    // data-driven page test varies the sources, the autoplay attribute and Chromium's autoplay
    // policy; the last test puts three blocks on one page.
    void initTestCase();
    void page_data();
    void page();
    void blocksOfOnePageAreSetUpOnce();

private:
    // Path of a clip made in initTestCase, looked up by its published file name; it is an empty
    // string if no clip was made under that name.
    QString media(const QString& name) const { return m_media.value(name); }
    QString writePage(TemporaryFolder& folder, const QStringList& blocks) const;

    // Maps each published file name (clip.m4v, clip.mp4, clip.webm, clip.ogv) to the path ffmpeg
    // wrote it to.
    QHash<QString, QString> m_media;
};

namespace {
// ffmpeg inputs shared by every clip: a 320x180 test picture at 25 frames a second and a 440 Hz
// tone, both four seconds long. -shortest ends the output with the shorter of the two.
const QStringList COLOR_VIDEO = {
    QStringLiteral("-f"),       QStringLiteral("lavfi"),
    QStringLiteral("-i"),       QStringLiteral("testsrc2=size=320x180:rate=25:duration=4"),
    QStringLiteral("-f"),       QStringLiteral("lavfi"),
    QStringLiteral("-i"),       QStringLiteral("sine=frequency=440:duration=4"),
    QStringLiteral("-shortest")};

// A block as the program writes it: sources in the order MP4, WebM, Ogg,
// low MP4; `attributes` go on the video start tag; the support script comes
// from `folder`.
QString block(const QString& attributes, const QStringList& sources,
              const QString& folder = QStringLiteral("media"))
{
    // The outer div, the video start tag and each source line end in CRLF. The attribute string
    // goes into %1 as given, so an empty one leaves only a double space.
    QString text = QStringLiteral("<div class=\"tovalumen\" style=\"position:relative;"
                                  "max-width:320px;\"><video %1 style=\"width:100%\" "
                                  "title=\"t\">\r\n")
                       .arg(attributes);
    for (const QString& source : sources)
        text += source + QStringLiteral("\r\n");
    // The credit div and the script tag follow the video. The script loads with defer from
    // `folder`; blocksOfOnePageAreSetUpOnce strips the defer from its first block.
    text += QStringLiteral("</video><div class=\"tlm_script\"><a href=\"http://example.org\">"
                           "x</a> by y v1</div></div>\r\n"
                           "<script src=\"") +
        folder +
        QStringLiteral("/html5ext.js\" type=\"text/javascript\" defer=\"defer\"></script>\r\n");
    return text;
}

// A source line pointing into media/. An empty type writes no type attribute, which is how the low
// MP4 is listed.
QString source(const QString& file, const QString& type)
{
    return type.isEmpty()
        ? QStringLiteral("<source src=\"media/%1\" />").arg(file)
        : QStringLiteral("<source src=\"media/%1\" type=\"%2\" />").arg(file, type);
}

// The report's single video, or an empty object when there are none or several, so that the field
// checks in page fail and print the report.
QJsonObject onlyVideo(const QJsonObject& report)
{
    const QJsonArray videos = report.value(QStringLiteral("videos")).toArray();
    return videos.size() == 1 ? videos.first().toObject() : QJsonObject();
}
} // namespace

void TestHtml5Ext::initTestCase()
{
    // Fails at once with a readable message when the browser program is missing.
    QVERIFY2(QFile::exists(HeadlessChromium::program()), "chromium is not installed");
    const QStringList h264 = {QStringLiteral("-c:v"),      QStringLiteral("libx264"),
                              QStringLiteral("-preset"),   QStringLiteral("ultrafast"),
                              QStringLiteral("-pix_fmt"),  QStringLiteral("yuv420p"),
                              QStringLiteral("-c:a"),      QStringLiteral("aac"),
                              QStringLiteral("-movflags"), QStringLiteral("+faststart")};
    // clip.m4v is the full-size H.264 clip; +faststart puts its moov before the media data.
    m_media.insert(QStringLiteral("clip.m4v"),
                   TestMedia::generate(COLOR_VIDEO + h264, QStringLiteral("m4v")));
    // clip.mp4 is the low MP4: Baseline profile, scaled down to 160x90.
    m_media.insert(QStringLiteral("clip.mp4"),
                   TestMedia::generate(
                       COLOR_VIDEO + h264 +
                           QStringList {QStringLiteral("-profile:v"), QStringLiteral("baseline"),
                                        QStringLiteral("-s"), QStringLiteral("160x90")},
                       QStringLiteral("mp4")));
    m_media.insert(
        QStringLiteral("clip.webm"),
        TestMedia::generate(COLOR_VIDEO +
                                QStringList {QStringLiteral("-c:v"), QStringLiteral("libvpx"),
                                             QStringLiteral("-b:v"), QStringLiteral("300k"),
                                             QStringLiteral("-c:a"), QStringLiteral("libvorbis")},
                            QStringLiteral("webm")));
    // A Theora clip; the page rows expect Chromium to give it no picture and move on to the next
    // source.
    m_media.insert(
        QStringLiteral("clip.ogv"),
        TestMedia::generate(COLOR_VIDEO +
                                QStringList {QStringLiteral("-c:v"), QStringLiteral("libtheora"),
                                             QStringLiteral("-q:v"), QStringLiteral("5"),
                                             QStringLiteral("-c:a"), QStringLiteral("libvorbis")},
                            QStringLiteral("ogv")));
    // An empty path means ffmpeg failed for that clip, and the failure message names it.
    for (auto it = m_media.cbegin(); it != m_media.cend(); ++it)
        QVERIFY2(!it.value().isEmpty(), qPrintable(it.key()));
}

QString TestHtml5Ext::writePage(TemporaryFolder& folder, const QStringList& blocks) const
{
    // Every page gets the same media folder: the script, its full-screen image and all four clips,
    // whether or not its blocks use them.
    QDir().mkpath(folder.filePath(QStringLiteral("media")));
    const QString publish = getResourcesPath() + QStringLiteral("/publish/");
    for (const QString& support : {QStringLiteral("html5ext.js"), QStringLiteral("fullscreen.png")})
        QFile::copy(publish + support, folder.filePath(QStringLiteral("media/") + support));
    for (auto it = m_media.cbegin(); it != m_media.cend(); ++it)
        QFile::copy(it.value(), folder.filePath(QStringLiteral("media/") + it.key()));
    // The blocks are joined with nothing between them, since each already ends in CRLF. The
    // callers treat an empty returned path as failure.
    return folder.writeFile(QStringLiteral("page.html"),
                            QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                                           "<title>t</title></head><body>\r\n%1</body></html>")
                                .arg(blocks.join(QString()))
                                .toUtf8());
}

void TestHtml5Ext::page_data()
{
    // The columns hold the video tag's attributes, its source lines in order, extra Chromium
    // flags, the file name expected at the end of currentSrc, the expected muted state and the
    // expected number of unmute buttons.
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<QStringList>("sources");
    QTest::addColumn<QStringList>("browserArguments");
    QTest::addColumn<QString>("playedFile");
    QTest::addColumn<bool>("muted");
    QTest::addColumn<int>("unmuteButtons");

    const QString mp4 = source(QStringLiteral("clip.m4v"), QStringLiteral("video/mp4"));
    const QString webm = source(QStringLiteral("clip.webm"), QStringLiteral("video/webm"));
    const QString ogg = source(QStringLiteral("clip.ogv"), QStringLiteral("video/ogg"));
    const QString lowMp4 = source(QStringLiteral("clip.mp4"), QString());
    const QString controls = QStringLiteral("controls=\"controls\"");
    const QString autoplay = QStringLiteral("autoplay=\"autoplay\"");
    // Chromium autoplay policies: the first refuses autoplay with sound until the user interacts,
    // the second allows it. Rows with an empty list add no policy flag here.
    const QStringList gestureNeeded = {
        QStringLiteral("--autoplay-policy=document-user-activation-required")};
    const QStringList noGestureNeeded = {
        QStringLiteral("--autoplay-policy=no-user-gesture-required")};

    // The first playable source wins: with MP4 listed before WebM, clip.m4v is expected.
    QTest::newRow("MP4 and WebM: MP4")
        << controls << QStringList {mp4, webm} << QStringList() << "clip.m4v" << false << 0;
    QTest::newRow("WebM alone") << controls << QStringList {webm} << QStringList() << "clip.webm"
                                << false << 0;
    // The Ogg source comes first but is expected to give no picture, so playback should fall
    // through to the low MP4, clip.mp4.
    QTest::newRow("Theora gives no picture: on to the low MP4")
        << controls << QStringList {ogg, lowMp4} << QStringList() << "clip.mp4" << false << 0;
    // When autoplay with sound is refused, the expected result is muted playback plus one unmute
    // button.
    QTest::newRow("Theora first, autoplay refused: low MP4, muted")
        << controls + QLatin1Char(' ') + autoplay << QStringList {ogg, lowMp4} << gestureNeeded
        << "clip.mp4" << true << 1;
    QTest::newRow("autoplay refused: plays muted with an unmute button")
        << controls + QLatin1Char(' ') + autoplay << QStringList {mp4, webm} << gestureNeeded
        << "clip.m4v" << true << 1;
    QTest::newRow("autoplay allowed: plays with sound")
        << autoplay << QStringList {mp4, webm} << noGestureNeeded << "clip.m4v" << false << 0;
    QTest::newRow("no controls") << QString() << QStringList {webm} << QStringList() << "clip.webm"
                                 << false << 0;
}

void TestHtml5Ext::page()
{
    QFETCH(QString, attributes);
    QFETCH(QStringList, sources);
    QFETCH(QStringList, browserArguments);
    QFETCH(QString, playedFile);
    QFETCH(bool, muted);
    QFETCH(int, unmuteButtons);

    TemporaryFolder folder;
    QVERIFY(!writePage(folder, {block(attributes, sources)}).isEmpty());
    LoopbackHttpServer server(folder.path());
    QVERIFY(server.start());

    QString diagnostics;
    const QJsonObject report =
        probePage(server, QStringLiteral("/page.html"), browserArguments, &diagnostics);
    // An empty report means the probe itself failed, and its diagnostics become the failure
    // message.
    QVERIFY2(!report.isEmpty(), qPrintable(diagnostics));
    // The compact report goes with every later failure, so the state the browser reached shows in
    // the log.
    const QByteArray seen = QJsonDocument(report).toJson(QJsonDocument::Compact);
    // A timed-out probe fails here, before any field is checked.
    QVERIFY2(!report.value(QStringLiteral("timedOut")).toBool(), seen.constData());

    const QJsonObject video = onlyVideo(report);
    // currentSrc is the full URL the browser picked, so only its last path part is compared: a URL
    // ending in /media/clip.m4v matches clip.m4v.
    QVERIFY2(video.value(QStringLiteral("currentSrc"))
                 .toString()
                 .endsWith(QLatin1Char('/') + playedFile),
             seen.constData());
    // A positive width and a readyState of at least 2 (HAVE_CURRENT_DATA in the HTML media API)
    // show a decoded picture, not just a chosen source. error must be null as well.
    QVERIFY2(video.value(QStringLiteral("videoWidth")).toInt() > 0, seen.constData());
    QVERIFY2(video.value(QStringLiteral("readyState")).toInt() >= 2, seen.constData());
    QVERIFY2(video.value(QStringLiteral("error")).isNull(), seen.constData());
    QCOMPARE(video.value(QStringLiteral("muted")).toBool(), muted);
    // Only autoplay blocks must be playing; a block without autoplay may stay paused.
    if (attributes.contains(QLatin1String("autoplay")))
        QVERIFY2(!video.value(QStringLiteral("paused")).toBool(), seen.constData());
    QCOMPARE(report.value(QStringLiteral("unmuteButtons")).toInt(), unmuteButtons);
    // No block on these pages is expected to show its credits.
    QCOMPARE(report.value(QStringLiteral("creditsShown")).toInt(), 0);

    // The browser's own controls have the full-screen button.
    QCOMPARE(report.value(QStringLiteral("fullscreenButtons")).toArray().size(), 0);
}

void TestHtml5Ext::blocksOfOnePageAreSetUpOnce()
{
    // Every block brings its own copy of the script from its own media folder;
    // a page with several blocks runs it several times. Each block must still
    // get one unmute button, also when the first block's copy (as published
    // before the script was deferred) runs while the page is parsed.
    TemporaryFolder folder;
    QVERIFY(QDir().mkpath(folder.filePath(QStringLiteral("first"))));
    QVERIFY(QFile::copy(getResourcesPath() + QStringLiteral("/publish/html5ext.js"),
                        folder.filePath(QStringLiteral("first/html5ext.js"))));
    const QString autoplay = QStringLiteral("autoplay=\"autoplay\"");
    // The trailing space lets controls + autoplay give two separate attributes.
    const QString controls = QStringLiteral("controls=\"controls\" ");
    const QString webm = source(QStringLiteral("clip.webm"), QStringLiteral("video/webm"));
    const QString mp4 = source(QStringLiteral("clip.m4v"), QStringLiteral("video/mp4"));
    // Three blocks. The first has autoplay only and loads its own script copy from first/ without
    // defer. The other two load media/html5ext.js deferred. Under the gesture-required policy
    // below, all three autoplay muted and each needs its own button.
    QVERIFY(!writePage(folder,
                       {block(autoplay, {mp4}, QStringLiteral("first"))
                            .remove(QStringLiteral(" defer=\"defer\"")),
                        block(controls + autoplay, {webm}), block(controls + autoplay, {mp4})})
                 .isEmpty());
    LoopbackHttpServer server(folder.path());
    QVERIFY(server.start());

    QString diagnostics;
    const QJsonObject report = probePage(
        server, QStringLiteral("/page.html"),
        {QStringLiteral("--autoplay-policy=document-user-activation-required")}, &diagnostics);
    QVERIFY2(!report.isEmpty(), qPrintable(diagnostics));
    const QByteArray seen = QJsonDocument(report).toJson(QJsonDocument::Compact);
    QVERIFY2(!report.value(QStringLiteral("timedOut")).toBool(), seen.constData());
    QCOMPARE(report.value(QStringLiteral("videos")).toArray().size(), 3);
    // Three videos and three unmute buttons: one per block, with none doubled or missing, even
    // though the script runs three times.
    QCOMPARE(report.value(QStringLiteral("unmuteButtons")).toInt(), 3);
    QCOMPARE(report.value(QStringLiteral("creditsShown")).toInt(), 0);
    QCOMPARE(report.value(QStringLiteral("fullscreenButtons")).toArray().size(), 0);
}

QTEST_GUILESS_MAIN(TestHtml5Ext)
#include "tst_html5ext.moc"
