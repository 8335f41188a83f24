// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/projectsettings.h"
#include "publish/publishthread.h"
#include "testmedia.h"
#include "util/appidentity.h"

#include <QCoreApplication>
#include <QSize>
#include <QTest>

using Parameters = QMap<QString, QVariant>;

// The video block and the addresses of the published files, compared byte
// for byte: line breaks, spaces and the order of the sources are what pages
// and the page insertion rely on.
class TestVideoElement : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every data function, including fragment_data(), so the application identity it
    // applies is already set when identified() fills the expected blocks in fragment().
    void initTestCase();
    // Each row gives the publish map, the suffix passed to makeUri() and the expected block with
    // its identity placeholders still unfilled.
    void fragment_data();
    void fragment();
    // Each row gives the publish map and the exact keys makeUri() must add to it, with their
    // values.
    void addresses_data();
    void addresses();
    void placeholderSuffixSurvivesEncoding();
};

namespace {
// A single publish of clip.mov into index.html, MP4 and WebM with a poster,
// the program's default player options.
Parameters baseParameters()
{
    // Each row copies this map and then edits it. VIDEO_FLASH is true here, but the Flash fallback
    // only appears in rows that keep an MP4 as well: "Flash without MP4" drops it.
    return {
        {PUBLISH_TYPE, PUBLISH_TYPE_LOCAL},
        {PUBLISH_INDEX_FILE, QStringLiteral("index.html")},
        {VIDEO_SOURCE, QStringLiteral("/videos/clip.mov")},
        {VIDEO_TITLE, QStringLiteral("Clip")},
        {VIDEO_SIZE, QSize(320, 240)},
        {VIDEO_AUTOPLAY, true},
        {VIDEO_LOOP, false},
        {VIDEO_CONTROLS, true},
        {VIDEO_FLASH, true},
        {VIDEO_POSTER_PATH, QStringLiteral("/tmp/poster.jpg")},
        {VIDEO_MPEG4_FORMAT, QStringLiteral("/tmp/out.m4v")},
        {VIDEO_WEBM_FORMAT, QStringLiteral("/tmp/out.webm")},
    };
}

// The application's identity, which the block names.
QString identified(QString text)
{
    // The text is taken by value, so the replacements change a copy. Each placeholder is replaced
    // wherever it occurs, with the values AppIdentity::apply() set in initTestCase().
    return text.replace(QStringLiteral("{ORG}"), QCoreApplication::organizationName())
        .replace(QStringLiteral("{DOMAIN}"), QCoreApplication::organizationDomain())
        .replace(QStringLiteral("{VERSION}"), QCoreApplication::applicationVersion());
}

// Every line of the block ends in CRLF, and the comparison is exact, so a bare LF anywhere makes a
// row fail.
const char HEAD[] = "<!-- Start {ORG} BODY section -->\r\n"
                    "<style type=\"text/css\">.tovalumen .tlm_script{display:none}</style>\r\n";
// Closes two divs: its own and the wrapper opened before the video. This is why the rows with no
// video go straight from the wrapper to this credit.
const char CREDIT[] = "<div class=\"tlm_script\"><a href=\"http://{DOMAIN}\">duvo5 rezar "
                      "idurizadu</a> by {ORG} v{VERSION}</div></div>\r\n";
const char TAIL[] = "<!-- End {ORG} BODY section -->\r\n";

// `files` is the media folder with its trailing slash, so the script file name is appended
// directly. The tag follows the credit, after the closing video tag.
QString scriptTag(const QString& files)
{
    return QStringLiteral("<script src=\"%1html5ext.js\" type=\"text/javascript\" "
                          "defer=\"defer\"></script>\r\n")
        .arg(files);
}

// The media types of the sources; an MP4 names its codecs when its file
// tells them.
const QString MP4 = QStringLiteral("video/mp4");
// Both types name fixed codecs. The VP9 row expects a plain "video/webm" instead.
const QString WEBM = QStringLiteral("video/webm; codecs=\"vp8, vorbis\"");
const QString OGG = QStringLiteral("video/ogg; codecs=\"theora, vorbis\"");

// The publish map's captions: file, language and label of each, the first
// one shown first.
QVariantList captions(const QVector<QStringList>& tracks)
{
    // DEFAULT is read from list.isEmpty() before the append, so only the first track is marked.
    // For three tracks that gives true, false, false. Each entry must hold at least three strings:
    // file, language and label.
    QVariantList list;
    for (const QStringList& track : tracks)
        list.append(QVariantMap {{CaptionParameters::FILE, track.at(0)},
                                 {CaptionParameters::LANGUAGE, track.at(1)},
                                 {CaptionParameters::LABEL, track.at(2)},
                                 {CaptionParameters::DEFAULT, list.isEmpty()}});
    return list;
}

// With shownFirst the fourth argument adds a leading space and the default attribute. Otherwise it
// is empty and the label's closing quote is followed by " />".
QString track(const QString& address, const QString& language, const QString& label,
              bool shownFirst = false)
{
    return QStringLiteral(
               "<track kind=\"subtitles\" src=\"%1\" srclang=\"%2\" label=\"%3\"%4 />\r\n")
        .arg(address, language, label,
             shownFirst ? QStringLiteral(" default=\"default\"") : QString());
}

// The type goes in single quotes because the codec lists contain double quotes.
QString source(const QString& address, const QString& type)
{
    return QStringLiteral("<source src=\"%1\" type='%2' />\r\n").arg(address, type);
}

// The video start tag. `lead` is what stands between "<video" and the
// poster: the controls and autoplay attributes with their spacing.
struct Start
{
    // Two spaces stand between the two attributes. When both are off, lead is a single space, so
    // "<video" + " " + " poster" gives "<video  poster", with two spaces.
    QString lead = QStringLiteral(" controls=\"controls\"  autoplay=\"autoplay\"");
    // The poster address is the media folder plus the source's base name with the extension
    // ".jpg".
    QString poster = QStringLiteral("index.files/vudi5dozur/clip.jpg");
    QString size = QStringLiteral("width=\"320\" height=\"240\"");
    QString title = QStringLiteral("Clip");
    // Empty by default. The loop row fills it with the loop attributes, which follow playsinline.
    QString tail;

    // The multi-argument arg() substitutes %1 to %5 in one pass. A title that itself contains
    // "%2", as in the quoted-title row, is therefore not substituted again, and "100%;" is left
    // alone because no digit follows the percent sign.
    QString text() const
    {
        return QStringLiteral("<video%1 poster=\"%2\" %3 style=\"width:100%;height:auto\" "
                              "title=\"%4\" playsinline=\"playsinline\"%5>\r\n")
            .arg(lead, poster, size, title, tail);
    }
};

// The fallback that sits inside the video element, after every source and track.
struct Flash
{
    QString files = QStringLiteral("index.files/vudi5dozur/");
    QString size = QStringLiteral("width=\"320\" height=\"240\"");
    // The separators are "&amp;" because the string sits in attribute values. poster and src are
    // percent-encoded once more inside the variables, and src is a bare file name, not a folder
    // address.
    QString variables = QStringLiteral(
        "autoplay=true&amp;controls=true&amp;fullScreenEnabled=true&amp;posterOnEnd=true&amp;"
        "loop=false&amp;poster=index.files/vudi5dozur/clip.jpg&amp;src=clip.m4v");
    QString title = QStringLiteral("Clip");
    QString poster = QStringLiteral("index.files/vudi5dozur/clip.jpg");

    QString text() const
    {
        // %1 appears three times and each occurrence gets the folder. The title is used as the
        // picture's alt text, and the poster as its src.
        return QStringLiteral("<object type=\"application/x-shockwave-flash\" "
                              "data=\"%1plavex.swf\" %2 style=\"position:relative;\">\r\n"
                              "<param name=\"movie\" value=\"%1plavex.swf\" />\r\n"
                              "<param name=\"allowFullScreen\" value=\"true\" />\r\n"
                              "<param name=\"flashVars\" value=\"%3\" />\r\n"
                              " <embed src=\"%1plavex.swf\" %2 style=\"position:relative;\"  "
                              "flashVars=\"%3\"\tallowFullScreen=\"true\" wmode=\"transparent\" "
                              "type=\"application/x-shockwave-flash\" "
                              "pluginspage=\"http://www.adobe.com/go/getflashplayer\" />\r\n"
                              "<img alt=\"%4\" src=\"%5\" style=\"position:absolute;left:0;\" "
                              "width=\"100%\" title=\"Video playback is not supported by your "
                              "browser\" />\r\n"
                              "</object>\r\n")
            .arg(files, size, variables, title, poster);
    }
};
} // namespace

void TestVideoElement::initTestCase()
{
    AppIdentity::apply();
}

void TestVideoElement::fragment_data()
{
    QTest::addColumn<Parameters>("parameters");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("expected");

    // Published as index.html, the media goes under "index.files/" plus the media folder name. The
    // suffix row and the page-insertion row change this folder.
    const QString files = QStringLiteral("index.files/vudi5dozur/");
    const QString head = QLatin1String(HEAD);
    const QString credit = QLatin1String(CREDIT);
    const QString tail = QLatin1String(TAIL);
    // max-width repeats the width from VIDEO_SIZE: 320 here, 640 in the "640x360" row.
    const QString wrapper320 =
        QStringLiteral("<div class=\"tovalumen\" style=\"position:relative;max-width:320px;\">");
    // The files of baseParameters() are not MP4s: their codecs stay unnamed.
    const QString mp4Source = source(QStringLiteral("index.files/vudi5dozur/clip.m4v"), MP4);
    const QString webmSource = source(QStringLiteral("index.files/vudi5dozur/clip.webm"), WEBM);
    // The default start tag: controls and autoplay on, the poster from clip.mov, the 320x240 size
    // and the title "Clip".
    const QString defaultStart = Start().text();

    // The fixed layout: head, wrapper, start tag, sources, Flash fallback, then "</video>" with no
    // line break, credit, script and tail.
    QTest::newRow("MP4 and WebM with Flash and poster") << baseParameters() << QString()
                                                        << head + wrapper320 + defaultStart +
            mp4Source + webmSource + Flash().text() + "</video>" + credit + scriptTag(files) + tail;

    // Real MP4s: each source names the profile and level its own file holds.
    const QStringList picture = TestMedia::testPicture(QSize(320, 240), 1);
    // WebM and Flash are removed, so only the two real MP4 sources stand between the start tag and
    // the closing tag.
    Parameters encoded = baseParameters();
    encoded.remove(VIDEO_WEBM_FORMAT);
    encoded.insert(VIDEO_FLASH, false);
    // Following the usual avc1 notation, the main profile (hex 4D) at level 3.1 (hex 1F) gives
    // avc1.4D401F. The AAC track adds mp4a.40.2.
    encoded.insert(
        VIDEO_MPEG4_FORMAT,
        TestMedia::generate(picture + TestMedia::testTone(1) +
                                QStringList {"-shortest", "-c:v", "libx264", "-profile:v", "main",
                                             "-level", "3.1", "-pix_fmt", "yuv420p", "-c:a", "aac"},
                            QStringLiteral("m4v")));
    // Baseline at level 3.0 gives avc1.42C01E. This file has no audio, so only the video codec is
    // named.
    encoded.insert(VIDEO_LOW_MPEG4_FORMAT,
                   TestMedia::generate(picture +
                                           QStringList {"-c:v", "libx264", "-profile:v", "baseline",
                                                        "-level", "3.0", "-pix_fmt", "yuv420p"},
                                       QStringLiteral("mp4")));
    // The main file is published with the extension .m4v and the low one with .mp4. Both keep the
    // base name "clip".
    QTest::newRow("MP4s with their codecs") << encoded << QString()
                                            << head + wrapper320 + defaultStart +
            source(QStringLiteral("index.files/vudi5dozur/clip.m4v"),
                   QStringLiteral("video/mp4; codecs=\"avc1.4D401F, mp4a.40.2\"")) +
            source(QStringLiteral("index.files/vudi5dozur/clip.mp4"),
                   QStringLiteral("video/mp4; codecs=\"avc1.42C01E\"")) +
            "</video>" + credit + scriptTag(files) + tail;

    // With no format and no Flash, the block has no video element at all.
    Parameters nothing = baseParameters();
    nothing.remove(VIDEO_MPEG4_FORMAT);
    nothing.remove(VIDEO_WEBM_FORMAT);
    nothing.insert(VIDEO_FLASH, false);
    QTest::newRow("no format and no Flash")
        << nothing << QString() << head + wrapper320 + credit + scriptTag(files) + tail;

    // Flash stays on, but the fallback needs an MP4 to play, so only the WebM source is written.
    Parameters flashWithoutMp4 = baseParameters();
    flashWithoutMp4.remove(VIDEO_MPEG4_FORMAT);
    QTest::newRow("Flash without MP4") << flashWithoutMp4 << QString()
                                       << head + wrapper320 + defaultStart + webmSource +
            "</video>" + credit + scriptTag(files) + tail;

    // The path names no real file, so the type stays a plain "video/mp4" without codecs. The start
    // tag is still written for this single source.
    Parameters lowOnly = baseParameters();
    lowOnly.remove(VIDEO_MPEG4_FORMAT);
    lowOnly.remove(VIDEO_WEBM_FORMAT);
    lowOnly.insert(VIDEO_LOW_MPEG4_FORMAT, QStringLiteral("/tmp/low.mp4"));
    QTest::newRow("only the low MP4: typed as well") << lowOnly << QString()
                                                     << head + wrapper320 + defaultStart +
            source(QStringLiteral("index.files/vudi5dozur/clip.mp4"), MP4) + "</video>" + credit +
            scriptTag(files) + tail;

    // The expected order is MP4, WebM, Ogg, low MP4, with Flash after them. This is the program's
    // fixed order, not the map's key order.
    Parameters allFormats = baseParameters();
    allFormats.insert(VIDEO_THEORA_FORMAT, QStringLiteral("/tmp/t.ogv"));
    allFormats.insert(VIDEO_LOW_MPEG4_FORMAT, QStringLiteral("/tmp/low.mp4"));
    QTest::newRow("all formats in fixed order") << allFormats << QString()
                                                << head + wrapper320 + defaultStart + mp4Source +
            webmSource + source(QStringLiteral("index.files/vudi5dozur/clip.ogv"), OGG) +
            source(QStringLiteral("index.files/vudi5dozur/clip.mp4"), MP4) + Flash().text() +
            "</video>" + credit + scriptTag(files) + tail;

    // The smallest files first; the others keep their place and their bytes,
    // and Flash still plays the H.264 MP4.
    Parameters sixFormats = allFormats;
    // The AV1 and VP9 sources go before the four earlier ones, in that order. The other four keep
    // both their order and their bytes.
    sixFormats.insert(VIDEO_AV1_FORMAT, QStringLiteral("/tmp/a.av1.mp4"));
    sixFormats.insert(VIDEO_VP9_FORMAT, QStringLiteral("/tmp/v.vp9.webm"));
    QTest::newRow("AV1 and VP9 before the others") << sixFormats << QString()
                                                   << head + wrapper320 + defaultStart +
            source(QStringLiteral("index.files/vudi5dozur/clip.av1.mp4"), MP4) +
            source(QStringLiteral("index.files/vudi5dozur/clip.vp9.webm"),
                   QStringLiteral("video/webm")) +
            mp4Source + webmSource +
            source(QStringLiteral("index.files/vudi5dozur/clip.ogv"), OGG) +
            source(QStringLiteral("index.files/vudi5dozur/clip.mp4"), MP4) + Flash().text() +
            "</video>" + credit + scriptTag(files) + tail;

    // The poster attribute stays with an empty value. The Flash variable becomes "poster=" and the
    // picture's src is left empty.
    Parameters noPoster = baseParameters();
    noPoster.remove(VIDEO_POSTER_PATH);
    noPoster.remove(VIDEO_WEBM_FORMAT);
    Flash noPosterFlash;
    noPosterFlash.poster.clear();
    noPosterFlash.variables.replace(QStringLiteral("poster=index.files/vudi5dozur/clip.jpg"),
                                    QStringLiteral("poster="));
    Start noPosterStart;
    noPosterStart.poster.clear();
    QTest::newRow("no poster") << noPoster << QString()
                               << head + wrapper320 + noPosterStart.text() + mp4Source +
            noPosterFlash.text() + "</video>" + credit + scriptTag(files) + tail;

    // A title shows as typed: every character that could end or change an
    // attribute value is a character reference, in the video's title and the
    // fallback picture's text alike.
    const QString escapedTitle =
        QStringLiteral("Say &quot;hi&quot; &lt;b&gt;&amp; bye&lt;/b&gt; &amp;amp; %2");
    // Escaping is applied once to the raw title. "&" becomes "&amp;", so a title that already
    // contains "&amp;" comes out as "&amp;amp;". "%2" is copied unchanged.
    Parameters quoted = baseParameters();
    quoted.remove(VIDEO_WEBM_FORMAT);
    quoted.insert(VIDEO_TITLE, QStringLiteral("Say \"hi\" <b>& bye</b> &amp; %2"));
    Flash quotedFlash;
    quotedFlash.title = escapedTitle;
    Start quotedStart;
    quotedStart.title = escapedTitle;
    QTest::newRow("title with quotes, ampersands and angle brackets")
        << quoted << QString()
        << head + wrapper320 + quotedStart.text() + mp4Source + quotedFlash.text() + "</video>" +
            credit + scriptTag(files) + tail;

    // Characters beyond ASCII are written unchanged; they are not turned into references.
    Parameters accented = baseParameters();
    accented.remove(VIDEO_WEBM_FORMAT);
    accented.insert(VIDEO_TITLE, QStringLiteral("Çà et là — 日本の夏"));
    Flash accentedFlash;
    accentedFlash.title = QStringLiteral("Çà et là — 日本の夏");
    Start accentedStart;
    accentedStart.title = accentedFlash.title;
    QTest::newRow("title with letters beyond ASCII: unchanged")
        << accented << QString()
        << head + wrapper320 + accentedStart.text() + mp4Source + accentedFlash.text() +
            "</video>" + credit + scriptTag(files) + tail;

    Parameters spaced = baseParameters();
    spaced.remove(VIDEO_WEBM_FORMAT);
    // The space becomes an underscore in every published name, and only the last extension is
    // replaced. "My clip.final.mov" gives "My_clip.final.m4v" and "My_clip.final.jpg".
    spaced.insert(VIDEO_SOURCE, QStringLiteral("/videos/My clip.final.mov"));
    Flash spacedFlash;
    spacedFlash.variables.replace(QStringLiteral("clip.jpg"), QStringLiteral("My_clip.final.jpg"))
        .replace(QStringLiteral("src=clip.m4v"), QStringLiteral("src=My_clip.final.m4v"));
    spacedFlash.poster = QStringLiteral("index.files/vudi5dozur/My_clip.final.jpg");
    Start spacedStart;
    spacedStart.poster = spacedFlash.poster;
    QTest::newRow("My clip.final.mov") << spaced << QString()
                                       << head + wrapper320 + spacedStart.text() +
            source(QStringLiteral("index.files/vudi5dozur/My_clip.final.m4v"), MP4) +
            spacedFlash.text() + "</video>" + credit + scriptTag(files) + tail;

    // The page name "my page.html" gives the folder "my page.files", with the space written as %20
    // and "+" as %2B. Inside the Flash variables the percent sign is encoded again, so %20 becomes
    // %2520 and %2B becomes %252B.
    Parameters plus = baseParameters();
    plus.remove(VIDEO_WEBM_FORMAT);
    plus.insert(VIDEO_SOURCE, QStringLiteral("/videos/a+b.mov"));
    plus.insert(PUBLISH_INDEX_FILE, QStringLiteral("my page.html"));
    Flash plusFlash;
    plusFlash.files = QStringLiteral("my%20page.files/vudi5dozur/");
    plusFlash.poster = QStringLiteral("my%20page.files/vudi5dozur/a%2Bb.jpg");
    plusFlash.variables = QStringLiteral(
        "autoplay=true&amp;controls=true&amp;fullScreenEnabled=true&amp;posterOnEnd=true&amp;"
        "loop=false&amp;poster=my%2520page.files/vudi5dozur/a%252Bb.jpg&amp;src=a%252Bb.m4v");
    Start plusStart;
    plusStart.poster = plusFlash.poster;
    QTest::newRow("plus sign and space in names") << plus << QString()
                                                  << head + wrapper320 + plusStart.text() +
            source(QStringLiteral("my%20page.files/vudi5dozur/a%2Bb.m4v"), MP4) + plusFlash.text() +
            "</video>" + credit + scriptTag(QStringLiteral("my%20page.files/vudi5dozur/")) + tail;

    // The size changes the wrapper's max-width and the width and height in both the video and the
    // Flash object.
    Parameters wide = baseParameters();
    wide.remove(VIDEO_WEBM_FORMAT);
    wide.insert(VIDEO_SIZE, QSize(640, 360));
    Flash wideFlash;
    wideFlash.size = QStringLiteral("width=\"640\" height=\"360\"");
    Start wideStart;
    wideStart.size = wideFlash.size;
    QTest::newRow("640x360") << wide << QString()
                             << head +
            "<div class=\"tovalumen\" style=\"position:relative;max-width:640px;\">" +
            wideStart.text() + mp4Source + wideFlash.text() + "</video>" + credit +
            scriptTag(files) + tail;

    // fullScreenEnabled follows controls, and loop is already false in the base map. With neither
    // controls nor autoplay, lead is a single space.
    Parameters allFalse = baseParameters();
    allFalse.remove(VIDEO_WEBM_FORMAT);
    allFalse.insert(VIDEO_AUTOPLAY, false);
    allFalse.insert(VIDEO_CONTROLS, false);
    Flash falseFlash;
    falseFlash.variables.replace(QStringLiteral("autoplay=true"), QStringLiteral("autoplay=false"))
        .replace(QStringLiteral("controls=true"), QStringLiteral("controls=false"))
        .replace(QStringLiteral("fullScreenEnabled=true"),
                 QStringLiteral("fullScreenEnabled=false"));
    Start falseStart;
    falseStart.lead = QStringLiteral(" ");
    QTest::newRow("autoplay, loop and controls false") << allFalse << QString()
                                                       << head + wrapper320 + falseStart.text() +
            mp4Source + falseFlash.text() + "</video>" + credit + scriptTag(files) + tail;

    // Without autoplay, lead keeps only controls plus a trailing space, which gives
    // "controls=\"controls\"  poster" with two spaces. The loop attributes go in the tail.
    Parameters looping = baseParameters();
    looping.remove(VIDEO_WEBM_FORMAT);
    looping.insert(VIDEO_AUTOPLAY, false);
    looping.insert(VIDEO_LOOP, true);
    Flash loopFlash;
    loopFlash.variables.replace(QStringLiteral("autoplay=true"), QStringLiteral("autoplay=false"))
        .replace(QStringLiteral("loop=false"), QStringLiteral("loop=true"));
    Start loopStart;
    loopStart.lead = QStringLiteral(" controls=\"controls\" ");
    loopStart.tail = QStringLiteral(
        " loop=\"loop\" onended=\"var v=this;setTimeout(function(){v.play()},300)\"");
    QTest::newRow("loop, controls, no autoplay") << looping << QString()
                                                 << head + wrapper320 + loopStart.text() +
            mp4Source + loopFlash.text() + "</video>" + credit + scriptTag(files) + tail;

    // makeUri("2") appends the suffix directly to the media folder name. The poster, source and
    // script addresses all use the numbered folder.
    Parameters batch = baseParameters();
    batch.remove(VIDEO_MPEG4_FORMAT);
    Start batchStart;
    batchStart.poster = QStringLiteral("index.files/vudi5dozur2/clip.jpg");
    QTest::newRow("numbered media folder") << batch << QStringLiteral("2")
                                           << head + wrapper320 + batchStart.text() +
            source(QStringLiteral("index.files/vudi5dozur2/clip.webm"), WEBM) + "</video>" +
            credit + scriptTag(QStringLiteral("index.files/vudi5dozur2/")) + tail;

    // In an HTML insertion the folder is named after PUBLISH_HTML rather than the index file.
    // "/site/about.us.htm" drops its directory and only its last extension, which gives
    // "about.us.files/".
    Parameters intoPage = baseParameters();
    intoPage.remove(VIDEO_MPEG4_FORMAT);
    intoPage.insert(PUBLISH_TYPE, PUBLISH_TYPE_HTML);
    intoPage.insert(PUBLISH_HTML, QStringLiteral("/site/about.us.htm"));
    Start intoPageStart;
    intoPageStart.poster = QStringLiteral("about.us.files/vudi5dozur/clip.jpg");
    QTest::newRow("inserted into a page: named after the page")
        << intoPage << QString()
        << head + wrapper320 + intoPageStart.text() +
            source(QStringLiteral("about.us.files/vudi5dozur/clip.webm"), WEBM) + "</video>" +
            credit + scriptTag(QStringLiteral("about.us.files/vudi5dozur/")) + tail;

    // "$" is written as %24 in the addresses and as %2524 inside the Flash variables, one encoding
    // deeper.
    Parameters placeholder = baseParameters();
    placeholder.remove(VIDEO_WEBM_FORMAT);
    Flash placeholderFlash;
    placeholderFlash.files = QStringLiteral("index.files/vudi5dozur%24SUFFIX%24/");
    placeholderFlash.poster = QStringLiteral("index.files/vudi5dozur%24SUFFIX%24/clip.jpg");
    placeholderFlash.variables.replace(
        QStringLiteral("poster=index.files/vudi5dozur/clip.jpg"),
        QStringLiteral("poster=index.files/vudi5dozur%2524SUFFIX%2524/clip.jpg"));
    Start placeholderStart;
    placeholderStart.poster = placeholderFlash.poster;
    QTest::newRow("placeholder suffix for the page insertion")
        << placeholder << QStringLiteral("$SUFFIX$")
        << head + wrapper320 + placeholderStart.text() +
            source(QStringLiteral("index.files/vudi5dozur%24SUFFIX%24/clip.m4v"), MP4) +
            placeholderFlash.text() + "</video>" + credit +
            scriptTag(QStringLiteral("index.files/vudi5dozur%24SUFFIX%24/")) + tail;

    // Captions: one track per file after every source and before the Flash
    // fallback, which stays as it was; names and labels as attribute values.
    Parameters captioned = baseParameters();
    // Each track file is the base name, the language and ".vtt". An empty language becomes "und"
    // and adds nothing to the name. "deu" becomes "de" again, so it takes a ".2" to keep apart
    // from the first track: My_clip.final.de.2.vtt.
    captioned.insert(VIDEO_SOURCE, QStringLiteral("/videos/My clip.final.mov"));
    captioned.insert(VIDEO_CAPTIONS,
                     captions({{"/tmp/0.vtt", "de", "Deutsch"},
                               {"/tmp/1.vtt", "", "Say \"hi\" <b>& bye</b>"},
                               {"/tmp/2.vtt", "deu", "Deutsch 2"}}));
    QTest::newRow("captions after the sources, before Flash")
        << captioned << QString()
        << head + wrapper320 + spacedStart.text() +
            source(QStringLiteral("index.files/vudi5dozur/My_clip.final.m4v"), MP4) +
            source(QStringLiteral("index.files/vudi5dozur/My_clip.final.webm"), WEBM) +
            track(QStringLiteral("index.files/vudi5dozur/My_clip.final.de.vtt"), "de", "Deutsch",
                  true) +
            track(QStringLiteral("index.files/vudi5dozur/My_clip.final.vtt"), "und",
                  QStringLiteral("Say &quot;hi&quot; &lt;b&gt;&amp; bye&lt;/b&gt;")) +
            track(QStringLiteral("index.files/vudi5dozur/My_clip.final.de.2.vtt"), "de",
                  "Deutsch 2") +
            spacedFlash.text() + "</video>" + credit + scriptTag(files) + tail;

    // What is no language tag never becomes a part of a file name or the
    // language attribute.
    Parameters strange = baseParameters();
    strange.remove(VIDEO_MPEG4_FORMAT);
    // The language "../x\" a" is no tag, so the attribute is "und" and the file is plain
    // "clip.vtt".
    strange.insert(VIDEO_CAPTIONS, captions({{"/tmp/0.vtt", "../x\" a", "A"}}));
    QTest::newRow("a language that is no tag") << strange << QString()
                                               << head + wrapper320 + defaultStart + webmSource +
            track(QStringLiteral("index.files/vudi5dozur/clip.vtt"), "und", "A", true) +
            "</video>" + credit + scriptTag(files) + tail;

    Parameters captionedPlaceholder = baseParameters();
    captionedPlaceholder.remove(VIDEO_MPEG4_FORMAT);
    // The placeholder suffix reaches the track address as %24, like the source. The label's "ç" is
    // kept unchanged.
    captionedPlaceholder.insert(VIDEO_CAPTIONS, captions({{"/tmp/0.vtt", "fr", "Français"}}));
    QTest::newRow("captions with the placeholder suffix")
        << captionedPlaceholder << QStringLiteral("$SUFFIX$")
        << head + wrapper320 + placeholderStart.text() +
            source(QStringLiteral("index.files/vudi5dozur%24SUFFIX%24/clip.webm"), WEBM) +
            track(QStringLiteral("index.files/vudi5dozur%24SUFFIX%24/clip.fr.vtt"), "fr",
                  QStringLiteral("Français"), true) +
            "</video>" + credit + scriptTag(QStringLiteral("index.files/vudi5dozur%24SUFFIX%24/")) +
            tail;

    // Starts from the map with no format and no Flash, so a caption alone adds neither a video nor
    // a track.
    Parameters captionsAlone = nothing;
    captionsAlone.insert(VIDEO_CAPTIONS, captions({{"/tmp/0.vtt", "de", "Deutsch"}}));
    QTest::newRow("captions without a video: no track either")
        << captionsAlone << QString() << head + wrapper320 + credit + scriptTag(files) + tail;
}

void TestVideoElement::fragment()
{
    QFETCH(Parameters, parameters);
    QFETCH(QString, suffix);
    QFETCH(QString, expected);

    // makeUri() must run before createVideoElement(). The addresses rows show that it adds the
    // address keys to the job's parameters.
    PublishThread job(nullptr, parameters);
    job.makeUri(suffix);
    // Only the expected side goes through identified(). The block itself must already carry the
    // identity.
    QCOMPARE(job.createVideoElement(), identified(expected));
}

void TestVideoElement::addresses_data()
{
    QTest::addColumn<Parameters>("parameters");
    QTest::addColumn<Parameters>("addresses");

    Parameters all = baseParameters();
    all.insert(VIDEO_THEORA_FORMAT, QStringLiteral("/tmp/t.ogv"));
    all.insert(VIDEO_LOW_MPEG4_FORMAT, QStringLiteral("/tmp/low.mp4"));
    // The spaced source name checks the underscore rule in every added address, not just in the
    // block.
    all.insert(VIDEO_SOURCE, QStringLiteral("/videos/My clip.final.mov"));
    const QString folder = QStringLiteral("index.files/vudi5dozur/");
    // VideoFlashUri is a bare file name without the folder, the same form as src in the Flash
    // variables.
    QTest::newRow("every file")
        << all
        << Parameters {
               {QStringLiteral("FilesUri"), folder},
               {QStringLiteral("PosterUri"), QString(folder + "My_clip.final.jpg")},
               {QStringLiteral("VideoMpeg4Uri"), QString(folder + "My_clip.final.m4v")},
               {QStringLiteral("VideoWebMUri"), QString(folder + "My_clip.final.webm")},
               {QStringLiteral("VideoTheoraUri"), QString(folder + "My_clip.final.ogv")},
               {QStringLiteral("VideoLowMpeg4Uri"), QString(folder + "My_clip.final.mp4")},
               {QStringLiteral("VideoFlashUri"), QStringLiteral("My_clip.final.m4v")},
           };

    Parameters flashWithoutMp4 = baseParameters();
    flashWithoutMp4.remove(VIDEO_MPEG4_FORMAT);
    flashWithoutMp4.remove(VIDEO_POSTER_PATH);
    // An index file without an extension still gives "index.files/". With no poster and no MP4, no
    // PosterUri or VideoFlashUri is added, even though Flash is on.
    flashWithoutMp4.insert(PUBLISH_INDEX_FILE, QStringLiteral("index"));
    QTest::newRow("no MP4, no poster, page without suffix")
        << flashWithoutMp4
        << Parameters {{QStringLiteral("FilesUri"), QStringLiteral("index.files/vudi5dozur/")},
                       {QStringLiteral("VideoWebMUri"),
                        QStringLiteral("index.files/vudi5dozur/clip.webm")}};

    Parameters noFlash = baseParameters();
    noFlash.insert(VIDEO_FLASH, false);
    noFlash.remove(VIDEO_WEBM_FORMAT);
    noFlash.remove(VIDEO_POSTER_PATH);
    // With Flash off there is no VideoFlashUri, and without a poster path there is no PosterUri.
    QTest::newRow("MP4 without Flash")
        << noFlash
        << Parameters {{QStringLiteral("FilesUri"), QStringLiteral("index.files/vudi5dozur/")},
                       {QStringLiteral("VideoMpeg4Uri"),
                        QStringLiteral("index.files/vudi5dozur/clip.m4v")}};
}

void TestVideoElement::addresses()
{
    QFETCH(Parameters, parameters);
    QFETCH(Parameters, addresses);

    PublishThread job(nullptr, parameters);
    job.makeUri(QString());
    const Parameters result = job.parameters();
    // Only keys missing from the input count as added. A key that makeUri() overwrites in the
    // input is not compared here.
    Parameters added;
    for (auto it = result.cbegin(); it != result.cend(); ++it) {
        if (!parameters.contains(it.key()))
            added.insert(it.key(), it.value());
    }
    // QMap keeps its keys sorted, so this comparison does not depend on the order in which
    // makeUri() inserted them.
    QCOMPARE(added, addresses);
}

void TestVideoElement::placeholderSuffixSurvivesEncoding()
{
    // Callers turn the encoded "$" back to find the placeholder again, in the
    // page's addresses and in the Flash fallback's twice-encoded variables
    // alike: a poster left as "%2524SUFFIX%2524" would point the Flash player
    // at a folder that never exists.
    QMap<QString, QVariant> parameters = baseParameters();
    parameters.insert(QStringLiteral("Flash"), true);
    PublishThread job(nullptr, parameters);
    job.makeUri(QStringLiteral("$SUFFIX$"));
    // The two checks below show that both encoded forms, %24 and %2524, have become "$" again
    // after this call.
    const QString block = PublishThread::restoreDollarSigns(job.createVideoElement());
    QVERIFY(block.contains(QStringLiteral(
        "<source src=\"index.files/vudi5dozur$SUFFIX$/clip.m4v\" type='video/mp4' />")));
    QVERIFY(block.contains(
        QStringLiteral("<script src=\"index.files/vudi5dozur$SUFFIX$/html5ext.js\"")));
    QVERIFY(block.contains(QStringLiteral("poster=index.files/vudi5dozur$SUFFIX$/clip.jpg")));
    // Neither encoded form may remain anywhere in the block, not only in the three addresses
    // checked above.
    QVERIFY(!block.contains(QStringLiteral("%24")));
    QVERIFY(!block.contains(QStringLiteral("%2524")));
    // With the number the page insertion chooses, every address names the
    // same media folder.
    QString numbered = block;
    // If each occurrence of the placeholder folder turns into the folder numbered 2, the two
    // counts agree.
    numbered.replace(QStringLiteral("$SUFFIX$"), QStringLiteral("2"));
    QCOMPARE(numbered.count(QStringLiteral("vudi5dozur2/")),
             block.count(QStringLiteral("vudi5dozur$SUFFIX$/")));
}

// Builds a QCoreApplication without a GUI. Its organization name, domain and version are what
// identified() reads.
QTEST_GUILESS_MAIN(TestVideoElement)
#include "tst_videoelement.moc"
