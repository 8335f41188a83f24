// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "clirunner.h"
#include "temporaryfolder.h"
#include "testmedia.h"
#include "video/videofile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <unistd.h>

namespace {
// How many pictures ffmpeg decodes of the file.
int decodedFrames(const QString& path)
{
    return TestMedia::frameChecksums(path).count(QRegularExpression(QStringLiteral("\n0, ")));
}
} // namespace

// tovalumen-cli probe and frames on real clips.
class TestVideoCommands : public QObject
{
    Q_OBJECT
private slots:
    void probeShowsTheVideo_data();
    void probeShowsTheVideo();
    void probeTellsTheTurnAndMirror_data();
    void probeTellsTheTurnAndMirror();
    void videoCommandsReportBadVideos_data();
    void videoCommandsReportBadVideos();
    void unreadableVideoIsNamed();
    void framesWritesRibbonAndPoster_data();
    void framesWritesRibbonAndPoster();
    void framesReportsAnUnusableFolder();
    void framesFollowTheVideo_data();
    void framesFollowTheVideo();
};

void TestVideoCommands::probeShowsTheVideo_data()
{
    QTest::addColumn<bool>("json");
    QTest::newRow("text") << false;
    QTest::newRow("JSON") << true;
}

void TestVideoCommands::probeShowsTheVideo()
{
    QFETCH(bool, json);
    // A 10-second 320x240 H.264 clip. Its bit rate isn't fixed by these settings, so it is read
    // through VideoFile, and both output forms are compared against that measured value rather
    // than a constant.
    const QString clip = TestMedia::h264Clip(QSize(320, 240), 10);
    QVERIFY(!clip.isEmpty());
    VideoFile video;
    QVERIFY(video.openFile(clip, nullptr));
    const double bitRate = video.getInfo().bitRate;
    // A zero bit rate here would make the comparisons below prove nothing about the value the CLI
    // reports.
    QVERIFY(bitRate > 0);

    QStringList arguments = {QStringLiteral("probe"), clip};
    if (json)
        arguments.append(QStringLiteral("--json"));
    const CliRun run = runCli(arguments);
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    if (json) {
        QJsonParseError error;
        const QJsonObject object = QJsonDocument::fromJson(run.out.toUtf8(), &error).object();
        QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(run.out));
        QCOMPARE(object.value("width").toInt(), 320);
        QCOMPARE(object.value("height").toInt(), 240);
        // The duration is printed as hours, minutes, seconds and hundredths, so 10 seconds reads
        // "00:00:10.00".
        QCOMPARE(object.value("duration").toString(), QStringLiteral("00:00:10.00"));
        QCOMPARE(object.value("bitRate").toDouble(), bitRate);
        QCOMPARE(object.value("frameRate").toDouble(), 25.0);
        QCOMPARE(object.value("codec").toString(), QStringLiteral("h264"));
        // With no rotation, the stored size equals the shown size of 320x240.
        QCOMPARE(object.value("storedWidth").toInt(), 320);
        QCOMPARE(object.value("storedHeight").toInt(), 240);
        QCOMPARE(object.value("rotation").toInt(), 0);
    } else {
        // Text mode prints exactly these five lines in this order. The bit rate is rounded to no
        // decimals ('f', 0), so a measured 412345.6 would print "Bit rate: 412346 bit/s".
        QCOMPARE(run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                 QStringList({"Size: 320x240", "Duration: 00:00:10.00",
                              QStringLiteral("Bit rate: %1 bit/s").arg(bitRate, 0, 'f', 0),
                              "Frame rate: 25", "Codec: h264"}));
    }
}

void TestVideoCommands::probeTellsTheTurnAndMirror_data()
{
    QTest::addColumn<QString>("clip");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<bool>("mirrored");

    // One upright 1-second clip is the source of the other two rows, so only the turn or the
    // mirror differs between rows.
    const QString plain = TestMedia::videoClip({QStringLiteral("-c:v"), QStringLiteral("libx264")},
                                               QStringLiteral("mp4"), QSize(320, 240), 1);
    QTest::newRow("upright") << plain << 0 << false;
    // A clip made with turnedClip(…, 90) is expected to read back as rotation 270, so the helper
    // and the probe count the turn in opposite directions.
    QTest::newRow("phone held upright") << TestMedia::turnedClip(plain, 90) << 270 << false;
    // Mirroring leaves the rotation at 0 and only sets "mirrored".
    QTest::newRow("front camera") << TestMedia::mirroredClip(plain) << 0 << true;
}

void TestVideoCommands::probeTellsTheTurnAndMirror()
{
    QFETCH(QString, clip);
    QFETCH(int, rotation);
    QFETCH(bool, mirrored);
    QVERIFY(!clip.isEmpty());
    const CliRun run = runCli({QStringLiteral("probe"), clip, QStringLiteral("--json")});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const QJsonObject object = QJsonDocument::fromJson(run.out.toUtf8()).object();
    QCOMPARE(object.value("rotation").toInt(), rotation);
    QCOMPARE(object.value("mirrored").toBool(), mirrored);
}

void TestVideoCommands::videoCommandsReportBadVideos_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");

    // Each bad input is registered once per command, giving six rows named like "probe: missing
    // file" and "frames: folder".
    for (const QString& command : {QStringLiteral("probe"), QStringLiteral("frames")}) {
        QTest::addRow("%s: missing file", qPrintable(command))
            << command << "missing.mp4" << QByteArray()
            << "Failed to open a file '%1': No such file or directory.";
        // The text content carries an .mp4 name, so the failure comes from reading the content,
        // not from the file name.
        QTest::addRow("%s: text file", qPrintable(command))
            << command << "notes.mp4" << QByteArray("no pictures here\n")
            << "The file format is unsupported.";
        // A trailing slash in the name marks the row that makes a folder instead of a file.
        QTest::addRow("%s: folder", qPrintable(command))
            << command << "clips/" << QByteArray() << "'%1' is a folder, not a video file.";
    }
}

void TestVideoCommands::videoCommandsReportBadVideos()
{
    QFETCH(QString, command);
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);

    TemporaryFolder folder;
    QString path = folder.filePath(name);
    // The slash only selects this branch. It is chopped so the command gets, and the message
    // quotes, ".../clips" rather than ".../clips/".
    if (name.endsWith(QLatin1Char('/'))) {
        QVERIFY(QDir().mkpath(path));
        path.chop(1);
    } else if (!content.isNull())
        QVERIFY(!folder.writeFile(name, content).isEmpty());
    QStringList arguments = {command, path};
    // frames needs an output folder, and its path is checked at the end, so the failure must come
    // before that folder is made.
    if (command == QLatin1String("frames"))
        arguments << QStringLiteral("--out") << folder.filePath(QStringLiteral("frames"));

    const CliRun run = runCli(arguments);
    QCOMPARE(run.exitCode, 1);
    // Only messages holding %1 take the path; "The file format is unsupported." is compared as it
    // stands.
    const QString expected = message.contains(QLatin1String("%1")) ? message.arg(path) : message;
    QCOMPARE(run.err.trimmed(), expected);
    QVERIFY(run.out.isEmpty());
    // A bad input must leave no output folder behind, even an empty one.
    QVERIFY(!QFileInfo::exists(folder.filePath(QStringLiteral("frames"))));
}

// Root reads any file, so there the command runs as the unprivileged user
// "nobody" to meet a file it may not read.
void TestVideoCommands::unreadableVideoIsNamed()
{
    TemporaryFolder folder;
    QFile clip(TestMedia::h264Clip());
    QVERIFY(clip.open(QIODevice::ReadOnly));
    // The clip is copied into the temporary folder under a name with a space, and the expected
    // message quotes this whole path.
    const QString path = folder.writeFile(QStringLiteral("private clip.mp4"), clip.readAll());
    // The folder is readable and enterable by others, so a different user can reach the file. The
    // file itself keeps only owner write, so it can be found but not read.
    const auto open = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
        QFileDevice::ReadOther | QFileDevice::ExeOther;
    QVERIFY(QFile::setPermissions(folder.path(), open));
    QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));

    QString program = cliProgram();
    QStringList arguments {QStringLiteral("probe"), path};
    // As root every read succeeds, so the command is run through setpriv as uid and gid 65534 with
    // no extra groups.
    if (::geteuid() == 0) {
        const QStringList asNobody {QStringLiteral("--reuid=65534"),
                                    QStringLiteral("--regid=65534"),
                                    QStringLiteral("--clear-groups")};
        // This first checks that uid 65534 can execute the CLI at all, using "test -x". If it
        // can't, the test is skipped instead of failing on something unrelated.
        if (QProcess::execute(
                QStringLiteral("setpriv"),
                asNobody + QStringList {QStringLiteral("test"), QStringLiteral("-x"), program}) !=
            0)
            QSKIP("The user nobody cannot run the command from this build folder.");
        // The command line becomes: setpriv options, the CLI program, then the probe arguments,
        // e.g. "setpriv --reuid=65534 --regid=65534 --clear-groups <cli> probe <path>".
        arguments = asNobody + QStringList {program} + arguments;
        program = QStringLiteral("setpriv");
    }
    QProcess cli;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // HOME points at the temporary folder, whose permissions were opened to others above, instead
    // of the calling user's home.
    environment.insert(QStringLiteral("HOME"), folder.path());
    cli.setProcessEnvironment(environment);
    cli.start(program, arguments);
    QVERIFY(cli.waitForFinished(60000));
    QCOMPARE(cli.exitCode(), 1);
    const QString error = QString::fromUtf8(cli.readAllStandardError());
    // contains() rather than equality lets other lines appear on stderr, as long as the permission
    // message names the exact path.
    QVERIFY2(
        error.contains(QStringLiteral("Failed to open a file '%1': Permission denied.").arg(path)),
        qPrintable(error));
}

void TestVideoCommands::framesWritesRibbonAndPoster_data()
{
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QStringList>("countArguments");
    QTest::addColumn<int>("count");

    const QString clip = TestMedia::h264Clip(QSize(320, 240), 3);
    // Giving no --count produces 11 ribbon thumbnails, plus the poster.
    QTest::newRow("default: 11 thumbnails") << clip << QSize(320, 240) << QStringList() << 11;
    QTest::newRow("3 thumbnails") << clip << QSize(320, 240) << QStringList {"--count", "3"} << 3;
    // A phone clip held upright: the pictures come out upright too.
    QTest::newRow("turned clip") << TestMedia::turnedClip(clip, 90) << QSize(240, 320)
                                 << QStringList {"--count", "3"} << 3;
}

void TestVideoCommands::framesWritesRibbonAndPoster()
{
    QFETCH(QString, clip);
    QFETCH(QSize, size);
    QFETCH(QStringList, countArguments);
    QFETCH(int, count);
    QVERIFY(!clip.isEmpty());
    TemporaryFolder folder;
    // Made when missing, with its parents.
    const QString out = folder.filePath(QStringLiteral("new/frames"));

    const CliRun run =
        runCli(QStringList {QStringLiteral("frames"), clip, QStringLiteral("--out"), out} +
               countArguments);
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));

    VideoFile video;
    QVERIFY(video.openFile(clip, nullptr));
    const qint64 duration = video.getDuration();
    QStringList expected;
    // Each ribbon name holds k, zero-padded to the digit count of count, and position
    // duration*k/(count+1). For count 3 and a duration of 3000, the names would be
    // ribbon-1-position-750, -2-position-1500 and -3-position-2250. For count 11, k reads 01 to
    // 11.
    for (int k = 1; k <= count; ++k)
        expected.append(QStringLiteral("ribbon-%1-position-%2.png")
                            .arg(k, QString::number(count).size(), 10, QLatin1Char('0'))
                            .arg(duration * k / (count + 1)));
    // The poster sits at half the duration. With an odd count it shares its position with the
    // middle ribbon, e.g. 1500 for count 3.
    const qint64 middle = duration / 2;
    expected.append(QStringLiteral("poster-position-%1.png").arg(middle));

    // entryList sorts by name, and "poster" sorts before "ribbon". The expected list, which has
    // the poster last, is therefore sorted before comparing.
    const QStringList written = QDir(out).entryList(QDir::Files, QDir::Name);
    QStringList sortedExpected = expected;
    sortedExpected.sort();
    QCOMPARE(written, sortedExpected);
    // stdout holds one non-empty line per written file.
    QCOMPARE(run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), expected.size());
    // The poster asked with the higher priority is written first.
    QVERIFY2(run.out.startsWith(QDir(out).filePath(expected.last())), qPrintable(run.out));

    // Full size, and each file shows the picture at the position its name says.
    for (int i : {0, count / 2, count}) {
        // i takes the first ribbon, the middle ribbon and the poster, which sits at index count in
        // expected. For count 3 this gives 0, 1 and 3; for count 11, 0, 5 and 11.
        const QImage written = QImage(QDir(out).filePath(expected.at(i)));
        QCOMPARE(written.size(), size);
        // Ribbon i is ribbon k = i + 1, at the same position formula used for its name; the poster
        // index uses the middle.
        const qint64 position = i < count ? duration * (i + 1) / (count + 1) : middle;
        QVERIFY(video.seek(position));
        // Both images are converted to RGB888 so that only pixels are compared, not image formats.
        // The match must be exact.
        QCOMPARE(written.convertToFormat(QImage::Format_RGB888),
                 video.nextFrame().convertToFormat(QImage::Format_RGB888));
    }
}

void TestVideoCommands::framesReportsAnUnusableFolder()
{
    const QString clip = TestMedia::h264Clip();
    QVERIFY(!clip.isEmpty());
    TemporaryFolder folder;
    // A regular file at the --out path means the output folder cannot be made there.
    const QString blocker = folder.writeFile(QStringLiteral("taken"), "a file, not a folder");
    QVERIFY(!blocker.isEmpty());

    const CliRun run = runCli({QStringLiteral("frames"), clip, QStringLiteral("--out"), blocker});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err.trimmed(), QStringLiteral("Cannot make the folder '%1'.").arg(blocker));
}

void TestVideoCommands::framesFollowTheVideo_data()
{
    QTest::addColumn<QString>("clip");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<double>("frameRate");
    QTest::addColumn<int>("frames");

    // libx264 with a keyframe at most every 25 frames, shared by the H.264 rows below.
    const QStringList h264 = {QStringLiteral("-c:v"), QStringLiteral("libx264"),
                              QStringLiteral("-g"), QStringLiteral("25")};
    // No container: neither the length nor the pictures' times are told.
    QTest::newRow("raw H.264") << TestMedia::generate(TestMedia::testPicture(QSize(160, 120), 4) +
                                                          h264 +
                                                          QStringList {QStringLiteral("-f"),
                                                                       QStringLiteral("h264")},
                                                      QStringLiteral("h264"))
                               << 4.0 << 25.0 << 100;
    // An animation that cannot seek and tells no length.
    QTest::newRow("animated PNG")
        << TestMedia::generate({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                QStringLiteral("testsrc2=size=160x120:rate=10:duration=3"),
                                QStringLiteral("-plays"), QStringLiteral("0"), QStringLiteral("-f"),
                                QStringLiteral("apng")},
                               QStringLiteral("png"))
        << 3.0 << 10.0 << 30;
    // The index at the front tells 4 s, but only the pictures of the first
    // 60 % of the bytes decode: later positions show the last of them.
    const QString truncated = TestMedia::truncatedClip(
        TestMedia::videoClip(
            h264 + QStringList {QStringLiteral("-movflags"), QStringLiteral("+faststart")},
            QStringLiteral("mp4"), QSize(160, 120), 4),
        0.6);
    // How many pictures survive depends on where the cut falls, so the count comes from decoding
    // the truncated file itself.
    QTest::newRow("truncated MP4") << truncated << 4.0 << 25.0 << decodedFrames(truncated);
    // 3 seconds at 25 frames per second gives 75 pictures.
    QTest::newRow("mirrored") << TestMedia::mirroredClip(TestMedia::videoClip(
                                     h264, QStringLiteral("mp4"), QSize(160, 120), 3))
                              << 3.0 << 25.0 << 75;
    // Every thumbnail shows the only picture there is.
    QTest::newRow("one frame") << TestMedia::videoClip(h264 +
                                                           QStringList {QStringLiteral("-frames:v"),
                                                                        QStringLiteral("1")},
                                                       QStringLiteral("mp4"), QSize(160, 120), 1)
                               << 0.04 << 25.0 << 1;
}

void TestVideoCommands::framesFollowTheVideo()
{
    QFETCH(QString, clip);
    QFETCH(double, seconds);
    QFETCH(double, frameRate);
    QFETCH(int, frames);
    QVERIFY(!clip.isEmpty());
    TemporaryFolder folder;
    const QString out = folder.filePath(QStringLiteral("frames"));

    // --count 4 asks for four ribbons and one poster, hence five files.
    const CliRun run = runCli({QStringLiteral("frames"), clip, QStringLiteral("--out"), out,
                               QStringLiteral("--count"), QStringLiteral("4")});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    // Besides a zero exit code, stderr must not contain the word "unknown" anywhere.
    QVERIFY2(!run.err.contains(QStringLiteral("unknown")), qPrintable(run.err));

    VideoFile video;
    QVERIFY(video.openFile(clip, nullptr));
    const qint64 duration = video.getDuration();
    // The duration divides the position below, so it must be positive.
    QVERIFY(duration > 0);
    const QStringList written = QDir(out).entryList(QDir::Files, QDir::Name);
    QCOMPARE(written.size(), 5);
    static const QRegularExpression positionInName(QStringLiteral("position-(\\d+)\\.png$"));
    QImage previousRibbon;
    int previousIndex = -1;
    for (const QString& name : written) {
        const QImage picture(QDir(out).filePath(name));
        // Every written picture keeps the full size VideoFile reports for the clip.
        QCOMPARE(picture.size(), video.getSize());
        // The first picture at or after the position, as ffmpeg counts them.
        const qint64 position = positionInName.match(name).captured(1).toLongLong();
        // The position is turned into seconds against the expected length; the duration's units
        // cancel in the ratio. For raw H.264 (4 s, 25 fps), a position at a fifth of the duration
        // gives 0.8 s and frame 0.8*25 = 20.
        const double time = seconds * static_cast<double>(position) / duration;
        // The 1e-6 keeps a product that lands just above a whole number, like 20.0000001, on frame
        // 20 rather than 21. The clamp maps positions past the last decodable picture onto it,
        // e.g. in the truncated or one-frame clip.
        const int index =
            std::min(frames - 1, static_cast<int>(std::ceil(time * frameRate - 1e-6)));
        // ffmpeg's select filter picks the picture with that frame number; the comma is escaped
        // for the filter syntax.
        const QImage expected = TestMedia::ffmpegFrame(
            clip, 0, picture.size(), QStringLiteral("select=eq(n\\,%1)").arg(index));
        QVERIFY2(!expected.isNull(), qPrintable(name));
        const double difference = TestMedia::meanDifference(picture, expected);
        // A mean pixel difference under 3 is accepted, not exact equality.
        QVERIFY2(
            difference < 3,
            qPrintable(QStringLiteral("%1 (frame %2): %3").arg(name).arg(index).arg(difference)));
        // Only ribbons are compared with their neighbour. Since names sort by zero-padded index,
        // consecutive ribbons come in increasing position.
        if (!name.startsWith(QLatin1String("ribbon")))
            continue;
        // The ribbon moves with the picture, or stays on the last (or only)
        // one there is.
        if (!previousRibbon.isNull()) {
            const double change = TestMedia::meanDifference(picture, previousRibbon);
            // Going to a different frame must change the picture noticeably (above 1). Staying on
            // the same frame, as in the one-frame clip where every index is 0, must give an
            // identical picture.
            QVERIFY2(index != previousIndex ? change > 1 : change == 0,
                     qPrintable(QStringLiteral("%1: %2").arg(name).arg(change)));
        }
        previousRibbon = picture;
        previousIndex = index;
    }
}

// No GUI application object is made; QImage loading and comparing need none.
QTEST_GUILESS_MAIN(TestVideoCommands)
#include "tst_videocommands.moc"
