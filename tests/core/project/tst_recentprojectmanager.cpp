// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/project.h"
#include "project/projectsettings.h"
#include "project/recentprojectmanager.h"
#include "project/xmlvideocache.h"
#include "temporaryfolder.h"

#include <QFile>
#include <QTest>

#include <memory>

namespace {
using Entry = QPair<QString, QString>; // video path, project file name
using Entries = QList<Entry>;

// A store file listing the entries, each with a saved project file in the
// folder (unless its name starts with "missing").
class StoreFixture
{
public:
    // Each entry is listed in the store even when its project file is not written, so tests can
    // list projects whose files are gone.
    explicit StoreFixture(const Entries& entries)
    {
        // The store is written in the same form the loader reads: a root element holding a
        // RecentProjects list of version 1.0.
        QString xml = QStringLiteral("<?xml version=\"1.0\"?>\n<TovaLumen>\n"
                                     "<RecentProjects version=\"1.0\">\n");
        for (const Entry& entry : entries) {
            if (!entry.second.startsWith(QLatin1String("missing")))
                saveProject(entry.first, entry.second);
            xml += project(entry.first, entry.second);
        }
        xml += QStringLiteral("</RecentProjects>\n</TovaLumen>\n");
        writeStore(xml);
    }

    // Project files sit at the top of the folder, and the store sits in its data subfolder.
    QString projectFile(const QString& name) const { return folder.filePath(name); }
    QString storeFile() const { return folder.filePath(QStringLiteral("data/projects.xml")); }

    // Without a title, the video path is used as the title. Tests also call this to overwrite a
    // project file that already exists.
    void saveProject(const QString& video, const QString& name, const QString& title = QString())
    {
        const auto project = createXmlProject(video);
        project->rsettings().insert(VIDEO_TITLE, title.isNull() ? video : title);
        // A failed QVERIFY here marks the test as failed but returns only from this helper.
        QVERIFY(project->save(projectFile(name)));
    }

    QString project(const QString& video, const QString& name) const
    {
        // The video path is HTML-escaped so that "&" stays valid XML. An empty name writes an
        // empty ProjectPath, which the {nofile} entry relies on.
        return QStringLiteral("<Project><VideoPath>%1</VideoPath><ProjectPath>%2</ProjectPath>"
                              "</Project>\n")
            .arg(video.toHtmlEscaped(), name.isEmpty() ? QString() : projectFile(name));
    }

    void writeStore(const QString& xml) const
    {
        // writeFile gives an empty path when it fails, so this checks that the store was really
        // written.
        QVERIFY(!folder.writeFile(QStringLiteral("data/projects.xml"), xml.toUtf8()).isEmpty());
    }

    // Each call builds a new manager that reads the store file as it is at that moment, and the
    // caller owns the manager.
    std::unique_ptr<RecentProjectManager> open() const
    {
        return std::unique_ptr<RecentProjectManager>(CreateXmlRecentProjectManager(storeFile()));
    }

    TemporaryFolder folder;
};

// Asking for each row's project loads every project in the list.
QStringList videos(const RecentProjectManager& store)
{
    QStringList result;
    for (int i = 0; i < store.count(); ++i)
        result.append(store.getProject(i)->videoPath());
    return result;
}
} // namespace

class TestRecentProjectManager : public QObject
{
    Q_OBJECT
private slots:
    void missingStoreIsEmpty();
    void load_data();
    void load();
    void projectsAreLoadedWhenAskedFor();
    void projectThatFailsToLoadIsStillListed();
    void findProject();
    void addProject_data();
    void addProject();
    void addTheSameObject();
    void saveAndReload();
    void removeProject_data();
    void removeProject();
};

void TestRecentProjectManager::missingStoreIsEmpty()
{
    TemporaryFolder folder;
    // Neither the file nor its "none" folder exists.
    const std::unique_ptr<RecentProjectManager> store(
        CreateXmlRecentProjectManager(folder.filePath(QStringLiteral("none/projects.xml"))));
    QCOMPARE(store->count(), 0);
    // On an empty list, index 0 is out of range and gives null rather than failing.
    QVERIFY(!store->getProject(0));
    QVERIFY(!store->findProject(QStringLiteral("/v/a.mp4")));
    QCOMPARE(store->findProjectIndex(QStringLiteral("/v/a.mp4")), -1);
    // The folder is made on saving.
    store->save();
    QVERIFY(QFile::exists(folder.filePath(QStringLiteral("none/projects.xml"))));
}

void TestRecentProjectManager::load_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QStringList>("expected");

    // {gone} names a file that was never saved, {novideo} has an empty video path, and {nofile}
    // has an empty project path. All three are dropped and the order of a and b is kept.
    QTest::newRow("gone and incomplete entries are dropped")
        << "<RecentProjects version=\"1.0\">{a}{gone}{novideo}{nofile}{b}</RecentProjects>"
        << QStringList {"/v/a.mp4", "/v/b.mp4"};
    // A list of any version other than 1.0 is not read.
    QTest::newRow("wrong version")
        << "<RecentProjects version=\"2.0\">{a}</RecentProjects>" << QStringList();
    // Loading stops at the version 2.0 list, but entries taken from the earlier list stay.
    QTest::newRow("wrong version keeps earlier entries")
        << "<RecentProjects version=\"1.0\">{a}{b}</RecentProjects>"
           "<RecentProjects version=\"2.0\">{c}</RecentProjects>"
        << QStringList {"/v/a.mp4", "/v/b.mp4"};
    // Only the last valid list counts, so a is lost.
    QTest::newRow("a later list replaces an earlier one")
        << "<RecentProjects version=\"1.0\">{a}</RecentProjects>"
           "<RecentProjects version=\"1.0\">{c}</RecentProjects>"
        << QStringList {"/v/c.mp4"};
    // The XML ends in the middle of a tag. Entries parsed before the error are kept, and the
    // broken c entry is dropped.
    QTest::newRow("malformed after two entries")
        << "<RecentProjects version=\"1.0\">{a}{b}<Project><VideoPath>/v/c.mp4</Vid"
        << QStringList {"/v/a.mp4", "/v/b.mp4"};
    // Elements outside RecentProjects and unknown children are skipped, including the VideoPath
    // nested in Y, so c keeps "/v/c.mp4". The {cfile} placeholder supplies c's project path.
    QTest::newRow("unknown elements are skipped")
        << "<Other>{c}</Other><RecentProjects version=\"1.0\"><X>{b}</X>{a}"
           "<Project><Note/><VideoPath>/v/c.mp4</VideoPath><Y><VideoPath>/v/x</VideoPath></Y>"
           "<ProjectPath>{cfile}</ProjectPath></Project></RecentProjects>"
        << QStringList {"/v/a.mp4", "/v/c.mp4"};
}

void TestRecentProjectManager::load()
{
    QFETCH(QString, body);
    QFETCH(QStringList, expected);
    // The fixture starts empty because this test writes the whole store body itself from the row.
    StoreFixture fixture {Entries()};
    for (const QString& name : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}) {
        const QString video = QStringLiteral("/v/%1.mp4").arg(name);
        fixture.saveProject(video, name + QStringLiteral(".xml"));
        // Each {name} placeholder becomes a full Project element, and each {namefile} placeholder
        // becomes that project's file path.
        body.replace(QStringLiteral("{%1}").arg(name), fixture.project(video, name + ".xml"));
        body.replace(QStringLiteral("{%1file}").arg(name), fixture.projectFile(name + ".xml"));
    }
    body.replace(QStringLiteral("{gone}"), fixture.project("/v/gone.mp4", "gone.xml"));
    // This entry points at a.xml, which exists, so only its empty video path can make it dropped.
    body.replace(QStringLiteral("{novideo}"), fixture.project(QString(), "a.xml"));
    body.replace(QStringLiteral("{nofile}"), fixture.project("/v/x.mp4", QString()));
    // The malformed row ends in "</Vid", so the closing root tag is left off to keep the XML cut
    // short.
    fixture.writeStore(
        QStringLiteral("<?xml version=\"1.0\"?><TovaLumen>") + body +
        (body.endsWith(QLatin1String("</Vid")) ? QString() : QStringLiteral("</TovaLumen>")));

    const auto store = fixture.open();
    QCOMPARE(videos(*store), expected);
}

// Opening a long list must not read every project file: a file changed after
// the store was opened shows its new contents when its row is first asked for.
void TestRecentProjectManager::projectsAreLoadedWhenAskedFor()
{
    StoreFixture fixture(Entries {{"/v/a.mp4", "a.xml"}, {"/v/b.mp4", "b.xml"}});
    const auto store = fixture.open();
    // b.xml is rewritten after the store opened, with a new title.
    fixture.saveProject("/v/b.mp4", "b.xml", QStringLiteral("changed later"));

    const auto project = store->getProject(1);
    QCOMPARE(project->settings().value(VIDEO_TITLE).toString(), QStringLiteral("changed later"));
    // A second request returns the same object, so the project is loaded once and kept.
    QCOMPARE(store->getProject(1), project);
    QVERIFY(!store->getProject(-1));
    // Both -1 and count are out of range and give null.
    QVERIFY(!store->getProject(2));
}

void TestRecentProjectManager::projectThatFailsToLoadIsStillListed()
{
    StoreFixture fixture(Entries {{"/v/a.mp4", "a.xml"}});
    // a.xml is replaced with XML that is cut off in the middle of an element.
    fixture.folder.writeFile(QStringLiteral("a.xml"), "<TovaLumen><Project version=\"1.0\"><Id>");
    const auto store = fixture.open();
    QCOMPARE(store->count(), 1);
    const auto project = store->getProject(0);
    // The store gives an empty project rather than null, so the row stays usable.
    QVERIFY(project);
    QCOMPARE(project->videoPath(), QString());
    QVERIFY(project->settings().isEmpty());
}

void TestRecentProjectManager::findProject()
{
    StoreFixture fixture(Entries {{"/v/a.mp4", "a.xml"}, {"/v/B.mp4", "b.xml"}});
    const auto store = fixture.open();
    QCOMPARE(store->findProjectIndex(QStringLiteral("/v/B.mp4")), 1);
    QCOMPARE(store->findProject(QStringLiteral("/v/B.mp4")), store->getProject(1));
    // The search by video path is case-sensitive: "/v/b.mp4" does not find "/v/B.mp4".
    QCOMPARE(store->findProjectIndex(QStringLiteral("/v/b.mp4")), -1);
    QVERIFY(!store->findProject(QStringLiteral("/v/b.mp4")));
    QVERIFY(!store->findProject(QStringLiteral("/v/c.mp4")));
}

void TestRecentProjectManager::addProject_data()
{
    QTest::addColumn<Entries>("initial");
    QTest::addColumn<QString>("video");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("position");
    QTest::addColumn<QStringList>("expected");

    const Entries three {{"/v/a.mp4", "a.xml"}, {"/v/b.mp4", "b.xml"}, {"/v/c.mp4", "c.xml"}};
    QTest::newRow("new, top") << three << "/v/n.mp4"
                              << "n.xml" << 0 << QStringList {"n", "a", "b", "c"};
    QTest::newRow("new, -1 appends") << three << "/v/n.mp4"
                                     << "n.xml" << -1 << QStringList {"a", "b", "c", "n"};
    QTest::newRow("new, in the middle") << three << "/v/n.mp4"
                                        << "n.xml" << 2 << QStringList {"a", "b", "n", "c"};
    // A position past the end appends instead of failing.
    QTest::newRow("new, past the end") << three << "/v/n.mp4"
                                       << "n.xml" << 9 << QStringList {"a", "b", "c", "n"};
    // The old b entry is replaced where it stood. With -1, the new entry takes b's index 1 rather
    // than going to the end.
    QTest::newRow("same video, other file, -1 keeps the place")
        << three << "/v/b.mp4"
        << "n.xml" << -1 << QStringList {"a", "n", "c"};
    // With position 0, the old entry is removed and the new one goes to the top.
    QTest::newRow("same video, other file, top") << three << "/v/b.mp4"
                                                 << "n.xml" << 0 << QStringList {"n", "a", "c"};
    // Matching by file replaces the c entry in place. The new object is named "c" after its file,
    // so the list looks unchanged.
    QTest::newRow("same file, other video") << three << "/v/n.mp4"
                                            << "c.xml" << -1 << QStringList {"a", "b", "c"};
    // The first match (by file) stands at 1, the second (by video) at 3,
    // which is 2 once the first is gone.
    QTest::newRow("two matches") << Entries {{"/v/a.mp4", "a.xml"},
                                             {"/v/b.mp4", "n.xml"},
                                             {"/v/c.mp4", "c.xml"},
                                             {"/v/n.mp4", "d.xml"},
                                             {"/v/e.mp4", "e.xml"}}
                                 << "/v/n.mp4"
                                 << "n.xml" << -1 << QStringList {"a", "c", "n", "e"};
}

void TestRecentProjectManager::addProject()
{
    QFETCH(Entries, initial);
    QFETCH(QString, video);
    QFETCH(QString, file);
    QFETCH(int, position);
    QFETCH(QStringList, expected);
    StoreFixture fixture(initial);
    const auto store = fixture.open();
    const auto project = createXmlProject(video);
    // The project is saved first, so the entry added refers to a file that exists.
    QVERIFY(project->save(fixture.projectFile(file)));

    store->addProject(project, fixture.projectFile(file), position);

    // Entries are named by their project file; the new one is the object given.
    QStringList names;
    for (int i = 0; i < store->count(); ++i) {
        const auto listed = store->getProject(i);
        // The added object is named by its file and the others by their videos, so a replaced
        // entry shows the new file's name.
        names.append(listed == project ? QFileInfo(file).baseName()
                                       : QFileInfo(listed->videoPath()).baseName());
    }
    QCOMPARE(names, expected);
    // Whatever the position, a search by the added video returns the very object that was given.
    QCOMPARE(store->findProject(video), project);
}

void TestRecentProjectManager::addTheSameObject()
{
    StoreFixture fixture(
        Entries {{"/v/a.mp4", "a.xml"}, {"/v/b.mp4", "b.xml"}, {"/v/c.mp4", "c.xml"}});
    const auto store = fixture.open();
    // This is b's loaded object; it is compared by identity below.
    const auto project = store->getProject(1);
    // Saved under a new name, and its video renamed: only the object matches.
    store->addProject(createXmlProject(QStringLiteral("/v/x.mp4")), fixture.projectFile("x.xml"),
                      0);
    // Re-adding b's object with -1 keeps it where it already is, now index 2 after x went to the
    // top, and adds no duplicate.
    store->addProject(project, fixture.projectFile(QStringLiteral("b2.xml")), -1);
    QCOMPARE(store->count(), 4);
    QCOMPARE(store->getProject(2), project);
    QCOMPARE(videos(*store), (QStringList {"/v/x.mp4", "/v/a.mp4", "/v/b.mp4", "/v/c.mp4"}));
}

void TestRecentProjectManager::saveAndReload()
{
    // The "&" in a video path checks escaping: it must be "&amp;" in the file and "&" again after
    // reloading.
    StoreFixture fixture(Entries {{"/v/a.mp4", "a.xml"}, {"/v/b & c.mp4", "b.xml"}});
    const auto store = fixture.open();
    const auto added = createXmlProject(QStringLiteral("/v/n.mp4"));
    QVERIFY(added->save(fixture.projectFile(QStringLiteral("n.xml"))));
    store->addProject(added, fixture.projectFile(QStringLiteral("n.xml")), 0);
    store->save();

    // The file is compared byte for byte: the UTF-8 declaration, four-space indentation, and the
    // added project first.
    QCOMPARE(QString::fromUtf8(fixture.folder.readFile(QStringLiteral("data/projects.xml"))),
             QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<TovaLumen>\n"
                            "    <RecentProjects version=\"1.0\">\n"
                            "        <Project>\n"
                            "            <VideoPath>/v/n.mp4</VideoPath>\n"
                            "            <ProjectPath>%1</ProjectPath>\n"
                            "        </Project>\n"
                            "        <Project>\n"
                            "            <VideoPath>/v/a.mp4</VideoPath>\n"
                            "            <ProjectPath>%2</ProjectPath>\n"
                            "        </Project>\n"
                            "        <Project>\n"
                            "            <VideoPath>/v/b &amp; c.mp4</VideoPath>\n"
                            "            <ProjectPath>%3</ProjectPath>\n"
                            "        </Project>\n"
                            "    </RecentProjects>\n"
                            "</TovaLumen>\n")
                 .arg(fixture.projectFile(QStringLiteral("n.xml")),
                      fixture.projectFile(QStringLiteral("a.xml")),
                      fixture.projectFile(QStringLiteral("b.xml"))));
    const auto reopened = fixture.open();
    // A fresh manager reads back the same order and the unescaped path.
    QCOMPARE(videos(*reopened), (QStringList {"/v/n.mp4", "/v/a.mp4", "/v/b & c.mp4"}));
}

void TestRecentProjectManager::removeProject_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("keepFiles");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("keep files") << 1 << true << QStringList {"/v/a.mp4", "/v/c.mp4"};
    QTest::newRow("delete files") << 1 << false << QStringList {"/v/a.mp4", "/v/c.mp4"};
    // Index -1 removes nothing and deletes no files.
    QTest::newRow("index -1") << -1 << false << QStringList {"/v/a.mp4", "/v/b.mp4", "/v/c.mp4"};
    // Index 3 equals the count, so it is out of range and removes nothing.
    QTest::newRow("index count") << 3 << false << QStringList {"/v/a.mp4", "/v/b.mp4", "/v/c.mp4"};
}

void TestRecentProjectManager::removeProject()
{
    QFETCH(int, index);
    QFETCH(bool, keepFiles);
    QFETCH(QStringList, expected);
    StoreFixture fixture(
        Entries {{"/v/a.mp4", "a.xml"}, {"/v/b.mp4", "b.xml"}, {"/v/c.mp4", "c.xml"}});
    // The b.cache file saved below lists this encoded video. Removal without keepFiles must delete
    // the video along with b.xml and b.cache.
    const QString encoded = fixture.folder.writeFile(QStringLiteral("b.webm"), "encoded");
    XmlVideoCache cache;
    cache.addVideo({{QStringLiteral("VideoFormat"), QStringLiteral("webm")}}, encoded);
    QVERIFY(cache.save(fixture.projectFile(QStringLiteral("b.cache"))));
    // The store's bytes are read before opening, so the check at the end can show that removal
    // alone does not rewrite the store.
    const QByteArray storeBefore = fixture.folder.readFile(QStringLiteral("data/projects.xml"));
    const auto store = fixture.open();

    store->removeProject(index, keepFiles);

    QCOMPARE(videos(*store), expected);
    // Only the valid index 1 with keepFiles false deletes anything. Otherwise all three files must
    // remain.
    const bool deleted = index == 1 && !keepFiles;
    for (const QString& path : {fixture.projectFile(QStringLiteral("b.xml")),
                                fixture.projectFile(QStringLiteral("b.cache")), encoded})
        QVERIFY2(QFile::exists(path) != deleted, qPrintable(path));
    // a.xml must survive every row, so removal deletes only the removed entry's files.
    QVERIFY(QFile::exists(fixture.projectFile(QStringLiteral("a.xml"))));
    // Only save() writes the store.
    QCOMPARE(fixture.folder.readFile(QStringLiteral("data/projects.xml")), storeBefore);
}

QTEST_GUILESS_MAIN(TestRecentProjectManager)
#include "tst_recentprojectmanager.moc"
