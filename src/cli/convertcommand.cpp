// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "convertcommand.h"

#include "captionargument.h"
#include "captions/captionfinder.h"
#include "captions/captionpass.h"
#include "clicommand.h"
#include "encoding/conversionpass.h"
#include "encoding/ffmpegencoderutils.h"
#include "encoding/ffmpegfailurereason.h"
#include "encoding/videoencoderparameters.h"
#include "encoding/webformat.h"
#include "progressprinter.h"
#include "project/batchrun.h"
#include "project/project.h"
#include "project/projectlibrary.h"
#include "project/xmlfile.h"
#include "publish/localfilemanager.h"
#include "util/browsersupport.h"
#include "util/interruptnotifier.h"
#include "util/miscutils.h"
#include "video/hdrtonemap.h"
#include "video/videofile.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace P = VideoEncoderParameters;

namespace {
// What the command line asks for.
struct Request
{
    QStringList videos;
    QString folder;
    QVector<const WebFormat*> formats;
    // The source size unless asked otherwise, packed as the window packs it:
    // the cache finds the outputs of either only with the same size.
    QSize packedSize {0, 0};
    QString resizeMethod = P::RESIZE_METHOD_PAD;
    int quality = 0;
    QString watermark;
    bool useCache = true;
    bool findCaptions = true;
    QStringList captionArguments;
};

// "mp4 (MP4 (H.264), .m4v), ..." for the help.
QString describedFormats()
{
    QStringList described;
    for (const WebFormat& format : webFormats())
        described
            << QStringLiteral("%1 (%2, .%3)").arg(format.name, format.label, format.extension);
    return described.join(QStringLiteral(", "));
}

// The formats' command-line names, in the registry's order, separated.
QString formatNames(const QString& separator)
{
    QStringList names;
    for (const WebFormat& format : webFormats())
        names << format.name;
    return names.join(separator);
}

struct Options
{
    QCommandLineOption out {QStringLiteral("out"), QStringLiteral("Folder for the outputs."),
                            QStringLiteral("DIR")};
    QCommandLineOption formats {QStringLiteral("formats"),
                                QStringLiteral("Formats to make, separated by commas (default: "
                                               "%1).")
                                    .arg(formatNames(QStringLiteral(","))),
                                QStringLiteral("LIST")};
    QCommandLineOption size {QStringLiteral("size"), QStringLiteral("Output size."),
                             QStringLiteral("WxH")};
    QCommandLineOption height {QStringLiteral("height"),
                               QStringLiteral("Output height; the width keeps the aspect ratio."),
                               QStringLiteral("H")};
    QCommandLineOption resize {QStringLiteral("resize"),
                               QStringLiteral("Fitting into the output size: pad (letterbox, the "
                                              "default), crop or keep (stretch)."),
                               QStringLiteral("METHOD")};
    QCommandLineOption quality {QStringLiteral("quality"),
                                QStringLiteral("low, normal (the default) or high."),
                                QStringLiteral("QUALITY")};
    QCommandLineOption watermark {QStringLiteral("watermark-image"),
                                  QStringLiteral("PNG picture drawn at the top right."),
                                  QStringLiteral("PNG")};
    QCommandLineOption noCache {QStringLiteral("no-cache"),
                                QStringLiteral("Encode every format, even one converted before "
                                               "with the same settings.")};
    QCommandLineOption noCaptions {QStringLiteral("no-captions"),
                                   QStringLiteral("Leave out the captions the videos carry and "
                                                  "the captions files beside them.")};
    QCommandLineOption captions {QStringLiteral("captions"),
                                 QStringLiteral("Also make WebVTT captions of this SubRip or "
                                                "WebVTT file, in the language LANG (a tag such as "
                                                "de or en-GB) and, for a file that is not UTF-8, "
                                                "the encoding ENCODING (such as windows-1251; "
                                                "detected when not given); may be repeated; for "
                                                "one video only."),
                                 QStringLiteral("FILE[:LANG[:ENCODING]]")};
};

int positiveNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^[1-9][0-9]{0,4}$"));
    return number.match(text).hasMatch() ? text.toInt() : 0;
}

// The packed output size: (0, 0) the source size, (0, h) a height.
QString parseSize(const QCommandLineParser& parser, const Options& options, QSize& packed)
{
    if (parser.isSet(options.size) && parser.isSet(options.height))
        return QStringLiteral("Give either --size or --height, not both.");
    if (parser.isSet(options.size)) {
        const QStringList sides = parser.value(options.size).split(QLatin1Char('x'));
        packed = sides.size() == 2 ? QSize(positiveNumber(sides.at(0)), positiveNumber(sides.at(1)))
                                   : QSize();
        if (packed.width() < 1 || packed.height() < 1)
            return QStringLiteral("--size takes WxH with positive numbers, e.g. 640x360.");
    } else if (parser.isSet(options.height)) {
        packed = QSize(0, positiveNumber(parser.value(options.height)));
        if (packed.height() < 1)
            return QStringLiteral("--height takes a positive number.");
    }
    return QString();
}

QString parseFormats(const QCommandLineParser& parser, const Options& options,
                     QVector<const WebFormat*>& formats)
{
    const QStringList names = parser.value(options.formats).split(QLatin1Char(','));
    if (!parser.isSet(options.formats)) {
        for (const WebFormat& format : webFormats())
            formats.append(&format);
        return QString();
    }
    for (const QString& name : names) {
        const WebFormat* format = findWebFormatByName(name.trimmed());
        if (!format)
            return QStringLiteral("Unknown format '%1'; the formats are %2.")
                .arg(name, formatNames(QStringLiteral(", ")));
        if (!formats.contains(format))
            formats.append(format);
    }
    return QString();
}

QString parseChoices(const QCommandLineParser& parser, const Options& options, Request& request)
{
    const QString resize = parser.value(options.resize);
    if (resize == QLatin1String("crop"))
        request.resizeMethod = P::RESIZE_METHOD_CROP;
    else if (resize == QLatin1String("keep"))
        request.resizeMethod = P::RESIZE_METHOD_KEEP_RATIO;
    else if (parser.isSet(options.resize) && resize != QLatin1String("pad"))
        return QStringLiteral("--resize takes pad, crop or keep.");

    const QString quality = parser.value(options.quality);
    if (quality == QLatin1String("low"))
        request.quality = -1;
    else if (quality == QLatin1String("high"))
        request.quality = 1;
    else if (parser.isSet(options.quality) && quality != QLatin1String("normal"))
        return QStringLiteral("--quality takes low, normal or high.");
    return QString();
}

// A malformed command line: the error text, empty when all is well.
QString parseRequest(const QCommandLineParser& parser, const Options& options, Request& request)
{
    request.videos = parser.positionalArguments();
    if (request.videos.isEmpty())
        return QStringLiteral("Give a video.");
    if (!parser.isSet(options.out))
        return QStringLiteral("--out is required.");
    request.folder = parser.value(options.out);
    request.watermark = parser.value(options.watermark);
    request.useCache = !parser.isSet(options.noCache);
    request.findCaptions = !parser.isSet(options.noCaptions);
    request.captionArguments = parser.values(options.captions);
    // A captions file from elsewhere belongs to one video.
    if (!request.captionArguments.isEmpty() && request.videos.size() > 1)
        return QStringLiteral("--captions goes with one video; convert that video on its own.");
    QString error = parseFormats(parser, options, request.formats);
    if (error.isEmpty())
        error = parseSize(parser, options, request.packedSize);
    if (error.isEmpty())
        error = parseChoices(parser, options, request);
    return error;
}

// Where each format's output of a video goes: the folder, named after the
// video.
QString destination(const Request& request, const QString& video, const WebFormat& format)
{
    return QDir(request.folder)
        .absoluteFilePath(QFileInfo(video).completeBaseName() + QLatin1Char('.') +
                          format.extension);
}

// The captions files of a video, named after it: "holiday.de.vtt".
QStringList captionDestinations(const Request& request, const QString& video,
                                const QVector<CaptionTrack>& captions)
{
    QStringList destinations;
    for (const QString& name : captionFileNames(QFileInfo(video).completeBaseName(), captions))
        destinations << QDir(request.folder).absoluteFilePath(name);
    return destinations;
}

// The captions to make of a video: those it carries and the files beside
// it, then the files asked for. Subtitles that cannot become text are told
// about, and left out. A message for the user, empty when all is well.
QString chooseCaptions(const Request& request, const QString& video,
                       QVector<CaptionTrack>& captions)
{
    const QVector<CaptionTrack> found =
        request.findCaptions ? findCaptionTracks(video) : QVector<CaptionTrack>();
    for (const CaptionTrack& track : found) {
        if (track.convertible)
            captions.append(track);
        else
            printError(QStringLiteral("Captions '%1' (stream %2) left out: %3")
                           .arg(track.label)
                           .arg(track.stream)
                           .arg(track.reason));
    }
    for (const QString& argument : request.captionArguments) {
        CaptionTrack track;
        QString error;
        if (!parseCaptionArgument(argument, false, &track, &error))
            return error;
        captions.append(track);
    }
    makeCaptionLabelsDistinct(captions);
    // A captions file in the output folder may be one of the sources (or the
    // output of an earlier run, now found beside the video).
    for (const QString& destination : captionDestinations(request, video, captions)) {
        for (const CaptionTrack& track : std::as_const(captions)) {
            if (QFileInfo(destination) == QFileInfo(track.file))
                return QStringLiteral("The captions '%1' would replace a file they are made "
                                      "from; choose another folder, or give --no-captions.")
                    .arg(destination);
        }
    }
    return QString();
}

// What the whole batch shares: the watermark, and outputs of distinct names.
// A message for the user, empty when all is well.
QString checkBatch(const Request& request, QVariantMap& parameters)
{
    if (!request.watermark.isEmpty()) {
        if (!QFileInfo(request.watermark).isFile())
            return QStringLiteral("The watermark image '%1' does not exist.")
                .arg(request.watermark);
        if (QImageReader(request.watermark).format() != "png")
            return QStringLiteral("The watermark image '%1' is not a PNG file.")
                .arg(request.watermark);
        if (!setWatermarkFile(parameters, QFileInfo(request.watermark).absoluteFilePath()))
            return QStringLiteral("The watermark image '%1' cannot be read.")
                .arg(request.watermark);
    }
    QMap<QString, QString> videoOfName;
    for (const QString& video : request.videos) {
        const QString name = QFileInfo(video).completeBaseName();
        if (videoOfName.contains(name))
            return QStringLiteral("The videos '%1' and '%2' would give outputs of the same "
                                  "name; convert them into different folders.")
                .arg(videoOfName.value(name), video);
        videoOfName.insert(name, video);
    }
    return QString();
}

// Creates the folder and its missing parents: a message with the system's
// reason when that fails, empty when the folder is there.
QString makeFolder(const QString& folder)
{
    const QString absolute = QDir::cleanPath(QDir().absoluteFilePath(folder));
    QString path;
    for (const QString& part : absolute.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        path += QLatin1Char('/') + part;
        const QFileInfo info(path);
        if (info.isDir())
            continue;
        // mkdir would tell of a file in the way as "File exists".
        const int error = info.exists()                               ? ENOTDIR
            : ::mkdir(QFile::encodeName(path).constData(), 0777) == 0 ? 0
                                                                      : errno;
        if (error != 0)
            return QStringLiteral("Failed to create the folder '%1': %2.")
                .arg(folder, qt_error_string(error));
    }
    // Told now rather than after every format has been encoded for nothing.
    if (::access(QFile::encodeName(absolute).constData(), W_OK | X_OK) != 0)
        return QStringLiteral("The folder '%1' cannot be written: %2.")
            .arg(folder, qt_error_string(errno));
    return QString();
}

// Everything about one video's files that can be told before encoding: a
// message for the user, empty when all is well.
QString checkFiles(const Request& request, const QString& path, QVariantMap& parameters,
                   VideoFile& video, QVector<CaptionTrack>& captions)
{
    QString error;
    if (!video.openFile(path, &error))
        return error;
    const QSize source = video.getSize();
    parameters.insert(P::SOURCE_SIZE, source);
    if (isHdrTransfer(video.getInfo().transfer))
        parameters.insert(P::SOURCE_TRANSFER, video.getInfo().transfer);
    parameters.insert(P::TARGET_SIZE, unpackSize(request.packedSize, source));
    parameters.insert(P::RESIZE_METHOD, request.resizeMethod);
    parameters.insert(P::TARGET_QUALITY, request.quality);
    // Named as the window names them, so that either finds the other's outputs.
    settleResizeMethod(parameters);
    for (const WebFormat* format : request.formats) {
        const QString sizeProblem =
            outputSizeProblem(source, resolveTargetSize(parameters), format->extension);
        if (!sizeProblem.isEmpty())
            return QStringLiteral("%1: %2").arg(format->name, sizeProblem);
        if (QFileInfo(destination(request, path, *format)) == QFileInfo(path))
            return QStringLiteral("The output '%1' would replace the video itself; choose "
                                  "another folder.")
                .arg(destination(request, path, *format));
    }
    const QString captionProblem = chooseCaptions(request, path, captions);
    if (!captionProblem.isEmpty())
        return captionProblem;
    return makeFolder(request.folder);
}

// Puts a copy of the file under its final name in one step: the final name
// never holds a partial file, and an old file there stays until the copy is
// complete. A file that is not kept anywhere else is moved instead.
bool placeFile(const QString& file, const QString& target, bool move)
{
    if (move &&
        std::rename(QFile::encodeName(file).constData(), QFile::encodeName(target).constData()) ==
            0)
        return true;
    if (!LocalFileManager().putfile(target, file))
        return false;
    if (move)
        QFile::remove(file);
    return true;
}

QString statusLine(const ConversionPass& pass, const QMap<QString, FormatProgress>& progress,
                   const OverallProgress& overall)
{
    QStringList parts;
    for (const QString& key : pass.formats()) {
        const QString name = findWebFormat(key)->name;
        if (pass.outcome(key) == ConversionPass::Outcome::FromCache)
            parts << QStringLiteral("%1 cached").arg(name);
        else if (percentDone(progress.value(key)) < 0)
            parts << QStringLiteral("%1 ...").arg(name);
        else
            parts << QStringLiteral("%1 %2%").arg(name).arg(percentDone(progress.value(key)));
    }
    QString line = parts.join(QLatin1Char(' '));
    if (overall.weight > 0)
        line += QStringLiteral(" | total %1%").arg(overall.done * 100 / overall.weight);
    const QString left = overall.secondsLeft > 0 ? timeLeftText(overall.secondsLeft) : QString();
    if (!left.isEmpty())
        line += QStringLiteral(", %1 left").arg(left);
    return line;
}

// Takes a finished format to the output folder; false, with the reason
// printed, when it failed.
bool complete(const Request& request, const QString& video, const ConversionPass& pass,
              const QString& key, bool cached)
{
    const WebFormat& format = *findWebFormat(key);
    const QString target = destination(request, video, format);
    if (pass.outcome(key) == ConversionPass::Outcome::Cancelled)
        return false;
    if (pass.outcome(key) == ConversionPass::Outcome::Failed) {
        printError(QStringLiteral("%1: %2").arg(format.name, pass.error(key)));
        const QString ownLine = QCoreApplication::applicationName() + QLatin1Char(' ') +
            QCoreApplication::applicationVersion();
        for (const QString& line : ffmpegFailureReason(pass.errorLog(key), ownLine))
            printError(QStringLiteral("%1: %2").arg(format.name, line));
        const QString log = target + QStringLiteral(".log");
        if (saveFileAtomically(log, pass.errorLog(key).toUtf8()))
            printError(QStringLiteral("Log: %1").arg(log));
        return false;
    }
    if (!placeFile(pass.outputFile(key), target, !cached)) {
        printError(QStringLiteral("%1: Failed to write the file '%2'.").arg(format.name, target));
        return false;
    }
    printOutput(target);
    return true;
}

// Takes a finished captions file to the output folder; false, with the reason
// printed, when it failed.
bool completeCaptions(const CaptionPass& captions, int track, const QString& target, bool cached)
{
    const CaptionPass::Outcome outcome = captions.outcome(track);
    if (outcome == CaptionPass::Outcome::Cancelled)
        return false;
    if (outcome == CaptionPass::Outcome::Failed) {
        printError(QStringLiteral("Captions '%1': %2")
                       .arg(captions.tracks().at(track).label, captions.error(track)));
        return false;
    }
    if (!placeFile(captions.outputFile(track), target, !cached)) {
        printError(QStringLiteral("Captions: Failed to write the file '%1'.").arg(target));
        return false;
    }
    if (!captions.note(track).isEmpty())
        printError(QStringLiteral("Warning: ") + captions.note(track));
    printOutput(target);
    return true;
}

// What one video's pass makes: the formats of the request and these
// captions, for a video of the given length in milliseconds.
struct VideoOutputs
{
    QString video;
    QVector<CaptionTrack> captions;
    qint64 length = 0;
};

// Runs the pass and the captions of one video to their end, printing the
// status as it goes and every output as it is placed. An interruption stops
// it and is told by its exit code. The outputs are encoded in workFolder.
int runPass(const Request& request, const VideoOutputs& outputs, const QVariantMap& parameters,
            VideoCache* cache, const QString& workFolder)
{
    const QString& video = outputs.video;
    ConversionPass pass;
    CaptionPass captions;
    pass.setOutputFolder(workFolder);
    captions.setOutputFolder(workFolder);
    ProgressPrinter printer;
    QMap<QString, FormatProgress> progress;
    OverallProgress overall;
    bool failed = false;
    QEventLoop loop;
    QObject::connect(&pass, &ConversionPass::formatProgress,
                     [&progress](const QString& key, qint64 current, qint64 total) {
                         progress.insert(key, {current, total});
                     });
    QObject::connect(&pass, &ConversionPass::progress, [&](const OverallProgress& whole) {
        overall = whole;
        printer.update(statusLine(pass, progress, overall));
    });
    QObject::connect(&pass, &ConversionPass::formatFinished, [&](const QString& key) {
        failed = !complete(request, video, pass, key, cache != nullptr) || failed;
    });
    const QStringList captionTargets = captionDestinations(request, video, outputs.captions);
    QObject::connect(&captions, &CaptionPass::trackFinished, [&](int track) {
        failed = !completeCaptions(captions, track, captionTargets.at(track), cache != nullptr) ||
            failed;
    });
    const auto quitWhenDone = [&] {
        if (!pass.isRunning() && !captions.isRunning())
            loop.quit();
    };
    QObject::connect(&pass, &ConversionPass::finished, &loop, quitWhenDone);
    QObject::connect(&captions, &CaptionPass::finished, &loop, quitWhenDone);
    // An interrupted conversion leaves only the outputs it completed.
    InterruptNotifier interrupts;
    int interruption = 0;
    QObject::connect(&interrupts, &InterruptNotifier::interrupted, [&](int signalNumber) {
        interruption = signalNumber;
        pass.cancel();
        captions.cancel();
    });
    QStringList keys;
    for (const WebFormat* format : request.formats)
        keys << format->key;
    captions.start(outputs.captions, outputs.length, cache);
    pass.start(QFileInfo(video).absoluteFilePath(), parameters, keys, cache);
    if (pass.isRunning() || captions.isRunning())
        loop.exec();
    printer.finish();
    if (interruption)
        return InterruptNotifier::exitCodeFor(interruption);
    return failed ? ExitFailure : ExitSuccess;
}

// Converts one video of the batch: ExitSuccess, ExitFailure with the reason
// printed, or the exit code of an interruption.
int convertVideo(const Request& request, const QString& path, QVariantMap parameters)
{
    VideoFile video;
    VideoOutputs outputs;
    const QString error = checkFiles(request, path, parameters, video, outputs.captions);
    if (!error.isEmpty()) {
        printError(error);
        return ExitFailure;
    }
    outputs.video = path;
    outputs.length = video.getInfo().length;
    // Without the cache, the outputs are made where they go and only renamed.
    if (!request.useCache)
        return runPass(request, outputs, parameters, nullptr, QDir(request.folder).absolutePath());
    // The desktop program's project of the video, so that either finds what
    // the other converted.
    ProjectLibrary library;
    const QSharedPointer<Project> project = library.openProject(
        QFileInfo(path).absoluteFilePath(), video.getInfo(), video.getDuration(), true);
    const int exitCode = runPass(request, outputs, parameters, project->getVideoCache(),
                                 library.outputFolder(*project));
    library.record(project);
    return exitCode;
}
} // namespace

int runConvertCommand(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Converts videos into web formats, one video after another and the "
                       "formats of each all at once: %1. The outputs are named after their "
                       "video. Formats converted before with the same settings are copied from "
                       "the desktop program's cache instead of encoded again. A video that "
                       "fails is reported and the others are converted all the same. A video's "
                       "text subtitles and the SubRip or WebVTT files beside it (NAME.srt, "
                       "NAME.LANG.vtt) become WebVTT captions, NAME.LANG.vtt.")
            .arg(describedFormats()));
    const Options options;
    parser.addOptions({options.out, options.formats, options.size, options.height, options.resize,
                       options.quality, options.watermark, options.noCache, options.noCaptions,
                       options.captions});
    parser.addPositionalArgument(QStringLiteral("VIDEO"), QStringLiteral("The videos to convert."),
                                 QStringLiteral("VIDEO..."));
    int exitCode = ExitSuccess;
    if (parseCommandLine(parser, arguments, 1, exitCode) == ParseOutcome::Exit)
        return exitCode;
    Request request;
    QString error = parseRequest(parser, options, request);
    if (!error.isEmpty()) {
        printError(error);
        return ExitUsage;
    }
    QStringList keys;
    for (const WebFormat* format : std::as_const(request.formats))
        keys << format->key;
    const QString nowhere = currentBrowsersWarning(keys);
    if (!nowhere.isEmpty())
        printError(nowhere);

    QVariantMap parameters;
    error = checkBatch(request, parameters);
    if (!error.isEmpty()) {
        printError(error);
        return ExitFailure;
    }
    int interruption = 0;
    const BatchOutcome outcome = runBatch(request.videos, [&](int index, const QString& video) {
        if (request.videos.size() > 1)
            printError(QStringLiteral("%1 (%2 of %3)")
                           .arg(video)
                           .arg(index + 1)
                           .arg(request.videos.size()));
        const int exitCode = convertVideo(request, video, parameters);
        if (exitCode == ExitSuccess)
            return BatchStep::Done;
        if (exitCode == ExitFailure)
            return BatchStep::Failed;
        interruption = exitCode;
        return BatchStep::Stopped;
    });
    if (outcome.stopped)
        return interruption;
    if (request.videos.size() > 1 && !outcome.failed.isEmpty())
        printError(
            QStringLiteral("Not converted: %1").arg(outcome.failed.join(QStringLiteral(", "))));
    return outcome.succeeded() ? ExitSuccess : ExitFailure;
}
