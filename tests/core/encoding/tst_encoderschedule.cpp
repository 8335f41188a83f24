// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "encoding/encoderschedule.h"

#include <QTest>

Q_DECLARE_METATYPE(QVector<EncoderLoad>)

// Costs in the proportions of the four web formats' encoders, in the order a
// page offers them: MP4, VP8, Theora (one thread only), low-resolution MP4.
class TestEncoderSchedule : public QObject
{
    Q_OBJECT
private slots:
    void schedule_data();
    void schedule();
};

void TestEncoderSchedule::schedule_data()
{
    QTest::addColumn<QVector<EncoderLoad>>("loads");
    QTest::addColumn<int>("cores");
    QTest::addColumn<QVector<int>>("threads");
    QTest::addColumn<QVector<int>>("niceness");

    const QVector<EncoderLoad> four {{14, true}, {35, true}, {17, false}, {4, true}};
    // VP8 and Theora each hold a core for about half the total; the H.264
    // encoders fill what they leave and, at the end, every core.
    QTest::newRow("four formats, two cores")
        << four << 2 << QVector<int> {2, 1, 1, 2} << QVector<int> {19, 0, 0, 19};
    QTest::newRow("four formats, four cores")
        << four << 4 << QVector<int> {1, 2, 1, 4} << QVector<int> {0, 0, 0, 19};
    // Theora alone takes longer than the total over eight cores: that is the
    // span, and everything else fits beside it.
    QTest::newRow("four formats, eight cores")
        << four << 8 << QVector<int> {1, 3, 1, 1} << QVector<int> {0, 0, 0, 0};
    // VP8 would end alone on one thread: it takes both cores, and MP4 fills.
    QTest::newRow("WebM and MP4, two cores") << QVector<EncoderLoad> {{14, true}, {35, true}} << 2
                                             << QVector<int> {2, 2} << QVector<int> {19, 0};
    // Theora could not catch up behind VP8: it keeps a core of its own.
    QTest::newRow("WebM and Ogg, two cores") << QVector<EncoderLoad> {{35, true}, {17, false}} << 2
                                             << QVector<int> {1, 1} << QVector<int> {0, 0};
    QTest::newRow("a little over the span is no reason for a thread")
        << QVector<EncoderLoad> {{10.4, true}, {9.6, true}} << 2 << QVector<int> {1, 1}
        << QVector<int> {0, 0};
    // One after another in effect; the order does not change the end.
    QTest::newRow("four formats, one core")
        << four << 1 << QVector<int> {1, 1, 1, 1} << QVector<int> {19, 19, 0, 19};
    QTest::newRow("one format takes every core")
        << QVector<EncoderLoad> {{35, true}} << 4 << QVector<int> {4} << QVector<int> {0};
    QTest::newRow("one single-threaded format")
        << QVector<EncoderLoad> {{17, false}} << 4 << QVector<int> {1} << QVector<int> {0};
    QTest::newRow("nothing spreads") << QVector<EncoderLoad> {{35, false}, {17, false}} << 2
                                     << QVector<int> {1, 1} << QVector<int> {0, 0};
    QTest::newRow("equal costs keep their order")
        << QVector<EncoderLoad> {{10, true}, {10, true}, {10, true}} << 2 << QVector<int> {1, 1, 2}
        << QVector<int> {0, 0, 19};
    QTest::newRow("no core reported counts as one")
        << QVector<EncoderLoad> {{35, true}, {4, true}} << 0 << QVector<int> {1, 1}
        << QVector<int> {0, 19};
    QTest::newRow("costless encoders") << QVector<EncoderLoad> {{0, true}, {0, true}} << 2
                                       << QVector<int> {1, 1} << QVector<int> {0, 0};
    QTest::newRow("no encoders") << QVector<EncoderLoad>() << 2 << QVector<int>() << QVector<int>();
}

void TestEncoderSchedule::schedule()
{
    QFETCH(QVector<EncoderLoad>, loads);
    QFETCH(int, cores);
    QFETCH(QVector<int>, threads);
    QFETCH(QVector<int>, niceness);

    QVector<int> gotThreads;
    QVector<int> gotNiceness;
    for (const EncoderSlot& slot : scheduleEncoders(loads, cores)) {
        gotThreads << slot.threads;
        gotNiceness << slot.niceness;
    }
    QCOMPARE(gotThreads, threads);
    QCOMPARE(gotNiceness, niceness);
}

QTEST_APPLESS_MAIN(TestEncoderSchedule)
#include "tst_encoderschedule.moc"
