// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/project.h"
#include "project/projectsettings.h"
#include "project/xmlvideocache.h"
#include "temporaryfolder.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTest>

namespace {
// Template for a project file that loads; %1 takes the version attribute. fileForm expects save to
// write this text back exactly, so its indentation, type attribute and final newline all matter.
// The load_data rows build their broken variants by replacing bytes in it.
const QString ProjectXml =
    QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                   "<TovaLumen>\n"
                   "    <Project version=\"%1\">\n"
                   "        <Id>{0b9a3a4e-3c39-4b7e-9d6f-1f2e3d4c5b6a}</Id>\n"
                   "        <VideoPath>/videos/clip.mp4</VideoPath>\n"
                   "        <Settings>\n"
                   "            <VideoTitle type=\"QString\">clip</VideoTitle>\n"
                   "        </Settings>\n"
                   "    </Project>\n"
                   "</TovaLumen>\n");
// The same id as in the Id element of ProjectXml. The load rows that should read the id compare
// against it, including the row whose braces are stripped.
const QUuid ProjectId(QStringLiteral("{0b9a3a4e-3c39-4b7e-9d6f-1f2e3d4c5b6a}"));

// The rectangle is off centre on a dark blue ground, so pixel (0,0) is dark blue and a mirrored
// copy differs from the original, which previewIsHeldUntilSaved relies on.
QImage preview()
{
    QImage image(64, 36, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    QPainter painter(&image);
    painter.fillRect(10, 5, 20, 10, Qt::yellow);
    // Painting is finished before the image is returned, so the painter is no longer active on the
    // image when it is copied out.
    painter.end();
    return image;
}

// Only the keys that tell outputs apart in these tests; the format alone separates the entries a
// test adds.
QVariantMap encoderParameters(const QString& format)
{
    return {{QStringLiteral("TargetSize"), QSize(640, 360)},
            {QStringLiteral("VideoFormat"), format},
            {QStringLiteral("VideoQuality"), 0}};
}
} // namespace

// Each private slot is run as a test; a slot ending in _data supplies the rows for the slot of the
// same name.
class TestXmlProject : public QObject
{
    Q_OBJECT
private slots:
    void newProjects();
    void saveAndLoad_data();
    void saveAndLoad();
    void previewIsHeldUntilSaved_data();
    void previewIsHeldUntilSaved();
    void previewSavedAlone_data();
    void previewSavedAlone();
    void fileForm();
    void load_data();
    void load();
    void loadMergesSettings();
    void cacheIsReadOnFirstUse();
    void savingKeepsAnUntouchedCache();
    void removeDeletesEverything();
    void textXmlCannotHoldKeepsThePreviousFile();
};

void TestXmlProject::newProjects()
{
    // Two projects for the same video must still get different, non-null ids.
    const auto first = createXmlProject(QStringLiteral("/videos/a.mp4"));
    const auto second = createXmlProject(QStringLiteral("/videos/a.mp4"));
    QVERIFY(!first->id().isNull());
    QVERIFY(first->id() != second->id());
    QCOMPARE(first->videoPath(), QStringLiteral("/videos/a.mp4"));
    QVERIFY(first->settings().isEmpty());
    QVERIFY(first->videoPreview().isNull());
    // A new project already has a cache object, and it answers an empty path for any lookup.
    QVERIFY(first->getVideoCache());
    QCOMPARE(first->getVideoCache()->getVideo(encoderParameters(QStringLiteral("webm"))),
             QString());

    // Without a video path no id is made, so a project that load() is about to fill starts empty.
    const auto empty = createXmlProject();
    QVERIFY(empty->id().isNull());
    QCOMPARE(empty->videoPath(), QString());
}

void TestXmlProject::saveAndLoad_data()
{
    QTest::addColumn<bool>("withPreview");
    QTest::newRow("with preview") << true;
    QTest::newRow("without preview") << false;
}

void TestXmlProject::saveAndLoad()
{
    QFETCH(bool, withPreview);
    TemporaryFolder folder;
    const QString file = folder.filePath(QStringLiteral("projects/p.xml"));
    QDir().mkpath(folder.filePath(QStringLiteral("projects")));
    // The values cover types that must come back unchanged: a QTime, a QSize, a nested map, a
    // string list, and a file size of 4000000000, which is above the signed 32-bit limit of
    // 2147483647. The title holds & and < to check escaping.
    const QVariantMap settings {
        {VIDEO_TITLE, QStringLiteral("Clip & <friends>")},
        {VIDEO_FORMATS, QStringList {VIDEO_WEBM_FORMAT, VIDEO_THEORA_FORMAT}},
        {VIDEO_ENCODING_PARAMETERS, QVariantMap {{QStringLiteral("TargetSize"), QSize(0, 0)}}},
        {VIDEO_SIZE, QSize(1920, 1080)},
        {VIDEO_DURATION, QTime(1, 0, 0)},
        {FILE_SIZE, Q_INT64_C(4000000000)}};
    // The video path also holds & and <, so escaping is checked in element text as well as in
    // settings.
    const auto project = createXmlProject(QStringLiteral("/videos/Clip & <friends>.mkv"));
    project->setSettings(settings);
    if (withPreview)
        project->setVideoPreview(preview());

    QVERIFY(project->save(file));

    // Companion files take the project file's name with another suffix: p.xml gives p.png and
    // p.cache. The picture is written only when there is a preview; the cache file is always
    // written.
    QCOMPARE(QFile::exists(folder.filePath(QStringLiteral("projects/p.png"))), withPreview);
    QVERIFY(QFile::exists(folder.filePath(QStringLiteral("projects/p.cache"))));
    const auto loaded = createXmlProject();
    QVERIFY(loaded->load(file));
    QCOMPARE(loaded->id(), project->id());
    QCOMPARE(loaded->videoPath(), project->videoPath());
    // The whole map is compared, so every value must load with its type, not only its text.
    QCOMPARE(loaded->settings(), settings);
    QCOMPARE(loaded->videoPreview().isNull(), !withPreview);
    if (withPreview)
        QCOMPARE(loaded->videoPreview(), preview());
}

// The expected thumbnails keep the aspect ratio, cap the longer side at 256 and never enlarge:
// 1280x720 gives 256x144, 720x1280 gives 144x256, and 64x36 stays 64x36.
void TestXmlProject::previewIsHeldUntilSaved_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("thumbnail");

    QTest::newRow("small") << QSize(64, 36) << QSize(64, 36);
    QTest::newRow("720p") << QSize(1280, 720) << QSize(256, 144);
    QTest::newRow("portrait") << QSize(720, 1280) << QSize(144, 256);
}

// A list holds every project opened: a saved project keeps only the
// thumbnail in memory and reads the preview from its file.
void TestXmlProject::previewIsHeldUntilSaved()
{
    QFETCH(QSize, size);
    QFETCH(QSize, thumbnail);

    TemporaryFolder folder;
    QDir().mkpath(folder.filePath(QStringLiteral("projects")));
    const QString file = folder.filePath(QStringLiteral("projects/p.xml"));
    const QString picture = folder.filePath(QStringLiteral("projects/p.png"));
    // scaled() ignores the aspect ratio here, so each row gets exactly the size it names.
    const QImage first = preview().scaled(size);
    const auto project = createXmlProject(QStringLiteral("/videos/clip.mp4"));
    project->setVideoPreview(first);
    QCOMPARE(project->videoPreview(), first);
    QCOMPARE(project->previewThumbnail().size(), thumbnail);
    // A dark blue corner shows the thumbnail is made from this image's pixels.
    QCOMPARE(project->previewThumbnail().pixelColor(0, 0), QColor(Qt::darkBlue));

    QVERIFY(project->save(file));
    QCOMPARE(project->videoPreview(), first);
    QCOMPARE(project->previewThumbnail().size(), thumbnail);
    // Read from the file: another picture there is what it gives.
    QImage other(size, QImage::Format_RGB32);
    other.fill(Qt::green);
    QVERIFY(other.save(picture, "PNG"));
    QCOMPARE(project->videoPreview(), other);

    // A new preview is held until the next save writes it.
    const QImage second = first.mirrored();
    project->setVideoPreview(second);
    QCOMPARE(project->videoPreview(), second);
    QVERIFY(project->save(file));
    // The PNG may be read back in another pixel format, so it is converted before it is compared.
    QCOMPARE(QImage(picture, "PNG").convertToFormat(second.format()), second);

    // A loaded project gives its preview, also into another file.
    const auto loaded = createXmlProject();
    QVERIFY(loaded->load(file));
    QCOMPARE(loaded->previewThumbnail().size(), thumbnail);
    QCOMPARE(loaded->videoPreview().convertToFormat(second.format()), second);
    const QString copy = folder.filePath(QStringLiteral("projects/copy.xml"));
    // Saving to a new name must write copy.png from the picture read at p.png, even though the
    // loaded project never held that picture in memory.
    QVERIFY(loaded->save(copy));
    QCOMPARE(QImage(folder.filePath(QStringLiteral("projects/copy.png")), "PNG")
                 .convertToFormat(second.format()),
             second);
}

void TestXmlProject::previewSavedAlone_data()
{
    // hasPreview sets a picture first, writable chooses the place, and saved is the result
    // savePreview() must return.
    QTest::addColumn<bool>("hasPreview");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<bool>("saved");

    QTest::newRow("a preview") << true << true << true;
    QTest::newRow("no preview yet") << false << true << true;
    // Under a plain file: no folder can be made there, not even by root.
    QTest::newRow("a place that cannot be written") << true << false << false;
}

// The picture goes to disk as soon as it is chosen, before the project is
// saved, and is then read from there.
void TestXmlProject::previewSavedAlone()
{
    QFETCH(bool, hasPreview);
    QFETCH(bool, writable);
    QFETCH(bool, saved);

    TemporaryFolder folder;
    // "a file/projects" lies under a plain file, so no folder can be made there.
    const QString place = writable ? QStringLiteral("projects") : QStringLiteral("a file/projects");
    if (writable)
        QVERIFY(QDir().mkpath(folder.filePath(place)));
    else
        QVERIFY(!folder.writeFile(QStringLiteral("a file"), "not a folder").isEmpty());
    const QString file = folder.filePath(place + QStringLiteral("/p.xml"));
    const QString picture = folder.filePath(place + QStringLiteral("/p.png"));
    const QImage shown = preview().scaled(1280, 720);
    const auto project = createXmlProject(QStringLiteral("/videos/clip.mp4"));
    if (hasPreview)
        project->setVideoPreview(shown);

    // savePreview() takes the project file's path and derives the picture's name from it. With no
    // preview it still returns true, since there is nothing to write.
    QCOMPARE(project->savePreview(file), saved);
    QCOMPARE(QFile::exists(picture), hasPreview && saved);
    // Only the picture: the project and its cache are written when saved.
    QVERIFY(!QFile::exists(file));
    QVERIFY(!QFile::exists(folder.filePath(place + QStringLiteral("/p.cache"))));
    if (!hasPreview) {
        QVERIFY(project->videoPreview().isNull());
        return;
    }
    if (!saved) {
        // Nothing lost: the picture is held for the next try.
        QCOMPARE(project->videoPreview(), shown);
        return;
    }
    QCOMPARE(QImage(picture, "PNG").convertToFormat(shown.format()), shown);
    // The 1280x720 picture gives a 256x144 thumbnail, as in previewIsHeldUntilSaved.
    QCOMPARE(project->previewThumbnail().size(), QSize(256, 144));
    // Read from the file from now on, and not written again, neither by
    // another call nor by saving the project.
    QImage other(shown.size(), QImage::Format_RGB32);
    other.fill(Qt::green);
    QVERIFY(other.save(picture, "PNG"));
    QCOMPARE(project->videoPreview(), other);
    // Once the picture is on disk, neither another savePreview() nor a full save may write over
    // the green one put there.
    QVERIFY(project->savePreview(file));
    QVERIFY(project->save(file));
    QCOMPARE(QImage(picture, "PNG"), other);
    const auto loaded = createXmlProject();
    QVERIFY(loaded->load(file));
    QCOMPARE(loaded->videoPreview(), other);
}

// Other programs and older versions read these files: the form stays exactly.
void TestXmlProject::fileForm()
{
    TemporaryFolder folder;
    const auto project = createXmlProject();
    // Loading and saving again must give the same text byte for byte.
    const QString source =
        folder.writeFile(QStringLiteral("in.xml"), ProjectXml.arg(QStringLiteral("1.0")).toUtf8());
    QVERIFY(project->load(source));
    QVERIFY(project->save(folder.filePath(QStringLiteral("out.xml"))));
    QCOMPARE(QString::fromUtf8(folder.readFile(QStringLiteral("out.xml"))),
             ProjectXml.arg(QStringLiteral("1.0")));
}

void TestXmlProject::load_data()
{
    // The expected id is compared only for rows that load; picture holds the bytes of a p.png
    // placed beside the file, and an empty value means none is written.
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QByteArray>("picture");
    QTest::addColumn<bool>("loads");
    QTest::addColumn<QUuid>("id");

    const QByteArray good = ProjectXml.arg(QStringLiteral("1.0")).toUtf8();
    QTest::newRow("good") << good << QByteArray() << true << ProjectId;
    QTest::newRow("version 2.0") << ProjectXml.arg(QStringLiteral("2.0")).toUtf8() << QByteArray()
                                 << false << QUuid();
    // With the version attribute removed, load fails as it does for an unknown version.
    QTest::newRow("no version") << QByteArray(good).replace(" version=\"1.0\"", "") << QByteArray()
                                << false << QUuid();
    // Dropping the last 12 characters cuts the closing root tag, so the XML is not well formed.
    QTest::newRow("malformed") << good.left(good.size() - 12) << QByteArray() << false << QUuid();
    QTest::newRow("empty file") << QByteArray("") << QByteArray() << false << QUuid();
    // Without an Id element, load fails.
    QTest::newRow("without id")
        << QByteArray(good).replace("<Id>", "<Other>").replace("</Id>", "</Other>") << QByteArray()
        << false << QUuid();
    QTest::newRow("without video path")
        << QByteArray(good).replace("/videos/clip.mp4", "") << QByteArray() << false << ProjectId;
    // Braces occur only around the id, and it still loads as the same QUuid without them.
    QTest::newRow("id without braces")
        << QByteArray(good).replace("{", "").replace("}", "") << QByteArray() << true << ProjectId;
    // A document without the expected root loads successfully but reads nothing: the id stays null
    // and no title is set.
    QTest::newRow("no root element")
        << QByteArray("<?xml version=\"1.0\"?><Other><Project version=\"1.0\"/></Other>")
        << QByteArray() << true << QUuid();
    // The root is found even when nested inside another element.
    QTest::newRow("root inside another element")
        << "<Wrapper>" + good.mid(good.indexOf("<TovaLumen>")) + "</Wrapper>" << QByteArray()
        << true << ProjectId;
    // The Id inside Extra and the Project with version 9 inside Note must both be skipped; reading
    // either would change the id or fail on the version.
    QTest::newRow("unknown elements are skipped")
        << QByteArray(good)
               .replace("<Settings>",
                        "<Extra><Id>{00000000-0000-0000-0000-000000000001}</Id></Extra>"
                        "<Settings>")
               .replace("<Project ", "<Note><Project version=\"9\"/></Note><Project ")
        << QByteArray() << true << ProjectId;
    // A well-formed project whose picture cannot be decoded fails to load.
    QTest::newRow("unreadable picture") << good << QByteArray("not a PNG") << false << ProjectId;
}

void TestXmlProject::load()
{
    QFETCH(QByteArray, xml);
    QFETCH(QByteArray, picture);
    QFETCH(bool, loads);
    QFETCH(QUuid, id);
    TemporaryFolder folder;
    const QString file = folder.writeFile(QStringLiteral("p.xml"), xml);
    if (!picture.isEmpty())
        folder.writeFile(QStringLiteral("p.png"), picture);

    const auto project = createXmlProject();
    QCOMPARE(project->load(file), loads);
    if (loads) {
        QCOMPARE(project->id(), id);
        // Rows with a null id are the ones where nothing was read, so no title is expected.
        QCOMPARE(project->settings().value(VIDEO_TITLE),
                 id.isNull() ? QVariant() : QVariant(QStringLiteral("clip")));
    }
    // A file that does not exist always fails to load.
    QVERIFY(!createXmlProject()->load(folder.filePath(QStringLiteral("missing.xml"))));
}

void TestXmlProject::loadMergesSettings()
{
    TemporaryFolder folder;
    const QString file =
        folder.writeFile(QStringLiteral("p.xml"), ProjectXml.arg(QStringLiteral("1.0")).toUtf8());
    const auto project = createXmlProject();
    // rsettings() gives write access to the map. The values set here show what load does to
    // settings that are already there.
    project->rsettings().insert(VIDEO_TITLE, QStringLiteral("old title"));
    project->rsettings().insert(VIDEO_LOOP, true);

    QVERIFY(project->load(file));

    // load() overwrites the keys the file has (the title) and keeps the others (the loop flag).
    QCOMPARE(project->settings(),
             (QVariantMap {{VIDEO_TITLE, QStringLiteral("clip")}, {VIDEO_LOOP, true}}));
}

void TestXmlProject::cacheIsReadOnFirstUse()
{
    TemporaryFolder folder;
    const QString file =
        folder.writeFile(QStringLiteral("p.xml"), ProjectXml.arg(QStringLiteral("1.0")).toUtf8());
    // A real file is needed, since the cache answers only for outputs that are still on disk and
    // unchanged.
    const QString encoded = folder.writeFile(QStringLiteral("out.webm"), "webm data");
    const auto project = createXmlProject();
    QVERIFY(project->load(file));

    // Written after the load: a cache read by load() would not know it.
    XmlVideoCache cache;
    cache.addVideo(encoderParameters(QStringLiteral("webm")), encoded);
    QVERIFY(cache.save(folder.filePath(QStringLiteral("p.cache"))));

    QCOMPARE(project->getVideoCache()->getVideo(encoderParameters(QStringLiteral("webm"))),
             encoded);
}

void TestXmlProject::savingKeepsAnUntouchedCache()
{
    TemporaryFolder folder;
    const QString file = folder.filePath(QStringLiteral("p.xml"));
    const QString encoded = folder.writeFile(QStringLiteral("out.webm"), "webm data");
    const auto original = createXmlProject(QStringLiteral("/videos/clip.mp4"));
    // The entry points at a real, non-empty file, so it stays valid through the saves below.
    original->getVideoCache()->addVideo(encoderParameters(QStringLiteral("webm")), encoded);
    QVERIFY(original->save(file));

    const auto loaded = createXmlProject();
    QVERIFY(loaded->load(file));
    loaded->rsettings().insert(VIDEO_TITLE, QStringLiteral("renamed"));
    // The loaded project never touched its cache. Both saves must still carry its entry into
    // p.cache and copy.cache rather than writing an empty cache.
    QVERIFY(loaded->save(file));
    QVERIFY(loaded->save(folder.filePath(QStringLiteral("copy.xml"))));

    for (const QString& name : {QStringLiteral("p.cache"), QStringLiteral("copy.cache")}) {
        XmlVideoCache cache;
        QVERIFY(cache.load(folder.filePath(name)));
        QCOMPARE(cache.getVideo(encoderParameters(QStringLiteral("webm"))), encoded);
    }
}

void TestXmlProject::removeDeletesEverything()
{
    TemporaryFolder folder;
    const QString file = folder.filePath(QStringLiteral("projects/p.xml"));
    QDir().mkpath(folder.filePath(QStringLiteral("projects")));
    const QString webm = folder.writeFile(QStringLiteral("tmp/out.webm"), "webm data");
    const QString mp4 = folder.writeFile(QStringLiteral("tmp/out.m4v"), "mp4 data");
    // Not listed in the cache, so removal must leave it in place.
    const QString other = folder.writeFile(QStringLiteral("tmp/other.ogv"), "not in the cache");
    const auto project = createXmlProject(QStringLiteral("/videos/clip.mp4"));
    project->setVideoPreview(preview());
    project->getVideoCache()->addVideo(encoderParameters(QStringLiteral("webm")), webm);
    project->getVideoCache()->addVideo(encoderParameters(QStringLiteral("m4v")), mp4);
    QVERIFY(project->save(file));
    const QStringList companions {file, folder.filePath(QStringLiteral("projects/p.png")),
                                  folder.filePath(QStringLiteral("projects/p.cache"))};
    for (const QString& path : companions)
        QVERIFY2(QFile::exists(path), qPrintable(path));

    // Removal must delete the project file, its picture, its cache file and every video the cache
    // lists.
    removeXmlProject(file);

    for (const QString& path : companions + QStringList {webm, mp4})
        QVERIFY2(!QFile::exists(path), qPrintable(path));
    QVERIFY(QFile::exists(other));
}

// The writer refuses characters XML cannot hold; the file it would have left
// could not be loaded again.
void TestXmlProject::textXmlCannotHoldKeepsThePreviousFile()
{
    TemporaryFolder folder;
    const QString file = folder.filePath(QStringLiteral("p.xml"));
    const auto project = createXmlProject(QStringLiteral("/videos/clip.mp4"));
    project->rsettings().insert(VIDEO_TITLE, QStringLiteral("good"));
    // The first save succeeds; its bytes are kept so they can be compared after the failed save.
    QVERIFY(project->save(file));
    const QByteArray before = folder.readFile(QStringLiteral("p.xml"));

    // U+0001 is a control character that XML 1.0 cannot hold in text.
    project->rsettings().insert(VIDEO_TITLE, QStringLiteral("bad \x01 title"));
    QVERIFY(!project->save(file));

    // After the refused save, the earlier file is still there unchanged and still loads.
    QCOMPARE(folder.readFile(QStringLiteral("p.xml")), before);
    const auto loaded = createXmlProject();
    QVERIFY(loaded->load(file));
    QCOMPARE(loaded->settings().value(VIDEO_TITLE).toString(), QStringLiteral("good"));
}

// Provides main() and runs the slots with a QCoreApplication, with no GUI application.
QTEST_GUILESS_MAIN(TestXmlProject)
#include "tst_xmlproject.moc"
