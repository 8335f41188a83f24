// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
// Converting one video into every format: tovalumen-cli convert against the
// same ffmpeg command lines run by a shell, all at once and one after another,
// and against the CPU floor: the encodes' CPU time spread over every core.
// Then a second convert of the same video with the same settings, served from
// the encoded-video cache, against the first.

#include "benchrun.h"
#include "benchstats.h"
#include "clirunner.h"
#include "encoding/av1encoder.h"
#include "encoding/mpeg4encoder.h"
#include "encoding/mpeg4lowencoder.h"
#include "encoding/theoraencoder.h"
#include "encoding/videoencoderparameters.h"
#include "encoding/vp9encoder.h"
#include "encoding/webformat.h"
#include "encoding/webmencoder.h"
#include "project/projectsettings.h"
#include "temporaryfolder.h"
#include "testmedia.h"
#include "util/appidentity.h"
#include "util/miscutils.h"

#include <QCoreApplication>
#include <QDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

namespace P = VideoEncoderParameters;

namespace {
const int ROUNDS = 5;

// One command line as a shell runs it; ffmpeg's report goes to a log file,
// as the runner's does.
QString commandLine(const QString& folder, const QString& format, QStringList arguments)
{
    const QString output =
        QStringLiteral("%1/shell.%2").arg(folder, findWebFormat(format)->extension);
    return QStringLiteral("%1 %2 %3 2>%4")
        .arg(quotedString(TestMedia::ffmpegProgram()), arguments.join(QLatin1Char(' ')),
             quotedString(output), quotedString(output + QStringLiteral(".log")));
}

// The command lines the builders make for the clip at its own size.
QStringList commandLines(const QString& clip, const QString& folder)
{
    const QVariantMap parameters {{P::SOURCE_SIZE, QSize(1280, 720)},
                                  {P::TARGET_SIZE, QSize(0, 0)},
                                  {P::RESIZE_METHOD, P::RESIZE_METHOD_PAD},
                                  {P::TARGET_QUALITY, 0}};
    // ffmpeg spreads SVT-AV1 and VP9 over every core of its own accord;
    // VP8 is given the cores as the runner gives them without a schedule.
    const QStringList threads {QStringLiteral("-threads"),
                               QString::number(QThread::idealThreadCount())};
    return {
        commandLine(folder, VIDEO_AV1_FORMAT, Av1Encoder().arguments(clip, parameters)),
        commandLine(folder, VIDEO_VP9_FORMAT, Vp9Encoder().arguments(clip, parameters)),
        commandLine(folder, VIDEO_MPEG4_FORMAT, Mpeg4Encoder().arguments(clip, parameters)),
        commandLine(folder, VIDEO_LOW_MPEG4_FORMAT, Mpeg4LowEncoder().arguments(clip, parameters)),
        commandLine(folder, VIDEO_WEBM_FORMAT, WebMEncoder().arguments(clip, parameters) + threads),
        commandLine(folder, VIDEO_THEORA_FORMAT, TheoraEncoder().arguments(clip, parameters))};
}

double childrenCpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec) + double(usage.ru_utime.tv_usec) / 1e6 +
        double(usage.ru_stime.tv_sec) + double(usage.ru_stime.tv_usec) / 1e6;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    AppIdentity::apply();
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : ROUNDS;
    const QString clip = TestMedia::h264Clip(QSize(1280, 720), 20);
    if (clip.isEmpty())
        return 1;
    TemporaryFolder folder;
    // convert keeps its projects in the per-user data folder: here, one of
    // its own.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), folder.filePath(QStringLiteral("data")));
    const QString cli = cliProgram();
    const QStringList convert {QStringLiteral("convert"), clip, QStringLiteral("--out"),
                               folder.filePath(QStringLiteral("cli"))};
    const QStringList lines = commandLines(clip, folder.path());
    const QString parallel = lines.join(QStringLiteral(" & ")) + QStringLiteral(" & wait");
    const QString sequential = lines.join(QStringLiteral(" && "));
    const QString sh = QStringLiteral("/bin/sh");

    const int cores = QThread::idealThreadCount();
    QVector<qint64> ours;
    QVector<qint64> allAtOnce;
    QVector<qint64> oneByOne;
    QVector<double> floors;
    // Interleaved, and the floor measured anew in every round: a shared
    // machine's speed drifts by several percent from one minute to the next,
    // more than the margins measured here.
    for (int round = 0; round < rounds; ++round) {
        ours << timeRun(cli, convert + QStringList {QStringLiteral("--no-cache")}, environment);
        allAtOnce << timeRun(sh, {QStringLiteral("-c"), parallel});
        const double cpuBefore = childrenCpuSeconds();
        oneByOne << timeRun(sh, {QStringLiteral("-c"), sequential});
        floors << (childrenCpuSeconds() - cpuBefore) * 1000 / cores;
    }
    const qint64 uncached = timeRun(cli, convert, environment);
    const qint64 cached = timeRun(cli, convert, environment);
    const QVector<qint64> runs = ours + allAtOnce + oneByOne + QVector<qint64> {uncached, cached};
    if (*std::min_element(runs.cbegin(), runs.cend()) < 0)
        return 1;

    std::printf("20 s 1280x720 clip into AV1, VP9, MP4, low-resolution MP4, WebM and Ogg on %d "
                "cores; the CPU floor is the CPU time of the command lines run one after "
                "another, spread over every core\n",
                cores);
    QVector<double> oursToFloor;
    QVector<double> allAtOnceToFloor;
    QVector<double> oursToAllAtOnce;
    for (int round = 0; round < rounds; ++round) {
        oursToFloor << double(ours.at(round)) / floors.at(round);
        allAtOnceToFloor << double(allAtOnce.at(round)) / floors.at(round);
        oursToAllAtOnce << double(ours.at(round)) / double(allAtOnce.at(round));
        std::printf("  round %d: convert %lld ms, all at once %lld ms, one after another %lld ms, "
                    "CPU floor %.0f ms\n",
                    round + 1, static_cast<long long>(ours.at(round)),
                    static_cast<long long>(allAtOnce.at(round)),
                    static_cast<long long>(oneByOne.at(round)), floors.at(round));
    }
    std::printf("Medians of the rounds' ratios:\n");
    std::printf("  convert / all at once     %7.3f (goal: at most 1.02)\n",
                median(oursToAllAtOnce));
    std::printf("  convert / CPU floor       %7.3f (goal: at most 1.05)\n", median(oursToFloor));
    std::printf("  all at once / CPU floor   %7.3f\n", median(allAtOnceToFloor));
    std::printf("  convert, first time       %7lld ms\n", static_cast<long long>(uncached));
    std::printf("  convert, from the cache   %7lld ms\n", static_cast<long long>(cached));
    std::printf("  cached / first            %7.3f (goal: under 0.05)\n",
                double(cached) / double(uncached));
    return 0;
}
