// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "clirunner.h"

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {
using OptionSet = QSet<QString>;

// What every command of tovalumen-cli takes; the page names them once, in its
// general options.
const OptionSet SHARED_COMMAND_OPTIONS {QStringLiteral("-h"), QStringLiteral("--help"),
                                        QStringLiteral("--help-all")};

// The options in a piece of text without its values: "-h, --help" and
// "--out <DIR>" give -h, --help and --out.
OptionSet optionsIn(QString text)
{
    text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    static const QRegularExpression option(QStringLiteral("(?<![\\w-])--?[A-Za-z][\\w-]*"));
    OptionSet options;
    auto matches = option.globalMatch(text);
    while (matches.hasNext())
        options.insert(matches.next().captured());
    return options;
}

// The lines of a --help text's block under the heading ("Options:"), up to
// the next empty line.
QStringList helpBlock(const QString& help, const QString& heading)
{
    const QStringList lines = help.split(QLatin1Char('\n'));
    QStringList block;
    for (int i = lines.indexOf(heading) + 1; i > 0 && i < lines.size(); ++i) {
        if (lines.at(i).trimmed().isEmpty())
            break;
        block << lines.at(i);
    }
    return block;
}

// The options a --help text lists: the first column of its "Options:" block
// (the lines that go on with a description are indented further).
OptionSet helpOptions(const QString& help)
{
    OptionSet options;
    for (const QString& line : helpBlock(help, QStringLiteral("Options:"))) {
        if (line.startsWith(QLatin1String("  -")))
            options += optionsIn(line.trimmed().section(QStringLiteral("  "), 0, 0));
    }
    return options;
}

// The commands a --help text lists in its "Commands:" block.
QStringList helpCommands(const QString& help)
{
    QStringList commands;
    for (const QString& line : helpBlock(help, QStringLiteral("Commands:")))
        commands << line.trimmed().section(QLatin1Char(' '), 0, 0);
    return commands;
}

// Roff source as it reads: "\-" is a minus, "\fB" and the like change fonts.
QString plainRoff(QString text)
{
    text.replace(QStringLiteral("\\-"), QStringLiteral("-"));
    text.remove(QRegularExpression(QStringLiteral("\\\\f[BIRP]")));
    text.remove(QLatin1Char('"'));
    return text;
}

// The options of each section (.SH) and subsection (.SS) of a manual page,
// taken from the tags of its .TP items; subsections go by their first word.
QMap<QString, OptionSet> pageOptions(const QString& page)
{
    QMap<QString, OptionSet> sections;
    QString section;
    bool tagFollows = false;
    for (const QString& line : page.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String(".SH ")) || line.startsWith(QLatin1String(".SS "))) {
            section = plainRoff(line.mid(4)).trimmed().section(QLatin1Char(' '), 0, 0);
            sections.insert(section, {});
        } else if (line.startsWith(QLatin1String(".TP"))) {
            tagFollows = true;
        } else if (tagFollows) {
            // The tag's macro (".B", ".BI", ...) goes first.
            sections[section] += optionsIn(plainRoff(line.section(QLatin1Char(' '), 1)));
            tagFollows = false;
        }
    }
    return sections;
}

QString readPage(const QString& name)
{
    QFile file(QStringLiteral(TOVALUMEN_MAN_DIR "/") + name + QStringLiteral(".1.in"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString appHelp()
{
    QProcess app;
    app.start(QStringLiteral(TOVALUMEN_APP), {QStringLiteral("--help")});
    app.waitForFinished(60000);
    return QString::fromLocal8Bit(app.readAllStandardOutput());
}
} // namespace

// The manual pages against the programs' own help: every option that
// `--help` lists is in the page, in the section of its command, and the page
// lists no option the program lacks.
class TestManPages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void everyCommandHasItsSection();
    void options_data();
    void options();

private:
    QString m_cliHelp;
    QStringList m_commands;
    QMap<QString, OptionSet> m_cliPage;
};

void TestManPages::initTestCase()
{
    const CliRun help = runCli({QStringLiteral("--help")});
    QCOMPARE(help.exitCode, 0);
    m_cliHelp = help.out;
    m_commands = helpCommands(m_cliHelp);
    QVERIFY(m_commands.contains(QStringLiteral("convert")));
    m_cliPage = pageOptions(readPage(QStringLiteral("tovalumen-cli")));
    QVERIFY(m_cliPage.contains(QStringLiteral("COMMANDS")));
}

void TestManPages::everyCommandHasItsSection()
{
    QStringList sections;
    bool inCommands = false;
    for (const QString& line : readPage(QStringLiteral("tovalumen-cli")).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String(".SH ")))
            inCommands = line == QLatin1String(".SH COMMANDS");
        else if (inCommands && line.startsWith(QLatin1String(".SS ")))
            sections << plainRoff(line.mid(4)).trimmed().section(QLatin1Char(' '), 0, 0);
    }
    QStringList commands = m_commands;
    commands.sort();
    sections.sort();
    QCOMPARE(sections, commands);
}

void TestManPages::options_data()
{
    QTest::addColumn<OptionSet>("listed");
    QTest::addColumn<bool>("isCommand");
    QTest::addColumn<OptionSet>("documented");

    QTest::newRow("tovalumen")
        << helpOptions(appHelp()) << false
        << pageOptions(readPage(QStringLiteral("tovalumen"))).value(QStringLiteral("OPTIONS"));
    QTest::newRow("tovalumen-cli")
        << helpOptions(m_cliHelp) << false << m_cliPage.value(QStringLiteral("OPTIONS"));
    for (const QString& command : qAsConst(m_commands)) {
        const CliRun help = runCli({command, QStringLiteral("--help")});
        QTest::newRow(qPrintable(QStringLiteral("tovalumen-cli ") + command))
            << helpOptions(help.out) << true << m_cliPage.value(command);
    }
}

void TestManPages::options()
{
    QFETCH(OptionSet, listed);
    QFETCH(bool, isCommand);
    QFETCH(OptionSet, documented);
    // Read right: every help lists its own option.
    QVERIFY(listed.contains(QStringLiteral("--help")));
    if (isCommand)
        listed -= SHARED_COMMAND_OPTIONS;

    QStringList missing = (listed - documented).values();
    QStringList stale = (documented - listed).values();
    missing.sort();
    stale.sort();
    QVERIFY2(
        missing.isEmpty(),
        qPrintable(QStringLiteral("not in the manual page: ") + missing.join(QLatin1Char(' '))));
    QVERIFY2(stale.isEmpty(),
             qPrintable(QStringLiteral("in the manual page but not in --help: ") +
                        stale.join(QLatin1Char(' '))));
}

QTEST_GUILESS_MAIN(TestManPages)
#include "tst_manpages.moc"
