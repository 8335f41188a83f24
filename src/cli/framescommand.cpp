// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "framescommand.h"

#include "clicommand.h"
#include "progressprinter.h"
#include "video/frameloader.h"
#include "video/videofile.h"

#include <QCommandLineParser>
#include <QDir>
#include <QEventLoop>
#include <QMap>
#include <QSharedPointer>
#include <QThread>

namespace {
// One requested picture: the file name it is written under in the output folder, and the position
// in the video its frame is taken from, in the units of the video's duration.
struct Picture
{
    QString fileName;
    qint64 position;
};

// The ribbon spreads its thumbnails evenly inside the video, the poster
// sits in the middle; the poster is asked for with the higher priority, as
// the window does, so it comes first.
QList<QPair<Picture, FrameLoader::Priority>> plannedPictures(qint64 duration, int count)
{
    QList<QPair<Picture, FrameLoader::Priority>> pictures;
    // The ribbon number is zero-padded to the width of the count, so the names sort in order. With
    // a count of 11 it is 2 digits: "ribbon-01-…" to "ribbon-11-…".
    const int digits = QString::number(count).size();
    for (int k = 1; k <= count; ++k) {
        // The positions split the duration into count + 1 equal parts and leave out both ends.
        // With a duration of 1200 and a count of 11, they are 100, 200, …, 1100. With a duration
        // of 0, every position is 0.
        const qint64 position = duration * k / (count + 1);
        const QString name = QStringLiteral("ribbon-%1-position-%2.png")
                                 .arg(k, digits, 10, QLatin1Char('0'))
                                 .arg(position);
        pictures.append({{name, position}, FrameLoader::LowPriority});
    }
    // Integer halving: a duration of 1201 gives 600.
    const qint64 middle = duration / 2;
    // The poster is always appended, so the list holds count + 1 pictures and is never empty.
    pictures.append({{QStringLiteral("poster-position-%1.png").arg(middle), middle},
                     FrameLoader::HighPriority});
    return pictures;
}

// Runs the requests through a loader on its own thread and writes each frame
// as it arrives; returns whether every one was written.
bool writePictures(const QSharedPointer<VideoFile>& video, const QDir& folder,
                   const QList<QPair<Picture, FrameLoader::Priority>>& pictures)
{
    // The loader runs its requests on this thread. The thread is started only after every request
    // is queued, and it is stopped and waited for before the function returns and the loader is
    // destroyed.
    QThread thread;
    FrameLoader loader;
    loader.moveToThread(&thread);
    loader.setVideo(video);

    // Maps each request id returned by getFrame to its picture. Every answered frame removes its
    // entry, and an empty map means every request has been answered.
    QMap<int, Picture> pending;
    bool allWritten = true;
    ProgressPrinter printer;
    QEventLoop loop;
    // The loop is the context object and the loader lives on another thread, so the lambda runs
    // here, inside loop.exec(). It captures locals by reference, which stay alive because exec()
    // blocks until the last frame.
    QObject::connect(&loader, &FrameLoader::frameLoaded, &loop, [&](int id, const QImage& frame) {
        // take() removes the entry, so pending shrinks by one for each frame that arrives.
        const Picture picture = pending.take(id);
        const QString path = folder.filePath(picture.fileName);
        if (frame.isNull()) {
            printError(
                QStringLiteral("Cannot decode the frame at position %1.").arg(picture.position));
            // A frame that is null or cannot be saved is reported and counted as a failure. The
            // remaining frames are still written.
            allWritten = false;
        } else if (!frame.save(path, "PNG")) {
            printError(QStringLiteral("Cannot write '%1'.").arg(path));
            allWritten = false;
        } else {
            printOutput(path);
        }
        // The done count is total minus pending. With 12 pictures and 3 still pending, the status
        // reads "9/12 frames".
        printer.update(QStringLiteral("%1/%2 frames")
                           .arg(pictures.size() - pending.size())
                           .arg(pictures.size()));
        if (pending.isEmpty())
            loop.quit();
    });
    // Everything is queued before the loader runs, so the priorities decide
    // the order from the first frame on.
    for (const auto& picture : pictures)
        pending.insert(loader.getFrame(picture.first.position, picture.second), picture.first);
    thread.start();
    loop.exec();
    // Ends the progress line before the caller prints anything more.
    printer.finish();
    thread.quit();
    thread.wait();
    return allWritten;
}
} // namespace

// Parses the arguments, checks the count and --out, opens the video, makes the folder and writes
// the pictures. Usage mistakes return ExitUsage. A video that cannot be opened, a folder that
// cannot be made, or any frame not written returns ExitFailure.
int runFramesCommand(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Writes the ribbon thumbnails and the poster frame of a video as PNG "
                       "files, at full frame size."));
    const QCommandLineOption out(QStringLiteral("out"),
                                 QStringLiteral("The folder to write to (made when missing)."),
                                 QStringLiteral("DIR"));
    const QCommandLineOption count(QStringLiteral("count"),
                                   QStringLiteral("The number of ribbon thumbnails (default 11)."),
                                   QStringLiteral("N"), QStringLiteral("11"));
    parser.addOptions({out, count});
    parser.addPositionalArgument(QStringLiteral("VIDEO"), QStringLiteral("The video file."));
    int exitCode = ExitSuccess;
    // On ParseOutcome::Exit, parseCommandLine has already set exitCode, and that value is
    // returned.
    if (parseCommandLine(parser, arguments, 1, exitCode, 1) == ParseOutcome::Exit)
        return exitCode;
    bool isNumber = false;
    const int thumbnails = parser.value(count).toInt(&isNumber);
    // Rejects text that is not an integer, such as "abc" or "2.5", as well as values outside
    // 1–1000, before any file is opened.
    if (!isNumber || thumbnails < 1 || thumbnails > 1000) {
        printError(QStringLiteral("The count must be a whole number from 1 to 1000."));
        return ExitUsage;
    }
    if (!parser.isSet(out)) {
        printError(QStringLiteral("Missing --out DIR."));
        return ExitUsage;
    }

    // Shared because the loader keeps the video through setVideo while it decodes on its own
    // thread.
    const auto video = QSharedPointer<VideoFile>::create();
    QString error;
    if (!video->openFile(parser.positionalArguments().first(), &error)) {
        printError(error);
        return ExitFailure;
    }
    const QDir folder(parser.value(out));
    // mkpath(".") makes the folder and any missing parents, and succeeds when the folder already
    // exists.
    if (!folder.mkpath(QStringLiteral("."))) {
        printError(QStringLiteral("Cannot make the folder '%1'.").arg(folder.path()));
        return ExitFailure;
    }
    // This is only a warning. plannedPictures still runs, and with a duration of 0 every picture
    // is taken at position 0.
    if (video->getDuration() <= 0)
        printError(QStringLiteral("The duration is unknown: every frame is taken at the start."));
    return writePictures(video, folder, plannedPictures(video->getDuration(), thumbnails))
        ? ExitSuccess
        : ExitFailure;
}
