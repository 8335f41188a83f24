// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "encoding/webformat.h"

#include <QTest>

// The names are those of stored project files, cache files and published
// pages: a change here would lose what users already have.
class TestWebFormat : public QObject
{
    Q_OBJECT
private slots:
    void table_data();
    void table();
    void order();
    void unknownNames_data();
    void unknownNames();
};

void TestWebFormat::table_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("mimeType");
    QTest::addColumn<QString>("addressKey");
    QTest::addColumn<bool>("playsInFlash");

    // Each row gives a key with its short name, file extension, MIME type, settings key and
    // whether Flash plays it; MP4 is the only row marked for Flash, so flashPlayedFormat must
    // answer to it alone.
    QTest::newRow("AV1") << "AV1"
                         << "av1"
                         << "av1.mp4"
                         << "video/mp4"
                         << "VideoAv1Uri" << false;
    QTest::newRow("VP9") << "VP9"
                         << "vp9"
                         << "vp9.webm"
                         << "video/webm"
                         << "VideoVp9Uri" << false;
    // Key, name and extension all differ here (Mpeg4, mp4, m4v), so a lookup that mixed up these
    // fields would fail on this row.
    QTest::newRow("MP4") << "Mpeg4"
                         << "mp4"
                         << "m4v"
                         << "video/mp4"
                         << "VideoMpeg4Uri" << true;
    QTest::newRow("WebM") << "WebM"
                          << "webm"
                          << "webm"
                          << "video/webm; codecs=\"vp8, vorbis\""
                          << "VideoWebMUri" << false;
    QTest::newRow("Theora") << "Theora"
                            << "ogv"
                            << "ogv"
                            << "video/ogg; codecs=\"theora, vorbis\""
                            << "VideoTheoraUri" << false;
    // The MIME type is shared with AV1 and MP4, and the extension mp4 equals MP4's name, so only
    // key and name single this format out.
    QTest::newRow("low-resolution MP4") << "LowMpeg"
                                        << "lowmp4"
                                        << "mp4"
                                        << "video/mp4"
                                        << "VideoLowMpeg4Uri" << false;
}

void TestWebFormat::table()
{
    QFETCH(QString, key);
    QFETCH(QString, name);
    QFETCH(QString, extension);
    QFETCH(QString, mimeType);
    QFETCH(QString, addressKey);
    QFETCH(bool, playsInFlash);

    // Pointers are compared, so both lookups must return the very same table entry, not an equal
    // one.
    const WebFormat* format = findWebFormat(key);
    QVERIFY(format);
    QCOMPARE(findWebFormatByName(name), format);
    QCOMPARE(format->key, key);
    QCOMPARE(format->name, name);
    QCOMPARE(format->extension, extension);
    QCOMPARE(format->mimeType, mimeType);
    QCOMPARE(format->addressKey, addressKey);
    QVERIFY(!format->label.isEmpty());
    QCOMPARE(format->playsInFlash, playsInFlash);
    // Pointer identity again: flashPlayedFormat must hand back the table's own MP4 entry and no
    // other.
    QCOMPARE(&flashPlayedFormat() == format, playsInFlash);
}

void TestWebFormat::order()
{
    QStringList keys;
    // webFormats is walked in its own order, and that order is checked exactly.
    for (const WebFormat& format : webFormats())
        keys << format.key;
    // The smallest file first; the classic formats keep their order.
    QCOMPARE(keys, (QStringList {"AV1", "VP9", "Mpeg4", "WebM", "Theora", "LowMpeg"}));
}

void TestWebFormat::unknownNames_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << QString();
    // Lookups are case-sensitive: webM finds neither the key nor the name WebM.
    QTest::newRow("other case") << "webM";
    QTest::newRow("Flash has no encoder") << "Flash";
    // An extension is not a name: m4v finds nothing, though MP4 uses it.
    QTest::newRow("extension") << "m4v";
}

void TestWebFormat::unknownNames()
{
    QFETCH(QString, text);
    // Each unknown text, the empty one included, gives a null pointer from both lookups.
    QCOMPARE(findWebFormat(text), nullptr);
    QCOMPARE(findWebFormatByName(text), nullptr);
}

// QTEST_GUILESS_MAIN creates only a QCoreApplication, enough for a lookup table.
QTEST_GUILESS_MAIN(TestWebFormat)
#include "tst_webformat.moc"
