// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagearea.h"
#include "watermarkpicture.h"

#include <QTest>

namespace {
QRect inkBounds(const QImage& picture)
{
    return areaWhere(picture, [](const QColor& colour) { return colour != QColor(Qt::white); });
}
} // namespace

// The watermark text as the picture the encoders lay over the video.
class TestWatermarkPicture : public QObject
{
    Q_OBJECT
private slots:
    void textIsCentredOnWhite_data();
    void textIsCentredOnWhite();
    void darkestInkIsTheTextColour();
};

void TestWatermarkPicture::textIsCentredOnWhite_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("short") << "Ab";
    QTest::newRow("organization name") << "TovaLabs";
    QTest::newRow("long with spaces") << "Filmed at the lake, summer 2026";
    QTest::newRow("non-Latin") << QStringLiteral("Съёмка у озера");
}

void TestWatermarkPicture::textIsCentredOnWhite()
{
    QFETCH(QString, text);

    const QImage picture = renderWatermark(text);
    QVERIFY(!picture.isNull());
    QCOMPARE(picture.width() % 8, 0);
    QCOMPARE(picture.height() % 8, 0);
    const QRect ink = inkBounds(picture);
    QVERIFY2(!ink.isEmpty(), "no text was drawn");
    // The margins left and right differ by little: the text sits in the middle.
    const int left = ink.left();
    const int right = picture.width() - 1 - ink.right();
    QVERIFY2(qAbs(left - right) <= 4, qPrintable(QStringLiteral("%1 / %2").arg(left).arg(right)));
    QVERIFY(left >= 2);
    // A longer text makes a wider picture, never a clipped one.
    QVERIFY(ink.right() < picture.width() - 1);
    QVERIFY(ink.top() >= 0 && ink.bottom() < picture.height());
}

void TestWatermarkPicture::darkestInkIsTheTextColour()
{
    const QImage picture = renderWatermark(QStringLiteral("IIII"));
    int darkest = 255 * 3;
    QColor colour;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel(picture.pixel(x, y));
            const int sum = pixel.red() + pixel.green() + pixel.blue();
            if (sum < darkest) {
                darkest = sum;
                colour = pixel;
            }
        }
    }
    // Antialiased strokes 11 pixels high seldom cover a whole pixel, so the
    // darkest one is the text colour blended with a little white.
    const QColor text(81, 66, 66);
    QVERIFY2(qAbs(colour.red() - text.red()) <= 12 && qAbs(colour.green() - text.green()) <= 12 &&
                 qAbs(colour.blue() - text.blue()) <= 12,
             qPrintable(colour.name()));
    QVERIFY(colour.red() > colour.green());
}

QTEST_MAIN(TestWatermarkPicture)
#include "tst_watermarkpicture.moc"
