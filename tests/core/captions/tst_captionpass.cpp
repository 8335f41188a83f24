// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "captionmedia.h"
#include "captions/captionpass.h"
#include "project/xmlvideocache.h"
#include "temporaryfolder.h"
#include "util/appidentity.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

using Outcome = CaptionPass::Outcome;

// The pass over a video's tracks with a real cache: each track ends once,
// in order; what fails is told and leaves nothing; a second pass takes the
// cache; a cancel ends the rest at once.
class TestCaptionPass : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void convertsEachTrack();
    void takesTheCacheUnlessTheSourceChanged();
    void cancelFromAReport();
    void nothingToDo();

private:
    // A stream, a file, subtitles that are pictures and a file that is no
    // captions, in this order.
    QVector<CaptionTrack> tracks() const;
    // The outcome of each track, in the order reported.
    static QVector<QPair<int, Outcome>> outcomes(const QSignalSpy& spy);

    // Shared by all tests and run in declaration order: the .vtt count in convertsEachTrack
    // depends on running first, and cancelFromAReport uses a subfolder to keep its count apart.
    TemporaryFolder m_work;
    QString m_clip;
};

void TestCaptionPass::initTestCase()
{
    AppIdentity::apply();
    // One German SubRip stream, which tracks() uses as track index 1 of the clip.
    m_clip = CaptionMedia::clip({{CaptionMedia::subRip(), "srt", "srt", "ger", ""}},
                                QStringLiteral("mkv"), 2);
    QVERIFY(!m_clip.isEmpty());
    // talk.en.srt holds one valid cue. notes.srt is not captions, so converting it fails.
    m_work.writeFile(QStringLiteral("talk.en.srt"), "1\n00:00:01,000 --> 00:00:02,000\nHello\n");
    m_work.writeFile(QStringLiteral("notes.srt"), "Dear diary,\n");
}

QVector<CaptionTrack> TestCaptionPass::tracks() const
{
    // The picture track copies the stream track and is then marked not convertible, so the pass
    // fails it without running a job.
    CaptionTrack stream;
    stream.file = m_clip;
    stream.stream = 1;
    CaptionTrack pictures = stream;
    pictures.convertible = false;
    pictures.reason = QStringLiteral("These subtitles are pictures.");
    return {stream, captionFileTrack(m_work.filePath(QStringLiteral("talk.en.srt"))), pictures,
            captionFileTrack(m_work.filePath(QStringLiteral("notes.srt")))};
}

QVector<QPair<int, Outcome>> TestCaptionPass::outcomes(const QSignalSpy& spy)
{
    QVector<QPair<int, Outcome>> reported;
    // Each trackFinished emission carries the track index, then the outcome.
    for (const QList<QVariant>& report : spy)
        reported.append({report.at(0).toInt(), report.at(1).value<Outcome>()});
    return reported;
}

void TestCaptionPass::convertsEachTrack()
{
    XmlVideoCache cache;
    CaptionPass pass;
    pass.setOutputFolder(m_work.path());
    QSignalSpy ended(&pass, &CaptionPass::trackFinished);
    QSignalSpy finished(&pass, &CaptionPass::finished);
    pass.start(tracks(), 2000, &cache);
    // Converting tracks does not happen inside start, so the pass is still running when it
    // returns.
    QVERIFY(pass.isRunning());
    QVERIFY(finished.wait(60000));
    QCOMPARE(finished.count(), 1);
    // finished carries false because two tracks failed.
    QCOMPARE(finished.first().first().toBool(), false);
    // What cannot be converted is told at once; the rest in turn.
    const QVector<QPair<int, Outcome>> expected {{2, Outcome::Failed},
                                                 {0, Outcome::Converted},
                                                 {1, Outcome::Converted},
                                                 {3, Outcome::Failed}};
    QCOMPARE(outcomes(ended), expected);
    QCOMPARE(pass.error(2), QStringLiteral("These subtitles are pictures."));
    // A failed conversion's error names the source file.
    QVERIFY(pass.error(3).contains(QLatin1String("notes.srt")));
    QVERIFY(pass.outputFile(2).isEmpty() && pass.outputFile(3).isEmpty());
    for (int track : {0, 1}) {
        QVERIFY(QFile::exists(pass.outputFile(track)));
        // The cache maps the track and the length (2000) to the output file.
        QCOMPARE(cache.getVideo(captionCacheParameters(pass.tracks().at(track), 2000)),
                 pass.outputFile(track));
        QVERIFY(pass.error(track).isEmpty());
    }
    // Only the finished files are left: no partial one, no failed one.
    QCOMPARE(QDir(m_work.path()).entryList({QStringLiteral("*.vtt")}).size(), 2);
}

void TestCaptionPass::takesTheCacheUnlessTheSourceChanged()
{
    XmlVideoCache cache;
    // Only the stream and talk.en.srt, which both convert.
    const QVector<CaptionTrack> converted = tracks().mid(0, 2);
    CaptionPass first;
    first.setOutputFolder(m_work.path());
    QSignalSpy firstDone(&first, &CaptionPass::finished);
    first.start(converted, 2000, &cache);
    QVERIFY(firstDone.wait(60000));
    // finished carries true when every track succeeds.
    QCOMPARE(firstDone.first().first().toBool(), true);

    // Both from the cache, before start() returns.
    CaptionPass second;
    // No output folder is set on this pass, and every track is expected from the cache.
    QSignalSpy ended(&second, &CaptionPass::trackFinished);
    QSignalSpy secondDone(&second, &CaptionPass::finished);
    second.start(converted, 2000, &cache);
    // finished has already come once with no wait, so cache hits end the pass synchronously.
    QCOMPARE(secondDone.count(), 1);
    QCOMPARE(outcomes(ended),
             (QVector<QPair<int, Outcome>> {{0, Outcome::FromCache}, {1, Outcome::FromCache}}));
    // A cache hit reuses the first pass's file path.
    QCOMPARE(second.outputFile(0), first.outputFile(0));

    // Another length, or a changed file: made again.
    const QString file = converted.at(1).file;
    QFile touched(file);
    // Pushing the modification time 60 s ahead marks talk.en.srt as changed; the new length of
    // 1500 changes the key for both tracks.
    QVERIFY(touched.open(QIODevice::ReadWrite));
    QVERIFY(touched.setFileTime(QDateTime::currentDateTime().addSecs(60),
                                QFileDevice::FileModificationTime));
    touched.close();
    CaptionPass third;
    third.setOutputFolder(m_work.path());
    QSignalSpy thirdEnded(&third, &CaptionPass::trackFinished);
    QSignalSpy thirdDone(&third, &CaptionPass::finished);
    third.start(converted, 1500, &cache);
    QVERIFY(thirdDone.wait(60000));
    QCOMPARE(outcomes(thirdEnded),
             (QVector<QPair<int, Outcome>> {{0, Outcome::Converted}, {1, Outcome::Converted}}));
    // The changed source gets a new output file.
    QVERIFY(third.outputFile(1) != first.outputFile(1));
}

void TestCaptionPass::cancelFromAReport()
{
    CaptionPass pass;
    // A separate subfolder keeps files from earlier tests out of the count below. The folder is
    // created only after it is set, so it only needs to exist before start.
    pass.setOutputFolder(m_work.filePath(QStringLiteral("cancelled")));
    QDir(m_work.path()).mkpath(QStringLiteral("cancelled"));
    QSignalSpy ended(&pass, &CaptionPass::trackFinished);
    QSignalSpy finished(&pass, &CaptionPass::finished);
    // Cancelling from inside the first Converted report must mark every remaining track Cancelled.
    connect(&pass, &CaptionPass::trackFinished, &pass, [&pass](int, Outcome outcome) {
        if (outcome == Outcome::Converted)
            pass.cancel();
    });
    QVector<CaptionTrack> list = tracks();
    // Dropping the picture track leaves stream, talk.en.srt and notes.srt, so no track fails at
    // once.
    list.remove(2);
    // A null cache runs the pass without caching.
    pass.start(list, 2000, nullptr);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
    QCOMPARE(finished.first().first().toBool(), false);
    QCOMPARE(outcomes(ended),
             (QVector<QPair<int, Outcome>> {
                 {0, Outcome::Converted}, {1, Outcome::Cancelled}, {2, Outcome::Cancelled}}));
    QVERIFY(!pass.isRunning());
    // The one made stays; the cancelled ones left nothing.
    QTest::qWait(200);
    QCOMPARE(QDir(m_work.filePath(QStringLiteral("cancelled")))
                 .entryList({QStringLiteral("*.vtt")}, QDir::Files),
             QStringList {QFileInfo(pass.outputFile(0)).fileName()});
    QCOMPARE(finished.count(), 1);
}

void TestCaptionPass::nothingToDo()
{
    CaptionPass pass;
    QSignalSpy finished(&pass, &CaptionPass::finished);
    // An empty list finishes at once with success, without waiting.
    pass.start({}, 2000, nullptr);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toBool(), true);
    QVERIFY(!pass.isRunning());
}

QTEST_GUILESS_MAIN(TestCaptionPass)
#include "tst_captionpass.moc"
