// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "clirunner.h"
#include "encoding/webformat.h"

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QVector>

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

// One option as a --help text lists it: its names with their value ("-o,
// --out <DIR>") and its description, the lines that go on with it joined.
struct HelpEntry
{
    QString tag;
    QString description;
};

QVector<HelpEntry> helpEntries(const QString& help)
{
    QVector<HelpEntry> entries;
    for (const QString& line : helpBlock(help, QStringLiteral("Options:"))) {
        if (line.startsWith(QLatin1String("  -"))) {
            const QString text = line.trimmed();
            const int gap = text.indexOf(QStringLiteral("  "));
            entries.append({text.left(gap), gap < 0 ? QString() : text.mid(gap).trimmed()});
        } else if (!entries.isEmpty()) {
            entries.last().description += QLatin1Char(' ') + line.trimmed();
        }
    }
    return entries;
}

OptionSet helpOptions(const QString& help)
{
    OptionSet options;
    for (const HelpEntry& entry : helpEntries(help))
        options += optionsIn(entry.tag);
    return options;
}

QString roffText(QString text)
{
    text.replace(QLatin1Char('\\'), QStringLiteral("\\e"));
    text.replace(QLatin1Char('-'), QStringLiteral("\\-"));
    return text;
}

// The .TP item a manual page gives the option, written from its --help entry:
// what to paste into the page for an option it lacks.
QString roffItem(const HelpEntry& entry)
{
    const int value = entry.tag.indexOf(QLatin1Char('<'));
    const QString names = entry.tag.left(value).trimmed();
    QString tag;
    if (value < 0 && names.contains(QLatin1Char(','))) {
        tag = QStringLiteral(".BR ") +
            roffText(names).replace(QStringLiteral(", "), QStringLiteral(" \", \" "));
    } else if (value < 0) {
        tag = QStringLiteral(".B ") + roffText(names);
    } else {
        const QString placeholder = entry.tag.mid(value + 1).section(QLatin1Char('>'), 0, 0);
        const QString bold = roffText(names);
        tag = QStringLiteral(".BI %1 \" %2\"")
                  .arg(bold.contains(QLatin1Char(' ')) ? QLatin1Char('"') + bold + QLatin1Char('"')
                                                       : bold,
                       roffText(placeholder));
    }
    QString description = entry.description;
    description.replace(QLatin1Char('\\'), QStringLiteral("\\e"));
    // A line starting with a dot or an apostrophe would be read as a macro.
    if (description.startsWith(QLatin1Char('.')) || description.startsWith(QLatin1Char('\'')))
        description.prepend(QStringLiteral("\\&"));
    return QStringLiteral(".TP\n%1\n%2\n").arg(tag, description);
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

// A manual page's sections (.SH) and subsections (.SS), by their first word,
// and the source lines of each.
QMap<QString, QStringList> pageSections(const QString& page)
{
    QMap<QString, QStringList> sections;
    QString section;
    for (const QString& line : page.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String(".SH ")) || line.startsWith(QLatin1String(".SS "))) {
            section = plainRoff(line.mid(4)).trimmed().section(QLatin1Char(' '), 0, 0);
            sections.insert(section, {});
        } else {
            sections[section] << line;
        }
    }
    return sections;
}

// The options in the tags of a section's .TP items.
OptionSet itemOptions(const QStringList& section)
{
    OptionSet options;
    for (int i = 1; i < section.size(); ++i) {
        // The tag's macro (".B", ".BI", ...) goes first.
        if (section.at(i - 1).startsWith(QLatin1String(".TP")))
            options += optionsIn(plainRoff(section.at(i).section(QLatin1Char(' '), 1)));
    }
    return options;
}

// The names of the subsections of the page's COMMANDS section.
QStringList commandSections(const QString& page)
{
    QStringList sections;
    bool inCommands = false;
    for (const QString& line : page.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String(".SH ")))
            inCommands = line == QLatin1String(".SH COMMANDS");
        else if (inCommands && line.startsWith(QLatin1String(".SS ")))
            sections << plainRoff(line.mid(4)).trimmed().section(QLatin1Char(' '), 0, 0);
    }
    return sections;
}

QString pagePath(const QString& name)
{
    return QStringLiteral(TOVALUMEN_MAN_DIR "/") + name + QStringLiteral(".1.in");
}

QString readPage(const QString& name)
{
    QFile file(pagePath(name));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString appHelp()
{
    QProcess app;
    app.start(QStringLiteral(TOVALUMEN_APP), {QStringLiteral("--help")});
    app.waitForFinished(60000);
    return QString::fromLocal8Bit(app.readAllStandardOutput());
}

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}
} // namespace

// The manual pages against the programs' own help: every command and every
// option that `--help` lists is in the page, in the section of its command,
// and the page lists none the program lacks. A failure says what to change
// in which page.
class TestManPages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void everyCommandHasItsSection();
    void options_data();
    void options();
    void convertNamesEveryFormat();

private:
    QString m_cliHelp;
    QStringList m_commands;
    QString m_cliPage;
};

void TestManPages::initTestCase()
{
    const CliRun help = runCli({QStringLiteral("--help")});
    QCOMPARE(help.exitCode, 0);
    m_cliHelp = help.out;
    m_commands = helpCommands(m_cliHelp);
    QVERIFY(m_commands.contains(QStringLiteral("convert")));
    m_cliPage = readPage(QStringLiteral("tovalumen-cli"));
    QVERIFY2(pageSections(m_cliPage).contains(QStringLiteral("COMMANDS")),
             qPrintable(pagePath(QStringLiteral("tovalumen-cli"))));
}

void TestManPages::everyCommandHasItsSection()
{
    const QStringList sections = commandSections(m_cliPage);
    QStringList missing;
    for (const QString& command : std::as_const(m_commands)) {
        if (!sections.contains(command))
            missing << command;
    }
    QStringList stale;
    for (const QString& section : sections) {
        if (!m_commands.contains(section))
            stale << section;
    }
    // Both at once: a renamed command is one of each.
    QStringList problems;
    if (!missing.isEmpty())
        problems << QStringLiteral("'tovalumen-cli --help' lists commands the page lacks; add "
                                   "under .SH COMMANDS a section .SS \"COMMAND \\fIARGUMENTS\\fP\" "
                                   "for each of: ") +
                sorted(missing).join(QLatin1Char(' '));
    if (!stale.isEmpty())
        problems << QStringLiteral("remove the sections of commands that 'tovalumen-cli --help' "
                                   "no longer lists: ") +
                sorted(stale).join(QLatin1Char(' '));
    QVERIFY2(problems.isEmpty(),
             qPrintable(pagePath(QStringLiteral("tovalumen-cli")) + QStringLiteral(": ") +
                        problems.join(QStringLiteral("\n"))));
}

void TestManPages::options_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("helpCommand");
    QTest::addColumn<QString>("help");

    QTest::newRow("tovalumen") << QStringLiteral("tovalumen") << QStringLiteral("OPTIONS")
                               << QStringLiteral("tovalumen --help") << appHelp();
    QTest::newRow("tovalumen-cli") << QStringLiteral("tovalumen-cli") << QStringLiteral("OPTIONS")
                                   << QStringLiteral("tovalumen-cli --help") << m_cliHelp;
    for (const QString& command : std::as_const(m_commands)) {
        const QString name = QStringLiteral("tovalumen-cli ") + command;
        QTest::newRow(qPrintable(name))
            << QStringLiteral("tovalumen-cli") << command << name + QStringLiteral(" --help")
            << runCli({command, QStringLiteral("--help")}).out;
    }
}

void TestManPages::options()
{
    QFETCH(QString, page);
    QFETCH(QString, section);
    QFETCH(QString, helpCommand);
    QFETCH(QString, help);
    const QVector<HelpEntry> entries = helpEntries(help);
    OptionSet listed = helpOptions(help);
    // Read right: every help lists its own option.
    QVERIFY2(listed.contains(QStringLiteral("--help")), qPrintable(help));
    const bool isCommand = section != QLatin1String("OPTIONS");
    if (isCommand)
        listed -= SHARED_COMMAND_OPTIONS;
    const OptionSet documented = itemOptions(pageSections(readPage(page)).value(section));
    const QString where =
        QStringLiteral("%1, section .%2 %3")
            .arg(pagePath(page), isCommand ? QStringLiteral("SS") : QStringLiteral("SH"), section);

    QString missingItems;
    for (const HelpEntry& entry : entries) {
        const OptionSet names = optionsIn(entry.tag);
        if (names.intersects(listed) && !names.intersects(documented))
            missingItems += roffItem(entry);
    }
    QStringList problems;
    if (!missingItems.isEmpty())
        problems << QStringLiteral("add the items of the options that '%1' lists (written from "
                                   "the help; word them as the page does):\n%2")
                        .arg(helpCommand, missingItems);
    const QStringList stale = sorted((documented - listed).values());
    if (!stale.isEmpty())
        problems << QStringLiteral("remove the .TP items of %1, which '%2' no longer lists")
                        .arg(stale.join(QStringLiteral(", ")), helpCommand);
    QVERIFY2(problems.isEmpty(),
             qPrintable(where + QStringLiteral(": ") + problems.join(QLatin1Char('\n'))));
}

// The convert section lists the formats, as the command's help does, and the
// default of --formats.
void TestManPages::convertNamesEveryFormat()
{
    const QStringList section = pageSections(m_cliPage).value(QStringLiteral("convert"));
    const QString where =
        pagePath(QStringLiteral("tovalumen-cli")) + QStringLiteral(", section .SS convert");
    QStringList missing;
    for (const WebFormat& format : webFormats()) {
        if (!section.contains(QStringLiteral(".B ") + format.name))
            missing << QStringLiteral(".B %1\n(%2, .%3)")
                           .arg(format.name, format.label, format.extension);
    }
    QVERIFY2(missing.isEmpty(),
             qPrintable(QStringLiteral("%1: name these formats in its list of formats:\n%2")
                            .arg(where, missing.join(QLatin1Char('\n')))));

    QString defaults;
    for (const HelpEntry& entry :
         helpEntries(runCli({QStringLiteral("convert"), QStringLiteral("--help")}).out)) {
        if (entry.tag.startsWith(QLatin1String("--formats ")))
            defaults = entry.description.section(QStringLiteral("(default: "), 1)
                           .section(QLatin1Char(')'), 0, 0);
    }
    QVERIFY2(!defaults.isEmpty(), "no default in the help of --formats");
    QVERIFY2(
        plainRoff(section.join(QLatin1Char('\n')))
            .contains(QStringLiteral("(default: ") + defaults + QLatin1Char(')')),
        qPrintable(
            QStringLiteral(
                "%1: write the default of --formats in its item as the help does: (default: %2)")
                .arg(where, defaults)));
}

QTEST_GUILESS_MAIN(TestManPages)
#include "tst_manpages.moc"

#include <utility>
