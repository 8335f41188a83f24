// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "clirunner.h"
#include "filetree.h"
#include "ftpserverfixture.h"
#include "temporaryfolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <csignal>

// tovalumen-cli publish as a user runs it: options, exit codes, messages and
// the published files, into a folder and onto a real FTP server.
class TestPublishCommand : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void usage_data();
    void usage();
    void publishesIntoFolder_data();
    void publishesIntoFolder();
    void mediaNamesSayWhatTheyHold_data();
    void mediaNamesSayWhatTheyHold();
    void captionsInTheirEncoding_data();
    void captionsInTheirEncoding();
    void publishesToFtp_data();
    void publishesToFtp();
    void vanishedFileIsNamed();
    void interruptKeepsPublishedSite();
    void captionsBeforeThePagesOnFtp();

private:
    // Shared media for every test function, written once in initTestCase; the folder lives as long
    // as the test object, so the paths in the fields below stay valid for all data rows.
    TemporaryFolder m_media;
    QString m_mp4;
    QString m_webm;
    QString m_poster;
    // The bytes above 0x7F in its one cue make it a file that is not UTF-8;
    // captionsBeforeThePagesOnFtp checks that it is published as UTF-8 WebVTT.
    QString m_subRip; // Windows-1252
};

void TestPublishCommand::initTestCase()
{
    // Each file is one repeated letter at its own size (40000, 30000 and 2000 bytes), so a byte
    // comparison of a published copy against a source tells the files apart; the space in "my
    // clip" is expected to be published as my_clip.
    m_mp4 = m_media.writeFile(QStringLiteral("my clip.m4v"), QByteArray(40000, 'm'));
    m_webm = m_media.writeFile(QStringLiteral("my clip.webm"), QByteArray(30000, 'w'));
    m_poster = m_media.writeFile(QStringLiteral("poster.jpg"), QByteArray(2000, 'j'));
    m_subRip = m_media.writeFile(
        QStringLiteral("talk.srt"),
        QByteArrayLiteral("1\r\n00:00:01,000 --> 00:00:02,000\r\nCaf\xe9 cr\xe8me\r\n"));
    // writeFile gives an empty path when it fails; this one check stops every later test from
    // running against a missing input.
    QVERIFY(!m_mp4.isEmpty() && !m_webm.isEmpty() && !m_poster.isEmpty() && !m_subRip.isEmpty());
}

void TestPublishCommand::usage_data()
{
    // Each row gives the arguments, the exit code, and a text that stdout and stderr must each
    // contain; an empty text matches any output, since every string contains the empty string.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("stdoutHas");
    QTest::addColumn<QString>("stderrHas");

    // Shared so that the rows about targets differ from one another only in their target options.
    const QStringList page = {"--page", "index.html", "--title", "T", "--size", "320x240"};
    // Exit code 0 with "publish" on stdout: the top-level help lists the publish command.
    QTest::newRow("listed") << QStringList {"--help"} << 0 << "publish"
                            << "";
    QTest::newRow("help") << QStringList {"publish", "--help"} << 0 << "--no-flash"
                          << "";
    // Exit code 2 marks a refused command line; from "missing media" on, the rows expect 1, for
    // options that parse but name input that cannot be used.
    QTest::newRow("no target") << QStringList {"publish"} + page << 2 << ""
                               << "Give one of --out, --ftp and --sftp.";
    // The + binds tighter than <<, so the page options are appended to the list before it is
    // streamed into the row.
    QTest::newRow("two targets") << QStringList {"publish", "--out", "x", "--ftp", "ftp://u@h/"} +
            page << 2 << ""
                                 << "Give one of --out, --ftp and --sftp.";
    QTest::newRow("FTP and SFTP") << QStringList {"publish", "--ftp", "ftp://u@h/", "--sftp",
                                                  "sftp://u@h/"} +
            page << 2 << ""
                                  << "Give one of --out, --ftp and --sftp.";
    QTest::newRow("--sftp with an FTP address")
        << QStringList {"publish", "--sftp", "ftp://u@h/v"} + page << 2 << ""
        << "--sftp takes an sftp:// address";
    QTest::newRow("--plain with SFTP")
        << QStringList {"publish", "--sftp", "sftp://u@h/v", "--plain"} + page << 2 << ""
        << "--plain does not apply to an sftp:// address";
    QTest::newRow("no page") << QStringList {"publish", "--out",  "x",      "--title",
                                             "T",       "--size", "320x240"}
                             << 2 << ""
                             << "Missing --page.";
    QTest::newRow("size that is no size")
        << QStringList {"publish", "--out", "x",      "--page",    "i.html",
                        "--title", "T",     "--size", "320 by 240"}
        << 2 << ""
        << "Not a size of the form WxH: 320 by 240";
    // A zero width still has the WxH form but is refused; only the prefix of the message is
    // required here.
    QTest::newRow("zero size") << QStringList {"publish", "--out", "x",      "--page", "i.html",
                                               "--title", "T",     "--size", "0x240"}
                               << 2 << ""
                               << "Not a size";
    QTest::newRow("not an FTP address")
        << QStringList {"publish", "--ftp", "http://host/x"} + page << 2 << ""
        << "Not an address of the form ftp://USER@HOST[:PORT]/FOLDER";
    QTest::newRow("missing media")
        << QStringList {"publish", "--out", "x", "--mp4", "/nonexistent/clip.m4v"} + page << 1 << ""
        << "Cannot read '/nonexistent/clip.m4v'.";
    // The ":de" after the path is the language, and the message names only the path, so the suffix
    // is split off before the file is looked for.
    QTest::newRow("missing captions file")
        << QStringList {"publish",
                        "--out",
                        "x",
                        "--webm",
                        m_webm,
                        "--captions",
                        "/nonexistent/talk.srt:de"} +
            page
        << 1 << ""
        << "The captions file '/nonexistent/talk.srt' does not exist.";
    QTest::newRow("captions language that is no tag")
        << QStringList {"publish", "--out", "x", "--webm", m_webm, "--captions", m_subRip + ":1x"} +
            page
        << 1 << ""
        << "'1x' is not a language tag";
    // The poster file exists and can be read but holds no caption cues.
    QTest::newRow("captions file holding no captions")
        << QStringList {"publish", "--out", "x", "--webm", m_webm, "--captions", m_poster} + page
        << 1 << ""
        << "Failed to read captions from '" + m_poster + "'";
}

void TestPublishCommand::usage()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, stdoutHas);
    QFETCH(QString, stderrHas);

    // A fresh, empty folder for each row; it is handed to runCli and searched below, so anything a
    // refused run wrote there, such as the relative output "x", would fail the row.
    TemporaryFolder folder;
    const CliRun run = runCli(arguments, QProcessEnvironment::systemEnvironment(), folder.path());
    QCOMPARE(run.exitCode, exitCode);
    // With an empty stdoutHas this check passes for any output, as contains("") is true.
    QVERIFY2(run.out.contains(stdoutHas), qPrintable(run.out));
    QVERIFY2(run.err.contains(stderrHas), qPrintable(run.err));
    // A refused command line publishes nothing.
    if (exitCode != 0)
        QCOMPARE(filesUnder(folder.path()), QStringList());
}

void TestPublishCommand::publishesIntoFolder_data()
{
    // options are added to the command, support lists the extra files expected in the media folder
    // besides the media, and pageHas lists texts the page must contain.
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("support");
    QTest::addColumn<QStringList>("pageHas");

    // The defaults publish four support files, among them the .swf file; the tag text is matched
    // exactly, double space included.
    QTest::newRow("defaults") << QStringList()
                              << QStringList {".htaccess", "fullscreen.png", "html5ext.js",
                                              "plavex.swf"}
                              << QStringList {"<video controls=\"controls\"  poster=",
                                              "application/x-shockwave-flash"};
    // With these options the .swf and fullscreen.png are not published, leaving two support files,
    // and the video tag has autoplay instead of controls.
    QTest::newRow("no controls, no Flash, autoplay, loop")
        << QStringList {"--no-controls", "--no-flash", "--autoplay", "--loop"}
        << QStringList {".htaccess", "html5ext.js"}
        << QStringList {"<video  autoplay=\"autoplay\" poster=", "loop=\"loop\""};
}

void TestPublishCommand::publishesIntoFolder()
{
    QFETCH(QStringList, options);
    QFETCH(QStringList, support);
    QFETCH(QStringList, pageHas);

    // The output is a "site" subfolder of a fresh folder, so the run creates that folder itself.
    TemporaryFolder target;
    const CliRun run =
        runCli(QStringList {"publish", "--out", target.filePath("site"), "--page", "clip.html",
                            "--title", "My \"clip\"", "--size", "640x360", "--poster", m_poster,
                            "--mp4", m_mp4, "--webm", m_webm} +
               options);
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    // The last line of stderr must start with "100%"; trimmed() drops the trailing newline, so
    // last() is the final line and not an empty string.
    QVERIFY2(run.err.trimmed().split(QLatin1Char('\n')).last().startsWith(QStringLiteral("100%")),
             qPrintable(run.err));

    // Media are named after the first media file.
    QStringList expected = {"clip-howto.html", "clip.html", "clip.files/vudi5dozur/my_clip.jpg",
                            "clip.files/vudi5dozur/my_clip.m4v",
                            "clip.files/vudi5dozur/my_clip.webm"};
    for (const QString& file : support)
        expected.append(QStringLiteral("clip.files/vudi5dozur/") + file);
    // QCOMPARE on lists is order-sensitive, and the support files are appended after the media, so
    // the expected names are sorted first.
    expected.sort();
    const QString site = target.filePath(QStringLiteral("site"));
    QCOMPARE(filesUnder(site), expected);
    QCOMPARE(fileContents(site + QStringLiteral("/clip.files/vudi5dozur/my_clip.m4v")),
             fileContents(m_mp4));

    const QString page = QString::fromUtf8(fileContents(site + QStringLiteral("/clip.html")));
    // The quotes of the title come out as &quot; inside the title attribute.
    QVERIFY(page.contains(QStringLiteral("title=\"My &quot;clip&quot;\"")));
    // The width from --size, 640, appears as a max-width style.
    QVERIFY(page.contains(QStringLiteral("max-width:640px;")));
    for (const QString& text : pageHas)
        QVERIFY2(page.contains(text), qPrintable(text));
}

// The published files are named after the first one given, and an AV1 or VP9
// file is usually named after its format: the names published must still say
// which file holds what.
void TestPublishCommand::mediaNamesSayWhatTheyHold_data()
{
    // Each: the option, the file given and the name it is published as; the
    // first file names them all.
    QTest::addColumn<QStringList>("media");

    // Each item splits at spaces into option, file given and published name; here the first file
    // clip10.av1.mp4 names the rest clip10, and clip10.srt:en is published as clip10.en.vtt.
    QTest::newRow("AV1 first") << QStringList {
        "--av1 clip10.av1.mp4 clip10.av1.mp4", "--mp4 clip10.m4v clip10.m4v",
        "--lowmp4 clip10.mp4 clip10.mp4", "--webm clip10.webm clip10.webm",
        "--captions clip10.srt:en clip10.en.vtt"};
    // With the VP9 file first, the poster clip10.jpg keeps its name, and the WebM and VP9 files
    // keep distinct names.
    QTest::newRow("VP9 first") << QStringList {
        "--vp9 clip10.vp9.webm clip10.vp9.webm", "--webm clip10.webm clip10.webm",
        "--ogv clip10.ogv clip10.ogv", "--poster clip10.jpg clip10.jpg"};
}

void TestPublishCommand::mediaNamesSayWhatTheyHold()
{
    QFETCH(QStringList, media);

    TemporaryFolder folder;
    // The items hold no spaces in their names, which the split at the first line of the loop
    // needs: a name with a space would split into more parts.
    QStringList arguments {"publish", "--out",  folder.filePath("site"),
                           "--page",  "p.html", "--title",
                           "T",       "--size", "320x240"};
    QMap<QString, QByteArray> published; // published name → contents
    for (const QString& item : media) {
        const QStringList parts = item.split(QLatin1Char(' '));
        // section() keeps what comes before the first colon, so "clip10.srt:en" gives the file
        // name "clip10.srt".
        const QString file = parts.at(1).section(QLatin1Char(':'), 0, 0);
        // The SRT file gets one real cue; every other file gets its own name 100 times, e.g.
        // "clip10.webm" gives 1100 bytes, so each published copy can be matched to its source.
        const QByteArray contents = file.endsWith(QLatin1String(".srt"))
            ? QByteArrayLiteral("1\n00:00:01,000 --> 00:00:02,000\nHi\n")
            : file.toUtf8().repeated(100);
        // The sources sit in an enc subfolder, apart from the site, so only their file names feed
        // the published names.
        const QString path = folder.writeFile(QStringLiteral("enc/") + file, contents);
        QVERIFY(!path.isEmpty());
        // mid(file.size()) puts back what followed the name: for "clip10.srt:en" it is mid(10),
        // ":en", appended after the full path.
        arguments << parts.at(0) << path + parts.at(1).mid(file.size());
        published.insert(parts.at(2), contents);
    }
    const CliRun run = runCli(arguments);
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));

    const QString mediaFolder = folder.filePath("site/p.files/vudi5dozur/");
    // QDir::Hidden lists dot files as well; the loop only checks that each expected name is
    // present, so other files in the folder do not fail the test.
    const QStringList names = QDir(mediaFolder).entryList(QDir::Files | QDir::Hidden);
    for (auto file = published.cbegin(); file != published.cend(); ++file) {
        QVERIFY2(names.contains(file.key()), qPrintable(names.join(QLatin1Char(' '))));
        // Captions are converted to WebVTT: only the other files are copied.
        if (!file.key().endsWith(QLatin1String(".vtt")))
            QCOMPARE(fileContents(mediaFolder + file.key()), file.value());
    }
}

void TestPublishCommand::captionsInTheirEncoding_data()
{
    // What follows the file in --captions.
    QTest::addColumn<QString>("given");
    // text must appear in the converted WebVTT file, and label in the track's label attribute on
    // the page.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("label");
    // Whether a warning tells of an encoding that is not certain.
    QTest::addColumn<bool>("warned");

    // A detected encoding gives no warning.
    QTest::newRow("Windows-1251, detected") << ":ru"
                                            << "Привет, мир!"
                                            << "Русский" << false;
    // uchardet takes short Polish for Windows-1252; Windows-1250 is assumed.
    QTest::newRow("ISO-8859-2, assumed") << ":pl"
                                         << "Zażółć"
                                         << "Polski" << true;
    // The label itself holds ": ", so the encoding is taken after the last colon and everything
    // between the language and it is the label.
    QTest::newRow("ISO-8859-2 named after a label") << ":pl:Po polsku: pełne:ISO-8859-2"
                                                    << "Zażółć"
                                                    << "Po polsku: pełne" << false;
    // An empty label between the colons falls back to the language's own name, and the encoding
    // named in lower case is accepted without a warning.
    QTest::newRow("ISO-8859-2 named with the language's label") << ":pl::iso-8859-2"
                                                                << "Zażółć"
                                                                << "Polski" << false;
}

void TestPublishCommand::captionsInTheirEncoding()
{
    QFETCH(QString, given);
    QFETCH(QString, text);
    QFETCH(QString, label);
    QFETCH(bool, warned);

    TemporaryFolder folder;
    // Only the language prefix picks the cue bytes: the three :pl rows share one byte sequence and
    // differ only in what follows the file.
    const QByteArray cue = given.startsWith(QLatin1String(":ru"))
        ? QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0!")
        : QByteArray("Za\xBF\xF3\xB3\xE6");
    const QString captions = folder.writeFile(
        QStringLiteral("talk.srt"), "1\r\n00:00:01,000 --> 00:00:02,000\r\n" + cue + "\r\n");
    const CliRun run =
        runCli({"publish", "--out", folder.filePath("site"), "--page", "p.html", "--title", "T",
                "--size", "320x240", "--webm", m_webm, "--captions", captions + given});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    // The exact warning names the captions file and the encoding it falls back to.
    QCOMPARE(run.err.contains(QStringLiteral("Warning: The encoding of the captions file '%1' is "
                                             "not known for certain: it is read as windows-1250.")
                                  .arg(captions)),
             warned);
    // Checks that no warning of any other kind appears: in rows with warned false, stderr holds no
    // "Warning:" at all.
    QCOMPARE(run.err.contains(QLatin1String("Warning:")), warned);

    // mid(1, 2) takes the two letters after the first colon, e.g. ":pl::iso-8859-2" gives "pl",
    // which names the published file my_clip.pl.vtt.
    const QString language = given.mid(1, 2);
    const QString vtt = QString::fromUtf8(
        fileContents(folder.filePath("site/p.files/vudi5dozur/my_clip." + language + ".vtt")));
    // The file is read as UTF-8, so finding the text proves that the cue was converted from its
    // own encoding.
    QVERIFY2(vtt.contains(text), qPrintable(vtt));
    const QString page = QString::fromUtf8(fileContents(folder.filePath("site/p.html")));
    QVERIFY2(page.contains(QStringLiteral("label=\"%1\"").arg(label)), qPrintable(page));
}

void TestPublishCommand::publishesToFtp_data()
{
    // Each row chooses where the password comes from, the password itself, whether the server uses
    // TLS, the expected exit code, and the folder as typed with the folder it must create.
    QTest::addColumn<bool>("passwordInEnvironment");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("tls");
    QTest::addColumn<int>("exitCode");
    // As typed after the port, and the folder it names.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("folder");

    // The space in the password is passed as it is through the environment, and through
    // QUrl::setPassword in the next row.
    QTest::newRow("password from the environment")
        << true << "s3cret pass" << false << 0 << "/videos"
        << "videos";
    QTest::newRow("password in the address") << false << "s3cret pass" << false << 0 << "/videos"
                                             << "videos";
    // A wrong password gives exit 1, a "Login failed:" message and nothing on the server.
    QTest::newRow("wrong password") << true << "wrong" << false << 1 << "/videos"
                                    << "videos";
    QTest::newRow("ftps, certificate trusted by its fingerprint")
        << true << "s3cret pass" << true << 0 << "/videos"
        << "videos";
    // # and ? would start a fragment or query in a URL; typed is appended as raw text, so the run
    // must take them as part of the folder name, "site#2" or "site?v=2".
    QTest::newRow("# in the folder") << true << "s3cret pass" << false << 0 << "/site#2"
                                     << "site#2";
    QTest::newRow("? in the folder") << true << "s3cret pass" << true << 0 << "/site?v=2"
                                     << "site?v=2";
    // The folder " site/ videos" makes " site" the only directory at the server root.
    QTest::newRow("folder beginning with a space")
        << true << "s3cret pass" << false << 0 << "/ site/ videos"
        << " site/ videos";
}

void TestPublishCommand::publishesToFtp()
{
    QFETCH(bool, passwordInEnvironment);
    QFETCH(QString, password);
    QFETCH(bool, tls);
    QFETCH(int, exitCode);
    QFETCH(QString, typed);
    QFETCH(QString, folder);

    FtpServerFixture server;
    server.setTls(tls);
    QVERIFY2(server.start(), qPrintable(server.errorString()));
    QUrl address = server.url();
    // The path is cleared so that typed can be appended to the string as raw text after the port;
    // setting it through QUrl would encode # and ?.
    address.setPath(QString());
    QStringList trust;
    if (tls) {
        // With TLS the scheme becomes ftps and the server's fingerprint is passed with --trust.
        address.setScheme(QStringLiteral("ftps"));
        trust << QStringLiteral("--trust") << server.certificateFingerprint();
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (passwordInEnvironment)
        environment.insert(QStringLiteral("TOVALUMEN_FTP_PASSWORD"), password);
    else
        address.setPassword(password);

    // As typed in a shell, quoted.
    const CliRun run =
        runCli(QStringList {"publish", "--ftp", address.toString() + typed, "--page", "index.html",
                            "--title", "T", "--size", "320x240", "--webm", m_webm} +
                   trust,
               environment);
    QVERIFY2(run.exitCode == exitCode, qPrintable(run.err));
    // ftp:// against a server without TLS: the password went out in clear.
    QCOMPARE(run.err.count(QStringLiteral("Warning: The server 127.0.0.1 does not offer TLS: the "
                                          "password and the files travel unencrypted.")),
             tls ? 0 : 1);
    // A failed login leaves the server root empty.
    if (exitCode != 0) {
        QVERIFY2(run.err.contains(QStringLiteral("Login failed:")), qPrintable(run.err));
        QCOMPARE(filesUnder(server.rootPath()), QStringList());
        return;
    }
    // Only the first path segment of the folder is created at the root: section(0, 0) of " site/
    // videos" is " site", and of "site#2" the whole name.
    QCOMPARE(QDir(server.rootPath()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
             QStringList {folder.section(QLatin1Char('/'), 0, 0)});
    // With only a WebM file given, no .swf file is published, unlike the defaults row of
    // publishesIntoFolder, which also gives an MP4 file.
    QCOMPARE(
        filesUnder(server.localPath(folder)),
        (QStringList {"index-howto.html", "index.files/vudi5dozur/.htaccess",
                      "index.files/vudi5dozur/fullscreen.png", "index.files/vudi5dozur/html5ext.js",
                      "index.files/vudi5dozur/my_clip.webm", "index.html"}));
    QCOMPARE(fileContents(
                 server.localPath(folder + QStringLiteral("/index.files/vudi5dozur/my_clip.webm"))),
             fileContents(m_webm));
}

// A media file that is gone by the time its upload begins: the server has
// nothing to say about it, and the message names the file.
void TestPublishCommand::vanishedFileIsNamed()
{
    FtpServerFixture server;
    // The poster takes seconds at this rate; the video goes after it.
    server.setReadLimit(50000);
    QVERIFY2(server.start(), qPrintable(server.errorString()));
    TemporaryFolder media;
    // The poster is five times the read limit; the video is small, so the rename below can happen
    // before its upload starts.
    const QString poster = media.writeFile(QStringLiteral("a poster.jpg"), QByteArray(250000, 'j'));
    const QString video = media.writeFile(QStringLiteral("b clip.m4v"), QByteArray(4000, 'm'));
    QUrl address = server.url();
    address.setPath(QStringLiteral("/videos"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TOVALUMEN_FTP_PASSWORD"), server.password());

    // QProcess is used directly because the test has to act on the files while the run is going
    // on.
    QProcess cli;
    cli.setProcessEnvironment(environment);
    cli.start(cliProgram(),
              {"publish", "--ftp", address.toString(), "--page", "index.html", "--title", "T",
               "--size", "320x240", "--poster", poster, "--mp4", video});
    // The poster's partial upload is named after the first media file, the video:
    // ".b_clip.jpg.part" appearing means the poster is uploading and the video is not yet being
    // read.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(server.localPath(QStringLiteral(
                                 "/videos/index.files/vudi5dozur/.b_clip.jpg.part"))),
                             30000);
    // Renaming the video moves it away, so its later read at the given path fails.
    QVERIFY(QFile::rename(video, video + QStringLiteral(".away")));
    QVERIFY(cli.waitForFinished(60000));
    const QString err = QString::fromUtf8(cli.readAllStandardError());
    // Exit 1, with a message naming the local file rather than any server reply.
    QVERIFY2(cli.exitCode() == 1, qPrintable(err));
    QVERIFY2(err.contains(QStringLiteral("Failed to read the file '%1'").arg(video)),
             qPrintable(err));
    // The page is not uploaded after a media file fails.
    QVERIFY(!QFile::exists(server.localPath(QStringLiteral("/videos/index.html"))));
}

void TestPublishCommand::interruptKeepsPublishedSite()
{
    FtpServerFixture server;
    // Slow enough that the signal comes in the middle of the video.
    server.setReadLimit(1 << 20);
    QVERIFY2(server.start(), qPrintable(server.errorString()));
    QUrl address = server.url();
    address.setPath(QStringLiteral("/site"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TOVALUMEN_FTP_PASSWORD"), server.password());
    // The list ends with "--title", so the strings appended to it start with the title's value.
    const QStringList page {"publish",    "--ftp",  address.toString(), "--plain", "--page",
                            "index.html", "--size", "320x240",          "--title"};
    // The first run publishes a complete site, the state the interrupted run must leave unchanged.
    const CliRun first = runCli(page + QStringList {"First", "--webm", m_webm}, environment);
    QVERIFY2(first.exitCode == 0, qPrintable(first.err));
    const QString site = server.localPath(QStringLiteral("/site"));
    const QStringList published = filesUnder(site);
    const QByteArray firstPage = fileContents(site + QStringLiteral("/index.html"));

    TemporaryFolder media;
    const QString video = media.writeFile(QStringLiteral("my clip.webm"), QByteArray(8 << 20, 'v'));
    // Both videos are named "my clip.webm", so the second run publishes over the same
    // my_clip.webm, by way of this partial file.
    const QString part = site + QStringLiteral("/index.files/vudi5dozur/.my_clip.webm.part");
    const CliRun run =
        runCliInterrupted(page + QStringList {"Second", "--webm", video}, environment, SIGINT,
                          [&part] { return QFileInfo(part).size() > 0; });
    // 130 is 128 plus SIGINT's number 2, the exit code a shell reports for an interrupt.
    QVERIFY2(run.exitCode == 130, qPrintable(run.err));
    // What was stored before the cancel depends on the order of the files;
    // whatever it says, the page is the first one, and nothing else is
    // on the server.
    const QRegularExpressionMatch told =
        QRegularExpression(QStringLiteral("Cancelled; (the site is unchanged\\.|stored before the "
                                          "cancel: (.*)\\. Nothing else was changed\\.)"))
            .match(run.err);
    QVERIFY2(told.hasMatch(), qPrintable(run.err));
    // index.html may not be listed as stored, so the page was never replaced.
    QVERIFY(!told.captured(2).contains(QStringLiteral("index.html")));
    QCOMPARE(fileContents(site + QStringLiteral("/index.html")), firstPage);
    QCOMPARE(fileContents(site + QStringLiteral("/index.files/vudi5dozur/my_clip.webm")),
             fileContents(m_webm));
    // The same file list as after the first run: the partial video file is gone and nothing new
    // remains.
    QCOMPARE(filesUnder(site), published);
}

void TestPublishCommand::captionsBeforeThePagesOnFtp()
{
    FtpServerFixture server;
    QVERIFY2(server.start(), qPrintable(server.errorString()));
    QUrl address = server.url();
    address.setPath(QStringLiteral("/site"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TOVALUMEN_FTP_PASSWORD"), server.password());
    // A German user: the German captions are shown first, though given last.
    environment.insert(QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8"));
    environment.remove(QStringLiteral("LC_ALL"));
    // A WebVTT file given as it is; its label below holds a colon and quotes.
    const QString webVtt = m_media.writeFile(QStringLiteral("eigene.vtt"),
                                             "WEBVTT\n\n00:01.000 --> 00:02.000\nHallo\n");
    const CliRun run =
        runCli({"publish", "--ftp", address.toString(), "--plain", "--page", "index.html",
                "--title", "T", "--size", "320x240", "--webm", m_webm, "--captions",
                m_subRip + ":fr", "--captions", webVtt + ":de:Eigene: \"Untertitel\""},
               environment);
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));

    const QString media = QStringLiteral("/site/index.files/vudi5dozur/");
    // The SRT cue is converted: the timestamp gains its hour field and a dot for the comma, CRLF
    // becomes LF, and the text is stored as UTF-8.
    QCOMPARE(fileContents(server.localPath(media + QStringLiteral("my_clip.fr.vtt"))),
             QStringLiteral("WEBVTT\n\n00:00:01.000 --> 00:00:02.000\nCafé crème\n").toUtf8());
    // The WebVTT input gains the hour field, 00:01.000 becoming 00:00:01.000.
    QCOMPARE(fileContents(server.localPath(media + QStringLiteral("my_clip.de.vtt"))),
             QByteArray("WEBVTT\n\n00:00:01.000 --> 00:00:02.000\nHallo\n"));
    const QString page =
        QString::fromUtf8(fileContents(server.localPath(QStringLiteral("/site/index.html"))));
    // The tracks keep the command-line order, French first; only the default attribute goes to the
    // German track, the label is HTML-escaped, and each line ends in CRLF.
    QVERIFY2(page.contains(QStringLiteral(
                 "<track kind=\"subtitles\" src=\"index.files/vudi5dozur/my_clip.fr.vtt\" "
                 "srclang=\"fr\" label=\"Français\" />\r\n"
                 "<track kind=\"subtitles\" src=\"index.files/vudi5dozur/my_clip.de.vtt\" "
                 "srclang=\"de\" label=\"Eigene: &quot;Untertitel&quot;\" default=\"default\" />"
                 "\r\n")),
             qPrintable(page));

    // Every captions file is complete on the server before a page is begun.
    const QStringList commands = server.commands();
    // firstOf and lastOf find the first and last FTP command in the server's log that matches a
    // pattern, or -1.
    const auto firstOf = [&commands](const QString& pattern) {
        return commands.indexOf(QRegularExpression(pattern));
    };
    const auto lastOf = [&commands](const QString& pattern) {
        return commands.lastIndexOf(QRegularExpression(pattern));
    };
    // A page counts as begun with its first STOR or RNTO, covering both a direct upload and a
    // rename from a partial file.
    const int firstPage = firstOf(QStringLiteral("^(STOR|RNTO) .*\\.html"));
    // Greater than 0: the page command must be found and cannot be the first command of the
    // session.
    QVERIFY2(firstPage > 0, qPrintable(commands.join('\n')));
    for (const QString& captions : {QStringLiteral("fr"), QStringLiteral("de")}) {
        // The last STOR or RNTO of each captions file, so that a final rename counts too, must
        // come before the first page command.
        const int stored =
            lastOf(QStringLiteral("^(STOR|RNTO) .*my_clip\\.%1\\.vtt$").arg(captions));
        QVERIFY2(stored > 0 && stored < firstPage, qPrintable(commands.join('\n')));
    }
}

// The test runs without a GUI application object.
QTEST_GUILESS_MAIN(TestPublishCommand)
#include "tst_publishcommand.moc"
