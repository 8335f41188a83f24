// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
// Opens a published page in headless Chromium, served from 127.0.0.1 with
// every media and poster response, and the part of the page from its footer
// on, held back for a while (a slow link), and prints what a front-end check
// sees as one JSON line: axe-core's violations and the cumulative layout
// shift.
//
//   node page-checks.mjs SITE_DIR PAGE AXE_JS [DELAY_MS]
import {spawn} from "node:child_process";
import {mkdtempSync, readFileSync, rmSync, statSync} from "node:fs";
import {createServer} from "node:http";
import {tmpdir} from "node:os";
import {extname, join, normalize} from "node:path";

const [site, page, axePath, delayText] = process.argv.slice(2);
const delay = Number(delayText || 3000);
const TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript", ".png": "image/png",
               ".jpg": "image/jpeg", ".m4v": "video/mp4", ".mp4": "video/mp4",
               ".webm": "video/webm", ".ogv": "video/ogg", ".swf": "application/x-shockwave-flash"};
const SLOW = new Set([".jpg", ".m4v", ".mp4", ".webm", ".ogv"]);

// Runs in the page: layout shifts from the start, axe once the held-back
// media have arrived and the page has settled.
const PROBE = `<script>
(function () {
    var shift = 0, shifts = [];
    new PerformanceObserver(function (list) {
        list.getEntries().forEach(function (e) {
            if (!e.hadRecentInput) { shift += e.value; shifts.push(e.value); }
        });
    }).observe({type: "layout-shift", buffered: true});
    setTimeout(function () {
        var s = document.createElement("script");
        s.src = "/__axe.js";
        s.onload = function () {
            axe.run(document, {resultTypes: ["violations"]}).then(function (r) {
                var result = {cls: shift, shifts: shifts, violations: r.violations.map(function (v) {
                    return {id: v.id, impact: v.impact, nodes: v.nodes.length,
                            targets: v.nodes.map(function (n) { return n.target.join(" "); })};
                })};
                fetch("/__report", {method: "POST", body: JSON.stringify(result)});
            });
        };
        document.head.appendChild(s);
    }, ${delay} + 3000);
})();
</script>`;

const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://x").pathname);
    if (request.method === "POST" && path === "/__report") {
        let body = "";
        request.on("data", (chunk) => body += chunk);
        request.on("end", () => {
            response.end("ok");
            console.log(body);
            finish(0);
        });
        return;
    }
    const file = path === "/__axe.js" ? axePath : normalize(join(site, path));
    let content;
    try {
        if (!statSync(file).isFile())
            throw new Error("not a file");
        content = readFileSync(file);
    } catch {
        response.writeHead(404);
        response.end();
        return;
    }
    const type = TYPES[extname(file)] || "application/octet-stream";
    if (type.startsWith("text/html"))
        content = Buffer.from(content.toString("utf8").replace(/<\/body>/i, PROBE + "</body>"));
    if (type.startsWith("text/html") && !request.headers.range) {
        const footer = content.indexOf("<footer");
        if (footer >= 0) {
            response.writeHead(200, {"Content-Type": type, "Cache-Control": "no-store"});
            response.write(content.subarray(0, footer));
            setTimeout(() => response.end(content.subarray(footer)), delay);
            return;
        }
    }
    const send = () => {
        let status = 200;
        const headers = {"Content-Type": type, "Accept-Ranges": "bytes", "Cache-Control": "no-store"};
        const range = /^bytes=(\d*)-(\d*)$/.exec(request.headers.range || "");
        if (range) {
            const first = range[1] ? Number(range[1]) : 0;
            const last = range[2] ? Math.min(Number(range[2]), content.length - 1) : content.length - 1;
            headers["Content-Range"] = `bytes ${first}-${last}/${content.length}`;
            content = content.subarray(first, last + 1);
            status = 206;
        }
        response.writeHead(status, headers);
        response.end(content);
    };
    SLOW.has(extname(file)) ? setTimeout(send, delay) : send();
});

let browser;
const profile = mkdtempSync(join(tmpdir(), "page-checks-"));
function finish(code) {
    server.close();
    const done = () => {
        // Helpers may still be writing into the profile for a moment; what
        // they leave goes with the caller's temporary folder.
        try {
            rmSync(profile, {recursive: true, force: true, maxRetries: 20, retryDelay: 100});
        } catch {
        }
        process.exit(code);
    };
    if (!browser || browser.exitCode !== null)
        return done();
    browser.on("exit", done);
    browser.kill("SIGKILL");
}
setTimeout(() => { console.error("no report"); finish(1); }, delay + 60000);

server.listen(0, "127.0.0.1", () => {
    const url = `http://127.0.0.1:${server.address().port}/${page}`;
    browser = spawn("chromium", ["--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
                                 "--disable-background-networking", "--window-size=1280,800",
                                 `--user-data-dir=${profile}`, url], {stdio: "ignore"});
});
