// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "encoding/videoencoderparameters.h"
#include "temporaryfolder.h"
#include "video/posterrenderer.h"

#include <QDir>
#include <QPainter>
#include <QTest>

namespace {
// A 4:3 poster of three vertical bands: red, green, blue from left to right,
// with a white top and bottom quarter, so that a crop shows which part of the
// poster reached the picture.
QImage bandedPoster()
{
    QImage poster(400, 300, QImage::Format_ARGB32);
    QPainter painter(&poster);
    painter.fillRect(0, 0, 400, 300, Qt::white);
    painter.fillRect(0, 75, 133, 150, Qt::red);
    painter.fillRect(133, 75, 134, 150, Qt::green);
    painter.fillRect(267, 75, 133, 150, Qt::blue);
    return poster;
}

QColor pixel(const QImage& image, int x, int y)
{
    return QColor(image.pixel(x, y));
}
} // namespace

// The poster as the page shows it: cropped or letterboxed into the output size.
class TestPosterRenderer : public QObject
{
    Q_OBJECT
private slots:
    void cropDrawsTheMiddleBandOverTheWholePicture();
    void letterboxLeavesBlackBarsAtTheSides();
    void degenerateInputs_data();
    void degenerateInputs();
    void pictureFiles_data();
    void pictureFiles();
};

void TestPosterRenderer::cropDrawsTheMiddleBandOverTheWholePicture()
{
    const QImage poster =
        resizePoster(bandedPoster(), QSize(320, 180), VideoEncoderParameters::RESIZE_METHOD_CROP);
    QCOMPARE(poster.size(), QSize(320, 180));
    // The band taken is 400 x 225 from y = 38: the white quarters are cut to
    // 37 rows each, which become 30 rows of the 180.
    QCOMPARE(pixel(poster, 160, 5), QColor(Qt::white));
    QCOMPARE(pixel(poster, 160, 174), QColor(Qt::white));
    QCOMPARE(pixel(poster, 5, 90), QColor(Qt::red));
    QCOMPARE(pixel(poster, 160, 90), QColor(Qt::green));
    QCOMPARE(pixel(poster, 314, 90), QColor(Qt::blue));
    // Nothing of the black background is left anywhere at the edges.
    for (const QPoint& corner : {QPoint(0, 0), QPoint(319, 0), QPoint(0, 179), QPoint(319, 179)})
        QVERIFY(pixel(poster, corner.x(), corner.y()) != QColor(Qt::black));
}

void TestPosterRenderer::letterboxLeavesBlackBarsAtTheSides()
{
    for (const QString& method : {VideoEncoderParameters::RESIZE_METHOD_PAD,
                                  VideoEncoderParameters::RESIZE_METHOD_KEEP_RATIO}) {
        const QImage poster = resizePoster(bandedPoster(), QSize(320, 180), method);
        QCOMPARE(poster.size(), QSize(320, 180));
        // 240 x 180 centred: bars of 40 columns at each side.
        QCOMPARE(pixel(poster, 0, 90), QColor(Qt::black));
        QCOMPARE(pixel(poster, 38, 90), QColor(Qt::black));
        QCOMPARE(pixel(poster, 281, 90), QColor(Qt::black));
        QCOMPARE(pixel(poster, 319, 90), QColor(Qt::black));
        QCOMPARE(pixel(poster, 45, 90), QColor(Qt::red));
        QCOMPARE(pixel(poster, 160, 90), QColor(Qt::green));
        QCOMPARE(pixel(poster, 274, 90), QColor(Qt::blue));
        // The whole height of the poster is there, white quarters included.
        QCOMPARE(pixel(poster, 160, 2), QColor(Qt::white));
        QCOMPARE(pixel(poster, 160, 177), QColor(Qt::white));
    }
}

void TestPosterRenderer::degenerateInputs_data()
{
    QTest::addColumn<QImage>("source");
    QTest::addColumn<QSize>("target");
    QTest::addColumn<bool>("nullResult");

    // An unreadable custom poster arrives as a null image.
    QTest::newRow("null poster gives black") << QImage() << QSize(64, 36) << false;
    QTest::newRow("zero width gives nothing") << bandedPoster() << QSize(0, 36) << true;
    QTest::newRow("zero height gives nothing") << bandedPoster() << QSize(64, 0) << true;
}

void TestPosterRenderer::degenerateInputs()
{
    QFETCH(QImage, source);
    QFETCH(QSize, target);
    QFETCH(bool, nullResult);

    const QImage poster = resizePoster(source, target, VideoEncoderParameters::RESIZE_METHOD_PAD);
    QCOMPARE(poster.isNull(), nullResult);
    if (!nullResult) {
        QCOMPARE(poster.size(), target);
        for (int y = 0; y < poster.height(); ++y)
            for (int x = 0; x < poster.width(); ++x)
                QCOMPARE(pixel(poster, x, y), QColor(Qt::black));
    }
}

void TestPosterRenderer::pictureFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("contents");
    // Empty when the picture is read; otherwise the reason the text gives.
    QTest::addColumn<QString>("reason");

    QTest::newRow("a picture") << "poster.png" << QByteArray() << "";
    QTest::newRow("no picture") << "poster.png" << QByteArray("text, not pixels")
                                << "Unsupported image format";
    QTest::newRow("an empty file") << "empty.jpg" << QByteArray("") << "Unsupported image format";
    QTest::newRow("no such file") << "gone.png" << QByteArray() << "No such file or directory";
    QTest::newRow("a folder") << "folder.png" << QByteArray() << "file to open is a directory";
}

// A poster picture chosen by the user, read with the reason it cannot be and
// its file's name.
void TestPosterRenderer::pictureFiles()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, contents);
    QFETCH(QString, reason);

    TemporaryFolder folder;
    const QString path = folder.filePath(name);
    if (QTest::currentDataTag() == QLatin1String("a picture"))
        QVERIFY(bandedPoster().save(path));
    else if (QTest::currentDataTag() == QLatin1String("a folder"))
        QVERIFY(QDir().mkpath(path));
    else if (!contents.isNull())
        QVERIFY(!folder.writeFile(name, contents).isEmpty());

    QString error = QStringLiteral("untouched");
    const QImage picture = readPosterPicture(path, &error);
    if (reason.isEmpty()) {
        QCOMPARE(picture.size(), QSize(400, 300));
        QCOMPARE(pixel(picture, 200, 150), QColor(Qt::green));
        QCOMPARE(error, QStringLiteral("untouched"));
    } else {
        QVERIFY(picture.isNull());
        QCOMPARE(error, QStringLiteral("The picture '%1' cannot be read: %2.").arg(path, reason));
    }
}

QTEST_GUILESS_MAIN(TestPosterRenderer)
#include "tst_posterrenderer.moc"
