// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pageprobe.h"

#include "headlesschromium.h"
#include "loopbackhttpserver.h"

#include <QJsonDocument>
#include <QSignalSpy>

#include <utility>

namespace {
// Polls every 200 ms. "Settled" must hold twice in a row, and the report
// waits a moment longer so that buttons added after playback starts are in.
const char PROBE[] = R"JS(
(function () {
    // A frame page: the page inside the frame reports.
    if (document.querySelector("iframe[data-probe-frame]"))
        return;
    var started = Date.now();
    var limit = %LIMIT%;
    var settledOnce = false;
    function shown(element) {
        return element.offsetParent !== null && getComputedStyle(element).display !== "none";
    }
    function settled() {
        var videos = document.querySelectorAll("video");
        if (!videos.length)
            return document.readyState === "complete";
        for (var i = 0; i < videos.length; ++i) {
            var v = videos[i];
            if (v.error || v.readyState < 2 || v.videoWidth === 0)
                return false;
            if (v.hasAttribute("autoplay") && (v.paused || v.currentTime === 0))
                return false;
        }
        return true;
    }
    function imageWidth(url) {
        return new Promise(function (resolve) {
            if (!url) { resolve(0); return; }
            var image = new Image();
            image.onload = function () { resolve(image.naturalWidth); };
            image.onerror = function () { resolve(0); };
            image.src = url;
        });
    }
    function report(timedOut) {
        var result = {timedOut: timedOut, videos: [], blocks: [],
                      viewportWidth: window.innerWidth,
                      scrollWidth: document.documentElement.scrollWidth};
        document.querySelectorAll("video").forEach(function (v) {
            result.videos.push({currentSrc: v.currentSrc, videoWidth: v.videoWidth,
                                videoHeight: v.videoHeight, readyState: v.readyState,
                                error: v.error ? v.error.code : null, paused: v.paused,
                                muted: v.muted, currentTime: v.currentTime,
                                poster: v.getAttribute("poster"),
                                sources: Array.prototype.map.call(v.querySelectorAll("source"),
                                                                  function (s) { return s.src; })});
        });
        result.unmuteButtons = Array.prototype.filter.call(
            document.querySelectorAll(".tlm_unmute"), shown).length;
        result.creditsShown = Array.prototype.filter.call(
            document.querySelectorAll(".tlm_script"), shown).length;
        document.querySelectorAll(".tovalumen").forEach(function (b) {
            var r = b.getBoundingClientRect();
            result.blocks.push({left: r.left, right: window.innerWidth - r.right, width: r.width});
        });
        var buttons = Array.prototype.filter.call(
            document.querySelectorAll(".tlm_fullscreen"), shown);
        var posters = Array.prototype.map.call(document.querySelectorAll("video"), function (v) {
            return imageWidth(v.getAttribute("poster") ? v.poster : "");
        });
        Promise.all(posters).then(function (widths) {
            widths.forEach(function (w, i) { result.videos[i].posterWidth = w; });
            return Promise.all(buttons.map(function (b) {
                var m = /url\("?([^")]*)"?\)/.exec(getComputedStyle(b).backgroundImage);
                var url = m ? m[1] : "";
                return imageWidth(url).then(function (w) { return {image: url, imageWidth: w}; });
            }));
        }).then(function (list) {
            result.fullscreenButtons = list;
            var links = document.querySelectorAll("a.prev-video, a.next-video");
            return Promise.all(Array.prototype.map.call(links, function (a) {
                return fetch(a.href).then(function (r) { return {href: a.href, status: r.status}; },
                                          function () { return {href: a.href, status: 0}; });
            }));
        }).then(function (links) {
            result.links = links;
            fetch("/__report", {method: "POST", body: JSON.stringify(result)});
        });
    }
    function poll() {
        var done = settled();
        if (done && settledOnce) {
            setTimeout(function () { report(false); }, 700);
            return;
        }
        settledOnce = done;
        if (Date.now() - started > limit) {
            report(true);
            return;
        }
        setTimeout(poll, 200);
    }
    poll();
})();
)JS";
} // namespace

namespace {
// Injects the script before "</body>" of each HTML page served, opens the page in headless
// Chromium and waits for a POST to /__report, whose body is parsed as a JSON object; other POSTs
// are ignored.
QJsonObject openAndWait(LoopbackHttpServer& server, const QString& path, const QByteArray& script,
                        const QStringList& chromiumArguments, QString* diagnostics, int timeoutMs)
{
    server.setInjectedScript(script);
    // The spy exists before the browser starts, so a report that comes quickly is still caught.
    QSignalSpy posted(&server, &LoopbackHttpServer::posted);
    HeadlessChromium browser(chromiumArguments);
    if (!browser.open(server.url(path))) {
        if (diagnostics)
            *diagnostics = QStringLiteral("chromium did not start");
        return QJsonObject();
    }
    while (true) {
        // Each pass rereads every post so far, including any that came before the first wait.
        for (const QList<QVariant>& post : std::as_const(posted)) {
            if (post.at(0).toString() == QLatin1String("/__report"))
                return QJsonDocument::fromJson(post.at(1).toByteArray()).object();
        }
        // timeoutMs bounds each wait between posts, not the whole run: every other POST starts a
        // fresh wait.
        if (!posted.wait(timeoutMs))
            break;
    }
    // With no report the browser's output explains what happened; the empty object marks the
    // failure.
    if (diagnostics)
        *diagnostics = browser.output();
    return QJsonObject();
}
} // namespace

// Returns the probe's report: timedOut, viewport and scroll widths, per video its source, size,
// ready state, error code, paused, muted, time, poster and the poster image's width, the count of
// shown unmute and credit elements, the left and right margins and width of each .tovalumen block,
// each shown fullscreen button's background image and its width, and the HTTP status of each
// previous and next link.
QJsonObject probePage(LoopbackHttpServer& server, const QString& path,
                      const QStringList& chromiumArguments, QString* diagnostics, int timeoutMs)
{
    // The page gives up a little before the test does, so that a page that
    // never settles still reports what it has.
    const int pageLimit = std::max(1000, timeoutMs - 10000);
    // The limit is written into the script text: 30000 gives the page 20000 ms, and any timeout of
    // 11000 or less gets the 1000 ms floor. A page counts as settled when it has no video and has
    // fully loaded, or when every video has data, a width and no error and each autoplay video is
    // playing past time 0; the report follows 700 ms later. A page holding a probe frame never
    // reports itself.
    return openAndWait(server, path,
                       QByteArray(PROBE).replace("%LIMIT%", QByteArray::number(pageLimit)),
                       chromiumArguments, diagnostics, timeoutMs);
}

// The caller's script runs as the body of a function given `report`; report(result) posts result
// as JSON to /__report, so "report({width: window.innerWidth});" returns that object. A script
// that never calls report leaves openAndWait waiting until the timeout.
QJsonObject runPageScript(LoopbackHttpServer& server, const QString& path, const QString& script,
                          const QStringList& chromiumArguments, QString* diagnostics, int timeoutMs)
{
    // The newlines around the script keep a trailing line comment in it from swallowing the
    // closing brace.
    const QByteArray wrapped = "(function (report) {\n" + script.toUtf8() +
        "\n})(function (result) {\n"
        "    fetch(\"/__report\", {method: \"POST\", body: JSON.stringify(result)});\n"
        "});";
    return openAndWait(server, path, wrapped, chromiumArguments, diagnostics, timeoutMs);
}
