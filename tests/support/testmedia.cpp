// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "testmedia.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <cstring>

namespace TestMedia {
QString ffmpegProgram()
{
    // The path is fixed when the tests are built.
    return QStringLiteral(TOVALUMEN_FFMPEG_EXECUTABLE);
}

QString ffprobeProgram()
{
    // ffprobe is taken from the same folder as ffmpeg.
    return QFileInfo(ffmpegProgram()).dir().filePath(QStringLiteral("ffprobe"));
}

namespace {
// Runs a program to its end and keeps its standard output; false (after a
// warning with its messages) when it fails.
bool runTool(const QString& program, const QStringList& arguments, QByteArray* output = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    // Waits up to three minutes; on failure *output is left untouched.
    const bool finished = process.waitForFinished(180000);
    if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning("%s",
                 qPrintable(program + QStringLiteral(" failed: ") +
                            QString::fromLocal8Bit(process.readAllStandardError())));
        return false;
    }
    if (output)
        *output = process.readAllStandardOutput();
    return true;
}
} // namespace

namespace {
// Where the clip made of these words lives, and where this process writes it
// before it is complete: tests run in parallel, so each writes its own file
// and renames it into place, and nobody ever sees half a clip.
struct ClipPaths
{
    QString path;
    QString partial;
};

ClipPaths clipPaths(const QStringList& words, const QString& extension)
{
    const QString folder = QStringLiteral(TOVALUMEN_TEST_MEDIA_DIR);
    QDir().mkpath(folder);
    // The key is the first 16 hex digits of the SHA-1 of the words joined by newlines, so the same
    // arguments name the same file and a clip is made once and reused across runs.
    const QString key = QString::fromLatin1(
        QCryptographicHash::hash(words.join(QLatin1Char('\n')).toUtf8(), QCryptographicHash::Sha1)
            .toHex()
            .left(16));
    // The partial name carries the process id: two processes making the same clip write different
    // files, e.g. "partial-<key>-4242.mp4" beside "clip-<key>.mp4".
    return {QStringLiteral("%1/clip-%2.%3").arg(folder, key, extension),
            QStringLiteral("%1/partial-%2-%3.%4")
                .arg(folder, key)
                .arg(QCoreApplication::applicationPid())
                .arg(extension)};
}

QString placeClip(const ClipPaths& paths)
{
    // QFile::rename() does not replace an existing file, so a clip placed meanwhile by another
    // process is removed first; both have the same content.
    QFile::remove(paths.path);
    QFile::rename(paths.partial, paths.path);
    return paths.path;
}
} // namespace

QString generate(const QStringList& arguments, const QString& extension)
{
    const ClipPaths paths = clipPaths(arguments, extension);
    const QString& path = paths.path;
    const QString& partial = paths.partial;
    // A clip already made is returned without running ffmpeg.
    if (QFile::exists(path))
        return path;

    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    // -y lets ffmpeg write over a partial file left by an earlier run, -nostdin keeps it from
    // reading the test's input, and the output file goes last, after the caller's arguments.
    ffmpeg.start(ffmpegProgram(),
                 QStringList {QStringLiteral("-y"), QStringLiteral("-nostdin"),
                              QStringLiteral("-v"), QStringLiteral("error")} +
                     arguments + QStringList {partial});
    // Waits up to ten minutes; with merged channels the warning shows all of ffmpeg's messages.
    const bool finished = ffmpeg.waitForFinished(600000);
    if (!finished || ffmpeg.exitStatus() != QProcess::NormalExit || ffmpeg.exitCode() != 0) {
        qWarning("%s",
                 qPrintable(QStringLiteral("ffmpeg failed to make a test clip: ") +
                            QString::fromLocal8Bit(ffmpeg.readAll())));
        QFile::remove(partial);
        return QString();
    }
    return placeClip(paths);
}

QStringList testPicture(const QSize& size, double seconds)
{
    // A moving test picture at 25 frames a second; seconds may be fractional.
    return {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
            QStringLiteral("testsrc2=size=%1x%2:rate=25:duration=%3")
                .arg(size.width())
                .arg(size.height())
                .arg(seconds)};
}

QStringList testTone(double seconds)
{
    return {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
            QStringLiteral("sine=frequency=440:sample_rate=44100:duration=%1").arg(seconds)};
}

QString videoClip(const QStringList& codecArguments, const QString& extension, const QSize& size,
                  double seconds)
{
    // The codec arguments come after the input, so they apply to the output.
    return generate(testPicture(size, seconds) + codecArguments, extension);
}

QString turnedClip(const QString& clip, int rotateTag)
{
    // The streams are copied, not coded again; only the video stream's rotate tag changes, and the
    // source path in the arguments gives each source its own clip.
    return generate({QStringLiteral("-i"), clip, QStringLiteral("-c"), QStringLiteral("copy"),
                     QStringLiteral("-metadata:s:v"), QStringLiteral("rotate=%1").arg(rotateTag)},
                    QStringLiteral("mp4"));
}

QString mirroredClip(const QString& clip)
{
    // The comment tag gives this copy its own cache key, apart from a plain copy of the same clip.
    const QString path =
        generate({QStringLiteral("-i"), clip, QStringLiteral("-c"), QStringLiteral("copy"),
                  QStringLiteral("-metadata:s:v"), QStringLiteral("comment=mirrored")},
                 QStringLiteral("mp4"));
    QFile file(path);
    // A cached clip is already patched; writing the same values again leaves it the same.
    if (path.isEmpty() || !file.open(QIODevice::ReadWrite))
        return QString();
    QByteArray bytes = file.readAll();
    // A clip of one picture stream has one track header. Its matrix follows
    // the version and flags, the times, the track, the duration and 16 bytes
    // of layer, group, volume and reserved space; times are 8 bytes wide in
    // version 1.
    const int header = bytes.indexOf("tkhd");
    // A file with no track header or with more than one is refused.
    if (header < 0 || bytes.indexOf("tkhd", header + 4) >= 0)
        return QString();
    const bool wide = bytes.at(header + 4) == 1;
    // The version byte follows "tkhd": version 0 puts the matrix at header + 44, version 1 at
    // header + 56; the matrix holds nine 32-bit values, and its first and fifth are the horizontal
    // and vertical scale.
    const int matrix = header + 4 + 4 + (wide ? 32 : 20) + 16;
    // Writes the value big-endian, as the file format keeps its numbers.
    const auto put = [&bytes](int at, quint32 value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
    };
    put(matrix, 0xFFFF0000u); // -1.0: mirrored left to right
    put(matrix + 16, 0x00010000u); // 1.0
    // The file keeps its size, so writing all bytes back from the start is enough.
    if (!file.seek(0) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

QString interlacedClip()
{
    // 50 progressive frames a second are woven into 25 interlaced ones; +ilme+ildct and -top 1
    // make the encoder code them as interlaced, top field first.
    return generate({"-f", "lavfi", "-i", "testsrc2=s=720x576:r=50:d=2", "-vf",
                     "tinterlace=interleave_top", "-c:v", "mpeg2video", "-flags", "+ilme+ildct",
                     "-top", "1", "-q:v", "2"},
                    QStringLiteral("mpg"));
}

QString truncatedClip(const QString& clip, double kept)
{
    // The key comes from the source path and the fraction, and the cut keeps the source's suffix.
    const ClipPaths paths = clipPaths({clip, QString::number(kept)}, QFileInfo(clip).suffix());
    if (QFile::exists(paths.path))
        return paths.path;
    QFile whole(clip);
    QFile cut(paths.partial);
    if (clip.isEmpty() || !whole.open(QIODevice::ReadOnly) || !cut.open(QIODevice::WriteOnly))
        return QString();
    // Keeps the first part of the file: kept 0.5 of a 1000000-byte clip leaves its first 500000
    // bytes.
    const QByteArray bytes = whole.readAll().left(static_cast<int>(whole.size() * kept));
    if (cut.write(bytes) != bytes.size()) {
        cut.remove();
        return QString();
    }
    cut.close();
    return placeClip(paths);
}

QString dvdTitle(double soundOverrun, bool clockRestarts)
{
    // Each cell is one MPEG-2 program stream of PAL picture and AC-3 sound, its clock starting at
    // the given time, and is cached under its own arguments.
    const auto cell = [](double start, double seconds, double soundSeconds, int tone) {
        return generate({"-f",
                         "lavfi",
                         "-i",
                         QStringLiteral("testsrc2=size=720x576:rate=25:duration=%1").arg(seconds),
                         "-f",
                         "lavfi",
                         "-i",
                         QStringLiteral("sine=frequency=%1:sample_rate=48000:duration=%2")
                             .arg(tone)
                             .arg(soundSeconds),
                         "-c:v",
                         "mpeg2video",
                         "-aspect",
                         "16:9",
                         "-b:v",
                         "2M",
                         "-c:a",
                         "ac3",
                         "-ac",
                         "2",
                         "-output_ts_offset",
                         QString::number(start),
                         "-f",
                         "vob"},
                        QStringLiteral("vob"));
    };
    // The first cell runs from 0.5 to 3.66 seconds; the second starts at 3.66, where the first
    // ends, or at 0.5 again when the clock restarts, and its 880 Hz tone tells it apart from the
    // first cell's 440 Hz.
    const double start = 0.5;
    const double firstCell = 3.16;
    const QStringList cells {cell(start, firstCell, firstCell + soundOverrun, 440),
                             cell(clockRestarts ? start : start + firstCell, 2, 2, 880)};
    // A cell that could not be made is an empty path in the list.
    if (cells.contains(QString()))
        return QString();
    // The title's key comes from the two cell paths, which already stand for all their arguments.
    const ClipPaths paths = clipPaths(cells, QStringLiteral("vob"));
    if (QFile::exists(paths.path))
        return paths.path;
    QFile title(paths.partial);
    if (!title.open(QIODevice::WriteOnly))
        return QString();
    for (const QString& path : cells) {
        QFile part(path);
        // Each cell's bytes are appended whole, so the title is simply the two cells back to back.
        if (!part.open(QIODevice::ReadOnly) || title.write(part.readAll()) != part.size()) {
            title.remove();
            return QString();
        }
    }
    title.close();
    return placeClip(paths);
}

QString musicWithCover()
{
    // One second of tone as MP3 sound plus one PNG picture marked as an attached picture, the way
    // a music file carries its cover.
    return generate(testTone(1) + testPicture(QSize(300, 300), 0.04) +
                        QStringList {"-map", "0:a", "-map", "1:v", "-c:a", "libmp3lame", "-c:v",
                                     "png", "-frames:v", "1", "-disposition:v", "attached_pic"},
                    QStringLiteral("mp3"));
}

QString h264Clip(const QSize& size, int seconds)
{
    // Picture and tone last equally long; -shortest ends the file at the shorter stream.
    return generate(testPicture(size, seconds) + testTone(seconds) +
                        QStringList {QStringLiteral("-c:v"), QStringLiteral("libx264"),
                                     QStringLiteral("-preset"), QStringLiteral("ultrafast"),
                                     QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"),
                                     QStringLiteral("-c:a"), QStringLiteral("aac"),
                                     QStringLiteral("-shortest")},
                    QStringLiteral("mp4"));
}

QJsonObject probe(const QString& path)
{
    QByteArray json;
    // On failure json stays empty, which parses to a null document and so to an empty object.
    runTool(ffprobeProgram(),
            {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_format"),
             QStringLiteral("-show_streams"), QStringLiteral("-of"), QStringLiteral("json"), path},
            &json);
    return QJsonDocument::fromJson(json).object();
}

QJsonObject stream(const QJsonObject& probed, const QString& type)
{
    // Gives the first stream of the type ("video", "audio", ...), or an empty object when there is
    // none.
    const QJsonArray streams = probed.value(QStringLiteral("streams")).toArray();
    for (const QJsonValue& value : streams) {
        if (value.toObject().value(QStringLiteral("codec_type")).toString() == type)
            return value.toObject();
    }
    return QJsonObject();
}

QImage frameAt(const QString& path, double seconds)
{
    // The folder and the picture are removed on return, after QImage has already read the file.
    QTemporaryDir folder;
    const QString picture = folder.filePath(QStringLiteral("frame.png"));
    // With -ss before -i, ffmpeg seeks in the input before decoding.
    const bool done = runTool(ffmpegProgram(),
                              {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-ss"),
                               QString::number(seconds), QStringLiteral("-i"), path,
                               QStringLiteral("-frames:v"), QStringLiteral("1"), picture});
    return done ? QImage(picture) : QImage();
}

QString frameChecksums(const QString& path)
{
    QByteArray checksums;
    // framemd5 prints one checksum line per frame to standard output; on failure the text is
    // empty.
    runTool(ffmpegProgram(),
            {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), path,
             QStringLiteral("-f"), QStringLiteral("framemd5"), QStringLiteral("-")},
            &checksums);
    return QString::fromUtf8(checksums);
}

QImage ffmpegFrame(const QString& path, double seconds, const QSize& size, const QString& filter)
{
    // Raw RGB output has no header, so the caller must give the frame size the output will have.
    QStringList arguments {QStringLiteral("-v"), QStringLiteral("error"),
                           QStringLiteral("-nostdin")};
    // Not even to 0: ffmpeg then gives nothing of a stream that cannot seek.
    if (seconds > 0)
        arguments << QStringLiteral("-ss") << QString::number(seconds);
    arguments << QStringLiteral("-i") << path << QStringLiteral("-frames:v") << QStringLiteral("1");
    if (!filter.isEmpty())
        arguments << QStringLiteral("-vf") << filter;
    arguments << QStringLiteral("-f") << QStringLiteral("rawvideo") << QStringLiteral("-pix_fmt")
              << QStringLiteral("rgb24") << QStringLiteral("-");
    QProcess ffmpeg;
    ffmpeg.start(TestMedia::ffmpegProgram(), arguments);
    // Waits up to a minute; a timeout or a nonzero exit gives a null image.
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0)
        return QImage();
    const QByteArray pixels = ffmpeg.readAllStandardOutput();
    // Any other byte count is refused: a 320x240 frame must be exactly 320 * 240 * 3 = 230400
    // bytes.
    if (pixels.size() != size.width() * size.height() * 3)
        return QImage();
    QImage image(size, QImage::Format_RGB888);
    // Rows are copied one by one because QImage pads each row to a multiple of 4 bytes: 322 pixels
    // take 966 bytes of data in a 968-byte row.
    for (int y = 0; y < size.height(); ++y)
        memcpy(image.scanLine(y), pixels.constData() + y * size.width() * 3,
               static_cast<size_t>(size.width()) * 3);
    return image;
}

double meanDifference(const QImage& a, const QImage& b)
{
    // Images of different sizes count as the largest difference a byte can have.
    if (a.size() != b.size())
        return 255;
    const QImage left = a.convertToFormat(QImage::Format_RGB888);
    const QImage right = b.convertToFormat(QImage::Format_RGB888);
    qint64 sum = 0;
    for (int y = 0; y < left.height(); ++y) {
        const uchar* l = left.constScanLine(y);
        const uchar* r = right.constScanLine(y);
        for (int x = 0; x < left.width() * 3; ++x)
            sum += std::abs(l[x] - r[x]);
    }
    // The mean absolute difference per colour byte, from 0 for equal images to 255 for black
    // against white.
    return static_cast<double>(sum) / (left.width() * left.height() * 3);
}

} // namespace TestMedia
