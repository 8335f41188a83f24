// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/translate.h"
#include "temporaryfolder.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace {
// Wraps the given context elements in a complete TS document with a UTF-8 declaration and language
// "de", so each row below only has to spell out its contexts. The root element starts on the third
// line of the result, which the line number expected in failedLoads depends on.
QString ts(const QString& contexts)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
                          "<TS version=\"2.1\" language=\"de\">%1</TS>\n")
        .arg(contexts);
}

// The name element comes before the messages here; the "message before the name is skipped" row
// writes its context by hand to break that order.
QString context(const QString& name, const QString& messages)
{
    return QStringLiteral("<context><name>%1</name>%2</context>").arg(name, messages);
}

// The attributes string is pasted directly after "<message", so it must begin with a space, as "
// numerus=\"yes\"" does. The translation argument is raw XML, which lets callers put extracomment
// or numerusform elements into the message.
QString message(const QString& source, const QString& translation,
                const QString& attributes = QString())
{
    return QStringLiteral("<message%1><location filename=\"w.cpp\" line=\"3\"/>"
                          "<source>%2</source>%3</message>")
        .arg(attributes, source, translation);
}

// An empty type gives a bare translation element; otherwise a type attribute such as "unfinished"
// or "vanished" is added. The text is inserted unescaped, so it may hold child elements or
// entities.
QString translation(const QString& text, const QString& type = QString())
{
    return QStringLiteral("<translation%1>%2</translation>")
        .arg(type.isEmpty() ? QString() : QStringLiteral(" type=\"%1\"").arg(type), text);
}

// Defaults of a null disambiguation and n = -1 describe a message that is neither disambiguated
// nor plural.
QString translate(const TSTranslator& translator, const char* context, const char* source,
                  const char* disambiguation = nullptr, int n = -1)
{
    return translator.translate(context, source, disambiguation, n);
}

// Gives -1 if the program does not finish within 60 seconds, cannot be started, or crashes, so a
// caller comparing the result with 0 fails in every one of those cases.
int run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        return -1;
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// Translations for every message of a file as lupdate writes it: "[source]",
// and "[one %n]", "[many %n]" for the plural forms.
QString fillTranslations(QString file)
{
    // Matches one message whose translation lupdate left empty and unfinished. Capture 1 is the
    // source, 2 an optional comment element with its leading whitespace, 3 the comment text, and 4
    // the whitespace before the translation. For source "Open file" with comment "menu", the
    // replacement keeps the comment element and writes the translation "[Open file (menu)]".
    static const QRegularExpression single(
        QStringLiteral("<source>([^<]*)</source>(\\s*<comment>([^<]*)</comment>)?(\\s*)"
                       "<translation type=\"unfinished\"></translation>"));
    // Each pass searches again from the start, because every replacement changes the file's length
    // and removes the unfinished empty translation it matched; the loop ends once no such
    // translation is left.
    for (QRegularExpressionMatch match = single.match(file); match.hasMatch();
         match = single.match(file)) {
        // The parenthesised suffix is added only when the comment element exists and has text; a
        // message without a comment simply gets "[source]".
        const QString comment = match.captured(3).isEmpty()
            ? QString()
            : QStringLiteral(" (%1)").arg(match.captured(3));
        file.replace(match.capturedStart(), match.capturedLength(),
                     QStringLiteral("<source>%1</source>%2%3<translation>[%1%4]</translation>")
                         .arg(match.captured(1), match.captured(2), match.captured(4), comment));
    }
    // The unfinished translations still present belong to plural messages, whose bodies hold
    // numerusform elements and so never match the pattern above; dropping the type marks them as
    // finished.
    file.replace(QStringLiteral("<translation type=\"unfinished\">"),
                 QStringLiteral("<translation>"));
    // Each pass fills the first numerusform that is still empty, so the first form gets "[one %n]"
    // and the second gets "[many %n]". If the file held more empty forms than this, the later
    // check in fileMadeByLupdate fails and prints the file.
    const QString empty = QStringLiteral("<numerusform></numerusform>");
    for (const QString& form : {QStringLiteral("[one %n]"), QStringLiteral("[many %n]")})
        file.replace(file.indexOf(empty), empty.size(),
                     QStringLiteral("<numerusform>%1</numerusform>").arg(form));
    return file;
}

// "Open file" appears three times: plainly, with the disambiguation "menu", and in the context
// "Other". This shows which of these lookups share a key and which stay apart. The other two texts
// add a plural message and a text with characters that lupdate must escape.
const char* LupdateSource = R"src(#include <QCoreApplication>
#include <QObject>

class Window : public QObject
{
    Q_OBJECT
    void texts(int n)
    {
        tr("Open file");
        tr("%n file(s)", "", n);
        tr("Open file", "menu");
        tr("A & B <i>x</i>");
        QCoreApplication::translate("Other", "Open file");
    }
};
)src";
} // namespace

// Each test writes a TS file into a TemporaryFolder and loads it with TSTranslator, then checks
// the answers that translator gives.
class TestTranslate : public QObject
{
    Q_OBJECT
private slots:
    void lookUp_data();
    void lookUp();
    void isEmpty_data();
    void isEmpty();
    void failedLoads();
    void encodingFromTheDeclaration();
    void fileMadeByLupdate();
};

// Each row holds a TS document, a context and a source, plus the answer expected for them. The
// answer falls back to the source whenever no usable translation is found.
void TestTranslate::lookUp_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("expected");

    const QString w = QStringLiteral("Window");
    QTest::newRow("translated") << ts(context(w, message("Open", translation("Öffnen"))))
                                << "Window"
                                << "Open"
                                << "Öffnen";
    QTest::newRow("untranslated") << ts(context(
                                         w, message("Open", translation(QString(), "unfinished"))))
                                  << "Window"
                                  << "Open"
                                  << "Open";
    // The text of an unfinished or vanished translation is still used when it is not empty; an
    // empty unfinished translation falls back to the source.
    QTest::newRow("unfinished with text")
        << ts(context(w, message("Open", translation("Öffnen", "unfinished")))) << "Window"
        << "Open"
        << "Öffnen";
    QTest::newRow("vanished with text")
        << ts(context(w, message("Open", translation("Öffnen", "vanished")))) << "Window"
        << "Open"
        << "Öffnen";
    const QString forms = QStringLiteral("<numerusform>eine</numerusform>"
                                         "<numerusform>zwei</numerusform>"
                                         "<numerusform>viele</numerusform>");
    QTest::newRow("plural, first form")
        << ts(context(w, message("%n file(s)", translation(forms), " numerus=\"yes\""))) << "Window"
        << "%n file(s)"
        << "eine";
    // The numerus attribute is compared without regard to case.
    QTest::newRow("plural in capitals")
        << ts(context(w, message("%n file(s)", translation(forms), " numerus=\"YES\""))) << "Window"
        << "%n file(s)"
        << "eine";
    // A plural message with no numerusform children, or with an empty first form, answers with its
    // source.
    QTest::newRow("plural without forms")
        << ts(context(w, message("%n file(s)", translation("text"), " numerus=\"yes\"")))
        << "Window"
        << "%n file(s)"
        << "%n file(s)";
    QTest::newRow("plural, empty first form")
        << ts(context(
               w,
               message("%n file(s)",
                       translation("<numerusform></numerusform><numerusform>b</numerusform>"),
                       " numerus=\"yes\"")))
        << "Window"
        << "%n file(s)"
        << "%n file(s)";
    // Outside a plural message, numerusform children are passed over and only the translation's
    // own text is kept, so "x" + forms + "y" answers "xy".
    QTest::newRow("not plural: the forms are child elements")
        << ts(context(w, message("Files", translation("x" + forms + "y")))) << "Window"
        << "Files"
        << "xy";
    const QString twoContexts = ts(context(w, message("Open", translation("Öffnen"))) +
                                   context("Menu", message("Open", translation("Auf"))));
    QTest::newRow("two contexts, first") << twoContexts << "Window"
                                         << "Open"
                                         << "Öffnen";
    QTest::newRow("two contexts, second") << twoContexts << "Menu"
                                          << "Open"
                                          << "Auf";
    // When a context and source pair appears twice, the later translation replaces the earlier
    // one.
    QTest::newRow("later pair wins")
        << ts(context(w,
                      message("Open", translation("Öffnen")) + message("Open", translation("Auf"))))
        << "Window"
        << "Open"
        << "Auf";
    // A second context with the same name adds to the first one instead of replacing it, so "Open"
    // is still found.
    QTest::newRow("same context twice") << ts(context(w, message("Open", translation("Öffnen"))) +
                                              context(w, message("Close", translation("Zu"))))
                                        << "Window"
                                        << "Open"
                                        << "Öffnen";
    QTest::newRow("unknown context") << twoContexts << "Dialog"
                                     << "Open"
                                     << "Open";
    // A message read before its context's name has no context to be filed under, and it is
    // dropped.
    QTest::newRow("message before the name is skipped")
        << ts("<context>" + message("Open", translation("Öffnen")) +
              "<name>Window</name></context>")
        << "Window"
        << "Open"
        << "Open";
    // Messages inside an unknown wrapper, or inside an unknown child of a context, are not taken;
    // only a message that is a direct child of a context counts. Extracomment inside a message is
    // ignored.
    QTest::newRow("unknown elements anywhere")
        << ts("<extra><context><name>Window</name>" + message("Open", translation("Nein")) +
              "</context></extra>" +
              "<context><junk/><name>Window</name><junk><message>"
              "<source>Open</source><translation>Nein</translation></message></junk>" +
              message("Open", "<extracomment>c</extracomment>" + translation("Öffnen")) +
              "</context>")
        << "Window"
        << "Open"
        << "Öffnen";
    // Entities are decoded in both the source key and the translation.
    QTest::newRow("entities") << ts(context(w,
                                            message("A &amp; &lt;b&gt;", translation("B &amp; C"))))
                              << "Window"
                              << "A & <b>"
                              << "B & C";
    QTest::newRow("UTF-8 source") << ts(context("Fenster", message("Größe", translation("Size"))))
                                  << "Fenster"
                                  << "Größe"
                                  << "Size";
}

// Every row loads into a new translator, so no table is carried over from one row to the next.
void TestTranslate::lookUp()
{
    QFETCH(QString, file);
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, expected);
    TemporaryFolder folder;
    TSTranslator translator;
    QVERIFY(translator.load(folder.writeFile(QStringLiteral("t.ts"), file.toUtf8())));
    // The byte arrays are kept in named locals because translate takes char pointers, which must
    // stay valid for both calls.
    const QByteArray contextText = context.toUtf8();
    const QByteArray sourceText = source.toUtf8();
    QCOMPARE(translate(translator, contextText, sourceText), expected);
    // Disambiguation and count take no part.
    QCOMPARE(translate(translator, contextText, sourceText, "menu", 3), expected);
}

// A load succeeds even when the file holds no usable translation; isEmpty reports whether any
// message has non-empty text, and unfinished empty messages do not count.
void TestTranslate::isEmpty_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("empty");

    QTest::newRow("all untranslated")
        << ts(context("Window",
                      message("Open", translation(QString(), "unfinished")) +
                          message("Close", translation(QString()))))
        << true;
    // A root element other than TS loads without error but yields nothing.
    QTest::newRow("no TS element") << "<?xml version=\"1.0\"?><other><context/></other>" << true;
    QTest::newRow("one translation") << ts(context("Window",
                                                   message("Open", translation(QString())) +
                                                       message("Close", translation("Schließen"))))
                                     << false;
}

void TestTranslate::isEmpty()
{
    QFETCH(QString, file);
    QFETCH(bool, empty);
    TemporaryFolder folder;
    TSTranslator translator;
    // A translator that has never loaded a file counts as empty.
    QVERIFY(translator.isEmpty());
    QVERIFY(translator.load(folder.writeFile(QStringLiteral("t.ts"), file.toUtf8())));
    QCOMPARE(translator.isEmpty(), empty);
}

// Each step reuses the same translator, so every check sees the table that the previous load left
// behind.
void TestTranslate::failedLoads()
{
    TemporaryFolder folder;
    TSTranslator translator;
    QVERIFY(translator.load(
        folder.writeFile(QStringLiteral("good.ts"),
                         ts(context("Window", message("Open", translation("Öffnen")))).toUtf8())));

    // A file that cannot be opened leaves the table as it was.
    QVERIFY(!translator.load(folder.filePath(QStringLiteral("missing.ts"))));
    QCOMPARE(translate(translator, "Window", "Open"), QStringLiteral("Öffnen"));

    // A malformed one replaces it with what came before the fault.
    const QString broken = ts(context("Window", message("Close", translation("Zu"))) +
                              "<context><name>Window</name><message><source>Open</sou");
    // The fault lies inside the TS element, which starts on the third line of the text that ts()
    // builds. ignoreMessage makes the test fail if this debug message is not printed.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral(" at line 3 column \\d+$")));
    QVERIFY(!translator.load(folder.writeFile(QStringLiteral("broken.ts"), broken.toUtf8())));
    // "Close" was read before the fault and stays; "Open" sits in the cut-off message and never
    // enters the table.
    QCOMPARE(translate(translator, "Window", "Close"), QStringLiteral("Zu"));
    QCOMPARE(translate(translator, "Window", "Open"), QStringLiteral("Open"));

    // An answer is never a null string, which would send the application on
    // to other translators.
    QVERIFY(!translator.translate(nullptr, nullptr).isNull());
    QCOMPARE(translator.translate(nullptr, nullptr), QString());
}

// Two files with the same message check that the XML declaration decides how the bytes are read.
void TestTranslate::encodingFromTheDeclaration()
{
    TemporaryFolder folder;
    // The translation bytes here are single ISO-8859-1 bytes, which are not valid UTF-8, so the
    // expected answer comes out only if the declared encoding is honoured.
    QByteArray latin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><TS><context><name>W</name>"
                        "<message><source>Size</source><translation>Gr\xf6\xdf"
                        "e</translation></message></context></TS>";
    TSTranslator translator;
    QVERIFY(translator.load(folder.writeFile(QStringLiteral("latin1.ts"), latin1)));
    QCOMPARE(translate(translator, "W", "Size"), QStringLiteral("Größe"));

    // With no declaration, the bytes are read as UTF-8, the XML default.
    const QByteArray undeclared = "<TS><context><name>W</name><message><source>Size</source>"
                                  "<translation>Größe</translation></message></context></TS>";
    QVERIFY(translator.load(folder.writeFile(QStringLiteral("utf8.ts"), undeclared)));
    QCOMPARE(translate(translator, "W", "Size"), QStringLiteral("Größe"));
}

// A file as Qt's own tool writes it, translated and answered through the
// application; Qt's compiled translator is the reference for plain messages.
void TestTranslate::fileMadeByLupdate()
{
    TemporaryFolder folder;
    const QString source = folder.writeFile(QStringLiteral("window.cpp"), LupdateSource);
    const QString file = folder.filePath(QStringLiteral("de.ts"));
    // lupdate writes de.ts from the sample source. Because the target language is German, it
    // creates two plural forms, which is what fillTranslations fills.
    QCOMPARE(run(QStringLiteral(TOVALUMEN_LUPDATE),
                 {QStringLiteral("-silent"), source, QStringLiteral("-target-language"),
                  QStringLiteral("de"), QStringLiteral("-ts"), file}),
             0);
    const QString filled =
        fillTranslations(QString::fromUtf8(folder.readFile(QStringLiteral("de.ts"))));
    // If any unfinished marker or empty plural form is left, the whole file is printed so the
    // failing text can be seen.
    QVERIFY2(!filled.contains(QLatin1String("unfinished")) &&
                 !filled.contains(QLatin1String("<numerusform></numerusform>")),
             qPrintable(filled));
    folder.writeFile(QStringLiteral("de.ts"), filled.toUtf8());
    const QString compiled = folder.filePath(QStringLiteral("de.qm"));
    // lrelease compiles the filled file into de.qm, which serves as the reference for plain
    // messages further down.
    QCOMPARE(run(QStringLiteral(TOVALUMEN_LRELEASE),
                 {QStringLiteral("-silent"), file, QStringLiteral("-qm"), compiled}),
             0);

    TSTranslator translator;
    QVERIFY(translator.load(file));
    // Installing the translator makes QCoreApplication::translate consult it. It is removed before
    // any QCOMPARE, which returns early on failure, so it never stays installed after this
    // function ends.
    QVERIFY(QCoreApplication::installTranslator(&translator));
    // The count 5 still gives the first form, "[one 5]", because TSTranslator ignores the count;
    // only the substitution of "%n" uses it.
    const QString plural = QCoreApplication::translate("Window", "%n file(s)", nullptr, 5);
    const QString ambiguous = QCoreApplication::translate("Window", "Open file");
    QCoreApplication::removeTranslator(&translator);

    // "%n" is filled in by the application from the first plural form.
    QCOMPARE(plural, QStringLiteral("[one 5]"));
    // The disambiguated message came later and took the shared place.
    QCOMPARE(ambiguous, QStringLiteral("[Open file (menu)]"));

    // The check for a non-empty expected answer stops the comparison from passing when both
    // translators answer with nothing. The markup text checks that escaping, once written by
    // lupdate, is decoded the same way by both readers.
    QTranslator reference;
    QVERIFY(reference.load(compiled));
    for (const auto& [context, text] :
         {std::pair {"Window", "A & B <i>x</i>"}, std::pair {"Other", "Open file"}}) {
        const QString expected = reference.translate(context, text);
        QVERIFY(!expected.isEmpty());
        QCOMPARE(translator.translate(context, text), expected);
    }
}

// No widgets are needed, but installTranslator requires a QCoreApplication, which this macro
// creates.
QTEST_GUILESS_MAIN(TestTranslate)
#include "tst_translate.moc"
