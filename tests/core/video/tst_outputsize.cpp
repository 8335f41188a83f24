// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "video/outputsize.h"

#include <QTest>

// The output size rules: preset texts, which preset shows a stored target,
// the size the width and height boxes show, and the ribbon's positions.
class TestOutputSize : public QObject
{
    Q_OBJECT
private slots:
    void presetTexts_data();
    void presetTexts();
    void storedTargetChoice_data();
    void storedTargetChoice();
    void keepRatioArithmetic_data();
    void keepRatioArithmetic();
    void shownSize_data();
    void shownSize();
    void ribbonPositions();
};

// Each row gives a source size, a preset height and the expected text; the width is the height
// times the source's width over its height, truncated, so 1920x1080 at 720 gives 720 * 1920 / 1080
// = 1280.
void TestOutputSize::presetTexts_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("text");

    QTest::newRow("1080p source at 720p") << QSize(1920, 1080) << 720 << "720p (1280x720)";
    QTest::newRow("1080p source at 4K") << QSize(1920, 1080) << 2160 << "4K UHD (3840x2160)";
    QTest::newRow("640x480 at 480p") << QSize(640, 480) << 480 << "480p (640x480)";
    // 240 * 854 / 480 = 427 exactly; 360 * 854 / 480 = 640.5 truncates.
    QTest::newRow("widescreen SD truncates") << QSize(854, 480) << 360 << "360p (640x360)";
    // A tall source keeps its ratio too: 720 * 1080 / 1920 = 405, so the preset width falls below
    // the height.
    QTest::newRow("portrait phone clip") << QSize(1080, 1920) << 720 << "720p (405x720)";
}

void TestOutputSize::presetTexts()
{
    QFETCH(QSize, source);
    QFETCH(int, height);
    QFETCH(QString, text);

    // Presets are looked up by height, so each row's height must be one of the standard presets or
    // the QVERIFY below fails the row.
    const auto& presets = OutputSize::standardPresets();
    const auto preset =
        std::find_if(presets.begin(), presets.end(),
                     [&](const OutputSize::Preset& p) { return p.height == height; });
    QVERIFY(preset != presets.end());
    QCOMPARE(OutputSize::presetText(*preset, source), text);
}

void TestOutputSize::storedTargetChoice_data()
{
    QTest::addColumn<QSize>("target");
    QTest::addColumn<QSize>("source");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("height");

    // For 720 on this source the exact width is 1280, so the rows show a tolerance of one pixel:
    // 1279 and 1281 still count as 720p, while 1278 is custom; a stored height alone or the source
    // size itself counts as the original.
    const QSize fullHd(1920, 1080);
    QTest::newRow("nothing stored")
        << QSize(0, 0) << fullHd << int(OutputSize::Choice::Original) << 0;
    QTest::newRow("a standard height alone")
        << QSize(0, 720) << fullHd << int(OutputSize::Choice::Original) << 0;
    QTest::newRow("the source size") << fullHd << fullHd << int(OutputSize::Choice::Original) << 0;
    QTest::newRow("720p exactly") << QSize(1280, 720) << fullHd << int(OutputSize::Choice::Standard)
                                  << 720;
    QTest::newRow("one pixel narrower is still 720p")
        << QSize(1279, 720) << fullHd << int(OutputSize::Choice::Standard) << 720;
    QTest::newRow("one pixel wider is still 720p")
        << QSize(1281, 720) << fullHd << int(OutputSize::Choice::Standard) << 720;
    QTest::newRow("two pixels off is custom")
        << QSize(1278, 720) << fullHd << int(OutputSize::Choice::Custom) << 0;
    QTest::newRow("another ratio is custom")
        << QSize(1200, 720) << fullHd << int(OutputSize::Choice::Custom) << 0;
    QTest::newRow("a height with no preset")
        << QSize(1024, 576) << fullHd << int(OutputSize::Choice::Custom) << 0;
    // On a 4:3 source 240 * 640 / 480 = 320 exactly, so 320x240 is the 240p preset.
    QTest::newRow("4:3 at 240p") << QSize(320, 240) << QSize(640, 480)
                                 << int(OutputSize::Choice::Standard) << 240;
}

void TestOutputSize::storedTargetChoice()
{
    QFETCH(QSize, target);
    QFETCH(QSize, source);
    QFETCH(int, kind);
    QFETCH(int, height);

    // In every row the choice's height is 0 unless the kind is Standard.
    const OutputSize::Choice choice = OutputSize::chooseForTarget(target, source);
    QCOMPARE(int(choice.kind), kind);
    QCOMPARE(choice.height, height);
}

void TestOutputSize::keepRatioArithmetic_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("heightForWidth");
    QTest::addColumn<int>("widthForHeight");

    // 640 * 1080 / 1920 = 360; 640 * 1920 / 1080 = 1137.8, truncated to 1137.
    QTest::newRow("16:9") << QSize(1920, 1080) << 640 << 360 << 1137;
    // 481 * 480 / 640 = 360.75 gives 360; 481 * 640 / 480 = 641.3 gives 641.
    QTest::newRow("4:3 truncates") << QSize(640, 480) << 481 << 360 << 641;
    // Large sizes multiply in 64 bits before dividing.
    QTest::newRow("no overflow") << QSize(40000, 30000) << 100000 << 75000 << 133333;
    // A zero source size yields 0 in both directions rather than dividing by zero.
    QTest::newRow("empty source") << QSize(0, 0) << 480 << 0 << 0;
}

void TestOutputSize::keepRatioArithmetic()
{
    QFETCH(QSize, source);
    QFETCH(int, value);
    QFETCH(int, heightForWidth);
    QFETCH(int, widthForHeight);

    QCOMPARE(OutputSize::heightForWidth(value, source), heightForWidth);
    QCOMPARE(OutputSize::widthForHeight(value, source), widthForHeight);
}

void TestOutputSize::shownSize_data()
{
    QTest::addColumn<QSize>("packed");
    QTest::addColumn<bool>("keepRatio");
    QTest::addColumn<QSize>("shown");

    // Packed (0, 0) stands for the original and shows the source size; (0, 480) is a preset height
    // whose width is 480 * 1920 / 1080 = 853.3, truncated to 853.
    QTest::newRow("original") << QSize(0, 0) << true << QSize(1920, 1080);
    QTest::newRow("a preset") << QSize(0, 480) << true << QSize(853, 480);
    // With the ratio kept, the width 1000 is kept and the height becomes 1000 * 1080 / 1920 =
    // 562.5, truncated to 562; without it the stored size is shown as is.
    QTest::newRow("custom, fitted to the ratio") << QSize(1000, 1000) << true << QSize(1000, 562);
    QTest::newRow("custom, stretched") << QSize(1000, 1000) << false << QSize(1000, 1000);
}

void TestOutputSize::shownSize()
{
    QFETCH(QSize, packed);
    QFETCH(bool, keepRatio);
    QFETCH(QSize, shown);

    QCOMPARE(OutputSize::shownSize(packed, QSize(1920, 1080), keepRatio), shown);
}

void TestOutputSize::ribbonPositions()
{
    // A duration that is not a multiple of 10 shows the truncation.
    const qint64 duration = 10000000007LL;
    QList<qint64> positions;
    // The loop asks for positions with a growing count until a negative value ends the ribbon.
    for (int held = 0;; ++held) {
        const qint64 position = OutputSize::nextRibbonPosition(duration, held);
        if (position < 0)
            break;
        positions << position;
    }
    // Eleven positions run from 0 through the full duration in tenths; duration * k stays within
    // qint64, and k = 3 gives 3000000002, not a rounded value.
    QCOMPARE(positions.size(), 11);
    for (int k = 0; k <= 10; ++k)
        QCOMPARE(positions.at(k), duration * k / 10);
}

QTEST_APPLESS_MAIN(TestOutputSize)
#include "tst_outputsize.moc"
