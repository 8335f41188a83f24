// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "aboutdlg.h"
#include "installedtranslation.h"
#include "qlabelex.h"
#include "temporaryfolder.h"
#include "util/appidentity.h"
#include "widgetlookup.h"

#include <QDesktopServices>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>

// The About box with the program's identity and a resource folder of the
// test's own, whose "home.url" the company link opens. The desktop's
// handler for https addresses is this test, so nothing leaves the machine.
class TestAboutDlg : public QObject
{
    Q_OBJECT
public slots:
    // Registered in initTestCase as the handler for https addresses, so anything the dialog opens
    // lands here. It only records the address; nothing is launched.
    void open(const QUrl& url) { m_opened << url; }

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void texts();
    void companyDrawnAsLink();
    void sizeIsFixed();
    void okAccepts();
    void companyClickOpensHomePage();
    void missingShortcutOpensNothing();
    void languageChange();

private:
    // Its path is put in TOVALUMEN_RESOURCES, and the company link opens the "home.url" inside it.
    // init removes that file before every test, so a test without a shortcut starts with none.
    TemporaryFolder m_resources;
    // Addresses received by open, in order. init clears them so every test counts only its own
    // clicks.
    QList<QUrl> m_opened;
};

// Runs once, before any dialog is built, so the identity, the resource folder and the https
// handler are all in place for every test. The handler is named as a string and must match open's
// signature.
void TestAboutDlg::initTestCase()
{
    AppIdentity::apply();
    qputenv("TOVALUMEN_RESOURCES", QFile::encodeName(m_resources.path()));
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
}

// The shortcut written by companyClickOpensHomePage would otherwise still be there when
// missingShortcutOpensNothing runs, and its click would open an address.
void TestAboutDlg::init()
{
    m_opened.clear();
    QFile::remove(m_resources.filePath(QStringLiteral("home.url")));
}

void TestAboutDlg::cleanupTestCase()
{
    // Removes the handler so QDesktopServices stops calling this object once the tests are done.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

void TestAboutDlg::texts()
{
    AboutDlg dialog(nullptr);
    QCOMPARE(dialog.objectName(), QStringLiteral("AboutDlgClass"));
    QCOMPARE(dialog.windowTitle(),
             QStringLiteral("TovaLumen %1").arg(AppIdentity::APPLICATION_VERSION));
    QCOMPARE(widget<QLabel>(dialog, "lblCompany")->text(), QStringLiteral("TovaLabs"));
    QCOMPARE(widget<QLabel>(dialog, "lblVersion")->text(),
             QStringLiteral("Version: %1").arg(AppIdentity::APPLICATION_VERSION));
    QCOMPARE(widget<QPushButton>(dialog, "btnClose")->text(), QStringLiteral("OK"));
    QVERIFY(dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));

    // Compared as QImage because QPixmap has no equality operator; this checks the logo pixel by
    // pixel against the resource.
    const QPixmap logo = widget<QLabel>(dialog, "lblLogo")->pixmap();
    QVERIFY(!logo.isNull());
    QCOMPARE(logo.toImage(), QPixmap(QStringLiteral(":/vudi5dozur_logo.png")).toImage());
}

void TestAboutDlg::companyDrawnAsLink()
{
    AboutDlg dialog(nullptr);
    auto company = widget<QLabelEx>(dialog, "lblCompany");
    const QPalette palette = company->palette();
    // Active and inactive link text is pure blue. Only the disabled state is grey.
    QCOMPARE(palette.color(QPalette::Active, QPalette::WindowText), QColor(0, 0, 255));
    QCOMPARE(palette.color(QPalette::Inactive, QPalette::WindowText), QColor(0, 0, 255));
    QCOMPARE(palette.color(QPalette::Disabled, QPalette::WindowText), QColor(123, 127, 127));
    QVERIFY(company->font().underline());
    QCOMPARE(company->cursor().shape(), Qt::PointingHandCursor);
}

// The layout fixes the dialog at the size of its contents: the logo, two
// lines and the button.
void TestAboutDlg::sizeIsFixed()
{
    AboutDlg dialog(nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    QCOMPARE(dialog.size(), dialog.minimumSize());
    // Allows 8 pixels of width and 16 of height around 320x431, since fonts differ between
    // machines. On failure the message gives the actual size, for example "322x440".
    QVERIFY2(qAbs(dialog.width() - 320) <= 8 && qAbs(dialog.height() - 431) <= 16,
             qPrintable(QStringLiteral("%1x%2").arg(dialog.width()).arg(dialog.height())));
}

void TestAboutDlg::okAccepts()
{
    AboutDlg dialog(nullptr);
    // exec() blocks, so the click is queued with a zero timer and runs inside the dialog's own
    // event loop. Clicking before exec() would reach a dialog that is not running.
    QTimer::singleShot(0, &dialog, [&dialog] {
        QTest::mouseClick(widget<QPushButton>(dialog, "btnClose"), Qt::LeftButton);
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
}

void TestAboutDlg::companyClickOpensHomePage()
{
    // The address carries %ver% and %os%. The expected address below shows them replaced by the
    // program version and "win".
    m_resources.writeFile(QStringLiteral("home.url"),
                          "[InternetShortcut]\r\n"
                          "URL=https://www.tovalabs.example/tovalumen/?version=%ver%&os=%os%\r\n");
    AboutDlg dialog(nullptr);
    dialog.show();
    QTest::mouseClick(widget<QLabelEx>(dialog, "lblCompany"), Qt::LeftButton);
    QCOMPARE(m_opened.size(), 1);
    QCOMPARE(m_opened.first(),
             QUrl(QStringLiteral("https://www.tovalabs.example/tovalumen/?version=%1&os=win")
                      .arg(AppIdentity::APPLICATION_VERSION)));
}

void TestAboutDlg::missingShortcutOpensNothing()
{
    AboutDlg dialog(nullptr);
    dialog.show();
    // With no home.url in the folder, the click opens nothing and does not close the dialog.
    QTest::mouseClick(widget<QLabelEx>(dialog, "lblCompany"), Qt::LeftButton);
    QVERIFY(m_opened.isEmpty());
    QVERIFY(dialog.isVisible());
}

void TestAboutDlg::languageChange()
{
    AboutDlg dialog(nullptr);
    // The translation lives until the end of the test. It renames only "Version"; the title and
    // the company name must stay as they were.
    const InstalledTranslation spanish(QStringLiteral("AboutDlg"),
                                       {{QStringLiteral("Version"), QStringLiteral("Versión")}});
    QVERIFY(spanish.isInstalled());
    QCOMPARE(widget<QLabel>(dialog, "lblVersion")->text(),
             QStringLiteral("Versión: %1").arg(AppIdentity::APPLICATION_VERSION));
    QCOMPARE(dialog.windowTitle(),
             QStringLiteral("TovaLumen %1").arg(AppIdentity::APPLICATION_VERSION));
    QCOMPARE(widget<QLabel>(dialog, "lblCompany")->text(), QStringLiteral("TovaLabs"));
}

// Builds the application and runs every private slot in declared order, with init before each.
QTEST_MAIN(TestAboutDlg)
#include "tst_aboutdlg.moc"
