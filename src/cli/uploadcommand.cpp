// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uploadcommand.h"

#include "cancelreport.h"
#include "clicommand.h"
#include "ftpaddress.h"
#include "progressprinter.h"
#include "publish/filemanager.h"
#include "publish/sftpfilemanager.h"
#include "util/interruptnotifier.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QUrl>

namespace {
QString progressText(const QString& name, qint64 done, qint64 total)
{
    const QString percent = total > 0 ? QString::number(std::min<qint64>(100, done * 100 / total))
                                      : QStringLiteral("?");
    return QStringLiteral("%1: %2%").arg(name, percent);
}

// The server path of a file in the folder.
QString remotePath(const QString& folder, const QString& name)
{
    return folder.endsWith(QLatin1Char('/')) ? QString(folder + name)
                                             : QString(folder + QLatin1Char('/') + name);
}

bool uploadFile(FileManager& target, const QString& folder, const QString& path, QString& error)
{
    const QString name = QFileInfo(path).fileName();
    ProgressPrinter printer;
    const QMetaObject::Connection progress = QObject::connect(
        &target, &FileManager::dataTransferProgress, [&printer, &name](qint64 done, qint64 total) {
            printer.update(progressText(name, done, total));
        });
    const bool ok = target.putfile(remotePath(folder, name), path);
    // The connection is dropped before returning because its lambda holds references to printer
    // and name, which live only in this call; left connected, the next file's progress would reach
    // them after they are gone.
    QObject::disconnect(progress);
    // On success the line is set to 100% directly, so it ends complete even when the last progress
    // signal reported less.
    if (ok)
        printer.update(QStringLiteral("%1: 100%").arg(name));
    printer.finish();
    if (!ok)
        error = target.errorString();
    return ok;
}

// The problem with the files named on the command line, if any, found
// before anything goes to the server.
QString unreadableFile(const QStringList& files)
{
    // Stops at the first path that is not a regular readable file, so a directory also fails; an
    // empty list gives an empty string.
    for (const QString& path : files) {
        const QFileInfo info(path);
        if (!info.isFile() || !info.isReadable())
            return QStringLiteral("Cannot read '%1'.").arg(path);
    }
    return QString();
}

// After an SFTP host key that is neither known nor trusted: how to trust
// it, once the user has checked it. Empty otherwise.
QString trustHint(const FileManager& target)
{
    // qobject_cast gives null for a target that is not an SftpFileManager, so FTP targets never
    // get a hint; SFTP ones get it only when the host key is Unknown.
    const auto* sftp = qobject_cast<const SftpFileManager*>(&target);
    if (!sftp || sftp->hostKey() != SftpClient::Unknown)
        return QString();
    return QStringLiteral("To trust this key, add --trust %1").arg(sftp->hostKeyFingerprint());
}
} // namespace

int runUploadCommand(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Uploads files into a folder of an FTP or SFTP server, making the folder "
                       "when it is missing. ftps:// requires TLS, ftp:// uses it when the server "
                       "offers it; sftp:// goes over SSH, with a key of the SSH agent or of "
                       "~/.ssh, or a password. The password comes from the environment variable "
                       "%1 (%2 for SFTP), or else from the address or the saved location.")
            .arg(QLatin1String(FtpAddressOptions::PASSWORD_VARIABLE),
                 QLatin1String(FtpAddressOptions::SFTP_PASSWORD_VARIABLE)));
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("Files to upload."),
                                 QStringLiteral("FILE..."));
    parser.addPositionalArgument(QStringLiteral("ADDRESS"), FtpAddressOptions::syntax());
    const FtpAddressOptions addressOptions;
    addressOptions.addTo(parser);
    int exitCode = ExitSuccess;
    if (parseCommandLine(parser, arguments, 2, exitCode) == ParseOutcome::Exit)
        return exitCode;

    QStringList files = parser.positionalArguments();
    FtpAddress address;
    QString usageProblem;
    // The last positional argument is the address; takeLast leaves only the files in the list.
    if (!addressOptions.read(parser, files.takeLast(), address, usageProblem)) {
        printError(usageProblem);
        printError(parser.helpText());
        return ExitUsage;
    }
    // Every file is checked before any connection, so a mistyped name fails without storing part
    // of the batch.
    const QString problem = unreadableFile(files);
    if (!problem.isEmpty()) {
        printError(problem);
        return ExitFailure;
    }
    QString folder = address.folder;
    // Trailing slashes are cut, but a lone "/" stays: "/pub//" becomes "/pub", and "/" stays "/",
    // which remotePath then joins without doubling.
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);

    const std::unique_ptr<FileManager> server = address.target();
    FileManager& target = *server;
    QObject::connect(&target, &FileManager::warning,
                     [](const QString& text) { printError(QStringLiteral("Warning: ") + text); });
    // Ctrl-C or a TERM signal stops the running file; the server keeps only
    // the files stored before.
    InterruptNotifier interrupts;
    // Holds the signal number, 0 while none came; cancel() makes the running putfile fail, which
    // ends the loop.
    int interruption = 0;
    QObject::connect(&interrupts, &InterruptNotifier::interrupted,
                     [&target, &interruption](int signalNumber) {
                         interruption = signalNumber;
                         target.cancel();
                     });
    QStringList stored;
    QString error;
    // The folder is made first; if that fails, ok is false and the loop uploads nothing.
    bool ok = target.mkpath(folder);
    if (!ok)
        error = target.errorString();
    // Uploads in command-line order and stops at the first failure; stored collects only the
    // server paths of files that finished.
    for (int i = 0; ok && i < files.size(); ++i) {
        ok = uploadFile(target, folder, files.at(i), error);
        if (ok)
            stored << remotePath(folder, QFileInfo(files.at(i)).fileName());
    }
    // Checked before ok, so a cancelled run reports the stored files and exits with the signal's
    // code instead of the transfer error the cancel caused.
    if (interruption) {
        printError(cancelReport(stored));
        return InterruptNotifier::exitCodeFor(interruption);
    }
    if (!ok) {
        printError(error);
        const QString hint = trustHint(target);
        if (!hint.isEmpty())
            printError(hint);
        return ExitFailure;
    }
    return ExitSuccess;
}
