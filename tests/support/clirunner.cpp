#include "clirunner.h"

#include <QProcess>

QString cliProgram()
{
    return QStringLiteral(TOVALUMEN_CLI);
}

CliRun runCli(const QStringList& arguments, const QProcessEnvironment& environment,
              const QString& workingDirectory)
{
    QProcess cli;
    cli.setProcessEnvironment(environment);
    cli.setWorkingDirectory(workingDirectory);
    cli.start(cliProgram(), arguments);
    CliRun run;
    if (!cli.waitForFinished(60000) || cli.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = cli.exitCode();
    run.out = QString::fromUtf8(cli.readAllStandardOutput());
    run.err = QString::fromUtf8(cli.readAllStandardError());
    return run;
}
