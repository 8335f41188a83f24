// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
// Saving the edited page: the block goes into the file's own text at the
// recorded offset, in the page's encoding, deleted blocks take their text, head
// references and support files with them, and the caller gets the agreed
// result.
#include "project/projectsettings.h"
#include "publish/publishplan.h"
#include "publish/publishthread.h"
#include "temporaryfolder.h"
#include "wizarddriver.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QSignalSpy>
#include <QSize>
#include <QTest>
#include <QTextCodec>
#include <QToolButton>
#include <QTreeWidget>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

using Role = HtmlInserter::ItemRole;

namespace {
// Finds the tree item of a numbered block. It reads the qqqid attribute of the block's mock-up in
// the preview and matches it against each item's ElementIdRole. It returns nullptr when either the
// mock-up or the item is not found.
QTreeWidgetItem* blockItem(const WizardDriver& driver, int number)
{
    const QString elementId =
        driver.attribute(QStringLiteral("div[class_name=\"tovalumen\"][int_id=\"%1\"]").arg(number),
                         QStringLiteral("qqqid"));
    const QList<QTreeWidgetItem*> items = driver.items();
    for (QTreeWidgetItem* item : items) {
        // An empty id from a missing mock-up must not match items whose ElementIdRole is empty
        // too.
        if (!elementId.isEmpty() &&
            item->data(0, HtmlInserter::ElementIdRole).toString() == elementId)
            return item;
    }
    return nullptr;
}

// Selects the item and clicks Delete, after checking that Delete is enabled for it.
void deleteItem(const WizardDriver& driver, QTreeWidgetItem* item)
{
    QVERIFY(driver.select(item));
    QVERIFY(driver.button(QStringLiteral("toolButton_Delete"))->isEnabled());
    driver.click(QStringLiteral("toolButton_Delete"));
}

// The text from the first marker to the end of the next second marker after it.
QString span(const QString& text, const QString& from, const QString& to)
{
    const int start = text.indexOf(from);
    return text.mid(start, text.indexOf(to, start + from.size()) + to.size() - start);
}

// Decodes the file as UTF-8 and gives an empty string when the file cannot be opened; used where
// the expected page is built as a QString.
QString read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The raw bytes, for comparisons where the encoding or every single byte of the file matters.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The ids of the page's elements in document order, each once (the browser
// copies misnested elements with their ids), with "newblock" for the block,
// and last the nearest element around the block whose id is the page's only
// one; a script for the document around the block (a script expression).
QString layoutScript(const QString& block)
{
    // The text is a function expression that is called at once: the raw string ends in "})(", and
    // the block expression plus ")" close the call, giving for example
    // "...})(document.getElementById('newblock'))". Elements inside the block are skipped, and so
    // are elements that carry only a qqqid.
    return QStringLiteral(R"JS((function (block) {
  if (!block)
    return ['no block'];
  var ids = [], all = document.querySelectorAll('[id], [qqqid]');
  for (var i = 0; i < all.length; ++i) {
    var id = all[i].getAttribute('id') || '';
    if (all[i] === block)
      id = 'newblock';
    else if (block.contains(all[i]) || id === '')
      continue;
    if (ids.indexOf(id) < 0)
      ids.push(id);
  }
  var enclosing = '';
  for (var parent = block.parentElement; parent; parent = parent.parentElement) {
    var pid = parent.getAttribute('id');
    if (pid && document.querySelectorAll('[id="' + pid + '"]').length === 1) {
      enclosing = pid;
      break;
    }
  }
  ids.push(enclosing);
  return ids;
})()JS") +
        block + QLatin1Char(')');
}

// The same layout in the saved page, as a browser reads it.
QStringList savedLayout(const QString& path)
{
    // A default-constructed profile is off the record, so each call starts without anything kept
    // from earlier pages.
    QWebEngineProfile profile;
    QWebEnginePage page(&profile);
    // The page's own scripts stay off, so the layout is the one the parser builds from the saved
    // bytes alone.
    page.settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    QSignalSpy loaded(&page, &QWebEnginePage::loadFinished);
    page.load(QUrl::fromLocalFile(path));
    // After 30 s this gives a one-item list that cannot equal a preview layout, so the comparison
    // fails instead of waiting on.
    if (!loaded.wait(30000))
        return {QStringLiteral("not loaded")};
    return evaluateOn(&page, layoutScript(QStringLiteral("document.getElementById('newblock')")))
        .toStringList();
}
} // namespace

class TestHtmlInserterSave : public QObject
{
    Q_OBJECT
private slots:
    void blockInPageEncoding_data();
    void blockInPageEncoding();
    void unchangedPageKeepsOneScriptInclusion();
    void newBlockIsNumberedAfterExistingOnes();
    void deletingTheOnlyBlock();
    void deletingOneOfTwoBlocksKeepsSupportFiles();
    void deletingAGalleryActivatesTheNextInclusion();
    void resultContract_data();
    void resultContract();
    void blockWhereThePreviewShowsIt_data();
    void blockWhereThePreviewShowsIt();
    void unknownPlaceIsRefused_data();
    void unknownPlaceIsRefused();
    void deletingRestoresThePage_data();
    void deletingRestoresThePage();
    void pluginsOfJQueryStayActive();
    void headLine_data();
    void headLine();
    void framesetIsExplained();
};

void TestHtmlInserterSave::blockInPageEncoding_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("block");
    QTest::addColumn<QString>("encoding");
    // $CLASS$, $PAGE$ and $SUFFIX$ are left in the block for saving to fill, and the test fills
    // them the same way to get the expected text. The non-ASCII word makes the encoding visible in
    // the saved bytes.
    const QString cyrillic =
        QStringLiteral("<div class=\"$CLASS$\" title=\"$PAGE$\">Видео$SUFFIX$</div>");
    const QString latin =
        QStringLiteral("<div class=\"$CLASS$\" title=\"$PAGE$\">Vidéo$SUFFIX$</div>");
    // Each row names the encoding the block's text is expected in once saved.
    QTest::newRow("windows-1251") << "charset-windows-1251.html" << cyrillic << "windows-1251";
    QTest::newRow("ISO-8859-1") << "charset-iso-8859-1.html" << latin << "ISO-8859-1";
    QTest::newRow("charset attribute of a meta element")
        << "charset-html5-meta.html" << cyrillic << "windows-1251";
    // Nothing declared and the bytes are not UTF-8: every byte stays as it is.
    QTest::newRow("undeclared, not UTF-8") << "charset-undeclared.html" << latin << "ISO-8859-1";
    // A video block with captions, as the window makes it for the wizard.
    const QString captionsFile = QStringLiteral("/tmp/clip.fr.vtt");
    // A publishing job for an HTML page with a WebM output and one caption file, so the block it
    // makes carries a caption track.
    PublishThread job(
        nullptr,
        {{PUBLISH_TYPE, PUBLISH_TYPE_HTML},
         {PUBLISH_HTML, QStringLiteral("/site/charset-iso-8859-1.html")},
         {VIDEO_SOURCE, QStringLiteral("/videos/clip.mov")},
         {VIDEO_TITLE, QStringLiteral("Clip")},
         {VIDEO_SIZE, QSize(320, 240)},
         {VIDEO_CONTROLS, true},
         {VIDEO_WEBM_FORMAT, QStringLiteral("/tmp/clip.webm")},
         {VIDEO_CAPTIONS, publishedCaptions({captionFileTrack(captionsFile)}, {captionsFile}, 0)}});
    job.makeUri(SUFFIX_PLACEHOLDER);
    const QString captioned = PublishThread::restoreDollarSigns(job.createVideoElement());
    // The caption label is non-ASCII, so this block also tests the page encoding; the check makes
    // sure the label is there before the row is used.
    QVERIFY(captioned.contains(QStringLiteral("label=\"Français\" default=\"default\"")));
    QTest::newRow("a video block with captions")
        << "charset-iso-8859-1.html" << captioned << "ISO-8859-1";
    // With a charset the codecs don't know, the block is expected in UTF-8, which can also hold ✓.
    QTest::newRow("unknown charset") << "charset-unknown.html"
                                     << QStringLiteral("<div class=\"$CLASS$\" title=\"$PAGE$\">"
                                                       "Vidéo ✓$SUFFIX$</div>")
                                     << "UTF-8";
}

void TestHtmlInserterSave::blockInPageEncoding()
{
    QFETCH(QString, page);
    QFETCH(QString, block);
    QFETCH(QString, encoding);
    TemporaryFolder folder;
    const QByteArray original = fixture(page);
    const QString path = folder.writeFile(page, original);
    const WizardRun run = runWizard(
        path,
        [](WizardDriver& driver) {
            QVERIFY(driver.selectId(QStringLiteral("target")));
            driver.click(QStringLiteral("toolButton_InsertAfter"));
        },
        Ending::Save, block);
    // A clean save: no message, returned 0, and result 0, the new block's number.
    QCOMPARE(run.messages, QStringList());
    QCOMPARE(run.returned, 0);
    QCOMPARE(run.result, 0);

    // The offset in bytes of the original file just past the target paragraph's "</p>", which is 4
    // bytes long; the block must start there.
    const int paragraphEnd = original.indexOf("</p>", original.indexOf("id=\"target\"")) + 4;
    QString expectedBlock = block;
    // $PAGE$ is the file's base name, for example charset-windows-1251 for
    // charset-windows-1251.html, and $SUFFIX$ is empty here.
    expectedBlock.replace(QStringLiteral("$CLASS$"), QStringLiteral("tovalumen"))
        .replace(QStringLiteral("$PAGE$"), QFileInfo(page).baseName())
        .replace(QStringLiteral("$SUFFIX$"), QString());
    // Encoding with the same codec gives the bytes saving must write; in ISO-8859-1 or
    // windows-1251 each letter of the word takes one byte.
    const QByteArray encoded =
        QTextCodec::codecForName(encoding.toLatin1())->fromUnicode(expectedBlock);
    // Every byte outside the block must stay as it was, and the .bak file must hold the page as it
    // was before saving.
    QCOMPARE(readBytes(path), original.left(paragraphEnd) + encoded + original.mid(paragraphEnd));
    QCOMPARE(readBytes(path + QStringLiteral(".bak")), original);
}

void TestHtmlInserterSave::unchangedPageKeepsOneScriptInclusion()
{
    TemporaryFolder folder;
    const QByteArray original = fixture(QStringLiteral("galleries.html"));
    const QString path = folder.writeFile(QStringLiteral("galleries.html"), original);
    const WizardRun run = runWizard(
        path, [](WizardDriver&) {}, Ending::Save);
    QCOMPARE(run.returned, 0);
    // With nothing inserted the result is -1, yet the page is still written because the second
    // inclusions are commented out.
    QCOMPARE(run.result, -1);

    // Of the two jQuery builds and the two copies of the gallery script only
    // the first stays active.
    QString expected = QString::fromUtf8(original);
    // Each second inclusion becomes a comment: its "<" is replaced by "<!--" and its ">" by "-->".
    // For example, <script ...></script> becomes <!--script ...></script-->.
    for (const QString& second :
         {QStringLiteral("script src=\"galleries.files/tlgallery2/jquery.js\" "
                         "type=\"text/javascript\"></script"),
          QStringLiteral("script src=\"galleries.files/tlgallery2/tlgallery.js\" "
                         "type=\"text/javascript\"></script")}) {
        QVERIFY(expected.contains(second));
        expected.replace(QLatin1Char('<') + second + QLatin1Char('>'),
                         QStringLiteral("<!--") + second + QStringLiteral("-->"));
    }
    QCOMPARE(read(path), expected);
    QCOMPARE(readBytes(path + QStringLiteral(".bak")), original);
}

void TestHtmlInserterSave::newBlockIsNumberedAfterExistingOnes()
{
    TemporaryFolder folder;
    const QByteArray original = fixture(QStringLiteral("two-blocks.html"));
    const QString path = folder.writeFile(QStringLiteral("two-blocks.html"), original);
    const WizardRun run = runWizard(
        path,
        [](WizardDriver& driver) {
            // The mock-ups' texts show the existing numbers; the first block has none, hence its
            // empty brackets.
            const QStringList mockups =
                driver
                    .evaluate(QStringLiteral("Array.from(document.querySelectorAll("
                                             "'div[class_name=\"tovalumen\"]')).map("
                                             "function(e){return e.innerText.trim();})"))
                    .toStringList();
            QCOMPARE(
                mockups,
                (QStringList {QStringLiteral("TovaLumen []"), QStringLiteral("TovaLumen [1]")}));
            // 1 is the highest number in use, so the new block is expected to get 2.
            QCOMPARE(HtmlInserterTest::maxId(driver.wizard(), QStringLiteral("TovaLumen")), 1);
            QVERIFY(driver.selectId(QStringLiteral("target")));
            driver.click(QStringLiteral("toolButton_InsertAfter"));
            QCOMPARE(driver.text(QStringLiteral("div[int_id=\"2\"]")),
                     QStringLiteral("TovaLumen [2]"));
        },
        Ending::Save,
        QStringLiteral(
            "<div class=\"$CLASS$\" id=\"x$ID$\">$SUFFIX$ in $PAGE$.files/v$SUFFIX$</div>"));
    QCOMPARE(run.returned, 0);
    QCOMPARE(run.result, 2);
    const QString text = QString::fromUtf8(original);
    const int paragraphEnd =
        text.indexOf(QStringLiteral("</p>"), text.indexOf("id=\"target\"")) + 4;
    // In the template, $ID$ and both copies of $SUFFIX$ become 2, and $PAGE$ becomes the base name
    // two-blocks.
    QCOMPARE(read(path),
             text.left(paragraphEnd) +
                 QStringLiteral("<div class=\"tovalumen\" id=\"x2\">2 in "
                                "two-blocks.files/v2</div>") +
                 text.mid(paragraphEnd));
}

void TestHtmlInserterSave::deletingTheOnlyBlock()
{
    TemporaryFolder folder;
    const QByteArray original = fixture(QStringLiteral("single.html"));
    const QString path = folder.writeFile(QStringLiteral("single.html"), original);
    // Files directly under single.files and under its htmlparts folder are expected to go with the
    // only block, while the nested vudi5dozur folder and another page's folder must stay.
    const QStringList removed {QStringLiteral("single.files/html5ext.js"),
                               QStringLiteral("single.files/player.htm"),
                               QStringLiteral("single.files/htmlparts/part.txt")};
    const QStringList kept {QStringLiteral("single.files/vudi5dozur/clip.m4v"),
                            QStringLiteral("single.files/vudi5dozur/html5ext.js"),
                            QStringLiteral("other.files/html5ext.js")};
    for (const QString& file : removed + kept)
        QVERIFY(!folder.writeFile(file, "x").isEmpty());

    const WizardRun run = runWizard(
        path,
        [](WizardDriver& driver) {
            QTreeWidgetItem* block = blockItem(driver, 0);
            QVERIFY(block);
            // The trailing script is part of the block, not an item of its own.
            QCOMPARE(block->parent()->childCount(), 1);
            deleteItem(driver, block);
        },
        Ending::Save);
    QCOMPARE(run.returned, 0);
    QCOMPARE(run.result, -1);
    QString expected = QString::fromUtf8(original);
    // With its comments, its style sheet and its last line break: the page
    // as it was before the block was inserted.
    expected.remove(span(expected, QStringLiteral("<!-- Start TovaLabs"),
                         QStringLiteral("<!-- End TovaLabs BODY section -->\r\n")));
    QCOMPARE(read(path), expected);
    for (const QString& file : removed)
        QVERIFY2(!QFileInfo::exists(folder.filePath(file)), qPrintable(file));
    // The htmlparts folder itself must go too, not only the file in it.
    QVERIFY(!QFileInfo::exists(folder.filePath(QStringLiteral("single.files/htmlparts"))));
    for (const QString& file : kept)
        QVERIFY2(QFileInfo::exists(folder.filePath(file)), qPrintable(file));
}

void TestHtmlInserterSave::deletingOneOfTwoBlocksKeepsSupportFiles()
{
    TemporaryFolder folder;
    const QByteArray original = fixture(QStringLiteral("two-blocks.html"));
    const QString path = folder.writeFile(QStringLiteral("two-blocks.html"), original);
    const QString support = folder.writeFile(QStringLiteral("two-blocks.files/html5ext.js"), "x");
    // Deletes block 1, the second of the two; block 0 stays, and so must the shared html5ext.js.
    const WizardRun run = runWizard(
        path,
        [](WizardDriver& driver) {
            QTreeWidgetItem* block = blockItem(driver, 1);
            QVERIFY(block);
            deleteItem(driver, block);
        },
        Ending::Save);
    QCOMPARE(run.returned, 0);
    QString expected = QString::fromUtf8(original);
    // The second block's section begins at the first start comment after the element with id
    // between.
    const int second = expected.indexOf(QStringLiteral("<!-- Start TovaLabs"),
                                        expected.indexOf(QStringLiteral("id=\"between\"")));
    const QString end = QStringLiteral("<!-- End TovaLabs BODY section -->\r\n");
    // Removes from the start comment through the end comment's \r\n; the length is the end's index
    // plus its size minus the start.
    expected.remove(second, expected.indexOf(end, second) + end.size() - second);
    QCOMPARE(read(path), expected);
    QVERIFY(QFileInfo::exists(support));
}

void TestHtmlInserterSave::deletingAGalleryActivatesTheNextInclusion()
{
    TemporaryFolder folder;
    const QString path = folder.writeFile(QStringLiteral("galleries.html"),
                                          fixture(QStringLiteral("galleries.html")));
    // The name tlgallery10 begins with tlgallery1, so keeping its file shows that only the deleted
    // gallery's own folder goes.
    for (const char* file : {"galleries.files/tlgallery1/a.jpg", "galleries.files/tlgallery2/a.jpg",
                             "galleries.files/tlgallery10/a.jpg"})
        QVERIFY(!folder.writeFile(QString::fromLatin1(file), "x").isEmpty());
    // The first save comments out the second gallery's copies of the scripts.
    QCOMPARE(runWizard(
                 path, [](WizardDriver&) {}, Ending::Save)
                 .returned,
             0);
    const QString before = read(path);
    QVERIFY(
        before.contains(QStringLiteral("<!--script src=\"galleries.files/tlgallery2/jquery.js\"")));

    // The second run starts from the page as the first save left it, with gallery 2's script
    // copies commented out.
    const WizardRun run = runWizard(
        path,
        [](WizardDriver& driver) {
            QTreeWidgetItem* gallery = driver.itemWithId(QStringLiteral("tlgallery1"));
            QVERIFY(gallery);
            QCOMPARE(gallery->text(0), QStringLiteral("Gallery"));
            deleteItem(driver, gallery);
        },
        Ending::Save);
    QCOMPARE(run.returned, 0);
    QString expected = before;
    // Gallery 1's lines sit between two copies of the same comment, so span takes everything from
    // the first copy through the second and its line break.
    expected.remove(span(expected, QStringLiteral("<!-- Gallery 1 -->"),
                         QStringLiteral("<!-- Gallery 1 -->\n")));
    expected.remove(
        span(expected, QStringLiteral("<div id=\"tlgallery1\""), QStringLiteral("</div>")));
    // With gallery 1 gone, gallery 2's copies become the first inclusions and are expected
    // uncommented again.
    expected.replace(QStringLiteral("<!--script src=\"galleries.files/tlgallery2/jquery.js\" "
                                    "type=\"text/javascript\"></script-->"),
                     QStringLiteral("<script src=\"galleries.files/tlgallery2/jquery.js\" "
                                    "type=\"text/javascript\"></script>"));
    expected.replace(QStringLiteral("<!--script src=\"galleries.files/tlgallery2/tlgallery.js\" "
                                    "type=\"text/javascript\"></script-->"),
                     QStringLiteral("<script src=\"galleries.files/tlgallery2/tlgallery.js\" "
                                    "type=\"text/javascript\"></script>"));
    QCOMPARE(read(path), expected);
    QVERIFY(!QFileInfo::exists(folder.filePath(QStringLiteral("galleries.files/tlgallery1"))));
    QVERIFY(QFileInfo::exists(folder.filePath(QStringLiteral("galleries.files/tlgallery2/a.jpg"))));
    QVERIFY(
        QFileInfo::exists(folder.filePath(QStringLiteral("galleries.files/tlgallery10/a.jpg"))));
}

namespace {
// Each value drives one row of resultContract and picks the edits made and the way the wizard
// ends.
enum class Scenario {
    SaveBlock,
    SaveDeletion,
    Cancel,
    CancelAfterInsert,
    PageGone,
    PageMissing,
    PlaceholderGone,
    BackupBlocked
};
}
// Declared as a metatype so that QTest::addColumn and QFETCH can carry Scenario values.
Q_DECLARE_METATYPE(Scenario)

void TestHtmlInserterSave::resultContract_data()
{
    // returned is expected to be 0 when saved, -1 when cancelled, -2 when the page or its backup
    // cannot be opened, and -3 when the block could not be placed. In the rows that end by saving,
    // result is 2 when a placeholder was inserted and -1 otherwise, even when saving fails.
    QTest::addColumn<Scenario>("scenario");
    QTest::addColumn<int>("returned");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("written");
    // %1 is filled with the page's path in resultContract before the messages are compared.
    const QString cantOpen = QStringLiteral("Page not opened: Can't open file %1.");
    QTest::newRow("save with a block") << Scenario::SaveBlock << 0 << 2 << QStringList() << true;
    QTest::newRow("save with deletions only")
        << Scenario::SaveDeletion << 0 << -1 << QStringList() << true;
    QTest::newRow("cancel") << Scenario::Cancel << -1 << -1 << QStringList() << false;
    QTest::newRow("cancel after inserting")
        << Scenario::CancelAfterInsert << -1 << 12345 << QStringList() << false;
    QTest::newRow("page gone before saving")
        << Scenario::PageGone << -2 << -1 << QStringList {cantOpen} << false;
    // Loading already fails; the tree stays empty and saving fails again.
    QTest::newRow("page missing") << Scenario::PageMissing << -2 << -1
                                  << QStringList {cantOpen, cantOpen} << false;
    QTest::newRow("placeholder gone")
        << Scenario::PlaceholderGone << -3 << 2
        << QStringList {"Video not inserted: Component was not inserted"} << false;
    // A directory named page.html.bak takes the backup's path, so the backup file cannot be
    // created there.
    QTest::newRow("backup cannot be made")
        << Scenario::BackupBlocked << -2 << -1 << QStringList {cantOpen} << false;
}

void TestHtmlInserterSave::resultContract()
{
    QFETCH(Scenario, scenario);
    QFETCH(int, returned);
    QFETCH(int, result);
    QFETCH(QStringList, messages);
    QFETCH(bool, written);
    TemporaryFolder folder;
    const QByteArray original = fixture(QStringLiteral("two-blocks.html"));
    // For PageMissing the path is only built and never written, so loading already fails.
    const QString path = scenario == Scenario::PageMissing
        ? folder.filePath(QStringLiteral("page.html"))
        : folder.writeFile(QStringLiteral("page.html"), original);
    const QString backup = path + QStringLiteral(".bak");
    if (scenario == Scenario::BackupBlocked)
        QVERIFY(!folder.writeFile(QStringLiteral("page.html.bak/keep"), "x").isEmpty());
    // A support file shared by both blocks; it must go only when the deletion of both blocks is
    // saved.
    const QString support = folder.writeFile(QStringLiteral("page.files/html5ext.js"), "x");

    const WizardRun run = runWizard(
        path,
        [&](WizardDriver& driver) {
            // Deleting both blocks takes the shared support files, unless
            // saving fails.
            if (scenario == Scenario::SaveDeletion || scenario == Scenario::PlaceholderGone ||
                scenario == Scenario::BackupBlocked) {
                // For BackupBlocked and PlaceholderGone saving fails, so these same deletions must
                // leave the support file in place.
                deleteItem(driver, blockItem(driver, 0));
                deleteItem(driver, blockItem(driver, 1));
            }
            switch (scenario) {
            case Scenario::SaveBlock:
            case Scenario::CancelAfterInsert:
            case Scenario::PlaceholderGone:
                QVERIFY(driver.selectId(QStringLiteral("target")));
                driver.click(QStringLiteral("toolButton_InsertAfter"));
                break;
            case Scenario::PageGone:
                QVERIFY(QFile::remove(path));
                break;
            case Scenario::PageMissing:
                QCOMPARE(driver.items().size(), 0);
                break;
            case Scenario::SaveDeletion:
            case Scenario::Cancel:
            case Scenario::BackupBlocked:
                break;
            }
            if (scenario == Scenario::PlaceholderGone) {
                // Nothing the user can do loses the placeholder's item while
                // the placeholder stays; taking it out of the tree is the only
                // way to make saving meet that case.
                QTreeWidgetItem* target = driver.itemWithId(QStringLiteral("target"));
                QTreeWidgetItem* parent = target->parent();
                // The item right after target's is the placeholder that InsertAfter put there, and
                // deleting it takes it out of the tree.
                delete parent->takeChild(parent->indexOfChild(target) + 1);
            }
        },
        scenario == Scenario::Cancel || scenario == Scenario::CancelAfterInsert ? Ending::Cancel
                                                                                : Ending::Save,
        QStringLiteral("<div>block $SUFFIX$</div>"));
    QCOMPARE(run.returned, returned);
    QCOMPARE(run.result, result);
    // The page path is known only here, so the %1 in each expected message is filled now.
    for (QString& message : messages) {
        if (message.contains(QStringLiteral("%1")))
            message = message.arg(path);
    }
    QCOMPARE(run.messages, messages);
    // The support file survives every scenario except the saved deletion of both blocks.
    QCOMPARE(QFileInfo::exists(support), scenario != Scenario::SaveDeletion);
    // Without a page there is neither a written file nor a backup to compare.
    if (scenario == Scenario::PageGone || scenario == Scenario::PageMissing) {
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(!QFileInfo::exists(backup));
        return;
    }
    // A written page differs from the original and has a .bak file beside it, while a failed or
    // cancelled save leaves both as they were.
    QCOMPARE(readBytes(path) != original, written);
    QCOMPARE(QFileInfo(backup).isFile(), written);
}

void TestHtmlInserterSave::blockWhereThePreviewShowsIt_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("button");
    // The text that the block must directly follow in the saved page.
    QTest::addColumn<QString>("preceding");
    // Insert puts the block before the selected element and InsertAfter after it; Append and
    // Prepend put it at the end and at the beginning of the element's content.
    const QString after = QStringLiteral("toolButton_InsertAfter");
    const QString before = QStringLiteral("toolButton_Insert");
    const QString atEnd = QStringLiteral("toolButton_Append");
    const QString atBeginning = QStringLiteral("toolButton_Prepend");
    // XHTML read as HTML: every "<a id=.../>" stays open, and the browser
    // copies it into the paragraphs that follow.
    QTest::newRow("XHTML anchors, after a paragraph")
        << "repaired-xhtml.html"
        << "target" << after << "The paragraph in the middle.</p>";
    // Before a paragraph, the block follows the end of whatever precedes the paragraph, here the
    // closing tags of the heading's divs.
    QTest::newRow("XHTML anchors, before a paragraph")
        << "repaired-xhtml.html"
        << "target" << before << "1.1. Overview</h3></div></div></div>";
    QTest::newRow("XHTML anchors, the last paragraph")
        << "repaired-xhtml.html"
        << "last" << after << "The last paragraph.</p>";
    QTest::newRow("XHTML anchors, at the end of a box") << "repaired-xhtml.html"
                                                        << "box" << atEnd << "Inside the note.</p>";
    // At the beginning of a box, the block comes right after the box's opening tag.
    QTest::newRow("XHTML anchors, at the beginning of a box")
        << "repaired-xhtml.html"
        << "box" << atBeginning << "<div class=\"note\" id=\"box\">";
    // The paragraphs inside the anchor cannot have the block next to them.
    QTest::newRow("unclosed anchor, after a paragraph")
        << "repaired-anchor.html"
        << "inbox" << after << "After the second anchor.</p>";
    QTest::newRow("unclosed anchor, after the last paragraph") << "repaired-anchor.html"
                                                               << "last" << after << "The end.</p>";
    // A <br> has no closing tag, so the block goes right after its own tag even though text
    // follows it.
    QTest::newRow("after a line break followed by text") << "void-and-lt.html"
                                                         << "divbr" << after << "<br id=\"divbr\">";
    QTest::newRow("after an image followed by text")
        << "void-and-lt.html"
        << "pic" << after << "<img id=\"pic\" src=\"missing.png\">";
    // The literal < in the text must not be taken for a tag when offsets are found.
    QTest::newRow("after an element holding a literal <")
        << "void-and-lt.html"
        << "divtt" << after << "gzip < notes.txt > notes.gz</tt>";
    // At the end of a box whose content ends in bare text, the block goes after that text.
    QTest::newRow("at the end of a box ending in text") << "void-and-lt.html"
                                                        << "box" << atEnd << "trailing words";
    // The page declares UTF-8 but holds other bytes, and the block must still land at the right
    // byte offset.
    QTest::newRow("declared UTF-8, other bytes")
        << "mislabelled-utf8.html"
        << "target" << after << "The video goes after this.</p>";
    QTest::newRow("HTML5, after a paragraph of an article")
        << "html5.html"
        << "target" << after << "set up the benches.</p>";
    // The preceding text ends in the line break, so the block goes between that break and the
    // paragraph.
    QTest::newRow("HTML5, before a paragraph of an article")
        << "html5.html"
        << "target" << before << "<h2 id=\"heading\">Arriving</h2>\n";
    QTest::newRow("HTML5, after a figure")
        << "html5.html"
        << "figure" << after << "before the first session.</figcaption></figure>";
    QTest::newRow("HTML5, before a figure") << "html5.html"
                                            << "figure" << before << "the benches.</p>\n";
    QTest::newRow("HTML5, at the end of an aside")
        << "html5.html"
        << "aside" << atEnd << "Related: last year's notes.</p>";
}

void TestHtmlInserterSave::blockWhereThePreviewShowsIt()
{
    QFETCH(QString, page);
    QFETCH(QString, id);
    QFETCH(QString, button);
    QFETCH(QString, preceding);
    TemporaryFolder folder;
    const QByteArray original = fixture(page);
    const QString path = folder.writeFile(page, original);
    // The span's id lets savedLayout find the block in the saved page with getElementById.
    const QByteArray block = "<span id=\"newblock\">new</span>";
    QStringList previewLayout;
    const WizardRun run = runWizard(
        path,
        [&](WizardDriver& driver) {
            QVERIFY(driver.selectId(id));
            QVERIFY(driver.button(button)->isEnabled());
            driver.click(button);
            QVERIFY(driver.settle());
            // The preview's layout, with the mock-up taken as the block, read after the insertion
            // has settled.
            previewLayout = driver
                                .evaluate(layoutScript(WizardDriver::element(
                                    QStringLiteral("div[class_name=\"tovalumen\"]"))))
                                .toStringList();
            QVERIFY(!previewLayout.contains(QStringLiteral("no block")));
        },
        Ending::Save, QString::fromLatin1(block));
    // No message is expected, since every place in these rows is one the wizard can save.
    QCOMPARE(run.messages, QStringList());
    QCOMPARE(run.returned, 0);

    const QByteArray precedingBytes = preceding.toUtf8();
    // The text must occur exactly once in the fixture, or the expected offset would be ambiguous.
    QCOMPARE(original.count(precedingBytes), 1);
    // at is the byte offset just after that text, where the block's bytes must begin.
    const int at = original.indexOf(precedingBytes) + precedingBytes.size();
    QCOMPARE(readBytes(path), original.left(at) + block + original.mid(at));
    QCOMPARE(readBytes(path + QStringLiteral(".bak")), original);
    // A browser reading the saved page puts the block among the page's
    // elements where the preview showed it.
    QCOMPARE(savedLayout(path), previewLayout);
}

void TestHtmlInserterSave::unknownPlaceIsRefused_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("button");
    // What the note line says; empty: that the button is not available.
    QTest::addColumn<QString>("reason");
    // The anchor stands in a heading, which is the first reason.
    QTest::newRow("after an XHTML anchor left open") << "repaired-xhtml.html"
                                                     << "intro"
                                                     << "toolButton_InsertAfter"
                                                     << "inside a paragraph or a heading";
    QTest::newRow("after a paragraph split by misnested bold") << "void-and-lt.html"
                                                               << "misnested"
                                                               << "toolButton_InsertAfter"
                                                               << "";
    QTest::newRow("after a div never closed") << "void-and-lt.html"
                                              << "unclosed"
                                              << "toolButton_InsertAfter"
                                              << "";
}

void TestHtmlInserterSave::unknownPlaceIsRefused()
{
    QFETCH(QString, page);
    QFETCH(QString, id);
    QFETCH(QString, button);
    QFETCH(QString, reason);
    TemporaryFolder folder;
    const QString path = folder.writeFile(page, fixture(page));
    runWizard(
        path,
        [&](WizardDriver& driver) {
            auto* note = driver.wizard().findChild<QLabel*>(QStringLiteral("labelNote"));
            QVERIFY(note);
            // box is an allowed place and leaves the note hidden, so a note shown next comes from
            // the refused selection.
            QVERIFY(driver.selectId(QStringLiteral("box")));
            QVERIFY(!note->isVisible());
            QVERIFY(driver.selectId(id));
            QVERIFY(!driver.button(button)->isEnabled());
            QVERIFY(note->isVisible());
            // When the row names no reason, the note is expected to name the refused button by its
            // text.
            QVERIFY2(
                note->text().contains(reason.isEmpty() ? driver.button(button)->text() : reason),
                qPrintable(note->text()));
        },
        Ending::Cancel);
}

namespace {
// A block as publishing writes it, and the line it puts into the head.
const QString PUBLISHED_BLOCK = QStringLiteral(
    "<!-- Start TovaLabs BODY section -->\r\n"
    "<style type=\"text/css\">.tovalumen .tlm_script{display:none}</style>\r\n"
    "<div class=\"$CLASS$\" style=\"position:relative;max-width:320px;\"><video "
    "controls=\"controls\"  poster=\"$PAGE$.files/vudi5dozur$SUFFIX$/clip.jpg\" "
    "style=\"width:100%\" title=\"Clip\">\r\n"
    "<source src=\"$PAGE$.files/vudi5dozur$SUFFIX$/clip.m4v\" type=\"video/mp4\" />\r\n"
    "</video><div class=\"tlm_script\"><a href=\"http://tovalabs\">duvo5 rezar "
    "idurizadu</a> by TovaLabs v4.0</div></div>\r\n"
    "<script src=\"$PAGE$.files/vudi5dozur$SUFFIX$/html5ext.js\" "
    "type=\"text/javascript\"></script>\r\n"
    "<!-- End TovaLabs BODY section -->\r\n");
// The head line includes the same html5ext.js as the block's trailing script, so deleting the
// block must also find and remove this line in the head.
const QString PUBLISHED_HEAD =
    QStringLiteral("<script src=\"$PAGE$.files/vudi5dozur$SUFFIX$/html5ext.js\" "
                   "type=\"text/javascript\"></script>\r\n");
} // namespace

void TestHtmlInserterSave::deletingRestoresThePage_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("id");
    QTest::newRow("XHTML anchors") << "repaired-xhtml.html"
                                   << "target";
    QTest::newRow("unclosed anchor") << "repaired-anchor.html"
                                     << "inbox";
    QTest::newRow("declared UTF-8, other bytes") << "mislabelled-utf8.html"
                                                 << "target";
    // The head line goes in right after a comment of the author's, which
    // must stay when the block goes.
    QTest::newRow("author's comment in the head") << "html5.html"
                                                  << "target";
}

void TestHtmlInserterSave::deletingRestoresThePage()
{
    QFETCH(QString, page);
    QFETCH(QString, id);
    TemporaryFolder folder;
    const QByteArray original = fixture(page);
    const QString path = folder.writeFile(page, original);
    // The first run inserts a published block with its head line and saves; the second run deletes
    // the block again, and the page must come back byte for byte.
    const WizardRun inserted = runWizard(
        path,
        [&](WizardDriver& driver) {
            QVERIFY(driver.selectId(id));
            driver.click(QStringLiteral("toolButton_InsertAfter"));
        },
        Ending::Save, PUBLISHED_BLOCK, PUBLISHED_HEAD);
    QCOMPARE(inserted.returned, 0);
    const QByteArray withBlock = readBytes(path);
    QVERIFY(withBlock.contains("<div class=\"tovalumen\""));
    // The head line must land before </head>, not in the body.
    QVERIFY(withBlock.indexOf("html5ext.js") < withBlock.indexOf("</head>"));

    const WizardRun deleted = runWizard(
        path,
        [](WizardDriver& driver) {
            // When the page is opened again, the saved block is found as number 0.
            QTreeWidgetItem* block = blockItem(driver, 0);
            QVERIFY(block);
            deleteItem(driver, block);
        },
        Ending::Save);
    QCOMPARE(deleted.returned, 0);
    QCOMPARE(deleted.messages, QStringList());
    QCOMPARE(readBytes(path), original);
    // The backup from the second save is the page with the block, as the first save left it.
    QCOMPARE(readBytes(path + QStringLiteral(".bak")), withBlock);
}

void TestHtmlInserterSave::pluginsOfJQueryStayActive()
{
    TemporaryFolder folder;
    const QByteArray original = fixture(QStringLiteral("jquery-plugins.html"));
    const QString path = folder.writeFile(QStringLiteral("page.html"), original);
    // Saving without edits is expected to write the same bytes, with no script inclusion commented
    // out.
    const WizardRun run = runWizard(
        path, [](WizardDriver&) {}, Ending::Save);
    QCOMPARE(run.returned, 0);
    // jQuery is included once; jQuery UI and the plugins are other scripts.
    QCOMPARE(readBytes(path), original);
}

void TestHtmlInserterSave::headLine_data()
{
    QTest::addColumn<QByteArray>("original");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QStringList>("messages");
    const QByteArray body = "<body><p id=\"target\">x</p>B</body></html>";
    // The closing tag is still found despite its case and the line break before ">", and the head
    // line goes right before it.
    QTest::newRow("end of head spelt with a line break")
        << QByteArray("<html><HEAD><title>t</title></HEAD\n>") + body
        << QByteArray("<html><HEAD><title>t</title><link href=\"h.css\"></HEAD\n>") + body
        << QStringList();
    // Without a head element the head line is dropped with a message, while the block itself is
    // still inserted.
    QTest::newRow("no head element")
        << QByteArray("<html>") + body << QByteArray("<html>") + body
        << QStringList {QStringLiteral("Page without head: The page has no head element; the lines "
                                       "meant for it were not added.")};
}

void TestHtmlInserterSave::headLine()
{
    QFETCH(QByteArray, original);
    QFETCH(QByteArray, expected);
    QFETCH(QStringList, messages);
    TemporaryFolder folder;
    const QString path = folder.writeFile(QStringLiteral("page.html"), original);
    const WizardRun run = runWizard(
        path,
        [](WizardDriver& driver) {
            QVERIFY(driver.selectId(QStringLiteral("target")));
            driver.click(QStringLiteral("toolButton_InsertAfter"));
        },
        Ending::Save, QStringLiteral("B"), QStringLiteral("<link href=\"h.css\">"));
    QCOMPARE(run.returned, 0);
    QCOMPARE(run.messages, messages);
    // The block is "B" and goes after the target paragraph, so the "B" already after "</p>"
    // becomes "BB" in both rows.
    expected.replace("</p>B", "</p>BB");
    QCOMPARE(readBytes(path), expected);
}

void TestHtmlInserterSave::framesetIsExplained()
{
    TemporaryFolder folder;
    const QByteArray original = fixture(QStringLiteral("frameset.html"));
    const QString path = folder.writeFile(QStringLiteral("frameset.html"), original);
    const WizardRun run = runWizard(
        path,
        [](WizardDriver& driver) {
            // A frameset page gives no tree items, and the note names the frameset as the reason.
            QCOMPARE(driver.items().size(), 0);
            const auto* note = driver.wizard().findChild<QLabel*>(QStringLiteral("labelNote"));
            QVERIFY2(note->text().contains(QStringLiteral("frameset")), qPrintable(note->text()));
        },
        Ending::Save);
    // The one message is expected to list the frame pages, here contents.html and intro.html.
    QCOMPARE(run.messages.size(), 1);
    QVERIFY2(run.messages.first().contains(QStringLiteral("contents.html, intro.html")),
             qPrintable(run.messages.first()));
    // Nothing was changed, so nothing is written.
    QCOMPARE(run.returned, 0);
    // result -1 because no block was added.
    QCOMPARE(run.result, -1);
    QCOMPARE(readBytes(path), original);
    // With nothing written there is no backup either.
    QVERIFY(!QFileInfo::exists(path + QStringLiteral(".bak")));
}

WIZARD_TEST_MAIN(TestHtmlInserterSave)
#include "tst_htmlinserter_save.moc"
