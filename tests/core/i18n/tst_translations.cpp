// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/translate.h"
#include "linguistfile.h"
#include "temporaryfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTranslator>

#include <algorithm>

namespace {
// Both paths come from build-time macros. LanguageFolder holds the shipped .ts files, and
// SourceFolder holds the sources that lupdate scans.
const QString LanguageFolder = QStringLiteral(TOVALUMEN_LANGUAGE_DIR);
const QString SourceFolder = QStringLiteral(TOVALUMEN_SOURCE_DIR);

// Runs a tool to its end; its output when it fails, else an empty string.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(120000))
        return QStringLiteral("%1 did not finish").arg(program);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString::fromUtf8(process.readAll());
    return QString();
}

// The source is cut to 80 characters so that each line of a fault report stays short.
QString describe(const LinguistMessage& message)
{
    return QStringLiteral("%1: \"%2\"").arg(message.context, message.source.left(80));
}

// What keeps a language file from matching the texts of a source folder:
// lupdate, run over the folder into a copy of the file, marks each text the
// file lacks as unfinished and each text the folder no longer has as vanished.
QStringList completenessFaults(const QString& sources, const QString& languageFile)
{
    TemporaryFolder folder;
    const QString copy = folder.filePath(QFileInfo(languageFile).fileName());
    if (!QFile::copy(languageFile, copy))
        return {QStringLiteral("cannot copy %1").arg(languageFile)};
    const QString failure = run(QStringLiteral(TOVALUMEN_LUPDATE),
                                {QStringLiteral("-silent"), QStringLiteral("-locations"),
                                 QStringLiteral("none"), sources, QStringLiteral("-ts"), copy});
    if (!failure.isEmpty())
        return {QStringLiteral("lupdate failed: %1").arg(failure)};
    QString error;
    const QVector<LinguistMessage> messages = readLinguistFile(copy, &error);
    if (!error.isEmpty())
        return {error};
    QStringList faults;
    for (const LinguistMessage& message : messages) {
        // A message counts as empty if it has no translation at all, or if any one of its forms is
        // empty, as can happen with a single unfilled plural form.
        const bool empty = message.translations.isEmpty() ||
            std::any_of(message.translations.cbegin(), message.translations.cend(),
                        [](const QString& text) { return text.isEmpty(); });
        if (message.type == QLatin1String("vanished") || message.type == QLatin1String("obsolete"))
            faults.append(QStringLiteral("gone from the sources: ") + describe(message));
        else if (message.type == QLatin1String("unfinished"))
            faults.append(QStringLiteral("unfinished: ") + describe(message));
        else if (empty)
            faults.append(QStringLiteral("empty translation: ") + describe(message));
    }
    return faults;
}

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// The whole matches are sorted, so their order in the text does not matter while their count does:
// "Copy %1 to %2" and "%2 nach %1 kopieren" both give the list %1, %2.
QStringList matches(const QRegularExpression& pattern, const QString& text)
{
    QStringList found;
    for (auto it = pattern.globalMatch(text); it.hasNext();)
        found.append(it.next().captured());
    return sorted(found);
}

// The parts of a text a translation must carry over unchanged: the
// placeholders the program fills in, the line breaks and the markup.
QStringList carriedFaults(const QString& source, const QString& translation)
{
    // This matches %1 and higher, %L1 and the like, %n, and braced {0}. "%p%" has no digit or n
    // after either percent sign, so it contains no placeholder.
    static const QRegularExpression placeholder(QStringLiteral("%(L?[0-9]+|n)|\\{[0-9]+\\}"));
    // Whole tags are compared, attributes included, so changing only an image's src still counts
    // as different markup.
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QStringList faults;
    if (matches(placeholder, source) != matches(placeholder, translation))
        faults.append(QStringLiteral("placeholders differ"));
    // Only the number of line breaks is compared, not where they fall.
    if (source.count(QLatin1Char('\n')) != translation.count(QLatin1Char('\n')))
        faults.append(QStringLiteral("line breaks differ"));
    if (matches(tag, source) != matches(tag, translation))
        faults.append(QStringLiteral("markup differs"));
    return faults;
}

// Only plain .ts files are listed, sorted by name, which keeps the row order and the list in
// everyLanguageShips stable.
QStringList shippedFiles()
{
    return QDir(LanguageFolder).entryList({QStringLiteral("*.ts")}, QDir::Files, QDir::Name);
}

// Each shipped file gets one data row named after the file and carries the file's full path.
void addShippedFileRows()
{
    QTest::addColumn<QString>("path");
    const QStringList files = shippedFiles();
    for (const QString& file : files)
        QTest::newRow(qPrintable(file)) << LanguageFolder + QLatin1Char('/') + file;
}
} // namespace

// The language files that ship: complete for the program's texts, faithful
// to their placeholders and markup, and answered by the program's translator.
class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void everyLanguageShips();
    void completenessFaultsAreFound_data();
    void completenessFaultsAreFound();
    void carriedFaultsAreFound_data();
    void carriedFaultsAreFound();

    void everyTextIsTranslated_data();
    void everyTextIsTranslated();
    void translationsCarryPlaceholdersAndMarkup_data();
    void translationsCarryPlaceholdersAndMarkup();
    void englishRepeatsTheSource();
    void translatorAnswersLikeQt_data();
    void translatorAnswersLikeQt();
    void translatorAnswersSamples_data();
    void translatorAnswersSamples();
};

// Adding or removing a language file means updating this list.
void TestTranslations::everyLanguageShips()
{
    QCOMPARE(shippedFiles(),
             QStringList({"english.ts", "french.ts", "german.ts", "russian.ts", "spanish.ts"}));
}

// Every row puts its messages into the Dialog context of a German file and scans a source that
// calls tr for "Open" and "Close". Each row expects at most one fault.
void TestTranslations::completenessFaultsAreFound_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("messages");
    QTest::addColumn<QString>("fault");

    const QString code = QStringLiteral("class Dialog : public QObject {\n    Q_OBJECT\n"
                                        "    void f() { tr(\"Open\"); tr(\"Close\"); }\n};\n");
    const QString open =
        QStringLiteral("<message><source>Open</source><translation>Öffnen</translation></message>");
    const QString close = QStringLiteral(
        "<message><source>Close</source><translation>Schließen</translation></message>");
    QTest::newRow("complete") << code << open + close << QString();
    // lupdate adds the missing "Close" as an unfinished message.
    QTest::newRow("text missing") << code << open << "unfinished: Dialog: \"Close\"";
    QTest::newRow("left unfinished") << code
                                     << open +
            "<message><source>Close</source><translation type=\"unfinished\">Schließen"
            "</translation></message>"
                                     << "unfinished: Dialog: \"Close\"";
    // "Quit" no longer appears in the code, so lupdate marks it as vanished.
    QTest::newRow("text gone") << code
                               << open + close +
            "<message><source>Quit</source><translation>Beenden</translation></message>"
                               << "gone from the sources: Dialog: \"Quit\"";
    // An empty translation with no type stays finished after lupdate runs, so only the empty check
    // catches it.
    QTest::newRow("empty translation")
        << code << open + "<message><source>Close</source><translation></translation></message>"
        << "empty translation: Dialog: \"Close\"";
}

void TestTranslations::completenessFaultsAreFound()
{
    QFETCH(QString, code);
    QFETCH(QString, messages);
    QFETCH(QString, fault);

    TemporaryFolder folder;
    // The source file goes into its own subfolder, with the language file outside it, so lupdate
    // scans only dialog.cpp. A non-empty path shows that the write succeeded.
    QVERIFY(!folder.writeFile(QStringLiteral("src/dialog.cpp"), code.toUtf8()).isEmpty());
    const QString file = folder.writeFile(
        QStringLiteral("german.ts"),
        QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
                       "<TS version=\"2.1\" language=\"de_DE\"><context><name>Dialog</name>%1"
                       "</context></TS>\n")
            .arg(messages)
            .toUtf8());
    QCOMPARE(completenessFaults(folder.filePath(QStringLiteral("src")), file),
             fault.isEmpty() ? QStringList() : QStringList({fault}));
}

// Every row lists the faults expected in the order carriedFaults checks them: placeholders first,
// then line breaks, then markup.
void TestTranslations::carriedFaultsAreFound_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("translation");
    QTest::addColumn<QStringList>("faults");

    QTest::newRow("placeholders moved") << "Copy %1 to %2"
                                        << "%2 nach %1 kopieren" << QStringList();
    QTest::newRow("placeholder dropped")
        << "Copy %1 to %2"
        << "Nach %2 kopieren" << QStringList({"placeholders differ"});
    QTest::newRow("placeholder renumbered") << "Host %1"
                                            << "Host %2" << QStringList({"placeholders differ"});
    // %n counts as a placeholder, so a plural translation must keep it.
    QTest::newRow("plural number dropped") << "%n file(s)"
                                           << "Dateien" << QStringList({"placeholders differ"});
    QTest::newRow("braced placeholder added")
        << "Page"
        << "Seite {0}" << QStringList({"placeholders differ"});
    QTest::newRow("line break dropped") << "Low res\niPad"
                                        << "Niedrig iPad" << QStringList({"line breaks differ"});
    QTest::newRow("markup changed") << "<b>New</b> video"
                                    << "<i>Neues</i> Video" << QStringList({"markup differs"});
    QTest::newRow("image source changed")
        << "<img src=\":/save.png\"/> Save"
        << "<img src=\":/speichern.png\"/> Speichern" << QStringList({"markup differs"});
    QTest::newRow("percent sign is not a placeholder") << "%p%"
                                                       << "%p %" << QStringList();
}

void TestTranslations::carriedFaultsAreFound()
{
    QFETCH(QString, source);
    QFETCH(QString, translation);
    QFETCH(QStringList, faults);

    QCOMPARE(carriedFaults(source, translation), faults);
}

void TestTranslations::everyTextIsTranslated_data()
{
    addShippedFileRows();
}

// On failure, the message gives the number of faults and lists them one per line.
void TestTranslations::everyTextIsTranslated()
{
    QFETCH(QString, path);

    const QStringList faults = completenessFaults(SourceFolder, path);
    QVERIFY2(faults.isEmpty(),
             qPrintable(QStringLiteral("%1 texts (run the update_translations target, then "
                                       "translate):\n")
                            .arg(faults.size()) +
                        faults.join(QLatin1Char('\n'))));
}

void TestTranslations::translationsCarryPlaceholdersAndMarkup_data()
{
    addShippedFileRows();
}

// Each plural form is checked against the source on its own, so every form must carry the same
// placeholders as the source, %n included.
void TestTranslations::translationsCarryPlaceholdersAndMarkup()
{
    QFETCH(QString, path);

    QString error;
    const QVector<LinguistMessage> messages = readLinguistFile(path, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(!messages.isEmpty());
    QStringList faults;
    for (const LinguistMessage& message : messages) {
        for (const QString& translation : message.translations) {
            const QStringList found = carriedFaults(message.source, translation);
            if (!found.isEmpty())
                faults.append(found.join(QStringLiteral(", ")) + QStringLiteral(": ") +
                              describe(message));
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestTranslations::englishRepeatsTheSource()
{
    // Every message that is not plural must have exactly one translation, equal to its source.
    const QVector<LinguistMessage> messages =
        readLinguistFile(LanguageFolder + QStringLiteral("/english.ts"));
    QVERIFY(!messages.isEmpty());
    for (const LinguistMessage& message : messages) {
        // A plural message needs a person to write the English forms.
        if (!message.numerus)
            QCOMPARE(message.translations, QStringList({message.source}));
    }
}

void TestTranslations::translatorAnswersLikeQt_data()
{
    addShippedFileRows();
}

// Qt's own compiler and translator read the same file independently: both
// must give the same answer for every message (the first plural form for a
// plural one, which Qt gives for n = 1 in every shipped language).
void TestTranslations::translatorAnswersLikeQt()
{
    QFETCH(QString, path);

    TSTranslator translator;
    QVERIFY(translator.load(path));
    QVERIFY(!translator.isEmpty());

    TemporaryFolder folder;
    const QString compiled = folder.filePath(QStringLiteral("language.qm"));
    const QString failure = run(QStringLiteral(TOVALUMEN_LRELEASE),
                                {QStringLiteral("-silent"), path, QStringLiteral("-qm"), compiled});
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QTranslator qt;
    QVERIFY(qt.load(compiled));

    const QVector<LinguistMessage> messages = readLinguistFile(path);
    QVERIFY(!messages.isEmpty());
    for (const LinguistMessage& message : messages) {
        // The fields are converted to UTF-8 bytes because both translate functions take char
        // pointers.
        const QByteArray context = message.context.toUtf8();
        const QByteArray source = message.source.toUtf8();
        const QByteArray comment = message.comment.toUtf8();
        const QString ours =
            translator.translate(context, source, comment, message.numerus ? 1 : -1);
        QCOMPARE(ours, qt.translate(context, source, comment, message.numerus ? 1 : -1));
        QCOMPARE(ours, message.translations.value(0));
    }
}

// The file names are relative to LanguageFolder. The rows cover each language, the same text in
// two contexts, and a context that does not exist.
void TestTranslations::translatorAnswersSamples_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("translation");

    const QString poster = QStringLiteral("Use your own image as the poster");
    const QString memory = QStringLiteral("Failed to allocate a memory.");
    QTest::newRow("english publish") << "english.ts"
                                     << "PublishDlgClass"
                                     << "Publish"
                                     << "Publish";
    QTest::newRow("german publish") << "german.ts"
                                    << "PublishDlgClass"
                                    << "Publish"
                                    << "Veröffentlichen";
    QTest::newRow("german batch mode") << "german.ts"
                                       << "MainWindowClass"
                                       << "Batch Mode"
                                       << "Stapelmodus";
    QTest::newRow("german video reader") << "german.ts"
                                         << "VideoFile"
                                         << "The file is damaged or incomplete."
                                         << "Die Datei ist beschädigt oder unvollständig.";
    QTest::newRow("french poster")
        << "french.ts"
        << "MainWindowClass" << poster << "Utiliser votre propre image comme affiche";
    QTest::newRow("french encoder") << "french.ts"
                                    << "FFmpegEncoder"
                                    << "Failed to convert the video file(%1)."
                                    << "Impossible de convertir le fichier vidéo (%1).";
    QTest::newRow("spanish wizard") << "spanish.ts"
                                    << "HtmlInserter"
                                    << "To End"
                                    << "Al final";
    QTest::newRow("spanish same text, other context")
        << "spanish.ts"
        << "VideoFile" << memory << "No se pudo reservar memoria.";
    QTest::newRow("russian batch mode") << "russian.ts"
                                        << "MainWindowClass"
                                        << "Batch Mode"
                                        << "Пакетный режим";
    QTest::newRow("russian publish job") << "russian.ts"
                                         << "PublishThread"
                                         << "Copying files"
                                         << "Копирование файлов";
    QTest::newRow("russian ftp") << "russian.ts"
                                 << "QFtp"
                                 << "Host %1 not found"
                                 << "Хост %1 не найден";
    // An unknown context answers with the source text unchanged.
    QTest::newRow("unknown context") << "russian.ts"
                                     << "NoSuchDialog"
                                     << "Copying files"
                                     << "Copying files";
}

void TestTranslations::translatorAnswersSamples()
{
    QFETCH(QString, file);
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, translation);

    TSTranslator translator;
    // Each row loads its file into a new translator.
    QVERIFY(translator.load(LanguageFolder + QLatin1Char('/') + file));
    QCOMPARE(translator.translate(context.toUtf8(), source.toUtf8()), translation);
}

// No widgets are needed, so a QCoreApplication is enough for these tests.
QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
