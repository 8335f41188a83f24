// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frameribbon.h"
#include "sliderhandle.h"
#include "video/outputsize.h"

#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

// Lets QVector<qint64> be a QTest data column in click_data.
Q_DECLARE_METATYPE(QVector<qint64>)

namespace {
// The size of every thumbnail unless a test gives another: 80 wide, 45 high.
const QSize THUMBNAIL(80, 45);

QPixmap thumbnail(const QColor& colour, const QSize& size = THUMBNAIL)
{
    QPixmap pixmap(size);
    pixmap.fill(colour);
    return pixmap;
}

// A ribbon 880 wide over a time line of 1000, one thumbnail per time.
void fill(FrameRibbon& ribbon, const QVector<qint64>& times, qint64 duration = 1000)
{
    ribbon.resize(880, 60);
    ribbon.setDuration(duration);
    for (const qint64 time : times)
        ribbon.addFrame(thumbnail(Qt::red), time);
}

// Sent straight to the widget, so the click signal, if any, has been emitted before this returns.
// Only the press is sent, with no release.
void press(FrameRibbon& ribbon, const QPointF& point)
{
    QMouseEvent event(QEvent::MouseButtonPress, point, ribbon.mapToGlobal(point), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&ribbon, &event);
}

// The image starts white and only the widget's drawing lands on it, so any red pixel comes from a
// thumbnail.
QImage rendered(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}
} // namespace

// Thumbnails placed on the time line, drawn and clicked.
class TestFrameRibbon : public QObject
{
    Q_OBJECT
private slots:
    void frameXPos_data();
    void frameXPos();
    void frameXPosWithoutDuration();
    void thumbnailX_data();
    void thumbnailX();
    void thumbnailsUnderTheSlider_data();
    void thumbnailsUnderTheSlider();
    void click_data();
    void click();
    void sizeHints();
    void earlierThumbnailsLieOnTop();
    void nothingDrawnWithoutDuration();
};

void TestFrameRibbon::frameXPos_data()
{
    QTest::addColumn<qint64>("time");
    QTest::addColumn<int>("x");

    // The rows agree with x = 880 × time / 1000, cut to an integer, minus half the width (40),
    // kept within 0 to 880 − 80 = 800. For example, 0 gives −40, which becomes 0.
    QTest::newRow("start, clamped from -40") << Q_INT64_C(0) << 0;
    // 880 × 500 / 1000 = 440, and 440 − 40 = 400.
    QTest::newRow("middle") << Q_INT64_C(500) << 400;
    // 880 × 1000 / 1000 = 880, and 880 − 40 = 840, which is past the limit of 800.
    QTest::newRow("end, clamped from 840") << Q_INT64_C(1000) << 800;
    // 880 x 333 / 1000 = 293.04, cut to 293 before the half width is taken.
    QTest::newRow("truncated") << Q_INT64_C(333) << 253;
    // 880 × 46 / 1000 = 40.48, cut to 40, and 40 − 40 = 0, so no clamping is needed.
    QTest::newRow("just inside at the left") << Q_INT64_C(46) << 0;
    // 880 × 50 / 1000 = 44, and 44 − 40 = 4.
    QTest::newRow("first unclamped") << Q_INT64_C(50) << 4;
}

void TestFrameRibbon::frameXPos()
{
    QFETCH(qint64, time);
    QFETCH(int, x);

    FrameRibbon ribbon;
    fill(ribbon, {time});
    QCOMPARE(ribbon.getFrameXPos(0, THUMBNAIL.width()), x);
}

// With no duration, the only frame is placed at 0 rather than anywhere along the ribbon.
void TestFrameRibbon::frameXPosWithoutDuration()
{
    FrameRibbon ribbon;
    fill(ribbon, {500}, 0);
    QCOMPARE(ribbon.getFrameXPos(0, THUMBNAIL.width()), 0);
}

void TestFrameRibbon::thumbnailX_data()
{
    QTest::addColumn<qint64>("time");
    QTest::addColumn<qint64>("duration");
    QTest::addColumn<int>("startCentre");
    QTest::addColumn<int>("endCentre");
    QTest::addColumn<int>("frameWidth");
    QTest::addColumn<int>("x");

    // A handle 20 wide on a slider 1000 wide: its centre runs from 10 to 990.
    QTest::newRow("start, clamped") << Q_INT64_C(0) << Q_INT64_C(1200) << 10 << 990 << 80 << 0;
    // The centre is 10 + 980 × 100 / 1200, with the product cut toward zero: 10 + 81 = 91. Then 91
    // − 40 = 51.
    QTest::newRow("a twelfth") << Q_INT64_C(100) << Q_INT64_C(1200) << 10 << 990 << 80 << 51;
    // 10 + 980 × 600 / 1200 = 500, and 500 − 40 = 460.
    QTest::newRow("middle") << Q_INT64_C(600) << Q_INT64_C(1200) << 10 << 990 << 80 << 460;
    // 10 + 898 = 908, and 908 − 40 = 868.
    QTest::newRow("eleven twelfths")
        << Q_INT64_C(1100) << Q_INT64_C(1200) << 10 << 990 << 80 << 868;
    // 990 − 40 = 950 exceeds 1000 − 80 = 920, so the value is clamped to 920.
    QTest::newRow("end, clamped") << Q_INT64_C(1200) << Q_INT64_C(1200) << 10 << 990 << 80 << 920;
    // A slider drawn from right to left.
    QTest::newRow("right to left") << Q_INT64_C(100) << Q_INT64_C(1200) << 990 << 10 << 80 << 869;
    // No duration places the thumbnail at 0.
    QTest::newRow("no duration") << Q_INT64_C(100) << Q_INT64_C(0) << 10 << 990 << 80 << 0;
    // A thumbnail wider than the 1000-wide ribbon is placed at 0.
    QTest::newRow("wider than the ribbon")
        << Q_INT64_C(600) << Q_INT64_C(1200) << 10 << 990 << 1200 << 0;
}

void TestFrameRibbon::thumbnailX()
{
    QFETCH(qint64, time);
    QFETCH(qint64, duration);
    QFETCH(int, startCentre);
    QFETCH(int, endCentre);
    QFETCH(int, frameWidth);
    QFETCH(int, x);

    QCOMPARE(FrameRibbon::thumbnailX(time, duration, startCentre, endCentre, frameWidth, 1000), x);
}

void TestFrameRibbon::thumbnailsUnderTheSlider_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<Qt::LayoutDirection>("direction");

    // Common screen widths, left to right, plus one width laid out right to left.
    for (const int width : {768, 1366, 1920, 2560})
        QTest::addRow("%d wide", width) << width << Qt::LeftToRight;
    QTest::newRow("1920 wide, right to left") << 1920 << Qt::RightToLeft;
}

// As the window lays them out: the ribbon above the slider, as wide. Each
// thumbnail's centre lies on the handle's centre when the slider is at the
// thumbnail's time; those that would reach past an end are flush with it.
void TestFrameRibbon::thumbnailsUnderTheSlider()
{
    QFETCH(int, width);
    QFETCH(Qt::LayoutDirection, direction);

    const qint64 duration = 3000;
    QWidget window;
    window.setLayoutDirection(direction);
    auto* layout = new QGridLayout(&window);
    auto* ribbon = new FrameRibbon;
    auto* slider = new QSlider(Qt::Horizontal);
    layout->addWidget(ribbon, 0, 0);
    layout->addWidget(slider, 1, 0);
    slider->setRange(0, int(duration));
    ribbon->setSlider(slider);
    ribbon->setDuration(duration);
    // The window's, from the start to the end.
    QVector<qint64> times;
    // The thumbnail times come from nextRibbonPosition, given the number found so far. A negative
    // answer ends the list, which must hold RIBBON_FRAMES times.
    for (qint64 time = OutputSize::nextRibbonPosition(duration, 0); time >= 0;
         time = OutputSize::nextRibbonPosition(duration, times.size()))
        times << time;
    QCOMPARE(times.size(), OutputSize::RIBBON_FRAMES);
    for (const qint64 time : times)
        ribbon->addFrame(thumbnail(Qt::red), time);
    // The window is resized before it is shown, and the test waits for exposure, so the layout has
    // given the ribbon and the slider their real geometry.
    window.resize(width, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(ribbon->width(), slider->width());
    // The layout's margins take less than 40 pixels of the window's width.
    QVERIFY(ribbon->width() > width - 40);

    // The slider's x minus the ribbon's x, both in window coordinates. It turns the handle's
    // centre from slider coordinates into ribbon coordinates.
    const int offset = slider->mapTo(&window, QPoint()).x() - ribbon->mapTo(&window, QPoint()).x();
    const int last = ribbon->width() - THUMBNAIL.width();
    for (int i = 0; i < times.size(); ++i) {
        const int handle = offset + sliderHandleCentre(*slider, int(times.at(i)));
        // The thumbnail is centred on the handle and clamped to the ribbon. One pixel of
        // difference is allowed for rounding.
        const int expected = qBound(0, handle - THUMBNAIL.width() / 2, last);
        const int x = ribbon->getFrameXPos(i, THUMBNAIL.width());
        QVERIFY2(qAbs(x - expected) <= 1,
                 qPrintable(QStringLiteral("time %1: at %2, the handle's centre at %3")
                                .arg(times.at(i))
                                .arg(x)
                                .arg(handle)));
    }
    // The start and the end are flush with the slider's ends, on its side.
    const bool leftToRight = direction == Qt::LeftToRight;
    // Right to left, the first time sits at the right end and the last at the left.
    QCOMPARE(ribbon->getFrameXPos(0, THUMBNAIL.width()), leftToRight ? 0 : last);
    QCOMPARE(ribbon->getFrameXPos(times.size() - 1, THUMBNAIL.width()), leftToRight ? last : 0);
    // Clicked at a thumbnail's centre, the ribbon gives that thumbnail's time.
    QSignalSpy spy(ribbon, &FrameRibbon::click);
    // The press is at the middle of thumbnail 5, and the click must report its own time.
    const int middle = ribbon->getFrameXPos(5, THUMBNAIL.width()) + THUMBNAIL.width() / 2;
    press(*ribbon, QPointF(middle, 30));
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.first().first().toInt(), int(times.at(5)));
}

void TestFrameRibbon::click_data()
{
    QTest::addColumn<QVector<qint64>>("times");
    QTest::addColumn<qint64>("duration");
    QTest::addColumn<double>("px");
    QTest::addColumn<QList<int>>("clicked");

    // With the 880-wide ribbon, these thumbnails cover 0–80, 400–480 and 800–880, both ends
    // included.
    const QVector<qint64> spread = {0, 500, 1000};
    QTest::newRow("left edge of the first") << spread << Q_INT64_C(1000) << 0.0 << QList<int>({0});
    QTest::newRow("right edge included") << spread << Q_INT64_C(1000) << 80.0 << QList<int>({0});
    // 80.4 rounds to 80, the first thumbnail's last column, and 80.6 rounds to 81, which no
    // thumbnail covers.
    QTest::newRow("rounded onto the right edge")
        << spread << Q_INT64_C(1000) << 80.4 << QList<int>({0});
    QTest::newRow("between thumbnails") << spread << Q_INT64_C(1000) << 80.6 << QList<int>();
    QTest::newRow("middle one") << spread << Q_INT64_C(1000) << 400.0 << QList<int>({500});
    QTest::newRow("last at the right end")
        << spread << Q_INT64_C(1000) << 879.0 << QList<int>({1000});
    // 0 and 50 overlap from x = 4 to 80: the lower index wins.
    QTest::newRow("overlap") << QVector<qint64>({0, 50}) << Q_INT64_C(1000) << 40.0
                             << QList<int>({0});
    // At 84 only the second thumbnail is hit.
    QTest::newRow("past the overlap")
        << QVector<qint64>({0, 50}) << Q_INT64_C(1000) << 84.0 << QList<int>({50});
    QTest::newRow("no thumbnails") << QVector<qint64>() << Q_INT64_C(1000) << 0.0 << QList<int>();
    // Without a duration no press reports a time.
    QTest::newRow("no duration") << spread << Q_INT64_C(0) << 0.0 << QList<int>();
    // The time travels as int: a time above its range keeps its low 32 bits.
    QTest::newRow("time above the int range") << QVector<qint64>({Q_INT64_C(4294967303)})
                                              << Q_INT64_C(8589934606) << 420.0 << QList<int>({7});
}

void TestFrameRibbon::click()
{
    QFETCH(QVector<qint64>, times);
    QFETCH(qint64, duration);
    QFETCH(double, px);
    QFETCH(QList<int>, clicked);

    FrameRibbon ribbon;
    fill(ribbon, times, duration);
    QSignalSpy spy(&ribbon, &FrameRibbon::click);
    press(ribbon, QPointF(px, 30));

    // Gathers the first argument of each emission. An empty list means the signal never came.
    QList<int> emitted;
    for (const QList<QVariant>& arguments : spy)
        emitted.append(arguments.first().toInt());
    QCOMPARE(emitted, clicked);
}

void TestFrameRibbon::sizeHints()
{
    FrameRibbon ribbon;
    // Without frames neither hint has a size. With frames, the height is that of the tallest
    // thumbnail and the width stays −1. clear() drops the frames and brings back the −1 height.
    QCOMPARE(ribbon.sizeHint(), QSize(-1, -1));
    QCOMPARE(ribbon.minimumSizeHint(), QSize(-1, -1));

    ribbon.addFrame(thumbnail(Qt::red), 0);
    QCOMPARE(ribbon.sizeHint(), QSize(-1, 45));
    ribbon.addFrame(thumbnail(Qt::red, QSize(80, 60)), 10);
    ribbon.addFrame(thumbnail(Qt::red, QSize(80, 30)), 20);
    QCOMPARE(ribbon.sizeHint(), QSize(-1, 60));
    QCOMPARE(ribbon.minimumSizeHint(), QSize(-1, 60));
    QCOMPARE(ribbon.getFrames().size(), 3);

    ribbon.clear();
    QCOMPARE(ribbon.getFrames().size(), 0);
    QCOMPARE(ribbon.sizeHint(), QSize(-1, -1));
}

// Red covers 0–80, green at time 50 covers 4–84 and blue covers 800–880, all from y 7 to 51. At
// (79,51) red and green overlap and red shows, so an earlier frame is drawn over a later one.
// (82,30) lies only in green. Rows 6 and 52 and column 400 hold no thumbnail.
void TestFrameRibbon::earlierThumbnailsLieOnTop()
{
    FrameRibbon ribbon;
    ribbon.resize(880, 60);
    ribbon.setDuration(1000);
    // Centred vertically: (60 - 45) / 2 = 7.
    ribbon.addFrame(thumbnail(Qt::red), 0);
    ribbon.addFrame(thumbnail(Qt::green), 50);
    ribbon.addFrame(thumbnail(Qt::blue), 1000);
    const QImage image = rendered(ribbon);

    QCOMPARE(image.pixelColor(40, 7), QColor(Qt::red));
    QCOMPARE(image.pixelColor(79, 51), QColor(Qt::red));
    QCOMPARE(image.pixelColor(82, 30), QColor(Qt::green));
    QCOMPARE(image.pixelColor(800, 30), QColor(Qt::blue));
    QCOMPARE(image.pixelColor(879, 30), QColor(Qt::blue));
    QVERIFY(image.pixelColor(40, 6) != QColor(Qt::red));
    QVERIFY(image.pixelColor(40, 52) != QColor(Qt::red));
    QVERIFY(image.pixelColor(400, 30) != QColor(Qt::red));
}

void TestFrameRibbon::nothingDrawnWithoutDuration()
{
    // Frames added with no duration are not drawn. Setting the duration afterwards is enough to
    // draw them, without adding them again.
    FrameRibbon ribbon;
    fill(ribbon, {0, 500}, 0);
    const QImage empty = rendered(ribbon);
    QVERIFY(empty.pixelColor(40, 30) != QColor(Qt::red));

    ribbon.setDuration(1000);
    QCOMPARE(rendered(ribbon).pixelColor(40, 30), QColor(Qt::red));
}

// Builds the application and runs every private slot of the test.
QTEST_MAIN(TestFrameRibbon)
#include "tst_frameribbon.moc"
