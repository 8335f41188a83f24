// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "installedtranslation.h"
#include "progressdlg.h"
#include "widgetlookup.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

// The publishing progress window offscreen: its form, the bar's arithmetic,
// the step and item texts, Cancel and a language change.
class TestProgressDlg : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs each private slot below as a test, and progress_data fills the data rows that
    // progress reads through QFETCH.
    void form();
    void progress_data();
    void progress();
    void stepAndItem();
    void longItemKeepsTheDialogsWidth();
    void cancelIsReportedAndTheDialogStays();
    void languageChange();
};

void TestProgressDlg::form()
{
    // With no parent the dialog is a top-level window, so its own title and window flags can be
    // checked.
    ProgressDlg dialog(nullptr);
    QCOMPARE(dialog.objectName(), QStringLiteral("ProgressDlgClass"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Progress"));
    QVERIFY(dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    // The step label must be at least 512 pixels wide; only this lower bound is checked.
    QVERIFY(widget<QLabel>(dialog, "lblStep")->minimumWidth() >= 512);
    // Only the item label is looked up here; its text and tool tip are checked in stepAndItem.
    widget<QLabel>(dialog, "lblCurr");
    auto bar = widget<QProgressBar>(dialog, "progressBar");
    QCOMPARE(bar->minimum(), 0);
    QCOMPARE(bar->maximum(), 100);
    // The bar runs from 0 to 100 and shows no text, so progress() has to scale a count into a
    // percentage itself.
    QVERIFY(!bar->isTextVisible());
    QCOMPARE(widget<QPushButton>(dialog, "btnCancel")->text(), QStringLiteral("Cancel"));
}

void TestProgressDlg::progress_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("shown");
    // Each row gives a count, a total and the percentage the bar must show: 3 of 12 is 3 * 100 /
    // 12 = 25.
    QTest::newRow("3 of 12") << 3 << 12 << 25;
    QTest::newRow("none") << 0 << 12 << 0;
    QTest::newRow("all") << 12 << 12 << 100;
    // A third is 33.3 and two thirds are 66.7; both are cut down, not rounded, so the bar must
    // show 33 and 66.
    QTest::newRow("a third truncates") << 1 << 3 << 33;
    QTest::newRow("two thirds truncate") << 2 << 3 << 66;
    // 1500000000 * 100 is past the 32-bit int range, so the product must be formed in a wider
    // type; 1.5e9 of 2e9 is 75.
    QTest::newRow("bytes of a large file") << 1500000000 << 2000000000 << 75;
    // A total of 0 must leave the bar at 40, the value set by the earlier progress(2, 5) call (2 *
    // 100 / 5).
    QTest::newRow("no total keeps the bar") << 5 << 0 << 40;
}

void TestProgressDlg::progress()
{
    QFETCH(int, value);
    QFETCH(int, total);
    QFETCH(int, shown);
    ProgressDlg dialog(nullptr);
    // Sets a known earlier value of 40, so the zero-total row can show that the bar keeps what it
    // had.
    dialog.progress(2, 5);
    dialog.progress(value, total);
    QCOMPARE(widget<QProgressBar>(dialog, "progressBar")->value(), shown);
}

void TestProgressDlg::stepAndItem()
{
    ProgressDlg dialog(nullptr);
    dialog.setStep(QStringLiteral("Uploading files"));
    dialog.setItem(QStringLiteral("clip.webm"));
    QCOMPARE(widget<QLabel>(dialog, "lblStep")->text(), QStringLiteral("Uploading files"));
    QCOMPARE(widget<QLabel>(dialog, "lblCurr")->text(), QStringLiteral("clip.webm"));
    // The item text is also copied into the tool tip, where the full text stays when the label
    // shortens it.
    QCOMPARE(widget<QLabel>(dialog, "lblCurr")->toolTip(), QStringLiteral("clip.webm"));
}

// A path far wider than the dialog is shortened in the middle, both ends
// kept, and the whole path stays in the tool tip.
void TestProgressDlg::longItemKeepsTheDialogsWidth()
{
    ProgressDlg dialog(nullptr);
    dialog.show();
    // The dialog is shown and exposed first so that the dialog and label have real widths to
    // measure and elide against.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const int width = dialog.width();
    const QString path = QStringLiteral("/home/user/Videos/") + QString(300, QLatin1Char('a')) +
        QStringLiteral("/holiday.webm");
    dialog.setItem(path);
    // Lets pending events run, so any layout change from the new text happens before the widths
    // are read.
    QCoreApplication::processEvents();

    auto label = widget<QLabel>(dialog, "lblCurr");
    QCOMPARE(dialog.width(), width);
    QCOMPARE(label->toolTip(), path);
    QVERIFY(label->text().startsWith(QStringLiteral("/home/user/")));
    QVERIFY(label->text().endsWith(QStringLiteral("/holiday.webm")));
    // The shortened text must fit inside the label's width in the label's own font.
    QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->width());
}

void TestProgressDlg::cancelIsReportedAndTheDialogStays()
{
    ProgressDlg dialog(nullptr);
    dialog.show();
    // The spy counts each emission of cancelPressed during the click.
    QSignalSpy cancelled(&dialog, &ProgressDlg::cancelPressed);
    QTest::mouseClick(widget<QPushButton>(dialog, "btnCancel"), Qt::LeftButton);
    QCOMPARE(cancelled.count(), 1);
    // Cancel only reports the press; the dialog must still be visible afterwards.
    QVERIFY(dialog.isVisible());
}

void TestProgressDlg::languageChange()
{
    ProgressDlg dialog(nullptr);
    {
        // The translation exists only inside this block, and the check after the block expects the
        // English title back once it has gone.
        const InstalledTranslation german(
            QStringLiteral("ProgressDlgClass"),
            {{QStringLiteral("Progress"), QStringLiteral("Fortschritt")},
             {QStringLiteral("Cancel"), QStringLiteral("Abbrechen")}});
        QVERIFY(german.isInstalled());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Fortschritt"));
        QCOMPARE(widget<QPushButton>(dialog, "btnCancel")->text(), QStringLiteral("Abbrechen"));
    }
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Progress"));
}

QTEST_MAIN(TestProgressDlg)
#include "tst_progressdlg.moc"
