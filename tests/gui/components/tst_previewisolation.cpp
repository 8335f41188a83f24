// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
// The wizard's preview shows the page with the files of its own folder only:
// it runs none of the page's scripts, never reaches the network nor a file
// out of the folder, and never leaves the page it was given.
#include "components/previewbridge.h"
#include "components/previewpage.h"
#include "loopbackhttpserver.h"
#include "temporaryfolder.h"
#include "wizarddriver.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMutex>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

namespace {
QMutex debugMutex;
QStringList debugLines;

void collectDebugLines(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtDebugMsg)
        return;
    QMutexLocker lock(&debugMutex);
    debugLines << message;
}

QByteArray remotePage(const QString& name, const LoopbackHttpServer& server, const QString& query)
{
    return fixture(name)
        .replace("@SERVER@", server.baseUrl().toLatin1())
        .replace("@QUERY@", query.toLatin1());
}

bool writePicture(const QString& path, int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    return picture.save(path);
}

// The natural width of each picture of the preview, by id (0: not loaded).
int pictureWidth(const WizardDriver& driver, const QString& id)
{
    return driver.evaluate(QStringLiteral("document.getElementById('%1').naturalWidth").arg(id))
        .toInt();
}

// The page's connections to the server, counted as they come.
class ConnectionCount
{
public:
    explicit ConnectionCount(LoopbackHttpServer& server)
    {
        QObject::connect(&server, &QTcpServer::newConnection, [this] { ++m_count; });
    }
    int count() const { return m_count; }

private:
    int m_count = 0;
};
} // namespace

class TestPreviewIsolation : public QObject
{
    Q_OBJECT
private slots:
    void remoteResourcesAreNeverRequested();
    void pageScriptsDoNotRunNorReachOut();
    void previewKeepsItsPage_data();
    void previewKeepsItsPage();
};

void TestPreviewIsolation::remoteResourcesAreNeverRequested()
{
    LoopbackHttpServer server;
    QVERIFY(server.start());
    ConnectionCount connections(server);
    TemporaryFolder folder;
    QVERIFY(writePicture(folder.filePath(QStringLiteral("local.png")), 37, 23));
    const QString path = folder.writeFile(
        QStringLiteral("page.html"),
        remotePage(QStringLiteral("network.html"), server, QStringLiteral("?wizard")));

    {
        QMutexLocker lock(&debugMutex);
        debugLines.clear();
    }
    const QtMessageHandler previous = qInstallMessageHandler(collectDebugLines);
    runWizard(
        path,
        [&](WizardDriver& driver) {
            driver.wizard().resize(1000, 800);
            // Local files are served: the picture has its own size.
            QCOMPARE(pictureWidth(driver, QStringLiteral("localpicture")), 37);
            QCOMPARE(driver.rectInView(QStringLiteral("#localpicture")).height(), 23);
            const QUrl shown = driver.page()->url();
            // A click on a link selects it and goes nowhere.
            auto* page = qobject_cast<PreviewPage*>(driver.page());
            QVERIFY(page);
            QSignalSpy refused(page, &PreviewPage::navigationRefused);
            driver.press(QStringLiteral("#link"));
            QTRY_COMPARE(driver.tree()->currentItem(), driver.itemWithId(QStringLiteral("link")));
            QVERIFY(refused.count() > 0 || refused.wait(30000));
            QCOMPARE(driver.page()->url(), shown);
            QVERIFY(driver.exists(QStringLiteral("#local")));
            QVERIFY(driver.selectId(QStringLiteral("first")));
            driver.click(QStringLiteral("toolButton_InsertAfter"));
            QVERIFY(driver.undo());
            QCOMPARE(driver.page()->url(), shown);
        },
        Ending::Cancel);
    qInstallMessageHandler(previous);
    QCOMPARE(server.requests(), QStringList());
    QCOMPARE(connections.count(), 0);
    // Scripts are off, so the script is not even asked for.
    {
        QMutexLocker lock(&debugMutex);
        for (const char* file : {"/style.css", "/picture.png", "/frame.html"}) {
            const QString url = server.baseUrl() + QLatin1String(file) + QStringLiteral("?wizard");
            QVERIFY2(debugLines.contains(QStringLiteral("skipping \"%1\" \"http\"").arg(url)),
                     qPrintable(debugLines.join(QLatin1Char('\n'))));
        }
    }

    // The same page in a plain page does reach the server, so the silence
    // above is the wizard's doing.
    const QString control = folder.writeFile(
        QStringLiteral("control.html"),
        remotePage(QStringLiteral("network.html"), server, QStringLiteral("?plain")));
    QWebEngineProfile profile;
    QWebEnginePage plain(&profile);
    plain.settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    QSignalSpy loaded(&plain, &QWebEnginePage::loadFinished);
    plain.load(QUrl::fromLocalFile(control));
    QVERIFY(loaded.wait(30000));
    QTRY_VERIFY_WITH_TIMEOUT(server.requests().size() >= 4, 30000);
}

void TestPreviewIsolation::pageScriptsDoNotRunNorReachOut()
{
    LoopbackHttpServer server;
    QVERIFY(server.start());
    ConnectionCount connections(server);
    TemporaryFolder outer;
    QVERIFY(writePicture(outer.filePath(QStringLiteral("outside.png")), 41, 17));
    QVERIFY(QDir(outer.path()).mkdir(QStringLiteral("site")));
    const QString site = outer.filePath(QStringLiteral("site"));
    QVERIFY(writePicture(site + QStringLiteral("/local.png"), 37, 23));
    QVERIFY(QFile::link(outer.filePath(QStringLiteral("outside.png")),
                        site + QStringLiteral("/link.png")));
    QByteArray content =
        remotePage(QStringLiteral("isolation.html"), server, QStringLiteral("?wizard"));
    content.replace("@OUTSIDE@",
                    QUrl::fromLocalFile(outer.filePath(QStringLiteral("outside.png"))).toEncoded());
    QFile page(site + QStringLiteral("/page.html"));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write(content);
    page.close();

    runWizard(
        page.fileName(),
        [&](WizardDriver& driver) {
            // The page is shown, with the pictures of its folder.
            QCOMPARE(pictureWidth(driver, QStringLiteral("localpicture")), 37);
            QVERIFY(driver.itemWithId(QStringLiteral("form")));
            // Not one of the page's scripts ran: the inline one, the onload
            // handler, the form's submission on load.
            QVERIFY(
                driver.attribute(QStringLiteral("html"), QStringLiteral("data-script")).isNull());
            QVERIFY(
                driver.attribute(QStringLiteral("body"), QStringLiteral("data-onload")).isNull());
            QCOMPARE(driver.page()->url().fileName(), QStringLiteral("page.html"));
            // Files out of the folder stay out: by "..", encoded or not, by
            // a link pointing out, by a file address.
            for (const char* id : {"up", "encodedup", "link", "absolute"})
                QVERIFY2(pictureWidth(driver, QString::fromLatin1(id)) == 0, id);
        },
        Ending::Cancel);
    QCOMPARE(server.requests(), QStringList());
    QCOMPARE(connections.count(), 0);
}

void TestPreviewIsolation::previewKeepsItsPage_data()
{
    QTest::addColumn<QString>("refresh");
    QTest::addColumn<QString>("pressed");
    QTest::newRow("a refresh the page asks for")
        << "<meta http-equiv=\"refresh\" content=\"0;url=elsewhere.html\">" << QString();
    QTest::newRow("a form submitted by a click") << QString() << "#submit";
}

void TestPreviewIsolation::previewKeepsItsPage()
{
    QFETCH(QString, refresh);
    QFETCH(QString, pressed);
    TemporaryFolder folder;
    folder.writeFile(QStringLiteral("elsewhere.html"), fixture(QStringLiteral("elsewhere.html")));
    const QString path = folder.writeFile(
        QStringLiteral("page.html"),
        fixture(QStringLiteral("navigation.html")).replace("@REFRESH@", refresh.toLatin1()));
    HtmlInserter wizard;
    auto* page = qobject_cast<PreviewPage*>(HtmlInserterTest::bridge(wizard)->page());
    QVERIFY(page);
    // Asked for from the start: a refresh may come before the tree is built.
    QSignalSpy refused(page, &PreviewPage::navigationRefused);
    const auto check = [&] {
        WizardDriver driver(wizard);
        QVERIFY(driver.waitForPage());
        driver.wizard().resize(1000, 800);
        const QUrl shown = driver.page()->url();
        const int items = driver.items().size();
        if (!pressed.isEmpty()) {
            const QPoint centre = driver.rectInView(pressed).center();
            QTest::mouseClick(driver.input(), Qt::LeftButton, {}, centre);
        }
        // The engine asks before it leaves; the answer was no.
        QVERIFY(refused.count() > 0 || refused.wait(30000));
        QVERIFY2(refused.constFirst().constFirst().toUrl().fileName() ==
                     QStringLiteral("elsewhere.html"),
                 qPrintable(refused.constFirst().constFirst().toUrl().toString()));
        QVERIFY(driver.settle());
        QCOMPARE(driver.page()->url(), shown);
        QVERIFY(!driver.exists(QStringLiteral("#elsewhere")));
        QVERIFY(driver.exists(QStringLiteral("#last")));
        QCOMPARE(driver.items().size(), items);
        QVERIFY(driver.selectId(QStringLiteral("last")));
    };
    QTimer::singleShot(0, &wizard, [&] {
        check();
        wizard.reject();
    });
    int result = 0;
    MessageCatcher catcher;
    QCOMPARE(wizard.pagePreInsert(QStringLiteral("TovaLumen"), path, &result), -1);
}

WIZARD_TEST_MAIN(TestPreviewIsolation)
#include "tst_previewisolation.moc"
