// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
// The wizard's preview shows real pages made by documentation tools (and a
// hand-written CSS-grid page) as headless Chromium does: the two screenshots
// at a 1024×768 viewport, scaled to 256×192 grey, have a structural
// similarity of at least 0.97, and the elements offered as places have the
// same boxes within two pixels. Scrollbars are hidden in both (Chromium's
// --hide-scrollbars, the preview's ShowScrollBars setting), so that the
// viewport is 1024 pixels wide in both.
//
// Chromium takes no screenshot with scripts switched off, so it is given a
// copy of the page whose scripts cannot run (their type says they are not
// scripts) and whose <noscript> content is shown as with scripts off: the
// head's is unwrapped, the body's becomes an element of no meaning. For the
// boxes, the copy also gets one script of ours that writes them into the
// document, which --dump-dom prints.
#include "imagesimilarity.h"
#include "temporaryfolder.h"
#include "wizarddriver.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidgetItem>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <csignal>
#include <functional>
#include <sys/types.h>
#include <unistd.h>

namespace {
const QSize VIEWPORT(1024, 768);
const QSize THUMBNAIL(256, 192);
const double LEAST_SIMILARITY = 0.97;
const int BOX_TOLERANCE = 2;

QString pagesFolder()
{
    return QStringLiteral(TOVALUMEN_TEST_DATA_DIR "/modern-pages");
}

// Every element of the body in the order the wizard numbers them (the body
// first, then depth first), each as [left, top, width, height] in the
// document, rounded to whole pixels.
const char* const BOXES = R"JS(
(function () {
  var body = document.querySelector('body'), out = [], stack = [body];
  while (stack.length) {
    var el = stack.pop(), b = el.getBoundingClientRect();
    out.push([Math.round(b.left + window.scrollX), Math.round(b.top + window.scrollY),
              Math.round(b.width), Math.round(b.height)]);
    for (var c = el.lastElementChild; c; c = c.previousElementSibling)
      stack.push(c);
  }
  return JSON.stringify(out);
})()
)JS";

bool copyFolder(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(source);
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(source, target))
            return false;
    }
    return true;
}

// The page as Chromium shows it with scripts off, with `ours` (a script) in
// its head when not empty.
QByteArray withoutScripts(QByteArray html, const QByteArray& ours)
{
    QString text = QString::fromUtf8(html);
    // A second type attribute is ignored, so the first one decides.
    text.replace(
        QRegularExpression(QStringLiteral("<script\\b"), QRegularExpression::CaseInsensitiveOption),
        QStringLiteral("<script type=\"text/x-not-run\""));
    const QRegularExpression bodyStart(QStringLiteral("<body\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    qsizetype split = text.indexOf(bodyStart);
    if (split < 0)
        split = text.size();
    QString head = text.left(split);
    QString body = text.mid(split);
    head.remove(QRegularExpression(QStringLiteral("</?noscript\\s*>"),
                                   QRegularExpression::CaseInsensitiveOption));
    body.replace(QRegularExpression(QStringLiteral("<(/?)noscript\\b"),
                                    QRegularExpression::CaseInsensitiveOption),
                 QStringLiteral("<\\1tl-noscript"));
    text = head + body;
    if (!ours.isEmpty()) {
        const QRegularExpression headStart(QStringLiteral("<head\\b[^>]*>"),
                                           QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch match = headStart.match(text);
        const qsizetype at = match.hasMatch() ? match.capturedEnd() : 0;
        text.insert(
            at, QStringLiteral("<script>") + QString::fromUtf8(ours) + QStringLiteral("</script>"));
    }
    return text.toUtf8();
}

// Runs headless Chromium at the viewport's size on the page with the
// arguments; its standard output. The browser's process group is ended
// after it.
QByteArray runChromium(const QString& pagePath, const QStringList& arguments, QString* errors,
                       const QSize& window = VIEWPORT)
{
    QTemporaryDir profile(QDir::tempPath() + QStringLiteral("/tovalumen-chromium-XXXXXX"));
    QProcess process;
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    process.start(
        QStringLiteral("/usr/bin/chromium"),
        QStringList {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
                     QStringLiteral("--disable-gpu"), QStringLiteral("--hide-scrollbars"),
                     QStringLiteral("--force-device-scale-factor=1"),
                     QStringLiteral("--disable-background-networking"),
                     QStringLiteral("--disable-component-update"), QStringLiteral("--no-first-run"),
                     QStringLiteral("--window-size=%1,%2").arg(window.width()).arg(window.height()),
                     QStringLiteral("--user-data-dir=") + profile.path()} +
            arguments + QStringList {QUrl::fromLocalFile(pagePath).toString()});
    const bool finished = process.waitForFinished(120000);
    const qint64 group = process.processId();
    if (!finished)
        process.kill();
    if (group > 0)
        ::kill(-static_cast<pid_t>(group), SIGKILL);
    process.waitForFinished(5000);
    if (errors)
        *errors = QString::fromLocal8Bit(process.readAllStandardError().right(2000));
    return finished ? process.readAllStandardOutput() : QByteArray();
}

QJsonArray boxesFrom(const QByteArray& json)
{
    return QJsonDocument::fromJson(json).array();
}

// Runs the wizard on the page with the preview's scrollbars hidden from the
// start (the setting takes effect when a page loads); `actions` runs once the
// page is shown, then the wizard is cancelled.
void showPage(const QString& pagePath, const std::function<void(WizardDriver&)>& actions)
{
    HtmlInserter wizard;
    WizardDriver driver(wizard);
    driver.page()->settings()->setAttribute(QWebEngineSettings::ShowScrollBars, false);
    MessageCatcher catcher;
    int result = 0;
    QTimer::singleShot(0, &wizard, [&] {
        if (driver.waitForPage())
            actions(driver);
        else
            QTest::qFail("the page was not loaded", __FILE__, __LINE__);
        if (wizard.isVisible())
            driver.click(QStringLiteral("toolButton_Cancel"));
    });
    wizard.pageInsertRun(QStringLiteral("TovaLumen"), QString(), QString(), pagePath, &result);
    if (!catcher.messages().isEmpty())
        QTest::qFail(qPrintable(catcher.messages().join(QLatin1Char('\n'))), __FILE__, __LINE__);
}
} // namespace

class TestPreviewFidelity : public QObject
{
    Q_OBJECT
private slots:
    void similarityMeasure();
    void previewShowsThePageAsChromium_data();
    void previewShowsThePageAsChromium();
};

// The measure itself: 1 for the same picture, less for a shifted one, far
// less for a different one.
void TestPreviewFidelity::similarityMeasure()
{
    QImage stripes(64, 48, QImage::Format_Grayscale8);
    for (int y = 0; y < stripes.height(); ++y)
        for (int x = 0; x < stripes.width(); ++x)
            stripes.scanLine(y)[x] = ((x / 4 + y / 6) % 2) ? 230 : 30;
    QCOMPARE(structuralSimilarity(stripes, stripes), 1.0);
    QImage shifted(stripes.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < stripes.height(); ++y)
        for (int x = 0; x < stripes.width(); ++x)
            shifted.scanLine(y)[x] = stripes.scanLine(y)[qMax(0, x - 2)];
    const double shift = structuralSimilarity(stripes, shifted);
    QImage flat(stripes.size(), QImage::Format_Grayscale8);
    flat.fill(128);
    const double different = structuralSimilarity(stripes, flat);
    QVERIFY2(shift < 0.9 && shift > different, qPrintable(QString::number(shift)));
    QVERIFY2(different < 0.1, qPrintable(QString::number(different)));
    QCOMPARE(structuralSimilarity(stripes, stripes.copy(0, 0, 32, 32)), -2.0);
    QCOMPARE(greyThumbnail(QImage(100, 80, QImage::Format_RGB32), THUMBNAIL).size(), THUMBNAIL);
}

void TestPreviewFidelity::previewShowsThePageAsChromium_data()
{
    QTest::addColumn<QString>("page");
    QTest::newRow("Sphinx (alabaster)") << QStringLiteral("sphinx/index.html");
    QTest::newRow("mkdocs (its own theme)") << QStringLiteral("mkdocs/index.html");
    QTest::newRow("Doxygen") << QStringLiteral("doxygen/index.html");
    QTest::newRow("rustdoc") << QStringLiteral("rustdoc/index.html");
    QTest::newRow("CSS grid, sticky sidebar") << QStringLiteral("grid/index.html");
}

void TestPreviewFidelity::previewShowsThePageAsChromium()
{
    QFETCH(QString, page);
    QVERIFY2(QFile::exists(QStringLiteral("/usr/bin/chromium")), "chromium is not installed");
    const QString source = pagesFolder() + QLatin1Char('/') + page;
    QVERIFY(QFile::exists(source));

    // Chromium's screenshot and boxes, from copies of the page's folder.
    TemporaryFolder shot;
    TemporaryFolder measured;
    const QString folder = QFileInfo(source).path();
    QVERIFY(copyFolder(folder, shot.path()));
    QVERIFY(copyFolder(folder, measured.path()));
    const QString name = QFileInfo(source).fileName();
    const QByteArray html = fixture(QStringLiteral("modern-pages/") + page);
    QFile::remove(shot.filePath(name));
    QFile::remove(measured.filePath(name));
    QVERIFY(!shot.writeFile(name, withoutScripts(html, QByteArray())).isEmpty());
    const QByteArray ours =
        QByteArrayLiteral("window.addEventListener('load', function () { var write = "
                          "function () { var html = document.documentElement; "
                          "html.setAttribute('data-tl-viewport', innerWidth + ' ' + "
                          "innerHeight); html.setAttribute('data-tl-boxes', ") +
        QByteArray(BOXES).trimmed() +
        QByteArrayLiteral("); }; write(); setTimeout(write, 300); });");
    QVERIFY(!measured.writeFile(name, withoutScripts(html, ours)).isEmpty());

    QString errors;
    const QString screenshotPath = shot.filePath(QStringLiteral("chromium.png"));
    runChromium(shot.filePath(name),
                {QStringLiteral("--screenshot=") + screenshotPath,
                 QStringLiteral("--virtual-time-budget=2000")},
                &errors);
    const QImage chromiumShot(screenshotPath);
    QVERIFY2(chromiumShot.size() == VIEWPORT, qPrintable(errors));
    // Without a screenshot to take, the window's viewport is shorter than
    // the window; the window grows until the viewport has the size.
    QSize window = VIEWPORT;
    QJsonArray chromiumBoxes;
    for (int round = 0; round < 3 && chromiumBoxes.isEmpty(); ++round) {
        const QString dom = QString::fromUtf8(runChromium(
            measured.filePath(name),
            {QStringLiteral("--dump-dom"), QStringLiteral("--virtual-time-budget=2000")}, &errors,
            window));
        const QRegularExpressionMatch viewport =
            QRegularExpression(QStringLiteral("data-tl-viewport=\"(\\d+) (\\d+)\"")).match(dom);
        QVERIFY2(viewport.hasMatch(), qPrintable(errors));
        const QSize shown(viewport.captured(1).toInt(), viewport.captured(2).toInt());
        if (shown != VIEWPORT) {
            window += VIEWPORT - shown;
            continue;
        }
        const QRegularExpressionMatch boxes =
            QRegularExpression(QStringLiteral("data-tl-boxes=\"([^\"]*)\"")).match(dom);
        QVERIFY2(boxes.hasMatch(), qPrintable(errors));
        chromiumBoxes = boxesFrom(
            boxes.captured(1).replace(QStringLiteral("&quot;"), QStringLiteral("\"")).toUtf8());
    }
    QVERIFY(!chromiumBoxes.isEmpty());

    // The preview's.
    QImage previewShot;
    QJsonArray previewBoxes;
    QList<int> offered;
    showPage(source, [&](WizardDriver& driver) {
        driver.view()->setFixedSize(VIEWPORT);
        driver.wizard().show();
        driver.wizard().adjustSize();
        QTRY_COMPARE_WITH_TIMEOUT(driver.input()->size(), VIEWPORT, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(
            driver
                .evaluate(QStringLiteral("[window.innerWidth, window.innerHeight, "
                                         "document.documentElement.clientWidth]"))
                .toList(),
            QVariantList({VIEWPORT.width(), VIEWPORT.height(), VIEWPORT.width()}), 30000);
        QVERIFY(driver.evaluate(QStringLiteral("window.scrollTo(0, 0); true")).toBool());
        QTRY_COMPARE_WITH_TIMEOUT(
            driver.evaluate(QStringLiteral("document.fonts.status")).toString(),
            QStringLiteral("loaded"), 30000);
        // The picture settles once the page is drawn at its size.
        QImage last;
        QTRY_VERIFY_WITH_TIMEOUT((previewShot = driver.input()->grab().toImage(),
                                  previewShot.size() == VIEWPORT && previewShot == last) ||
                                     (last = previewShot, false),
                                 30000);
        previewBoxes = boxesFrom(driver.evaluate(QString::fromUtf8(BOXES)).toByteArray());
        const QList<QTreeWidgetItem*> items = driver.items();
        for (const QTreeWidgetItem* item : items) {
            bool ok = false;
            const int number = item->data(0, HtmlInserter::ElementIdRole).toInt(&ok);
            if (ok)
                offered << number;
        }
    });
    QVERIFY(!previewShot.isNull());

    const double similarity = structuralSimilarity(greyThumbnail(previewShot, THUMBNAIL),
                                                   greyThumbnail(chromiumShot, THUMBNAIL));
    qInfo("%s: SSIM %.4f", QTest::currentDataTag(), similarity);
    const QByteArray keep = qgetenv("TOVALUMEN_SCREENSHOT_DIR");
    if (!keep.isEmpty()) {
        const QString stem = QString::fromLocal8Bit(keep) + QLatin1Char('/') +
            QString(page).replace(QLatin1Char('/'), QLatin1Char('-'));
        previewShot.save(stem + QStringLiteral("-preview.png"));
        chromiumShot.save(stem + QStringLiteral("-chromium.png"));
    }

    // The same elements, in the same order, at the same places.
    QCOMPARE(previewBoxes.size(), chromiumBoxes.size());
    QVERIFY(!offered.isEmpty());
    int compared = 0;
    QStringList differences;
    for (const int number : std::as_const(offered)) {
        QVERIFY2(number >= 0 && number < previewBoxes.size(), qPrintable(QString::number(number)));
        const QJsonArray mine = previewBoxes.at(number).toArray();
        const QJsonArray theirs = chromiumBoxes.at(number).toArray();
        if (mine.at(2).toInt() == 0 && mine.at(3).toInt() == 0 && theirs.at(2).toInt() == 0 &&
            theirs.at(3).toInt() == 0)
            continue;
        ++compared;
        for (int i = 0; i < 4; ++i) {
            if (qAbs(mine.at(i).toInt() - theirs.at(i).toInt()) > BOX_TOLERANCE) {
                differences << QStringLiteral("element %1: preview %2, Chromium %3")
                                   .arg(number)
                                   .arg(QString::fromUtf8(
                                       QJsonDocument(mine).toJson(QJsonDocument::Compact)))
                                   .arg(QString::fromUtf8(
                                       QJsonDocument(theirs).toJson(QJsonDocument::Compact)));
                break;
            }
        }
    }
    qInfo("%s: %d of %d shown places have the same box", QTest::currentDataTag(),
          compared - int(differences.size()), compared);
    QVERIFY2(differences.isEmpty(), qPrintable(differences.mid(0, 12).join(QLatin1Char('\n'))));
    QVERIFY2(similarity >= LEAST_SIMILARITY, qPrintable(QString::number(similarity)));
}

WIZARD_TEST_MAIN(TestPreviewFidelity)
#include "tst_previewfidelity.moc"
