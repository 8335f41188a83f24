// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
// Converting one video into all four formats through the main window (Start,
// waiting in its event loop while the bars move) against tovalumen-cli convert
// on the same clip with the same settings, interleaved in the same run. The
// window should cost nothing over the command line: both run the same pass.

#include "benchrun.h"
#include "benchstats.h"
#include "clirunner.h"
#include "mainwindow.h"
#include "temporaryfolder.h"
#include "testmedia.h"
#include "util/appidentity.h"
#include "windowconversion.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>

namespace {
const QStringList Formats {"WebM", "Mpeg4", "Theora", "LowMpeg"};

// One pass in a window of its own, with a data folder of its own so that
// nothing comes from the cache.
qint64 timeWindow(const QString& clip, const TemporaryFolder& folder, int round)
{
    qputenv("XDG_DATA_HOME",
            QFile::encodeName(folder.filePath(QStringLiteral("window-data-%1").arg(round))));
    MainWindow window;
    window.newOrOpenVideo(clip);
    chooseFormats(window, Formats);
    // The size of the source, as convert makes it.
    widget<QComboBox>(window, "videoSize")->setCurrentIndex(0);
    DialogCloser dialogs;
    QElapsedTimer timer;
    timer.start();
    pressStart(window);
    const qint64 elapsed = timer.elapsed();
    if (!dialogs.seen().filter(QStringLiteral("ErrorWindowDlg")).isEmpty())
        std::fprintf(stderr, "the window's pass failed\n");
    return elapsed;
}

qint64 timeCli(const QString& clip, const TemporaryFolder& folder, int round)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"),
                       folder.filePath(QStringLiteral("cli-data-%1").arg(round)));
    return timeRun(cliProgram(),
                   {QStringLiteral("convert"), clip, QStringLiteral("--no-cache"),
                    QStringLiteral("--size"), QStringLiteral("1280x720"), QStringLiteral("--out"),
                    folder.filePath(QStringLiteral("cli-%1").arg(round))},
                   environment);
}
} // namespace

int main(int argc, char* argv[])
{
    TemporaryFolder folder;
    // The window's settings and outputs stay in the benchmark's own folder.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.filePath(QStringLiteral("config"))));
    qputenv("TMPDIR", QFile::encodeName(folder.path()));
    QApplication application(argc, argv);
    AppIdentity::apply();
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    const QString clip = TestMedia::h264Clip(QSize(1280, 720), 20);
    if (clip.isEmpty())
        return 1;

    QVector<qint64> window;
    QVector<qint64> cli;
    // Interleaved, so that a change in machine load hits both sides alike.
    for (int round = 0; round < rounds; ++round) {
        cli << timeCli(clip, folder, round);
        if (cli.last() < 0)
            return 1;
        window << timeWindow(clip, folder, round);
    }
    std::printf("20 s 1280x720 clip into WebM, MP4, Ogg and low-resolution MP4; median of %d "
                "runs\n",
                rounds);
    std::printf("  main window, Start   %7lld ms\n", static_cast<long long>(median(window)));
    std::printf("  tovalumen-cli convert %6lld ms\n", static_cast<long long>(median(cli)));
    std::printf("  window / convert     %7.3f (goal: at most 1.05)\n",
                double(median(window)) / double(median(cli)));
    return 0;
}
