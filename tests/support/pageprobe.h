// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

class LoopbackHttpServer;

// Opens a page of the server in headless Chromium with a probe script added,
// waits until every video element on it shows a picture (and plays, when it
// has autoplay) or the time is up, and returns what the probe saw:
//   "videos": [{currentSrc, videoWidth, videoHeight, readyState, error (code
//              or null), paused, muted, currentTime, sources: [src...],
//              poster (the attribute), posterWidth (natural width of the
//              loaded poster, 0 when none)}],
//   "unmuteButtons": number shown, "fullscreenButtons": [{image, imageWidth}],
//   "links": [{href, status}] of the previous and next video links,
//   "creditsShown": number of .tlm_script blocks displayed,
//   "blocks": [{left, right, width}] of div.tovalumen, "viewportWidth",
//   "scrollWidth", "timedOut".
// An empty object when the browser did not report; `diagnostics` then
// holds the browser's output. A page holding an iframe marked
// "data-probe-frame" does not report itself: the page in that frame does
// (with the frame's width as its viewport).
QJsonObject probePage(LoopbackHttpServer& server, const QString& path,
                      const QStringList& chromiumArguments, QString* diagnostics,
                      int timeoutMs = 40000);

// Opens a page of the server in headless Chromium with `script` added at the
// end of its body, and returns the object that the script hands to the
// function `report` it is given (a JSON-able value); an empty object when
// none arrives in time, with the browser's output in `diagnostics`.
QJsonObject runPageScript(LoopbackHttpServer& server, const QString& path, const QString& script,
                          const QStringList& chromiumArguments, QString* diagnostics,
                          int timeoutMs = 40000);
