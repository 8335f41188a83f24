// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "mp4atoms.h"
#include "publish/mp4codecs.h"
#include "temporaryfolder.h"
#include "testmedia.h"

#include <QJsonObject>
#include <QTest>
#include <QtEndian>

// The codecs named in a published page's source types, read from the MP4
// files: built atom trees for each branch of the reader, and files made by
// the real ffmpeg checked against what ffprobe says of them.
class TestMp4Codecs : public QObject
{
    Q_OBJECT
private slots:
    // Checks mp4CodecsOfMoov and readMp4Codecs, which turn an MP4's sample descriptions into the
    // comma-separated codecs string of a source type, such as avc1.640028, mp4a.40.2. The
    // anonymous-namespace helpers build moov trees byte by byte with Mp4Atoms::atom. track wraps
    // one sample entry in the trak, mdia, minf, stbl and stsd chain, and avc1, av01 and mp4a build
    // entries holding avcC, av1C and esds. The moov test feeds whole and damaged trees straight to
    // mp4CodecsOfMoov, and files writes them to disk for readMp4Codecs. encodedFiles and av1Files
    // encode clips with ffmpeg and compare the string with ffprobe's profile and level.
    void moov_data();
    void moov();
    void encodedFiles_data();
    void encodedFiles();
    void av1Files_data();
    void av1Files();
    void files_data();
    void files();
};

namespace {
using Mp4Atoms::atom;

// Each value is stored through char, so only its low eight bits count.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray result;
    for (const int value : values)
        result.append(char(value));
    return result;
}

// Two bytes, high byte first: be16(0x0102) gives 01 02.
QByteArray be16(int value)
{
    return bytes({(value >> 8) & 0xff, value & 0xff});
}

// An MPEG-4 descriptor; `wideLength` writes the length in four bytes, as
// ffmpeg does.
QByteArray descriptor(int tag, const QByteArray& payload, bool wideLength = false)
{
    // The short form puts the size in one byte, and only sizes under 128 fit there without the top
    // bit set. The long form spreads the size over four 7-bit groups, each but the last with 0x80
    // set: a 2-byte payload gives 80 80 80 02.
    const int n = payload.size();
    return bytes({tag}) +
        (wideLength ? bytes({0x80 | (n >> 21), 0x80 | ((n >> 14) & 0x7f), 0x80 | ((n >> 7) & 0x7f),
                             n & 0x7f})
                    : bytes({n})) +
        payload;
}

QByteArray avc1(int profile, int constraints, int level)
{
    // Profile, constraints and level are the second, third and fourth avcC bytes, which the
    // expected strings show in hex: avc1(100, 0x00, 40) gives avc1.640028.
    const QByteArray avcC =
        atom("avcC", bytes({1, profile, constraints, level, 0xff, 0xe1}) + QByteArray(4, '\0'));
    // The 78 zero bytes fill the entry up to where its child atoms begin.
    return atom("avc1", QByteArray(78, '\0') + avcC);
}

// An AV1 sample entry; `flags` is the av1C byte with the tier and bit depth.
QByteArray av01(int profile, int level, int flags, int marker = 0x81)
{
    // The second byte packs the profile into the top three bits and the level into the low five:
    // profile 1, level 16 gives 0x30, which with flags 0xc0 reads back as av01.1.16H.10.
    const QByteArray av1C = atom("av1C", bytes({marker, (profile << 5) | level, flags, 0}));
    return atom("av01", QByteArray(78, '\0') + av1C);
}

// An ES descriptor with the given flags byte and the fields they announce,
// holding a decoder configuration for `objectType` and, when given, its
// decoder-specific information.
QByteArray esds(int objectType, const QByteArray& specific, int flags = 0, bool wideLength = false)
{
    // ES ID 1 and the flags byte come first, then each optional field the flags announce: 0x80
    // adds two bytes, 0x40 a length-prefixed three-character string, 0x20 two more bytes. So 0xe0
    // adds all three.
    QByteArray fields = be16(1) + bytes({flags});
    if (flags & 0x80)
        fields += be16(2);
    if (flags & 0x40)
        fields += bytes({3}) + QByteArray("a:b");
    if (flags & 0x20)
        fields += be16(3);
    // The object type, then 0x15 and eleven zero bytes. A null `specific` leaves out the
    // decoder-specific descriptor; the rows pass QByteArray(), which is null.
    QByteArray config = bytes({objectType, 0x15}) + QByteArray(11, '\0');
    if (!specific.isNull())
        config += descriptor(5, specific, wideLength);
    // Four zero bytes of version and flags, then the ES descriptor (tag 3) holding the
    // configuration (tag 4), which holds the specific information (tag 5). wideLength applies to
    // all three.
    return atom("esds",
                QByteArray(4, '\0') +
                    descriptor(3, fields + descriptor(4, config, wideLength), wideLength));
}

// A sound sample entry of the given QuickTime version.
QByteArray mp4a(const QByteArray& esdsAtom, int version = 0)
{
    // Version 1 and 2 entries have 16 and 36 extra bytes before the esds. Their rows expect the
    // same codecs as version 0, so the reader has to skip by the version written at offset 8 of
    // the body.
    const int extra = version == 1 ? 16 : version == 2 ? 36 : 0;
    return atom("mp4a",
                QByteArray(8, '\0') + be16(version) + QByteArray(18 + extra, '\0') + esdsAtom);
}

QByteArray track(const QByteArray& entry)
{
    // The stsd body is four zero bytes of version and flags, an entry count of 1, then the one
    // entry.
    const QByteArray stsd = atom("stsd", QByteArray(4, '\0') + bytes({0, 0, 0, 1}) + entry);
    // Only the trak, mdia, minf, stbl, stsd path leads to the entry; tkhd, mdhd and stts are
    // zero-filled siblings along the way.
    return atom("trak",
                atom("tkhd", QByteArray(84, '\0')) +
                    atom("mdia",
                         atom("mdhd", QByteArray(24, '\0')) +
                             atom("minf", atom("stbl", stsd + atom("stts", QByteArray(8, '\0'))))));
}

QByteArray moovOf(const QByteArray& tracks)
{
    // mvhd comes first; the tracks follow in the order given, which is the order of the output
    // string.
    return atom("moov", atom("mvhd", QByteArray(100, '\0')) + tracks);
}

// Decoder-specific bytes that the rows expect to read as mp4a.40.2.
const QByteArray AAC_LC = bytes({0x12, 0x10});
} // namespace

void TestMp4Codecs::moov_data()
{
    QTest::addColumn<QByteArray>("moov");
    QTest::addColumn<QString>("codecs");

    // Profile 100 is 0x64 and level 40 is 0x28, giving avc1.640028.
    const QByteArray high40 = track(avc1(100, 0x00, 40));
    const QByteArray lc = track(mp4a(esds(0x40, AAC_LC, 0, true)));
    QTest::newRow("High 4.0 and AAC-LC") << moovOf(high40 + lc) << "avc1.640028, mp4a.40.2";
    QTest::newRow("tracks in file order") << moovOf(lc + high40) << "mp4a.40.2, avc1.640028";
    // Constraint byte 0xc0 appears as C0, in upper-case hex like 66 = 0x42 and 30 = 0x1E.
    QTest::newRow("constrained Baseline 3.0, no sound")
        << moovOf(track(avc1(66, 0xc0, 30))) << "avc1.42C01E";
    QTest::newRow("HE-AAC in a QuickTime version 1 entry")
        << moovOf(track(mp4a(esds(0x40, bytes({0x2b, 0x92}), 0), 1))) << "mp4a.40.5";
    QTest::newRow("version 2 entry") << moovOf(track(mp4a(esds(0x40, AAC_LC), 2))) << "mp4a.40.2";
    QTest::newRow("ES descriptor with every optional field")
        << moovOf(track(mp4a(esds(0x40, AAC_LC, 0xe0)))) << "mp4a.40.2";
    // Without decoder-specific information only the object type is named: 0x40 gives mp4a.40, and
    // 0x6b gives mp4a.6B.
    QTest::newRow("AAC without decoder information")
        << moovOf(track(mp4a(esds(0x40, QByteArray())))) << "mp4a.40";
    QTest::newRow("MP3") << moovOf(track(mp4a(esds(0x6b, QByteArray())))) << "mp4a.6B";
    QTest::newRow("AV1 Main 3.1, 8 bits, and AAC-LC")
        << moovOf(track(av01(0, 5, 0x0c)) + lc) << "av01.0.05M.08, mp4a.40.2";
    // Compared with 0x0c, flags 0x4c give 10 bits instead of 8; 0xc0 gives the High tier H
    // together with 10 bits.
    QTest::newRow("AV1 Main, 10 bits") << moovOf(track(av01(0, 8, 0x4c))) << "av01.0.08M.10";
    QTest::newRow("AV1 High tier, level 6.0")
        << moovOf(track(av01(1, 16, 0xc0))) << "av01.1.16H.10";
    // Only the Professional profile has 12 bits; elsewhere the flag is not read.
    QTest::newRow("AV1 Professional, 12 bits")
        << moovOf(track(av01(2, 9, 0x60))) << "av01.2.09M.12";
    QTest::newRow("AV1 Main ignores the 12-bit flag")
        << moovOf(track(av01(0, 9, 0x60))) << "av01.0.09M.10";
    // The same tree, with its moov size in the 64-bit field written by Mp4Atoms::atom64.
    QTest::newRow("64-bit moov size")
        << Mp4Atoms::atom64("moov", atom("mvhd", QByteArray(100, '\0')) + high40) << "avc1.640028";
    QTest::newRow("no tracks") << moovOf(QByteArray()) << "";

    // A list that leaves out a track would let a browser choose a file it
    // cannot play: nothing rather than part.
    QTest::newRow("a codec without a name here")
        << moovOf(high40 + track(atom("hvc1", QByteArray(90, '\0')))) << "";
    QTest::newRow("no sample description")
        << moovOf(atom("trak", atom("mdia", atom("minf", atom("stbl", QByteArray()))))) << "";
    // The same High 4.0 track with its entry count zeroed. indexOf finds the stsd type; +4 passes
    // the type and +4 more passes version and flags. So count is the entry count's offset, and
    // count + 3 is its low byte, the only nonzero one.
    QByteArray noEntries = track(avc1(100, 0, 40));
    const int count = noEntries.indexOf("stsd") + 8;
    noEntries[count + 3] = 0;
    QTest::newRow("no sample entries") << moovOf(noEntries) << "";
    // The avcC holds only the version and profile, without constraints or level.
    QTest::newRow("avcC cut short")
        << moovOf(track(atom("avc1", QByteArray(78, '\0') + atom("avcC", bytes({1, 100}))))) << "";
    QTest::newRow("avc1 entry without avcC")
        << moovOf(track(atom("avc1", QByteArray(78, '\0')))) << "";
    // Marker 0x01 instead of 0x81, and the reserved profile 3 below, both expect nothing.
    QTest::newRow("av1C without its marker") << moovOf(track(av01(0, 5, 0, 0x01))) << "";
    QTest::newRow("AV1 reserved profile") << moovOf(track(av01(3, 5, 0))) << "";
    QTest::newRow("av1C cut short")
        << moovOf(track(atom("av01", QByteArray(78, '\0') + atom("av1C", bytes({0x81, 5}))))) << "";
    QTest::newRow("mp4a entry too short")
        << moovOf(track(atom("mp4a", QByteArray(20, '\0')))) << "";
    // In an esds built with short lengths, bytes 0-7 are size and type, 8-11 version and flags, 12
    // the ES descriptor's tag and 13 its length. 0x7f points past the atom's end.
    QByteArray longDescriptor = esds(0x40, AAC_LC);
    longDescriptor[13] = char(0x7f); // the ES descriptor's length, past its atom
    QTest::newRow("descriptor longer than its atom") << moovOf(track(mp4a(longDescriptor))) << "";
    QByteArray wrongTag = esds(0x40, AAC_LC);
    // Byte 12 is that tag; 4 instead of 3 puts a decoder configuration where the ES descriptor
    // should be.
    wrongTag[12] = char(4);
    QTest::newRow("not an ES descriptor") << moovOf(track(mp4a(wrongTag))) << "";
    QByteArray oversized = moovOf(high40);
    // The four bytes before trak are its size; 0xffff is more than the whole moov holds.
    qToBigEndian<quint32>(0xffff, oversized.data() + oversized.indexOf("trak") - 4);
    QTest::newRow("track larger than the moov") << oversized << "";
    // Only the first 200 bytes, so the tree stops partway through the file.
    QTest::newRow("cut in the middle") << moovOf(high40 + lc).left(200) << "";
    // A valid track inside a free atom: the input itself must be a moov.
    QTest::newRow("not a moov") << atom("free", high40) << "";
    QTest::newRow("empty") << QByteArray() << "";
}

void TestMp4Codecs::moov()
{
    QFETCH(QByteArray, moov);
    QFETCH(QString, codecs);

    // The input is the moov atom alone, header included, with no file around it.
    QCOMPARE(mp4CodecsOfMoov(moov), codecs);
}

void TestMp4Codecs::encodedFiles_data()
{
    QTest::addColumn<QStringList>("codecArguments");

    // As the two MP4 builders ask libx264: High 4:2:2 with 4:2:0 pictures
    // (x264 writes the profile the stream needs), and Baseline at the level
    // x264 picks for the size.
    QTest::newRow("MP4 builder's profile and level")
        << QStringList {"-c:v",     "libx264", "-profile:v", "high422", "-level", "4.0",
                        "-pix_fmt", "yuv420p", "-c:a",       "aac",     "-ac",    "2"};
    QTest::newRow("low MP4 builder's Baseline")
        << QStringList {"-c:v", "libx264", "-vprofile", "baseline", "-pix_fmt", "yuv420p",
                        "-c:a", "aac",     "-ac",       "1",        "-ar",      "16k"};
    QTest::newRow("Main 3.1, no sound") << QStringList {
        "-c:v", "libx264", "-profile:v", "main", "-level", "3.1", "-pix_fmt", "yuv420p", "-an"};
    // The moov ends up after the media data, as the row name says, so readMp4Codecs has to look
    // past the mdat.
    QTest::newRow("moov after the media")
        << QStringList {"-c:v",     "libx264", "-profile:v", "high", "-level",    "3.0",
                        "-pix_fmt", "yuv420p", "-c:a",       "aac",  "-movflags", "-faststart"};
}

void TestMp4Codecs::encodedFiles()
{
    QFETCH(QStringList, codecArguments);

    // One second of 320x240 picture and tone, followed by the row's codec options.
    const QString file =
        TestMedia::generate(TestMedia::testPicture(QSize(320, 240), 1) + TestMedia::testTone(1) +
                                QStringList {"-shortest"} + codecArguments,
                            QStringLiteral("mp4"));
    QVERIFY(!file.isEmpty());
    const QJsonObject probed = TestMedia::probe(file);
    const QJsonObject video = TestMedia::stream(probed, QStringLiteral("video"));
    const QJsonObject audio = TestMedia::stream(probed, QStringLiteral("audio"));
    // ffprobe's H.264 profile names mapped to the profile numbers written in avc1 strings.
    // Constrained Baseline shares 66 with Baseline and is told apart by the constraint bit 0x40,
    // checked below.
    static const QHash<QString, int> profiles = {{QStringLiteral("Baseline"), 66},
                                                 {QStringLiteral("Constrained Baseline"), 66},
                                                 {QStringLiteral("Main"), 77},
                                                 {QStringLiteral("High"), 100},
                                                 {QStringLiteral("High 4:2:2"), 122}};
    const QString profile = video.value(QStringLiteral("profile")).toString();
    QVERIFY2(profiles.contains(profile), qPrintable(profile));

    // The string is split on comma-space: one entry for the -an row without sound, two otherwise.
    const QStringList codecs = readMp4Codecs(file).split(QStringLiteral(", "));
    QCOMPARE(codecs.size(), audio.isEmpty() ? 1 : 2);
    const QString avc = codecs.first();
    // 11 characters: "avc1." and three hex bytes, with the profile at 5, constraints at 7 and
    // level at 9. ffprobe reports level 4.0 as 40, which must match hex 28.
    QVERIFY2(avc.startsWith(QStringLiteral("avc1.")) && avc.size() == 11, qPrintable(avc));
    QCOMPARE(avc.mid(5, 2).toInt(nullptr, 16), profiles.value(profile));
    QCOMPARE(avc.mid(9, 2).toInt(nullptr, 16), video.value(QStringLiteral("level")).toInt());
    if (profile == QLatin1String("Constrained Baseline"))
        QVERIFY2(avc.mid(7, 2).toInt(nullptr, 16) & 0x40, qPrintable(avc));
    // The encoder writes AAC-LC (object type 2).
    if (!audio.isEmpty())
        QCOMPARE(codecs.last(), QStringLiteral("mp4a.40.2"));
}

void TestMp4Codecs::av1Files_data()
{
    QTest::addColumn<QString>("pixelFormat");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("codecs");

    // The level is the lowest the picture size and rate allow: 2.0 (0) up
    // to 320x240, 3.0 (4) for 640x480 at 25 pictures a second.
    QTest::newRow("8 bits, as the AV1 builder asks")
        << "yuv420p" << QSize(320, 240) << "av01.0.00M.08, mp4a.40.2";
    QTest::newRow("larger picture") << "yuv420p" << QSize(640, 480) << "av01.0.04M.08, mp4a.40.2";
    QTest::newRow("10 bits") << "yuv420p10le" << QSize(320, 240) << "av01.0.00M.10, mp4a.40.2";
}

void TestMp4Codecs::av1Files()
{
    QFETCH(QString, pixelFormat);
    QFETCH(QSize, size);
    QFETCH(QString, codecs);

    // 0.4 seconds encoded with libsvtav1 at preset 12, in the row's pixel format.
    const QString file =
        TestMedia::generate(TestMedia::testPicture(size, 0.4) + TestMedia::testTone(0.4) +
                                QStringList {"-shortest", "-c:v", "libsvtav1", "-preset", "12",
                                             "-pix_fmt", pixelFormat, "-c:a", "aac", "-ac", "2"},
                            QStringLiteral("mp4"));
    QVERIFY(!file.isEmpty());
    const QJsonObject video = TestMedia::stream(TestMedia::probe(file), QStringLiteral("video"));
    QCOMPARE(video.value(QStringLiteral("codec_name")).toString(), QStringLiteral("av1"));
    QCOMPARE(readMp4Codecs(file), codecs);
    // ffprobe names the sequence's level index and profile as the file does.
    QCOMPARE(video.value(QStringLiteral("level")).toInt(), codecs.mid(7, 2).toInt());
    QCOMPARE(video.value(QStringLiteral("profile")).toString(), QStringLiteral("Main"));
}

void TestMp4Codecs::files_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("codecs");

    // An ftyp atom with brand isom and four zero bytes after it.
    const QByteArray ftyp = atom("ftyp", QByteArray("isom") + QByteArray(4, '\0'));
    const QByteArray moov = moovOf(track(avc1(77, 0x40, 31)));
    // 5000 bytes of mdat come before the moov, which the reader must step over to reach
    // avc1.4D401F (77 = 0x4D, 0x40, 31 = 0x1F).
    QTest::newRow("moov after mdat")
        << ftyp + atom("mdat", QByteArray(5000, 'x')) + moov << "avc1.4D401F";
    QTest::newRow("64-bit mdat before the moov")
        << ftyp + Mp4Atoms::atom64("mdat", QByteArray(100, 'x')) + moov << "avc1.4D401F";
    QTest::newRow("moov cut off") << ftyp + moov.left(moov.size() - 5) << "";
    // The size field 0x00010000 (65536) with type mdat runs past the end of the file, so nothing
    // is expected even though the moov's bytes follow.
    QTest::newRow("an atom larger than the file")
        << ftyp + bytes({0, 1, 0, 0}) + QByteArray("mdat") + moov << "";
    QTest::newRow("no moov") << ftyp + atom("mdat", QByteArray(10, 'x')) << "";
    QTest::newRow("text") << QByteArray("<!DOCTYPE html><html></html>\n") << "";
    QTest::newRow("empty") << QByteArray() << "";
}

void TestMp4Codecs::files()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, codecs);

    TemporaryFolder folder;
    const QString path = folder.writeFile(QStringLiteral("clip.m4v"), content);
    QVERIFY(!path.isEmpty());
    QCOMPARE(readMp4Codecs(path), codecs);
    // A path that does not exist gives an empty string.
    QCOMPARE(readMp4Codecs(folder.filePath(QStringLiteral("missing.m4v"))), QString());
}

QTEST_GUILESS_MAIN(TestMp4Codecs)
#include "tst_mp4codecs.moc"
