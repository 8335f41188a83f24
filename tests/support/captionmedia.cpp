// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "captionmedia.h"

#include "testmedia.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtEndian>

#include <cmath>

namespace CaptionMedia {
QByteArray subRip()
{
    // The cues are raw UTF-8 bytes, so the accented cue tests decoding; the third cue has a line
    // break inside its text.
    return QByteArrayLiteral("1\n00:00:01,000 --> 00:00:02,500\nFirst line\n\n"
                             "2\n00:00:03,000 --> 00:00:04,000\nCaf\xC3\xA9, \xC3\xA7"
                             "a va?\n\n"
                             "3\n00:00:04,500 --> 00:00:07,000\nSecond\nline\n");
}

QByteArray assScript()
{
    // PlayRes 160x120 matches the size of the clips that clip makes, and each Dialogue line mixes
    // override tags in braces with \N line breaks and an ampersand.
    return QByteArrayLiteral(
        "[Script Info]\nScriptType: v4.00+\nPlayResX: 160\nPlayResY: 120\n\n"
        "[V4+ Styles]\nFormat: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, "
        "OutlineColour, BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, "
        "Angle, BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\n"
        "Style: Default,Arial,20,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,100,100,0,"
        "0,1,1,0,2,10,10,10,1\n\n"
        "[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, "
        "Text\n"
        "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,{\\an8\\pos(10,20)\\c&H0000FF&}Top "
        "{\\b1}bold{\\b0} & more\\Nsecond\n"
        "Dialogue: 0,0:00:02.50,0:00:03.50,Default,,0,0,0,,{\\i1}Italic{\\i0} and "
        "{\\fs30\\bord2}big\n");
}

namespace {
// Builds one segment: the bytes PG, the time in 4 bytes, 4 zero bytes, the type byte and the data
// size in 2 bytes, all big-endian, followed by the data; the header is 13 bytes long.
QByteArray segment(quint32 pts, quint8 type, const QByteArray& data)
{
    QByteArray bytes("PG");
    char header[11];
    qToBigEndian(pts, header);
    qToBigEndian(quint32(0), header + 4);
    header[8] = char(type);
    qToBigEndian(quint16(data.size()), header + 9);
    return bytes + QByteArray(header, 11) + data;
}

// Each pair is a value and a byte count; the value's low bytes are written most significant first,
// so {160, 2} gives 0x00 0xA0 and {235, 1} gives a single byte.
QByteArray bigEndian(std::initializer_list<std::pair<quint32, int>> fields)
{
    QByteArray bytes;
    for (const auto& field : fields) {
        for (int i = field.second - 1; i >= 0; --i)
            bytes.append(char(field.first >> (8 * i)));
    }
    return bytes;
}

// One display set: the composition, its window and, when shown, the palette
// and a 2x1 picture of the palette's one colour.
QByteArray displaySet(quint32 pts, bool shown)
{
    // Only a shown set appends the second field group to its composition and adds the palette and
    // picture segments; a hidden set has only a composition and a window. Every set ends with an
    // empty segment of type 0x80.
    QByteArray set =
        segment(pts, 0x16,
                bigEndian({{160, 2},
                           {120, 2},
                           {0x10, 1},
                           {shown ? 0 : 1, 2},
                           {shown ? 0x80 : 0, 1},
                           {0, 1},
                           {0, 1},
                           {shown ? 1 : 0, 1}}) +
                    (shown ? bigEndian({{0, 2}, {0, 1}, {0, 1}, {10, 2}, {10, 2}}) : QByteArray()));
    set += segment(pts, 0x17, bigEndian({{1, 1}, {0, 1}, {10, 2}, {10, 2}, {2, 2}, {1, 2}}));
    if (shown) {
        set += segment(pts, 0x14,
                       bigEndian({{0, 1}, {0, 1}, {1, 1}, {235, 1}, {128, 1}, {128, 1}, {255, 1}}));
        // The picture data is 8 bytes (2+2+1+1+1+1), and that size goes into the 3-byte field
        // written before it.
        const QByteArray picture = bigEndian({{2, 2}, {1, 2}, {1, 1}, {1, 1}, {0, 1}, {0, 1}});
        set +=
            segment(pts, 0x15,
                    bigEndian({{0, 2}, {0, 1}, {0xC0, 1}, {quint32(picture.size()), 3}}) + picture);
    }
    return set + segment(pts, 0x80, QByteArray());
}

QJsonObject probeJson(const QStringList& arguments)
{
    QProcess ffprobe;
    ffprobe.start(TestMedia::ffprobeProgram(),
                  QStringList {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-of"),
                               QStringLiteral("json")} +
                      arguments);
    // Waits up to a minute; output that is not JSON, or no output at all, yields an empty object,
    // so the caller then finds every value missing.
    ffprobe.waitForFinished(60000);
    return QJsonDocument::fromJson(ffprobe.readAllStandardOutput()).object();
}

qint64 milliseconds(const QJsonValue& seconds)
{
    // ffprobe writes times as strings, so the value is read as a string first; "1.500000" gives
    // 1500, and a missing value gives 0.
    return qint64(std::llround(seconds.toString().toDouble() * 1000));
}
} // namespace

QByteArray pgsPictures()
{
    // On the 90 kHz clock that PGS times use, 90000 and 180000 are 1 s and 2 s: the picture
    // appears with the first set and is cleared by the second.
    return displaySet(90000, true) + displaySet(180000, false);
}

QString file(const QByteArray& content, const QString& extension)
{
    // The folder path is a macro set at build time; mkpath creates the folder when it does not
    // exist.
    const QString folder = QStringLiteral(TOVALUMEN_TEST_MEDIA_DIR);
    QDir().mkpath(folder);
    // The name uses the first 16 hex digits of the content's SHA-1, so the same content maps to
    // the same file each time.
    const QString path =
        QStringLiteral("%1/text-%2.%3")
            .arg(folder,
                 QString::fromLatin1(
                     QCryptographicHash::hash(content, QCryptographicHash::Sha1).toHex().left(16)),
                 extension);
    QFile written(path);
    // An existing file is left as it is, so repeated calls write nothing; the path is returned
    // even when the file could not be written.
    if (!QFile::exists(path) && written.open(QIODevice::WriteOnly))
        written.write(content);
    return path;
}

QString clip(const QVector<Stream>& streams, const QString& extension, double seconds, double start)
{
    QStringList arguments = TestMedia::testPicture(QSize(160, 120), seconds);
    // Output options are gathered apart and appended after all the inputs, since ffmpeg applies
    // options placed after the inputs to the output; 0:v is the video of the first input, given by
    // the testPicture arguments.
    QStringList mapping {QStringLiteral("-map"), QStringLiteral("0:v")};
    for (int i = 0; i < streams.size(); ++i) {
        const Stream& stream = streams.at(i);
        arguments << QStringLiteral("-i") << file(stream.content, stream.extension);
        // Stream file i is input i + 1 and becomes subtitle stream i of the output, stored with
        // its codec; s:s:i in the metadata options addresses that same output stream.
        mapping << QStringLiteral("-map") << QStringLiteral("%1:0").arg(i + 1)
                << QStringLiteral("-c:s:%1").arg(i) << stream.codec;
        if (!stream.language.isEmpty())
            mapping << QStringLiteral("-metadata:s:s:%1").arg(i)
                    << QStringLiteral("language=") + stream.language;
        if (!stream.title.isEmpty())
            mapping << QStringLiteral("-metadata:s:s:%1").arg(i)
                    << QStringLiteral("title=") + stream.title;
    }
    arguments += mapping;
    arguments << QStringLiteral("-c:v") << QStringLiteral("libx264") << QStringLiteral("-preset")
              << QStringLiteral("ultrafast") << QStringLiteral("-pix_fmt")
              << QStringLiteral("yuv420p");
    // Only a positive start shifts the output times.
    if (start > 0)
        arguments << QStringLiteral("-output_ts_offset") << QString::number(start);
    return TestMedia::generate(arguments, extension);
}

QVector<QPair<qint64, qint64>> subtitleTimes(const QString& path)
{
    const QJsonObject probed = probeJson({QStringLiteral("-select_streams"), QStringLiteral("s:0"),
                                          QStringLiteral("-show_packets"), path});
    QVector<QPair<qint64, qint64>> times;
    for (const QJsonValue& packet : probed.value(QStringLiteral("packets")).toArray()) {
        // Each packet ends at its start plus its duration; a packet without duration_time ends
        // where it starts.
        const qint64 begin = milliseconds(packet.toObject().value(QStringLiteral("pts_time")));
        times.append(
            {begin,
             begin + milliseconds(packet.toObject().value(QStringLiteral("duration_time")))});
    }
    return times;
}

qint64 startTime(const QString& path)
{
    // Reads format.start_time, which gives 0 when ffprobe reports none.
    return milliseconds(probeJson({QStringLiteral("-show_format"), path})
                            .value(QStringLiteral("format"))
                            .toObject()
                            .value(QStringLiteral("start_time")));
}
} // namespace CaptionMedia
