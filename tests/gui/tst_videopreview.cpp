// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagearea.h"
#include "videopreview.h"

#include <QTest>

namespace {
// The bounding box of the red pixels.
QRect redArea(const QImage& image)
{
    // The test uses thresholds instead of exact equality, so a pixel blended with the white
    // background at an edge counts only while it stays clearly red.
    return areaWhere(image, [](const QColor& colour) {
        return colour.red() > 200 && colour.green() < 50 && colour.blue() < 50;
    });
}
} // namespace

// The poster preview: centred, scaled down to fit, never enlarged.
class TestVideoPreview : public QObject
{
    Q_OBJECT
private slots:
    void placesThePicture_data();
    void placesThePicture();
    void asksForNoSize();
};

void TestVideoPreview::placesThePicture_data()
{
    QTest::addColumn<QSize>("widget");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("drawn");

    // 1280x720 scaled by 400/1280 becomes 400x225; centring leaves (400-225)/2 = 87.5, which ends
    // up at 87.
    QTest::newRow("wide picture in a square")
        << QSize(400, 400) << QSize(1280, 720) << QRect(0, 87, 400, 225);
    QTest::newRow("tall picture in a square")
        << QSize(400, 400) << QSize(720, 1280) << QRect(87, 0, 225, 400);
    QTest::newRow("small picture is not enlarged")
        << QSize(400, 400) << QSize(100, 50) << QRect(150, 175, 100, 50);
    // Fitting 600 high into 300 halves the picture to 100x300, centred at x = (400-100)/2 = 150.
    QTest::newRow("too tall only") << QSize(400, 300) << QSize(200, 600) << QRect(150, 0, 100, 300);
}

void TestVideoPreview::placesThePicture()
{
    QFETCH(QSize, widget);
    QFETCH(QSize, picture);
    QFETCH(QRect, drawn);

    VideoPreview preview;
    preview.resize(widget);
    QPixmap pixmap(picture);
    pixmap.fill(Qt::red);
    preview.setPixmap(pixmap);

    QImage image(widget, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Rendering onto a white image leaves the red pixels as the only trace of the picture.
    preview.render(&image);
    QCOMPARE(redArea(image), drawn);
}

void TestVideoPreview::asksForNoSize()
{
    VideoPreview preview;
    QPixmap pixmap(1280, 720);
    pixmap.fill(Qt::red);
    preview.setPixmap(pixmap);
    // Even with a 1280x720 pixmap set, the preview asks the layout for no size of its own.
    QCOMPARE(preview.sizeHint(), QSize(-1, -1));
    QCOMPARE(preview.minimumSizeHint(), QSize(-1, -1));
}

QTEST_MAIN(TestVideoPreview)
#include "tst_videopreview.moc"
