// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "linguistfile.h"
#include "mainwindow.h"
#include "util/appidentity.h"
#include "widgetlookup.h"
#include "windowenvironment.h"
#include "windowtestmain.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QMenu>
#include <QTableView>
#include <QTest>

namespace {
// The folder of the shipped translation sources, fixed at build time by the TOVALUMEN_LANGUAGE_DIR
// define.
const QString LanguageFolder = QStringLiteral(TOVALUMEN_LANGUAGE_DIR);

QStringList shippedFiles()
{
    // Returns the .ts files sorted by name. shippedLanguagesAreListed expects the menu to follow
    // this same order.
    return QDir(LanguageFolder).entryList({QStringLiteral("*.ts")}, QDir::Files, QDir::Name);
}

QAction* languageAction(MainWindow& window, const QString& fileName)
{
    // A language action is recognised by its data holding the file name. The function returns null
    // when no action matches.
    for (QAction* action : window.findChildren<QAction*>()) {
        if (action->data().toString() == fileName)
            return action;
    }
    return nullptr;
}

QString checkedLanguage(MainWindow& window)
{
    for (QAction* action : window.findChildren<QAction*>()) {
        // The first checked action that carries any data counts as the chosen language. An empty
        // string means none is checked.
        if (action->data().isValid() && action->isChecked())
            return action->data().toString();
    }
    return QString();
}

// Every text the form's named widgets and actions show, by "object.property".
QMap<QString, QString> formTexts(MainWindow& window)
{
    static const char* const properties[] = {"text",        "title",           "toolTip",
                                             "windowTitle", "placeholderText", "statusTip"};
    QMap<QString, QString> texts;
    for (QObject* object : window.findChildren<QObject*>()) {
        // Objects without a name are skipped, since they could not be matched between two
        // snapshots.
        if (object->objectName().isEmpty())
            continue;
        for (const char* property : properties) {
            const QVariant value = object->property(property);
            // Only non-empty string values are kept. Properties an object lacks give an invalid
            // QVariant and are skipped by the type check.
            if (value.typeId() == QMetaType::QString && !value.toString().isEmpty())
                texts.insert(object->objectName() + QLatin1Char('.') + QLatin1String(property),
                             value.toString());
        }
    }
    return texts;
}

QStringList itemTexts(QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}
} // namespace

// The languages that ship, switched in the running window as the user does
// it from the settings menu.
class TestMainWindowLanguages : public QObject
{
    Q_OBJECT
public:
    explicit TestMainWindowLanguages(WindowEnvironment& environment)
        : m_environment(environment)
    { }

private slots:
    void initTestCase();
    void init();
    void shippedLanguagesAreListed();
    void switchingRetranslatesTheWindow_data();
    void switchingRetranslatesTheWindow();

private:
    WindowEnvironment& m_environment;
};

void TestMainWindowLanguages::initTestCase()
{
    // QVERIFY fails the whole case if no .ts file is found. Each file found is handed to the
    // environment under its own name.
    const QStringList files = shippedFiles();
    QVERIFY(!files.isEmpty());
    for (const QString& file : files) {
        QFile shipped(LanguageFolder + QLatin1Char('/') + file);
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        m_environment.writeLanguage(file, shipped.readAll());
    }
}

void TestMainWindowLanguages::init()
{
    m_environment.reset();
}

void TestMainWindowLanguages::shippedLanguagesAreListed()
{
    MainWindow window;
    QStringList texts;
    // Only language actions carry data, so their texts in finding order are the menu's entries.
    for (QAction* action : window.findChildren<QAction*>()) {
        if (action->data().isValid())
            texts << action->text();
    }
    // Each by its own name, in the order of the files.
    QCOMPARE(texts, QStringList({"English", "Français", "Deutsch", "Русский", "Español"}));
    // After reset, the window starts in English.
    QCOMPARE(checkedLanguage(window), QStringLiteral("english.ts"));
}

void TestMainWindowLanguages::switchingRetranslatesTheWindow_data()
{
    QTest::addColumn<QString>("fileName");
    const QStringList files = shippedFiles();
    for (const QString& file : files) {
        // English is left out because it is the language the window starts in, so switching to it
        // would change nothing.
        if (file != QLatin1String("english.ts"))
            QTest::newRow(qPrintable(file)) << file;
    }
}

void TestMainWindowLanguages::switchingRetranslatesTheWindow()
{
    QFETCH(QString, fileName);

    QString error;
    const QVector<LinguistMessage> messages =
        readLinguistFile(LanguageFolder + QLatin1Char('/') + fileName, &error);
    // readLinguistFile reports failure through error; any non-empty text fails the row and is
    // shown.
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const auto translated = [&messages](const char* context, const QString& source) {
        // Looks a source text up in the given context. An empty result means the file has no
        // translation for it.
        return linguistTranslation(messages, QLatin1String(context), source);
    };

    MainWindow window;
    // A snapshot taken before switching. It gives the sources to translate and the state the
    // window must return to at the end.
    const QMap<QString, QString> english = formTexts(window);
    auto* size = widget<QComboBox>(window, "videoSize");
    auto* resize = widget<QComboBox>(window, "resizeMethod");
    const QStringList englishSizes = itemTexts(size);
    const QStringList resizeMethods = itemTexts(resize);

    QAction* action = languageAction(window, fileName);
    QVERIFY(action);
    action->trigger();
    QCOMPARE(checkedLanguage(window), fileName);

    // Every text of the form that the file translates differently shows the
    // translation once the form has heard of the change.
    QMap<QString, QString> expected;
    for (auto it = english.cbegin(); it != english.cend(); ++it) {
        const QString translation = translated("MainWindowClass", it.value());
        // Texts left untranslated or translated to the same words are not expected to change, so
        // they are not checked.
        if (!translation.isEmpty() && translation != it.value())
            expected.insert(it.key(), translation);
    }
    // Requires at least 15 changed texts, so a nearly empty translation cannot pass. The failure
    // message gives the count.
    QVERIFY2(expected.size() >= 15, qPrintable(QString::number(expected.size())));
    // The form may take the change in later through events. Waiting on one text first lets the
    // full comparison run against a finished form.
    QTRY_COMPARE(formTexts(window).value(expected.firstKey()), expected.first());
    const QMap<QString, QString> shown = formTexts(window);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QCOMPARE(shown.value(it.key()), it.value());

    // The size presets are rebuilt in the new language.
    QCOMPARE(size->count(), englishSizes.size());
    // The last preset is Custom and the first is "Original (…)". Both are rebuilt with their
    // translated words.
    QCOMPARE(size->itemText(size->count() - 1), translated("MainWindow", "Custom"));
    QVERIFY2(size->itemText(0).startsWith(translated("MainWindow", "Original") + " ("),
             qPrintable(size->itemText(0)));
    // The part from the opening parenthesis on is the size itself, and it stays as the English
    // list showed it.
    QVERIFY(size->itemText(0).endsWith(englishSizes.at(0).mid(englishSizes.at(0).indexOf('('))));
    // So are the texts the window makes in code.
    QStringList methods;
    for (const QString& method : resizeMethods)
        methods << translated("MainWindow", method);
    QCOMPARE(itemTexts(resize), methods);
    QStringList menuTitles;
    for (QMenu* each : window.findChildren<QMenu*>())
        menuTitles << each->title();
    QVERIFY2(menuTitles.contains(translated("MainWindow", "Languages")),
             qPrintable(menuTitles.join(QLatin1Char('|'))));
    const QAbstractItemModel* recent = widget<QTableView>(window, "recentProjects")->model();
    // The recent list's first row shows "Add video" inside HTML. That is why the translation is
    // escaped before the search.
    QVERIFY2(recent->index(0, 1).data().toString().contains(
                 translated("RecentProjectModel", "Add video").toHtmlEscaped()),
             qPrintable(recent->index(0, 1).data().toString()));

    // Back to English: the window shows what it showed before.
    languageAction(window, QStringLiteral("english.ts"))->trigger();
    QCOMPARE(checkedLanguage(window), QStringLiteral("english.ts"));
    // QTRY, because the return to English may also arrive through events. Every named text must
    // equal the snapshot.
    QTRY_COMPARE(formTexts(window), english);
    QCOMPARE(itemTexts(size), englishSizes);
}

WINDOW_TEST_MAIN(TestMainWindowLanguages)
#include "tst_mainwindowlanguages.moc"
