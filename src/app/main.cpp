// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/previewengine.h"
#include "desktop/runninginstance.h"
#include "mainwindow.h"
#include "util/appidentity.h"
#include "util/interruptnotifier.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDebug>
#include <QFileInfo>

#include <cstdio>
#include <memory>

namespace {
// As tovalumen-cli: 0 success, 1 a failure, 2 a malformed command line.
const int EXIT_NO_DISPLAY = 1;
const int EXIT_USAGE = 2;

void print(FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

// The files named on the command line, absolute: a program that takes them
// over has a working folder of its own.
QStringList absolutePaths(const QStringList& arguments)
{
    QStringList paths;
    for (const QString& argument : arguments)
        paths << QFileInfo(argument).absoluteFilePath();
    return paths;
}

// Whether Qt has a platform to draw on: its default one, X11, aborts the
// program when no display is named.
bool hasDisplay(int argc, char* argv[])
{
    if (!qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return true;
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "-platform") == 0 || qstrcmp(argv[i], "--platform") == 0)
            return true;
    }
    return false;
}
} // namespace

int main(int argc, char* argv[])
{
    // FFmpeg 5 registers its formats and codecs by itself: nothing to do
    // before the application object exists. The application object takes
    // Qt's own options (-platform, -style, ...) out of the arguments.
    // On a text console the help, the version and a usage error still
    // print: only the window needs a display.
    const bool displayed = hasDisplay(argc, argv);
    if (!displayed)
        qputenv("QT_QPA_PLATFORM", "minimal");
    // The page wizard's preview registers its URL scheme before Qt WebEngine
    // starts, which is with the application object.
    preparePreviewEngine();
    QApplication application(argc, argv);
    AppIdentity::apply();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Converts videos for web pages and publishes them. Opens the videos given: one on its "
        "page, several in batch mode. While the program runs, a later start hands its videos "
        "to the open window."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("A video to open."),
                                 QStringLiteral("[FILE...]"));
    if (!parser.parse(QCoreApplication::arguments())) {
        print(stderr, parser.errorText() + QLatin1Char('\n') + parser.helpText());
        return EXIT_USAGE;
    }
    if (parser.isSet(help)) {
        print(stdout, parser.helpText());
        return 0;
    }
    if (parser.isSet(version)) {
        print(stdout, QStringLiteral("tovalumen %1\n").arg(QCoreApplication::applicationVersion()));
        return 0;
    }
    if (!displayed) {
        print(stderr,
              QStringLiteral("No display to open the window on: DISPLAY is not set. "
                             "tovalumen-cli converts and publishes without one.\n"));
        return EXIT_NO_DISPLAY;
    }
    const QStringList files = absolutePaths(parser.positionalArguments());

    RunningInstance instance;
    QString error;
    switch (instance.claim(&error)) {
    case RunningInstance::Claim::Served:
        break;
    case RunningInstance::Claim::ServedElsewhere:
        if (instance.handOver(files, &error))
            return 0;
        print(stderr, error + QStringLiteral("\nOpening a window of its own.\n"));
        break;
    case RunningInstance::Claim::Unavailable:
        // Without a bus the program works as ever, only without the hand-over.
        qDebug() << error;
        break;
    }

    int exitCode = 0;
    {
        // The window goes before the application object: its destructor still
        // writes the settings.
        auto window = std::make_unique<MainWindow>();
        QObject::connect(&instance, &RunningInstance::openRequested, window.get(),
                         &MainWindow::openVideos);
        // A logout or a kill closes the window as the user would, so that
        // what it holds is written; the program then ends with 0.
        InterruptNotifier interrupts;
        QObject::connect(&interrupts, &InterruptNotifier::interrupted, window.get(),
                         &MainWindow::quitOnRequest);
        window->show();
        if (!files.isEmpty())
            window->openVideos(files);
        exitCode = QApplication::exec();
    }
    return exitCode;
}
