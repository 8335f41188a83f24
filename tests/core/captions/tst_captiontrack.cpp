// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "captions/captiontrack.h"

#include <QLocale>
#include <QTest>

// Each slot tests one function from captions/captiontrack.h, and each _data slot feeds its
// namesake one row per case, through QFETCH.
class TestCaptionTrack : public QObject
{
    Q_OBJECT
private slots:
    void label_data();
    void label();
    void distinctLabels();
    void fileTrack_data();
    void fileTrack();
    void fileNames();
    void defaultTrack_data();
    void defaultTrack();
};

// The rows show that a non-blank title wins over the language, with its outer spaces trimmed.
// Without a title, a known language gives its own name for itself, and with neither the label is
// "Captions".
void TestCaptionTrack::label_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("label");

    QTest::newRow("language") << "de"
                              << ""
                              << "Deutsch";
    QTest::newRow("title before language") << "de"
                                           << " Director's comments "
                                           << "Director's comments";
    // A title of spaces only counts as no title, so the language's own name is used.
    QTest::newRow("blank title") << "fr"
                                 << "  "
                                 << "Français";
    QTest::newRow("title alone") << ""
                                 << "Signs"
                                 << "Signs";
    // An empty language and an empty title fall back to the fixed word "Captions".
    QTest::newRow("neither") << ""
                             << ""
                             << "Captions";
}

void TestCaptionTrack::label()
{
    QFETCH(QString, language);
    QFETCH(QString, title);
    QFETCH(QString, label);
    QCOMPARE(captionLabel(language, title), label);
}

// Every repeat of a label after its first gets a number, counting from 2. In this trace the third
// "English" becomes "English 2" and the fourth "English 3", while the unique "Captions" and the
// first "English" keep their labels.
void TestCaptionTrack::distinctLabels()
{
    // The five tracks are default-constructed, and only their labels are set, because only the
    // labels take part in the renaming.
    QVector<CaptionTrack> tracks(5);
    const QStringList labels {"English", "Captions", "English", "English", "English 2"};
    for (int i = 0; i < tracks.size(); ++i)
        tracks[i].label = labels.at(i);
    makeCaptionLabelsDistinct(tracks);
    QStringList made;
    for (const CaptionTrack& track : tracks)
        made << track.label;
    // A label that happens to read like a numbered one stays as it is.
    QCOMPARE(made, QStringList({"English", "Captions", "English 2", "English 3", "English 2"}));
}

// The path, language and label columns go into captionFileTrack, and the other three are what the
// returned track must hold.
void TestCaptionTrack::fileTrack_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("expectedLanguage");
    QTest::addColumn<QString>("expectedLabel");
    QTest::addColumn<QString>("format");

    // With no language given, the second-to-last dot-separated part of the file name, "de" here,
    // becomes the language.
    QTest::newRow("language in the name") << "/s/talk.de.srt"
                                          << ""
                                          << ""
                                          << "de"
                                          << "Deutsch"
                                          << "SubRip";
    // A given three-letter code wins over the one in the name and comes back in its two-letter
    // form, so "fre" becomes "fr".
    QTest::newRow("language given") << "/s/talk.de.srt"
                                    << "fre"
                                    << ""
                                    << "fr"
                                    << "Français"
                                    << "SubRip";
    QTest::newRow("label given") << "/s/talk.vtt"
                                 << "en"
                                 << "Englisch"
                                 << "en"
                                 << "Englisch"
                                 << "WebVTT";
    // The extension is matched without regard to case, so ".VTT" is still WebVTT, and a name with
    // no language part leaves the language empty.
    QTest::newRow("no language") << "/s/talk.VTT"
                                 << ""
                                 << ""
                                 << ""
                                 << "Captions"
                                 << "WebVTT";
    // A given language that names no known language is dropped, and the one in the file name is
    // used instead.
    QTest::newRow("not a language given") << "/s/talk.it.srt"
                                          << "klingon"
                                          << ""
                                          << "it"
                                          << "Italiano"
                                          << "SubRip";
}

void TestCaptionTrack::fileTrack()
{
    QFETCH(QString, path);
    QFETCH(QString, language);
    QFETCH(QString, label);
    QFETCH(QString, expectedLanguage);
    QFETCH(QString, expectedLabel);
    QFETCH(QString, format);
    const CaptionTrack track = captionFileTrack(path, language, label);
    QCOMPARE(track.file, path);
    // A stream index of -1 marks a track that comes from a file and not from a stream of the
    // media.
    QCOMPARE(track.stream, -1);
    QVERIFY(!track.isStream());
    QCOMPARE(track.language, expectedLanguage);
    QCOMPARE(track.label, expectedLabel);
    QCOMPARE(track.format, format);
    QVERIFY(track.convertible);
}

// Each name is the base, then the language part when it is not empty, then ".vtt". A repeated
// language gets ".2" before the extension, so the second "de" gives "holiday.de.2.vtt" and the
// second empty language "holiday.2.vtt", while "en-GB" is kept as it is written.
void TestCaptionTrack::fileNames()
{
    QVector<CaptionTrack> tracks(5);
    const QStringList languages {"de", "", "de", "en-GB", ""};
    for (int i = 0; i < tracks.size(); ++i)
        tracks[i].language = languages.at(i);
    QCOMPARE(captionFileNames(QStringLiteral("holiday"), tracks),
             QStringList({"holiday.de.vtt", "holiday.vtt", "holiday.de.2.vtt", "holiday.en-GB.vtt",
                          "holiday.2.vtt"}));
}

// The index is that of the chosen track, or -1 when there is none.
void TestCaptionTrack::defaultTrack_data()
{
    QTest::addColumn<QStringList>("languages");
    QTest::addColumn<QString>("user");
    QTest::addColumn<int>("index");

    // Only the language of the user's locale is compared, and the first match wins, so the plain
    // "de" at 1 is picked over the exact "de-AT" at 2.
    QTest::newRow("the user's language") << QStringList {"en", "de", "de-AT"} << "de_AT" << 1;
    QTest::newRow("a region of it") << QStringList {"en", "pt-BR"} << "pt_PT" << 1;
    // With no track in the user's language, the first track is chosen even when its own language
    // is empty.
    QTest::newRow("none in it: the first") << QStringList {"", "en"} << "fr_FR" << 0;
    QTest::newRow("no tracks") << QStringList {} << "fr_FR" << -1;
}

void TestCaptionTrack::defaultTrack()
{
    QFETCH(QStringList, languages);
    QFETCH(QString, user);
    QFETCH(int, index);
    QVector<CaptionTrack> tracks;
    for (const QString& language : languages) {
        tracks.append(CaptionTrack());
        tracks.last().language = language;
    }
    QCOMPARE(defaultCaptionTrack(tracks, QLocale(user)), index);
}

QTEST_GUILESS_MAIN(TestCaptionTrack)
#include "tst_captiontrack.moc"
