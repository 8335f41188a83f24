// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "captionmedia.h"
#include "captions/captionencoder.h"
#include "encoding/qtfaststart.h"
#include "encoding/videoencoder.h"
#include "encoding/videoencoderbuilder.h"
#include "encoding/videoencoderparameters.h"
#include "encoding/webformat.h"
#include "mp4atoms.h"
#include "processes.h"
#include "project/projectsettings.h"
#include "temporaryfolder.h"
#include "testmedia.h"
#include "util/appidentity.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace P = VideoEncoderParameters;

// The contract every job keeps, whatever it is: the ffmpeg runner (WebM), the
// composite (ffmpeg, then the rewriter: the low-resolution MP4), the MP4
// rewriter alone and the captions jobs (a stream: ffmpeg, then the writer; a
// file: the writer alone), each run to its end, failing, cancelled and, where
// it can be, on a source of unknown length.
class TestJobContract : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void contract_data();
    void contract();

private:
    std::unique_ptr<VideoEncoder> makeJob(const QString& kind, const QString& input,
                                          const QString& output) const;

    TemporaryFolder m_work;
    QString m_short;
    QString m_long;
    QString m_raw;
    QString m_captioned;
};

void TestJobContract::initTestCase()
{
    AppIdentity::apply();
    m_short = TestMedia::h264Clip(QSize(320, 240), 2);
    m_long = TestMedia::h264Clip(QSize(640, 360), 20);
    // A raw H.264 stream has no container to tell its duration.
    m_raw = TestMedia::videoClip({QStringLiteral("-c:v"), QStringLiteral("libx264")},
                                 QStringLiteral("h264"), QSize(320, 240), 2);
    m_captioned =
        CaptionMedia::clip({{CaptionMedia::subRip(), "srt", "srt", "", ""}}, QStringLiteral("mkv"));
    QVERIFY(!m_short.isEmpty() && !m_long.isEmpty() && !m_raw.isEmpty() && !m_captioned.isEmpty());
}

std::unique_ptr<VideoEncoder> TestJobContract::makeJob(const QString& kind, const QString& input,
                                                       const QString& output) const
{
    if (kind == QLatin1String("rewriter")) {
        QFile::remove(output);
        QFile::copy(input, output);
        return std::unique_ptr<VideoEncoder>(CreateMpeg4MetaFixer(output));
    }
    if (kind.startsWith(QLatin1String("captions"))) {
        CaptionTrack track = captionFileTrack(input);
        track.stream = kind == QLatin1String("captions stream") ? 1 : -1;
        return std::unique_ptr<VideoEncoder>(createCaptionEncoder(track, output, 5000));
    }
    const WebFormat* format =
        findWebFormat(kind == QLatin1String("runner") ? VIDEO_WEBM_FORMAT : VIDEO_LOW_MPEG4_FORMAT);
    const std::unique_ptr<VideoEncoderBuilder> builder(format->createBuilder());
    QVariantMap parameters {{P::SOURCE_SIZE, QSize(320, 240)},
                            {P::TARGET_SIZE, QSize(160, 120)},
                            {P::TARGET_QUALITY, -1},
                            {P::RESIZE_METHOD, P::RESIZE_METHOD_PAD},
                            {P::TARGET_FORMAT, format->extension}};
    return std::unique_ptr<VideoEncoder>(builder->createEncoder(input, output, parameters));
}

void TestJobContract::contract_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("scenario");

    for (const char* kind :
         {"runner", "composite", "rewriter", "captions stream", "captions file"}) {
        for (const char* scenario : {"to the end", "failing", "cancelled", "unknown length"}) {
            // The rewriter reads the length off the file itself; captions
            // are fitted to the video's length, which is always given.
            if (QByteArray(kind) != "runner" && QByteArray(kind) != "composite" &&
                QByteArray(scenario) == "unknown length")
                continue;
            QTest::addRow("%s %s", kind, scenario) << kind << scenario;
        }
    }
}

void TestJobContract::contract()
{
    QFETCH(QString, kind);
    QFETCH(QString, scenario);
    const bool rewriter = kind == QLatin1String("rewriter");
    const bool captions = kind.startsWith(QLatin1String("captions"));
    QString input = scenario == QLatin1String("cancelled") ? m_long : m_short;
    if (scenario == QLatin1String("unknown length"))
        input = m_raw;
    if (captions)
        input = kind == QLatin1String("captions stream")
            ? m_captioned
            : m_work.writeFile(QStringLiteral("captions.srt"), CaptionMedia::subRip());
    // For the rewriter, an MP4 that ends inside an atom.
    if (scenario == QLatin1String("failing"))
        input = m_work.writeFile(QStringLiteral("not a video.mp4"),
                                 rewriter ? Mp4Atoms::atom("mdat", "media") +
                                         Mp4Atoms::moovWithTable(Mp4Atoms::stco({8})) + "tail"
                                          : QByteArray("not a video"));
    const QString output = m_work.filePath(
        QStringLiteral("%1 %2.%3")
            .arg(kind, scenario, rewriter ? QStringLiteral("mp4") : QString("out")));
    const std::unique_ptr<VideoEncoder> job = makeJob(kind, input, output);
    const QByteArray before = rewriter ? m_work.readFile(QFileInfo(output).fileName()) : "";
    QSignalSpy progress(job.get(), &VideoEncoder::progress);
    QSignalSpy finished(job.get(), &VideoEncoder::finished);

    job->start();
    if (scenario == QLatin1String("cancelled")) {
        // A captions job ends too soon to be caught in the middle: it is
        // cancelled as soon as it has started.
        if (!captions)
            QVERIFY(progress.wait(60000) || !progress.isEmpty());
        job->cancel();
        const int reports = progress.count();
        // Nothing more is told, the job's process ends and no output is left
        // (the rewriter leaves its file whole: as it was, or rewritten).
        QTRY_VERIFY_WITH_TIMEOUT(processesWithArgument(output).isEmpty(), 5000);
        QTest::qWait(500);
        QCOMPARE(progress.count(), reports);
        QCOMPARE(finished.count(), 0);
        if (rewriter) {
            const QList<QByteArray> atoms = Mp4Atoms::topLevelTypes(output);
            QVERIFY(m_work.readFile(QFileInfo(output).fileName()) == before ||
                    atoms.indexOf("moov") < atoms.indexOf("mdat"));
        } else {
            QVERIFY(!QFile::exists(output));
        }
        return;
    }

    QVERIFY(finished.wait(120000));
    QTest::qWait(300);
    QCOMPARE(finished.count(), 1);
    const bool failed = finished.first().first().toBool();
    QCOMPARE(failed, scenario == QLatin1String("failing"));
    for (const QList<QVariant>& report : progress) {
        const qint64 current = report.at(0).toLongLong();
        const qint64 total = report.at(1).toLongLong();
        QVERIFY2(total >= 0 && current >= 0 && (total == 0 || current <= total),
                 qPrintable(QStringLiteral("%1 of %2").arg(current).arg(total)));
        // A job that cannot tell its length never claims to be complete.
        if (scenario == QLatin1String("unknown length") && kind == QLatin1String("runner"))
            QCOMPARE(total, qint64(0));
    }
    if (failed) {
        QVERIFY(!job->getError().isEmpty());
        if (rewriter)
            QCOMPARE(m_work.readFile(QFileInfo(output).fileName()), before);
        else
            QVERIFY(!QFile::exists(output));
        return;
    }
    QVERIFY(QFile::exists(output));
    QVERIFY(!progress.isEmpty());
    const qint64 lastCurrent = progress.last().at(0).toLongLong();
    const qint64 lastTotal = progress.last().at(1).toLongLong();
    if (scenario == QLatin1String("unknown length")) {
        // The composite learns a length only in its rewriting step.
        QCOMPARE(progress.first().at(1).toLongLong(), qint64(0));
    }
    if (scenario == QLatin1String("unknown length") && kind == QLatin1String("runner")) {
        QCOMPARE(lastTotal, qint64(0));
    } else {
        // Known at the end: the last report is the whole.
        QVERIFY(lastTotal > 0);
        QCOMPARE(lastCurrent, lastTotal);
    }
}

QTEST_GUILESS_MAIN(TestJobContract)
#include "tst_jobcontract.moc"
