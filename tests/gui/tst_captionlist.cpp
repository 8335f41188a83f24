// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "captionlist.h"
#include "temporaryfolder.h"
#include "util/appidentity.h"
#include "windowenvironment.h"
#include "windowevents.h"
#include "windowtestmain.h"

#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

// The list of a video's caption tracks: what it shows, which track it marks
// as shown first, what it tells when a track is ticked or a file added. The
// settings store, where the last folder is kept, is a temporary one.
class TestCaptionList : public QObject
{
    Q_OBJECT
public:
    // The environment argument is not used here.
    explicit TestCaptionList(WindowEnvironment&) { }

private slots:
    void showsTheTracks();
    void marksTheUsersLanguageElseTheFirst_data();
    void marksTheUsersLanguageElseTheFirst();
    void tickingTellsAndMovesTheMark();
    void addsAFile();

private:
    static QVector<CaptionTrack> tracks();
    TemporaryFolder m_folder;
};

// Four tracks, in this order. Track 0 is German subrip text, stream 2 of the video. Track 1 is a
// French copy of it, stream 3, made of pictures and so not convertible, with its reason. Tracks 2
// and 3 are outside files, English and Italian, built by captionFileTrack from their names.
QVector<CaptionTrack> TestCaptionList::tracks()
{
    CaptionTrack german;
    german.file = QStringLiteral("/v/talk.mkv");
    german.stream = 2;
    german.format = QStringLiteral("subrip");
    german.language = QStringLiteral("de");
    german.label = QStringLiteral("Deutsch");
    CaptionTrack pictures = german;
    pictures.stream = 3;
    pictures.format = QStringLiteral("hdmv_pgs_subtitle");
    pictures.language = QStringLiteral("fr");
    pictures.label = QStringLiteral("Français");
    pictures.convertible = false;
    pictures.reason = QStringLiteral("These subtitles are pictures; they cannot become text.");
    return {german, pictures, captionFileTrack(QStringLiteral("/v/talk.en.srt")),
            captionFileTrack(QStringLiteral("/v/talk.it.vtt"))};
}

void TestCaptionList::showsTheTracks()
{
    CaptionList list;
    // Track 1 is ticked but is pictures, so chosen() reports it as false. There is no Spanish
    // track, so the first ticked convertible track, German at 0, is marked "shown first" and drawn
    // bold.
    list.setTracks(tracks(), {true, true, false, true}, QLocale(QLocale::Spanish));
    const auto* view = list.findChild<QListWidget*>(QStringLiteral("captionTracks"));
    QVERIFY(view);
    QCOMPARE(view->count(), 4);
    QCOMPARE(view->item(0)->text(), QStringLiteral("Deutsch (in the video, subrip), shown first"));
    QVERIFY(view->item(0)->font().bold());
    // Pictures cannot be ticked and say why, on a line of its own.
    QCOMPARE(view->item(1)->text(),
             QStringLiteral("Français (in the video, hdmv_pgs_subtitle)\nThese subtitles are "
                            "pictures; they cannot become text."));
    QVERIFY(!(view->item(1)->flags() & (Qt::ItemIsEnabled | Qt::ItemIsUserCheckable)));
    // A file track is labelled with the language taken from its name plus the file name, and its
    // tooltip gives the full path.
    QCOMPARE(view->item(2)->text(), QStringLiteral("English (talk.en.srt)"));
    QCOMPARE(view->item(2)->checkState(), Qt::Unchecked);
    QCOMPARE(view->item(2)->toolTip(), QStringLiteral("/v/talk.en.srt"));
    QCOMPARE(list.chosen(), (QVector<bool> {true, false, false, true}));

    // An empty list still shows one disabled row and marks no track (-1).
    list.setTracks({}, {});
    QCOMPARE(view->count(), 1);
    QVERIFY(!(view->item(0)->flags() & Qt::ItemIsEnabled));
    QCOMPARE(list.defaultTrack(), -1);
}

void TestCaptionList::marksTheUsersLanguageElseTheFirst_data()
{
    QTest::addColumn<QLocale>("user");
    QTest::addColumn<QVector<bool>>("chosen");
    QTest::addColumn<int>("marked");

    // The track's language must match even for a user with a region, here "en" for en_GB, so track
    // 2 is marked.
    QTest::newRow("English user") << QLocale(QLocale::English, QLocale::UnitedKingdom)
                                  << QVector<bool> {true, true, true, true} << 2;
    // English is unticked, German unticked and the French pictures do not count, so the first
    // ticked convertible track, Italian at 3, is marked.
    QTest::newRow("English user, English not ticked")
        << QLocale(QLocale::English) << QVector<bool> {false, true, false, true} << 3;
    QTest::newRow("Italian user") << QLocale(QLocale::Italian)
                                  << QVector<bool> {true, true, true, true} << 3;
    // The French track cannot become text, so it is passed over and the first ticked one, German
    // at 0, is marked.
    QTest::newRow("French user: the French pictures do not count")
        << QLocale(QLocale::French) << QVector<bool> {true, true, true, true} << 0;
    // Only the picture track is ticked, which leaves nothing that can be shown: -1.
    QTest::newRow("nothing ticked")
        << QLocale(QLocale::German) << QVector<bool> {false, true, false, false} << -1;
}

void TestCaptionList::marksTheUsersLanguageElseTheFirst()
{
    QFETCH(QLocale, user);
    QFETCH(QVector<bool>, chosen);
    QFETCH(int, marked);
    CaptionList list;
    list.setTracks(tracks(), chosen, user);
    QCOMPARE(list.defaultTrack(), marked);
    const auto* view = list.findChild<QListWidget*>(QStringLiteral("captionTracks"));
    // Exactly the marked row is bold; with -1, no row is.
    for (int i = 0; i < view->count(); ++i)
        QCOMPARE(view->item(i)->font().bold(), i == marked);
}

void TestCaptionList::tickingTellsAndMovesTheMark()
{
    CaptionList list;
    list.setTracks(tracks(), {true, true, true, true}, QLocale(QLocale::English));
    QSignalSpy chosen(&list, &CaptionList::trackChosen);
    auto* view = list.findChild<QListWidget*>(QStringLiteral("captionTracks"));
    QCOMPARE(list.defaultTrack(), 2);
    // Setting the check state emits trackChosen(index, ticked) at once. Unticking the marked
    // English track moves the mark to German (0). Ticking it again brings the mark back, because
    // English matches the user's language.
    view->item(2)->setCheckState(Qt::Unchecked);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.first(), (QList<QVariant> {2, false}));
    QCOMPARE(list.defaultTrack(), 0);
    QVERIFY(view->item(0)->text().endsWith(QLatin1String(", shown first")));
    QVERIFY(!view->item(2)->text().contains(QLatin1String("shown first")));
    view->item(2)->setCheckState(Qt::Checked);
    QCOMPARE(chosen.last(), (QList<QVariant> {2, true}));
    QCOMPARE(list.defaultTrack(), 2);
}

void TestCaptionList::addsAFile()
{
    // A real subrip file on disk, so the path that fileAdded reports names an existing file.
    const QString file =
        m_folder.writeFile(QStringLiteral("extra.de.srt"), "1\n00:00:01,000 --> 00:00:02,000\nx\n");
    CaptionList list;
    list.setTracks(tracks(), {true, true, true, true});
    QSignalSpy added(&list, &CaptionList::fileAdded);
    auto* button = list.findChild<QPushButton*>(QStringLiteral("btAddCaptions"));
    QCOMPARE(button->text(), QStringLiteral("Add captions file…"));
    // The path is given through chooseNextFile before the click, and fileAdded is expected to
    // carry exactly that path.
    chooseNextFile(file);
    button->click();
    QCOMPARE(added.count(), 1);
    QCOMPARE(added.first().first().toString(), file);
}

// Starts the tests through WINDOW_TEST_MAIN, which takes the test class.
WINDOW_TEST_MAIN(TestCaptionList)
#include "tst_captionlist.moc"
