// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "encoding/ffmpegencoderutils.h"
#include "encoding/videoencoderparameters.h"

#include <QTest>

#include <cmath>

namespace P = VideoEncoderParameters;

// The filter chain that fits the source into the output size and draws the
// watermark, and the rules that make an output size concrete and name the
// resize method.
class TestFFmpegEncoderUtils : public QObject
{
    Q_OBJECT
private slots:
    void filterChain_data();
    void filterChain();
    void outputSizes_data();
    void outputSizes();
    void unpackedSize_data();
    void unpackedSize();
    void settledResizeMethod_data();
    void settledResizeMethod();
};

void TestFFmpegEncoderUtils::filterChain_data()
{
    QTest::addColumn<QVariantMap>("parameters");
    // The filters that fit the picture into the output size.
    QTest::addColumn<QString>("resize");
    // What draws the watermark after them; empty without one.
    QTest::addColumn<QString>("watermark");

    const QSize hd(1280, 720);
    const QSize vga(640, 480);
    // Builds one row's parameter map. A null method leaves RESIZE_METHOD out entirely, which the
    // "no method" row relies on. Any non-null string, even an unknown one, is inserted.
    const auto map = [](const QSize& source, const QSize& target, const QString& method) {
        QVariantMap parameters {{P::SOURCE_SIZE, source}, {P::TARGET_SIZE, target}};
        if (!method.isNull())
            parameters.insert(P::RESIZE_METHOD, method);
        return parameters;
    };
    // Takes the map by value, so each watermarked row gets its own copy with the watermark path
    // added.
    const auto withWatermark = [](QVariantMap parameters, const QString& file) {
        parameters.insert(P::WATERMARK_FILE, file);
        return parameters;
    };
    // The two placeholders are the overlay's distance from the right edge and from the top, filled
    // in per row by arg().
    const QString wm = QStringLiteral("movie=\"/tmp/w.png\":f=png[wm];[p][wm]overlay=W-w-%1:%2");

    // Crop fills the height. At height 480, 1280x720 is 1280*480/720 = 853.3 wide, kept as 853,
    // and the crop then cuts 640x480 out of it.
    QTest::newRow("crop") << map(hd, vga, P::RESIZE_METHOD_CROP) << "scale=853:480,crop=640:480"
                          << "";
    // Pad fills the width. The height becomes 720*640/1280 = 360 rows, leaving (480-360)/2 = 60
    // rows of band above and below.
    QTest::newRow("pad") << map(hd, vga, P::RESIZE_METHOD_PAD) << "scale=640:360,pad=640:480:0:60"
                         << "";
    QTest::newRow("keep ratio") << map(hd, vga, P::RESIZE_METHOD_KEEP_RATIO) << "scale=640:480"
                                << "";
    // The pad moves the picture down by 60: the offset becomes 68, rounded up to 72.
    QTest::newRow("pad, watermark")
        << withWatermark(map(hd, vga, P::RESIZE_METHOD_PAD), "/tmp/w.png")
        << "scale=640:360,pad=640:480:0:60" << wm.arg(8).arg(72);
    // Cropping adds no border, so the mark stays 8 from the right and 8 from the top.
    QTest::newRow("crop, watermark")
        << withWatermark(map(hd, vga, P::RESIZE_METHOD_CROP), "/tmp/w.png")
        << "scale=853:480,crop=640:480" << wm.arg(8).arg(8);
    QTest::newRow("keep ratio, watermark")
        << withWatermark(map(hd, vga, P::RESIZE_METHOD_KEEP_RATIO), "/tmp/w.png") << "scale=640:480"
        << wm.arg(8).arg(8);
    // 480x480 fits 640x480 at full height, so it is padded by (640-480)/2 = 80 columns on each
    // side. The mark is then 80+8 = 88 columns from the frame's right edge, still 8 from the
    // picture's.
    QTest::newRow("pillarbox: padding at the sides")
        << withWatermark(map(QSize(480, 480), vga, P::RESIZE_METHOD_PAD), "/tmp/w.png")
        << "scale=480:480,pad=640:480:80:0" << wm.arg(88).arg(8);

    // The source size is the display size; a source stored with non-square
    // pixels is scaled to it even when nothing else changes.
    QTest::newRow("source equals target") << map(vga, vga, P::RESIZE_METHOD_PAD) << "scale=640:480"
                                          << "";
    // Equal sizes need no pad, so the watermark keeps its plain 8:8 offset.
    QTest::newRow("source equals target, watermark")
        << withWatermark(map(vga, vga, P::RESIZE_METHOD_PAD), "/tmp/w.png") << "scale=640:480"
        << wm.arg(8).arg(8);
    // Without RESIZE_METHOD the target is not applied at all, and the output keeps the 1280x720
    // source size.
    QTest::newRow("no method keeps the source size") << map(hd, vga, QString()) << "scale=1280:720"
                                                     << "";
    // An unrecognised method gives the same result as no method.
    QTest::newRow("unknown method, watermark")
        << withWatermark(map(hd, vga, "Stretch"), "/tmp/w.png") << "scale=1280:720"
        << wm.arg(8).arg(8);
    // 1280x720 and 640x360 are both 16:9, so pad adds no border and only the scale remains.
    QTest::newRow("pad, same aspect ratio, watermark")
        << withWatermark(map(hd, QSize(640, 360), P::RESIZE_METHOD_PAD), "/tmp/w.png")
        << "scale=640:360" << wm.arg(8).arg(8);
    // In the same way, crop has nothing to cut when the shapes match.
    QTest::newRow("crop, same aspect ratio")
        << map(hd, QSize(640, 360), P::RESIZE_METHOD_CROP) << "scale=640:360"
        << "";

    // A target with a zero side stands for the source size, whatever the method.
    QTest::newRow("0x0 target is the source size")
        << map(hd, QSize(0, 0), P::RESIZE_METHOD_PAD) << "scale=1280:720"
        << "";
    QTest::newRow("target without width is the source size")
        << map(hd, QSize(0, 480), P::RESIZE_METHOD_KEEP_RATIO) << "scale=1280:720"
        << "";
    // A negative side is handled like a zero one.
    QTest::newRow("negative target side is the source size")
        << map(hd, QSize(640, -1), P::RESIZE_METHOD_KEEP_RATIO) << "scale=1280:720"
        << "";
    // A map with neither TARGET_SIZE nor RESIZE_METHOD keeps the source size.
    QTest::newRow("no target is the source size")
        << QVariantMap {{P::SOURCE_SIZE, hd}} << "scale=1280:720"
        << "";
    // 4:2:0 pictures have no odd sides.
    QTest::newRow("an odd target is made even")
        << map(hd, QSize(321, 241), P::RESIZE_METHOD_KEEP_RATIO) << "scale=320:240"
        << "";
    // The 0x0 target resolves to 641x361 made even, which is 640x360. At height 360 the source is
    // 641*360/361 = 639.2 wide, kept as 639. The one spare column gives a left offset of
    // (640-639)/2 = 0.
    QTest::newRow("an odd source is fitted into the even size")
        << map(QSize(641, 361), QSize(0, 0), P::RESIZE_METHOD_PAD)
        << "scale=639:360,pad=640:360:0:0"
        << "";

    // The option parser drops one level of backslashes and the filter graph
    // parser another, so a colon needs two and a graph character three.
    QTest::newRow("colons in the watermark path")
        << withWatermark(map(vga, vga, P::RESIZE_METHOD_PAD), "C:/a:b/w.png") << "scale=640:480"
        << "movie=\"C\\\\:/a\\\\:b/w.png\":f=png[wm];[p][wm]overlay=W-w-8:8";
    // In the expected text, each of ' [ ] , ; gets three backslashes, = gets two like the colon,
    // and the path's own single backslash becomes four.
    QTest::newRow("graph characters in the watermark path")
        << withWatermark(map(vga, vga, P::RESIZE_METHOD_PAD), "/t/it's [a],b;c=d\\e.png")
        << "scale=640:480"
        << "movie=\"/t/it\\\\\\'s \\\\\\[a\\\\\\]\\\\\\,b\\\\\\;c\\\\=d\\\\\\\\e.png\":f=png[wm];"
           "[p][wm]overlay=W-w-8:8";
    // Inside the quoted path each double quote is tripled, the same rule
    // TestFormatBuilders::argumentLists applies to the quoted input path.
    QTest::newRow("double quote in the watermark path")
        << withWatermark(map(vga, vga, P::RESIZE_METHOD_PAD), "/t/\"w\".png") << "scale=640:480"
        << "movie=\"/t/\"\"\"w\"\"\".png\":f=png[wm];[p][wm]overlay=W-w-8:8";
}

void TestFFmpegEncoderUtils::filterChain()
{
    QFETCH(QVariantMap, parameters);
    QFETCH(QString, resize);
    QFETCH(QString, watermark);

    // Interlaced pictures are deinterlaced before anything is scaled, and
    // every output has square pixels.
    QString chain =
        QStringLiteral("bwdif=mode=send_frame:deint=interlaced,%1,setsar=1").arg(resize);
    // The watermark graph reads the resize chain's output through the label [p], so the label and
    // a semicolon join the two graphs.
    if (!watermark.isEmpty())
        chain += QStringLiteral("[p];") + watermark;
    // The arguments already in the list must stay in front: applyFilters only appends after them.
    const QStringList before {QStringLiteral("-y"), QStringLiteral("-i"), QStringLiteral("in")};
    QStringList arguments = before;
    applyFilters(parameters, arguments);
    // A fixed audio filter, aresample with async=1, follows the video chain in every row.
    const QStringList expected = before +
        QStringList {QStringLiteral("-vf"), chain, QStringLiteral("-af"),
                     QStringLiteral("aresample=async=1")};
    QCOMPARE(arguments, expected);
}

void TestFFmpegEncoderUtils::outputSizes_data()
{
    // The size requested of outputSize. The source passed in outputSizes is 3x7, used only to
    // check that the problem text names it.
    QTest::addColumn<QSize>("wanted");
    QTest::addColumn<QString>("extension");
    // Empty: the format cannot make it.
    QTest::addColumn<QSize>("made");

    QTest::newRow("ordinary") << QSize(640, 360) << "webm" << QSize(640, 360);
    QTest::newRow("odd sides rounded down") << QSize(641, 361) << "m4v" << QSize(640, 360);
    QTest::newRow("narrowest Theora decodes") << QSize(18, 2) << "ogv" << QSize(18, 2);
    // The 18x2 row shows that 18 columns are enough for Theora, so 16x16 grows to 18 wide and, to
    // stay square, 18 high.
    QTest::newRow("16x16 grown for Theora") << QSize(16, 16) << "ogv" << QSize(18, 18);
    QTest::newRow("16x16 kept by VP8") << QSize(16, 16) << "webm" << QSize(16, 16);
    // AV1 gets a 64-pixel floor here. For 7x5, 64*7/5 = 89.6 becomes 90, and 90/64 is 0.45 % wider
    // than 7/5, inside the 1 % allowed.
    QTest::newRow("16x16 grown for AV1") << QSize(16, 16) << "av1.mp4" << QSize(64, 64);
    QTest::newRow("2x2 kept by H.264") << QSize(2, 2) << "mp4" << QSize(2, 2);
    QTest::newRow("7x5 at its ratio for AV1") << QSize(7, 5) << "av1.mp4" << QSize(90, 64);
    // 64*19/11 = 110.5 becomes 110, and 110/64 is about 0.5 % narrower than 19/11.
    QTest::newRow("19x11 at its ratio for AV1") << QSize(19, 11) << "av1.mp4" << QSize(110, 64);
    // Made even, 18x12 and 6x4 would be 7 % wider than 7x5.
    QTest::newRow("7x5 at its ratio for Theora") << QSize(7, 5) << "ogv" << QSize(28, 20);
    // With no minimum to meet, doubling gives exactly 7:5.
    QTest::newRow("7x5 made even at its ratio") << QSize(7, 5) << "vp9.webm" << QSize(14, 10);
    // 18x10 would be 4 % wider.
    QTest::newRow("19x11 made even at its ratio") << QSize(19, 11) << "m4v" << QSize(24, 14);
    // 1x1 grows to 2x2, the least even size.
    QTest::newRow("1x1 grown to 4:2:0's least") << QSize(1, 1) << "m4v" << QSize(2, 2);
    // No size is offered for this shape, so outputSizes checks only the problem text.
    QTest::newRow("a strip AV1 would make too long") << QSize(2, 600) << "av1.mp4" << QSize();
    // A zero width likewise yields an empty made size.
    QTest::newRow("no width") << QSize(0, 1000) << "webm" << QSize();
}

void TestFFmpegEncoderUtils::outputSizes()
{
    QFETCH(QSize, wanted);
    QFETCH(QString, extension);
    QFETCH(QSize, made);
    // outputSizeProblem must be empty exactly when a size can be made; this pairing is checked
    // before anything else.
    const QString problem = outputSizeProblem(QSize(3, 7), wanted, extension);
    QCOMPARE(problem.isEmpty(), !made.isEmpty());
    if (made.isEmpty()) {
        // Named by the source's own size.
        QVERIFY2(problem.contains(QStringLiteral("3x7")), qPrintable(problem));
        return;
    }
    // smallestOutputSize gives the format's floor, which outputSize applies to the wanted size.
    QCOMPARE(outputSize(wanted, smallestOutputSize(extension)), made);
    const double ratio = double(wanted.width()) / wanted.height();
    // The width-to-height ratio of the made size may differ from the wanted one by at most 1 %.
    QVERIFY(std::abs(double(made.width()) / made.height() / ratio - 1) <= 0.01);
    // The filter chain makes it.
    QStringList arguments;
    // The list starts empty, so applyFilters puts "-vf" at index 0 and the chain at index 1, which
    // is read below. With TARGET_FORMAT given, the chain itself must reach the made size.
    applyFilters({{P::SOURCE_SIZE, wanted},
                  {P::TARGET_SIZE, wanted},
                  {P::TARGET_FORMAT, extension},
                  {P::RESIZE_METHOD, P::RESIZE_METHOD_PAD}},
                 arguments);
    // The picture ends at that size, padded where the ratio is off.
    const QString chain = arguments.value(1);
    // When the shape needs no border the chain ends at the scale filter, so that filter must carry
    // the size.
    const QString last = chain.contains(QLatin1String("pad=")) ? "pad" : "scale";
    QVERIFY2(
        chain.contains(QStringLiteral("%1=%2:%3").arg(last).arg(made.width()).arg(made.height())),
        qPrintable(chain));
}

void TestFFmpegEncoderUtils::unpackedSize_data()
{
    // A packed size with a zero side is filled in from the source.
    QTest::addColumn<QSize>("packed");
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QSize>("unpacked");

    QTest::newRow("original") << QSize(0, 0) << QSize(1280, 720) << QSize(1280, 720);
    // From 1280x720 at height 480 the width is 1280*480/720 = 853.3, kept as 853.
    QTest::newRow("standard height") << QSize(0, 480) << QSize(1280, 720) << QSize(853, 480);
    // The height may exceed the source's: 640*1080/480 = 1440 wide.
    QTest::newRow("standard height above the source")
        << QSize(0, 1080) << QSize(640, 480) << QSize(1440, 1080);
    QTest::newRow("explicit") << QSize(500, 300) << QSize(1280, 720) << QSize(500, 300);
}

void TestFFmpegEncoderUtils::unpackedSize()
{
    QFETCH(QSize, packed);
    QFETCH(QSize, source);
    QFETCH(QSize, unpacked);
    QCOMPARE(unpackSize(packed, source), unpacked);
}

void TestFFmpegEncoderUtils::settledResizeMethod_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QSize>("target");
    QTest::addColumn<QString>("method");
    // The method settleResizeMethod leaves in the map.
    QTest::addColumn<QString>("settled");

    const QString pad = P::RESIZE_METHOD_PAD;
    const QString crop = P::RESIZE_METHOD_CROP;
    const QString keep = P::RESIZE_METHOD_KEEP_RATIO;
    // A 0x0 target means the source size, so there is nothing to letterbox and the method becomes
    // keep ratio.
    QTest::newRow("source size, letterbox") << QSize(320, 240) << QSize(0, 0) << pad << keep;
    QTest::newRow("source size given, crop") << QSize(320, 240) << QSize(320, 240) << crop << keep;
    // 480x360 is 4:3 like 320x240, so padding adds nothing.
    QTest::newRow("the source's shape, letterbox")
        << QSize(320, 240) << QSize(480, 360) << pad << keep;
    // 1920x1080 and 1280x720 are both 16:9, and so is the low MP4's 640x360.
    QTest::newRow("the source's shape, larger than the low MP4")
        << QSize(1280, 720) << QSize(1920, 1080) << crop << keep;
    // 320x180 is 16:9 and the source is 4:3, so pad and crop still change the picture.
    QTest::newRow("another shape, letterbox") << QSize(320, 240) << QSize(320, 180) << pad << pad;
    QTest::newRow("another shape, crop") << QSize(320, 240) << QSize(320, 180) << crop << crop;
    // Odd sides are made even, which changes the shape a little.
    QTest::newRow("odd source at its size") << QSize(321, 241) << QSize(0, 0) << pad << pad;
    // 854x480 is not resized, but its low MP4 at 640x358 is, to another shape.
    QTest::newRow("source size, the low MP4 of another shape")
        << QSize(854, 480) << QSize(0, 0) << crop << crop;
    // Without a source size the method stays as asked.
    QTest::newRow("source size unknown") << QSize() << QSize(320, 240) << pad << pad;
}

void TestFFmpegEncoderUtils::settledResizeMethod()
{
    QFETCH(QSize, source);
    QFETCH(QSize, target);
    QFETCH(QString, method);
    QFETCH(QString, settled);

    // For the invalid-source row, SOURCE_SIZE is left out of the map rather than stored as an
    // invalid QSize.
    QVariantMap parameters {{P::TARGET_SIZE, target}, {P::RESIZE_METHOD, method}};
    if (source.isValid())
        parameters.insert(P::SOURCE_SIZE, source);
    // The settled result goes into a copy, so the parameters below are still filtered with the
    // method as asked.
    QVariantMap settledParameters = parameters;
    settleResizeMethod(settledParameters);
    QCOMPARE(settledParameters.value(P::RESIZE_METHOD).toString(), settled);
    // The filter comparison runs only when a source size is given and the method asked for is not
    // already keep ratio.
    if (!source.isValid() || method == P::RESIZE_METHOD_KEEP_RATIO)
        return;

    // The filters of the method asked for and of keeping the ratio, at the
    // size of the outputs and at the low MP4's: the same exactly when settled.
    QVariantMap keeping = parameters;
    keeping.insert(P::RESIZE_METHOD, P::RESIZE_METHOD_KEEP_RATIO);
    bool same = true;
    // Two sizes are checked: the full output at its even target size and the low MP4's. A method
    // may settle only if it matches keep ratio at both, as the 854x480 row shows.
    for (const QSize& size : {evenSize(resolveTargetSize(parameters)), lowMpeg4Size(parameters)}) {
        QStringList asked;
        applyFilters(parameters, asked, size);
        QStringList kept;
        applyFilters(keeping, kept, size);
        same = same && asked == kept;
    }
    // Settling to keep ratio must happen exactly when the two filter lists matched at both sizes.
    QCOMPARE(same, settled == P::RESIZE_METHOD_KEEP_RATIO);
}

// No application object is created: these tests call plain functions and wait for nothing.
QTEST_APPLESS_MAIN(TestFFmpegEncoderUtils)
#include "tst_ffmpegencoderutils.moc"
