// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "captions/captionencoder.h"
#include "encoding/videoencoder.h"
#include "encoding/videoencoderbuilder.h"
#include "encoding/videoencoderparameters.h"
#include "encoding/webformat.h"
#include "headlesschromium.h"
#include "loopbackhttpserver.h"
#include "pageprobe.h"
#include "project/projectsettings.h"
#include "publish/publishplan.h"
#include "publish/publishthread.h"
#include "temporaryfolder.h"
#include "testmedia.h"
#include "util/appidentity.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <utility>

using Parameters = QMap<QString, QVariant>;

// Pages published by the publish job, with media made by the program's own
// encoders from a generated clip, opened in headless Chromium over loopback
// HTTP: the video shows a picture, the support script steps in where the
// browser needs it, and the page fits wide and narrow windows.
class TestPublishedPage : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before every other slot: it encodes the shared clip into every web format and
    // makes the poster, so each test below publishes from ready media instead of encoding again.
    void initTestCase();
    // Each row pairs a set of formats with the file the browser should end up playing, and with
    // the muted state and unmute-button count the page should show.
    void playback_data();
    void playback();
    void layout_data();
    void layout();
    // The box must already have its final size before any media byte arrives, and it must not move
    // when the media comes in.
    void boxHasItsSizeBeforeTheMedia();
    // Rows name the published pages that must load without any layout shift while their footer,
    // media and poster arrive late.
    void nothingMovesOnASlowLink_data();
    void nothingMovesOnASlowLink();
    // A page that offers only Theora must not leave a browser that cannot show it playing sound
    // with no picture.
    void oggAloneIsPassedOver();
    void typedCodecsArePlayable();
    void startsWithoutControls();
    void textsShowAsTyped_data();
    void textsShowAsTyped();
    void rightToLeftTitleAndCopyButton();
    void captionsInTheBrowser();

private:
    // Publishes the formats into the folder with the page's default options
    // changed by `changes`; an error text when that fails.
    QString publish(TemporaryFolder& folder, const QStringList& formats,
                    const Parameters& changes = {}) const;
    // Builds the map that publish() hands to PublishThread. textsShowAsTyped also uses it to build
    // a second job whose element text is compared with what the page copies.
    Parameters parameters(TemporaryFolder& folder, const QStringList& formats,
                          const Parameters& changes) const;

    // Lives for the whole run. It holds the encoded files, and captionsInTheBrowser also writes
    // its caption sources and converted files here.
    TemporaryFolder m_media;
    // Filled in initTestCase for every webFormats() entry. QHash::value() gives an empty string
    // for a key that was never inserted.
    QHash<QString, QString> m_encoded; // format name → encoded file
    // One JPEG frame of the clip at 320x180, passed as the poster of every published page.
    QString m_poster;
};

namespace {
// Runs the script on the page (see runPageScript) and returns its report;
// `seen` gets the report as text for failure messages, or the browser's
// output when no report came.
QJsonObject pageReport(LoopbackHttpServer& server, const QString& path, const QString& script,
                       QByteArray& seen, const QStringList& chromiumArguments = {})
{
    QString diagnostics;
    const QJsonObject report = runPageScript(server, path, script, chromiumArguments, &diagnostics);
    // An empty report means the script never reported, so the browser's diagnostics are the only
    // clue left to print. Otherwise the compact JSON is what failure messages show.
    seen = report.isEmpty() ? diagnostics.toUtf8()
                            : QJsonDocument(report).toJson(QJsonDocument::Compact);
    return report;
}
} // namespace

void TestPublishedPage::initTestCase()
{
    AppIdentity::apply();
    // Every test opens its page in headless Chromium, so the whole case stops here when that
    // program's file is absent.
    QVERIFY2(QFile::exists(HeadlessChromium::program()), "chromium is not installed");
    // The 640x360 source clip is 4 seconds long. captionsInTheBrowser counts on that length when
    // it converts with a 4000 ms limit.
    const QString clip = TestMedia::h264Clip(QSize(640, 360), 4);
    QVERIFY(!clip.isEmpty());
    // The arguments take a single frame of the clip at 320x180, the size the published page uses,
    // and write it out as JPEG.
    m_poster =
        TestMedia::generate({QStringLiteral("-i"), clip, QStringLiteral("-frames:v"),
                             QStringLiteral("1"), QStringLiteral("-s"), QStringLiteral("320x180")},
                            QStringLiteral("jpg"));
    QVERIFY(!m_poster.isEmpty());

    namespace P = VideoEncoderParameters;
    // Every format gets the same parameters: the 640x360 source scaled to the 320x180 size that
    // parameters() sets as VIDEO_SIZE.
    QVariantMap parameters {{P::SOURCE_SIZE, QSize(640, 360)},
                            {P::TARGET_SIZE, QSize(320, 180)},
                            {P::TARGET_QUALITY, 0},
                            {P::RESIZE_METHOD, P::RESIZE_METHOD_PAD}};
    // Encoders and their spies are kept in parallel vectors, so index i of one matches index i of
    // the other. Each spy is made before start(), so no finished signal can be missed.
    std::vector<std::unique_ptr<VideoEncoder>> encoders;
    std::vector<std::unique_ptr<QSignalSpy>> finished;
    for (const WebFormat& format : webFormats()) {
        // The builder is destroyed at the end of each pass; only the encoder it created is kept.
        const std::unique_ptr<VideoEncoderBuilder> builder(format.createBuilder());
        const QString output = m_media.filePath(format.key + QLatin1Char('.') + format.extension);
        // The path is recorded before encoding starts. The file is only relied on once its encoder
        // has finished without a failure flag below.
        m_encoded.insert(format.key, output);
        encoders.emplace_back(builder->createEncoder(clip, output, parameters));
        finished.emplace_back(new QSignalSpy(encoders.back().get(), &VideoEncoder::finished));
    }
    // All encoders are started before any of them is waited for, so they run side by side rather
    // than one after another.
    for (const auto& encoder : encoders)
        encoder->start();
    // Each encoder gets up to 240 s (the timeout is in milliseconds), counted from when waiting
    // for it begins. Since all of them run at once, the later ones have usually finished by then.
    for (size_t i = 0; i < encoders.size(); ++i) {
        QTRY_VERIFY_WITH_TIMEOUT(!finished.at(i)->isEmpty(), 240000);
        // The finished signal's first argument acts as a failure flag: true fails the case and
        // prints that encoder's error log.
        QVERIFY2(!finished.at(i)->first().first().toBool(),
                 qPrintable(encoders.at(i)->getErrorLog()));
    }
}

Parameters TestPublishedPage::parameters(TemporaryFolder& folder, const QStringList& formats,
                                         const Parameters& changes) const
{
    // These are the defaults for every page: a local publish into the folder, a 320x180 video with
    // controls and the Flash fallback, and no autoplay or loop. The source path contains a space,
    // while playback_data expects published names such as My_clip.m4v.
    Parameters parameters = {
        {PUBLISH_TYPE, PUBLISH_TYPE_LOCAL},
        {PUBLISH_PATH, folder.path()},
        {PUBLISH_INDEX_FILE, QStringLiteral("index.html")},
        {VIDEO_SOURCE, QStringLiteral("/videos/My clip.mov")},
        {VIDEO_TITLE, QStringLiteral("A generated clip")},
        {VIDEO_SIZE, QSize(320, 180)},
        {VIDEO_AUTOPLAY, false},
        {VIDEO_LOOP, false},
        {VIDEO_CONTROLS, true},
        {VIDEO_FLASH, true},
        {VIDEO_POSTER_PATH, m_poster},
    };
    // Each requested format key maps to its encoded file. A format the caller does not list is
    // never put in the map.
    for (const QString& format : formats)
        parameters.insert(format, m_encoded.value(format));
    // Changes are inserted last, so they override any default or format entry with the same key.
    // For example, VIDEO_AUTOPLAY true replaces the default false.
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        parameters.insert(it.key(), it.value());
    return parameters;
}

QString TestPublishedPage::publish(TemporaryFolder& folder, const QStringList& formats,
                                   const Parameters& changes) const
{
    // The job is created, run and waited for entirely within this call.
    PublishThread job(nullptr, parameters(folder, formats, changes));
    // makeUri with an empty string is called before start(). textsShowAsTyped repeats the same
    // order before it calls createVideoElement().
    job.makeUri(QString());
    job.start();
    // A 60 s timeout or an error reported by the job both give a non-empty result. The suffix
    // keeps the text non-empty even when getError() returns nothing, so the caller's isEmpty()
    // check still fails.
    if (!job.wait(60000) || job.hasError())
        return job.getError() + QStringLiteral(" (publish failed)");
    // An empty string is the success value that callers check with failure.isEmpty().
    return QString();
}

void TestPublishedPage::playback_data()
{
    QTest::addColumn<QStringList>("formats");
    QTest::addColumn<bool>("autoplay");
    QTest::addColumn<QStringList>("browserArguments");
    QTest::addColumn<QString>("playedFile");
    QTest::addColumn<bool>("muted");
    QTest::addColumn<int>("unmuteButtons");

    // Two formats and no autoplay: the MP4 file, named .m4v, is the one played, and nothing is
    // muted.
    QTest::newRow("MP4 and WebM") << QStringList {VIDEO_MPEG4_FORMAT, VIDEO_WEBM_FORMAT} << false
                                  << QStringList() << "My_clip.m4v" << false << 0;
    // With every format offered and autoplay on, the AV1 file is expected to play, muted, with one
    // unmute button.
    QTest::newRow("every format: AV1 first, and it plays")
        << QStringList {VIDEO_MPEG4_FORMAT,     VIDEO_WEBM_FORMAT, VIDEO_THEORA_FORMAT,
                        VIDEO_LOW_MPEG4_FORMAT, VIDEO_AV1_FORMAT,  VIDEO_VP9_FORMAT}
        << true << QStringList() << "My_clip.av1.mp4" << true << 1;
    QTest::newRow("VP9 and MP4: VP9") << QStringList {VIDEO_MPEG4_FORMAT, VIDEO_VP9_FORMAT} << false
                                      << QStringList() << "My_clip.vp9.webm" << false << 0;
    QTest::newRow("WebM alone") << QStringList {VIDEO_WEBM_FORMAT} << false << QStringList()
                                << "My_clip.webm" << false << 0;
    // Theora is passed over in favour of the low MP4 file, whose name ends in plain .mp4.
    QTest::newRow("Theora and low MP4: on to the low MP4")
        << QStringList {VIDEO_THEORA_FORMAT, VIDEO_LOW_MPEG4_FORMAT} << false << QStringList()
        << "My_clip.mp4" << false << 0;
    // Chromium is told to refuse autoplay without a user gesture, so the page is expected to play
    // muted and offer one unmute button.
    QTest::newRow("autoplay refused: muted with an unmute button")
        << QStringList {VIDEO_MPEG4_FORMAT, VIDEO_WEBM_FORMAT} << true
        << QStringList {QStringLiteral("--autoplay-policy=document-user-activation-required")}
        << "My_clip.m4v" << true << 1;
}

void TestPublishedPage::playback()
{
    QFETCH(QStringList, formats);
    QFETCH(bool, autoplay);
    QFETCH(QStringList, browserArguments);
    QFETCH(QString, playedFile);
    QFETCH(bool, muted);
    QFETCH(int, unmuteButtons);

    // Each row publishes into its own temporary folder and serves it from its own loopback server,
    // so rows share nothing but the encoded media.
    TemporaryFolder site;
    const QString failure = publish(site, formats, {{VIDEO_AUTOPLAY, autoplay}});
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    LoopbackHttpServer server(site.path());
    QVERIFY(server.start());

    QString diagnostics;
    // probePage loads the page in headless Chromium and returns its report. When the report is
    // empty, diagnostics holds the browser's output.
    const QJsonObject report =
        probePage(server, QStringLiteral("/index.html"), browserArguments, &diagnostics);
    QVERIFY2(!report.isEmpty(), qPrintable(diagnostics));
    const QByteArray seen = QJsonDocument(report).toJson(QJsonDocument::Compact);
    // A report marked timedOut fails here, before any video field is checked.
    QVERIFY2(!report.value(QStringLiteral("timedOut")).toBool(), seen.constData());
    const QJsonArray videos = report.value(QStringLiteral("videos")).toArray();
    // The published page must hold exactly one video element.
    QCOMPARE(videos.size(), 1);
    const QJsonObject video = videos.first().toObject();
    // currentSrc ends with the file the browser picked from the sources, and the row's playedFile
    // names that file.
    QVERIFY2(video.value(QStringLiteral("currentSrc"))
                 .toString()
                 .endsWith(QStringLiteral("/index.files/vudi5dozur/") + playedFile),
             seen.constData());
    // A positive videoWidth together with a readyState of at least 2 (HAVE_CURRENT_DATA) shows
    // that a picture was decoded, not just that the file was fetched.
    QVERIFY2(video.value(QStringLiteral("videoWidth")).toInt() > 0, seen.constData());
    QVERIFY2(video.value(QStringLiteral("readyState")).toInt() >= 2, seen.constData());
    // A null error means the media element reported no error.
    QVERIFY2(video.value(QStringLiteral("error")).isNull(), seen.constData());
    QCOMPARE(video.value(QStringLiteral("muted")).toBool(), muted);
    // Only autoplay rows need the video to be moving: not paused, and past time 0.
    if (autoplay) {
        QVERIFY2(!video.value(QStringLiteral("paused")).toBool(), seen.constData());
        QVERIFY2(video.value(QStringLiteral("currentTime")).toDouble() > 0, seen.constData());
    }
    QCOMPARE(report.value(QStringLiteral("unmuteButtons")).toInt(), unmuteButtons);
    QCOMPARE(report.value(QStringLiteral("creditsShown")).toInt(), 0);
    // The browser's own controls have the full-screen button.
    QCOMPARE(report.value(QStringLiteral("fullscreenButtons")).toArray().size(), 0);
    // The published folder served everything the page asked for.
    QVERIFY(server.requests().contains(
        QStringLiteral("GET /index.files/vudi5dozur/html5ext.js HTTP/1.1")));
}

void TestPublishedPage::layout_data()
{
    // viewport is the CSS width the page should see. Rows below 500 go through the phone frame
    // page.
    QTest::addColumn<int>("viewport");

    // 1200 is wider than the 320 px video, so the block should stay 320 wide and sit centred.
    QTest::newRow("wide: centred at its own width") << 1200;
    // Headless windows are at least 500 pixels wide: the phone is a frame.
    QTest::newRow("narrow phone: scaled down") << 300;
}

void TestPublishedPage::layout()
{
    QFETCH(int, viewport);

    TemporaryFolder site;
    const QString failure = publish(site, {VIDEO_WEBM_FORMAT});
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // writeFile returns the written file's path and an empty value on failure, as
    // captionsInTheBrowser also relies on. The frame page gives its iframe the row's width.
    QVERIFY(!site.writeFile(QStringLiteral("phone.html"),
                            QStringLiteral("<!DOCTYPE html><html><body style=\"margin:0\">"
                                           "<iframe data-probe-frame src=\"index.html\" "
                                           "style=\"width:%1px;height:640px;border:0\"></iframe>"
                                           "</body></html>")
                                .arg(viewport)
                                .toUtf8())
                 .isEmpty());
    LoopbackHttpServer server(site.path());
    QVERIFY(server.start());
    QString diagnostics;
    // Narrow rows load the frame page and wide rows load the page itself. The window is at least
    // 800 wide: for example, 300 gives 800,800 and 1200 gives 1200,800.
    const QJsonObject report = probePage(
        server, viewport < 500 ? QStringLiteral("/phone.html") : QStringLiteral("/index.html"),
        {QStringLiteral("--window-size=%1,800").arg(std::max(viewport, 800))}, &diagnostics);
    QVERIFY2(!report.isEmpty(), qPrintable(diagnostics));
    const QByteArray seen = QJsonDocument(report).toJson(QJsonDocument::Compact);
    // Only the first block is measured.
    const QJsonObject block = report.value(QStringLiteral("blocks")).toArray().first().toObject();
    // For a narrow row, viewportWidth equals the iframe's width, which shows that the frame was
    // measured and not the window.
    QCOMPARE(report.value(QStringLiteral("viewportWidth")).toInt(), viewport);
    const double width = block.value(QStringLiteral("width")).toDouble();
    // Never wider than the video, never wider than the window, no sideways scrolling.
    QVERIFY2(width <= 320.5, seen.constData());
    QVERIFY2(width <= viewport, seen.constData());
    QVERIFY2(report.value(QStringLiteral("scrollWidth")).toInt() <= viewport, seen.constData());
    // Left and right margins within 1 px of each other mean the block is centred.
    QVERIFY2(qAbs(block.value(QStringLiteral("left")).toDouble() -
                  block.value(QStringLiteral("right")).toDouble()) <= 1.0,
             seen.constData());
    // Below the video width the block must shrink, but stay wider than half the viewport. At 300,
    // for example, the width must fall between 150 and 320.
    if (viewport < 320)
        QVERIFY2(width < 320 && width > viewport / 2, seen.constData());
}

void TestPublishedPage::boxHasItsSizeBeforeTheMedia()
{
    // Larger than the window: the box scales down and keeps the video's shape.
    TemporaryFolder site;
    // 1600x900 is 16:9, so the measured height must come out at width × 9 / 16.
    const QString failure =
        publish(site, {VIDEO_MPEG4_FORMAT, VIDEO_WEBM_FORMAT}, {{VIDEO_SIZE, QSize(1600, 900)}});
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    LoopbackHttpServer server(site.path());
    QVERIFY(server.start());
    // The media and the poster wait until the page has been measured.
    server.holdBack({QStringLiteral(".m4v"), QStringLiteral(".webm"), QStringLiteral(".jpg")});
    // The script's POST to /__release is the signal to send the held files. The lambda takes only
    // the path, which Qt accepts for a signal that has more arguments.
    connect(&server, &LoopbackHttpServer::posted, &server, [&server](const QString& path) {
        if (path == QLatin1String("/__release"))
            server.releaseHeldBack();
    });
    // The script waits 1 s and measures the box while the media is still held. It then releases
    // the media, waits for a decoded frame plus 500 ms, and reports both measures with the summed
    // layout shift. Shifts that follow recent input are left out.
    const QString script = QStringLiteral(R"JS(
var shift = 0;
new PerformanceObserver(function (list) {
    list.getEntries().forEach(function (e) { if (!e.hadRecentInput) shift += e.value; });
}).observe({type: "layout-shift", buffered: true});
var video = document.querySelector("video");
function box() {
    var r = video.getBoundingClientRect();
    return {width: r.width, height: r.height, readyState: video.readyState,
            videoWidth: video.videoWidth};
}
setTimeout(function () {
    var before = box();
    fetch("/__release", {method: "POST"});
    (function wait() {
        if (video.readyState < 2 || video.videoWidth === 0)
            return setTimeout(wait, 100);
        setTimeout(function () { report({before: before, after: box(), shift: shift}); }, 500);
    })();
}, 1000);
)JS");
    QByteArray seen;
    const QJsonObject report = pageReport(server, QStringLiteral("/index.html"), script, seen,
                                          {QStringLiteral("--window-size=1280,800")});
    QVERIFY2(!report.isEmpty(), seen.constData());
    const QJsonObject before = report.value(QStringLiteral("before")).toObject();
    const QJsonObject after = report.value(QStringLiteral("after")).toObject();
    // A readyState of 0 before the release proves the first measure was taken with no media data,
    // so the box's size came from the page alone.
    QCOMPARE(before.value(QStringLiteral("readyState")).toInt(), 0);
    QVERIFY2(after.value(QStringLiteral("videoWidth")).toInt() > 0, seen.constData());
    const double width = before.value(QStringLiteral("width")).toDouble();
    // A width strictly between 320 and the 1280 window shows the box was scaled down from 1600
    // rather than left at either limit.
    QVERIFY2(width > 320 && width < 1280, seen.constData());
    // For example, a width of 1200 needs a height within 1 px of 675.
    QVERIFY2(qAbs(before.value(QStringLiteral("height")).toDouble() - width * 9 / 16) <= 1.0,
             seen.constData());
    // Before and after must agree within half a pixel on both sides, so the box kept its size once
    // the media arrived.
    for (const char* side : {"width", "height"}) {
        QVERIFY2(qAbs(before.value(QLatin1String(side)).toDouble() -
                      after.value(QLatin1String(side)).toDouble()) < 0.5,
                 seen.constData());
    }
    // The shift must be exactly 0.0: not even a tiny layout shift is allowed.
    QCOMPARE(report.value(QStringLiteral("shift")).toDouble(), 0.0);
}

void TestPublishedPage::nothingMovesOnASlowLink_data()
{
    // Both pages the job writes are checked, the page and the how-to page.
    QTest::addColumn<QString>("page");
    QTest::newRow("page") << "/index.html";
    QTest::newRow("how-to page") << "/index-howto.html";
}

void TestPublishedPage::nothingMovesOnASlowLink()
{
    // Each load shows the page with the block but without its footer, then
    // lets the footer in, then the media and the poster, and reports the
    // layout shift of the whole load. The script is in the head, so that it
    // runs while the rest of the page is still held back.
    QFETCH(QString, page);
    // The test runs twenty loads because a shift may show up on only some of them. Each load posts
    // exactly one report.
    const int loads = 20;
    TemporaryFolder site;
    const QString failure = publish(site, {VIDEO_MPEG4_FORMAT, VIDEO_WEBM_FORMAT});
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    LoopbackHttpServer server(site.path());
    QVERIFY(server.start());
    // Files with these endings are held back until the page posts /__media.
    const QStringList media = {QStringLiteral(".m4v"), QStringLiteral(".webm"),
                               QStringLiteral(".jpg")};
    server.holdBack(media);
    // The page's HTML is cut off before the first <footer, so the first picture shows the block
    // but no footer.
    server.holdBackPageFrom("<footer");
    QList<QJsonObject> reports;
    // The page's three POSTs drive the server. /__footer lets the rest of the HTML through,
    // /__media releases the held files, and /__load carries that load's report.
    connect(&server, &LoopbackHttpServer::posted, &server,
            [&](const QString& path, const QByteArray& body) {
                if (path == QLatin1String("/__footer")) {
                    server.releasePageRest();
                } else if (path == QLatin1String("/__media")) {
                    server.releaseHeldBack();
                } else if (path == QLatin1String("/__load")) {
                    // The body is the JSON the script posts, and reports collects one object per
                    // load.
                    reports << QJsonDocument::fromJson(body).object();
                    // The next load finds its media held back again.
                    server.holdBack(media);
                }
            });
    // Injected into the head, the script adds up layout shift and records each moved node with its
    // old and new rectangles. It then steps through: block shown, top measured, footer released,
    // parsing done, media released, a frame decoded, 500 ms, report. It reloads with ?load=n+1
    // until it reaches %LOADS%, which is replaced by loads before the script is sent.
    server.setInjectedHeadScript(QStringLiteral(R"JS(
(function () {
    var load = Number(new URLSearchParams(location.search).get("load") || 1);
    var shift = 0, moved = [];
    new PerformanceObserver(function (list) {
        list.getEntries().forEach(function (e) {
            if (e.hadRecentInput)
                return;
            shift += e.value;
            (e.sources || []).forEach(function (source) {
                var node = source.node;
                moved.push((node ? node.nodeName + (node.className ? "." + node.className : "")
                                 : "?") + " " + JSON.stringify(source.previousRect) + " -> " +
                           JSON.stringify(source.currentRect));
            });
        });
    }).observe({type: "layout-shift", buffered: true});
    function post(path, body) {
        return fetch(path, {method: "POST", body: JSON.stringify(body || {})});
    }
    // After two frames the browser has shown what it has.
    function shown(then) {
        requestAnimationFrame(function () { requestAnimationFrame(then); });
    }
    function when(condition, then) {
        (function poll() { condition() ? shown(then) : setTimeout(poll, 50); })();
    }
    function top() {
        return document.querySelector("video").getBoundingClientRect().top;
    }
    var before;
    when(function () { return document.querySelector(".tovalumen video"); }, function () {
        before = top();
        post("/__footer");
        when(function () { return document.readyState !== "loading"; }, function () {
            post("/__media");
            var video = document.querySelector("video");
            when(function () { return video.readyState >= 2; }, function () {
                setTimeout(function () {
                    post("/__load", {load: load, shift: shift, moved: moved, before: before, after: top(),
                                     footer: !!document.querySelector("footer")})
                        .then(function () {
                            if (load < %LOADS%)
                                location.replace(location.pathname + "?load=" + (load + 1));
                        });
                }, 500);
            });
        });
    });
})();
)JS")
                                     .replace(QStringLiteral("%LOADS%"), QString::number(loads))
                                     .toUtf8());
    // One browser runs all twenty loads, because the page reloads itself with location.replace.
    HeadlessChromium browser({QStringLiteral("--window-size=1280,800")});
    QVERIFY(browser.open(server.url(page)));
    // Waits up to 300 s for every report. On a timeout, the browser's output is shown.
    QTRY_VERIFY2_WITH_TIMEOUT(reports.size() == loads, qPrintable(browser.output()), 300000);
    int shifted = 0;
    QByteArray seen;
    // std::as_const keeps the range-for from detaching the QList.
    for (const QJsonObject& report : std::as_const(reports)) {
        // Every load must end with the footer present, which shows that the held rest of the page
        // was released.
        QVERIFY(report.value(QStringLiteral("footer")).toBool());
        // A load counts as shifted when any layout shift was recorded, or when the video's top
        // moved between the first measure and the last.
        if (report.value(QStringLiteral("shift")).toDouble() > 0 ||
            report.value(QStringLiteral("before")).toDouble() !=
                report.value(QStringLiteral("after")).toDouble()) {
            ++shifted;
            seen += QJsonDocument(report).toJson(QJsonDocument::Compact) + '\n';
        }
    }
    // The count is printed even when it is zero.
    qInfo("%d of %d loads shifted", shifted, loads);
    QVERIFY2(shifted == 0, seen.constData());
}

void TestPublishedPage::oggAloneIsPassedOver()
{
    // A browser without Theora plays an Ogg file's sound without a picture;
    // told the codecs, it leaves the file alone. One with Theora shows it.
    TemporaryFolder site;
    // Theora alone, with autoplay on, so a browser that can play it would start it by itself.
    const QString failure = publish(site, {VIDEO_THEORA_FORMAT}, {{VIDEO_AUTOPLAY, true}});
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    LoopbackHttpServer server(site.path());
    QVERIFY(server.start());
    // Three seconds after load, the script reports canPlayType's answer for the first source's
    // type and where playback stands.
    const QString script = QStringLiteral(R"JS(
window.addEventListener("load", function () {
    setTimeout(function () {
        var video = document.querySelector("video");
        report({canPlay: video.canPlayType(video.querySelector("source").type),
                currentSrc: video.currentSrc, paused: video.paused,
                videoWidth: video.videoWidth, currentTime: video.currentTime});
    }, 3000);
});
)JS");
    QByteArray seen;
    const QJsonObject report = pageReport(server, QStringLiteral("/index.html"), script, seen);
    QVERIFY2(!report.isEmpty(), seen.constData());
    // Playing means not paused and past time 0.
    const bool playing = !report.value(QStringLiteral("paused")).toBool() &&
        report.value(QStringLiteral("currentTime")).toDouble() > 0;
    // If the video plays, it must have a picture; sound without video fails.
    QVERIFY2(!playing || report.value(QStringLiteral("videoWidth")).toInt() > 0, seen.constData());
    // An empty canPlayType answer means the browser cannot play the type. It must then have chosen
    // no source and never requested an .ogv file.
    if (report.value(QStringLiteral("canPlay")).toString().isEmpty()) {
        QVERIFY2(report.value(QStringLiteral("currentSrc")).toString().isEmpty(), seen.constData());
        QVERIFY2(!server.requests().join(QLatin1Char('\n')).contains(QStringLiteral(".ogv")),
                 qPrintable(server.requests().join(QLatin1Char('\n'))));
    }
}

void TestPublishedPage::typedCodecsArePlayable()
{
    // A type the browser answers less than "probably" for would make it
    // fetch a file to find out, or pass over one it plays.
    TemporaryFolder site;
    // Every web format is published, so the page lists one source per format.
    QStringList every;
    for (const WebFormat& format : webFormats())
        every << format.key;
    const QString failure = publish(site, every);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    LoopbackHttpServer server(site.path());
    QVERIFY(server.start());
    // The script collects each source's src and type, and canPlayType's answer for that type.
    const QString script = QStringLiteral(R"JS(
var video = document.querySelector("video");
var sources = [];
video.querySelectorAll("source").forEach(function (source) {
    sources.push({src: source.getAttribute("src"), type: source.type,
                  canPlay: video.canPlayType(source.type)});
});
report({sources: sources});
)JS");
    QByteArray seen;
    const QJsonObject report = pageReport(server, QStringLiteral("/index.html"), script, seen);
    const QJsonArray sources = report.value(QStringLiteral("sources")).toArray();
    // There must be one entry for each webFormats() entry.
    QVERIFY2(sources.size() == webFormats().size(), seen.constData());
    for (const QJsonValue& value : sources) {
        const QJsonObject source = value.toObject();
        // Each type must carry a codecs= parameter.
        QVERIFY2(
            source.value(QStringLiteral("type")).toString().contains(QStringLiteral("codecs=")),
            seen.constData());
        // Current Chromium plays no Theora (see oggAloneIsPassedOver).
        if (!source.value(QStringLiteral("src")).toString().endsWith(QStringLiteral(".ogv")))
            QVERIFY2(source.value(QStringLiteral("canPlay")).toString() ==
                         QLatin1String("probably"),
                     seen.constData());
    }
}

void TestPublishedPage::startsWithoutControls()
{
    TemporaryFolder site;
    // With controls and autoplay both off, the page is expected to start paused and then toggle
    // playback on clicks and keys.
    const QString failure = publish(site, {VIDEO_MPEG4_FORMAT, VIDEO_WEBM_FORMAT},
                                    {{VIDEO_CONTROLS, false}, {VIDEO_AUTOPLAY, false}});
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    LoopbackHttpServer server(site.path());
    QVERIFY(server.start());
    // Each step waits a moment for the player to change state.
    const QString script = QStringLiteral(R"JS(
var video = document.querySelector("video");
var seen = {};
function press(key) {
    video.dispatchEvent(new KeyboardEvent("keydown", {key: key, bubbles: true, cancelable: true}));
}
var steps = [
    function () { seen.pausedAtFirst = video.paused; video.click(); },
    function () { seen.pausedAfterClick = video.paused; video.click(); },
    function () { seen.pausedAfterSecondClick = video.paused; video.focus();
                  seen.focused = document.activeElement === video; press(" "); },
    function () { seen.pausedAfterSpace = video.paused; press("Enter"); },
    function () { seen.pausedAfterEnter = video.paused; report(seen); }
];
(function next() {
    if (video.readyState < 2)
        return setTimeout(next, 100);
    steps.shift()();
    if (steps.length)
        setTimeout(next, 500);
})();
)JS");
    QByteArray seen;
    const QJsonObject report = pageReport(server, QStringLiteral("/index.html"), script, seen);
    QVERIFY2(!report.isEmpty(), seen.constData());
    // The expected sequence is: paused at first, playing after a click, paused after a second
    // click, focused, playing after Space, paused after Enter.
    QVERIFY2(report.value(QStringLiteral("pausedAtFirst")).toBool(), seen.constData());
    QVERIFY2(!report.value(QStringLiteral("pausedAfterClick")).toBool(), seen.constData());
    QVERIFY2(report.value(QStringLiteral("pausedAfterSecondClick")).toBool(), seen.constData());
    QVERIFY2(report.value(QStringLiteral("focused")).toBool(), seen.constData());
    QVERIFY2(!report.value(QStringLiteral("pausedAfterSpace")).toBool(), seen.constData());
    QVERIFY2(report.value(QStringLiteral("pausedAfterEnter")).toBool(), seen.constData());
}

void TestPublishedPage::textsShowAsTyped_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("titleSuffix");

    QTest::newRow("page") << "/index.html" << QString();
    // The how-to page's title gets this suffix, and only this row goes on to compare the copied
    // code.
    QTest::newRow("how-to page") << "/index-howto.html"
                                 << QStringLiteral(" - how to put it on your page");
}

void TestPublishedPage::textsShowAsTyped()
{
    QFETCH(QString, page);
    QFETCH(QString, titleSuffix);

    // The title mixes quotes, ampersands, angle brackets, an already-escaped entity, non-Latin
    // letters and a script tag. Any escaping that is missing or doubled shows up as a difference.
    const QString title = QStringLiteral(
        "Our \"Best\" Day: Q&A <draft> 1<2 &amp; Çà 日本 <script>window.ran=1</script>");
    TemporaryFolder site;
    const Parameters changes = {{VIDEO_TITLE, title}};
    const QString failure = publish(site, {VIDEO_WEBM_FORMAT}, changes);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    LoopbackHttpServer server(site.path());
    QVERIFY(server.start());
    // The Copy button's text is caught on its way to the clipboard.
    const QString script = QStringLiteral(R"JS(
var copied = null;
var button = document.getElementById("copy");
if (button) {
    navigator.clipboard.writeText = function (text) { copied = text; return Promise.resolve(); };
    button.click();
}
setTimeout(function () {
    report({title: document.title, heading: document.querySelector("h1").textContent,
            videoTitle: document.querySelector("video").title, scriptRan: !!window.ran,
            copied: copied});
}, 300);
)JS");
    QByteArray seen;
    const QJsonObject report = pageReport(server, page, script, seen);
    QVERIFY2(!report.isEmpty(), seen.constData());
    // document.title must equal the typed text plus the row's suffix, character for character.
    QCOMPARE(report.value(QStringLiteral("title")).toString(), title + titleSuffix);
    QCOMPARE(report.value(QStringLiteral("heading")).toString(), title);
    QCOMPARE(report.value(QStringLiteral("videoTitle")).toString(), title);
    // The script tag in the title must stay text, so window.ran is never set.
    QVERIFY(!report.value(QStringLiteral("scriptRan")).toBool());
    // Only the how-to page has a Copy result to compare.
    if (titleSuffix.isEmpty())
        return;
    // The code a visitor copies is the published block, byte for byte.
    PublishThread reference(nullptr, parameters(site, {VIDEO_WEBM_FORMAT}, changes));
    // makeUri is called before createVideoElement, in the same order as in publish().
    reference.makeUri(QString());
    QCOMPARE(report.value(QStringLiteral("copied")).toString(), reference.createVideoElement());
}

void TestPublishedPage::rightToLeftTitleAndCopyButton()
{
    // A Hebrew title that ends in a number and a mark: without isolation the
    // bidirectional algorithm would carry those to the other side.
    const QString title = QStringLiteral("\u05E9\u05D9\u05E2\u05D5\u05E8 2!");
    TemporaryFolder site;
    const QString failure = publish(site, {VIDEO_MPEG4_FORMAT}, {{VIDEO_TITLE, title}});
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    LoopbackHttpServer server(site.path());
    QVERIFY(server.start());
    // The script reads the dir of h1 and title, the text of each bdi in #code, and the button
    // label. It then clicks Copy with the clipboard stubbed and polls every 100 ms until the label
    // has shown Copied and changed back, or until 10 s pass.
    const QString script = QStringLiteral(R"JS(
var button = document.getElementById("copy");
var seen = {heading: document.querySelector("h1").dir,
            title: document.querySelector("title").dir,
            isolated: Array.prototype.map.call(document.querySelectorAll("#code bdi"),
                                               function (b) { return b.textContent; }),
            label: button.textContent};
navigator.clipboard.writeText = function () { return Promise.resolve(); };
button.click();
var started = Date.now();
(function wait() {
    if (button.textContent === "Copied")
        seen.copied = true;
    if (seen.copied && button.textContent !== "Copied" || Date.now() - started > 10000) {
        seen.after = button.textContent;
        return report(seen);
    }
    setTimeout(wait, 100);
})();
)JS");
    QByteArray seen;
    const QJsonObject report =
        pageReport(server, QStringLiteral("/index-howto.html"), script, seen);
    QVERIFY2(!report.isEmpty(), seen.constData());
    // dir=auto lets the text's first strong letter set its direction.
    QCOMPARE(report.value(QStringLiteral("heading")).toString(), QStringLiteral("auto"));
    QCOMPARE(report.value(QStringLiteral("title")).toString(), QStringLiteral("auto"));
    // The video's title and the Flash fallback's picture.
    QCOMPARE(report.value(QStringLiteral("isolated")).toArray(), QJsonArray({title, title}));
    // The label read Copied at some point during the polling.
    QVERIFY2(report.value(QStringLiteral("copied")).toBool(), seen.constData());
    // The label then went back to the text it had before the click.
    QCOMPARE(report.value(QStringLiteral("after")).toString(),
             report.value(QStringLiteral("label")).toString());
}

void TestPublishedPage::captionsInTheBrowser()
{
    // A Windows-1252 SubRip file with a cue after the 4 s clip's end, and a
    // WebVTT file with markup, made ready as publish --captions makes them.
    const QString subRip = m_media.writeFile(
        QStringLiteral("talk.srt"),
        QByteArrayLiteral("1\r\n00:00:00,500 --> 00:00:01,500\r\nCaf\xe9 cr\xe8me\r\n\r\n"
                          "2\r\n00:00:02,000 --> 00:00:03,000\r\nZwei\r\n\r\n"
                          "3\r\n00:00:05,000 --> 00:00:06,000\r\nAfter the end\r\n"));
    const QString webVtt =
        m_media.writeFile(QStringLiteral("talk.de.vtt"),
                          QStringLiteral("WEBVTT\n\n00:00.200 --> 00:01.000\n<i>Grüß</i> Gott\n\n"
                                         "00:01.000 --> 00:02.000\nNa\n\n"
                                         "00:02.000 --> 00:03.000\nJa\n")
                              .toUtf8());
    // The WebVTT track is given no language, only a label with quotes in it. The page later
    // reports de as its language, and its file is named talk.de.vtt.
    const QVector<CaptionTrack> tracks {
        captionFileTrack(subRip, QStringLiteral("fr")),
        captionFileTrack(webVtt, QString(), QStringLiteral("Deutsch \"DE\""))};
    QStringList files;
    // Each track is converted to its own published<i>.vtt with a 4000 ms limit, and an empty
    // string means success. That limit is what drops the SubRip cue at 5 s.
    for (int i = 0; i < tracks.size(); ++i) {
        files << m_media.filePath(QStringLiteral("published%1.vtt").arg(i));
        QCOMPARE(CaptionWriter::convert(tracks.at(i).file, files.last(), 4000, false), QString());
    }
    TemporaryFolder site;
    const QString failure = publish(site, {VIDEO_MPEG4_FORMAT, VIDEO_WEBM_FORMAT},
                                    {{VIDEO_CAPTIONS, publishedCaptions(tracks, files, 1)}});
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    LoopbackHttpServer server(site.path());
    QVERIFY(server.start());

    // Shows the track with the number (the default one is shown by itself)
    // and reports every track once that one has its cues.
    const QString script = QStringLiteral(R"JS(
var video = document.querySelector("video");
var element = video.querySelectorAll("track")[%1];
function tracks() {
    var list = [];
    for (var i = 0; i < video.textTracks.length; ++i) {
        var track = video.textTracks[i];
        list.push({kind: track.kind, language: track.language, label: track.label,
                   mode: track.mode, cues: track.cues ? track.cues.length : -1,
                   first: track.cues && track.cues.length ? track.cues[0].text : null,
                   start: track.cues && track.cues.length ? track.cues[0].startTime : null});
    }
    report({tracks: list, afterSources: !video.querySelector("track ~ source")});
}
if (!element) {
    report({error: "no track element"});
} else {
    element.addEventListener("load", tracks);
    element.addEventListener("error", function () { report({error: "the track did not load"}); });
    if (!element.default)
        element.track.mode = "showing";
    if (element.readyState === 2)
        tracks();
}
)JS");
    QByteArray seen;
    const QJsonObject report =
        pageReport(server, QStringLiteral("/index.html"), script.arg(1), seen);
    QVERIFY2(!report.isEmpty() && !report.contains(QStringLiteral("error")), seen.constData());
    // afterSources is true when no source element comes after a track element.
    QVERIFY2(report.value(QStringLiteral("afterSources")).toBool(), seen.constData());
    QJsonArray shown = report.value(QStringLiteral("tracks")).toArray();
    QCOMPARE(shown.size(), 2);
    const QJsonObject french = shown.at(0).toObject();
    const QJsonObject german = shown.at(1).toObject();
    // The French track is not shown but still reports its kind, its language, and a label in
    // French.
    QCOMPARE(french.value(QStringLiteral("kind")).toString(), QStringLiteral("subtitles"));
    QCOMPARE(french.value(QStringLiteral("language")).toString(), QStringLiteral("fr"));
    QCOMPARE(french.value(QStringLiteral("label")).toString(), QStringLiteral("Français"));
    // disabled: only the track that was asked for is shown.
    QCOMPARE(french.value(QStringLiteral("mode")).toString(), QStringLiteral("disabled"));
    QCOMPARE(german.value(QStringLiteral("language")).toString(), QStringLiteral("de"));
    QCOMPARE(german.value(QStringLiteral("label")).toString(), QStringLiteral("Deutsch \"DE\""));
    QCOMPARE(german.value(QStringLiteral("mode")).toString(), QStringLiteral("showing"));
    QCOMPARE(german.value(QStringLiteral("cues")).toInt(), 3);
    // Markup is kept in the cue text, so the <i> tags come through as typed.
    QCOMPARE(german.value(QStringLiteral("first")).toString(), QStringLiteral("<i>Grüß</i> Gott"));
    // The cue start 00:00.200 reads as 0.2 s.
    QCOMPARE(german.value(QStringLiteral("start")).toDouble(), 0.2);

    // The other track, shown: its text decoded from Windows-1252, the cue
    // after the video's end gone.
    const QJsonObject other =
        pageReport(server, QStringLiteral("/index.html"), script.arg(0), seen);
    // The second run shows the French track, at index 0.
    QVERIFY2(!other.isEmpty() && !other.contains(QStringLiteral("error")), seen.constData());
    shown = other.value(QStringLiteral("tracks")).toArray();
    QCOMPARE(shown.size(), 2);
    const QJsonObject frenchShown = shown.at(0).toObject();
    // Two cues remain: the third, starting at 5 s in a 4 s clip, was dropped during conversion.
    QCOMPARE(frenchShown.value(QStringLiteral("cues")).toInt(), 2);
    // é and è were stored as single Windows-1252 bytes (0xE9 and 0xE8) and must come out as those
    // letters.
    QCOMPARE(frenchShown.value(QStringLiteral("first")).toString(), QStringLiteral("Café crème"));
    // 0.5 s is the first SubRip cue's start time of 00:00:00,500.
    QCOMPARE(frenchShown.value(QStringLiteral("start")).toDouble(), 0.5);
}

// QTEST_GUILESS_MAIN runs the slots without a GUI application. The moc include supplies the
// Q_OBJECT code for a class declared in this .cpp file.
QTEST_GUILESS_MAIN(TestPublishedPage)
#include "tst_publishedpage.moc"
