// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "publishcommand.h"

#include "cancelreport.h"
#include "captionargument.h"
#include "captions/captionencoder.h"
#include "clicommand.h"
#include "encoding/webformat.h"
#include "ftpaddress.h"
#include "progressprinter.h"
#include "project/projectsettings.h"
#include "publish/ftplocation.h"
#include "publish/publishplan.h"
#include "publish/publishrequest.h"
#include "publish/publishthread.h"
#include "util/interruptnotifier.h"

#include <QCommandLineParser>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSize>
#include <QTemporaryDir>
#include <QUrl>

namespace {

// "640x360" → 640 × 360; an invalid size for anything else.
QSize parseSize(const QString& text)
{
    // Each side takes 1 to 5 digits, with "x" or "X" between them and surrounding spaces trimmed.
    // "0x360" matches but is turned invalid below.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,5})[xX](\\d{1,5})$"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return QSize();
    const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
    return size.width() > 0 && size.height() > 0 ? size : QSize();
}

// Empty when the path is a readable regular file, else the error text to print.
QString unreadable(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isReadable() ? QString()
                                              : QStringLiteral("Cannot read '%1'.").arg(path);
}

// The captions of the --captions arguments as WebVTT files in `folder`,
// ready for the publish map: a SubRip file, or one in another encoding than
// UTF-8, is converted. The track in the user's language is shown first, else
// the first one. An error text when an argument or a file is not right.
QString readCaptions(const QStringList& arguments, const QString& folder, QVariantList* captions)
{
    QVector<CaptionTrack> tracks;
    QStringList files;
    for (const QString& argument : arguments) {
        // The first argument or file that fails stops the loop, and its error is returned.
        CaptionTrack track;
        QString error;
        if (!parseCaptionArgument(argument, true, &track, &error))
            return error;
        // The files are numbered by argument order: 0.vtt, 1.vtt, and so on inside the given
        // folder.
        const QString file = QStringLiteral("%1/%2.vtt").arg(folder).arg(tracks.size());
        QString note;
        error = CaptionWriter::convert(track.file, file, 0, false, track.language, track.encoding,
                                       &note);
        if (!error.isEmpty())
            return error;
        if (!note.isEmpty())
            printError(QStringLiteral("Warning: ") + note);
        tracks.append(track);
        files.append(file);
    }
    // Labels are made distinct before publishing, so tracks with the same label still show apart
    // in the caption menu.
    makeCaptionLabelsDistinct(tracks);
    *captions = publishedCaptions(tracks, files, defaultCaptionTrack(tracks, QLocale()));
    return QString();
}

// With 42 and "video.mp4" this gives "42% video.mp4". With no item yet it gives "42%".
QString progressText(int current, const QString& item)
{
    return item.isEmpty() ? QStringLiteral("%1%").arg(current)
                          : QStringLiteral("%1% %2").arg(current).arg(item);
}
} // namespace

int runPublishCommand(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Publishes converted video with its web page, how-to page and support "
                       "files into a folder or onto an FTP or SFTP server. The password comes "
                       "from the environment variable %1 (%2 for SFTP), or else from the address "
                       "or the saved location.")
            .arg(QLatin1String(FtpAddressOptions::PASSWORD_VARIABLE),
                 QLatin1String(FtpAddressOptions::SFTP_PASSWORD_VARIABLE)));
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("Publish into DIR."),
                                 QStringLiteral("DIR"));
    const QCommandLineOption ftp(QStringLiteral("ftp"),
                                 QStringLiteral("Publish to FOLDER of an FTP server: ftps:// "
                                                "requires TLS, ftp:// uses it when offered. "
                                                "With --location, only the FOLDER."),
                                 FtpAddressOptions::syntax());
    const QCommandLineOption sftp(QStringLiteral("sftp"),
                                  QStringLiteral("Publish to FOLDER of a server reached over SSH, "
                                                 "with a key of the SSH agent or of ~/.ssh, or a "
                                                 "password. With --location, only the FOLDER."),
                                  QStringLiteral("sftp://USER@HOST[:PORT]/FOLDER"));
    const QCommandLineOption page(QStringLiteral("page"),
                                  QStringLiteral("File name of the page, such as index.html."),
                                  QStringLiteral("NAME"));
    const QCommandLineOption title(QStringLiteral("title"), QStringLiteral("Title of the video."),
                                   QStringLiteral("TEXT"));
    const QCommandLineOption size(QStringLiteral("size"),
                                  QStringLiteral("Size of the video on the page."),
                                  QStringLiteral("WxH"));
    const QCommandLineOption poster(QStringLiteral("poster"), QStringLiteral("The poster image."),
                                    QStringLiteral("JPG"));
    const QCommandLineOption noControls(QStringLiteral("no-controls"),
                                        QStringLiteral("Show no player controls."));
    const QCommandLineOption autoplay(QStringLiteral("autoplay"),
                                      QStringLiteral("Start playing when the page opens."));
    const QCommandLineOption loop(QStringLiteral("loop"), QStringLiteral("Play in a loop."));
    const QCommandLineOption noFlash(QStringLiteral("no-flash"),
                                     QStringLiteral("Leave out the Flash fallback player."));
    const QCommandLineOption captions(
        QStringLiteral("captions"),
        QStringLiteral("A WebVTT or SubRip captions file, with its language (such as de), the "
                       "label of the caption menu and the encoding of a file that is not UTF-8 "
                       "(such as windows-1251; detected when not given); repeat for more. Those "
                       "in your language are shown first, else the first ones."),
        QStringLiteral("FILE[:LANG[:LABEL[:ENCODING]]]"));
    parser.addOptions({out, ftp, sftp, page, title, size, poster});
    QList<QCommandLineOption> mediaOptions;
    // One option per web format. mediaOptions keeps the order of webFormats(), and the index is
    // used again to find the format's key below.
    for (const WebFormat& format : webFormats()) {
        mediaOptions.append(QCommandLineOption(
            format.name, QStringLiteral("The %1 file.").arg(format.label), QStringLiteral("FILE")));
        parser.addOption(mediaOptions.last());
    }
    parser.addOptions({captions, noControls, autoplay, loop, noFlash});
    const FtpAddressOptions addressOptions;
    addressOptions.addTo(parser);
    int exitCode = ExitSuccess;
    // On ParseOutcome::Exit, parseCommandLine has already set exitCode. Stray positional arguments
    // are rejected further down.
    if (parseCommandLine(parser, arguments, 0, exitCode) == ParseOutcome::Exit)
        return exitCode;

    // Prints the message and this command's help, and gives ExitUsage.
    const auto usageError = [&parser](const QString& message) {
        printError(message);
        printError(parser.helpText());
        return ExitUsage;
    };
    // Exactly one destination is allowed: none, or two at once, is a usage error.
    if (int(parser.isSet(out)) + int(parser.isSet(ftp)) + int(parser.isSet(sftp)) != 1)
        return usageError(QStringLiteral("Give one of --out, --ftp and --sftp."));
    // A value of only spaces counts as missing.
    for (const QCommandLineOption* required : {&page, &title, &size}) {
        if (parser.value(*required).trimmed().isEmpty())
            return usageError(QStringLiteral("Missing --%1.").arg(required->names().first()));
    }
    const QSize videoSize = parseSize(parser.value(size));
    if (!videoSize.isValid())
        return usageError(QStringLiteral("Not a size of the form WxH: %1").arg(parser.value(size)));
    if (!parser.positionalArguments().isEmpty())
        return usageError(
            QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().first()));

    PublishRequest request;
    if (parser.isSet(out)) {
        // A relative --out is resolved against the current folder, and "." and ".." parts are
        // removed.
        request.setFolder(QDir::cleanPath(QDir::current().absoluteFilePath(parser.value(out))));
    } else {
        FtpAddress address;
        QString problem;
        const QString text = parser.value(parser.isSet(sftp) ? sftp : ftp);
        if (!addressOptions.read(parser, text, address, problem))
            return usageError(problem);
        // An address read through --sftp must turn out to be SFTP, including one taken from a
        // saved location.
        if (parser.isSet(sftp) && !address.isSftp())
            return usageError(QStringLiteral("--sftp takes an sftp:// address or, with "
                                             "--location, an SFTP location: %1")
                                  .arg(text));
        // location() enciphers the password before it goes into the request's settings.
        const FtpLocation location = address.location();
        setFtpDestination(request.settings, address.folder, &location);
    }
    request.settings.insert(PUBLISH_INDEX_FILE, parser.value(page).trimmed());
    PageOptions options;
    options.size = videoSize;
    options.controls = !parser.isSet(noControls);
    options.autoplay = parser.isSet(autoplay);
    options.loop = parser.isSet(loop);
    options.flash = !parser.isSet(noFlash);
    request.setPageOptions(options);
    request.title = parser.value(title);

    // The published media are named after the first media file given.
    QString source;
    // Takes the first set media option in webFormats() order, not in the order given on the
    // command line.
    for (int i = 0; i < mediaOptions.size(); ++i) {
        if (!parser.isSet(mediaOptions.at(i)))
            continue;
        const QString path = QFileInfo(parser.value(mediaOptions.at(i))).absoluteFilePath();
        const QString problem = unreadable(path);
        if (!problem.isEmpty()) {
            printError(problem);
            return ExitFailure;
        }
        request.media.insert(webFormats().at(i).key, path);
        if (source.isEmpty())
            source = path;
    }
    if (parser.isSet(poster)) {
        const QString path = QFileInfo(parser.value(poster)).absoluteFilePath();
        const QString problem = unreadable(path);
        if (!problem.isEmpty()) {
            printError(problem);
            return ExitFailure;
        }
        request.poster = path;
        if (source.isEmpty())
            source = path;
    }
    // Without media or a poster, the page name is the source.
    request.source = source.isEmpty() ? parser.value(page) : source;
    // Holds the WebVTT files until the job has stored them.
    const QTemporaryDir captionFolder;
    if (parser.isSet(captions)) {
        QVariantList published;
        const QString problem = captionFolder.isValid()
            ? readCaptions(parser.values(captions), captionFolder.path(), &published)
            : QStringLiteral("Cannot make a temporary folder.");
        if (!problem.isEmpty()) {
            printError(problem);
            return ExitFailure;
        }
        request.captions = published;
    }

    PublishThread job(request);
    job.makeUri(QString());
    ProgressPrinter printer;
    int percent = 0;
    QString item;
    // Told on this thread, in the loop below, not on the job's.
    QEventLoop events;
    // Only the percentage is used; the second value is ignored.
    QObject::connect(&job, &PublishThread::progress, &events, [&](int current, int) {
        percent = current;
        printer.update(progressText(percent, item));
    });
    QObject::connect(&job, &PublishThread::item, &events, [&](const QString& destination) {
        item = destination;
        printer.update(progressText(percent, item));
    });
    QStringList stored;
    QObject::connect(&job, &PublishThread::stored, &events,
                     [&stored](const QString& destination) { stored << destination; });
    QObject::connect(&job, &PublishThread::warning, &events,
                     [](const QString& text) { printError(QStringLiteral("Warning: ") + text); });
    InterruptNotifier interrupts;
    int interruption = 0;
    // An interruption records the signal number and cancels the job. The loop keeps running until
    // the job's thread finishes.
    QObject::connect(&interrupts, &InterruptNotifier::interrupted,
                     [&job, &interruption](int signalNumber) {
                         interruption = signalNumber;
                         job.cancel();
                     });
    QObject::connect(&job, &QThread::finished, &events, &QEventLoop::quit);
    job.start();
    events.exec();
    // Makes sure the thread has ended before its error state is read and the temporary folder is
    // removed.
    job.wait();
    printer.finish();
    // An interruption is reported ahead of any job error. It lists what was already stored and
    // exits with the code that InterruptNotifier gives for the signal.
    if (interruption) {
        printError(cancelReport(stored));
        return InterruptNotifier::exitCodeFor(interruption);
    }
    if (job.hasError()) {
        printError(job.getError());
        return ExitFailure;
    }
    return ExitSuccess;
}
