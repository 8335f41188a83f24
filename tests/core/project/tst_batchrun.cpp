// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/batchrun.h"

#include <QTest>

// Without this declaration QTest cannot hold QVector<BatchStep> in a data column, and the
// addColumn and QFETCH calls below would not compile.
Q_DECLARE_METATYPE(QVector<BatchStep>)

// The one rule of a batch: a failed video is reported and the others go on;
// only the user stops a batch early.
class TestBatchRun : public QObject
{
    Q_OBJECT
private slots:
    void rule_data();
    void rule();
};

void TestBatchRun::rule_data()
{
    QTest::addColumn<QVector<BatchStep>>("steps");
    // The videos whose step ran, by index.
    QTest::addColumn<QVector<int>>("ran");
    // These are names of videos, not indexes, and they must match the outcome in order.
    QTest::addColumn<QStringList>("failed");
    QTest::addColumn<bool>("stopped");

    // Short local names keep each data row on one line of steps.
    const auto done = BatchStep::Done;
    const auto failed = BatchStep::Failed;
    const auto stopped = BatchStep::Stopped;
    QTest::newRow("all done") << QVector<BatchStep> {done, done, done} << QVector<int> {0, 1, 2}
                              << QStringList() << false;
    QTest::newRow("failed middle video, the last still runs")
        << QVector<BatchStep> {done, failed, done} << QVector<int> {0, 1, 2}
        << QStringList {"b.mp4"} << false;
    QTest::newRow("every video fails")
        << QVector<BatchStep> {failed, failed, failed} << QVector<int> {0, 1, 2}
        << QStringList {"a.mp4", "b.mp4", "c.mp4"} << false;
    // The step at index 1 returns Stopped, so index 2 is never called and ran ends at {0, 1}, even
    // though its step would be Done.
    QTest::newRow("stopped at the second")
        << QVector<BatchStep> {done, stopped, done} << QVector<int> {0, 1} << QStringList() << true;
    QTest::newRow("a failure before the stop is kept")
        << QVector<BatchStep> {failed, stopped, done} << QVector<int> {0, 1}
        << QStringList {"a.mp4"} << true;
    // With no steps the video list is empty, runBatch must call nothing, and the outcome counts as
    // a success.
    QTest::newRow("no videos") << QVector<BatchStep>() << QVector<int>() << QStringList() << false;
}

void TestBatchRun::rule()
{
    QFETCH(QVector<BatchStep>, steps);
    QFETCH(QVector<int>, ran);
    QFETCH(QStringList, failed);
    QFETCH(bool, stopped);

    // The list is trimmed to the row's step count; for example, two steps give {"a.mp4", "b.mp4"}.
    const QStringList videos = QStringList {"a.mp4", "b.mp4", "c.mp4"}.mid(0, steps.size());
    QVector<int> indexes;
    const BatchOutcome outcome = runBatch(videos, [&](int index, const QString& video) {
        indexes << index;
        // A video that does not match its index returns Stopped, so a rule that passes the wrong
        // video fails the stopped comparison in the rows that expect false.
        if (video != videos.at(index))
            return BatchStep::Stopped;
        return steps.at(index);
    });
    QCOMPARE(indexes, ran);
    QCOMPARE(outcome.failed, failed);
    QCOMPARE(outcome.stopped, stopped);
    // For example, "failed middle video" gives failed {"b.mp4"}, so succeeded() must be false
    // although nothing stopped.
    QCOMPARE(outcome.succeeded(), failed.isEmpty() && !stopped);
}

QTEST_GUILESS_MAIN(TestBatchRun)
#include "tst_batchrun.moc"
