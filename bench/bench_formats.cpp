// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
// What each format makes of a clip with motion, detail and grain at each
// quality step: the file's bytes, its SSIM against the source at the output
// size, and the encoder's CPU time; against the H.264 MP4 of the same step
// for bytes and SSIM, and against the WebM (VP8) encoder for CPU time.

#include "benchstats.h"
#include "encoding/videoencoder.h"
#include "encoding/videoencoderbuilder.h"
#include "encoding/videoencoderparameters.h"
#include "encoding/webformat.h"
#include "project/projectsettings.h"
#include "temporaryfolder.h"
#include "testmedia.h"
#include "util/appidentity.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>
#include <QRegularExpression>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sys/resource.h>

namespace P = VideoEncoderParameters;

namespace {
// Passed to the builders as the source size and used to generate the clip; SSIM is measured at
// each output's own size.
const QSize CLIP_SIZE(1280, 720);
const int CLIP_SECONDS = 10;

// One format at one quality step: the size of the file on disk, its SSIM, and the median CPU time
// over the rounds.
struct Result
{
    qint64 bytes = 0;
    double ssim = 0;
    double cpuSeconds = 0;
};

// RUSAGE_CHILDREN totals only children that have ended and been waited for, and it grows over the
// whole run, so callers take the difference around one encode.
double childrenCpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec) + double(usage.ru_utime.tv_usec) / 1e6 +
        double(usage.ru_stime.tv_sec) + double(usage.ru_stime.tv_usec) / 1e6;
}

// Mandelbrot zoom with grain in every picture, kept nearly lossless.
QString makeClip()
{
    // main treats an empty path as failure and exits with 1.
    return TestMedia::generate({"-f",
                                "lavfi",
                                "-i",
                                QStringLiteral("mandelbrot=size=%1x%2:rate=25,noise=alls=5:allf=t")
                                    .arg(CLIP_SIZE.width())
                                    .arg(CLIP_SIZE.height()),
                                "-f",
                                "lavfi",
                                "-i",
                                "sine=frequency=440:sample_rate=44100",
                                "-t",
                                QString::number(CLIP_SECONDS),
                                "-c:v",
                                "libx264",
                                "-preset",
                                "veryfast",
                                "-crf",
                                "12",
                                "-pix_fmt",
                                "yuv420p",
                                "-c:a",
                                "aac"},
                               QStringLiteral("mp4"));
}

// Encodes with the program's own runner and builder, as a conversion does
// with one format; the CPU time is that of the ffmpeg child. False when
// the encoder fails.
bool encode(const WebFormat& format, const QString& clip, const QString& output, int quality,
            double& cpuSeconds)
{
    // Only the quality differs between calls (-1, 0 or 1); the source and target sizes and the
    // resize method are the same for every format.
    QVariantMap parameters {{P::SOURCE_SIZE, CLIP_SIZE},
                            {P::TARGET_SIZE, QSize(0, 0)},
                            {P::RESIZE_METHOD, P::RESIZE_METHOD_PAD},
                            {P::TARGET_QUALITY, quality}};
    const std::unique_ptr<VideoEncoderBuilder> builder(format.createBuilder());
    const std::unique_ptr<VideoEncoder> encoder(builder->createEncoder(clip, output, parameters));
    // Starts true, and only the finished handler clears it, with the encoder's own error flag.
    bool failed = true;
    QEventLoop loop;
    QObject::connect(encoder.get(), &VideoEncoder::finished, &loop, [&](bool hasError) {
        failed = hasError;
        loop.quit();
    });
    // Encodes run one at a time, each awaited before the next, so the difference holds this
    // encoder's ffmpeg child and no other process.
    const double before = childrenCpuSeconds();
    encoder->start();
    loop.exec();
    // Set even when the encode failed; main then exits without using it.
    cpuSeconds = childrenCpuSeconds() - before;
    if (failed)
        std::fprintf(stderr, "%s failed:\n%s\n", qPrintable(format.label),
                     qPrintable(encoder->getErrorLog()));
    return !failed;
}

// ffmpeg's ssim filter over every picture, with the source scaled to the
// output's size as the encoders scale it; 0 when ffmpeg fails.
double ssimAgainst(const QString& output, const QString& clip)
{
    // The output's width and height come from probing the file, because the encoders may change
    // the size. The source is scaled to match, since the ssim filter compares pictures of equal
    // size.
    const QJsonObject video = TestMedia::stream(TestMedia::probe(output), QStringLiteral("video"));
    const QString graph = QStringLiteral("[1:v]scale=%1:%2,setsar=1[source];[0:v]setsar=1[encoded];"
                                         "[encoded][source]ssim")
                              .arg(video.value(QStringLiteral("width")).toInt())
                              .arg(video.value(QStringLiteral("height")).toInt());
    QProcess ffmpeg;
    ffmpeg.start(TestMedia::ffmpegProgram(),
                 {"-nostdin", "-i", output, "-i", clip, "-lavfi", graph, "-f", "null", "-"});
    ffmpeg.waitForFinished(-1);
    // The pattern cannot cross a line break, so it reads the All: figure from ffmpeg's single
    // summary line.
    static const QRegularExpression all(QStringLiteral("SSIM .* All:([0-9.]+)"));
    const QRegularExpressionMatch match =
        all.match(QString::fromLocal8Bit(ffmpeg.readAllStandardError()));
    // A missing summary gives 0, which main takes as failure.
    return match.hasMatch() ? match.captured(1).toDouble() : 0;
}

const char* qualityName(int quality)
{
    // -1 is low, 0 is normal, and any higher value is high.
    return quality < 0 ? "low" : quality == 0 ? "normal" : "high";
}
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    AppIdentity::apply();
    // The table alone on the terminal.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    // CPU times swing by a few percent from run to run; each is the median
    // of this many encodes.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    const QString clip = makeClip();
    if (clip.isEmpty())
        return 1;
    TemporaryFolder folder;
    const QVector<WebFormat>& formats = webFormats();
    // The index is the returned pointer's offset within formats' storage, so findWebFormat must
    // return a pointer into this same vector.
    const auto indexOf = [&formats](const QString& key) {
        return int(findWebFormat(key) - formats.constData());
    };
    const int mp4 = indexOf(VIDEO_MPEG4_FORMAT);
    const int webm = indexOf(VIDEO_WEBM_FORMAT);
    const int av1 = indexOf(VIDEO_AV1_FORMAT);
    const int vp9 = indexOf(VIDEO_VP9_FORMAT);

    std::printf("%d s %dx%d clip with motion, detail and grain, each format at each quality "
                "step; CPU time of the encoder (median of %d), SSIM against the source at the "
                "output size\n",
                CLIP_SECONDS, CLIP_SIZE.width(), CLIP_SIZE.height(), rounds);
    // Each quality step gets a fresh results table, and its own base row for the comparisons.
    for (const int quality : {-1, 0, 1}) {
        QVector<Result> results(formats.size());
        for (int i = 0; i < formats.size(); ++i) {
            // The name holds the format's index and the quality, so files never collide across
            // steps. Every round of one step overwrites the same file.
            const QString output = folder.filePath(
                QStringLiteral("%1-%2.%3").arg(i).arg(quality).arg(formats.at(i).extension));
            QVector<double> cpu;
            for (int round = 0; round < rounds; ++round) {
                double seconds = 0;
                if (!encode(formats.at(i), clip, output, quality, seconds))
                    return 1;
                cpu << seconds;
            }
            // Bytes and SSIM come from the last round's file; only the CPU time is a median. For
            // example, with 3 rounds taking 4.0, 3.6 and 3.8 s, the recorded time is 3.8 s.
            results[i] = {QFileInfo(output).size(), ssimAgainst(output, clip), median(cpu)};
            if (results[i].ssim <= 0)
                return 1;
        }
        // The MP4 row compares with itself, so it always shows 1.000 and +0.0000. Likewise the
        // WebM row always shows 1.000 in the CPU/VP8 column.
        const Result& base = results[mp4];
        std::printf("\nQuality %s\n", qualityName(quality));
        std::printf("  %-28s %10s %8s %8s %9s %9s %9s\n", "format", "bytes", "SSIM", "CPU s",
                    "bytes/MP4", "SSIM-MP4", "CPU/VP8");
        for (int i = 0; i < formats.size(); ++i) {
            const Result& r = results[i];
            std::printf("  %-28s %10lld %8.5f %8.1f %9.3f %+9.4f %9.3f\n",
                        qPrintable(formats.at(i).label), static_cast<long long>(r.bytes), r.ssim,
                        r.cpuSeconds, double(r.bytes) / double(base.bytes), r.ssim - base.ssim,
                        r.cpuSeconds / results[webm].cpuSeconds);
        }
        // The goal lines are printed only for the normal step, quality 0.
        if (quality != 0)
            continue;
        std::printf("  Goals at normal quality:\n");
        std::printf("    AV1 bytes / MP4 bytes   %6.3f (goal: at most 0.55)\n",
                    double(results[av1].bytes) / double(base.bytes));
        std::printf("    VP9 bytes / MP4 bytes   %6.3f (goal: at most 0.80)\n",
                    double(results[vp9].bytes) / double(base.bytes));
        std::printf("    AV1 SSIM - MP4 SSIM    %+7.4f (goal: at least -0.005)\n",
                    results[av1].ssim - base.ssim);
        std::printf("    VP9 SSIM - MP4 SSIM    %+7.4f (goal: at least -0.005)\n",
                    results[vp9].ssim - base.ssim);
        std::printf("    AV1 CPU / VP8 CPU       %6.3f (goal: at most 1)\n",
                    results[av1].cpuSeconds / results[webm].cpuSeconds);
    }
    return 0;
}
