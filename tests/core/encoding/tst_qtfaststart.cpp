// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "encoding/qtfaststart.h"
#include "mp4atoms.h"
#include "temporaryfolder.h"
#include "testmedia.h"

#include <QSignalSpy>
#include <QTest>
#include <QtEndian>

using namespace Mp4Atoms;

namespace {
// Writes the value most significant byte first, the order MP4 atom sizes and chunk offsets are
// stored in, so 7 becomes the bytes 00 00 00 07; the tests forge headers and table entries with
// it.
QByteArray bigEndian32(quint32 value)
{
    QByteArray bytes(4, Qt::Uninitialized);
    qToBigEndian(value, bytes.data());
    return bytes;
}

// A 16-byte payload behind the 8-byte header makes this atom 24 bytes, which is where an mdat
// placed right after it starts.
const QByteArray Ftyp = atom("ftyp", QByteArray("isom\0\0\2\0isomiso2", 16));

// Media data in which every 4-byte-aligned word is its own index, so that a
// chunk offset pointing anywhere into it names one place only.
QByteArray media(int words)
{
    QByteArray bytes;
    for (int i = 0; i < words; ++i)
        bytes += bigEndian32(quint32(0x4d000000 + i));
    return bytes;
}

// Offsets of a few places inside an mdat atom that starts at the given offset.
QVector<quint32> placesIn(qint64 mdatStart)
{
    // The first place is the mdat's first media byte, past its 8-byte header; the others are 40
    // and 400 bytes further on, words 10 and 100 of media(). With Ftyp in front, mdatStart 24
    // gives 32, 72 and 432.
    const quint32 first = quint32(mdatStart + 8);
    return {first, first + 40, first + 400};
}

// A file to rewrite: what comes before the moov atom, then the moov atom.
QByteArray withMoovLast(const QByteArray& before, const QByteArray& table)
{
    // No moov size is passed around: the tests read it back as the last top-level atom of the
    // input.
    return before + moovWithTable(table);
}

// Collects every (current, total) pair that a direct fixMpeg4Meta call reports, in order, so a
// test can check the final one.
class ProgressLog : public ProgressHandler
{
public:
    void progress(qint64 current, qint64 total) override { reports.append({current, total}); }
    QList<QPair<qint64, qint64>> reports;
};

struct Run
{
    // Starts as failed so that a job which never finishes within the wait counts as a failure.
    bool failed = true;
    QString error;
    // Only the current value of each progress report is kept; for the rewriter these are
    // percentages, checked against 5 and 100.
    QList<qint64> percents;
};

// Runs the in-place rewriter on the file to its end.
Run rewriteInPlace(const QString& file)
{
    Mpeg4MetaFixer fixer(file);
    QSignalSpy progress(&fixer, &VideoEncoder::progress);
    QSignalSpy finished(&fixer, &VideoEncoder::finished);
    fixer.start();
    Run run;
    // QSignalSpy::wait keeps the event loop running until finished arrives or a minute passes.
    if (!finished.wait(60000))
        return run;
    // The first argument of finished is the failure flag: true means the job failed.
    run.failed = finished.first().first().toBool();
    run.error = fixer.getError();
    for (const QList<QVariant>& report : progress)
        run.percents.append(report.at(0).toLongLong());
    return run;
}
} // namespace

// Moving the MP4 index in front of the media data: in place on a worker
// thread, with the chunk offsets corrected, and never leaving a damaged file.
class TestQtFastStart : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void rewritesAnMp4FromFFmpeg();
    void rewrites_data();
    void rewrites();
    void leavesAloneWhatNeedsNoRewrite_data();
    void leavesAloneWhatNeedsNoRewrite();
    void refusesMalformedFiles_data();
    void refusesMalformedFiles();
    void failuresOfTheFiles();
    void cancelDuringTheCopy();

private:
    // Rebuilt by init() before every test function, so each starts in an empty folder and files
    // such as in.mp4 never carry over.
    std::unique_ptr<TemporaryFolder> m_work;
};

void TestQtFastStart::init()
{
    m_work.reset(new TemporaryFolder);
}

void TestQtFastStart::rewritesAnMp4FromFFmpeg()
{
    const QString clip = TestMedia::h264Clip(QSize(320, 240), 3);
    QVERIFY(!clip.isEmpty());
    const QString file = m_work->filePath(QStringLiteral("a clip.mp4"));
    QVERIFY(QFile::copy(clip, file));
    // Not the default permissions, so that losing them shows.
    QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    const QFile::Permissions permissions = QFile::permissions(file);
    const QByteArray before = m_work->readFile(QStringLiteral("a clip.mp4"));
    // The clip must start with its moov last, or the rewrite below would prove nothing.
    QCOMPARE(topLevelTypes(file).last(), QByteArray("moov"));
    // Moving the moov in front of the media pushes every media byte forward by exactly this many
    // bytes.
    const qint64 moovSize = topLevel(before).last().size;
    const QVector<quint64> offsetsBefore = chunkOffsets(before);
    QVERIFY(!offsetsBefore.isEmpty());
    const QString framesBefore = TestMedia::frameChecksums(file);
    QVERIFY(!framesBefore.isEmpty());

    const Run run = rewriteInPlace(file);
    QVERIFY2(!run.failed, qPrintable(run.error));
    // The first report is 5 percent, not 0, and the reports never go back.
    QCOMPARE(run.percents.first(), qint64(5));
    QCOMPARE(run.percents.last(), qint64(100));
    QVERIFY(std::is_sorted(run.percents.begin(), run.percents.end()));

    const QByteArray after = m_work->readFile(QStringLiteral("a clip.mp4"));
    QCOMPARE(after.size(), before.size());
    QCOMPARE(topLevelTypes(file).mid(0, 2), (QList<QByteArray> {"ftyp", "moov"}));
    QCOMPARE(topLevel(after).at(1).size, moovSize);
    // The moov only moves, it does not grow or shrink: with a 1000-byte moov, an offset of 48
    // becomes 1048.
    QVector<quint64> expected = offsetsBefore;
    for (quint64& offset : expected)
        offset += quint64(moovSize);
    QCOMPARE(chunkOffsets(after), expected);
    QCOMPARE(TestMedia::frameChecksums(file), framesBefore);
    QCOMPARE(QFile::permissions(file), permissions);
    // The rewrite goes through a .tmp file beside the original, which must be gone once the job is
    // done.
    QVERIFY(!QFile::exists(file + QStringLiteral(".tmp")));
}

void TestQtFastStart::rewrites_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QList<QByteArray>>("types");

    // 200 words make 800 bytes of media, enough for all three places from placesIn, the last being
    // 400 bytes in.
    const QByteArray mdat = atom("mdat", media(200));
    const qint64 afterFtyp = Ftyp.size();
    // Each row gives the input file and the top-level atom types expected in the output.
    QTest::newRow("stco") << withMoovLast(Ftyp + mdat, stco(placesIn(afterFtyp)))
                          << QList<QByteArray> {"ftyp", "moov", "mdat"};
    QVector<quint64> wide;
    for (const quint32 place : placesIn(afterFtyp))
        wide.append(place);
    // The same places as 64-bit entries, so that a co64 table is shown to be shifted as well.
    QTest::newRow("co64") << withMoovLast(Ftyp + mdat, co64(wide))
                          << QList<QByteArray> {"ftyp", "moov", "mdat"};
    QTest::newRow("both tables") << withMoovLast(Ftyp + mdat,
                                                 stco(placesIn(afterFtyp)) + co64(wide))
                                 << QList<QByteArray> {"ftyp", "moov", "mdat"};
    // An mdat with a 64-bit size has a 16-byte header, so its media starts 16 bytes in: with Ftyp
    // taking 24, the places are 40 and 440.
    const QVector<quint32> in64 = {quint32(afterFtyp + 16), quint32(afterFtyp + 16 + 400)};
    QTest::newRow("mdat with a 64-bit size")
        << withMoovLast(Ftyp + atom64("mdat", media(200)), stco(in64))
        << QList<QByteArray> {"ftyp", "moov", "mdat"};
    // Without an ftyp the moov goes first of all; the mdat started at offset 0, so the places
    // before the move are 8, 48 and 408.
    QTest::newRow("no ftyp") << withMoovLast(mdat, stco(placesIn(0)))
                             << QList<QByteArray> {"moov", "mdat"};
    // Only an ftyp atom that opens the file goes in front of the moov atom;
    // one further in stays where it is, with everything around it.
    const QByteArray free = atom("free", QByteArray(12, '\0'));
    // The free atom takes 20 bytes, 8 of header and 12 of zeros, so the mdat starts at 44.
    QTest::newRow("ftyp after another atom")
        << withMoovLast(free + Ftyp + mdat, stco(placesIn(free.size() + afterFtyp)))
        << QList<QByteArray> {"moov", "free", "ftyp", "mdat"};
    // The atoms in between add 8, 9 and 24 bytes (an empty wide, a one-byte skip, a 16-byte uuid),
    // so the mdat starts 41 bytes after the ftyp.
    QTest::newRow("accepted atoms of every kind")
        << withMoovLast(Ftyp + atom("wide", {}) + atom("skip", "x") +
                            atom("uuid", "0123456789abcdef") + mdat,
                        stco(placesIn(afterFtyp + 8 + 9 + 24)))
        << QList<QByteArray> {"ftyp", "moov", "wide", "skip", "uuid", "mdat"};
    // A table with no entries still has its moov moved; only the list of offsets to compare is
    // empty.
    QTest::newRow("empty table") << withMoovLast(Ftyp + mdat, stco({}))
                                 << QList<QByteArray> {"ftyp", "moov", "mdat"};
}

void TestQtFastStart::rewrites()
{
    QFETCH(QByteArray, input);
    QFETCH(QList<QByteArray>, types);

    const QString in = m_work->writeFile(QStringLiteral("in.mp4"), input);
    const QString out = m_work->filePath(QStringLiteral("out.mp4"));
    QString error = QStringLiteral("untouched");
    ProgressLog progress;
    // A successful direct call returns true and leaves the error string as it was.
    QVERIFY(fixMpeg4Meta(in, out, &error, &progress, nullptr));
    QCOMPARE(error, QStringLiteral("untouched"));
    QCOMPARE(progress.reports.last(), (QPair<qint64, qint64>(100, 100)));

    const QByteArray output = m_work->readFile(QStringLiteral("out.mp4"));
    // Nothing is added or dropped, only reordered.
    QCOMPARE(output.size(), input.size());
    QList<QByteArray> found;
    for (const Atom& atom : topLevel(output))
        found.append(atom.type);
    QCOMPARE(found, types);
    // Every offset now names the same media bytes as before.
    const qint64 moovSize = topLevel(input).last().size;
    const QVector<quint64> offsetsBefore = chunkOffsets(input);
    const QVector<quint64> offsetsAfter = chunkOffsets(output);
    QCOMPARE(offsetsAfter.size(), offsetsBefore.size());
    for (int i = 0; i < offsetsBefore.size(); ++i) {
        QCOMPARE(offsetsAfter.at(i), offsetsBefore.at(i) + quint64(moovSize));
        // Every media word is unique, so equal bytes at the old and new offsets mean the offset
        // still names the same word.
        QCOMPARE(output.mid(int(offsetsAfter.at(i)), 4), input.mid(int(offsetsBefore.at(i)), 4));
    }
}

void TestQtFastStart::leavesAloneWhatNeedsNoRewrite_data()
{
    QTest::addColumn<QByteArray>("input");

    const QByteArray mdat = atom("mdat", media(50));
    const QByteArray moov = moovWithTable(stco(placesIn(Ftyp.size())));
    // The moov already comes before the mdat, so nothing has to move.
    QTest::newRow("already in fast-start order") << Ftyp + moov + mdat;
    // An atom type the rewriter does not accept leaves the file as it is, and the job still
    // succeeds.
    QTest::newRow("unknown atom before the moov") << Ftyp + mdat + atom("abcd", "x") + moov;
    QTest::newRow("unknown atom after the moov") << Ftyp + mdat + moov + atom("meta", "x");
    // An empty file has no atoms and is left alone without an error.
    QTest::newRow("empty file") << QByteArray();
}

void TestQtFastStart::leavesAloneWhatNeedsNoRewrite()
{
    QFETCH(QByteArray, input);
    const QString file = m_work->writeFile(QStringLiteral("in.mp4"), input);

    const Run run = rewriteInPlace(file);
    QVERIFY2(!run.failed, qPrintable(run.error));
    // A file left alone gives exactly one report, 100.
    QCOMPARE(run.percents, QList<qint64> {100});
    QCOMPARE(m_work->readFile(QStringLiteral("in.mp4")), input);
    QVERIFY(!QFile::exists(file + QStringLiteral(".tmp")));
}

void TestQtFastStart::refusesMalformedFiles_data()
{
    QTest::addColumn<QByteArray>("input");
    // %1 stands for the file's path.
    QTest::addColumn<QString>("error");

    const QByteArray mdat = atom("mdat", media(50));
    const QByteArray before = Ftyp + mdat;
    const int moovAt = before.size();
    const QByteArray table = stco(placesIn(Ftyp.size()));
    const QByteArray good = withMoovLast(before, table);
    // The %1 in these messages stays literal here and is filled with the file's path in
    // refusesMalformedFiles.
    const auto endsInside = [](qint64 offset) -> QString {
        return QStringLiteral("The file '%1' ends inside an atom at offset ") +
            QString::number(offset) + QLatin1Char('.');
    };
    const auto invalidAt = [](qint64 offset) -> QString {
        return QStringLiteral("The file '%1' has an atom of invalid size at offset ") +
            QString::number(offset) + QLatin1Char('.');
    };

    // Three bytes after the moov are too few for an 8-byte header, so the cut is reported at the
    // end of the good file.
    QTest::newRow("bytes after the last atom") << good + "abc" << endsInside(good.size());
    // Dropping the last byte leaves the moov one byte short, reported at the moov's own offset.
    QTest::newRow("last atom longer than the file")
        << good.left(good.size() - 1) << endsInside(moovAt);
    // Size 1 announces a 16-byte header with a 64-bit size, but only 8 bytes remain.
    QTest::newRow("header cut short by a 64-bit size")
        << good + bigEndian32(1) + "free" << endsInside(good.size());
    // Size 0 is refused where it appears, at offset 24 right after the ftyp.
    QTest::newRow("atom size 0") << Ftyp + bigEndian32(0) + "mdat" + media(4) + moovWithTable(table)
                                 << invalidAt(Ftyp.size());
    // Size 7 is less than the 8 bytes of the header itself.
    QTest::newRow("atom size below its header")
        << Ftyp + bigEndian32(7) + "free" + moovWithTable(table) << invalidAt(Ftyp.size());
    // Size 1, then a 64-bit size of 15, less than the 16-byte long header.
    QTest::newRow("64-bit size below its header")
        << Ftyp + bigEndian32(1) + "mdat" + QByteArray(7, '\0') + "\x0f" + moovWithTable(table)
        << invalidAt(Ftyp.size());
    // This moov is 12 bytes: its header and four bytes.
    QTest::newRow("moov shorter than 16 bytes")
        << before + atom("moov", "abcd") << invalidAt(moovAt);
    QTest::newRow("compressed moov") << before + atom("moov", atom("cmov", QByteArray(20, '\0')))
                                     << "Compressed MOOV atom does not supported.";

    // The chunk offset tables, with their atom size and entry count forged.
    const auto forged = [&before](quint32 size, quint32 count, const QByteArray& rest) {
        // Laid out as a 4-byte size, the type, 4 bytes of version and flags, a 4-byte entry count
        // and then the entries; the header alone is 16 bytes.
        return withMoovLast(
            before, bigEndian32(size) + "stco" + bigEndian32(0) + bigEndian32(count) + rest);
    };
    // Size 4 is smaller than even the 8-byte atom header.
    QTest::newRow("stco shorter than its header") << forged(4, 0, {}) << "Invalid atom size.";
    // Twelve bytes end before the entry count.
    QTest::newRow("stco without room for its count") << forged(12, 0, {}) << "Invalid atom size.";
    // Twenty bytes hold one 4-byte entry after the 16-byte header, but the count asks for two.
    QTest::newRow("stco count beyond the atom")
        << forged(20, 2, bigEndian32(100) + bigEndian32(200)) << "Invalid atom size.";
    // A size of 4000 runs past the end of the moov that holds it.
    QTest::newRow("stco larger than the moov")
        << forged(4000, 1, bigEndian32(100)) << "Invalid atom size.";
    // With the top bit set this size is negative when read as a signed 32-bit number.
    QTest::newRow("stco with a negative size")
        << forged(0x80000000u, 1, bigEndian32(100)) << "Invalid atom size.";
    // co64 entries are 8 bytes: 24 bytes hold one after the 16-byte header, against a count of
    // two.
    QTest::newRow("co64 count beyond the atom")
        << withMoovLast(before,
                        bigEndian32(24) + "co64" + bigEndian32(0) + bigEndian32(2) +
                            QByteArray(8, '\0'))
        << "Invalid atom size.";
    // Adding even 16 bytes of moov to 0xfffffff0 passes 0xffffffff, so the entry cannot be shifted
    // within 32 bits.
    QTest::newRow("offset beyond 32 bits once moved")
        << withMoovLast(before, stco({100, 0xfffffff0u}))
        << "A chunk offset in the file '%1' is too large to move.";
}

void TestQtFastStart::refusesMalformedFiles()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, error);
    const QString file = m_work->writeFile(QStringLiteral("in.mp4"), input);

    const Run run = rewriteInPlace(file);
    QVERIFY(run.failed);
    // Messages naming the file get its path in place of %1; the others compare as they are.
    QCOMPARE(run.error, error.contains("%1") ? error.arg(file) : error);
    // A refused file is never changed.
    QCOMPARE(m_work->readFile(QStringLiteral("in.mp4")), input);
    QVERIFY(!QFile::exists(file + QStringLiteral(".tmp")));
}

void TestQtFastStart::failuresOfTheFiles()
{
    const QString missing = m_work->filePath(QStringLiteral("missing.mp4"));
    QString error;
    // A missing input fails before anything is written, and the message names the input path.
    QVERIFY(!fixMpeg4Meta(missing, m_work->filePath(QStringLiteral("out.mp4")), &error, nullptr,
                          nullptr));
    QCOMPARE(error, QStringLiteral("Failed to open the file '%1'.").arg(missing));

    const QString in = m_work->writeFile(
        QStringLiteral("in.mp4"),
        withMoovLast(Ftyp + atom("mdat", media(10)), stco(placesIn(Ftyp.size()))));
    const QString unwritable = m_work->filePath(QStringLiteral("no such folder/out.mp4"));
    QVERIFY(!fixMpeg4Meta(in, unwritable, &error, nullptr, nullptr));
    QCOMPARE(error, QStringLiteral("Failed to create the file '%1'.").arg(unwritable));

    // Nothing to report to, nothing to cancel with: the work is the same.
    const QString out = m_work->filePath(QStringLiteral("out.mp4"));
    // Null error, progress and cancel pointers are all accepted.
    QVERIFY(fixMpeg4Meta(in, out, nullptr, nullptr, nullptr));
    QCOMPARE(topLevelTypes(out).at(1), QByteArray("moov"));

    // The in-place job reports the same open failure through getError.
    const Run run = rewriteInPlace(missing);
    QVERIFY(run.failed);
    QCOMPARE(run.error, QStringLiteral("Failed to open the file '%1'.").arg(missing));
}

void TestQtFastStart::cancelDuringTheCopy()
{
    // Three MiB of media make the copy long enough to be cancelled between chunks.
    const QByteArray input = withMoovLast(Ftyp + atom("mdat", QByteArray(3 * 1048576, 'm')),
                                          stco(placesIn(Ftyp.size())));
    const QString file = m_work->writeFile(QStringLiteral("in.mp4"), input);

    {
        // The block ends the fixer's life before the file is read back, so the checks below see
        // the file once the job is gone.
        Mpeg4MetaFixer fixer(file);
        // Called on the worker thread at the report before the first chunk:
        // the flag is up before the second chunk.
        connect(
            &fixer, &Mpeg4MetaFixer::workerProgressed, &fixer,
            [&fixer](qint64 current) {
                if (current == 10)
                    fixer.cancel();
            },
            Qt::DirectConnection);
        QSignalSpy finished(&fixer, &VideoEncoder::finished);
        fixer.start();
        // A cancelled job reports nothing, not even a failure.
        QVERIFY(!finished.wait(1000));
    }
    // Cancelling midway leaves the original bytes as they were and removes the temporary copy.
    QCOMPARE(m_work->readFile(QStringLiteral("in.mp4")), input);
    QVERIFY(!QFile::exists(file + QStringLiteral(".tmp")));
}

QTEST_GUILESS_MAIN(TestQtFastStart)
#include "tst_qtfaststart.moc"
