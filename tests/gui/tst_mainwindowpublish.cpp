// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "captionmedia.h"
#include "encoding/videoencoderparameters.h"
#include "ffmpegwrapper.h"
#include "filetree.h"
#include "ftpserverfixture.h"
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
#include "publish/ftplocationstore.h"
#include "publish/passwordcipher.h"
#include "publish/publishplan.h"
#include "sshdfixture.h"
#include "temporaryfolder.h"
#include "testmedia.h"
#include "util/appidentity.h"
#include "videopreview.h"
#include "widgetlookup.h"
#include "windowconversion.h"
#include "windowenvironment.h"
#include "windowtestmain.h"
#include "wizarddriver.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <utility>

namespace P = VideoEncoderParameters;

namespace {
ModalAnswers::Answer toPage(const QString& page)
{
    return [page](QWidget* dialog) {
        publishTo(dialog, "rbPublishToHTML");
        widget<QComboBox>(*dialog, "edPublishHTML")->setEditText(page);
        widget<QCheckBox>(*dialog, "cbOpenAfterPublish")->setChecked(true);
        widget<QPushButton>(*dialog, "pushButton")->click();
    };
}

// The server as the only saved FTP location, with its password enciphered as
// the location manager keeps it.
void saveFtpLocation(const FtpServerFixture& server)
{
    QSettings settings;
    // Nothing of a location saved before stays with this one.
    settings.remove(QStringLiteral("FtpList"));
    settings.beginWriteArray(QStringLiteral("FtpList"), 1);
    settings.setArrayIndex(0);
    settings.setValue(QStringLiteral("Name"), QStringLiteral("Test server"));
    settings.setValue(QStringLiteral("Host"), server.host());
    settings.setValue(QStringLiteral("Port"), server.port());
    settings.setValue(QStringLiteral("User"), server.user());
    settings.setValue(QStringLiteral("Password"), encrypt(server.password()));
    settings.endArray();
}

void toServer(QWidget* dialog)
{
    publishTo(dialog, "rbPublishToFtp");
    widget<QComboBox>(*dialog, "cbFtp")->setCurrentIndex(0);
    widget<QLineEdit>(*dialog, "edFtpFolder")->setText(QStringLiteral("videos"));
    widget<QPushButton>(*dialog, "pushButton")->click();
}

// Places the new block after the page's element "outro" and saves.
void afterOutro(QWidget* dialog)
{
    WizardDriver driver(*qobject_cast<HtmlInserter*>(dialog));
    QVERIFY(driver.waitForPage());
    QVERIFY(driver.selectId(QStringLiteral("outro")));
    driver.click(QStringLiteral("toolButton_InsertAfter"));
    driver.click(QStringLiteral("toolButton_Publish"));
}

QJsonObject probe(const QString& root, const QString& page, QString* diagnostics)
{
    LoopbackHttpServer server(root);
    if (!server.start())
        return QJsonObject();
    return probePage(server, page, QStringList(), diagnostics);
}
} // namespace

// Publishing from the main window, from a video converted with Start to a
// page that plays; each Start after the first takes every format from the
// cache and goes straight on to publishing: the publish dialog answered as a user would, the job
// behind the progress dialog, the page insertion wizard, the desktop's handler, and the published
// pages in headless Chromium.
class TestMainWindowPublish : public QObject
{
    Q_OBJECT
public:
    explicit TestMainWindowPublish(WindowEnvironment& environment)
        : m_environment(environment)
    { }

private slots:
    void initTestCase();
    void init();
    void publishToFolder();
    void mediaNamesSayWhatTheyHold();
    void pageOfAnotherVideoIsReplacedOnlyWhenAllowed_data();
    void pageOfAnotherVideoIsReplacedOnlyWhenAllowed();
    void uploadToFtp();
    void uploadToSftp();
    void uploadFailureNamesTheFile();
    void uploadCancelledMidFile();
    void uploadOfAVanishedFile();
    void insertIntoPage();
    void failedInsertLeavesThePage();
    void nothingPublished_data();
    void nothingPublished();
    void spoiltOwnPosterGivesWayToTheFrame_data();
    void spoiltOwnPosterGivesWayToTheFrame();
    void captionsGoWithTheVideo();
    void failedCaptionsStopThePublish();

private:
    void openConverted(MainWindow& window);
    QSharedPointer<Project> storedProject() const;

    WindowEnvironment& m_environment;
    TemporaryFolder m_videos;
    QString m_video;
    QMap<QString, QString> m_converted; // format key → encoded file
    OpenedFiles m_opened;
};

void TestMainWindowPublish::initTestCase()
{
    QVERIFY2(QFile::exists(HeadlessChromium::program()), "chromium is not installed");
    m_environment.reset();
    QVERIFY(!installFfmpegWrapper(m_environment.resourcesPath()).isEmpty());
    m_video = m_videos.filePath(QStringLiteral("clip.mp4"));
    QVERIFY(QFile::copy(TestMedia::h264Clip(QSize(320, 240), 3), m_video));

    // Converted by the window; the first publish dialog is closed.
    const QStringList formats {VIDEO_WEBM_FORMAT, VIDEO_MPEG4_FORMAT, VIDEO_LOW_MPEG4_FORMAT};
    QVariantMap parameters;
    {
        MainWindow window;
        window.newOrOpenVideo(m_video);
        chooseFormats(window, formats + QStringList {QStringLiteral("Flash")});
        DialogCloser closer;
        pressStart(window);
        QCOMPARE(closer.seen(), QStringList {QStringLiteral("PublishDlg")});
        parameters = window.getEncodingParameters();
    }
    parameters.insert(P::TARGET_SIZE, QSize(320, 240));
    m_converted = convertedFiles(*storedProject()->getVideoCache(), parameters, formats);
    QCOMPARE(m_converted.keys(),
             QStringList({VIDEO_LOW_MPEG4_FORMAT, VIDEO_MPEG4_FORMAT, VIDEO_WEBM_FORMAT}));
}

void TestMainWindowPublish::init()
{
    m_opened.urls.clear();
}

// Opens the video and waits for its poster frame.
void TestMainWindowPublish::openConverted(MainWindow& window)
{
    window.newOrOpenVideo(m_video);
    auto* preview = widget<VideoPreview>(window, "previewFrame");
    QTRY_VERIFY_WITH_TIMEOUT(!preview->pixmap(Qt::ReturnByValue).isNull(), 20000);
}

QSharedPointer<Project> TestMainWindowPublish::storedProject() const
{
    return ProjectLibrary().store()->findProject(m_video);
}

void TestMainWindowPublish::publishToFolder()
{
    TemporaryFolder site;
    {
        MainWindow window;
        openConverted(window);
        QCOMPARE(startAndPublish(window, toFolder(site.path())), QStringList());
    }
    QCOMPARE(m_opened.urls, QList<QUrl> {QUrl::fromLocalFile(site.filePath("index-howto.html"))});
    const QString media = QStringLiteral("index.files/vudi5dozur/");
    QCOMPARE(
        filesUnder(site.path()),
        QStringList({"index-howto.html", "index.files/vudi5dozur/.htaccess",
                     "index.files/vudi5dozur/clip.jpg", "index.files/vudi5dozur/clip.m4v",
                     "index.files/vudi5dozur/clip.mp4", "index.files/vudi5dozur/clip.webm",
                     "index.files/vudi5dozur/fullscreen.png", "index.files/vudi5dozur/html5ext.js",
                     "index.files/vudi5dozur/plavex.swf", "index.html"}));
    QCOMPARE(fileContents(site.filePath(media + "clip.m4v")),
             fileContents(m_converted.value(VIDEO_MPEG4_FORMAT)));
    QCOMPARE(QImage(site.filePath(media + "clip.jpg"), "JPG").size(), QSize(320, 240));

    // Stored with the project: the next publish dialog shows these choices.
    const QVariantMap stored = storedProject()->settings().value(PUBLISH_PARAMETERS).toMap();
    QCOMPARE(stored.value(PUBLISH_TYPE).toString(), PUBLISH_TYPE_LOCAL);
    QCOMPARE(stored.value(PUBLISH_PATH).toString(), site.path());
    QCOMPARE(stored.value(VIDEO_SIZE).toSize(), QSize(320, 240));
    QVERIFY(!stored.contains(VIDEO_SOURCE));

    QString diagnostics;
    const QJsonObject seen = probe(site.path(), QStringLiteral("/index.html"), &diagnostics);
    QVERIFY2(!seen.isEmpty(), qPrintable(diagnostics));
    const QJsonObject video = seen.value("videos").toArray().at(0).toObject();
    QVERIFY2(video.value("videoWidth").toInt() > 0, qPrintable(QJsonDocument(seen).toJson()));
    QVERIFY(video.value("error").isNull());
    QCOMPARE(video.value("poster").toString(), media + "clip.jpg");
    QCOMPARE(video.value("posterWidth").toInt(), 320);
}

// A video named after its format ("clip10.av1.mp4", as converted elsewhere)
// publishes files whose names say what each holds: AV1 in "clip10.av1.mp4",
// the low resolution H.264 in "clip10.mp4".
void TestMainWindowPublish::mediaNamesSayWhatTheyHold()
{
    TemporaryFolder site;
    const QString video = m_videos.filePath(QStringLiteral("clip10.av1.mp4"));
    QVERIFY(QFile::copy(TestMedia::h264Clip(QSize(160, 120), 1), video));
    {
        MainWindow window;
        window.newOrOpenVideo(video);
        auto* preview = widget<VideoPreview>(window, "previewFrame");
        QTRY_VERIFY_WITH_TIMEOUT(!preview->pixmap(Qt::ReturnByValue).isNull(), 20000);
        chooseFormats(window, {QStringLiteral("AV1"), QStringLiteral("LowMpeg")});
        QCOMPARE(startAndPublish(window, toFolder(site.path())), QStringList());
    }
    const QString media = site.filePath(QStringLiteral("index.files/vudi5dozur/"));
    const QMap<QString, QString> codecs {{QStringLiteral("clip10.av1.mp4"), QStringLiteral("av1")},
                                         {QStringLiteral("clip10.mp4"), QStringLiteral("h264")}};
    for (auto file = codecs.cbegin(); file != codecs.cend(); ++file) {
        const QJsonObject probed = TestMedia::probe(media + file.key());
        QCOMPARE(TestMedia::stream(probed, QStringLiteral("video"))
                     .value(QStringLiteral("codec_name"))
                     .toString(),
                 file.value());
    }
    QVERIFY(QFile::exists(media + QStringLiteral("clip10.jpg")));
}

// A page of the same name in the folder or on the server may be another
// video's: the user is asked, unless this video's last publish wrote it.
void TestMainWindowPublish::pageOfAnotherVideoIsReplacedOnlyWhenAllowed_data()
{
    QTest::addColumn<bool>("toFtp");

    QTest::newRow("folder") << false;
    QTest::newRow("FTP server") << true;
}

void TestMainWindowPublish::pageOfAnotherVideoIsReplacedOnlyWhenAllowed()
{
    QFETCH(bool, toFtp);

    TemporaryFolder site;
    FtpServerFixture server;
    ModalAnswers::Answer destination = toFolder(site.path());
    QString folder = site.path();
    if (toFtp) {
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        saveFtpLocation(server);
        destination = toServer;
        folder = server.localPath(QStringLiteral("/videos"));
        QVERIFY(QDir().mkpath(folder));
    }
    const QByteArray theirs = "<html><body>Another video</body></html>";
    const QString page = folder + QStringLiteral("/index.html");
    {
        QFile file(page);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(theirs), qint64(theirs.size()));
    }
    // The page as the question names it.
    const QString named =
        toFtp ? QStringLiteral("/videos/index.html") : QDir::toNativeSeparators(page);

    MainWindow window;
    openConverted(window);
    const auto publish = [&](QMessageBox::StandardButton answer) {
        ModalAnswers answers;
        answers.on(QStringLiteral("PublishDlg"), destination);
        answers.questionAnswer = answer;
        pressStart(window);
        return answers.messages;
    };

    QStringList messages = publish(QMessageBox::No);
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().contains(named), qPrintable(messages.first()));
    QCOMPARE(fileContents(page), theirs);
    QCOMPARE(filesUnder(folder), QStringList {QStringLiteral("index.html")});

    // Asked again: a refused publish is not this video's page.
    messages = publish(QMessageBox::Yes);
    QCOMPARE(messages.size(), 1);
    QVERIFY(fileContents(page) != theirs);
    QVERIFY(filesUnder(folder).contains(QStringLiteral("index-howto.html")));

    // Its own page goes without a question.
    QCOMPARE(publish(QMessageBox::No), QStringList());
}

void TestMainWindowPublish::uploadToFtp()
{
    FtpServerFixture server;
    QVERIFY2(server.start(), qPrintable(server.errorString()));
    saveFtpLocation(server);
    TemporaryFolder site;
    {
        MainWindow window;
        openConverted(window);
        QCOMPARE(startAndPublish(window, toFolder(site.path())), QStringList());
        QCOMPARE(startAndPublish(window, toServer), QStringList());
    }
    // Only the folder publish opens a page.
    QCOMPARE(m_opened.urls.size(), 1);
    const QString uploaded = server.localPath(QStringLiteral("/videos"));
    const QStringList files = filesUnder(site.path());
    QCOMPARE(filesUnder(uploaded), files);
    for (const QString& file : files)
        QVERIFY2(fileContents(uploaded + "/" + file) == fileContents(site.filePath(file)),
                 qPrintable(file));
}

// An SFTP location chosen in the publish dialog, logging in with the key of
// the user's SSH folder: the same files as a publish into a folder.
void TestMainWindowPublish::uploadToSftp()
{
    if (!SshdFixture::canRun())
        QSKIP("The SSH server of the tests needs root");
    SshdFixture sshd;
    QVERIFY2(sshd.start(), qPrintable(sshd.errorString()));
    QVERIFY(sshd.trustHostKey(true));
    FtpLocationStore({sshd.location(QStringLiteral("Shell account"))}).save();
    const QString folder = sshd.serverPath(QStringLiteral("/www/videos"));
    const ModalAnswers::Answer toSshServer = [&folder](QWidget* dialog) {
        publishTo(dialog, "rbPublishToFtp");
        auto* locations = widget<QComboBox>(*dialog, "cbFtp");
        locations->setCurrentIndex(locations->findText(QStringLiteral("Shell account")));
        widget<QLineEdit>(*dialog, "edFtpFolder")->setText(folder);
        widget<QPushButton>(*dialog, "pushButton")->click();
    };
    TemporaryFolder site;
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(QFileInfo(sshd.sshFolder()).path()));
    QStringList shown;
    {
        MainWindow window;
        openConverted(window);
        QCOMPARE(startAndPublish(window, toFolder(site.path())), QStringList());
        shown = startAndPublish(window, toSshServer);
    }
    qputenv("HOME", home);
    QCOMPARE(shown, QStringList());
    const QString uploaded = sshd.localPath(QStringLiteral("/www/videos"));
    const QStringList files = filesUnder(site.path());
    QCOMPARE(filesUnder(uploaded), files);
    for (const QString& file : files)
        QVERIFY2(fileContents(uploaded + "/" + file) == fileContents(site.filePath(file)),
                 qPrintable(file));
    const QVariantMap stored = storedProject()->settings().value(PUBLISH_PARAMETERS).toMap();
    QCOMPARE(stored.value(PUBLISH_FTP_SERVER).toUrl().scheme(), QStringLiteral("sftp"));
}

// Cancel in the progress dialog stops the upload in the middle of a file: a
// server that reads slowly keeps the first media file in flight.
// A server that runs out of space: the message names the file and the
// folder besides the server's words, and nothing cut is left there.
void TestMainWindowPublish::uploadFailureNamesTheFile()
{
    FtpServerFixture server;
    server.setFileSizeLimit(10000);
    QVERIFY2(server.start(), qPrintable(server.errorString()));
    saveFtpLocation(server);
    QStringList messages;
    {
        MainWindow window;
        openConverted(window);
        messages = startAndPublish(window, toServer);
    }
    QCOMPARE(messages.size(), 1);
    QVERIFY2(QRegularExpression(QStringLiteral("^Storing \\S+ in the folder /videos\\S* failed:\\n"
                                               "Uploading file failed:\\n.*transfer aborted"))
                 .match(messages.first())
                 .hasMatch(),
             qPrintable(messages.first()));
    const QStringList files = filesUnder(server.localPath(QStringLiteral("/videos")));
    QVERIFY2(std::none_of(files.cbegin(), files.cend(),
                          [](const QString& file) { return file.endsWith(".part"); }),
             qPrintable(files.join(' ')));
}

void TestMainWindowPublish::uploadCancelledMidFile()
{
    FtpServerFixture server;
    server.setReadLimit(20000);
    QVERIFY2(server.start(), qPrintable(server.errorString()));
    saveFtpLocation(server);

    MainWindow window;
    openConverted(window);
    const QString uploaded = server.localPath(QStringLiteral("/videos"));
    // The first bytes of a video have reached the server under its temporary
    // name. The server takes 64 KiB at a time: a file seen in flight with
    // its last ones may well be stored whole before Cancel is clicked, while
    // the rest of a video after its first 64 KiB takes seconds at this speed.
    for (const QString& converted : std::as_const(m_converted))
        QVERIFY2(QFileInfo(converted).size() > 100000, qPrintable(converted));
    const QRegularExpression videoInFlight(QStringLiteral("\\.(mp4|m4v|webm|ogv)\\.part$"));
    const auto fileInFlight = [&uploaded, &videoInFlight] {
        const QStringList files = filesUnder(uploaded);
        return std::any_of(files.cbegin(), files.cend(), [&](const QString& file) {
            const qint64 size = QFileInfo(uploaded + QLatin1Char('/') + file).size();
            return file.contains(videoInFlight) && size > 0 && size <= 65536;
        });
    };
    QElapsedTimer sinceCancel;
    ModalAnswers answers;
    answers.on(QStringLiteral("PublishDlg"), toServer);
    answers.on(QStringLiteral("ProgressDlg"), [&](QWidget* dialog) {
        QTRY_VERIFY_WITH_TIMEOUT(fileInFlight(), 30000);
        QVERIFY(dialog->isVisible());
        sinceCancel.start();
        QTest::mouseClick(widget<QPushButton>(*dialog, "btnCancel"), Qt::LeftButton);
    });
    pressStart(window);
    QVERIFY(sinceCancel.isValid());
    // Far sooner than the rest of the upload would take at this speed, even
    // on a loaded machine.
    const qint64 stopped = sinceCancel.elapsed();
    qInfo("the publish ended %lld ms after Cancel", stopped);
    QVERIFY2(stopped < 5000, qPrintable(QString::number(stopped)));
    QCOMPARE(answers.messages, QStringList());
    // The pages go last: a cancelled publish leaves none behind, and no
    // media file under its own name is cut short.
    QVERIFY(!QFile::exists(uploaded + QStringLiteral("/index.html")));
    const QStringList files = filesUnder(uploaded);
    // The file in flight was stored under its temporary name and never
    // renamed, proof that Cancel came in the middle of it; its cut copy was
    // removed.
    QVERIFY2(std::none_of(files.cbegin(), files.cend(),
                          [](const QString& file) { return file.endsWith(".part"); }),
             qPrintable(files.join(' ')));
    const QStringList commands = server.commands();
    const QString inFlight =
        commands.filter(QRegularExpression(QStringLiteral("^STOR "))).last().mid(5);
    QVERIFY(inFlight.endsWith(QStringLiteral(".part")));
    QVERIFY(!commands.contains(QStringLiteral("RNFR ") + inFlight));
    QCOMPARE(commands.last(), QStringLiteral("DELE ") + inFlight);
    for (const QString& file : files) {
        if (QFileInfo(file).fileName().startsWith(QLatin1Char('.')))
            continue;
        const QString name = QFileInfo(file).fileName();
        const auto original =
            std::find_if(m_converted.cbegin(), m_converted.cend(), [&name](const QString& path) {
                return QFileInfo(path).suffix() == QFileInfo(name).suffix();
            });
        if (original != m_converted.cend())
            QCOMPARE(QFileInfo(uploaded + "/" + file).size(), QFileInfo(*original).size());
    }
}

// A converted file that is gone by the time it is uploaded: the server has
// nothing to say about it, and the message names the file.
void TestMainWindowPublish::uploadOfAVanishedFile()
{
    FtpServerFixture server;
    QVERIFY2(server.start(), qPrintable(server.errorString()));
    saveFtpLocation(server);
    const QString mp4 = m_converted.value(VIDEO_MPEG4_FORMAT);
    const QString away = mp4 + QStringLiteral(".away");
    QStringList messages;
    {
        MainWindow window;
        openConverted(window);
        // Moved away after the pass took it from the cache, and back after
        // the publish, with its time: the cache still knows it.
        messages = startAndPublish(window, [&](QWidget* dialog) {
            QVERIFY(QFile::rename(mp4, away));
            toServer(dialog);
        });
    }
    QVERIFY(QFile::rename(away, mp4));
    QCOMPARE(messages, QStringList {QStringLiteral("Failed to read the file '%1'").arg(mp4)});
    QVERIFY(m_opened.urls.isEmpty());
    QVERIFY(!QFile::exists(server.localPath(QStringLiteral("/videos/index.html"))));
}

void TestMainWindowPublish::insertIntoPage()
{
    // A page that already holds one video block, with its media in place.
    TemporaryFolder site;
    const QString page = site.writeFile(QStringLiteral("single.html"), fixture("single.html"));
    const QString earlier = QStringLiteral("single.files/vudi5dozur/");
    QVERIFY(QDir().mkpath(site.filePath(earlier)));
    QVERIFY(
        QFile::copy(m_converted.value(VIDEO_MPEG4_FORMAT), site.filePath(earlier + "clip.m4v")));
    QVERIFY(
        QFile::copy(m_converted.value(VIDEO_WEBM_FORMAT), site.filePath(earlier + "clip.webm")));
    {
        MainWindow window;
        openConverted(window);
        QCOMPARE(startAndPublish(window, toPage(page), afterOutro), QStringList());
    }
    QCOMPARE(m_opened.urls, QList<QUrl> {QUrl::fromLocalFile(page)});
    QVERIFY(QFile::exists(page + ".bak"));
    const QString media = QStringLiteral("single.files/vudi5dozur1/");
    QCOMPARE(filesUnder(site.filePath(media)),
             QStringList({".htaccess", "clip.jpg", "clip.m4v", "clip.mp4", "clip.webm",
                          "fullscreen.png", "html5ext.js", "plavex.swf"}));
    const QString edited = QString::fromUtf8(fileContents(page));
    QVERIFY(edited.contains(QStringLiteral("src=\"") + media + "clip.m4v\""));
    QVERIFY(!edited.contains(QStringLiteral("SUFFIX")));
    QVERIFY(edited.indexOf(media) > edited.indexOf(QStringLiteral("id=\"outro\"")));

    QString diagnostics;
    const QJsonObject seen = probe(site.path(), QStringLiteral("/single.html"), &diagnostics);
    QVERIFY2(!seen.isEmpty(), qPrintable(diagnostics));
    const QJsonArray videos = seen.value("videos").toArray();
    QCOMPARE(videos.size(), 2);
    const QJsonObject inserted = videos.at(1).toObject();
    QVERIFY2(inserted.value("currentSrc").toString().contains(media),
             qPrintable(QJsonDocument(seen).toJson()));
    QVERIFY(inserted.value("videoWidth").toInt() > 0);
    QVERIFY(inserted.value("error").isNull());
    QCOMPARE(inserted.value("posterWidth").toInt(), 320);
}

// The page is written after the video's files: when they cannot be copied,
// the user's page stays as it was.
void TestMainWindowPublish::failedInsertLeavesThePage()
{
    TemporaryFolder site;
    const QByteArray original = fixture("single.html");
    const QString page = site.writeFile(QStringLiteral("single.html"), original);
    // A file where the page's folder of media goes.
    QVERIFY(!site.writeFile(QStringLiteral("single.files"), "in the way").isEmpty());
    QStringList messages;
    {
        MainWindow window;
        openConverted(window);
        messages = startAndPublish(window, toPage(page), afterOutro);
    }
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().contains(site.filePath(QStringLiteral("single.files/"))),
             qPrintable(messages.first()));
    QCOMPARE(fileContents(page), original);
    QVERIFY(!QFile::exists(page + ".bak"));
    QVERIFY(m_opened.urls.isEmpty());
}

void TestMainWindowPublish::nothingPublished_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("place");
    QTest::addColumn<bool>("batch");
    QTest::addColumn<QStringList>("messages");
    // The title of the box, which warns.
    QTest::addColumn<QString>("title");

    const QString missing = QStringLiteral("/nonexistent/page.html");
    QTest::newRow("dialog closed") << ""
                                   << "" << false << QStringList() << "";
    QTest::newRow("no page given") << "rbPublishToHTML"
                                   << "" << false << QStringList() << "";
    QTest::newRow("page missing")
        << "rbPublishToHTML" << missing << false
        << QStringList {QStringLiteral("The page '%1' cannot be found.").arg(missing)}
        << "Page not found";
    QTest::newRow("insert in batch mode")
        << "rbPublishToHTML" << missing << true
        << QStringList {QStringLiteral(
               "In batch mode the videos cannot be inserted into a page: publish them to a "
               "folder or a server, or switch batch mode off.")}
        << "Not published";
    // The folder lies under a file: it cannot be made. The text names it,
    // followed by the place of the first file in it.
    QTest::newRow("folder cannot be made")
        << "rbPublishToFolder" << QStringLiteral("in the way/site") << false
        << QStringList {QStringLiteral("Failed to create the directory '%1/in the way/site")}
        << "Publishing failed";
}

void TestMainWindowPublish::nothingPublished()
{
    QFETCH(QString, method);
    QFETCH(QString, place);
    QFETCH(bool, batch);
    QFETCH(QStringList, messages);
    QFETCH(QString, title);

    TemporaryFolder site;
    if (method == QLatin1String("rbPublishToFolder")) {
        QVERIFY(!site.writeFile(QStringLiteral("in the way"), "a file").isEmpty());
        place = site.filePath(place);
        messages = QStringList {messages.first().arg(site.path())};
    }
    MainWindow window;
    openConverted(window);
    widget<QAction>(window, "actBatchMode")->setChecked(batch);
    QCOMPARE(window.isBatchMode(), batch);
    ModalAnswers answers;
    answers.on(QStringLiteral("PublishDlg"), [&](QWidget* dialog) {
        if (method.isEmpty()) {
            qobject_cast<QDialog*>(dialog)->reject();
            return;
        }
        publishTo(dialog, qPrintable(method));
        widget<QComboBox>(*dialog, "edPublishHTML")->setEditText(place);
        widget<QComboBox>(*dialog, "edPublishFolder")->setEditText(place);
        widget<QPushButton>(*dialog, "pushButton")->click();
    });
    pressStart(window);
    if (method == QLatin1String("rbPublishToFolder")) {
        QCOMPARE(answers.messages.size(), 1);
        QVERIFY2(answers.messages.first().startsWith(messages.first()),
                 qPrintable(answers.messages.first()));
    } else {
        QCOMPARE(answers.messages, messages);
    }
    QCOMPARE(answers.titles, messages.isEmpty() ? QStringList() : QStringList {title});
    for (const QMessageBox::Icon icon : std::as_const(answers.icons))
        QCOMPARE(icon, QMessageBox::Warning);
    QCOMPARE(m_opened.urls, QList<QUrl>());
    widget<QAction>(window, "actBatchMode")->setChecked(false);
}

void TestMainWindowPublish::spoiltOwnPosterGivesWayToTheFrame_data()
{
    QTest::addColumn<bool>("tickedWhenSaved");

    QTest::newRow("ticked after opening") << false;
    QTest::newRow("ticked when the project was saved") << true;
}

void TestMainWindowPublish::spoiltOwnPosterGivesWayToTheFrame()
{
    QFETCH(bool, tickedWhenSaved);
    {
        const QSharedPointer<Project> project = storedProject();
        project->rsettings().insert(VIDEO_CUSTOM_POSTER, m_videos.filePath("gone.png"));
        project->rsettings().insert(VIDEO_USE_CUSTOM_POSTER, tickedWhenSaved);
        QVERIFY(ProjectLibrary().record(project));
    }
    TemporaryFolder site;
    {
        MainWindow window;
        // A poster image that is gone is told, and the frame stays the poster.
        {
            ModalAnswers answers;
            openConverted(window);
            if (!tickedWhenSaved)
                widget<QCheckBox>(window, "cbCustomPoster")->click();
            QTRY_COMPARE(answers.icons.size(), 1);
            QCOMPARE(answers.icons, QVector<QMessageBox::Icon> {QMessageBox::Warning});
            QVERIFY2(answers.messages.first().contains(m_videos.filePath("gone.png")),
                     qPrintable(answers.messages.first()));
        }
        QVERIFY(!widget<QCheckBox>(window, "cbCustomPoster")->isChecked());
        QCOMPARE(startAndPublish(window, toFolder(site.path())), QStringList());
    }
    QVERIFY(QFile::exists(site.filePath("index.files/vudi5dozur/clip.m4v")));
    const QImage poster(site.filePath("index.files/vudi5dozur/clip.jpg"));
    QCOMPARE(poster.size(), QSize(320, 240));
    QVERIFY(fileContents(site.filePath("index.html"))
                .contains(" poster=\"index.files/vudi5dozur/clip.jpg\" "));
}

namespace {
// The row of the caption list that begins with the text.
QListWidgetItem* captionRow(QWidget& window, const QString& start)
{
    auto* list = widget<QListWidget>(window, "captionTracks");
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->text().startsWith(start))
            return list->item(row);
    }
    return nullptr;
}

// A video carrying German SubRip and French ASS captions, with English ones
// in a file beside it.
QString captionedVideo(TemporaryFolder& folder)
{
    const QString clip = CaptionMedia::clip({{CaptionMedia::subRip(), "srt", "srt", "ger", ""},
                                             {CaptionMedia::assScript(), "ass", "ass", "fre", ""}},
                                            QStringLiteral("mkv"), 3);
    const QString video = folder.filePath(QStringLiteral("talk.mkv"));
    if (clip.isEmpty() || !QFile::copy(clip, video) ||
        folder.writeFile(QStringLiteral("talk.en.srt"), CaptionMedia::subRip()).isEmpty())
        return QString();
    return video;
}
} // namespace

void TestMainWindowPublish::captionsGoWithTheVideo()
{
    TemporaryFolder videos;
    const QString video = captionedVideo(videos);
    QVERIFY(!video.isEmpty());
    TemporaryFolder site;
    {
        MainWindow window;
        window.newOrOpenVideo(video);
        chooseFormats(window, {VIDEO_WEBM_FORMAT});
        QListWidgetItem* french = captionRow(window, QStringLiteral("Français"));
        QVERIFY(french);
        QCOMPARE(french->checkState(), Qt::Checked);
        french->setCheckState(Qt::Unchecked);
        QCOMPARE(startAndPublish(window, toFolder(site.path())), QStringList());
    }
    const QString media = QStringLiteral("index.files/vudi5dozur/");
    const QStringList published = filesUnder(site.path());
    QVERIFY2(published.contains(media + "talk.de.vtt") && published.contains(media + "talk.en.vtt"),
             qPrintable(published.join(' ')));
    QCOMPARE(published.filter(QStringLiteral(".vtt")).size(), 2);
    QVERIFY(fileContents(site.filePath(media + "talk.en.vtt")).startsWith("WEBVTT"));
    // The captions follow the source, one after the other, one of them
    // marked to be shown first.
    const QString page = QString::fromUtf8(fileContents(site.filePath("index.html")));
    const QRegularExpression track(QStringLiteral(
        "<source [^\n]*\r\n<track kind=\"subtitles\" src=\"index.files/vudi5dozur/talk.de.vtt\" "
        "srclang=\"de\" label=\"Deutsch\"( default=\"default\")? />\r\n<track kind=\"subtitles\" "
        "src=\"index.files/vudi5dozur/talk.en.vtt\" srclang=\"en\" label=\"English\"( "
        "default=\"default\")? />\r\n(<object |</video>)"));
    const QRegularExpressionMatch tracks = track.match(page);
    QVERIFY2(tracks.hasMatch(), qPrintable(page));
    QCOMPARE(int(tracks.captured(1).isEmpty()) + int(tracks.captured(2).isEmpty()), 1);

    // The project keeps the choice, and the cache the files: the next Start
    // runs no encoder.
    TemporaryFolder runs;
    qputenv("TOVALUMEN_TEST_RUNS", runs.filePath(QStringLiteral("runs")).toLocal8Bit());
    TemporaryFolder again;
    {
        MainWindow window;
        window.newOrOpenVideo(video);
        QCOMPARE(captionRow(window, QStringLiteral("Français"))->checkState(), Qt::Unchecked);
        QCOMPARE(captionRow(window, QStringLiteral("English"))->checkState(), Qt::Checked);
        QCOMPARE(startAndPublish(window, toFolder(again.path())), QStringList());
    }
    qunsetenv("TOVALUMEN_TEST_RUNS");
    QCOMPARE(fileContents(runs.filePath(QStringLiteral("runs"))), QByteArray());
    QCOMPARE(fileContents(again.filePath(media + "talk.de.vtt")),
             fileContents(site.filePath(media + "talk.de.vtt")));
}

void TestMainWindowPublish::failedCaptionsStopThePublish()
{
    TemporaryFolder videos;
    const QString video = captionedVideo(videos);
    QVERIFY(!video.isEmpty());
    MainWindow window;
    window.newOrOpenVideo(video);
    chooseFormats(window, {VIDEO_WEBM_FORMAT});
    qputenv("TOVALUMEN_TEST_FAIL", "vtt");
    DialogCloser dialogs;
    pressStart(window);
    qunsetenv("TOVALUMEN_TEST_FAIL");
    // An error window for each of the video's own tracks; no publish dialog.
    QCOMPARE(dialogs.seen(),
             (QStringList {QStringLiteral("ErrorWindowDlg"), QStringLiteral("ErrorWindowDlg")}));
    QVERIFY(isMarkedConverted(window, VIDEO_WEBM_FORMAT));
}

WINDOW_TEST_MAIN(TestMainWindowPublish)
#include "tst_mainwindowpublish.moc"
