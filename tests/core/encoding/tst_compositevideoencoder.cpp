// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "encoding/compositevideoencoder.h"
#include "encoding/qtfaststart.h"
#include "mp4atoms.h"
#include "temporaryfolder.h"

#include <QSignalSpy>
#include <QTest>

namespace {
// A step whose reports the test gives one by one. Neither ffmpeg nor the
// rewriter can be made to report exactly 18 of 60 or to fail on cue.
class ScriptedStep : public VideoEncoder
{
public:
    explicit ScriptedStep(const QString& output)
        : VideoEncoder(output)
    { }

    // Only counts calls, so a test can check which steps the composite started or cancelled and
    // how often; nothing happens until report or finish is called.
    void start() override { ++starts; }
    void cancel() override { ++cancels; }
    QString getError() const override { return error; }
    QString getErrorLog() const override { return log; }

    // The test reads its spies right after these calls without running an event loop, so the
    // composite must react while the signal is being emitted.
    void report(qint64 current, qint64 total) { emit progress(current, total); }
    void finish(bool hasError) { emit finished(hasError); }

    int starts = 0;
    int cancels = 0;
    QString error;
    QString log;
};

// A step event: progress of the running step, or its successful end.
struct Event
{
    qint64 current;
    qint64 total; // -1: the step finishes without error
};
} // namespace
// Registered so that QTest::addColumn and QFETCH can carry the event lists used by progressScale.
Q_DECLARE_METATYPE(QList<Event>)

// Runs steps in order as one job with one progress scale.
class TestCompositeVideoEncoder : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void progressScale_data();
    void progressScale();
    void withoutStepsFinishesAtOnce();
    void failingStepEndsTheJob();
    void cancelInEachStep_data();
    void cancelInEachStep();
    void cancelDuringTheRewrite();

private:
    // Keeps the steps beside the composite so the test can still drive each one as a ScriptedStep
    // after adding it.
    struct Job
    {
        explicit Job(const QString& output)
            : composite(output)
        { }
        CompositeVideoEncoder composite;
        QList<QSharedPointer<ScriptedStep>> steps;
    };
    std::unique_ptr<Job> makeJob(const QList<double>& weights);

    // init makes this anew for each test function and data row, so each starts with a fresh
    // out.mp4.
    std::unique_ptr<TemporaryFolder> m_work;
    QString m_output;
};

void TestCompositeVideoEncoder::init()
{
    m_work.reset(new TemporaryFolder);
    // Gives the output content before any step runs. Tests can then see whether the composite
    // deletes it after a failure or a cancel, or leaves it after success.
    m_output = m_work->writeFile(QStringLiteral("out.mp4"), "partial output");
}

std::unique_ptr<TestCompositeVideoEncoder::Job>
TestCompositeVideoEncoder::makeJob(const QList<double>& weights)
{
    // Every step writes to the composite's own path. Steps are added in the order of the weights,
    // which is the order they run in.
    std::unique_ptr<Job> job(new Job(m_output));
    for (const double weight : weights) {
        job->steps.append(QSharedPointer<ScriptedStep>::create(m_output));
        job->composite.add(job->steps.last(), weight);
    }
    return job;
}

void TestCompositeVideoEncoder::progressScale_data()
{
    QTest::addColumn<QList<double>>("weights");
    QTest::addColumn<QList<Event>>("events");
    QTest::addColumn<QList<qint64>>("percents");

    const QList<double> low {0.9, 0.1};
    // 30 of 60 in the first step at weight 0.9 gives 0.5 * 90, which is 45 percent.
    QTest::newRow("ffmpeg half way") << low << QList<Event> {{30, 60}} << QList<qint64> {45};
    // Finishing the first step adds no report. The second step then starts at 90, so 50 of 100
    // there gives 90 + 5 = 95, and 100 of 100 gives 100.
    QTest::newRow("rewriter half way")
        << low << QList<Event> {{60, 60}, {0, -1}, {50, 100}, {100, 100}}
        << QList<qint64> {90, 95, 100};
    // 18 * 0.9 / 60 is 0.26999999999999996 in floating point.
    QTest::newRow("truncated, not rounded") << low << QList<Event> {{18, 60}} << QList<qint64> {26};
    // 70 of 60 at weight 1.0 would go past 100 percent; the report is held at 100.
    QTest::newRow("beyond the step's total")
        << QList<double> {1.0} << QList<Event> {{70, 60}} << QList<qint64> {100};
    // -1: the composite reports that it cannot tell its length (total 0), so
    // that a view shows a busy bar and not a full one.
    QTest::newRow("step without a total")
        << low << QList<Event> {{0, 0}, {5, 0}} << QList<qint64> {-1, -1};
    // Once the first step ends, 50 of 100 at weight 0.1 gives 90 + 5 = 95, back on the 0 to 100
    // scale.
    QTest::newRow("a later step with a total")
        << low << QList<Event> {{5, 0}, {0, -1}, {50, 100}} << QList<qint64> {-1, 95};
    // The first step's 1 of 1 gives 90. Half of the second step adds 45, making 135, which is
    // reported as 100.
    QTest::newRow("weights above 1.0 are capped")
        << QList<double> {0.9, 0.9} << QList<Event> {{1, 1}, {0, -1}, {1, 2}}
        << QList<qint64> {90, 100};
}

void TestCompositeVideoEncoder::progressScale()
{
    QFETCH(QList<double>, weights);
    QFETCH(QList<Event>, events);
    QFETCH(QList<qint64>, percents);

    const auto job = makeJob(weights);
    QSignalSpy progress(&job->composite, &VideoEncoder::progress);
    QSignalSpy finished(&job->composite, &VideoEncoder::finished);
    job->composite.start();
    // Counts the steps finished so far, which is also the index of the step that gets the next
    // report.
    int step = 0;
    for (const Event& event : events) {
        if (event.total < 0)
            job->steps.at(step++)->finish(false);
        else
            job->steps.at(step)->report(event.current, event.total);
    }
    QList<qint64> reported;
    // Turns each report into a percent, with -1 for a total of 0. Any other total must be 100, so
    // the current value is the percent itself.
    for (const QList<QVariant>& signal : progress) {
        const qint64 total = signal.at(1).toLongLong();
        if (total == 0) {
            reported.append(-1);
            continue;
        }
        QCOMPARE(total, qint64(100));
        reported.append(signal.at(0).toLongLong());
    }
    QCOMPARE(reported, percents);
    // No row finishes its last step, so the job as a whole never ends.
    QCOMPARE(finished.count(), 0);
    // Each finished step has started the next one, and only that one.
    for (int i = 0; i < job->steps.size(); ++i)
        QCOMPARE(job->steps.at(i)->starts, i <= step ? 1 : 0);
}

void TestCompositeVideoEncoder::withoutStepsFinishesAtOnce()
{
    CompositeVideoEncoder composite(m_output);
    QSignalSpy finished(&composite, &VideoEncoder::finished);
    // With nothing to run, start() emits finished(false) before it returns. Because that counts as
    // success, the output written by init stays in place.
    composite.start();
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toBool(), false);
    QCOMPARE(composite.getError(), QString());
    QVERIFY(QFile::exists(m_output));
}

void TestCompositeVideoEncoder::failingStepEndsTheJob()
{
    const auto job = makeJob({0.5, 0.5});
    QSignalSpy finished(&job->composite, &VideoEncoder::finished);
    job->composite.start();
    job->steps.at(0)->error = QStringLiteral("Failed to convert the video file(5).");
    job->steps.at(0)->log = QStringLiteral("ffmpeg said no");
    // When the first step fails, the job ends at once with an error. The second step never starts,
    // the output is removed, and the step's text and log become the job's.
    job->steps.at(0)->finish(true);

    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toBool(), true);
    QCOMPARE(job->steps.at(1)->starts, 0);
    QVERIFY(!QFile::exists(m_output));
    QCOMPARE(job->composite.getError(), QStringLiteral("Failed to convert the video file(5)."));
    QCOMPARE(job->composite.getErrorLog(), QStringLiteral("ffmpeg said no"));
}

void TestCompositeVideoEncoder::cancelInEachStep_data()
{
    QTest::addColumn<int>("step");
    QTest::newRow("first step") << 0;
    QTest::newRow("second step") << 1;
    // Both steps have finished when cancel() is called, so no step is cancelled, yet the output is
    // still removed.
    QTest::newRow("after the last step") << 2;
}

void TestCompositeVideoEncoder::cancelInEachStep()
{
    QFETCH(int, step);
    const auto job = makeJob({0.9, 0.1});
    QSignalSpy progress(&job->composite, &VideoEncoder::progress);
    QSignalSpy finished(&job->composite, &VideoEncoder::finished);
    job->composite.start();
    for (int i = 0; i < step; ++i)
        job->steps.at(i)->finish(false);
    const int finishedBefore = finished.count();
    const int progressBefore = progress.count();

    // Only the running step is cancelled, and cancel() itself emits neither finished nor progress.
    job->composite.cancel();
    for (int i = 0; i < job->steps.size(); ++i)
        QCOMPARE(job->steps.at(i)->cancels, i == step ? 1 : 0);
    QVERIFY(!QFile::exists(m_output));
    QCOMPARE(finished.count(), finishedBefore);
    QCOMPARE(progress.count(), progressBefore);
}

void TestCompositeVideoEncoder::cancelDuringTheRewrite()
{
    // A real rewriter on a file with three chunks of media to copy; it is
    // cancelled from this thread when its first progress report arrives.
    const QByteArray ftyp = Mp4Atoms::atom("ftyp", QByteArray("isom\0\0\0\1isom", 12));
    // 3 MiB of payload, which the rewriter copies as the three chunks counted in the comment
    // above.
    const QByteArray mdat = Mp4Atoms::atom("mdat", QByteArray(3 * 1048576, 'm'));
    // The chunk offset table has one entry: the start of the mdat payload, just past its 8-byte
    // header, which follows ftyp.
    const QByteArray original =
        ftyp + mdat + Mp4Atoms::moovWithTable(Mp4Atoms::stco({quint32(ftyp.size() + 8)}));
    // Overwrites the content written by init with this file.
    QVERIFY(!m_work->writeFile(QStringLiteral("out.mp4"), original).isEmpty());

    CompositeVideoEncoder composite(m_output);
    const auto ffmpeg = QSharedPointer<ScriptedStep>::create(m_output);
    const QSharedPointer<VideoEncoder> rewriter(CreateMpeg4MetaFixer(m_output));
    composite.add(ffmpeg, 0.9);
    composite.add(rewriter, 0.1);
    QObject here;
    // Queued, so cancel() runs from this thread's event loop and not inside the rewriter's emit.
    connect(
        rewriter.data(), &VideoEncoder::progress, &here,
        [&composite](qint64 current) {
            if (current == 10)
                composite.cancel();
        },
        Qt::QueuedConnection);
    QSignalSpy finished(&composite, &VideoEncoder::finished);
    QSignalSpy progress(&composite, &VideoEncoder::progress);
    composite.start();
    // Ending the scripted first step starts the real rewriter.
    ffmpeg->finish(false);

    // Whether the rewrite had ended or not when the cancel came, nothing is
    // reported afterwards and no output is left.
    QTRY_VERIFY(!progress.isEmpty());
    // Spins the event loop for up to a second, which delivers the queued cancel; a finished signal
    // in that time fails the test.
    QVERIFY(!finished.wait(1000));
    const int reports = progress.count();
    // Waits a little longer to check that no late progress from the rewriter gets through.
    QTest::qWait(100);
    QCOMPARE(progress.count(), reports);
    QVERIFY(!QFile::exists(m_output));
    // Neither the output nor a .tmp file beside it may remain.
    QVERIFY(!QFile::exists(m_output + QStringLiteral(".tmp")));
}

QTEST_GUILESS_MAIN(TestCompositeVideoEncoder)
#include "tst_compositevideoencoder.moc"
