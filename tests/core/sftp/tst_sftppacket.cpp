// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sftp/sftppacket.h"

#include <QTest>
#include <QtEndian>

using namespace SftpPacket;

// Reading the server's replies: whatever pieces the bytes arrive in, and
// whatever a broken or hostile server sends, the reader never reads past a
// packet and never takes a damaged one for a reply.
class TestSftpPacket : public QObject
{
    Q_OBJECT
private slots:
    void parseReply_data();
    void parseReply();
    void repliesSurviveAnySplit();
    void invalidLength_data();
    void invalidLength();
    void writeHeaderCountsTheData();
};

namespace {

// Four bytes, big-endian, the order used for every SFTP integer here.
QByteArray uint32(quint32 value)
{
    char bytes[4];
    qToBigEndian(value, bytes);
    return QByteArray(bytes, 4);
}

QByteArray uint64(quint64 value)
{
    char bytes[8];
    qToBigEndian(value, bytes);
    return QByteArray(bytes, 8);
}

// An SFTP string: a four-byte length and then the bytes, with no terminator, so the bytes may
// contain zeros.
QByteArray string(const QByteArray& text)
{
    return uint32(quint32(text.size())) + text;
}

QByteArray packet(const QByteArray& content)
{
    // The length counts the type byte and everything after it, but not its own four bytes.
    return uint32(quint32(content.size())) + content;
}

} // namespace

void TestSftpPacket::parseReply_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("type");
    QTest::addColumn<quint32>("id");
    QTest::addColumn<quint32>("status");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QByteArray>("handle");
    // -1 means the reply must carry no size; any other value must match reply.size.
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("directory");

    // The type byte and request id 7, shared by the status rows.
    const QByteArray status = QByteArray(1, char(Status)) + uint32(7);
    QTest::newRow("status with message")
        << status + uint32(NoSuchFile) + string("No such file") + string("en") << true
        << int(Status) << 7u << quint32(NoSuchFile) << "No such file" << QByteArray() << qint64(-1)
        << false;
    // A status code alone, with neither a message nor a language string, still parses and gives an
    // empty message.
    QTest::newRow("status without message (older servers)")
        << status + uint32(Ok) << true << int(Status) << 7u << quint32(Ok) << "" << QByteArray()
        << qint64(-1) << false;
    // The message bytes decode as UTF-8, and an empty language string is accepted.
    QTest::newRow("UTF-8 message")
        << status + uint32(PermissionDenied) + string("Zugriff verweigert: «vidéo»") + string("")
        << true << int(Status) << 7u << quint32(PermissionDenied)
        << QStringLiteral("Zugriff verweigert: «vidéo»") << QByteArray() << qint64(-1) << false;
    // Only two of the code's four bytes are present.
    QTest::newRow("status cut in its code")
        << QByteArray(1, char(Status)) + uint32(7) + QByteArray(2, '\0') << false << int(Status)
        << 7u << quint32(Ok) << "" << QByteArray() << qint64(-1) << false;
    // The message claims 1000 bytes, but only five follow.
    QTest::newRow("message longer than the packet")
        << status + uint32(Failure) + uint32(1000) + "short" << false << int(Status) << 7u
        << quint32(Failure) << "" << QByteArray() << qint64(-1) << false;

    // The handle bytes are kept as given, zero byte included.
    QTest::newRow("handle") << QByteArray(1, char(Handle)) + uint32(9) +
            string(QByteArray("\0\1h", 3))
                            << true << int(Handle) << 9u << quint32(Ok) << ""
                            << QByteArray("\0\1h", 3) << qint64(-1) << false;
    // The length 0xfffffffc is followed by only three bytes, so the reply is refused.
    QTest::newRow("handle length near 4 GiB")
        << QByteArray(1, char(Handle)) + uint32(9) + uint32(0xfffffffc) + "abc" << false
        << int(Handle) << 9u << quint32(Ok) << "" << QByteArray() << qint64(-1) << false;

    const QByteArray attributes = QByteArray(1, char(Attributes)) + uint32(3);
    // Flags 0x8000000f set every field, so all of them follow in order: 64-bit size, two ids, mode
    // 0100644, two times, then one extended name and value pair.
    QTest::newRow("file attributes, every field")
        << attributes + uint32(0x8000000f) + uint64(300000000) + uint32(1000) + uint32(1000) +
            uint32(0100644) + uint32(1) + uint32(2) + uint32(1) + string("a@b") + string("x")
        << true << int(Attributes) << 3u << quint32(Ok) << "" << QByteArray() << qint64(300000000)
        << false;
    // Only flag 0x4 is set, so the mode is the sole field; 040755 marks a directory, and no size
    // is given.
    QTest::newRow("folder, permissions only")
        << attributes + uint32(0x4) + uint32(040755) << true << int(Attributes) << 3u << quint32(Ok)
        << "" << QByteArray() << qint64(-1) << true;
    // Flag 0x8 asks for two times, but only one four-byte value follows.
    QTest::newRow("attributes cut in the times")
        << attributes + uint32(0x8) + uint32(1) << false << int(Attributes) << 3u << quint32(Ok)
        << "" << QByteArray() << qint64(-1) << false;
    // The extended count 0xffffffff is followed by a single string, so the count has to be checked
    // against the bytes that remain.
    QTest::newRow("extended count beyond the packet")
        << attributes + uint32(0x80000000) + uint32(0xffffffff) + string("a") << false
        << int(Attributes) << 3u << quint32(Ok) << "" << QByteArray() << qint64(-1) << false;
    // The packet holds not even a type byte.
    QTest::newRow("empty packet") << QByteArray() << false << int(Status) << 0u << quint32(Ok) << ""
                                  << QByteArray() << qint64(-1) << false;
}

void TestSftpPacket::parseReply()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, ok);
    QFETCH(int, type);
    QFETCH(quint32, id);
    QFETCH(quint32, status);
    QFETCH(QString, message);
    QFETCH(QByteArray, handle);
    QFETCH(qint64, size);
    QFETCH(bool, directory);

    Reply reply;
    QCOMPARE(SftpPacket::parseReply(content, reply), ok);
    // A refused packet leaves the reply's fields unchecked.
    if (!ok)
        return;
    QCOMPARE(int(reply.type), type);
    QCOMPARE(reply.id, id);
    QCOMPARE(reply.status, status);
    QCOMPARE(reply.message, message);
    QCOMPARE(reply.handle, handle);
    // hasSize must be set exactly when the row gives a size.
    QCOMPARE(reply.hasSize, size >= 0);
    if (size >= 0)
        QCOMPARE(qint64(reply.size), size);
    QCOMPARE(reply.isDirectory(), directory);
}

// The server's version with its extensions, then a status: cut at every
// possible place, the reader gives the same two replies and nothing more.
void TestSftpPacket::repliesSurviveAnySplit()
{
    const QByteArray bytes =
        packet(QByteArray(1, char(Version)) + uint32(3) + string(POSIX_RENAME) + string("1") +
               string("fsync@openssh.com") + string("1")) +
        packet(QByteArray(1, char(Status)) + uint32(1) + uint32(Ok) + string("") + string(""));

    // The cuts include 0 and the full length, so all the data sometimes arrives in one call. Every
    // cut inside a length, type or string must wait for the rest.
    for (int cut = 0; cut <= bytes.size(); ++cut) {
        ReplyReader reader;
        QList<Reply> replies;
        Reply reply;
        reader.addData(bytes.left(cut));
        while (reader.takeReply(reply))
            replies.append(reply);
        reader.addData(bytes.mid(cut));
        while (reader.takeReply(reply))
            replies.append(reply);

        // The cut is printed if the check fails.
        QVERIFY2(!reader.isInvalid(), qPrintable(QString::number(cut)));
        QCOMPARE(replies.size(), 2);
        QCOMPARE(int(replies.at(0).type), int(Version));
        QCOMPARE(replies.at(0).version, 3u);
        // Only names that the server listed count as offered.
        QVERIFY(replies.at(0).offers(POSIX_RENAME));
        QVERIFY(!replies.at(0).offers("statvfs@openssh.com"));
        QCOMPARE(int(replies.at(1).type), int(Status));
        QCOMPARE(replies.at(1).id, 1u);
    }
}

void TestSftpPacket::invalidLength_data()
{
    QTest::addColumn<QByteArray>("bytes");

    // A zero length ahead of a good packet: the reader stops there and never reaches that packet.
    QTest::newRow("zero length") << uint32(0) +
            packet(QByteArray(1, char(Status)) + uint32(1) + uint32(Ok));
    // Only the four length bytes are given, so a length that is too large is refused before any
    // content arrives.
    QTest::newRow("longer than any reply") << uint32(ReplyReader::MAX_PACKET + 1);
    QTest::newRow("4 GiB") << uint32(0xffffffff) + QByteArray(100, 'x');
    // A complete packet whose handle claims 50 bytes with five present: bad content marks the
    // reader invalid too, not only that reply.
    QTest::newRow("damaged content")
        << packet(QByteArray(1, char(Handle)) + uint32(1) + uint32(50) + "short");
}

// A length the client cannot trust ends the conversation: no reply is read
// from the bytes after it, and more data does not revive the reader.
void TestSftpPacket::invalidLength()
{
    QFETCH(QByteArray, bytes);

    ReplyReader reader;
    reader.addData(bytes);
    Reply reply;
    QVERIFY(!reader.takeReply(reply));
    QVERIFY(reader.isInvalid());
    // The reader gives a reason for stopping.
    QVERIFY(!reader.problem().isEmpty());
    // A good packet added afterwards is still not returned.
    reader.addData(packet(QByteArray(1, char(Status)) + uint32(2) + uint32(Ok)));
    QVERIFY(!reader.takeReply(reply));
}

// The data of a write follows its header unseen by the encoder: the length
// field must count it, or the server reads the data as the next packet.
void TestSftpPacket::writeHeaderCountsTheData()
{
    const QByteArray handle("h1");
    // Request id 5 with offset 2^33, so all 64 bits of the offset are needed; the 32768 data bytes
    // themselves are never passed.
    const QByteArray header = writeHeader(5, handle, 1ull << 33, 32768);
    // With handle "h1" the header is 27 bytes: 4 length, 1 type, 4 id, 6 handle, 8 offset and 4
    // data length. The field therefore holds 23 + 32768 = 32791.
    QCOMPARE(qFromBigEndian<quint32>(header.constData()), quint32(header.size() - 4 + 32768));
    QCOMPARE(header.at(4), char(Write));
    QCOMPARE(header.mid(5), uint32(5) + string(handle) + uint64(1ull << 33) + uint32(32768));
}

QTEST_APPLESS_MAIN(TestSftpPacket)
#include "tst_sftppacket.moc"
