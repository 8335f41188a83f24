// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/webmcodecs.h"
#include "temporaryfolder.h"
#include "testmedia.h"

#include <QJsonObject>
#include <QTest>
#include <QtEndian>

#include <cstring>

// The codecs named in a published page's VP9 source type, read from the WebM
// file: built element trees for each branch of the reader, and files made by
// the real ffmpeg checked against what ffprobe says of them.
class TestWebmCodecs : public QObject
{
    Q_OBJECT
private slots:
    void head_data();
    void head();
    void encodedFiles_data();
    void encodedFiles();
    void files();
};

namespace {
// Keeps only the low eight bits of each int, so a test can write raw bytes such as a block's
// header inline.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray result;
    for (const int value : values)
        result.append(char(value));
    return result;
}

// Writes an element id big-endian with no leading zero bytes, so 0x1A45DFA3 gives four bytes and
// 0xA3 gives one. The id's own length marker is already part of the value, and a value of 0 gives
// no bytes.
QByteArray id(quint32 value)
{
    QByteArray result;
    for (; value; value >>= 8)
        result.prepend(char(value & 0xff));
    return result;
}

// A size in eight bytes, as muxers that patch sizes later write them.
QByteArray wideSize(quint64 size)
{
    QByteArray result(8, '\0');
    // Bit 56 makes the first byte 0x01, the EBML marker for a size that takes seven more bytes.
    // For example, 300 becomes 01 00 00 00 00 00 01 2C.
    qToBigEndian<quint64>(size | (quint64(1) << 56), result.data());
    return result;
}

QByteArray element(quint32 elementId, const QByteArray& payload, bool wide = false)
{
    // A one-byte size is 0x80 plus the length, which works up to 126. At 127 the byte would be
    // 0xff, which EBML reads as an unknown size, the form that open writes on purpose. Longer
    // payloads, and any caller that passes wide, take the eight-byte form.
    const QByteArray size = wide || payload.size() > 126 ? wideSize(payload.size())
                                                         : bytes({0x80 | int(payload.size())});
    return id(elementId) + size + payload;
}

// An element of unknown size, as a live stream writes its segment and
// clusters.
QByteArray open(quint32 elementId, const QByteArray& payload)
{
    // The single 0xff byte is the size, so the payload runs on through whatever follows, with no
    // length to check it against.
    return id(elementId) + bytes({0xff}) + payload;
}

QByteArray unsignedElement(quint32 elementId, quint64 value)
{
    QByteArray payload;
    // A do-while, so zero still gets one 0x00 byte. For example, 1000000 becomes the three bytes
    // 0F 42 40.
    do {
        payload.prepend(char(value & 0xff));
        value >>= 8;
    } while (value);
    return element(elementId, payload);
}

QByteArray floatElement(quint32 elementId, double value)
{
    quint64 bits;
    // Copies the double's bits instead of converting the value, so the payload is the eight-byte
    // IEEE float, big-endian.
    memcpy(&bits, &value, sizeof bits);
    QByteArray payload(8, '\0');
    qToBigEndian<quint64>(bits, payload.data());
    return element(elementId, payload);
}

QByteArray header(const QByteArray& docType = "webm")
{
    // Every built file starts with this head, which names its document type; the Matroska row
    // changes only this name.
    return element(0x1A45DFA3, unsignedElement(0x4286, 1) + element(0x4282, docType));
}

QByteArray info(double milliseconds)
{
    // Holds a scale of 1000000 and the length in milliseconds as a float. Leaving this element out
    // gives the no-duration row.
    return element(0x1549A966,
                   unsignedElement(0x2AD7B1, 1000000) + floatElement(0x4489, milliseconds));
}

QByteArray videoTrack(int number, int width, int height, quint64 nanosecondsPerPicture,
                      const QByteArray& codec = "V_VP9")
{
    QByteArray fields =
        unsignedElement(0xD7, number) + unsignedElement(0x83, 1) + element(0x86, codec);
    // Zero leaves the per-picture duration out entirely, which is how the no-picture-rate row is
    // built.
    if (nanosecondsPerPicture)
        fields += unsignedElement(0x23E383, nanosecondsPerPicture);
    fields += element(0xE0, unsignedElement(0xB0, width) + unsignedElement(0xBA, height));
    return element(0xAE, fields);
}

QByteArray audioTrack(int number, const QByteArray& codec = "A_OPUS")
{
    // The type here is 2, against 1 in videoTrack. The nineteen 'O' bytes only fill the codec data
    // element.
    return element(0xAE,
                   unsignedElement(0xD7, number) + unsignedElement(0x83, 2) + element(0x86, codec) +
                       element(0x63A2, QByteArray(19, 'O')));
}

QByteArray tracks(const QByteArray& entries)
{
    return element(0x1654AE6B, entries);
}

// The first bytes of a VP9 key frame of the profile; profiles 2 and 3 say
// whether their samples have 12 bits.
QByteArray keyFrame(int profile, bool twelveBits = false)
{
    // Trace for profile 0: bits 10, then profile bits 0 and 0, then four zero bits and the 24-bit
    // sync code make 32 bits. Shifted to the top, the frame starts 80 49 83 42; for profile 1 it
    // starts A0 instead.
    quint64 bits = 2; // frame marker
    // The profile's low bit comes before its high bit.
    bits = (bits << 1) | (profile & 1);
    bits = (bits << 1) | (profile >> 1);
    int count = 4;
    // Profile 3 carries one extra zero bit, so its sync code starts one bit later.
    if (profile == 3) {
        bits <<= 1;
        ++count;
    }
    bits <<= 4; // shows a new key frame, not error resilient
    count += 4;
    bits = (bits << 24) | 0x498342;
    count += 24;
    // Only profiles 2 and 3 have the bit-depth bit, placed right after the sync code; twelveBits
    // sets it.
    if (profile >= 2) {
        bits = (bits << 1) | (twelveBits ? 1 : 0);
        ++count;
    }
    // Moves the bits to the top of the 64, so the fields start at the first byte whatever count
    // reached (at most 34, for profile 3).
    bits <<= 64 - count;
    QByteArray picture(8, '\0');
    qToBigEndian<quint64>(bits, picture.data());
    // The trailing 0x55 bytes give the picture a body; rows that cut the picture use left on the
    // whole result.
    return picture + QByteArray(24, '\x55');
}

QByteArray simpleBlock(int track, const QByteArray& picture, int flags = 0x80)
{
    // The header is the track number as a one-byte vint (so at most 127), a zero 16-bit time, then
    // flags. The laced row passes 0x82 instead of 0x80.
    return element(0xA3, bytes({0x80 | track, 0, 0, flags}) + picture);
}

QByteArray cluster(const QByteArray& blocks)
{
    // The cluster's timestamp 0 comes ahead of the blocks.
    return element(0x1F43B675, unsignedElement(0xE7, 0) + blocks);
}

QByteArray file(const QByteArray& segmentPayload)
{
    // The segment always uses the eight-byte size.
    return header() + element(0x18538067, segmentPayload, true);
}

// A 10 s file of one VP9 track and one Opus track, with the key frame given.
QByteArray vp9File(int width, int height, quint64 nanosecondsPerPicture,
                   const QByteArray& picture = keyFrame(0))
{
    // The audio block comes first in the cluster, so the reader has to pass over another track's
    // block before it finds the picture.
    return file(info(10000) +
                tracks(videoTrack(1, width, height, nanosecondsPerPicture) + audioTrack(2)) +
                cluster(simpleBlock(2, QByteArray(40, 'a')) + simpleBlock(1, picture)));
}

// Nanoseconds per picture: 40000000 is 25 pictures a second and 20000000 is 50.
const quint64 At25 = 40000000;
const quint64 At50 = 20000000;
} // namespace

void TestWebmCodecs::head_data()
{
    QTest::addColumn<QByteArray>("head");
    // The whole file's size; 0 for the head's own.
    QTest::addColumn<qint64>("fileSize");
    QTest::addColumn<QString>("codecs");

    // Kept so later rows can damage or cut it.
    const QByteArray hd = vp9File(1280, 720, At25);
    QTest::newRow("720p at 25 a second: level 3.1") << hd << qint64(0) << "vp09.00.31.08, opus";
    // The same picture at 50 a second doubles the row above's sample rate, which moves it from 3.1
    // to 4.0.
    QTest::newRow("720p at 50 a second: level 4.0")
        << vp9File(1280, 720, At50) << qint64(0) << "vp09.00.40.08, opus";
    QTest::newRow("320x240: level 2.0")
        << vp9File(320, 240, At25) << qint64(0) << "vp09.00.20.08, opus";
    // 2100x100 holds far fewer pixels than 720p, yet it gets 720p's level from its long side
    // alone.
    QTest::newRow("a long side raises the level")
        << vp9File(2100, 100, At25) << qint64(0) << "vp09.00.31.08, opus";
    // 10 s of 320x240 in 4.5 MB is 3.6 Mbit/s, more than level 2.0 allows.
    QTest::newRow("the bit rate raises the level")
        << vp9File(320, 240, At25) << qint64(4500000) << "vp09.00.21.08, opus";
    QTest::newRow("profile 1") << vp9File(320, 240, At25, keyFrame(1)) << qint64(0)
                               << "vp09.01.20.08, opus";
    QTest::newRow("profile 2, 10 bits")
        << vp9File(320, 240, At25, keyFrame(2)) << qint64(0) << "vp09.02.20.10, opus";
    QTest::newRow("profile 3, 12 bits")
        << vp9File(320, 240, At25, keyFrame(3, true)) << qint64(0) << "vp09.03.20.12, opus";
    // Audio is listed first, so opus comes first in the string: the order follows the tracks
    // element, not which track is video.
    QTest::newRow("tracks in file order")
        << file(info(10000) + tracks(audioTrack(1) + videoTrack(2, 320, 240, At25)) +
                cluster(simpleBlock(2, keyFrame(0))))
        << qint64(0) << "opus, vp09.00.20.08";
    // 0xA0 wraps an 0xA1 block whose header is track 1 (0x81), time zero and flags zero, so the
    // picture must also be found outside a simple block.
    QTest::newRow("picture in a block group")
        << file(info(10000) + tracks(videoTrack(1, 320, 240, At25)) +
                cluster(element(0xA0, element(0xA1, bytes({0x81, 0, 0, 0}) + keyFrame(0)))))
        << qint64(0) << "vp09.00.20.08";
    // open gives the segment and the cluster no size, so both run to the end of the bytes.
    QTest::newRow("live stream: segment and cluster of unknown size") << header() +
            open(0x18538067,
                 info(10000) + tracks(videoTrack(1, 320, 240, At25)) +
                     open(0x1F43B675, simpleBlock(1, keyFrame(0)))) << qint64(0)
                                                                      << "vp09.00.20.08";
    // Only the head of a long file is read: its cluster goes on past it.
    const QByteArray longFile = file(info(10000) + tracks(videoTrack(1, 1280, 720, At25)) +
                                     cluster(simpleBlock(1, keyFrame(0) + QByteArray(3000, 'v')) +
                                             simpleBlock(1, QByteArray(3000, 'w'))));
    // Cuts two bytes before the 'w' run, inside the second block's four-byte header, while
    // fileSize gives the whole file's length for the bit rate.
    QTest::newRow("head of a longer file")
        << longFile.left(longFile.indexOf(QByteArray(3000, 'w')) - 2) << qint64(longFile.size())
        << "vp09.00.31.08";
    // With no video track, only opus is named.
    QTest::newRow("sound alone") << file(info(1000) + tracks(audioTrack(1))) << qint64(0) << "opus";

    // Whatever the reader cannot name leaves the type bare.
    QTest::newRow("Matroska, not WebM")
        << header("matroska") + element(0x18538067, info(10000) + tracks(audioTrack(1)))
        << qint64(0) << "";
    // VP8 video next to Opus still gives an empty string: one codec the reader cannot name empties
    // the whole type.
    QTest::newRow("VP8") << file(info(10000) +
                                 tracks(videoTrack(1, 320, 240, At25, "V_VP8") + audioTrack(2)))
                         << qint64(0) << "";
    QTest::newRow("Vorbis") << file(info(10000) + tracks(audioTrack(1, "A_VORBIS"))) << qint64(0)
                            << "";
    QTest::newRow("no picture rate") << vp9File(320, 240, 0) << qint64(0) << "";
    QTest::newRow("no duration") << file(tracks(videoTrack(1, 320, 240, At25)) +
                                         cluster(simpleBlock(1, keyFrame(0))))
                                 << qint64(0) << "";
    // 0x86 keeps the frame marker but sets bits among the four after the profile, so the first
    // picture is not read as a key frame.
    QTest::newRow("first picture not a key frame")
        << vp9File(320, 240, At25, bytes({0x86, 0, 0, 0, 0})) << qint64(0) << "";
    // The sync bytes end in 43 instead of 42.
    QTest::newRow("wrong sync code")
        << vp9File(320, 240, At25, bytes({0x80, 0x49, 0x83, 0x43})) << qint64(0) << "";
    // Profile 2's first four bytes end with the sync code, so the bit-depth bit in the fifth byte
    // is cut off.
    QTest::newRow("picture cut before its bit depth")
        << vp9File(320, 240, At25, keyFrame(2).left(4)) << qint64(0) << "";
    // Flags 0x82 set lacing bits, and such a block gives no codecs.
    QTest::newRow("laced picture") << file(info(10000) + tracks(videoTrack(1, 320, 240, At25)) +
                                           cluster(simpleBlock(1, keyFrame(0), 0x82)))
                                   << qint64(0) << "";
    // There are tracks but no cluster, so no key frame is read.
    QTest::newRow("no picture in the head")
        << file(info(10000) + tracks(videoTrack(1, 320, 240, At25))) << qint64(0) << "";
    QTest::newRow("picture larger than every level")
        << vp9File(16384, 16384, At50) << qint64(0) << "";
    // A 70000x2 picture has few pixels, but one side is past VP9's largest.
    QTest::newRow("a side past VP9's largest") << vp9File(70000, 2, At25) << qint64(0) << "";
    QByteArray oversized = hd;
    const int tracksAt = oversized.indexOf(id(0x1654AE6B));
    // Worked bytes: the tracks element holds 71 bytes (a 33-byte video entry and a 38-byte audio
    // entry), so its size sits at +4 and the first entry's size at +6; 0xfe claims 126 bytes.
    oversized[tracksAt + 6] = char(0xfe); // the first track's size, past the tracks' end
    QTest::newRow("element larger than its parent") << oversized << qint64(0) << "";
    // The cut stops inside the first track entry, while the declared file is larger, so nothing
    // can be named.
    QTest::newRow("cut in the tracks") << hd.left(tracksAt + 20) << qint64(hd.size()) << "";
    // The text does not start with the EBML header id.
    QTest::newRow("text") << QByteArray("<!DOCTYPE html><html></html>\n") << qint64(0) << "";
    QTest::newRow("empty") << QByteArray() << qint64(0) << "";
}

void TestWebmCodecs::head()
{
    QFETCH(QByteArray, head);
    QFETCH(qint64, fileSize);
    QFETCH(QString, codecs);

    // Rows with fileSize 0 pass the head's own length, so the head counts as the whole file.
    QCOMPARE(webmCodecsOf(head, fileSize > 0 ? fileSize : head.size()), codecs);
}

void TestWebmCodecs::encodedFiles_data()
{
    QTest::addColumn<QStringList>("codecArguments");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QString>("codecs");

    // The realtime deadline and cpu-used 8 keep libvpx-vp9 quick; each row adds only its pixel
    // format.
    const QStringList quick {"-c:v",      "libvpx-vp9", "-deadline", "realtime",
                             "-cpu-used", "8",          "-c:a",      "libopus"};
    QTest::newRow("8 bits, 4:2:0, as the VP9 builder asks")
        << quick + QStringList {"-pix_fmt", "yuv420p"} << QSize(320, 240) << "Profile 0"
        << "vp09.00.20.08, opus";
    QTest::newRow("720p") << quick + QStringList {"-pix_fmt", "yuv420p"} << QSize(1280, 720)
                          << "Profile 0"
                          << "vp09.00.31.08, opus";
    // 4:4:4 sampling makes the encoder use profile 1, and 10-bit 4:2:0 makes it use profile 2; the
    // profile column checks this against ffprobe.
    QTest::newRow("4:4:4") << quick + QStringList {"-pix_fmt", "yuv444p"} << QSize(320, 240)
                           << "Profile 1"
                           << "vp09.01.20.08, opus";
    QTest::newRow("10 bits") << quick + QStringList {"-pix_fmt", "yuv420p10le"} << QSize(320, 240)
                             << "Profile 2"
                             << "vp09.02.20.10, opus";
}

void TestWebmCodecs::encodedFiles()
{
    QFETCH(QStringList, codecArguments);
    QFETCH(QSize, size);
    QFETCH(QString, profile);
    QFETCH(QString, codecs);

    // -shortest ends the file with the shorter of the picture and the tone.
    const QString path =
        TestMedia::generate(TestMedia::testPicture(size, 1) + TestMedia::testTone(1) +
                                QStringList {"-shortest"} + codecArguments,
                            QStringLiteral("webm"));
    QVERIFY(!path.isEmpty());
    const QJsonObject video = TestMedia::stream(TestMedia::probe(path), QStringLiteral("video"));
    // ffprobe's profile is checked first, so an encoder that picked another profile is told apart
    // from a wrong answer by the reader.
    QCOMPARE(video.value(QStringLiteral("profile")).toString(), profile);
    QCOMPARE(readWebmCodecs(path), codecs);
}

void TestWebmCodecs::files()
{
    TemporaryFolder folder;
    const QByteArray content = vp9File(320, 240, At25);
    const QString path = folder.writeFile(QStringLiteral("clip.webm"), content);
    QVERIFY(!path.isEmpty());
    // A 320x240 file at 25 a second; its small size keeps the rate within level 2.0.
    QCOMPARE(readWebmCodecs(path), QStringLiteral("vp09.00.20.08, opus"));
    // The file's size counts for the bit rate, not only its head.
    const QString padded =
        folder.writeFile(QStringLiteral("padded.webm"), content + QByteArray(4000000, '\0'));
    // 4000000 more bytes over 10 s add about 3.2 Mbit/s, which lifts the level to 2.1 even though
    // the head is unchanged.
    QCOMPARE(readWebmCodecs(padded), QStringLiteral("vp09.00.21.08, opus"));
    // A file that cannot be opened gives an empty string.
    QCOMPARE(readWebmCodecs(folder.filePath(QStringLiteral("missing.webm"))), QString());
}

QTEST_GUILESS_MAIN(TestWebmCodecs)
#include "tst_webmcodecs.moc"
