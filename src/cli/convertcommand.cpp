#include "convertcommand.h"

#include "clicommand.h"
#include "encoding/conversionpass.h"
#include "encoding/ffmpegencoderutils.h"
#include "encoding/ffmpegfailurereason.h"
#include "encoding/videoencoderparameters.h"
#include "encoding/webformat.h"
#include "interruptnotifier.h"
#include "progressprinter.h"
#include "project/project.h"
#include "project/projectlibrary.h"
#include "project/xmlfile.h"
#include "publish/localfilemanager.h"
#include "util/browsersupport.h"
#include "util/miscutils.h"
#include "video/videofile.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>

#include <cstdio>

namespace P = VideoEncoderParameters;

namespace {
// What the command line asks for.
struct Request
{
    QString video;
    QString folder;
    QVector<const WebFormat*> formats;
    QSize packedSize;
    QString resizeMethod = P::RESIZE_METHOD_PAD;
    int quality = 0;
    QString watermark;
    bool useCache = true;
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
    if (parser.positionalArguments().size() != 1)
        return QStringLiteral("Give one video.");
    request.video = parser.positionalArguments().first();
    if (!parser.isSet(options.out))
        return QStringLiteral("--out is required.");
    request.folder = parser.value(options.out);
    request.watermark = parser.value(options.watermark);
    request.useCache = !parser.isSet(options.noCache);
    QString error = parseFormats(parser, options, request.formats);
    if (error.isEmpty())
        error = parseSize(parser, options, request.packedSize);
    if (error.isEmpty())
        error = parseChoices(parser, options, request);
    return error;
}

// Where each format's output goes: the folder, named after the video.
QString destination(const Request& request, const WebFormat& format)
{
    return QDir(request.folder)
        .absoluteFilePath(QFileInfo(request.video).completeBaseName() + QLatin1Char('.') +
                          format.extension);
}

// Everything about the files that can be told before encoding: a message for
// the user, empty when all is well.
QString checkFiles(const Request& request, QVariantMap& parameters, VideoFile& video)
{
    if (!request.watermark.isEmpty()) {
        if (!QFileInfo(request.watermark).isFile())
            return QStringLiteral("The watermark image '%1' does not exist.")
                .arg(request.watermark);
        if (QImageReader(request.watermark).format() != "png")
            return QStringLiteral("The watermark image '%1' is not a PNG file.")
                .arg(request.watermark);
        parameters.insert(P::WATERMARK_FILE, QFileInfo(request.watermark).absoluteFilePath());
    }
    QString error;
    if (!video.openFile(request.video, &error))
        return error;
    const QSize source = video.getSize();
    parameters.insert(P::SOURCE_SIZE, source);
    parameters.insert(P::TARGET_SIZE, unpackSize(request.packedSize, source));
    parameters.insert(P::RESIZE_METHOD, request.resizeMethod);
    parameters.insert(P::TARGET_QUALITY, request.quality);
    const QString sizeProblem = outputSizeProblem(evenSize(resolveTargetSize(parameters)));
    if (!sizeProblem.isEmpty())
        return sizeProblem;
    for (const WebFormat* format : request.formats) {
        if (QFileInfo(destination(request, *format)) == QFileInfo(request.video))
            return QStringLiteral("The output '%1' would replace the video itself; choose "
                                  "another folder.")
                .arg(destination(request, *format));
    }
    if (!QDir().mkpath(request.folder))
        return QStringLiteral("Failed to create the folder '%1'.").arg(request.folder);
    return QString();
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
bool complete(const Request& request, const ConversionPass& pass, const QString& key, bool cached)
{
    const WebFormat& format = *findWebFormat(key);
    const QString target = destination(request, format);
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

// Runs the pass to its end, printing the status as it goes and every output
// as it is placed.
int runPass(const Request& request, const QVariantMap& parameters, VideoCache* cache)
{
    ConversionPass pass;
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
        failed = !complete(request, pass, key, cache != nullptr) || failed;
    });
    QObject::connect(&pass, &ConversionPass::finished, &loop, &QEventLoop::quit);
    // An interrupted conversion leaves only the formats it completed.
    InterruptNotifier interrupts;
    int interruption = 0;
    QObject::connect(&interrupts, &InterruptNotifier::interrupted,
                     [&pass, &interruption](int signalNumber) {
                         interruption = signalNumber;
                         pass.cancel();
                     });
    QStringList keys;
    for (const WebFormat* format : request.formats)
        keys << format->key;
    pass.start(QFileInfo(request.video).absoluteFilePath(), parameters, keys, cache);
    if (pass.isRunning())
        loop.exec();
    printer.finish();
    if (interruption)
        return InterruptNotifier::exitCodeFor(interruption);
    return failed ? ExitFailure : ExitSuccess;
}
} // namespace

int runConvertCommand(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Converts a video into web formats, all at once: %1. The outputs are "
                       "named after the video. Formats converted before with the same settings "
                       "are copied from the desktop program's cache instead of encoded again.")
            .arg(describedFormats()));
    const Options options;
    parser.addOptions({options.out, options.formats, options.size, options.height, options.resize,
                       options.quality, options.watermark, options.noCache});
    parser.addPositionalArgument(QStringLiteral("VIDEO"), QStringLiteral("The video to convert."));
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
    for (const WebFormat* format : qAsConst(request.formats))
        keys << format->key;
    const QString nowhere = currentBrowsersWarning(keys);
    if (!nowhere.isEmpty())
        printError(nowhere);

    QVariantMap parameters;
    VideoFile video;
    error = checkFiles(request, parameters, video);
    if (!error.isEmpty()) {
        printError(error);
        return ExitFailure;
    }
    if (!request.useCache)
        return runPass(request, parameters, nullptr);
    // The desktop program's project of the video, so that either finds what
    // the other converted.
    ProjectLibrary library;
    const QSharedPointer<Project> project = library.openProject(
        QFileInfo(request.video).absoluteFilePath(), video.getInfo(), video.getDuration(), true);
    exitCode = runPass(request, parameters, project->getVideoCache());
    library.record(project);
    return exitCode;
}
