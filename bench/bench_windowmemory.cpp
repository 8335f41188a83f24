// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's memory as a user opens thirty 720p videos one after the
// other, going back to the start page between them: the resident size after
// the thirtieth against the resident size after the third, in the same
// window. What one open video needs is paid by the third; whatever grows
// after it is held for videos that are no longer open.

#include "frameribbon.h"
#include "mainwindow.h"
#include "temporaryfolder.h"
#include "testmedia.h"
#include "util/appidentity.h"
#include "videopreview.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <cstdio>

namespace {
const int Videos = 30;
// Frames the ribbon shows of every video.
const int RibbonFrames = 11;

// The resident set size of this process in kB, from the kernel's own
// account; -1 when it cannot be read.
qint64 residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    const QRegularExpression line(QStringLiteral("^VmRSS:\\s+(\\d+) kB"),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

// Opens the video as a press on the start page does and waits until the
// window has shown its poster and every ribbon frame: then nothing more is
// loaded for it. False when that does not happen.
bool openAndSettle(MainWindow& window, const QString& video)
{
    window.newOrOpenVideo(video);
    auto* ribbon = window.findChild<FrameRibbon*>(QStringLiteral("previewRibbon"));
    auto* preview = window.findChild<VideoPreview*>(QStringLiteral("previewFrame"));
    const bool loaded = QTest::qWaitFor(
        [&] {
            return ribbon->getFrames().size() == RibbonFrames &&
                !preview->pixmap(Qt::ReturnByValue).isNull();
        },
        120000);
    // Back to the start page, whose list draws every recent video.
    window.showRecentProjects();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::qWait(100);
    return loaded;
}
} // namespace

int main(int argc, char* argv[])
{
    TemporaryFolder folder;
    // The window's settings, projects and outputs stay in the benchmark's
    // own folder.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.filePath(QStringLiteral("config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(folder.filePath(QStringLiteral("data"))));
    qputenv("TMPDIR", QFile::encodeName(folder.path()));
    QApplication application(argc, argv);
    AppIdentity::apply();

    // One generated clip under thirty names: for the window each is a video
    // of its own with a project of its own.
    const QString clip = TestMedia::h264Clip(QSize(1280, 720), 4);
    if (clip.isEmpty())
        return 1;
    QStringList videos;
    for (int i = 1; i <= Videos; ++i) {
        videos << folder.filePath(QStringLiteral("video-%1.mp4").arg(i, 2, 10, QLatin1Char('0')));
        if (!QFile::copy(clip, videos.last())) {
            std::fprintf(stderr, "cannot copy the clip to %s\n", qPrintable(videos.last()));
            return 1;
        }
    }

    MainWindow window;
    window.show();
    QMap<int, qint64> resident;
    for (int i = 0; i < Videos; ++i) {
        if (!openAndSettle(window, videos.at(i))) {
            std::fprintf(stderr, "video %d did not show its frames\n", i + 1);
            return 1;
        }
        resident.insert(i + 1, residentKilobytes());
    }
    if (resident.value(3) <= 0) {
        std::fprintf(stderr, "VmRSS cannot be read from /proc/self/status\n");
        return 1;
    }

    std::printf("%d 4 s 1280x720 videos opened one after another in the main window\n", Videos);
    for (int count : {1, 3, 10, 20, 30})
        std::printf("  resident after %2d videos  %7.1f MB\n", count,
                    double(resident.value(count)) / 1024.0);
    std::printf("  after 30 / after 3        %7.3f (goal: at most 1.10)\n",
                double(resident.value(Videos)) / double(resident.value(3)));
    return 0;
}
