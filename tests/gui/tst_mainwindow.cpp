// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "encoding/videoencoderparameters.h"
#include "mainwindow.h"
#include "util/appidentity.h"
#include "watermarkpicture.h"
#include "widgetlookup.h"
#include "windowenvironment.h"
#include "windowevents.h"
#include "windowtestmain.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

namespace {
// Language actions are the ones carrying data, their file name; returns the first checked one, or
// nullptr when none is, as after an empty language setting.
QAction* checkedLanguage(MainWindow& window)
{
    for (QAction* action : window.findChildren<QAction*>()) {
        if (action->data().isValid() && action->isChecked())
            return action;
    }
    return nullptr;
}

// Texts of every language action in the order findChildren returns them, so the listing test
// checks that order as well.
QStringList languageTexts(MainWindow& window)
{
    QStringList texts;
    for (QAction* action : window.findChildren<QAction*>()) {
        if (action->data().isValid())
            texts << action->text();
    }
    return texts;
}
} // namespace

// The window's shell: its form, settings, languages, title, drops and guards.
class TestMainWindow : public QObject
{
    Q_OBJECT
public:
    // The environment is held by reference and shared by every test, so it must outlive this
    // object.
    explicit TestMainWindow(WindowEnvironment& environment)
        : m_environment(environment)
    { }

private slots:
    void initTestCase();
    void init();
    void formStartsAsDesigned_data();
    void formStartsAsDesigned();
    void listsAndChoicesAreSetUp();
    void settingsDefaultsAreWritten();
    void settingsAreReadBack();
    void languagesAreListedFromTheResourceFolder();
    void languageChoices_data();
    void languageChoices();
    void emptyLanguageSetsUpNone();
    void titleNamesTheApplicationAndVersion();
    void aboutShowsTheAboutBox();
    void watermarkPictureIsKeptByItsDigest();
    void videoFilesFilterListsEveryType();
    void escapeIsIgnored();
    void closeDuringConversionAsksFirst_data();
    void closeDuringConversionAsksFirst();
    void dropsOutsideConversionAreAccepted();
    void dropsDuringConversionAreRefused();
    void nonVideoDropsAreSkipped_data();
    void nonVideoDropsAreSkipped();

private:
    WindowEnvironment& m_environment;
};

// Fills the language folder once for the whole run: only the two source files translate the Custom
// preset, broken.ts stops in the middle of its XML, the compiled file comes from the build, and
// the nameless ".ts" and readme.txt must not be listed.
void TestMainWindow::initTestCase()
{
    m_environment.writeLanguage(
        QStringLiteral("english.ts"),
        WindowEnvironment::translation(QStringLiteral("Custom"), QStringLiteral("Custom")));
    m_environment.writeLanguage(
        QStringLiteral("brazilian_portuguese.lng"),
        WindowEnvironment::translation(QStringLiteral("Custom"), QStringLiteral("Personalizado")));
    m_environment.writeLanguage(QStringLiteral("broken.ts"), "<TS><context><name>MainWin");
    QFile compiled(QStringLiteral(TEST_QM_FILE));
    // QFile::copy does not overwrite an existing target, one reason this runs once per run and not
    // before every test.
    QVERIFY(compiled.copy(m_environment.resourcesPath() + QStringLiteral("/language/pirate.qm")));
    // No name before the extension: not a language.
    m_environment.writeLanguage(QStringLiteral(".ts"), "");
    m_environment.writeLanguage(QStringLiteral("readme.txt"), "not a language");
}

// Runs before every test function, and before each of its data rows.
void TestMainWindow::init()
{
    m_environment.reset();
}

void TestMainWindow::formStartsAsDesigned_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");

    // Each row is named "object.property", e.g. "videoWidth.maximum", so a failure names what
    // differed.
    const auto row = [](const char* object, const char* property, const QVariant& value) {
        QTest::addRow("%s.%s", object, property)
            << QString::fromLatin1(object) << QByteArray(property) << value;
    };
    // MainWindowClass is the window's own object name; the test compares it against the window
    // itself, not a child.
    row("MainWindowClass", "acceptDrops", true);
    row("stackedWidget", "currentIndex", 0);
    row("frBatch", "hidden", true);
    row("conversionProgress", "hidden", true);
    row("posterGroup", "title", "Select poster image");
    row("posterGroup", "icon", ":/poster.png");
    row("settingsFrame1", "title", "Title");
    row("settingsFrame1", "icon", ":/title.png");
    row("settingsFrame2", "title", "Options");
    row("gbCompatibility", "title", "Compatibility");
    row("groupBox_2", "title", "Browsers support");
    row("groupBox_2", "flat", true);
    row("btCustomPoster", "toolTip", "Add poster");
    row("btCloseBatch", "toolTip", "Back to single video mode");
    row("btBatchMode", "toolTip", "Batch Mode");
    row("actBatchMode", "checkable", true);
    row("actBatchMode", "checked", false);
    row("newVideo", "text", "New video");
    row("conversionButton", "text", "Start");
    row("videoWidth", "value", 480);
    row("videoWidth", "minimum", 32);
    row("videoWidth", "maximum", 4000);
    row("videoWidth", "singleStep", 4);
    row("videoHeight", "value", 360);
    row("videoHeight", "singleStep", 4);
    row("videoQuality", "minimum", -1);
    row("videoQuality", "maximum", 1);
    row("videoQuality", "pageStep", 1);
    row("videoQuality", "value", 0);
    row("seekBar", "enabled", false);
    row("cbCustomPoster", "checked", false);
    row("autoPlay", "checked", true);
    row("cbLoop", "checked", false);
    row("cbControls", "checked", true);
    // The default conversion settings are shown from the start.
    row("watermark", "checked", false);
    row("watermarkText", "enabled", false);
    // Written by default, but not as text the user has to delete first.
    row("watermarkText", "text", "");
    row("watermarkText", "placeholderText", "TovaLabs");
    row("webmFormat", "checked", true);
    row("mpegFormat", "checked", true);
    row("oggFormat", "checked", false);
    row("lowMpegFormat", "checked", false);
    row("flashFormat", "checked", true);
    row("flashFormat", "enabled", true);
    // Each format's browsers, as the browser table has them.
    row("webmFormat", "toolTip", "Firefox 4.0+\nGoogle Chrome 6.0+\nOpera 10.60+");
    row("mpegFormat", "toolTip",
        "Microsoft Internet Explorer 9.0+\nApple Safari 3.1+\nGoogle Chrome 3.0+\nOpera 15.0+\n"
        "Android 4.0+\niOS 5.0+\nWindows Phone 8.1+\nBlackBerry 10.0+");
    row("oggFormat", "toolTip",
        "Firefox up to 115.0\nGoogle Chrome up to 119.0\nOpera up to 105.0");
    row("lowMpegFormat", "toolTip",
        "Microsoft Internet Explorer 9.0+\nApple Safari 3.1+\nGoogle Chrome 3.0+\nOpera 15.0+\n"
        "Android 2.3+\niOS 3.0+\nWindows Phone 8.1+\nBlackBerry 7.0+");
    row("flashFormat", "toolTip", "All flash-enabled browsers\n(e.g. IE6+,Safari 2+,Firefox 2+)");
    for (const char* bar :
         {"webmProgress", "mp4Progress", "oggProgress", "lowProgress", "flashProgress"})
        row(bar, "hidden", true);
    // Nine presets, indexes 0 to 8; listsAndChoicesAreSetUp checks the texts at 0, 3 and 8.
    row("videoSize", "count", 9);
    row("videoSize", "currentIndex", 0);
    row("resizeMethod", "currentIndex", 0);
}

void TestMainWindow::formStartsAsDesigned()
{
    QFETCH(QString, object);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);

    MainWindow window;
    window.show();
    // findChild searches only children, so the window's own name is checked first.
    QObject* found = object == window.objectName() ? &window : window.findChild<QObject*>(object);
    QVERIFY2(found, qPrintable(object));
    // The video page is not shown at start, so what is hidden is asked directly.
    if (property == "hidden")
        QCOMPARE(qobject_cast<QWidget*>(found)->isHidden(), value.toBool());
    else
        QCOMPARE(found->property(property.constData()), value);
}

void TestMainWindow::listsAndChoicesAreSetUp()
{
    MainWindow window;
    auto* resize = widget<QComboBox>(window, "resizeMethod");
    QCOMPARE(resize->count(), 3);
    const QStringList texts {QStringLiteral("Letterbox"), QStringLiteral("Crop"),
                             QStringLiteral("Keep ratio")};
    const QStringList data {QStringLiteral("ResizePad"), QStringLiteral("ResizeCrop"),
                            QStringLiteral("KeepRatio")};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(resize->itemText(i), texts.at(i));
        // Each resize method carries a code string as item data beside its shown text.
        QCOMPARE(resize->itemData(i).toString(), data.at(i));
    }
    auto* size = widget<QComboBox>(window, "videoSize");
    QCOMPARE(size->itemText(0), QStringLiteral("Original (640x480)"));
    QCOMPARE(size->itemText(3), QStringLiteral("480p (640x480)"));
    QCOMPARE(size->itemText(8), QStringLiteral("Custom"));

    auto* recent = widget<QTableView>(window, "recentProjects");
    QVERIFY(recent->isColumnHidden(0));
    QVERIFY(recent->isColumnHidden(1));
    QCOMPARE(recent->columnWidth(3), 50);
    QCOMPARE(recent->verticalHeader()->defaultSectionSize(), 60);
    auto* batch = widget<QTableView>(window, "tvBatchProjects");
    // The batch list is a second view on the recent projects' model, with its own hidden column
    // and sizes.
    QCOMPARE(batch->model(), recent->model());
    QVERIFY(batch->isColumnHidden(2));
    QCOMPARE(batch->columnWidth(0), 30);
    // The names take the rest of the list's width, each row the height its
    // name needs.
    QCOMPARE(batch->horizontalHeader()->sectionResizeMode(1), QHeaderView::Stretch);
    QCOMPARE(batch->verticalHeader()->sectionResizeMode(0), QHeaderView::ResizeToContents);
    QCOMPARE(batch->columnWidth(3), 36);
    QCOMPARE(batch->verticalHeader()->defaultSectionSize(), 84);
    // Only the "new video" row while nothing was opened.
    QCOMPARE(recent->model()->rowCount(), 1);

    // Both settings buttons open the same menu: languages, batch mode, About.
    auto* menu = widget<QToolButton>(window, "settings1")->menu();
    QVERIFY(menu);
    QCOMPARE(widget<QToolButton>(window, "settings2")->menu(), menu);
    const QList<QAction*> entries = menu->actions();
    QCOMPARE(entries.size(), 3);
    QCOMPARE(entries.at(0)->text(), QStringLiteral("Languages"));
    QCOMPARE(entries.at(1)->objectName(), QStringLiteral("actBatchMode"));
    QCOMPARE(entries.at(2)->objectName(), QStringLiteral("actionAbout"));
    // The batch button triggers the menu's own batch mode action, so both share one checked state.
    QCOMPARE(widget<QToolButton>(window, "btBatchMode")->defaultAction(), entries.at(1));
}

void TestMainWindow::settingsDefaultsAreWritten()
{
    QSize first;
    {
        // The window lives in its own scope: the settings are read after it is gone, so its size
        // is taken while it exists.
        MainWindow window;
        // The form's 1000 x 720, as far as the screen holds it below a title
        // bar.
        const QSize room = window.screen()->availableGeometry().size();
        first = window.size();
        QCOMPARE(first.width(), qMin(1000, room.width()));
        QVERIFY(first.height() <= qMin(720, room.height()));
        // Up to 40 pixels may go to a title bar: with 800 x 600 available the width is 800 and the
        // height 560 to 600.
        QVERIFY(first.height() >= qMin(720, room.height() - 40));
        QCOMPARE(checkedLanguage(window)->data().toString(), QStringLiteral("english.ts"));
    }
    QSettings settings;
    QCOMPARE(settings.value(QStringLiteral("Language")).toString(), QStringLiteral("english.ts"));
    QCOMPARE(settings.value(QStringLiteral("MainWindow.Width")).toInt(), first.width());
    QCOMPARE(settings.value(QStringLiteral("MainWindow.Height")).toInt(), first.height());
    QCOMPARE(settings.value(QStringLiteral("MainWindow.Maximized")).toInt(), 0);
    QCOMPARE(settings.value(QStringLiteral("MultiThreadWebM2")).toInt(), 1);
    QCOMPARE(settings.value(QStringLiteral("BatchMode")).toInt(), 0);
}

void TestMainWindow::settingsAreReadBack()
{
    {
        // Written in a scope so this QSettings object is gone before the window reads the values.
        QSettings settings;
        settings.setValue(QStringLiteral("Language"), QStringLiteral("pirate.qm"));
        // Within the test screen's 800 x 600.
        settings.setValue(QStringLiteral("MainWindow.Width"), 790);
        settings.setValue(QStringLiteral("MainWindow.Height"), 540);
        settings.setValue(QStringLiteral("MultiThreadWebM2"), 0);
    }
    {
        MainWindow window;
        // The stored size fits the screen, so it is used unchanged.
        QCOMPARE(window.size(), QSize(790, 540));
        QCOMPARE(checkedLanguage(window)->data().toString(), QStringLiteral("pirate.qm"));
        // Resized before the window goes: the size stored afterwards is this one, not the one read
        // at start.
        window.resize(1000, 720);
    }
    QSettings settings;
    QCOMPARE(settings.value(QStringLiteral("Language")).toString(), QStringLiteral("pirate.qm"));
    QCOMPARE(settings.value(QStringLiteral("MainWindow.Width")).toInt(), 1000);
    QCOMPARE(settings.value(QStringLiteral("MainWindow.Height")).toInt(), 720);
    QCOMPARE(settings.value(QStringLiteral("MultiThreadWebM2")).toInt(), 0);
}

void TestMainWindow::languagesAreListedFromTheResourceFolder()
{
    MainWindow window;
    QCOMPARE(languageTexts(window),
             QStringList({QStringLiteral("Brazilian portuguese"), QStringLiteral("Broken"),
                          QStringLiteral("English"), QStringLiteral("Pirate")}));
}

// Columns: the file given to setupLanguage, the language checked afterwards, the last size
// preset's text and the Options frame's title; the broken and missing rows fall back to English.
void TestMainWindow::languageChoices_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<QString>("customText");
    QTest::addColumn<QString>("optionsTitle");

    QTest::newRow("source file") << "brazilian_portuguese.lng"
                                 << "brazilian_portuguese.lng"
                                 << "Personalizado"
                                 << "Options";
    QTest::newRow("compiled file") << "pirate.qm"
                                   << "pirate.qm"
                                   << "Me own"
                                   << "Choices, matey";
    QTest::newRow("broken file keeps English") << "broken.ts"
                                               << "english.ts"
                                               << "Custom"
                                               << "Options";
    QTest::newRow("missing file keeps English") << "gone.ts"
                                                << "english.ts"
                                                << "Custom"
                                                << "Options";
}

void TestMainWindow::languageChoices()
{
    QFETCH(QString, fileName);
    QFETCH(QString, checked);
    QFETCH(QString, customText);
    QFETCH(QString, optionsTitle);

    MainWindow window;
    // Called directly, not through the menu, which the second half of the test uses.
    window.setupLanguage(fileName);
    QCOMPARE(checkedLanguage(window)->data().toString(), checked);
    // The presets are rebuilt in the new language; the form is retranslated.
    auto* size = widget<QComboBox>(window, "videoSize");
    QCOMPARE(size->itemText(size->count() - 1), customText);
    // The form hears of the change through a posted event.
    QTRY_COMPARE(widget<QGroupBox>(window, "settingsFrame2")->title(), optionsTitle);
    // The resize methods keep the texts they were given at start.
    QCOMPARE(widget<QComboBox>(window, "resizeMethod")->itemText(1), QStringLiteral("Crop"));

    // Back to English through the menu, as the user does it.
    for (QAction* action : window.findChildren<QAction*>()) {
        if (action->data().toString() == QStringLiteral("english.ts"))
            action->trigger();
    }
    QCOMPARE(checkedLanguage(window)->data().toString(), QStringLiteral("english.ts"));
    QTRY_COMPARE(widget<QGroupBox>(window, "settingsFrame2")->title(), QStringLiteral("Options"));
}

void TestMainWindow::emptyLanguageSetsUpNone()
{
    // An empty string is stored, unlike no value at all, which the defaults test shows becoming
    // english.ts.
    QSettings().setValue(QStringLiteral("Language"), QString());
    {
        MainWindow window;
        // No language action is checked, and the preset keeps its untranslated text.
        QCOMPARE(checkedLanguage(window), nullptr);
        QCOMPARE(widget<QComboBox>(window, "videoSize")->itemText(8), QStringLiteral("Custom"));
    }
    // Closing does not replace the empty value with the default.
    QCOMPARE(QSettings().value(QStringLiteral("Language")).toString(), QString());
}

void TestMainWindow::titleNamesTheApplicationAndVersion()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.windowTitle(),
             QStringLiteral("TovaLumen %1").arg(AppIdentity::APPLICATION_VERSION));
    // With no video open, updateTitle leaves the bare name and version.
    window.updateTitle();
    QCOMPARE(window.windowTitle(),
             QStringLiteral("TovaLumen %1").arg(AppIdentity::APPLICATION_VERSION));
    // A language change retranslates the form but keeps the title.
    window.setupLanguage(QStringLiteral("pirate.qm"));
    // Waits for the retranslation first, so the title check below comes after it.
    QTRY_COMPARE(widget<QGroupBox>(window, "settingsFrame2")->title(),
                 QStringLiteral("Choices, matey"));
    QCOMPARE(window.windowTitle(),
             QStringLiteral("TovaLumen %1").arg(AppIdentity::APPLICATION_VERSION));
    // The compiled-in images reach every program that links the GUI library.
    QVERIFY(!window.windowIcon().isNull());
    QVERIFY(!window.windowIcon().pixmap(32, 32).isNull());
}

void TestMainWindow::aboutShowsTheAboutBox()
{
    MainWindow window;
    QString shown;
    // Queued with zero delay before trigger, so it runs from the event loop of the modal box
    // trigger opens; closing the box lets trigger return. qFatal ends the run if no modal widget
    // is there when it fires.
    QTimer::singleShot(0, [&shown]() {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog)
            qFatal("no dialog was opened");
        shown = dialog->metaObject()->className();
        // Without a parent: the box stands on its own over the window.
        if (!dialog->parentWidget())
            shown += QStringLiteral(" without parent");
        dialog->close();
    });
    widget<QAction>(window, "actionAbout")->trigger();
    QCOMPARE(shown, QStringLiteral("AboutDlg without parent"));
}

// The watermark picture lives in the data folder under its digest, beside
// the outputs made with it: the same text is the same file in every window
// and run, another text another file, and nothing of it goes to the
// system's temporary folder.
void TestMainWindow::watermarkPictureIsKeptByItsDigest()
{
    const QString text = QStringLiteral("A rather long watermark text");
    QString path;
    {
        MainWindow window;
        path = window.makeWatermark(text);
        // The file is named by the digest of the encoded picture, so equal texts give one name.
        QCOMPARE(QFileInfo(path).fileName(),
                 watermarkDigest(watermarkPng(text)) + QStringLiteral(".png"));
        QVERIFY2(path.startsWith(m_environment.dataPath() + QLatin1Char('/')), qPrintable(path));
        // The file decodes to the same image renderWatermark draws for that text.
        QCOMPARE(QImage(path), renderWatermark(text));
        // Another text is another picture; the first one stays as it is.
        const QString other = window.makeWatermark(QStringLiteral("Ab"));
        QCOMPARE(QFileInfo(other).path(), QFileInfo(path).path());
        QVERIFY(other != path);
        QCOMPARE(QImage(other), renderWatermark(QStringLiteral("Ab")));
        QCOMPARE(QImage(path), renderWatermark(text));
    }
    QVERIFY(QFile::exists(path));

    // The next window takes the same file, and writes it anew when it no
    // longer holds the picture.
    QFile damaged(path);
    QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(damaged.write("not a picture"), qint64(13));
    damaged.close();
    MainWindow window;
    // The same path comes back and the file holds the right picture again; a second call returns
    // that path too.
    QCOMPARE(window.makeWatermark(text), path);
    QCOMPARE(QImage(path), renderWatermark(text));
    QCOMPARE(window.makeWatermark(text), path);
    // Hidden files are counted as well: only the two pictures, for the long text and "Ab", are in
    // the folder.
    QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

void TestMainWindow::videoFilesFilterListsEveryType()
{
    MainWindow window;
    // Entries are split at ";;", the separator of a file dialog filter: 14 of them, the combined
    // entry first and the YUV type last.
    const QStringList entries = window.getVideoFilesFilter().split(QStringLiteral(";;"));
    QCOMPARE(entries.size(), 14);
    QVERIFY(entries.first().startsWith(QStringLiteral("All video files (*.vob *.flv *.f4v ")));
    QVERIFY(entries.first().endsWith(QStringLiteral(" *.asf *.yuv)")));
    QCOMPARE(entries.at(1), QStringLiteral("DVD file (*.vob)"));
    QCOMPARE(entries.at(5),
             QStringLiteral("MPEG4 file (*.mp4 *.m4v *.mp4v *.mpv4 *.hdmov *.3gp *.3gpp)"));
    QCOMPARE(entries.last(), QStringLiteral("YUV Video File (*.yuv)"));
}

void TestMainWindow::escapeIsIgnored()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Sent straight to the window, so the event's accepted flag afterwards tells whether the
    // window took it.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&window, &escape);
    QVERIFY(!escape.isAccepted());
    QVERIFY(window.isVisible());
    QCOMPARE(widget<QStackedWidget>(window, "stackedWidget")->currentIndex(), 0);
}

void TestMainWindow::closeDuringConversionAsksFirst_data()
{
    // The button is held as an int and turned back into a StandardButton when used.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");

    QTest::newRow("no keeps the window") << int(QMessageBox::No) << false;
    QTest::newRow("yes closes it") << int(QMessageBox::Yes) << true;
}

void TestMainWindow::closeDuringConversionAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(bool, closed);

    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Conversion mode shows the progress bar, turns Start into Stop and disables the options
    // frame.
    window.setMode(MainWindow::ConversionMode);
    QVERIFY(!widget<QProgressBar>(window, "conversionProgress")->isHidden());
    QCOMPARE(widget<QPushButton>(window, "conversionButton")->text(), QStringLiteral("Stop"));
    QVERIFY(!widget<QGroupBox>(window, "settingsFrame2")->isEnabled());

    // Set before close, so the question asked on closing gets this answer.
    answerNextMessage(QMessageBox::StandardButton(answer));
    // close returns false, and the window stays visible, when the answer is No.
    QCOMPARE(window.close(), closed);
    QCOMPARE(window.isVisible(), !closed);

    // Back in idle mode, closing asks nothing.
    window.show();
    window.setMode(MainWindow::IdleMode);
    QVERIFY(widget<QGroupBox>(window, "settingsFrame2")->isEnabled());
    QVERIFY(widget<QProgressBar>(window, "conversionProgress")->isHidden());
    QVERIFY(window.close());
}

void TestMainWindow::dropsOutsideConversionAreAccepted()
{
    MainWindow window;
    // dragUrls returns whether the window accepted the drag.
    QVERIFY(dragUrls(window, {QUrl(QStringLiteral("file:///tmp"))}));
}

void TestMainWindow::dropsDuringConversionAreRefused()
{
    MainWindow window;
    window.setMode(MainWindow::ConversionMode);
    QVERIFY(!dragUrls(window, {QUrl(QStringLiteral("file:///tmp"))}));
    window.setMode(MainWindow::IdleMode);
}

void TestMainWindow::nonVideoDropsAreSkipped_data()
{
    QTest::addColumn<QUrl>("url");

    // A folder, an address not on the local disk, and a local path to no file: none of them is a
    // video to open.
    QTest::newRow("a folder") << QUrl::fromLocalFile(QDir::tempPath());
    QTest::newRow("a web address") << QUrl(QStringLiteral("http://127.0.0.1/clip.mp4"));
    QTest::newRow("a missing file") << QUrl::fromLocalFile(QStringLiteral("/no/such/clip.mp4"));
}

void TestMainWindow::nonVideoDropsAreSkipped()
{
    QFETCH(QUrl, url);

    MainWindow window;
    dropUrls(window, {url});
    // No error box, no page change, no project.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(widget<QStackedWidget>(window, "stackedWidget")->currentIndex(), 0);
    // Still only the "new video" row.
    QCOMPARE(widget<QTableView>(window, "recentProjects")->model()->rowCount(), 1);
    // No project list was written into the data folder.
    QVERIFY(!QFile::exists(m_environment.dataPath() +
                           QStringLiteral("/TovaLabs/TovaLumen/projects.xml")));
}

WINDOW_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
