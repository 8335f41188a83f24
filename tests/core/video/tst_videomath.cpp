// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "video/videomath.h"

#include <QTest>

#include <cmath>

// The reader's arithmetic: time base correction, pixel size by width and the
// duration shown to the user.
class TestVideoMath : public QObject
{
    Q_OBJECT
private slots:
    void timeBaseCorrection_data();
    void timeBaseCorrection();
    void pixelSizeByWidth_data();
    void pixelSizeByWidth();
    void displayDuration_data();
    void displayDuration();
    void rotation_data();
    void rotation();
    void orientation_data();
    void orientation();
    void displaySize_data();
    void displaySize();
};

// Each row pairs an angle in degrees, counted counter-clockwise, with the clockwise angle expected
// back, and every expected value is 0, 90, 180 or 270. For example, -90 counter-clockwise is 90
// clockwise, and 90 counter-clockwise is 360 - 90 = 270.
void TestVideoMath::rotation_data()
{
    QTest::addColumn<double>("counterClockwise");
    QTest::addColumn<int>("clockwise");

    QTest::newRow("none") << 0.0 << 0;
    QTest::newRow("90 counter-clockwise is 270") << 90.0 << 270;
    QTest::newRow("-90 is 90") << -90.0 << 90;
    QTest::newRow("180") << 180.0 << 180;
    QTest::newRow("-180") << -180.0 << 180;
    // -89.7 is expected to round to the nearest quarter, 90, not to be cut toward zero.
    QTest::newRow("nearly a quarter") << -89.7 << 90;
    // -450 is -360 - 90, so once the full turn is dropped it is the same as -90 and gives 90.
    QTest::newRow("a full turn and a quarter") << -450.0 << 90;
    // A matrix that is no rotation at all.
    QTest::newRow("not a number") << std::nan("") << 0;
}

// Compares the helper's result for each row's counter-clockwise angle with the expected clockwise
// one.
void TestVideoMath::rotation()
{
    QFETCH(double, counterClockwise);
    QFETCH(int, clockwise);
    QCOMPARE(VideoMath::clockwiseRotation(counterClockwise), clockwise);
}

// In these rows the mirrored ones are exactly those whose determinant a*d - b*c is -1. For
// example, {1, 0, 0, -1} gives -1 and is expected as a half turn, mirrored, while {0, 1, -1, 0}
// gives 0 + 1 = 1 and is a plain quarter turn. The all-zero matrix has determinant 0 and is
// expected upright and unmirrored.
void TestVideoMath::orientation_data()
{
    // The matrix's turning part, a b over c d, in whole numbers.
    QTest::addColumn<QVector<int>>("abcd");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<bool>("mirrored");

    QTest::newRow("upright") << QVector<int> {1, 0, 0, 1} << 0 << false;
    QTest::newRow("turned 90 clockwise") << QVector<int> {0, 1, -1, 0} << 90 << false;
    QTest::newRow("turned 90 counter-clockwise") << QVector<int> {0, -1, 1, 0} << 270 << false;
    QTest::newRow("upside down") << QVector<int> {-1, 0, 0, -1} << 180 << false;
    // A half turn by its angle alone; ffmpeg mirrors it.
    QTest::newRow("front camera: mirrored") << QVector<int> {-1, 0, 0, 1} << 0 << true;
    QTest::newRow("flipped top to bottom") << QVector<int> {1, 0, 0, -1} << 180 << true;
    QTest::newRow("transposed") << QVector<int> {0, 1, 1, 0} << 270 << true;
    QTest::newRow("transposed the other way") << QVector<int> {0, -1, -1, 0} << 90 << true;
    QTest::newRow("no matrix at all") << QVector<int> {0, 0, 0, 0} << 0 << false;
}

void TestVideoMath::orientation()
{
    QFETCH(QVector<int>, abcd);
    QFETCH(int, rotation);
    QFETCH(bool, mirrored);
    // The four turning entries are fixed point numbers with 16 fraction bits, so 1 is 65536 and -1
    // is -65536.
    const qint32 one = 1 << 16;
    // Row by row the matrix reads a b 0, c d 0, 0 0 w, with no translation. w is 1 << 30, the
    // value 1 in the 2.30 fixed point of the matrix's third column.
    const std::array<qint32, 9> matrix {
        abcd[0] * one, abcd[1] * one, 0, abcd[2] * one, abcd[3] * one, 0, 0, 0, 1 << 30};
    const VideoMath::Orientation found = VideoMath::displayOrientation(matrix);
    QCOMPARE(found.rotation, rotation);
    QCOMPARE(found.mirrored, mirrored);
}

// The expected display width is the stored width times num / den, rounded, with the height kept;
// for 90 or 270 the two sides are then swapped. For example, 720 * 64 / 45 = 1024 gives 1024x576,
// and turned by 270 that becomes 576x1024. A num of 0 is treated as unknown and leaves the size as
// stored.
void TestVideoMath::displaySize_data()
{
    QTest::addColumn<QSize>("stored");
    QTest::addColumn<int>("num");
    QTest::addColumn<int>("den");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<QSize>("display");

    QTest::newRow("square pixels") << QSize(1280, 720) << 1 << 1 << 0 << QSize(1280, 720);
    QTest::newRow("unknown ratio") << QSize(1280, 720) << 0 << 1 << 0 << QSize(1280, 720);
    QTest::newRow("DVD 16:9") << QSize(720, 576) << 64 << 45 << 0 << QSize(1024, 576);
    QTest::newRow("DVD 4:3") << QSize(720, 576) << 16 << 15 << 0 << QSize(768, 576);
    QTest::newRow("NTSC 4:3 narrows") << QSize(720, 480) << 8 << 9 << 0 << QSize(640, 480);
    QTest::newRow("phone upright") << QSize(1280, 720) << 1 << 1 << 90 << QSize(720, 1280);
    QTest::newRow("upside down") << QSize(1280, 720) << 1 << 1 << 180 << QSize(1280, 720);
    QTest::newRow("anamorphic and turned")
        << QSize(720, 576) << 64 << 45 << 270 << QSize(576, 1024);
    // 3 * 1 / 2 = 1.5 is expected to round up to 2.
    QTest::newRow("rounds to the nearest") << QSize(3, 2) << 1 << 2 << 0 << QSize(2, 2);
    // Ratios of damaged files are not believed.
    QTest::newRow("vanishing") << QSize(2, 2) << 1 << 100 << 0 << QSize(2, 2);
    // 2 * 1000 = 2000 would make the width a thousand times larger, and 1 / 100 in the row above
    // would shrink it to 0.02. Both rows expect the stored 2x2 back.
    QTest::newRow("exploding") << QSize(2, 2) << 1000 << 1 << 0 << QSize(2, 2);
}

void TestVideoMath::displaySize()
{
    QFETCH(QSize, stored);
    QFETCH(int, num);
    QFETCH(int, den);
    QFETCH(int, rotation);
    QFETCH(QSize, display);
    QCOMPARE(VideoMath::displaySize(stored, num, den, rotation), display);
}

// Only a denominator of 1 with a numerator above 1000 is expected to change, and it becomes 1000.
// So 90000/1 becomes 90000/1000, while 1000/1 and 90000/2 stay as they are.
void TestVideoMath::timeBaseCorrection_data()
{
    QTest::addColumn<int>("numerator");
    QTest::addColumn<int>("denominator");
    QTest::addColumn<int>("correctedDenominator");

    QTest::newRow("1/90000 is left alone") << 1 << 90000 << 90000;
    QTest::newRow("90000/1 becomes 90000/1000") << 90000 << 1 << 1000;
    QTest::newRow("1001/1 is above 1000") << 1001 << 1 << 1000;
    QTest::newRow("1000/1 is not above 1000") << 1000 << 1 << 1;
    QTest::newRow("90000/2 has another denominator") << 90000 << 2 << 2;
}

void TestVideoMath::timeBaseCorrection()
{
    QFETCH(int, numerator);
    QFETCH(int, denominator);
    QFETCH(int, correctedDenominator);

    // The helper corrects the two values in place, so copies are passed, and the numerator is then
    // checked to be untouched.
    int num = numerator;
    int den = denominator;
    VideoMath::correctTimeBase(num, den);
    QCOMPARE(num, numerator);
    QCOMPARE(den, correctedDenominator);
}

// The rows expect four-byte pixels exactly for the widths that are not a multiple of 4: 640 and 4
// are multiples, while 642, 641 and 2 are not.
void TestVideoMath::pixelSizeByWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("fourBytes");

    QTest::newRow("640") << 640 << false;
    QTest::newRow("642") << 642 << true;
    QTest::newRow("641") << 641 << true;
    QTest::newRow("4") << 4 << false;
    QTest::newRow("2") << 2 << true;
}

void TestVideoMath::pixelSizeByWidth()
{
    QFETCH(int, width);
    QFETCH(bool, fourBytes);
    QCOMPARE(VideoMath::needsFourBytePixels(width), fourBytes);
}

void TestVideoMath::displayDuration_data()
{
    QTest::addColumn<qint64>("microseconds");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("text");

    QTest::newRow("10 s") << Q_INT64_C(10000000) << QTime(0, 0, 10, 0) << "00:00:10.00";
    // The milliseconds field carries hundredths, cut (not rounded) from the
    // microseconds.
    QTest::newRow("2.48 s") << Q_INT64_C(2480000) << QTime(0, 0, 2, 48) << "00:00:02.48";
    // 2059999 µs leaves 59999 µs after the whole seconds, which is 5 whole hundredths; the
    // remaining 9999 µs are dropped.
    QTest::newRow("2.05 s") << Q_INT64_C(2059999) << QTime(0, 0, 2, 5) << "00:00:02.05";
    // 3725999999 µs is 3725 s, that is 1 h 2 min 5 s. The leftover 999999 µs is cut to 99
    // hundredths instead of being rounded up into a sixth second.
    QTest::newRow("1 h 2 min 5.999999 s")
        << Q_INT64_C(3725999999) << QTime(1, 2, 5, 99) << "01:02:05.99";
    // 9999 µs is less than one hundredth, so all of it is cut away.
    QTest::newRow("under a hundredth") << Q_INT64_C(9999) << QTime(0, 0, 0, 0) << "00:00:00.00";
}

// Both the QTime and its text are checked, and durationText is given exactly what displayDuration
// returned, hundredths in the millisecond field included.
void TestVideoMath::displayDuration()
{
    QFETCH(qint64, microseconds);
    QFETCH(QTime, time);
    QFETCH(QString, text);

    const QTime shown = VideoMath::displayDuration(microseconds);
    QCOMPARE(shown, time);
    QCOMPARE(VideoMath::durationText(shown), text);
}

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, so this arithmetic needs no GUI.
QTEST_GUILESS_MAIN(TestVideoMath)
#include "tst_videomath.moc"
