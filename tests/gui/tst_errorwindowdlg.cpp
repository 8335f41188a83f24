// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "errorwindowdlg.h"
#include "installedtranslation.h"
#include "widgetlookup.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>

// The window that shows a failed conversion with its ffmpeg log.
class TestErrorWindowDlg : public QObject
{
    Q_OBJECT
private slots:
    void form();
    void showsMessageAndDetailsAsPlainText();
    void endOfTheLogIsInView();
    void closeRejects();
    void languageChange();
};

namespace {
// What a failed ffmpeg run leaves: its command line and many lines of
// output, some with characters that mean something in HTML.
QString ffmpegLog()
{
    // Quotes, <, > and & in the command line, and a <b> tag on each of 2000 progress lines, show
    // whether the text is treated as plain text. The seconds are padded to two digits: i = 5 gives
    // "00:00:05", and i = 61 gives "00:00:01".
    QStringList lines {QStringLiteral("ffmpeg -y -i \"/videos/<clip> & more.mp4\" -c:v libvpx "
                                      "/tmp/out.webm")};
    for (int i = 0; i < 2000; ++i)
        lines << QStringLiteral("frame=%1 fps=25 q=10.0 size=%2kB <b>time</b>=00:00:%3")
                     .arg(i)
                     .arg(i * 3)
                     .arg(i % 60, 2, 10, QLatin1Char('0'));
    lines << QStringLiteral("Conversion failed!");
    return lines.join(QLatin1Char('\n'));
}
} // namespace

// Empty message and log: checks only the form's fixed parts, which are its size of 461x260, the
// read-only details and the Close button.
void TestErrorWindowDlg::form()
{
    ErrorWindowDlg dialog(QString(), QString(), nullptr);
    QCOMPARE(dialog.objectName(), QStringLiteral("ErrorWindowDlg"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Error"));
    QCOMPARE(dialog.size(), QSize(461, 260));
    QVERIFY(dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    QVERIFY(widget<QTextEdit>(dialog, "edTextDetail")->isReadOnly());
    QCOMPARE(widget<QPushButton>(dialog, "cancelButton")->text(), QStringLiteral("Close"));
}

void TestErrorWindowDlg::showsMessageAndDetailsAsPlainText()
{
    // The <i> tags must appear as typed, so the label's format is PlainText. The details give back
    // the log character for character.
    const QString message =
        QStringLiteral("Failed to convert the video file(1). <i>not italic</i>");
    const QString log = ffmpegLog();
    ErrorWindowDlg dialog(message, log, nullptr);
    QCOMPARE(widget<QLabel>(dialog, "lblMessage")->text(), message);
    QCOMPARE(widget<QLabel>(dialog, "lblMessage")->textFormat(), Qt::PlainText);
    QCOMPARE(widget<QTextEdit>(dialog, "edTextDetail")->toPlainText(), log);
}

// The cause of a failure is at the end of ffmpeg's output.
void TestErrorWindowDlg::endOfTheLogIsInView()
{
    // 2002 lines force a vertical scrollbar. It must sit at its maximum, with the horizontal bar
    // at 0 and the cursor in the last line.
    ErrorWindowDlg dialog(QStringLiteral("Failed"), ffmpegLog(), nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto details = widget<QTextEdit>(dialog, "edTextDetail");
    QVERIFY(details->verticalScrollBar()->maximum() > 0);
    QCOMPARE(details->verticalScrollBar()->value(), details->verticalScrollBar()->maximum());
    QCOMPARE(details->horizontalScrollBar()->value(), 0);
    QCOMPARE(details->textCursor().block().text(), QStringLiteral("Conversion failed!"));
}

void TestErrorWindowDlg::closeRejects()
{
    ErrorWindowDlg dialog(QStringLiteral("Failed"), QStringLiteral("log"), nullptr);
    // exec() blocks, so the click runs from a zero timer inside the dialog's event loop. Close
    // must end the dialog as Rejected.
    QTimer::singleShot(0, &dialog, [&dialog] {
        QTest::mouseClick(widget<QPushButton>(dialog, "cancelButton"), Qt::LeftButton);
    });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
}

void TestErrorWindowDlg::languageChange()
{
    ErrorWindowDlg dialog(QStringLiteral("Failed"), QStringLiteral("log"), nullptr);
    // A title naming what failed stays; the caller gave it in its language.
    ErrorWindowDlg titled(QStringLiteral("Failed"), QStringLiteral("log"), nullptr);
    titled.setTitle(QStringLiteral("Conversion failed"));
    QCOMPARE(titled.windowTitle(), QStringLiteral("Conversion failed"));
    const InstalledTranslation german(QStringLiteral("ErrorWindowDlg"),
                                      {{QStringLiteral("Error"), QStringLiteral("Fehler")},
                                       {QStringLiteral("Close"), QStringLiteral("Schließen")}});
    QVERIFY(german.isInstalled());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Fehler"));
    QCOMPARE(titled.windowTitle(), QStringLiteral("Conversion failed"));
    QCOMPARE(widget<QPushButton>(titled, "cancelButton")->text(), QStringLiteral("Schließen"));
    QCOMPARE(widget<QPushButton>(dialog, "cancelButton")->text(), QStringLiteral("Schließen"));
    QCOMPARE(widget<QLabel>(dialog, "lblMessage")->text(), QStringLiteral("Failed"));
}

QTEST_MAIN(TestErrorWindowDlg)
#include "tst_errorwindowdlg.moc"
