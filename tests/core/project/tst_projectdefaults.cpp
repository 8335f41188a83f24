/*
 * ProjectDefaults is checked for the exact settings a new project gets: the conversion map with
 * its nested encoding parameters, and the per-video map built from a path and a duration. merged
 * is checked so that the second map's values win while keys found only in the first map remain.
 * Each map's size is compared as well, so an extra key fails the test as surely as a wrong value
 * does.
 */
#include "encoding/videoencoderparameters.h"
#include "project/projectdefaults.h"
#include "project/projectsettings.h"

#include <QSize>
#include <QTest>

// The settings of a new project and how changes join a settings map.
class TestProjectDefaults : public QObject
{
    Q_OBJECT
private slots:
    void convertSettings();
    void videoSettings_data();
    void videoSettings();
    void mergeKeepsOtherEntries();
};

void TestProjectDefaults::convertSettings()
{
    const QVariantMap settings = ProjectDefaults::convertSettings();
    // Six is the exact count, so the six keys checked below are the whole map.
    QCOMPARE(settings.size(), 6);
    QCOMPARE(settings.value(VIDEO_AUTOPLAY), QVariant(true));
    QCOMPARE(settings.value(VIDEO_CONTROLS), QVariant(true));
    QCOMPARE(settings.value(VIDEO_LOOP), QVariant(false));
    QCOMPARE(settings.value(VIDEO_FLASH), QVariant(true));
    QCOMPARE(settings.value(VIDEO_FORMATS).toStringList(),
             QStringList({QStringLiteral("WebM"), QStringLiteral("Mpeg4")}));
    // The encoding parameters are a nested map, not flat keys in the settings, and they hold
    // exactly three entries.
    const QVariantMap encoding = settings.value(VIDEO_ENCODING_PARAMETERS).toMap();
    QCOMPARE(encoding.size(), 3);
    QCOMPARE(encoding.value(QStringLiteral("TargetSize")).toSize(), QSize(0, 0));
    QCOMPARE(encoding.value(QStringLiteral("ResizeMethod")).toString(),
             QStringLiteral("ResizePad"));
    QCOMPARE(encoding.value(QStringLiteral("VideoQuality")).toInt(), 0);
}

void TestProjectDefaults::videoSettings_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<qint64>("duration");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("poster");

    // Only the last extension is dropped from the title. The rows expect the poster at half the
    // duration, rounded down: 1001 gives 500, and 0 gives 0.
    QTest::newRow("last extension only")
        << "/videos/holiday.2019.mp4" << qint64(1001) << "holiday.2019" << 500;
    QTest::newRow("no extension") << "/videos/raw" << qint64(0) << "raw" << 0;
}

void TestProjectDefaults::videoSettings()
{
    QFETCH(QString, path);
    QFETCH(qint64, duration);
    QFETCH(QString, title);
    QFETCH(int, poster);

    const QVariantMap settings = ProjectDefaults::videoSettings(path, duration);
    // Exactly four keys, so no conversion settings are mixed into the per-video map.
    QCOMPARE(settings.size(), 4);
    QCOMPARE(settings.value(VIDEO_USE_CUSTOM_POSTER), QVariant(false));
    // The custom poster path is an empty string, not missing, and no custom poster is used by
    // default.
    QCOMPARE(settings.value(VIDEO_CUSTOM_POSTER).toString(), QString());
    QCOMPARE(settings.value(VIDEO_TITLE).toString(), title);
    QCOMPARE(settings.value(VIDEO_PREVIEW).toInt(), poster);
}

void TestProjectDefaults::mergeKeepsOtherEntries()
{
    // The title appears in both maps, so the second one's "new" must win. The loop and flash
    // values come from one map each and must both survive.
    const QVariantMap merged =
        ProjectDefaults::merged({{VIDEO_TITLE, QStringLiteral("old")}, {VIDEO_LOOP, true}},
                                {{VIDEO_TITLE, QStringLiteral("new")}, {VIDEO_FLASH, false}});
    // Three keys, because the shared title key is counted once.
    QCOMPARE(merged.size(), 3);
    QCOMPARE(merged.value(VIDEO_TITLE).toString(), QStringLiteral("new"));
    QCOMPARE(merged.value(VIDEO_LOOP), QVariant(true));
    QCOMPARE(merged.value(VIDEO_FLASH), QVariant(false));
}

QTEST_APPLESS_MAIN(TestProjectDefaults)
#include "tst_projectdefaults.moc"
