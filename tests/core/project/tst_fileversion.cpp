/*
 * FileVersion::current is checked to record a twelve-byte file's size and last-modified time in a
 * map, and isOutdated must then find that file unchanged. The data rows change the recorded size
 * and time against a freshly written file, then drop the time to check the size alone. Per these
 * rows, a different or absent size, or a recorded time later than the file's, counts as outdated.
 * An earlier recorded time, or a size given as text that reads the same, does not.
 */
#include "project/fileversion.h"
#include "project/projectsettings.h"
#include "temporaryfolder.h"

#include <QDateTime>
#include <QFile>
#include <QTest>

// Whether a project's source file changed since the project recorded it.
class TestFileVersion : public QObject
{
    Q_OBJECT
private slots:
    void recordedVersionIsCurrent();
    void outdated_data();
    void outdated();
};

void TestFileVersion::recordedVersionIsCurrent()
{
    TemporaryFolder folder;
    // "twelve bytes" is exactly 12 bytes long, which is the size every row compares with.
    const QFileInfo file(folder.writeFile(QStringLiteral("clip.mp4"), "twelve bytes"));
    const QVariantMap version = FileVersion::current(file);
    QCOMPARE(version.value(FILE_SIZE).toLongLong(), 12);
    QCOMPARE(version.value(FILE_LAST_MODIFIED).toDateTime(), file.lastModified());
    QVERIFY(!FileVersion::isOutdated(version, file));
}

void TestFileVersion::outdated_data()
{
    QTest::addColumn<QVariant>("recordedSize");
    QTest::addColumn<int>("recordedSecondsFromFileTime");
    QTest::addColumn<bool>("outdated");

    // An invalid QVariant means no FILE_SIZE entry is inserted at all, not an entry holding a null
    // value.
    const QVariant none;
    QTest::newRow("same size and time") << QVariant(qint64(12)) << 0 << false;
    QTest::newRow("another size") << QVariant(qint64(13)) << 0 << true;
    QTest::newRow("no recorded size") << none << 0 << true;
    // Only a recorded time after the file's time makes it outdated. The next row records 5 seconds
    // earlier and is still current.
    QTest::newRow("recorded time later than the file's") << QVariant(qint64(12)) << 5 << true;
    QTest::newRow("file touched forward") << QVariant(qint64(12)) << -5 << false;
    // Stored as text in older files.
    QTest::newRow("size as text") << QVariant(QStringLiteral("12")) << 0 << false;
}

void TestFileVersion::outdated()
{
    QFETCH(QVariant, recordedSize);
    QFETCH(int, recordedSecondsFromFileTime);
    QFETCH(bool, outdated);

    TemporaryFolder folder;
    const QFileInfo file(folder.writeFile(QStringLiteral("clip.mp4"), "twelve bytes"));
    QVariantMap settings;
    if (recordedSize.isValid())
        settings.insert(FILE_SIZE, recordedSize);
    // The recorded time is the file's own time shifted by the row's seconds, so rows do not depend
    // on when the test runs.
    settings.insert(FILE_LAST_MODIFIED, file.lastModified().addSecs(recordedSecondsFromFileTime));
    QCOMPARE(FileVersion::isOutdated(settings, file), outdated);

    // A missing time counts as no difference: only the size decides.
    settings.remove(FILE_LAST_MODIFIED);
    // For an invalid size, toULongLong() gives 0, so "no recorded size" expects outdated. The text
    // "12" converts to 12, so that row expects current.
    QCOMPARE(FileVersion::isOutdated(settings, file), recordedSize.toULongLong() != 12);
}

QTEST_APPLESS_MAIN(TestFileVersion)
#include "tst_fileversion.moc"
