// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "iconedgroupbox.h"
#include "temporaryfolder.h"

#include <QImage>
#include <QStyleOptionGroupBox>
#include <QTest>

// The group box offscreen with the poster icon the main window gives it, a
// tall picture written to a temporary folder, and fonts larger and smaller
// than the icons.
class TestIconedGroupBox : public QObject
{
    Q_OBJECT
private slots:
    void styleSheetFor_data();
    void styleSheetFor();
    void fontDecidesTheTopMargin_data();
    void fontDecidesTheTopMargin();
    void pictureThatDoesNotLoadKeepsTheIcon();
    void iconIsDrawnBeforeTheTitle();
    void tallIconPushesTheFrameDown();

private:
    // Holds the files written by the tests that load from disk, the text posing as a picture and
    // the tall picture, for as long as the test object lives.
    TemporaryFolder m_folder;
};

namespace {
const QString Poster = QStringLiteral(":/poster.png");

// initFrom takes the box's font, palette, rectangle and state; only the frame and label are asked
// for, so no check box takes room.
QStyleOptionGroupBox optionOf(const IconedGroupBox& box)
{
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.text = box.title();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.lineWidth = 1;
    return option;
}

// Asks the box's own style, which carries the style sheet setIcon wrote, so the rectangles follow
// that sheet.
QRect subControl(const IconedGroupBox& box, QStyle::SubControl control)
{
    const QStyleOptionGroupBox option = optionOf(box);
    return box.style()->subControlRect(QStyle::CC_GroupBox, &option, control, &box);
}
} // namespace

void TestIconedGroupBox::styleSheetFor_data()
{
    // For the tall row: a 32 pixel icon over a 15 pixel font drops the frame by half the icon
    // (margin-top 16) and raises the title by half the font (15 / 2 = 7, top -7); margin-left is
    // icon width plus spacing, 30 + 6 = 36.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("iconSize");
    QTest::addColumn<int>("fontHeight");
    QTest::addColumn<QString>("styleSheet");
    // Left margin 9, label spacing 6.
    QTest::newRow("tall icon") << ":/a.png" << QSize(30, 32) << 15
                               << "IconedGroupBox {margin-top:16px} "
                                  "IconedGroupBox::title {top:-7px} "
                                  "IconedGroupBox::title {left:9px; margin-left:36px} "
                                  "IconedGroupBox::indicator {image:url(:/a.png)}";
    // A 16 pixel icon under a 17 pixel font is not taller, so the margin-top and title top rules
    // are left out; margin-left is 16 + 6 = 22.
    QTest::newRow("small icon") << ":/b.png" << QSize(16, 16) << 17
                                << "IconedGroupBox::title {left:9px; margin-left:22px} "
                                   "IconedGroupBox::indicator {image:url(:/b.png)}";
    // Equal heights also leave out the raise, which takes an icon taller than the font;
    // margin-left is 24 + 6 = 30.
    QTest::newRow("icon as high as the font")
        << ":/c.png" << QSize(24, 16) << 16
        << "IconedGroupBox::title {left:9px; margin-left:30px} "
           "IconedGroupBox::indicator {image:url(:/c.png)}";
    // The path goes into url() as given, percent signs and space included, with no placeholder
    // filled in.
    QTest::newRow("path that looks like a placeholder")
        << "/tmp/%1 %2.png" << QSize(16, 16) << 17
        << "IconedGroupBox::title {left:9px; margin-left:22px} "
           "IconedGroupBox::indicator {image:url(/tmp/%1 %2.png)}";
}

void TestIconedGroupBox::styleSheetFor()
{
    QFETCH(QString, path);
    QFETCH(QSize, iconSize);
    QFETCH(int, fontHeight);
    QFETCH(QString, styleSheet);
    QCOMPARE(IconedGroupBox::styleSheetFor(path, iconSize, fontHeight, 9, 6), styleSheet);
}

void TestIconedGroupBox::fontDecidesTheTopMargin_data()
{
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("raised");
    // At 8 pixels the font is below the poster icon, so the raise rules appear; at 40 it is taller
    // and they do not.
    QTest::newRow("font smaller than the icon") << 8 << true;
    QTest::newRow("font larger than the icon") << 40 << false;
}

// A font change rebuilds the style sheet from the new font's height.
void TestIconedGroupBox::fontDecidesTheTopMargin()
{
    QFETCH(int, pixelSize);
    QFETCH(bool, raised);
    IconedGroupBox box(nullptr);
    box.setTitle(QStringLiteral("Select poster image"));
    box.setIcon(Poster);
    QFont font = box.font();
    font.setPixelSize(pixelSize);
    box.setFont(font);

    const QString sheet = box.styleSheet();
    QVERIFY2(sheet.endsWith(QStringLiteral("IconedGroupBox::indicator {image:url(:/poster.png)}")),
             qPrintable(sheet));
    // 12 is half the poster icon's height, by the rule that gave 16 for a 32 pixel icon.
    QCOMPARE(sheet.contains(QStringLiteral("IconedGroupBox {margin-top:12px}")), raised);
    // The title rises by half the height the new font gives, with integer division as in 15 / 2 =
    // 7.
    QCOMPARE(sheet.contains(QStringLiteral("IconedGroupBox::title {top:-%1px}")
                                .arg(box.fontMetrics().height() / 2)),
             raised);
}

void TestIconedGroupBox::pictureThatDoesNotLoadKeepsTheIcon()
{
    const QString notAPicture = m_folder.writeFile(QStringLiteral("notes.png"), "just text");
    IconedGroupBox box(nullptr);
    QCOMPARE(box.icon(), QString());
    // A path to no file leaves both icon and style sheet empty.
    box.setIcon(m_folder.filePath(QStringLiteral("missing.png")));
    QCOMPARE(box.icon(), QString());
    QCOMPARE(box.styleSheet(), QString());

    box.setIcon(Poster);
    const QString sheet = box.styleSheet();
    // After a good icon, a file that does not decode changes nothing: the earlier icon and its
    // sheet stay.
    box.setIcon(notAPicture);
    QCOMPARE(box.icon(), Poster);
    QCOMPARE(box.styleSheet(), sheet);
}

// The icon's own pixels appear at the left margin, and the title starts
// after it.
void TestIconedGroupBox::iconIsDrawnBeforeTheTitle()
{
    IconedGroupBox box(nullptr);
    box.setTitle(QStringLiteral("Select poster image"));
    box.setIcon(Poster);
    box.resize(300, 120);
    // Both images are turned into ARGB32 so pixel() returns values of one format.
    const QImage shown = box.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage icon = QImage(Poster).convertToFormat(QImage::Format_ARGB32);

    const QStyleOptionGroupBox option = optionOf(box);
    const int left = box.style()->pixelMetric(QStyle::PM_LayoutLeftMargin, &option, &box);
    // An icon shorter than the text line is centred on it, e.g. a 20 pixel line and a 16 pixel
    // icon give 2; a taller icon starts at 0.
    const int top = qMax(0, (box.fontMetrics().height() - icon.height()) / 2);
    int opaque = 0;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            // Partly transparent pixels blend with what lies behind them, so only fully opaque
            // ones are compared.
            if (qAlpha(icon.pixel(x, y)) < 255)
                continue;
            ++opaque;
            QCOMPARE(shown.pixel(left + x, top + y), icon.pixel(x, y));
        }
    }
    // More than half the icon must have been compared, so the check cannot pass on a few pixels.
    QVERIFY(opaque > icon.width() * icon.height() / 2);
    QVERIFY(subControl(box, QStyle::SC_GroupBoxLabel).left() >= left + icon.width());
}

void TestIconedGroupBox::tallIconPushesTheFrameDown()
{
    QImage tall(20, 48, QImage::Format_ARGB32);
    tall.fill(Qt::darkGreen);
    const QString path = m_folder.filePath(QStringLiteral("tall.png"));
    QVERIFY(tall.save(path));

    IconedGroupBox box(nullptr);
    box.setTitle(QStringLiteral("Title"));
    box.resize(300, 120);
    box.setIcon(path);
    QCOMPARE(box.icon(), path);
    QVERIFY(box.fontMetrics().height() < tall.height());
    // Half the picture's 48 pixels, 24, is the least the frame must be pushed down; the sheet is
    // printed on failure.
    QVERIFY2(subControl(box, QStyle::SC_GroupBoxFrame).top() >= tall.height() / 2,
             qPrintable(box.styleSheet()));
}

QTEST_MAIN(TestIconedGroupBox)
#include "tst_iconedgroupbox.moc"
