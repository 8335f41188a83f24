// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "captionmedia.h"
#include "captions/captionfinder.h"
#include "temporaryfolder.h"

#include <QFile>
#include <QTest>

using CaptionMedia::Stream;
using Streams = QVector<Stream>;
// Registering the stream list lets it be a data column.
Q_DECLARE_METATYPE(Streams)

class TestCaptionFinder : public QObject
{
    Q_OBJECT
private slots:
    void isCaptionFileOf_data();
    void isCaptionFileOf();
    void find_data();
    void find();
    void unreadableVideo();
};

void TestCaptionFinder::isCaptionFileOf_data()
{
    QTest::addColumn<QString>("video");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("belongs");
    QTest::addColumn<QString>("language");

    // A file belongs when its name is the video's base name, then optionally one language part,
    // then srt or vtt in any case. A matched language is normalised, so "eng" becomes "en".
    QTest::newRow("same name") << "/v/holiday.mp4"
                               << "holiday.srt" << true << "";
    QTest::newRow("language") << "/v/holiday.mp4"
                              << "holiday.de.vtt" << true << "de";
    QTest::newRow("three-letter language") << "/v/holiday.mp4"
                                           << "holiday.eng.srt" << true << "en";
    QTest::newRow("region") << "/v/holiday.mp4"
                            << "holiday.pt-BR.srt" << true << "pt-BR";
    QTest::newRow("extension in capitals") << "/v/holiday.mp4"
                                           << "holiday.fr.SRT" << true << "fr";
    // The base name is everything before the video's last dot, "my.holiday", so ".it" is the
    // language part.
    QTest::newRow("dots in the video's name") << "/v/my.holiday.mkv"
                                              << "my.holiday.it.srt" << true << "it";
    // A video with no extension uses its whole name as the base.
    QTest::newRow("video without extension") << "/v/holiday"
                                             << "holiday.srt" << true << "";
    // A part that is no language tag makes the file not belong; it is not taken as an untagged
    // file.
    QTest::newRow("not a language") << "/v/holiday.mp4"
                                    << "holiday.backup.srt" << false << "";
    // At most one part may sit between the base name and the extension.
    QTest::newRow("two parts") << "/v/holiday.mp4"
                               << "holiday.de.forced.srt" << false << "";
    QTest::newRow("another video's") << "/v/holiday.mp4"
                                     << "holiday2.srt" << false << "";
    QTest::newRow("longer name") << "/v/holiday.mp4"
                                 << "holidays.de.srt" << false << "";
    // Only the srt and vtt extensions are accepted.
    QTest::newRow("other extension") << "/v/holiday.mp4"
                                     << "holiday.de.ass" << false << "";
    // The extension must follow a dot.
    QTest::newRow("extension glued") << "/v/holiday.mp4"
                                     << "holiday.dexsrt" << false << "";
    // An empty part between two dots is refused.
    QTest::newRow("empty language part") << "/v/holiday.mp4"
                                         << "holiday..srt" << false << "";
    // The base name must match with the same case.
    QTest::newRow("different case") << "/v/holiday.mp4"
                                    << "Holiday.srt" << false << "";
}

void TestCaptionFinder::isCaptionFileOf()
{
    QFETCH(QString, video);
    QFETCH(QString, file);
    QFETCH(bool, belongs);
    QFETCH(QString, language);
    // Preset to "unset" so a match is shown to overwrite it, with an empty string when the name
    // has no language. On no match it is not checked.
    QString found = QStringLiteral("unset");
    // The global scope qualifier avoids the slot of the same name.
    QCOMPARE(::isCaptionFileOf(video, file, &found), belongs);
    if (belongs)
        QCOMPARE(found, language);
}

void TestCaptionFinder::find_data()
{
    QTest::addColumn<QString>("container");
    QTest::addColumn<Streams>("streams");
    QTest::addColumn<QStringList>("sideFiles");
    // One line per track: "stream INDEX" or "file NAME", the language, the
    // label and whether it can become text.
    QTest::addColumn<QStringList>("tracks");

    const QByteArray srt = CaptionMedia::subRip();
    const QByteArray ass = CaptionMedia::assScript();
    const QByteArray pgs = CaptionMedia::pgsPictures();
    QTest::newRow("mov_text in MP4")
        << "mp4" << Streams {{srt, "srt", "mov_text", "eng", ""}} << QStringList()
        << QStringList {"stream 1|en|English|text|mov_text"};
    QTest::newRow("SubRip in MKV")
        << "mkv" << Streams {{srt, "srt", "srt", "ger", ""}} << QStringList()
        << QStringList {"stream 1|de|Deutsch|text|subrip"};
    QTest::newRow("ASS in MKV with a title")
        << "mkv" << Streams {{ass, "ass", "ass", "fre", "Français (signes)"}} << QStringList()
        << QStringList {"stream 1|fr|Français (signes)|text|ass"};
    QTest::newRow("two languages")
        << "mkv" << Streams {{srt, "srt", "srt", "spa", ""}, {ass, "ass", "ass", "rus", ""}}
        << QStringList()
        << QStringList {"stream 1|es|Español|text|subrip", "stream 2|ru|Русский|text|ass"};
    QTest::newRow("no language twice")
        << "mkv" << Streams {{srt, "srt", "srt", "", ""}, {srt, "srt", "srt", "und", ""}}
        << QStringList()
        << QStringList {"stream 1||Captions|text|subrip", "stream 2||Captions 2|text|subrip"};
    QTest::newRow("pictures only")
        << "mkv" << Streams {{pgs, "sup", "copy", "fre", ""}} << QStringList()
        << QStringList {"stream 1|fr|Français|pictures|hdmv_pgs_subtitle"};
    QTest::newRow("files beside") << "mp4" << Streams {}
                                  << QStringList {"holiday.srt",       "holiday.de.vtt",
                                                  "holiday.en-GB.srt", "holiday.backup.srt",
                                                  "other.srt",         "holiday.srt.txt"}
                                  << QStringList {
                                         "file holiday.de.vtt|de|Deutsch|text|WebVTT",
                                         "file holiday.en-GB.srt|en-GB|British English|text|SubRip",
                                         "file holiday.srt||Captions|text|SubRip"};
    QTest::newRow("streams, then files")
        << "mkv" << Streams {{srt, "srt", "srt", "fre", ""}, {pgs, "sup", "copy", "ger", ""}}
        << QStringList {"holiday.fr.srt"}
        << QStringList {"stream 1|fr|Français|text|subrip",
                        "stream 2|de|Deutsch|pictures|hdmv_pgs_subtitle",
                        "file holiday.fr.srt|fr|Français 2|text|SubRip"};
}

void TestCaptionFinder::find()
{
    QFETCH(QString, container);
    QFETCH(Streams, streams);
    QFETCH(QStringList, sideFiles);
    QFETCH(QStringList, tracks);
    // A clip is made even when there are no streams, so the side-file rows still have a video to
    // sit beside.
    const QString clip = CaptionMedia::clip(streams, container, 2);
    QVERIFY(!clip.isEmpty());
    TemporaryFolder folder;
    // The video is named holiday so the side files match it.
    const QString video = folder.filePath(QStringLiteral("holiday.") + container);
    QVERIFY(QFile::copy(clip, video));
    for (const QString& name : sideFiles)
        QVERIFY(!folder.writeFile(name, CaptionMedia::subRip()).isEmpty());

    QStringList found;
    for (const CaptionTrack& track : findCaptionTracks(video)) {
        const QString where = track.isStream()
            ? QStringLiteral("stream %1").arg(track.stream)
            : QStringLiteral("file ") + QFileInfo(track.file).fileName();
        // Stream tracks point at the video itself; file tracks point into the same folder.
        QCOMPARE(track.isStream() ? track.file : QFileInfo(track.file).absolutePath(),
                 track.isStream() ? video : folder.path());
        // A reason is given exactly when a track cannot be converted.
        QCOMPARE(track.reason.isEmpty(), track.convertible);
        found << QStringList {where, track.language, track.label,
                              track.convertible ? "text" : "pictures", track.format}
                     .join(QLatin1Char('|'));
    }
    QCOMPARE(found, tracks);
}

void TestCaptionFinder::unreadableVideo()
{
    // Not a video, and a video that is not there: the files beside still count.
    TemporaryFolder folder;
    const QString video = folder.writeFile(QStringLiteral("notes.mp4"), "not a video");
    folder.writeFile(QStringLiteral("notes.it.srt"), CaptionMedia::subRip());
    // The streams cannot be read, but the side file is still found.
    QVector<CaptionTrack> found = findCaptionTracks(video);
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first().language, QStringLiteral("it"));
    // A video that does not exist gives an empty list.
    QVERIFY(findCaptionTracks(folder.filePath(QStringLiteral("gone.mp4"))).isEmpty());
}

QTEST_GUILESS_MAIN(TestCaptionFinder)
#include "tst_captionfinder.moc"
