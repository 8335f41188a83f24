// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "encoding/conversionprogress.h"

#include <QTest>

class TestConversionProgress : public QObject
{
    Q_OBJECT
private slots:
    void overall_data();
    void overall();
    void batch_data();
    void batch();
    void percent_data();
    void percent();
    void timeLeft_data();
    void timeLeft();
};

// Each format weighs 100 whatever its length: two formats weigh 200, and a format at 30 of 60
// seconds adds 50 done.
void TestConversionProgress::overall_data()
{
    QTest::addColumn<QVector<FormatProgress>>("formats");
    QTest::addColumn<qint64>("elapsed");
    QTest::addColumn<qint64>("done");
    QTest::addColumn<qint64>("weight");
    QTest::addColumn<qint64>("left");

    // Seconds left scale the elapsed time by what remains over what is done: 60 × (200 − 150) /
    // 150 = 20.
    QTest::newRow("half and whole after a minute")
        << QVector<FormatProgress> {{30, 60}, {100, 100}} << qint64(60) << qint64(150)
        << qint64(200) << qint64(20);
    // With nothing done there is no rate to go on, so the estimate is -1, as it is for an empty
    // list.
    QTest::newRow("nothing done yet") << QVector<FormatProgress> {{0, 60}, {0, 0}} << qint64(5)
                                      << qint64(0) << qint64(200) << qint64(-1);
    QTest::newRow("no formats") << QVector<FormatProgress>() << qint64(5) << qint64(0) << qint64(0)
                                << qint64(-1);
    // A format that cannot tell its length weighs, but adds nothing done.
    QTest::newRow("one length unknown") << QVector<FormatProgress> {{50, 100}, {40, 0}}
                                        << qint64(10) << qint64(50) << qint64(200) << qint64(30);
    // 1 of 3 adds 33 done, not 33.3, and the time left follows from the truncated value: 33 × 67 /
    // 33 = 67.
    QTest::newRow("percent truncated") << QVector<FormatProgress> {{1, 3}} << qint64(33)
                                       << qint64(33) << qint64(100) << qint64(67);
    // ffmpeg may report a time a little past the duration it announced.
    QTest::newRow("past the total counts as whole")
        << QVector<FormatProgress> {{61, 60}, {0, 60}} << qint64(30) << qint64(100) << qint64(200)
        << qint64(30);
    // Everything done gives zero seconds left, not -1, however long the run took.
    QTest::newRow("everything done") << QVector<FormatProgress> {{60, 60}, {100, 100}} << qint64(47)
                                     << qint64(200) << qint64(200) << qint64(0);
    // 100000000 × 99 / 1 = 9900000000 seconds, beyond 32 bits, so the estimate must be computed
    // and kept in qint64.
    QTest::newRow("long pass in 64 bits") << QVector<FormatProgress> {{1, 100}} << qint64(100000000)
                                          << qint64(1) << qint64(100) << qint64(9900000000);
}

void TestConversionProgress::overall()
{
    QFETCH(QVector<FormatProgress>, formats);
    QFETCH(qint64, elapsed);
    QFETCH(qint64, done);
    QFETCH(qint64, weight);
    QFETCH(qint64, left);

    const OverallProgress overall = overallProgress(formats, elapsed);
    QCOMPARE(overall.done, done);
    QCOMPARE(overall.weight, weight);
    QCOMPARE(overall.secondsLeft, left);
}

// A batch always weighs 1000, shared among the videos by duration; the current video's pass
// progress fills its share.
void TestConversionProgress::batch_data()
{
    QTest::addColumn<QVector<qint64>>("durations");
    QTest::addColumn<int>("current");
    QTest::addColumn<qint64>("passDone"); // of 100
    QTest::addColumn<qint64>("elapsed");
    QTest::addColumn<qint64>("done"); // of 1000
    QTest::addColumn<qint64>("left");

    // Three equal videos hold about 333 each. Half of the first is 166, and 10 × (1000 − 166) /
    // 166 truncates to 50 seconds.
    const QVector<qint64> three {12000, 12000, 12000};
    QTest::newRow("first video half done")
        << three << 0 << qint64(50) << qint64(10) << qint64(166) << qint64(50);
    // Counted from the batch's start, the first video is part of what is done.
    QTest::newRow("second video just begun")
        << three << 1 << qint64(2) << qint64(60) << qint64(340) << qint64(116);
    QTest::newRow("last video done")
        << three << 2 << qint64(100) << qint64(90) << qint64(1000) << qint64(0);
    // 30000 and 10000 split the 1000 as 750 and 250; with the first done and the second at zero,
    // 30 × 250 / 750 = 10.
    QTest::newRow("longer videos weigh more") << QVector<qint64> {30000, 10000} << 1 << qint64(0)
                                              << qint64(30) << qint64(750) << qint64(10);
    // The unknown middle duration takes the mean of the known ones, 20000, so the total is 60000
    // and the first video's share is 10000 / 60000 of 1000, that is 166.
    QTest::newRow("unknown duration weighs as the mean")
        << QVector<qint64> {10000, 0, 30000} << 1 << qint64(0) << qint64(20) << qint64(166)
        << qint64(100);
    // With no positive duration the videos share equally: 500 for the first and half of the
    // second's 500 give 750.
    QTest::newRow("no duration known")
        << QVector<qint64> {-1, 0} << 1 << qint64(50) << qint64(30) << qint64(750) << qint64(10);
    QTest::newRow("nothing done yet")
        << three << 0 << qint64(0) << qint64(5) << qint64(0) << qint64(-1);
}

void TestConversionProgress::batch()
{
    QFETCH(QVector<qint64>, durations);
    QFETCH(int, current);
    QFETCH(qint64, passDone);
    QFETCH(qint64, elapsed);
    QFETCH(qint64, done);
    QFETCH(qint64, left);

    // The pass is given as passDone out of 100 with -1 for its own time left; the estimate comes
    // from the row's elapsed time.
    const OverallProgress batch = batchProgress(durations, current, {passDone, 100, -1}, elapsed);
    QCOMPARE(batch.weight, qint64(1000));
    QCOMPARE(batch.done, done);
    QCOMPARE(batch.secondsLeft, left);
}

// Percent is truncated and capped at 100; a total of zero or less means an unknown length and
// gives -1.
void TestConversionProgress::percent_data()
{
    QTest::addColumn<qint64>("current");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<int>("percent");

    QTest::newRow("start") << qint64(0) << qint64(60) << 0;
    QTest::newRow("truncated") << qint64(59) << qint64(60) << 98;
    QTest::newRow("whole") << qint64(60) << qint64(60) << 100;
    QTest::newRow("past the end") << qint64(70) << qint64(60) << 100;
    QTest::newRow("unknown length") << qint64(12) << qint64(0) << -1;
    QTest::newRow("negative total") << qint64(12) << qint64(-1) << -1;
}

void TestConversionProgress::percent()
{
    QFETCH(qint64, current);
    QFETCH(qint64, total);
    QFETCH(int, percent);
    QCOMPARE(percentDone({current, total}), percent);
}

// Times are written as two-digit hours, minutes and seconds, only below one day; anything else
// yields an empty string.
void TestConversionProgress::timeLeft_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");

    QTest::newRow("seconds") << qint64(20) << QStringLiteral("00:00:20");
    QTest::newRow("none left") << qint64(0) << QStringLiteral("00:00:00");
    QTest::newRow("every unit") << qint64(3661) << QStringLiteral("01:01:01");
    QTest::newRow("last second of a day") << qint64(86399) << QStringLiteral("23:59:59");
    // A day or more is no time of day: nothing rather than a wrapped time.
    QTest::newRow("a day") << qint64(86400) << QString();
    QTest::newRow("years in 64 bits") << qint64(9900000000) << QString();
    QTest::newRow("cannot be told") << qint64(-1) << QString();
}

void TestConversionProgress::timeLeft()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, text);
    QCOMPARE(timeLeftText(seconds), text);
}

QTEST_APPLESS_MAIN(TestConversionProgress)
#include "tst_conversionprogress.moc"
