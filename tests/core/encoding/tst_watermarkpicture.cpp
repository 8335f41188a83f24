#include "encoding/watermarkpicture.h"

#include <QGuiApplication>
#include <QTest>

// The picture the filter chain lays over the video.
class TestWatermarkPicture : public QObject
{
    Q_OBJECT
private slots:
    void picture_data();
    void picture();
};

void TestWatermarkPicture::picture_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("word") << QStringLiteral("TovaLabs");
    QTest::newRow("one letter") << QStringLiteral("W");
    QTest::newRow("long line") << QStringLiteral("(c) 2026 Holiday videos of the whole family");
    QTest::newRow("accents") << QStringLiteral("Théâtre « ü »");
}

void TestWatermarkPicture::picture()
{
    QFETCH(QString, text);
    const QImage image = renderWatermark(text);
    QVERIFY(!image.isNull());
    QCOMPARE(image.format(), QImage::Format_ARGB32);
    QCOMPARE(image.width() % WatermarkSizeAligment.width(), 0);
    QCOMPARE(image.height() % WatermarkSizeAligment.height(), 0);
    QVERIFY(image.height() >= 8);

    // White around the text, so that the corners are white, and the text in
    // its dark grey somewhere in the middle; it is opaque everywhere.
    const QRgb white = qRgb(255, 255, 255);
    QCOMPARE(image.pixel(0, 0), white);
    QCOMPARE(image.pixel(image.width() - 1, image.height() - 1), white);
    int darkest = 255;
    int darkColumnsLeft = image.width();
    int darkColumnsRight = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            QCOMPARE(qAlpha(pixel), 255);
            darkest = qMin(darkest, qGray(pixel));
            if (qGray(pixel) < 160) {
                darkColumnsLeft = qMin(darkColumnsLeft, x);
                darkColumnsRight = qMax(darkColumnsRight, x);
            }
        }
    }
    QVERIFY2(darkest <= qGray(qRgb(81, 66, 66)) + 10, qPrintable(QString::number(darkest)));
    // Centred: the margins on either side of the text differ by little.
    const int leftMargin = darkColumnsLeft;
    const int rightMargin = image.width() - 1 - darkColumnsRight;
    QVERIFY2(qAbs(leftMargin - rightMargin) <= 4,
             qPrintable(QStringLiteral("%1 / %2").arg(leftMargin).arg(rightMargin)));
}

// Text needs fonts, and fonts need the application object.
int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    TestWatermarkPicture test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_watermarkpicture.moc"
