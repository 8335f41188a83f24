// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "clirunner.h"
#include "filetree.h"
#include "project/project.h"
#include "project/projectlibrary.h"
#include "project/recentprojectmanager.h"
#include "temporaryfolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QSize>
#include <QTest>
#include <QTime>

#include <ctime>
#include <utility>

// A data folder made by the last release built with Qt 5, opened by this
// build: the project is found unchanged, its settings read back with the types
// they were written with, and converting again what that release converted
// takes every output from the project's cache instead of encoding it.
//
// How tests/data/qt5-data was made: by tovalumen-cli of the release before the
// move to Qt 6 (commit 0d78ad7, Qt 5.15, Debian 12), with TZ=UTC, running
//   tests/data/qt5-data/make-fixture.sh <that build>/bin/tovalumen-cli
// which generates a 0.6 s testsrc2 clip (96x64, H.264) with a sine tone (AAC)
// and a subtitle stream (mov_text), puts a SubRip file beside it, and converts
// it from the home folder /tmp/tovalumen-qt5-upgrade/home four times:
//   convert Videos/holiday.mp4 --out OUT --formats webm,mp4 --height 48
//   convert Videos/holiday.mp4 --out OUT --formats webm --size 80x48 --resize crop --quality high
//   convert Videos/holiday.mp4 --out OUT --formats mp4 --height 48 --quality low
//           --watermark-image watermark.png
//   convert Videos/holiday.mp4 --out OUT --formats ogv --size 64x48 --resize keep --no-captions
// It keeps the clip, the SubRip file, the picture, the data folder (the
// recent-projects list, the project, its cache and the outputs the cache
// names) and their modification times (mtimes.txt).
//
// Those files name each other by absolute paths, a captions file's path is
// part of its cache key, and the times are what the project and the cache
// compare, so the test puts everything back where the release left it, with
// its times, as an upgrade on the same machine finds it; the files themselves
// are not touched. The project keeps its time as local time without a zone:
// the test runs in the zone the fixture was made in.
namespace {
const QString Root = QStringLiteral("/tmp/tovalumen-qt5-upgrade");
const QString Home = Root + QStringLiteral("/home");
const QString DataFolder = Home + QStringLiteral("/.local/share/TovaLabs/TovaLumen");
const QString Video = Home + QStringLiteral("/Videos/holiday.mp4");
// The project the release made for the clip.
const QString ProjectId = QStringLiteral("{087084dc-fb41-4593-b244-b9a1579dd5c1}");
const QString Fixture = QStringLiteral(TOVALUMEN_TEST_DATA_DIR "/qt5-data");

// The paths of the outputs the project's cache file lists, sorted.
QStringList cachedPaths()
{
    const QString cache = QStringLiteral("%1/projects/%2.cache")
                              .arg(DataFolder, ProjectId.mid(1, ProjectId.size() - 2));
    const QString text = QString::fromUtf8(fileContents(cache));
    static const QRegularExpression path(QStringLiteral("<Path>([^<]*)</Path>"));
    QStringList paths;
    for (auto match = path.globalMatch(text); match.hasNext();)
        paths << match.next().captured(1);
    paths.sort();
    return paths;
}

// The value at a key path such as "VideoEncodingParameters/TargetSize".
QVariant settingAt(const QVariantMap& settings, const QString& keyPath)
{
    const QStringList keys = keyPath.split(QLatin1Char('/'));
    QVariant value = settings.value(keys.first());
    for (int i = 1; i < keys.size(); ++i)
        value = value.toMap().value(keys.at(i));
    return value;
}
} // namespace

class TestUpgradedDataFolder : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void projectFoundUnchanged();
    void settingsReadAsWritten_data();
    void settingsReadAsWritten();
    void convertTakesOutputsFromTheCache_data();
    void convertTakesOutputsFromTheCache();

private:
    // Puts the fixture where the release left it, replacing what an earlier
    // test left there.
    void restoreFixture();

    QScopedPointer<QLockFile> m_lock;
};

void TestUpgradedDataFolder::initTestCase()
{
    // The zone the fixture was made in, before any time is read.
    qputenv("TZ", "UTC");
    ::tzset();
    // The folder has a fixed name: another run of this test waits for it.
    m_lock.reset(new QLockFile(Root + QStringLiteral(".lock")));
    m_lock->setStaleLockTime(0);
    QVERIFY2(m_lock->tryLock(5 * 60 * 1000), qPrintable(Root + QStringLiteral(".lock")));
}

void TestUpgradedDataFolder::init()
{
    restoreFixture();
}

void TestUpgradedDataFolder::cleanupTestCase()
{
    QDir(Root).removeRecursively();
    if (m_lock)
        m_lock->unlock();
}

void TestUpgradedDataFolder::restoreFixture()
{
    QVERIFY(QDir(Root).removeRecursively());
    QFile times(Fixture + QStringLiteral("/mtimes.txt"));
    QVERIFY2(times.open(QIODevice::ReadOnly), qPrintable(times.fileName()));
    int restored = 0;
    while (!times.atEnd()) {
        const QString line = QString::fromUtf8(times.readLine()).trimmed();
        if (line.isEmpty())
            continue;
        const int space = line.indexOf(QLatin1Char(' '));
        bool isNumber = false;
        const qint64 milliseconds = line.left(space).toLongLong(&isNumber);
        const QString name = line.mid(space + 1);
        QVERIFY2(space > 0 && isNumber, qPrintable(line));
        const QString target = Home + QLatin1Char('/') + name;
        QVERIFY(QDir().mkpath(QFileInfo(target).absolutePath()));
        QVERIFY2(QFile::copy(Fixture + QStringLiteral("/home/") + name, target), qPrintable(name));
        QFile copy(target);
        QVERIFY(copy.open(QIODevice::ReadWrite));
        QVERIFY(copy.setFileTime(QDateTime::fromMSecsSinceEpoch(milliseconds),
                                 QFileDevice::FileModificationTime));
        ++restored;
    }
    // Every file of the fixture has its time.
    QCOMPARE(restored, filesUnder(Fixture + QStringLiteral("/home")).size());
}

void TestUpgradedDataFolder::projectFoundUnchanged()
{
    ProjectLibrary library(DataFolder);
    QCOMPARE(library.store()->count(), 1);
    const QSharedPointer<Project> project = library.store()->findProject(Video);
    QVERIFY(project);
    QCOMPARE(project->id().toString(), ProjectId);
    QCOMPARE(project->videoPath(), Video);
    // Its video is the one converted: the cache stays.
    QVERIFY(!isProjectOutdated(*project));
}

void TestUpgradedDataFolder::settingsReadAsWritten_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("string list") << "VideoFormats"
                                 << QVariant(QStringList {QStringLiteral("WebM"),
                                                          QStringLiteral("Mpeg4")});
    QTest::newRow("size") << "VideoSize" << QVariant(QSize(96, 64));
    QTest::newRow("size of the source")
        << "VideoEncodingParameters/TargetSize" << QVariant(QSize(0, 0));
    QTest::newRow("int in a map") << "VideoEncodingParameters/VideoQuality" << QVariant(0);
    QTest::newRow("string in a map")
        << "VideoEncodingParameters/ResizeMethod" << QVariant(QStringLiteral("ResizePad"));
    QTest::newRow("date-time") << "FileLastModified"
                               << QVariant(QDateTime(QDate(2026, 12, 14), QTime(5, 27, 16, 479)));
    QTest::newRow("qlonglong") << "FileSize" << QVariant(qlonglong(10614));
    QTest::newRow("time, hundredths in the milliseconds")
        << "VideoDuration" << QVariant(QTime(0, 0, 0, 60));
    QTest::newRow("qlonglong preview") << "VideoPrevew" << QVariant(qlonglong(3840));
    QTest::newRow("double") << "VideoFramerate" << QVariant(25.0);
    QTest::newRow("true") << "AutoPlay" << QVariant(true);
    QTest::newRow("false") << "Loop" << QVariant(false);
    QTest::newRow("empty string") << "CustomPoster" << QVariant(QString(""));
    QTest::newRow("string") << "VideoTitle" << QVariant(QStringLiteral("holiday"));
}

void TestUpgradedDataFolder::settingsReadAsWritten()
{
    QFETCH(QString, key);
    QFETCH(QVariant, expected);
    ProjectLibrary library(DataFolder);
    const QSharedPointer<Project> project = library.store()->findProject(Video);
    QVERIFY(project);
    const QVariant value = settingAt(project->settings(), key);
    // Of the same type, not just equal: comparing values of different types
    // depends on Qt's conversions, which Qt 6 changed.
    QCOMPARE(value.metaType(), expected.metaType());
    QCOMPARE(value, expected);
}

void TestUpgradedDataFolder::convertTakesOutputsFromTheCache_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("outputs");
    QTest::addColumn<bool>("cached");

    const QStringList captions {QStringLiteral("holiday.en.vtt"), QStringLiteral("holiday.vtt")};
    QTest::newRow("WebM and MP4 at a height, captions")
        << QStringList {"--formats", "webm,mp4", "--height", "48"}
        << QStringList {"holiday.m4v", "holiday.webm"} + captions << true;
    QTest::newRow("size, crop, high quality")
        << QStringList {"--formats", "webm", "--size",    "80x48",
                        "--resize",  "crop", "--quality", "high"}
        << QStringList {"holiday.webm"} + captions << true;
    QTest::newRow("watermark picture, low quality")
        << QStringList {"--formats", "mp4", "--height",          "48",
                        "--quality", "low", "--watermark-image", "watermark.png"}
        << QStringList {"holiday.m4v"} + captions << true;
    QTest::newRow("Ogg, stretched, without captions")
        << QStringList {"--formats", "ogv", "--size", "64x48", "--resize", "keep", "--no-captions"}
        << QStringList {"holiday.ogv"} << true;
    // What the release never converted is not found: without an encoder the
    // run fails, which tells a hit from a miss above.
    QTest::newRow("never converted: cropped at normal quality")
        << QStringList {"--formats", "webm", "--size", "80x48", "--resize", "crop", "--no-captions"}
        << QStringList() << false;
}

void TestUpgradedDataFolder::convertTakesOutputsFromTheCache()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, outputs);
    QFETCH(bool, cached);

    const QStringList dataBefore = filesUnder(DataFolder);
    const QStringList cachedBefore = cachedPaths();
    // Five videos and two captions files.
    QCOMPARE(cachedBefore.size(), 7);
    QHash<QByteArray, QString> cachedContents;
    for (const QString& path : cachedBefore)
        cachedContents.insert(fileContents(path), path);

    // Run as the user ran the release, from the home folder; with no ffmpeg
    // to be found, any format not taken from the cache fails.
    TemporaryFolder noEncoder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), Home);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), Home + QStringLiteral("/.local/share"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
    environment.insert(QStringLiteral("TOVALUMEN_RESOURCES"), noEncoder.path());
    const QString out = Root + QStringLiteral("/out");
    const CliRun run =
        runCli(QStringList {QStringLiteral("convert"), QStringLiteral("Videos/holiday.mp4"),
                            QStringLiteral("--out"), out} +
                   arguments,
               environment, Home);
    if (!cached) {
        QVERIFY2(run.exitCode == 1, qPrintable(run.err));
        QVERIFY(!QFile::exists(out + QStringLiteral("/holiday.webm")));
        return;
    }
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));

    // Each output is a copy of a file the release encoded.
    QStringList made = QDir(out).entryList(QDir::Files, QDir::Name);
    outputs.sort();
    QCOMPARE(made, outputs);
    for (const QString& name : std::as_const(outputs)) {
        const QByteArray content = fileContents(out + QLatin1Char('/') + name);
        QVERIFY2(cachedContents.contains(content), qPrintable(name));
    }
    // Nothing was encoded into the project's folder, no entry replaced, and
    // the project is the same one.
    QCOMPARE(cachedPaths(), cachedBefore);
    QCOMPARE(filesUnder(DataFolder), dataBefore);
}

QTEST_GUILESS_MAIN(TestUpgradedDataFolder)
#include "tst_upgradeddatafolder.moc"
