// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
// The placeholder shows the block as it will be: at the video's size, with
// its poster picture (served to the isolated preview by the wizard), so the
// preview shows how far the page moves down. With TOVALUMEN_SCREENSHOT_DIR
// set, the wizard is also saved as a picture at each window size.
#include "temporaryfolder.h"
#include "wizarddriver.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTest>
#include <QWebEngineView>

namespace {
// A poster that is blue all over (and nothing like the mock-up's grey).
bool writePoster(const QString& path, const QSize& size)
{
    QImage poster(size, QImage::Format_RGB32);
    QPainter painter(&poster);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, QColor(20, 60, 200));
    gradient.setColorAt(1, QColor(10, 140, 230));
    painter.fillRect(poster.rect(), gradient);
    painter.end();
    return poster.save(path);
}

// Where the element starts in the document (not in the view).
int documentTop(const WizardDriver& driver, const QString& selector)
{
    return driver
        .evaluate(WizardDriver::element(selector) +
                  QStringLiteral(".getBoundingClientRect().top + window.scrollY"))
        .toInt();
}
} // namespace

class TestPlaceholderLook : public QObject
{
    Q_OBJECT
private slots:
    void placeholderShowsTheBlock_data();
    void placeholderShowsTheBlock();
};

void TestPlaceholderLook::placeholderShowsTheBlock_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QSize>("block");
    QTest::addColumn<bool>("withPoster");
    QTest::newRow("1024x600, 320x180 with a poster") << QSize(1024, 600) << QSize(320, 180) << true;
    QTest::newRow("1366x768, 480x270 with a poster") << QSize(1366, 768) << QSize(480, 270) << true;
    // The preview's column is narrower than the video.
    QTest::newRow("1024x600, 1280x720 narrowed") << QSize(1024, 600) << QSize(1280, 720) << true;
    QTest::newRow("no poster: the size alone") << QSize(1024, 600) << QSize(200, 120) << false;
}

void TestPlaceholderLook::placeholderShowsTheBlock()
{
    QFETCH(QSize, window);
    QFETCH(QSize, block);
    QFETCH(bool, withPoster);
    TemporaryFolder site;
    TemporaryFolder project;
    site.writeFile(QStringLiteral("index.html"), fixture(QStringLiteral("html5.html")));
    QImage bench(80, 40, QImage::Format_RGB32);
    bench.fill(QColor(150, 110, 60));
    QVERIFY(bench.save(site.filePath(QStringLiteral("bench.png"))));
    // The poster lies outside the page's folder, as the window's does.
    const QString poster = project.filePath(QStringLiteral("poster.png"));
    QVERIFY(writePoster(poster, block));
    const PreviewBridge::Look look {block, withPoster ? poster : QString()};
    runWizard(
        site.filePath(QStringLiteral("index.html")),
        [&](WizardDriver& driver) {
            driver.wizard().resize(window);
            driver.wizard().show();
            // Measured once the page is laid out at the window's new size:
            // the resize reaches the engine's process some time later.
            QTRY_COMPARE_WITH_TIMEOUT(driver.evaluate(QStringLiteral("window.innerWidth")).toInt(),
                                      driver.input()->width(), 30000);
            const int before = documentTop(driver, QStringLiteral("#later")) -
                documentTop(driver, QStringLiteral("#target"));
            QVERIFY(driver.selectId(QStringLiteral("target")));
            driver.click(QStringLiteral("toolButton_InsertAfter"));
            QVERIFY(driver.settle());
            const QString box = QStringLiteral("div[class_name=\"tovalumen\"] > div");
            const QRect shown = driver.rectInView(box);
            // As the published block: the video's size, narrowed to a
            // narrower column in the video's shape.
            const int column =
                driver.rectInView(QStringLiteral("div[class_name=\"tovalumen\"]")).width();
            const int width = qMin(block.width(), column);
            const QSize expected(width, qRound(double(width) * block.height() / block.width()));
            QVERIFY2(qAbs(shown.width() - expected.width()) <= 1 &&
                         qAbs(shown.height() - expected.height()) <= 1,
                     qPrintable(QStringLiteral("%1x%2 shown, %3x%4 expected")
                                    .arg(shown.width())
                                    .arg(shown.height())
                                    .arg(expected.width())
                                    .arg(expected.height())));
            // The page below moves down by the block's height.
            const int after = documentTop(driver, QStringLiteral("#later")) -
                documentTop(driver, QStringLiteral("#target"));
            QVERIFY2(after - before >= expected.height() - 1,
                     qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(after)));
            // The poster was served and drawn: under the grey cover it shows
            // blue; without one the cover is grey.
            driver.rectInView(QStringLiteral("div[class_name=\"tovalumen\"]"));
            const QRect target = driver.rectInView(box);
            QImage picture;
            // Away from the label, which sits at the top left.
            const QPoint probe = target.bottomRight() - QPoint(12, 12);
            QTRY_VERIFY_WITH_TIMEOUT(
                (picture = driver.input()->grab().toImage(),
                 picture.rect().contains(probe) &&
                     (withPoster
                          ? qBlue(picture.pixel(probe)) > qRed(picture.pixel(probe)) + 40
                          : qAbs(qBlue(picture.pixel(probe)) - qRed(picture.pixel(probe))) < 10)),
                30000);
            const QByteArray folder = qgetenv("TOVALUMEN_SCREENSHOT_DIR");
            if (!folder.isEmpty() && withPoster) {
                // The view's own widget holds the page's picture; the
                // window's grab shows the view blank.
                driver.rectInView(QStringLiteral("#target"));
                QImage window = driver.wizard().grab().toImage();
                QTRY_VERIFY_WITH_TIMEOUT(
                    (picture = driver.input()->grab().toImage(),
                     !picture.isNull() && picture.pixel(probe) != picture.pixel(1, 1)),
                    30000);
                QPainter painter(&window);
                painter.drawImage(driver.input()->mapTo(&driver.wizard(), QPoint(0, 0)),
                                  driver.input()->grab().toImage());
                painter.end();
                QVERIFY(window.save(QStringLiteral("%1/page-wizard-%2x%3.png")
                                        .arg(QString::fromLocal8Bit(folder))
                                        .arg(window.width())
                                        .arg(window.height())));
            }
        },
        Ending::Cancel, QString(), QString(), 12345, look);
}

WIZARD_TEST_MAIN(TestPlaceholderLook)
#include "tst_placeholderlook.moc"
