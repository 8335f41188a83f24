// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "encoding/videoencoderparameters.h"
#include "project/xmlvideocache.h"
#include "temporaryfolder.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QXmlStreamReader>

namespace {
// Full parameters, including SourceSize and ResizeMethod, so the lookup rows can change one key at
// a time; the format defaults to webm.
QVariantMap parameters(const QString& format = QStringLiteral("webm"))
{
    return {{QStringLiteral("SourceSize"), QSize(1280, 720)},
            {QStringLiteral("TargetSize"), QSize(640, 360)},
            {QStringLiteral("VideoFormat"), format},
            {QStringLiteral("VideoQuality"), 0},
            {QStringLiteral("ResizeMethod"), QStringLiteral("ResizePad")}};
}

// The map is taken by value, so the caller's map is left unchanged and calls can be nested.
QVariantMap with(QVariantMap map, const QString& key, const QVariant& value)
{
    map.insert(key, value);
    return map;
}

QVariantMap without(QVariantMap map, const QString& key)
{
    map.remove(key);
    return map;
}

// The file is opened ReadWrite, which keeps its contents, because setFileTime() needs an open
// file. The function returns false if either the open or the time change fails.
bool setModified(const QString& path, const QDateTime& time)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite) &&
        file.setFileTime(time, QFileDevice::FileModificationTime);
}
} // namespace

class TestXmlVideoCache : public QObject
{
    Q_OBJECT
private slots:
    void savedParameters();
    void lookUp_data();
    void lookUp();
    void addingReplacesAnEqualEntry();
    void saveAndLoad();
    void fileForm();
    void fileAbove2GB();
    void entriesNamingTheirPicture_data();
    void entriesNamingTheirPicture();
    void changedFilesAreDropped_data();
    void changedFilesAreDropped();
    void emptyFileIsNoEntry();
    void loadFailures_data();
    void loadFailures();
    void clearDeletesTheFiles();
    void clearWithMissingFiles();
};

// Only the keys that define the output are kept: SourceSize and unknown keys are dropped.
// WatermarkFile is dropped when a WatermarkDigest is present and kept when there is none.
void TestXmlVideoCache::savedParameters()
{
    const QVariantMap full {{QStringLiteral("SourceSize"), QSize(1, 1)},
                            {QStringLiteral("TargetSize"), QSize(2, 2)},
                            {QStringLiteral("VideoFormat"), QStringLiteral("ogv")},
                            {QStringLiteral("VideoQuality"), 1},
                            {QStringLiteral("ResizeMethod"), QStringLiteral("KeepRatio")},
                            {QStringLiteral("WatermarkText"), QStringLiteral("me")},
                            {QStringLiteral("WatermarkFile"), QStringLiteral("/tmp/w.png")},
                            {QStringLiteral("WatermarkDigest"), QStringLiteral("ab12")},
                            {QStringLiteral("Other"), 3}};
    QCOMPARE(extractSavedParameters(full),
             without(without(without(full, QStringLiteral("SourceSize")), QStringLiteral("Other")),
                     QStringLiteral("WatermarkFile")));
    // Without its digest the picture's path is all that tells the output apart.
    QCOMPARE(extractSavedParameters(without(full, QStringLiteral("WatermarkDigest"))),
             without(without(without(full, QStringLiteral("SourceSize")), QStringLiteral("Other")),
                     QStringLiteral("WatermarkDigest")));
    // A lone key is kept as it is, even at -1, and no defaults are added.
    QCOMPARE(extractSavedParameters({{QStringLiteral("VideoQuality"), -1}}),
             (QVariantMap {{QStringLiteral("VideoQuality"), -1}}));
}

void TestXmlVideoCache::lookUp_data()
{
    // found says whether asking with asked returns the path added with added.
    QTest::addColumn<QVariantMap>("added");
    QTest::addColumn<QVariantMap>("asked");
    QTest::addColumn<bool>("found");

    const QVariantMap base = parameters();
    QTest::newRow("same") << base << base << true;
    // SourceSize is not part of the key, so a different value, or none, still matches.
    QTest::newRow("other source size")
        << base << with(base, QStringLiteral("SourceSize"), QSize(320, 240)) << true;
    QTest::newRow("no source size") << base << without(base, QStringLiteral("SourceSize")) << true;
    QTest::newRow("foreign key") << base << with(base, QStringLiteral("Title"), QStringLiteral("x"))
                                 << true;
    // Map equality compares values the way QVariant does.
    QTest::newRow("quality as text")
        << base << with(base, QStringLiteral("VideoQuality"), "0") << true;
    // mp4 and m4v are different outputs and must not match each other.
    QTest::newRow("mp4 and m4v") << parameters(QStringLiteral("mp4"))
                                 << parameters(QStringLiteral("m4v")) << false;
    QTest::newRow("watermark text added")
        << base << with(base, QStringLiteral("WatermarkText"), QStringLiteral("me")) << false;
    QTest::newRow("watermark text removed")
        << with(base, QStringLiteral("WatermarkText"), QStringLiteral("me")) << base << false;
    QTest::newRow("other watermark text")
        << with(base, QStringLiteral("WatermarkText"), QStringLiteral("me"))
        << with(base, QStringLiteral("WatermarkText"), QStringLiteral("you")) << false;
    // A watermark named by its picture's digest, with the temporary file's path beside it.
    const QVariantMap marked =
        with(with(with(base, QStringLiteral("WatermarkText"), QStringLiteral("me")),
                  QStringLiteral("WatermarkDigest"), QStringLiteral("d1")),
             QStringLiteral("WatermarkFile"), QStringLiteral("/tmp/run1.png"));
    // The window writes the same picture to a new temporary file every run.
    QTest::newRow("same picture, other file")
        << marked << with(marked, QStringLiteral("WatermarkFile"), QStringLiteral("/tmp/run2.png"))
        << true;
    QTest::newRow("other picture, same file")
        << marked << with(marked, QStringLiteral("WatermarkDigest"), QStringLiteral("d2")) << false;
    // An entry added with only a picture path does not match a request that has no watermark.
    QTest::newRow("picture without digest")
        << with(base, QStringLiteral("WatermarkFile"), QStringLiteral("/tmp/w.png")) << base
        << false;
    QTest::newRow("other target size")
        << base << with(base, QStringLiteral("TargetSize"), QSize(0, 0)) << false;
    QTest::newRow("other quality")
        << base << with(base, QStringLiteral("VideoQuality"), 1) << false;
}

void TestXmlVideoCache::lookUp()
{
    QFETCH(QVariantMap, added);
    QFETCH(QVariantMap, asked);
    QFETCH(bool, found);
    TemporaryFolder folder;
    // Only this output exists on disk. The neighbours below name paths that are never written;
    // they take part only in the lookup and the save.
    const QString encoded = folder.writeFile(QStringLiteral("a.webm"), "data");
    XmlVideoCache cache;
    cache.addVideo(added, encoded);
    // Neighbours with other formats must not be confused with it.
    cache.addVideo(with(added, QStringLiteral("VideoFormat"), QStringLiteral("x1")),
                   folder.filePath(QStringLiteral("x1")));
    cache.addVideo(with(added, QStringLiteral("VideoFormat"), QStringLiteral("x2")),
                   folder.filePath(QStringLiteral("x2")));

    // The lookup is run on the cache in memory and again after a save and load, with the same
    // expected answer.
    QCOMPARE(cache.getVideo(asked), found ? encoded : QString());

    // The same answer after the cache went through its file.
    QVERIFY(cache.save(folder.filePath(QStringLiteral("c.cache"))));
    XmlVideoCache loaded;
    QVERIFY(loaded.load(folder.filePath(QStringLiteral("c.cache"))));
    QCOMPARE(loaded.getVideo(asked), found ? encoded : QString());
}

void TestXmlVideoCache::addingReplacesAnEqualEntry()
{
    TemporaryFolder folder;
    const QString first = folder.writeFile(QStringLiteral("1.webm"), "one");
    const QString second = folder.writeFile(QStringLiteral("2.webm"), "two");
    XmlVideoCache cache;
    cache.addVideo(parameters(), first);
    // After extraction this differs only in SourceSize, so it equals the first entry and replaces
    // it.
    cache.addVideo(with(parameters(), QStringLiteral("SourceSize"), QSize(8, 8)), second);
    QCOMPARE(cache.getVideo(parameters()), second);
    // The replaced entry's file is not deleted.
    QVERIFY(QFile::exists(first));

    // clear() deletes only what the cache still lists: the second file goes and the first stays.
    cache.clear();
    QVERIFY(!QFile::exists(second));
    QVERIFY(QFile::exists(first));
}

void TestXmlVideoCache::saveAndLoad()
{
    TemporaryFolder folder;
    XmlVideoCache cache;
    // Non-ASCII text and a path with a space must survive the file.
    const QVariantMap watermarked =
        with(with(parameters(QStringLiteral("ogv")), QStringLiteral("WatermarkText"), "© me"),
             QStringLiteral("WatermarkFile"), QStringLiteral("/tmp/w m.png"));
    const QString webm = folder.writeFile(QStringLiteral("out.webm"), "webm");
    // A path containing & checks escaping in the Path element.
    const QString ogv = folder.writeFile(QStringLiteral("out & more.ogv"), "ogv");
    cache.addVideo(parameters(), webm);
    cache.addVideo(watermarked, ogv);
    // The folder is made when it is missing.
    const QString file = folder.filePath(QStringLiteral("deep/er/c.cache"));
    QVERIFY(cache.save(file));

    XmlVideoCache loaded;
    // An entry already in the cache before load(); it is gone afterwards, so load() replaces the
    // cache's contents.
    loaded.addVideo(parameters(QStringLiteral("mp4")), webm);
    QVERIFY(loaded.load(file));
    QCOMPARE(loaded.getVideo(parameters()), webm);
    QCOMPARE(loaded.getVideo(watermarked), ogv);
    QCOMPARE(loaded.getVideo(parameters(QStringLiteral("mp4"))), QString());
}

void TestXmlVideoCache::fileForm()
{
    TemporaryFolder folder;
    const QString webm = folder.writeFile(QStringLiteral("out.webm"), "12345");
    // The milliseconds show that LastModified keeps full millisecond precision.
    const QDateTime modified(QDate(2022, 5, 6), QTime(7, 8, 9, 123), Qt::UTC);
    QVERIFY(setModified(webm, modified));
    XmlVideoCache cache;
    cache.addVideo({{QStringLiteral("VideoFormat"), QStringLiteral("webm")}}, webm);
    QVERIFY(cache.save(folder.filePath(QStringLiteral("c.cache"))));

    // The exact form: the path, the modification time as milliseconds since the epoch, the size in
    // bytes (5 for "12345"), and the parameters, each with a type attribute.
    QCOMPARE(QString::fromUtf8(folder.readFile(QStringLiteral("c.cache"))),
             QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<TovaLumen>\n"
                            "    <VideoCache version=\"1.0\">\n"
                            "        <VideoFile>\n"
                            "            <Path>%1</Path>\n"
                            "            <LastModified>%2</LastModified>\n"
                            "            <Size>5</Size>\n"
                            "            <EncodingParameters>\n"
                            "                <VideoFormat type=\"QString\">webm</VideoFormat>\n"
                            "            </EncodingParameters>\n"
                            "        </VideoFile>\n"
                            "    </VideoCache>\n"
                            "</TovaLumen>\n")
                 .arg(webm)
                 .arg(modified.toMSecsSinceEpoch()));
}

void TestXmlVideoCache::entriesNamingTheirPicture_data()
{
    // picture chooses what happens to mark.png after the output was written; found is whether the
    // old entry still matches.
    QTest::addColumn<QString>("picture");
    QTest::addColumn<bool>("found");

    QTest::newRow("unchanged") << "unchanged" << true;
    QTest::newRow("missing") << "missing" << false;
    QTest::newRow("changed after encoding") << "changed" << false;
}

// A cache written when watermarked outputs were keyed by the picture's path.
void TestXmlVideoCache::entriesNamingTheirPicture()
{
    QFETCH(QString, picture);
    QFETCH(bool, found);
    TemporaryFolder folder;
    const QString png = folder.writeFile(QStringLiteral("mark.png"), "picture");
    const QString webm = folder.writeFile(QStringLiteral("out.webm"), "webm");
    const QDateTime encoded = QFileInfo(webm).lastModified();
    if (picture == QLatin1String("missing"))
        QVERIFY(QFile::remove(png));
    else if (picture == QLatin1String("changed"))
        QVERIFY(setModified(png, encoded.addSecs(60)));
    const QString cacheFile = folder.writeFile(
        QStringLiteral("c.cache"),
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<TovaLumen><VideoCache version=\"1.0\"><VideoFile>"
                       "<Path>%1</Path><LastModified>%2</LastModified><Size>4</Size>"
                       "<EncodingParameters>"
                       "<VideoFormat type=\"QString\">webm</VideoFormat>"
                       "<WatermarkFile type=\"QString\">%3</WatermarkFile>"
                       "</EncodingParameters></VideoFile></VideoCache></TovaLumen>\n")
            .arg(webm)
            .arg(encoded.toMSecsSinceEpoch())
            .arg(png)
            .toUtf8());

    XmlVideoCache cache;
    QVERIFY(cache.load(cacheFile));
    const QVariantMap plain {{QStringLiteral("VideoFormat"), QStringLiteral("webm")}};
    // The same picture, copied elsewhere, as a new run names it.
    const QVariantMap marked =
        with(with(plain, QStringLiteral("WatermarkFile"), folder.filePath(QStringLiteral("b.png"))),
             QStringLiteral("WatermarkDigest"), watermarkDigest("picture"));
    QCOMPARE(cache.getVideo(marked), found ? webm : QString());
    // A request without a watermark does not match a watermarked entry.
    QCOMPARE(cache.getVideo(plain), QString());
}

void TestXmlVideoCache::fileAbove2GB()
{
    TemporaryFolder folder;
    const QString path = folder.filePath(QStringLiteral("big.m4v"));
    // 5 << 30 is 5368709120 bytes, above both the signed and unsigned 32-bit limits, so Size must
    // be kept in 64 bits when saved and when loaded.
    const qint64 size = Q_INT64_C(5) << 30;
    {
        // Sparse: the size without the disk space.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // resize() extends the empty file. The recorded size must match the real one for the entry
        // to be used after load.
        QVERIFY(file.resize(size));
    }
    XmlVideoCache cache;
    cache.addVideo(parameters(QStringLiteral("m4v")), path);
    QVERIFY(cache.save(folder.filePath(QStringLiteral("c.cache"))));
    QVERIFY(folder.readFile(QStringLiteral("c.cache")).contains("<Size>5368709120</Size>"));

    XmlVideoCache loaded;
    QVERIFY(loaded.load(folder.filePath(QStringLiteral("c.cache"))));
    QCOMPARE(loaded.getVideo(parameters(QStringLiteral("m4v"))), path);
}

void TestXmlVideoCache::changedFilesAreDropped_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("touched") << "touch";
    QTest::newRow("resized, same time") << "resize";
    QTest::newRow("deleted") << "delete";
    QTest::newRow("emptied, same time") << "empty";
}

// An entry is dropped when its file's time or size no longer matches what was recorded, or when
// the file is gone.
void TestXmlVideoCache::changedFilesAreDropped()
{
    QFETCH(QString, change);
    TemporaryFolder folder;
    const QString changed = folder.writeFile(QStringLiteral("changed.webm"), "webm data");
    const QString kept = folder.writeFile(QStringLiteral("kept.m4v"), "mp4 data");
    XmlVideoCache cache;
    cache.addVideo(parameters(), changed);
    cache.addVideo(parameters(QStringLiteral("m4v")), kept);
    QVERIFY(cache.save(folder.filePath(QStringLiteral("c.cache"))));

    const QDateTime modified = QFileInfo(changed).lastModified();
    if (change == QLatin1String("touch")) {
        // The time moves 60 seconds earlier, not later: any difference drops the entry.
        QVERIFY(setModified(changed, modified.addSecs(-60)));
    } else if (change == QLatin1String("resize") || change == QLatin1String("empty")) {
        // The time is set back after resizing, so only the size check can catch the change: 3
        // bytes instead of 9, or 0.
        QVERIFY(QFile::resize(changed, change == QLatin1String("empty") ? 0 : 3));
        QVERIFY(setModified(changed, modified));
    } else {
        QVERIFY(QFile::remove(changed));
    }

    // Not handed out by the cache that holds it either, nor written again.
    QCOMPARE(cache.getVideo(parameters()), QString());
    QCOMPARE(cache.getVideo(parameters(QStringLiteral("m4v"))), kept);
    QVERIFY(cache.save(folder.filePath(QStringLiteral("again.cache"))));
    QVERIFY(!folder.readFile(QStringLiteral("again.cache")).contains("changed.webm"));

    XmlVideoCache loaded;
    QVERIFY(loaded.load(folder.filePath(QStringLiteral("c.cache"))));
    QCOMPARE(loaded.getVideo(parameters()), QString());
    QCOMPARE(loaded.getVideo(parameters(QStringLiteral("m4v"))), kept);
    // Dropping forgets the entry; it does not delete a file that is still there.
    QCOMPARE(QFile::exists(changed), change != QLatin1String("delete"));
}

void TestXmlVideoCache::emptyFileIsNoEntry()
{
    // What an encoder leaves on a full disk: recorded as it was, it would be
    // handed out as a finished output on every later run.
    TemporaryFolder folder;
    // The recorded size 0 and time match the file exactly, so only the rule against empty files
    // rejects it.
    const QString empty = folder.writeFile(QStringLiteral("empty.webm"), QByteArray());
    const QString cacheFile = folder.writeFile(
        QStringLiteral("c.cache"),
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<TovaLumen><VideoCache version=\"1.0\"><VideoFile>"
                       "<Path>%1</Path><LastModified>%2</LastModified><Size>0</Size>"
                       "<EncodingParameters><VideoFormat type=\"QString\">webm</VideoFormat>"
                       "</EncodingParameters></VideoFile></VideoCache></TovaLumen>\n")
            .arg(empty)
            .arg(QFileInfo(empty).lastModified().toMSecsSinceEpoch())
            .toUtf8());
    XmlVideoCache loaded;
    QVERIFY(loaded.load(cacheFile));
    QCOMPARE(loaded.getVideo({{QStringLiteral("VideoFormat"), QStringLiteral("webm")}}), QString());

    XmlVideoCache added;
    added.addVideo(parameters(), empty);
    // An empty file is not handed out when added directly either.
    QCOMPARE(added.getVideo(parameters()), QString());
}

void TestXmlVideoCache::loadFailures_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<bool>("loads");
    // firstKept is the webm entry read from the file; earlierKept is the m4v entry added before
    // load().
    QTest::addColumn<bool>("firstKept");
    QTest::addColumn<bool>("earlierKept");

    // A missing file fails before anything is cleared, so the earlier entry stays.
    QTest::newRow("missing file") << "missing" << false << false << true;
    // An unknown version fails after the old entries are cleared, so nothing is left.
    QTest::newRow("version 2.0") << "version" << false << false << false;
    // Entries read before the error stay; the old ones are gone.
    QTest::newRow("cut off after the first entry") << "cut" << false << true << false;
    // With no root the load succeeds but reads nothing, and the old entries are still cleared.
    QTest::newRow("no root element") << "root" << true << false << false;
}

void TestXmlVideoCache::loadFailures()
{
    QFETCH(QString, damage);
    QFETCH(bool, loads);
    QFETCH(bool, firstKept);
    QFETCH(bool, earlierKept);
    TemporaryFolder folder;
    const QString first = folder.writeFile(QStringLiteral("1.webm"), "1");
    const QString second = folder.writeFile(QStringLiteral("2.ogv"), "2");
    QString xml =
        QStringLiteral("<?xml version=\"1.0\"?><TovaLumen><VideoCache version=\"1.0\">"
                       "<VideoFile><Path>%1</Path><LastModified>%2</LastModified><Size>1</Size>"
                       "<EncodingParameters><VideoFormat type=\"QString\">webm</VideoFormat>"
                       "</EncodingParameters></VideoFile>"
                       "<VideoFile><Path>%3</Path><LastModified>%4</LastModified><Size>1</Size>"
                       "<EncodingParameters><VideoFormat type=\"QString\">ogv</VideoFormat>"
                       "</EncodingParameters></VideoFile></VideoCache></TovaLumen>")
            .arg(first)
            .arg(QFileInfo(first).lastModified().toMSecsSinceEpoch())
            .arg(second)
            .arg(QFileInfo(second).lastModified().toMSecsSinceEpoch());
    if (damage == QLatin1String("version"))
        xml.replace(QStringLiteral("version=\"1.0\">"), QStringLiteral("version=\"2.0\">"));
    else if (damage == QLatin1String("cut"))
        xml.truncate(xml.lastIndexOf(QStringLiteral("<Size>")));
    else if (damage == QLatin1String("root"))
        xml.replace(QStringLiteral("TovaLumen"), QStringLiteral("Other"));
    const QString file = damage == QLatin1String("missing")
        ? folder.filePath(QStringLiteral("missing.cache"))
        : folder.writeFile(QStringLiteral("c.cache"), xml.toUtf8());

    XmlVideoCache cache;
    // Added after the cache file is written and before load(), so the rows show whether load()
    // kept it.
    const QString earlier = folder.writeFile(QStringLiteral("0.m4v"), "0");
    cache.addVideo({{QStringLiteral("VideoFormat"), QStringLiteral("m4v")}}, earlier);
    QCOMPARE(cache.load(file), loads);
    QCOMPARE(cache.getVideo({{QStringLiteral("VideoFormat"), QStringLiteral("webm")}}),
             firstKept ? first : QString());
    QCOMPARE(cache.getVideo({{QStringLiteral("VideoFormat"), QStringLiteral("m4v")}}),
             earlierKept ? earlier : QString());
}

void TestXmlVideoCache::clearDeletesTheFiles()
{
    TemporaryFolder folder;
    const QString webm = folder.writeFile(QStringLiteral("a.webm"), "a");
    const QString ogv = folder.writeFile(QStringLiteral("b.ogv"), "b");
    XmlVideoCache cache;
    cache.addVideo(parameters(), webm);
    cache.addVideo(parameters(QStringLiteral("ogv")), ogv);
    // clear() deletes every listed file from disk and forgets the entries.
    cache.clear();
    QVERIFY(!QFile::exists(webm));
    QVERIFY(!QFile::exists(ogv));
    QCOMPARE(cache.getVideo(parameters()), QString());
}

void TestXmlVideoCache::clearWithMissingFiles()
{
    TemporaryFolder folder;
    XmlVideoCache cache;
    // The listed files never existed. clear() must still forget both entries and leave the
    // unrelated file alone.
    cache.addVideo(parameters(), folder.filePath(QStringLiteral("gone.webm")));
    cache.addVideo(parameters(QStringLiteral("ogv")), folder.filePath(QStringLiteral("gone.ogv")));
    const QString bystander = folder.writeFile(QStringLiteral("other.webm"), "x");
    cache.clear();
    QCOMPARE(cache.getVideo(parameters()), QString());
    QCOMPARE(cache.getVideo(parameters(QStringLiteral("ogv"))), QString());
    QVERIFY(QFile::exists(bystander));
    // Nothing is left to write either.
    QVERIFY(cache.save(folder.filePath(QStringLiteral("c.cache"))));
    QVERIFY(!folder.readFile(QStringLiteral("c.cache")).contains("VideoFile"));
}

// Provides main() and runs the slots with a QCoreApplication, with no GUI application.
QTEST_GUILESS_MAIN(TestXmlVideoCache)
#include "tst_xmlvideocache.moc"
