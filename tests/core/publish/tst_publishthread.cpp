// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "captions/captiontrack.h"
#include "filetree.h"
#include "pagetree.h"
#include "project/projectsettings.h"
#include "publish/publishplan.h"
#include "publish/publishthread.h"
#include "temporaryfolder.h"
#include "util/appidentity.h"
#include "util/miscutils.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <utility>

using Parameters = QMap<QString, QVariant>;

// The publish job into local folders: the published layout, the pages made
// from the templates, batches, the failures, cancelling and progress.
class TestPublishThread : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void layout_data();
    void layout();
    void pagesAreFilled();
    void batchOfThree();
    void batchPageNames_data();
    void batchPageNames();
    void insertIntoPageCopiesOnlyMedia();
    void insertedPageIsWrittenLast_data();
    void insertedPageIsWrittenLast();
    void missingTemplate_data();
    void missingTemplate();
    void unknownPublishType();
    void folderThatCannotBeMade();
    void cancelKeepsWhatWasCopied();
    void progressAndSteps();
    void templatePlaceholders();

private:
    // A copy of the program's publish folder that tests may change.
    QString templateFile(const QString& name) const
    {
        // Resolves a name inside the copy of the publish folder made in initTestCase; because the
        // resource lookup points at that copy, renaming or rewriting a file here changes what the
        // job reads.
        return m_resources.filePath("publish/" + name);
    }
    // Builds the base local-publish parameters: poster, MP4 and WebM taken from m_media, Flash and
    // controls on, published into folder.
    Parameters mediaParameters(const QString& folder) const;

    // Holds the copy of the program's publish folder that initTestCase makes the resource folder;
    // missingTemplate and templatePlaceholders change files in it and put them back before their
    // checks run.
    TemporaryFolder m_resources;
    // Fake media files, each made of its own name followed by 3000 bytes of 0x5a, so each file
    // differs from the others and a copy can be compared byte for byte.
    TemporaryFolder m_media;
};

namespace {
// Filled by publish() only when the job ends within its wait; on a timeout every field keeps its
// default, so finished stays false and tests that check it fail instead of hanging.
struct Outcome
{
    bool hasError = false;
    bool finished = false;
    QString error;
    QList<int> progress;
    QStringList steps;
    QStringList items;
};

// Runs one job to its end on its own thread and records its signals. The spies are connected
// before whileRunning and start(), so no signal from the job thread is missed, and whileRunning
// can add its own connections before anything is emitted.
Outcome publish(const Parameters& parameters, const QString& suffix = QString(),
                const std::function<void(PublishThread&)>& whileRunning = {})
{
    PublishThread job(nullptr, parameters);
    // The suffix names both the page and the media folder: batchOfThree passes "1" and gets
    // index1.html and a media folder ending in 1.
    job.makeUri(suffix);
    QSignalSpy progress(&job, &PublishThread::progress);
    QSignalSpy steps(&job, &PublishThread::step);
    QSignalSpy items(&job, &PublishThread::item);
    if (whileRunning)
        whileRunning(job);
    job.start();
    Outcome outcome;
    // Waits at most 60 s; on a timeout the default Outcome is returned.
    if (!job.wait(60000))
        return outcome;
    outcome.hasError = job.hasError();
    outcome.finished = job.isCompleted();
    outcome.error = job.getError();
    // A progress signal whose second argument is not 100 adds a -1 marker before its value, so
    // progressAndSteps can check for -1. For example, (40, 100) adds 40, while (3, 7) adds -1 and
    // then 3.
    for (const QList<QVariant>& signal : std::as_const(progress)) {
        if (signal.at(1).toInt() != 100)
            outcome.progress.append(-1);
        outcome.progress.append(signal.at(0).toInt());
    }
    for (const QList<QVariant>& signal : std::as_const(steps))
        outcome.steps.append(signal.at(0).toString());
    for (const QList<QVariant>& signal : std::as_const(items))
        outcome.items.append(signal.at(0).toString());
    return outcome;
}

// Reads the whole file and decodes it as UTF-8, so pages can be searched as text.
QString text(const QString& path)
{
    return QString::fromUtf8(fileContents(path));
}

// Copies the files of one folder level only, with no subfolders. Hidden files are included, so
// .htaccess comes along. Returns false at the first copy that fails, and also when the source has
// no files, so a wrong resource path is caught here.
bool copyFolder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    const QStringList names = QDir(from).entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : names) {
        if (!QFile::copy(from + QLatin1Char('/') + name, to + QLatin1Char('/') + name))
            return false;
    }
    return !names.isEmpty();
}
} // namespace

void TestPublishThread::initTestCase()
{
    AppIdentity::apply();
    QVERIFY(m_resources.isValid() && m_media.isValid());
    // Before anything asks for the resource folder: it is looked up once.
    QVERIFY(copyFolder(QStringLiteral(TOVALUMEN_RESOURCE_DIR "/publish"),
                       m_resources.filePath(QStringLiteral("publish"))));
    // Points the resource lookup at the copy. This is done after the copy exists and before
    // anything looks the path up, since the lookup is made once; the next line confirms that the
    // cleaned path is the one in use.
    qputenv("TOVALUMEN_RESOURCES", QFile::encodeName(m_resources.path()));
    QCOMPARE(getResourcesPath(), QDir::cleanPath(m_resources.path()));

    // writeFile returns an empty path on failure, which the check turns into a failed setup.
    for (const char* name : {"poster.jpg", "out.m4v", "out.webm", "out.ogv", "low.mp4"})
        QVERIFY(!m_media
                     .writeFile(QString::fromLatin1(name),
                                QByteArray(name) + QByteArray(3000, char(0x5a)))
                     .isEmpty());
}

Parameters TestPublishThread::mediaParameters(const QString& folder) const
{
    // Only the base name of VIDEO_SOURCE matters for the output: clip.mov gives clip.jpg, clip.m4v
    // and clip.webm in the layout rows.
    return {
        {PUBLISH_TYPE, PUBLISH_TYPE_LOCAL},
        {PUBLISH_PATH, folder},
        {PUBLISH_INDEX_FILE, QStringLiteral("index.html")},
        {VIDEO_SOURCE, QStringLiteral("/videos/clip.mov")},
        {VIDEO_TITLE, QStringLiteral("Clip title")},
        {VIDEO_SIZE, QSize(320, 240)},
        {VIDEO_AUTOPLAY, false},
        {VIDEO_LOOP, false},
        {VIDEO_CONTROLS, true},
        {VIDEO_FLASH, true},
        {VIDEO_POSTER_PATH, m_media.filePath(QStringLiteral("poster.jpg"))},
        {VIDEO_MPEG4_FORMAT, m_media.filePath(QStringLiteral("out.m4v"))},
        {VIDEO_WEBM_FORMAT, m_media.filePath(QStringLiteral("out.webm"))},
    };
}

void TestPublishThread::layout_data()
{
    // The keys to drop from mediaParameters, the values then put over it, and the expected sorted
    // list of relative paths under the target.
    QTest::addColumn<QStringList>("removedKeys");
    QTest::addColumn<Parameters>("changes");
    QTest::addColumn<QStringList>("files");

    const QString media = QStringLiteral("index.files/vudi5dozur/");
    // The base parameters give both pages, the poster, the two formats, the support files and,
    // with Flash on and an MP4 present, plavex.swf.
    QTest::newRow("single video") << QStringList() << Parameters()
                                  << QStringList {"index-howto.html",
                                                  "index.files/vudi5dozur/.htaccess",
                                                  "index.files/vudi5dozur/clip.jpg",
                                                  "index.files/vudi5dozur/clip.m4v",
                                                  "index.files/vudi5dozur/clip.webm",
                                                  "index.files/vudi5dozur/fullscreen.png",
                                                  "index.files/vudi5dozur/html5ext.js",
                                                  "index.files/vudi5dozur/plavex.swf",
                                                  "index.html"};
    // With controls off, only fullscreen.png is left out.
    QTest::newRow("controls off: no full-screen icon")
        << QStringList() << Parameters {{VIDEO_CONTROLS, false}}
        << QStringList {"index-howto.html",
                        "index.files/vudi5dozur/.htaccess",
                        "index.files/vudi5dozur/clip.jpg",
                        "index.files/vudi5dozur/clip.m4v",
                        "index.files/vudi5dozur/clip.webm",
                        "index.files/vudi5dozur/html5ext.js",
                        "index.files/vudi5dozur/plavex.swf",
                        "index.html"};
    // Flash stays on, but without an MP4 neither the .m4v nor plavex.swf is published.
    QTest::newRow("Flash without MP4: no player")
        << QStringList {VIDEO_MPEG4_FORMAT} << Parameters()
        << QStringList {"index-howto.html",
                        "index.files/vudi5dozur/.htaccess",
                        "index.files/vudi5dozur/clip.jpg",
                        "index.files/vudi5dozur/clip.webm",
                        "index.files/vudi5dozur/fullscreen.png",
                        "index.files/vudi5dozur/html5ext.js",
                        "index.html"};
    // The page "my clip.htm" gives the folder "my clip.files" and "my clip-howto.htm". The media
    // take the source's base name with the space turned to an underscore and the dots kept, so "my
    // clip.final.mov" gives my_clip.final.*. No poster means no .jpg, and Flash off means no .swf,
    // even with MP4.
    QTest::newRow("all formats, no poster, no Flash, other page name")
        << QStringList {VIDEO_POSTER_PATH}
        << Parameters {{VIDEO_FLASH, false},
                       {VIDEO_THEORA_FORMAT, m_media.filePath(QStringLiteral("out.ogv"))},
                       {VIDEO_LOW_MPEG4_FORMAT, m_media.filePath(QStringLiteral("low.mp4"))},
                       {PUBLISH_INDEX_FILE, QStringLiteral("my clip.htm")},
                       {VIDEO_SOURCE, QStringLiteral("/videos/my clip.final.mov")}}
        << QStringList {"my clip-howto.htm",
                        "my clip.files/vudi5dozur/.htaccess",
                        "my clip.files/vudi5dozur/fullscreen.png",
                        "my clip.files/vudi5dozur/html5ext.js",
                        "my clip.files/vudi5dozur/my_clip.final.m4v",
                        "my clip.files/vudi5dozur/my_clip.final.mp4",
                        "my clip.files/vudi5dozur/my_clip.final.ogv",
                        "my clip.files/vudi5dozur/my_clip.final.webm",
                        "my clip.htm"};
}

void TestPublishThread::layout()
{
    QFETCH(QStringList, removedKeys);
    QFETCH(Parameters, changes);
    QFETCH(QStringList, files);

    TemporaryFolder target;
    Parameters parameters = mediaParameters(target.path());
    for (const QString& key : removedKeys)
        parameters.remove(key);
    // insert replaces an existing key, so the changes override the base values.
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        parameters.insert(it.key(), it.value());

    const Outcome outcome = publish(parameters);
    QVERIFY2(!outcome.hasError, qPrintable(outcome.error));
    QVERIFY(outcome.finished);
    // The expected lists are already sorted; batchOfThree sorts its own list before the same
    // comparison.
    QCOMPARE(filesUnder(target.path()), files);

    // Media and support files arrive unchanged.
    const QStringList published = filesUnder(target.path());
    // Each published file is matched to its source by name, or else by suffix. Pages match no
    // source, so the check at the end skips them.
    for (const QString& file : published) {
        const QString name = QFileInfo(file).fileName();
        const QString suffix = QFileInfo(file).suffix();
        QString source;
        // Support files come from the template folder copy, not from the media.
        if (name == QLatin1String("plavex.swf") || name == QLatin1String(".htaccess") ||
            name == QLatin1String("fullscreen.png") || name == QLatin1String("html5ext.js"))
            source = templateFile(name);
        else if (suffix == QLatin1String("jpg"))
            source = parameters.value(VIDEO_POSTER_PATH).toString();
        else if (suffix == QLatin1String("m4v"))
            source = parameters.value(VIDEO_MPEG4_FORMAT).toString();
        else if (suffix == QLatin1String("webm"))
            source = parameters.value(VIDEO_WEBM_FORMAT).toString();
        else if (suffix == QLatin1String("ogv"))
            source = parameters.value(VIDEO_THEORA_FORMAT).toString();
        else if (suffix == QLatin1String("mp4"))
            source = parameters.value(VIDEO_LOW_MPEG4_FORMAT).toString();
        // An empty source means a page or a file this loop does not match, so it is not compared.
        if (!source.isEmpty())
            QVERIFY2(fileContents(target.filePath(file)) == fileContents(source), qPrintable(file));
    }
}

void TestPublishThread::pagesAreFilled()
{
    TemporaryFolder target;
    // The C++ literal holds a single backslash, so the folder string is ".../site\videos".
    Parameters parameters = mediaParameters(target.path() + QStringLiteral("/site\\videos"));
    // The title holds markup and quotes to check how it is escaped in three places: the block, the
    // page text and the code shown on the how-to page.
    parameters.insert(VIDEO_TITLE, QStringLiteral("A <b>\"quoted\"</b> title"));
    const Outcome outcome = publish(parameters);
    QVERIFY2(!outcome.hasError, qPrintable(outcome.error));

    // A backslash in the folder is a separator.
    const QString page = text(target.filePath(QStringLiteral("site/videos/index.html")));
    const QString howto = text(target.filePath(QStringLiteral("site/videos/index-howto.html")));
    QVERIFY(!page.isEmpty() && !howto.isEmpty());

    // A second job with the same parameters and suffix builds the expected video block without
    // starting, so both pages must contain exactly that block.
    PublishThread reference(nullptr, parameters);
    reference.makeUri(QString());
    const QString block = reference.createVideoElement();
    QVERIFY(page.contains(block));
    QVERIFY(howto.contains(block));
    // The how-to page shows the block as code as well, every character of it,
    // with the title in its attributes isolated from the code around it.
    const QString codeTitle =
        QStringLiteral("A &amp;lt;b&amp;gt;&amp;quot;quoted&amp;quot;&amp;lt;/b&amp;gt; title");
    QString code = block.toHtmlEscaped();
    const QString quoted = QStringLiteral("=&quot;") + codeTitle + QStringLiteral("&quot;");
    // Confirms that the title attribute appears in the escaped code, so the replace below has
    // something to wrap in <bdi>.
    QVERIFY(code.contains(QStringLiteral("title") + quoted));
    code.replace(quoted,
                 QStringLiteral("=&quot;<bdi>") + codeTitle + QStringLiteral("</bdi>&quot;"));
    QVERIFY(howto.contains(QStringLiteral("<code>") + code + QStringLiteral("</code>")));
    // The title is text in the page, not markup, in a direction of its own.
    QVERIFY(page.contains(QStringLiteral(
        "<title dir=\"auto\">A &lt;b&gt;&quot;quoted&quot;&lt;/b&gt; title</title>")));
    QVERIFY(howto.contains(
        QStringLiteral("<h1 dir=\"auto\">A &lt;b&gt;&quot;quoted&quot;&lt;/b&gt; title</h1>")));
    // One line-break style in each page: the block's.
    for (const QString& filled : {page, howto})
        QCOMPARE(filled.count(QLatin1Char('\n')), filled.count(QStringLiteral("\r\n")));
    // The same text that $keywords$ is filled with in templatePlaceholders.
    QVERIFY(page.contains(QStringLiteral("duvo5 rezar idurizadu")));
    QVERIFY(page.contains(QCoreApplication::organizationName()));
    QVERIFY(howto.contains(QStringLiteral("index.files/vudi5dozur/")));
    // A single video has no neighbours to link to.
    QVERIFY(!page.contains(QStringLiteral("prev-video\" href")));
    QVERIFY(!page.contains(QStringLiteral("next-video\" href")));
    // No $Name$ placeholder of letters between dollar signs is left unfilled in either page.
    for (const QString& filled : {page, howto}) {
        QVERIFY2(!filled.contains(QRegularExpression(QStringLiteral("\\$[A-Za-z]+\\$"))),
                 qPrintable(filled));
    }
}

void TestPublishThread::batchOfThree()
{
    TemporaryFolder target;
    // Three jobs into the same folder, as one batch of three. The first has an empty suffix and
    // the others have "1" and "2"; with no MP4, no .m4v or .swf is expected.
    for (int i = 0; i < 3; ++i) {
        Parameters parameters = mediaParameters(target.path());
        parameters.remove(VIDEO_MPEG4_FORMAT);
        parameters.insert(VIDEO_SOURCE, QStringLiteral("/videos/clip%1.mov").arg(i));
        parameters.insert(PUBLISH_BATCH_COUNT, 3);
        parameters.insert(PUBLISH_BATCH_INDEX, i);
        const Outcome outcome = publish(parameters, i == 0 ? QString() : QString::number(i));
        QVERIFY2(!outcome.hasError, qPrintable(outcome.error));
    }
    QStringList expected;
    // An empty suffix stands for page 0: its files are index.html and clip0.*, and the others add
    // their number to both names.
    for (const QString& number : {QString(), QStringLiteral("1"), QStringLiteral("2")}) {
        const QString clip =
            QStringLiteral("clip") + (number.isEmpty() ? QStringLiteral("0") : number);
        const QString media = QStringLiteral("index.files/vudi5dozur%1/").arg(number);
        expected << QStringLiteral("index%1.html").arg(number)
                 << QStringLiteral("index%1-howto.html").arg(number) << media + ".htaccess"
                 << media + clip + ".jpg" << media + clip + ".webm" << media + "fullscreen.png"
                 << media + "html5ext.js";
    }
    // Sorted, to match the sorted list from filesUnder.
    expected.sort();
    QCOMPARE(filesUnder(target.path()), expected);

    // %1 is filled with a neighbour's page; the links point at the neighbours' how-to pages, not
    // at their plain pages.
    const QString previous = QStringLiteral("<a class=\"prev-video\" href=\"%1\"> <span>Prev "
                                            "Video</span><br/> <i> &lt; </i> </a>");
    const QString next = QStringLiteral("<a class=\"next-video\" href=\"%1\"> <span>Next "
                                        "Video</span><br/> <i>&gt;</i> </a>");
    const QString first = text(target.filePath(QStringLiteral("index.html")));
    const QString second = text(target.filePath(QStringLiteral("index1.html")));
    // The third page is read from its how-to file, so the links must be on how-to pages too.
    const QString third = text(target.filePath(QStringLiteral("index2-howto.html")));
    // The first page links only forward and the last only back; the middle page links both ways.
    QVERIFY(first.contains(next.arg(QStringLiteral("index1-howto.html"))));
    QVERIFY(!first.contains(QStringLiteral("class=\"prev-video\" href")));
    QVERIFY(second.contains(previous.arg(QStringLiteral("index-howto.html"))));
    QVERIFY(second.contains(next.arg(QStringLiteral("index2-howto.html"))));
    QVERIFY(third.contains(previous.arg(QStringLiteral("index1-howto.html"))));
    QVERIFY(!third.contains(QStringLiteral("class=\"next-video\" href")));
    // Each page shows its own video from its own media folder.
    QVERIFY(second.contains(QStringLiteral("index.files/vudi5dozur1/clip1.webm")));
}

void TestPublishThread::batchPageNames_data()
{
    QTest::addColumn<QString>("index");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("howto");
    // The expected links, all on the published page.
    QTest::addColumn<QStringList>("links");

    // A name with no suffix still gets the dot: "index" with suffix "1" gives "index1." and
    // "index1-howto.". With one link, the batch has two pages, so page 1 links back only, to page
    // 0, which has no suffix.
    QTest::newRow("no suffix: the \".\" is always added")
        << "index"
        << "index1."
        << "index1-howto." << QStringList {"href=\"index-howto.\""};
    // A page name is the user's text too: in a link it is an attribute value.
    QTest::newRow("ampersand and quotes: escaped in the links")
        << "Q&A \"x\".html"
        << "Q&A \"x\"1.html"
        << "Q&A \"x\"1-howto.html"
        << QStringList {"href=\"Q&amp;A &quot;x&quot;-howto.html\"",
                        "href=\"Q&amp;A &quot;x&quot;2-howto.html\""};
}

void TestPublishThread::batchPageNames()
{
    QFETCH(QString, index);
    QFETCH(QString, page);
    QFETCH(QString, howto);
    QFETCH(QStringList, links);

    TemporaryFolder target;
    Parameters parameters = mediaParameters(target.path());
    parameters.insert(PUBLISH_INDEX_FILE, index);
    // links.size() + 1 pages with this page at index 1: one link makes it the last page, and two
    // links give it both neighbours.
    parameters.insert(PUBLISH_BATCH_COUNT, links.size() + 1);
    parameters.insert(PUBLISH_BATCH_INDEX, 1);
    const Outcome outcome = publish(parameters, QStringLiteral("1"));
    QVERIFY2(!outcome.hasError, qPrintable(outcome.error));
    QVERIFY(QFile::exists(target.filePath(howto)));
    const QString published = text(target.filePath(page));
    for (const QString& link : links)
        QVERIFY2(published.contains(link), qPrintable(link));
}

void TestPublishThread::insertIntoPageCopiesOnlyMedia()
{
    TemporaryFolder site;
    const QByteArray original = "<html><body><p>mine</p></body></html>";
    const QString page = site.writeFile(QStringLiteral("about.html"), original);
    // An empty folder, and then PUBLISH_PATH is removed: an HTML publish places the media next to
    // the page, in a folder named after the page's base name.
    Parameters parameters = mediaParameters(QString());
    parameters.insert(PUBLISH_TYPE, PUBLISH_TYPE_HTML);
    parameters.insert(PUBLISH_HTML, page);
    parameters.remove(PUBLISH_PATH);
    const QString captions = site.writeFile(QStringLiteral("talk.vtt"), "WEBVTT\n");
    // The copied caption is named after the video base name and its language (clip.de.vtt), and
    // the source talk.vtt stays where it was.
    parameters.insert(VIDEO_CAPTIONS,
                      publishedCaptions({captionFileTrack(captions, "de")}, {captions}, 0));

    const Outcome outcome = publish(parameters);
    QVERIFY2(!outcome.hasError, qPrintable(outcome.error));
    QVERIFY(outcome.finished);
    QCOMPARE(
        filesUnder(site.path()),
        (QStringList {"about.files/vudi5dozur/.htaccess", "about.files/vudi5dozur/clip.de.vtt",
                      "about.files/vudi5dozur/clip.jpg", "about.files/vudi5dozur/clip.m4v",
                      "about.files/vudi5dozur/clip.webm", "about.files/vudi5dozur/fullscreen.png",
                      "about.files/vudi5dozur/html5ext.js", "about.files/vudi5dozur/plavex.swf",
                      "about.html", "talk.vtt"}));
    // No edited page is given to this job, so the page's bytes stay exactly as they were.
    QCOMPARE(fileContents(page), original);
}

void TestPublishThread::insertedPageIsWrittenLast_data()
{
    // Which fault to arrange; whether the page is expected to be rewritten; and a text the error
    // must contain.
    QTest::addColumn<QString>("trouble");
    QTest::addColumn<bool>("pageWritten");
    // What the job's error names; empty for no error.
    QTest::addColumn<QString>("error");

    // An empty error column means no error is expected; contains("") is always true, so only
    // hasError is checked.
    QTest::newRow("every file stored") << "" << true << "";
    // The WebM path points at a file that does not exist, and the error must name that path.
    QTest::newRow("a converted file is gone")
        << "missing media" << false << m_media.filePath("gone.webm");
    // A plain file named about.files takes the place of the media folder.
    QTest::newRow("the media folder cannot be made") << "blocked folder" << false << "about.files";
    // The cancel comes before start(), so the job ends completed, with no error and no page
    // written.
    QTest::newRow("cancelled") << "cancel" << false << "";
    // The media are in place, but the page went while they were copied.
    QTest::newRow("the page is gone") << "page gone" << false << "about.html";
}

void TestPublishThread::insertedPageIsWrittenLast()
{
    QFETCH(QString, trouble);
    QFETCH(bool, pageWritten);
    QFETCH(QString, error);

    TemporaryFolder site;
    // The block goes right after the intro paragraph, which closes head, so the edited page must
    // be head, then the block, then tail.
    const QByteArray head = "<html>\r\n<head><title>Mine</title></head>\r\n<body>\r\n"
                            "<p id=\"intro\">Our trip</p>";
    const QByteArray tail = "\r\n<p>Bye</p>\r\n</body>\r\n</html>\r\n";
    const QByteArray original = head + tail;
    const QString page = site.writeFile(QStringLiteral("about.html"), original);
    PageTree tree;
    readPageTree(tree, original, page);
    // Looks up the paragraph by its id attribute and marks the insert point after it; insert fails
    // on an id it cannot place.
    QVERIFY(tree.edit.insert(tree.ids.value(QStringLiteral("intro")), PageEdit::After));

    Parameters parameters = mediaParameters(QString());
    parameters.insert(PUBLISH_TYPE, PUBLISH_TYPE_HTML);
    parameters.insert(PUBLISH_HTML, page);
    parameters.remove(PUBLISH_PATH);
    const QByteArray german = "WEBVTT\n\n00:00.000 --> 00:01.000\nHallo\n";
    const QByteArray english = "WEBVTT\n\n00:00.000 --> 00:01.000\nHello\n";
    const QString germanFile = m_media.writeFile(QStringLiteral("talk.de.vtt"), german);
    const QString englishFile = m_media.writeFile(QStringLiteral("talk.en.vtt"), english);
    // With a last argument of 1, the English track is the one that comes out with
    // default="default"; with 0 in insertIntoPageCopiesOnlyMedia, the German file is the one
    // published.
    parameters.insert(
        VIDEO_CAPTIONS,
        publishedCaptions({captionFileTrack(germanFile, "de"), captionFileTrack(englishFile, "en")},
                          {germanFile, englishFile}, 1));
    if (trouble == QLatin1String("missing media"))
        parameters.insert(VIDEO_WEBM_FORMAT, m_media.filePath(QStringLiteral("gone.webm")));
    if (trouble == QLatin1String("blocked folder"))
        QVERIFY(!site.writeFile(QStringLiteral("about.files"), "a file").isEmpty());

    PublishThread job(nullptr, parameters);
    // As the window does it: the block with the placeholder for the wizard,
    // then the media folder of the block's number.
    job.makeUri(SUFFIX_PLACEHOLDER);
    job.setEditedPage(tree.edit, PublishThread::restoreDollarSigns(job.createVideoElement()));
    job.makeUri(mediaFolderSuffix(tree.edit.newBlockNumber()));
    QSignalSpy stored(&job, &PublishThread::stored);
    if (trouble == QLatin1String("cancel"))
        job.cancel();
    if (trouble == QLatin1String("page gone")) {
        // DirectConnection runs the slot on the job thread as each file is stored, so the page is
        // deleted after a caption lands and before the page itself would be written.
        connect(
            &job, &PublishThread::stored, &job,
            [page](const QString& destination) {
                if (destination.endsWith(QLatin1String(".vtt")))
                    QFile::remove(page);
            },
            Qt::DirectConnection);
    }
    job.start();
    QVERIFY(job.wait(60000));

    QCOMPARE(job.hasError(), !error.isEmpty());
    QVERIFY2(job.getError().contains(error), qPrintable(job.getError()));
    // A cancel obeyed is a job that ran to its end.
    QCOMPARE(job.isCompleted(), pageWritten || trouble == QLatin1String("cancel"));
    QCOMPARE(job.wasCanceled(), trouble == QLatin1String("cancel"));
    const QString media = site.filePath(QStringLiteral("about.files/vudi5dozur/"));
    // On every failure, no stored signal names the page. Except where the page was deleted, its
    // bytes are unchanged and no .bak copy was left.
    if (!pageWritten) {
        if (trouble != QLatin1String("page gone")) {
            QCOMPARE(fileContents(page), original);
            QVERIFY(!QFile::exists(page + ".bak"));
        }
        for (const QList<QVariant>& signal : std::as_const(stored))
            QVERIFY(signal.at(0).toString() != page);
        return;
    }

    // The page last, after the captions and the media it points at.
    QVERIFY(stored.size() > 2);
    QCOMPARE(stored.last().at(0).toString(), page);
    // Everything before the page was stored inside the media folder.
    for (int i = 0; i + 1 < stored.size(); ++i)
        QVERIFY2(stored.at(i).at(0).toString().startsWith(media),
                 qPrintable(stored.at(i).at(0).toString()));
    QCOMPARE(fileContents(media + "clip.de.vtt"), german);
    QCOMPARE(fileContents(media + "clip.en.vtt"), english);
    QCOMPARE(fileContents(media + "clip.webm"), fileContents(m_media.filePath("out.webm")));
    // The .bak file holds the page as it was before the edit.
    QCOMPARE(fileContents(page + ".bak"), original);

    // Everything of the page but the block stays as it was.
    const QByteArray edited = fileContents(page);
    QVERIFY(edited.startsWith(head));
    QVERIFY(edited.endsWith(tail));
    // head plus tail is the original, so the block is the middle: it starts at head.size() and has
    // edited.size() - original.size() bytes. For example, a 900-byte page edited from 150 bytes
    // has a 750-byte block.
    const QString block =
        QString::fromUtf8(edited.mid(head.size(), edited.size() - original.size()));
    QVERIFY(block.contains(QStringLiteral("<source src=\"about.files/vudi5dozur/clip.webm\"")));
    // Each track has the language's own name as its label and ends with "\r\n"; only the English
    // one, picked by the last argument of publishedCaptions, is the default.
    QVERIFY(block.contains(QStringLiteral(
        "<track kind=\"subtitles\" src=\"about.files/vudi5dozur/clip.de.vtt\" srclang=\"de\" "
        "label=\"Deutsch\" />\r\n")));
    QVERIFY(block.contains(QStringLiteral(
        "<track kind=\"subtitles\" src=\"about.files/vudi5dozur/clip.en.vtt\" srclang=\"en\" "
        "label=\"English\" default=\"default\" />\r\n")));
    QVERIFY(!block.contains(QLatin1Char('$')));
}

void TestPublishThread::missingTemplate_data()
{
    // Each row is a template file in the resource copy that is hidden from the job.
    QTest::addColumn<QString>("name");
    QTest::newRow("page") << "index.html";
    QTest::newRow("how-to page") << "howto.html";
    QTest::newRow("support script") << "html5ext.js";
}

void TestPublishThread::missingTemplate()
{
    QFETCH(QString, name);
    const QString path = templateFile(name);
    QVERIFY(QFile::rename(path, path + QStringLiteral(".away")));
    TemporaryFolder target;
    const Outcome outcome = publish(mediaParameters(target.path()));
    // The template is renamed back before any check, because a failing QVERIFY returns at once and
    // would leave it missing for the later tests.
    QFile::rename(path + QStringLiteral(".away"), path);

    QVERIFY(outcome.hasError);
    QVERIFY(!outcome.finished);
    // The error gives the full path of the missing template. The target stays empty, so templates
    // are read before anything is stored.
    QCOMPARE(outcome.error, QStringLiteral("Failed to read the file '%1'").arg(path));
    QCOMPARE(filesUnder(target.path()), QStringList());
}

void TestPublishThread::unknownPublishType()
{
    TemporaryFolder target;
    Parameters parameters = mediaParameters(target.path());
    // A publish type that matches no known way of publishing.
    parameters.insert(PUBLISH_TYPE, QStringLiteral("Carrier pigeon"));
    const Outcome outcome = publish(parameters);
    // Told, not an empty message box.
    QVERIFY(outcome.hasError);
    QCOMPARE(outcome.error, QStringLiteral("Unknown way of publishing: 'Carrier pigeon'"));
    QCOMPARE(filesUnder(target.path()), QStringList());
}

void TestPublishThread::folderThatCannotBeMade()
{
    TemporaryFolder target;
    const QString blocker = target.writeFile(QStringLiteral("taken"), "a file, not a folder");
    // The target folder lies under a regular file, so it cannot be created.
    const Outcome outcome = publish(mediaParameters(blocker + QStringLiteral("/site")));
    QVERIFY(outcome.hasError);
    QVERIFY(!outcome.finished);
    QVERIFY2(outcome.error.startsWith(QStringLiteral("Failed to create the directory '") + blocker),
             qPrintable(outcome.error));
    // Nothing but the blocking file remains.
    QCOMPARE(filesUnder(target.path()), QStringList {QStringLiteral("taken")});
}

void TestPublishThread::cancelKeepsWhatWasCopied()
{
    TemporaryFolder target;
    const Outcome outcome =
        publish(mediaParameters(target.path()), QString(), [](PublishThread& job) {
            // Cancelled as the third file starts: it is dropped whole, and
            // the files before it stay.
            QObject::connect(
                &job, &PublishThread::item, &job,
                [&job, count = 0](const QString&) mutable {
                    if (++count == 3)
                        job.cancel();
                },
                Qt::DirectConnection);
        });
    QVERIFY(!outcome.hasError);
    QVERIFY(outcome.finished);
    // The third item was announced before the cancel, but only the two files before it exist, and
    // the cancel is reported with no error.
    QCOMPARE(outcome.items.size(), 3);
    const QStringList published = filesUnder(target.path());
    QCOMPARE(published.size(), 2);
    for (const QString& item : outcome.items.mid(0, 2))
        QVERIFY2(published.contains(QDir(target.path()).relativeFilePath(item)), qPrintable(item));
}

void TestPublishThread::progressAndSteps()
{
    TemporaryFolder target;
    const Outcome outcome = publish(mediaParameters(target.path()));
    QVERIFY(outcome.finished);
    // The two steps, in this order.
    QCOMPARE(
        outcome.steps,
        (QStringList {QStringLiteral("Generating HTML code"), QStringLiteral("Copying files")}));
    QVERIFY(!outcome.progress.contains(-1)); // always out of 100
    // Progress starts at 10, ends at 100 and never goes down or above 100.
    QCOMPARE(outcome.progress.first(), 10);
    QCOMPARE(outcome.progress.last(), 100);
    for (int i = 1; i < outcome.progress.size(); ++i) {
        QVERIFY(outcome.progress.at(i) >= outcome.progress.at(i - 1));
        QVERIFY(outcome.progress.at(i) <= 100);
    }
    // One item per published file, named by its destination.
    QStringList items = outcome.items;
    // Items name absolute destinations; turning them into relative, sorted paths makes them
    // comparable with filesUnder.
    for (QString& item : items)
        item = QDir(target.path()).relativeFilePath(item);
    items.sort();
    QCOMPARE(items, filesUnder(target.path()));
    // At least two more progress signals than there are files.
    QVERIFY(outcome.progress.size() >= items.size() + 2);
}

void TestPublishThread::templatePlaceholders()
{
    const QString path = templateFile(QStringLiteral("index.html"));
    const QByteArray original = fileContents(path);
    QFile templateFile(path);
    QVERIFY(templateFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Puts one placeholder of each kind into the page template, with one key that does not exist;
    // the template is put back before the checks run.
    templateFile.write("[$VideoTitle$][$AutoPlay$][$VideoSize$][$NoSuchKey$][$baseName$]"
                       "[$keywords$][$orgname$][$PublishNextVideo$][$FilesUri$]");
    templateFile.close();

    TemporaryFolder target;
    Parameters parameters = mediaParameters(target.path());
    parameters.insert(PUBLISH_INDEX_FILE, QStringLiteral("page.one.html"));
    const Outcome outcome = publish(parameters);
    QVERIFY(templateFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    templateFile.write(original);
    templateFile.close();

    QVERIFY2(!outcome.hasError, qPrintable(outcome.error));
    // Each placeholder is filled as follows. The title; false for autoplay; nothing for VideoSize;
    // an unknown key left as it is; the page name with only its last suffix removed ("page.one");
    // the keywords text; the organization name; no next video outside a batch; and the media
    // folder with a trailing slash.
    QCOMPARE(text(target.filePath(QStringLiteral("page.one.html"))),
             QStringLiteral("[Clip title][false][][$NoSuchKey$][page.one][duvo5 rezar idurizadu]"
                            "[%1][][page.one.files/vudi5dozur/]")
                 .arg(QCoreApplication::organizationName()));
}

QTEST_GUILESS_MAIN(TestPublishThread)
#include "tst_publishthread.moc"
