// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "captionmedia.h"
#include "captions/captionchoice.h"
#include "temporaryfolder.h"

#include <QFile>
#include <QTest>

// The choice of tracks as a project keeps it, on a video with a captions
// file beside it and one from elsewhere.
class TestCaptionChoice : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void everythingConvertibleUntilTakenOut();
    void addedFiles();

private:
    static QStringList ids(const QVector<CaptionTrack>& tracks);

    TemporaryFolder m_folder;
    QString m_video;
};

void TestCaptionChoice::initTestCase()
{
    // Both streams come from the helper clip, so they get ids stream:1 (SubRip, German) and
    // stream:2 (PGS pictures, French).
    const QString clip =
        CaptionMedia::clip({{CaptionMedia::subRip(), "srt", "srt", "ger", ""},
                            {CaptionMedia::pgsPictures(), "sup", "copy", "fre", ""}},
                           QStringLiteral("mkv"), 2);
    QVERIFY(!clip.isEmpty());
    m_video = m_folder.filePath(QStringLiteral("talk.mkv"));
    // The copy must sit in m_folder as talk.mkv, because talk.it.srt only counts as its captions
    // when it sits beside it under that base name.
    QVERIFY(QFile::copy(clip, m_video));
    QVERIFY(!m_folder.writeFile(QStringLiteral("talk.it.srt"), CaptionMedia::subRip()).isEmpty());
    // This file is in a subfolder, not beside the video, so it is listed only after addCaptionFile
    // brings it in.
    QVERIFY(!m_folder.writeFile(QStringLiteral("elsewhere/talk.es.vtt"), "WEBVTT\n").isEmpty());
}

// Turns tracks into ids so whole lists compare as strings. As the comparisons show, streams give
// "stream:N" and files give "file:" followed by their path.
QStringList TestCaptionChoice::ids(const QVector<CaptionTrack>& tracks)
{
    QStringList list;
    for (const CaptionTrack& track : tracks)
        list << captionTrackId(track);
    return list;
}

void TestCaptionChoice::everythingConvertibleUntilTakenOut()
{
    QVariantMap settings;
    // The settings start empty, so every convertible track counts as chosen.
    const QVector<CaptionTrack> tracks = projectCaptionTracks(m_video, settings);
    const QString side = QStringLiteral("file:") + m_folder.filePath(QStringLiteral("talk.it.srt"));
    // Streams come first, then the file beside the video. The picture stream is listed even though
    // it cannot be converted.
    QCOMPARE(ids(tracks), QStringList({"stream:1", "stream:2", side}));
    // The pictures cannot be chosen, even when asked for.
    QCOMPARE(ids(chosenCaptionTracks(tracks, settings)), QStringList({"stream:1", side}));
    // Choosing the picture track (index 1) changes nothing. Taking out stream:1 leaves only the
    // side file.
    chooseCaptionTrack(settings, tracks.at(1), true);
    chooseCaptionTrack(settings, tracks.at(0), false);
    QCOMPARE(ids(chosenCaptionTracks(tracks, settings)), QStringList {side});
    QVERIFY(!isCaptionTrackChosen(tracks.at(0), settings));
    // Choosing the same track twice has the same effect as choosing it once, with no duplicate in
    // the result.
    chooseCaptionTrack(settings, tracks.at(0), true);
    chooseCaptionTrack(settings, tracks.at(0), true);
    QCOMPARE(ids(chosenCaptionTracks(tracks, settings)), QStringList({"stream:1", side}));
}

void TestCaptionChoice::addedFiles()
{
    // Fresh settings, so nothing chosen in the other test carries over.
    QVariantMap settings;
    const QString elsewhere = m_folder.filePath(QStringLiteral("elsewhere/talk.es.vtt"));
    // A file beside the video is listed already; taken out, it comes back in.
    chooseCaptionTrack(settings, captionFileTrack(m_folder.filePath("talk.it.srt")), false);
    // Returns false because the file is already listed beside the video. The call still chooses it
    // again, so the chosen count goes back to 2: stream:1 and the side file.
    QVERIFY(!addCaptionFile(settings, m_video, m_folder.filePath(QStringLiteral("talk.it.srt"))));
    QCOMPARE(chosenCaptionTracks(projectCaptionTracks(m_video, settings), settings).size(), 2);

    // The first add of a file from elsewhere returns true. The same path a second time returns
    // false and is not listed twice.
    QVERIFY(addCaptionFile(settings, m_video, elsewhere));
    QVERIFY(!addCaptionFile(settings, m_video, elsewhere));
    QVector<CaptionTrack> tracks = projectCaptionTracks(m_video, settings);
    // 4 = two streams, the side file, and the added file, which comes last.
    QCOMPARE(tracks.size(), 4);
    QCOMPARE(tracks.last().file, elsewhere);
    // The language comes from the "es" part of talk.es.vtt.
    QCOMPARE(tracks.last().language, QStringLiteral("es"));
    // An added file is chosen at once, with no separate call.
    QVERIFY(isCaptionTrackChosen(tracks.last(), settings));

    // A file that is gone is not listed, and listed again when it is back.
    QVERIFY(QFile::rename(elsewhere, elsewhere + QStringLiteral(".moved")));
    // While the added file is renamed away it drops out. Its entry stays in the settings, so it is
    // listed again once the name is restored.
    QCOMPARE(projectCaptionTracks(m_video, settings).size(), 3);
    QVERIFY(QFile::rename(elsewhere + QStringLiteral(".moved"), elsewhere));
    QCOMPARE(projectCaptionTracks(m_video, settings).size(), 4);
}

QTEST_GUILESS_MAIN(TestCaptionChoice)
#include "tst_captionchoice.moc"
