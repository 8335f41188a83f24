// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ftp/ftpsecurity.h"
#include "ftp/qftp.h"
#include "ftp/qftpdtp.h"
#include "ftpsignallog.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <functional>

namespace {
// A scripted FTP server on loopback, for the replies a real server does not
// give on demand (broken syntax, refusals of EPSV or ALLO, replies out of
// the usual order, a passive reply naming a foreign address). It answers
// like an ordinary server unless a reply is scripted for a command word.
class ScriptedServer : public QObject
{
public:
    // Control and data servers listen on the same address on ports the system picks. A failure of
    // either shows up only through isListening.
    explicit ScriptedServer(const QHostAddress& address = QHostAddress::LocalHost)
    {
        // If the control server fails to listen, && skips the data server entirely.
        m_listening = m_control.listen(address) && m_data.listen(address);
        connect(&m_control, &QTcpServer::newConnection, this, &ScriptedServer::acceptControl);
        connect(&m_data, &QTcpServer::newConnection, this, &ScriptedServer::acceptData);
    }

    bool isListening() const { return m_listening; }
    quint16 port() const { return m_control.serverPort(); }
    quint16 dataPort() const { return m_data.serverPort(); }
    // The passive reply of this server, naming the given address.
    QByteArray passiveReply(const QByteArray& address = "127,0,0,1") const
    {
        return "227 Entering Passive Mode (" + address + ',' +
            QByteArray::number(dataPort() / 256) + ',' + QByteArray::number(dataPort() % 256) +
            ").\r\n";
    }

    // Sent as soon as a control connection is accepted. An empty greeting sends nothing, which
    // leaves the client waiting.
    QByteArray greeting = "220 Scripted server ready.\r\n";
    // Replies by command word ("USER", "STOR", ...), sent instead of the
    // usual ones; an empty reply closes the command connection.
    QMap<QByteArray, QByteArray> script;

    // Command words never answered, as by a server that hangs.
    QSet<QByteArray> silent;
    // The data connection stops taking data after the first few bytes.
    bool stallData = false;

    // Called with each line the server receives, before it answers.
    std::function<void(const QByteArray&)> onCommand;

    // Every trimmed command line, in order of arrival. Tests often skip USER and PASS with mid(2).
    QByteArrayList received;
    // Bytes from every data connection, concatenated in the order they were read.
    QByteArray dataReceived;
    // Set once any data connection has disconnected.
    bool dataClosed = false;

private:
    void acceptControl()
    {
        // Only the latest control connection is kept. The QPointer turns null if the socket is
        // deleted, which readCommands checks.
        m_client = m_control.nextPendingConnection();
        connect(m_client, &QTcpSocket::readyRead, this, &ScriptedServer::readCommands);
        m_client->write(greeting);
    }

    void acceptData()
    {
        QTcpSocket* socket = m_data.nextPendingConnection();
        // A stalled socket gets a read buffer of one chunk and no readyRead handler, so nothing
        // ever drains it. Once that buffer and the system buffers fill, the client's writes stop
        // making progress.
        if (stallData) {
            socket->setReadBufferSize(QFtpDTP::CHUNK_SIZE);
            return;
        }
        connect(socket, &QTcpSocket::readyRead, this,
                [this, socket] { dataReceived += socket->readAll(); });
        // On disconnect, collects any remaining bytes. If an upload's 150 reply came without a
        // 226, this sends the 226 now, so completion follows the data connection closing.
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            dataReceived += socket->readAll();
            dataClosed = true;
            if (m_storing && m_client) {
                m_storing = false;
                m_client->write("226 Transfer complete.\r\n");
            }
        });
    }

    void readCommands()
    {
        // Handles every complete line now buffered; a partial line waits for the next readyRead.
        while (m_client && m_client->canReadLine()) {
            const QByteArray line = m_client->readLine().trimmed();
            received << line;
            if (onCommand)
                onCommand(line);
            // The command word is the text before the first space, upper-cased. For example, "stor
            // x" gives "STOR".
            const QByteArray word = line.split(' ').first().toUpper();
            // Silent words are still recorded in received but never answered.
            if (silent.contains(word))
                continue;
            const QByteArray reply = script.contains(word) ? script.value(word) : usualReply(word);
            // Marks an upload that still owes its 226, unless the scripted STOR reply already
            // carries a 226 on a later line.
            if (word == "STOR" && reply.startsWith("150") && !reply.contains("\n226"))
                m_storing = true;
            // An empty reply hangs up without answering. The return stops handling any lines still
            // buffered.
            if (reply.isEmpty()) {
                m_client->disconnectFromHost();
                return;
            }
            m_client->write(reply);
            // After answering QUIT, the server closes its side as well.
            if (word == "QUIT")
                m_client->disconnectFromHost();
        }
    }

    QByteArray usualReply(const QByteArray& word) const
    {
        static const QMap<QByteArray, QByteArray> replies {{"USER", "331 Password required.\r\n"},
                                                           {"PASS", "230 Logged in.\r\n"},
                                                           {"TYPE", "200 Type set.\r\n"},
                                                           {"ALLO", "200 Allocated.\r\n"},
                                                           {"STOR", "150 Go ahead.\r\n"},
                                                           {"CWD", "250 Changed.\r\n"},
                                                           {"MKD", "257 Created.\r\n"},
                                                           {"QUIT", "221 Bye.\r\n"},
                                                           {"ABOR", "226 Aborted.\r\n"}};
        // Passive replies are built at call time because they carry the data port.
        if (word == "PASV")
            return passiveReply();
        // An EPSV reply carries only the port, between "|||" and "|", so the client has to reuse
        // the control connection's host.
        if (word == "EPSV")
            return "229 Entering Extended Passive Mode (|||" + QByteArray::number(dataPort()) +
                "|)\r\n";
        // Any word missing from the table gets a 502.
        return replies.value(word, "502 Not implemented.\r\n");
    }

    QTcpServer m_control;
    QTcpServer m_data;
    QPointer<QTcpSocket> m_client;
    bool m_listening = false;
    // True between a 150 reply to STOR and the close of the data connection.
    bool m_storing = false;
};

// A fixed pattern that never depends on a random seed. The i / 251 term shifts the sequence every
// 251 bytes, so a block sent twice or out of place does not match the right one.
QByteArray pattern(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i * 7 + i / 251);
    return bytes;
}
} // namespace

// Protocol cases through a scripted server: how replies are read, the
// passive-mode variants, aborts, and servers that misbehave.
class TestQFtpProtocol : public QObject
{
    Q_OBJECT
private slots:
    void threeLineGreetingIsOneReply();
    void userAnswered230SkipsPassword();
    void invalidReplyDropsConnection_data();
    void invalidReplyDropsConnection();
    void serverEndsOperation_data();
    void serverEndsOperation();
    void closeEndsWhenServerHangsUpWithoutReply();
    void alloRefusedUploadGoesOn_data();
    void alloRefusedUploadGoesOn();
    void extendedPassive_data();
    void extendedPassive();
    void finishedOnlyAfterDataConnectionCloses();
    void passiveReplyCannotRedirectData();
    void dataConnectionRefused();
    void abortDuringUpload();
    void abortBeforeStor();
    void abortWithEmptyQueue();
    void silentServerTimesOut_data();
    void silentServerTimesOut();
};

void TestQFtpProtocol::threeLineGreetingIsOneReply()
{
    ScriptedServer server;
    // Lines ending in "220-" continue the reply, and only the "220 " line ends it, so all three
    // lines must count as one greeting.
    server.greeting = "220-Welcome\r\n220-to the scripted server\r\n220 Ready.\r\n";
    QVERIFY(server.isListening());
    QFtp ftp;
    FtpSignalLog log(&ftp);
    ftp.connectToHost(QStringLiteral("127.0.0.1"), server.port());
    ftp.login(QStringLiteral("user"), QStringLiteral("pass"));
    ftp.close();
    QVERIFY(log.waitForDone());
    QVERIFY2(!log.lastDoneError, qPrintable(ftp.errorString()));
    // Had each greeting line counted as a reply, the later ones would have
    // answered USER and PASS before the server did.
    QCOMPARE(server.received, (QByteArrayList {"USER user", "PASS pass", "QUIT"}));
    // One stateChanged(4) means login went through exactly once, not once per greeting line.
    QCOMPARE(log.events.count(QStringLiteral("stateChanged(4)")), 1);
}

void TestQFtpProtocol::userAnswered230SkipsPassword()
{
    ScriptedServer server;
    // A 230 reply to USER means no password is needed, so PASS must be skipped (checked at 565).
    server.script["USER"] = "230 No password needed.\r\n";
    QVERIFY(server.isListening());
    QFtp ftp;
    FtpSignalLog log(&ftp);
    ftp.connectToHost(QStringLiteral("127.0.0.1"), server.port());
    ftp.login(QStringLiteral("guest"), QStringLiteral("unused"));
    QVERIFY(log.waitForDone());
    QVERIFY2(!log.lastDoneError, qPrintable(ftp.errorString()));
    QCOMPARE(ftp.state(), QFtp::LoggedIn);
    ftp.close();
    QVERIFY(log.waitForDone());
    QCOMPARE(server.received, (QByteArrayList {"USER guest", "QUIT"}));
}

void TestQFtpProtocol::invalidReplyDropsConnection_data()
{
    QTest::addColumn<bool>("inGreeting");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("errorString");

    const QString connecting = QStringLiteral("Connecting to host failed:\n");
    const QString login = QStringLiteral("Login failed:\n");
    const QString invalid = QStringLiteral("Invalid reply from host 127.0.0.1");
    // The rows put a first digit of 0 or 6, or a line too short for a three-digit code, either in
    // the greeting or in the reply to USER.
    QTest::newRow("greeting starting with 0")
        << true << QByteArray("020 Hello\r\n") << connecting + invalid;
    QTest::newRow("greeting starting with 6")
        << true << QByteArray("620 Hello\r\n") << connecting + invalid;
    QTest::newRow("short greeting") << true << QByteArray("22\r\n") << connecting + invalid;
    QTest::newRow("reply starting with 0")
        << false << QByteArray("031 Password?\r\n") << login + invalid;
    QTest::newRow("reply starting with 6")
        << false << QByteArray("631 Password?\r\n") << login + invalid;
    QTest::newRow("short reply") << false << QByteArray("\r\n") << login + invalid;
}

void TestQFtpProtocol::invalidReplyDropsConnection()
{
    QFETCH(bool, inGreeting);
    QFETCH(QByteArray, reply);
    QFETCH(QString, errorString);

    ScriptedServer server;
    if (inGreeting)
        server.greeting = reply;
    else
        server.script["USER"] = reply;
    QVERIFY(server.isListening());
    QFtp ftp;
    FtpSignalLog log(&ftp);
    ftp.connectToHost(QStringLiteral("127.0.0.1"), server.port());
    ftp.login(QStringLiteral("user"), QStringLiteral("pass"));
    // Without an end, the client would wait here for ever.
    QVERIFY(log.waitForDone(10000));
    QVERIFY(log.lastDoneError);
    QCOMPARE(ftp.errorString(), errorString);
    // The state may reach Unconnected slightly after done, so the check retries for a while.
    QTRY_COMPARE(ftp.state(), QFtp::Unconnected);
    // After an invalid reply to USER, the client never goes on to send PASS.
    QVERIFY(!server.received.contains("PASS pass"));
}

void TestQFtpProtocol::serverEndsOperation_data()
{
    QTest::addColumn<bool>("inGreeting");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("error");
    QTest::addColumn<QString>("errorString");

    // A 421 greeting fails the connect with the server's own text, and the queued login and cd
    // never run.
    QTest::newRow("greeting refuses") << true << QByteArray("421 Too many users.\r\n") << true
                                      << "Connecting to host failed:\nToo many users.";
    // An empty script entry makes the server hang up on CWD without any reply.
    QTest::newRow("connection dropped during cd")
        << false << QByteArray() << true
        << "Changing directory failed:\nConnection closed by host 127.0.0.1";
}

void TestQFtpProtocol::serverEndsOperation()
{
    QFETCH(bool, inGreeting);
    QFETCH(QByteArray, reply);
    QFETCH(bool, error);
    QFETCH(QString, errorString);

    ScriptedServer server;
    if (inGreeting)
        server.greeting = reply;
    else
        server.script["CWD"] = reply;
    QVERIFY(server.isListening());
    QFtp ftp;
    FtpSignalLog log(&ftp);
    ftp.connectToHost(QStringLiteral("127.0.0.1"), server.port());
    ftp.login(QStringLiteral("user"), QStringLiteral("pass"));
    ftp.cd(QStringLiteral("/somewhere"));
    QVERIFY(log.waitForDone(10000));
    QCOMPARE(log.lastDoneError, error);
    QCOMPARE(ftp.errorString(), errorString);
    QTRY_COMPARE(ftp.state(), QFtp::Unconnected);
}

void TestQFtpProtocol::closeEndsWhenServerHangsUpWithoutReply()
{
    ScriptedServer server;
    // The server hangs up on QUIT without sending 221.
    server.script["QUIT"] = QByteArray();
    QVERIFY(server.isListening());
    QFtp ftp;
    FtpSignalLog log(&ftp);
    ftp.connectToHost(QStringLiteral("127.0.0.1"), server.port());
    ftp.login(QStringLiteral("user"), QStringLiteral("pass"));
    const int close = ftp.close();
    QVERIFY(log.waitForDone(10000));
    // Close still counts as success when the server simply hangs up.
    QVERIFY2(!log.lastDoneError, qPrintable(ftp.errorString()));
    QVERIFY(log.events.contains(QStringLiteral("commandFinished(%1, false)").arg(close)));
    QCOMPARE(ftp.state(), QFtp::Unconnected);
}

void TestQFtpProtocol::alloRefusedUploadGoesOn_data()
{
    QTest::addColumn<QByteArray>("alloReply");
    // Both a 202 reply and a 500 reply to ALLO must let the upload continue.
    QTest::newRow("202") << QByteArray("202 No storage allocation necessary.\r\n");
    QTest::newRow("500") << QByteArray("500 Unknown command.\r\n");
}

void TestQFtpProtocol::alloRefusedUploadGoesOn()
{
    QFETCH(QByteArray, alloReply);

    ScriptedServer server;
    server.script["ALLO"] = alloReply;
    QVERIFY(server.isListening());
    const QByteArray content = pattern(20000);
    QBuffer buffer;
    buffer.setData(content);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QFtp ftp;
    FtpSignalLog log(&ftp);
    ftp.connectToHost(QStringLiteral("127.0.0.1"), server.port());
    ftp.login(QStringLiteral("user"), QStringLiteral("pass"));
    ftp.put(&buffer, QStringLiteral("file.bin"));
    QVERIFY(log.waitForDone());
    QVERIFY2(!log.lastDoneError, qPrintable(ftp.errorString()));
    QCOMPARE(ftp.error(), QFtp::NoError);
    // mid(2) skips USER and PASS. ALLO carries the buffer size, and STOR follows whatever ALLO was
    // answered.
    QCOMPARE(server.received.mid(2),
             (QByteArrayList {"TYPE I", "PASV", "ALLO 20000", "STOR file.bin"}));
    QVERIFY(server.dataReceived == content);
}

void TestQFtpProtocol::extendedPassive_data()
{
    QTest::addColumn<QByteArray>("epsvReply");
    QTest::addColumn<QByteArrayList>("lines");

    // Each put sends TYPE, a passive command, ALLO and STOR again. Over IPv6 the client asks for
    // EPSV first.
    QTest::newRow("EPSV accepted")
        << QByteArray() << QByteArrayList {"TYPE I", "EPSV", "ALLO 3", "STOR a",
                                           "TYPE I", "EPSV", "ALLO 3", "STOR b"};
    // Refused once, never asked again.
    QTest::newRow("EPSV refused") << QByteArray("500 EPSV not understood.\r\n")
                                  << QByteArrayList {"TYPE I", "EPSV", "PASV",   "ALLO 3", "STOR a",
                                                     "TYPE I", "PASV", "ALLO 3", "STOR b"};
}

void TestQFtpProtocol::extendedPassive()
{
    QFETCH(QByteArray, epsvReply);
    QFETCH(QByteArrayList, lines);

    // Listens on the IPv6 loopback, where the client tries EPSV.
    ScriptedServer server(QHostAddress::LocalHostIPv6);
    if (!server.isListening())
        QSKIP("No IPv6 loopback on this machine");
    // An empty column keeps the server's usual 229 reply.
    if (!epsvReply.isEmpty())
        server.script["EPSV"] = epsvReply;
    QFtp ftp;
    FtpSignalLog log(&ftp);
    ftp.connectToHost(QStringLiteral("::1"), server.port());
    ftp.login(QStringLiteral("user"), QStringLiteral("pass"));
    ftp.put(QByteArray("abc"), QStringLiteral("a"));
    ftp.put(QByteArray("def"), QStringLiteral("b"));
    QVERIFY(log.waitForDone());
    QVERIFY2(!log.lastDoneError, qPrintable(ftp.errorString()));
    QCOMPARE(server.received.mid(2), lines);
    // Both uploads' bytes arrive, in queue order.
    QCOMPARE(server.dataReceived, QByteArray("abcdef"));
}

void TestQFtpProtocol::finishedOnlyAfterDataConnectionCloses()
{
    ScriptedServer server;
    // Both replies at once: the 226 arrives while the data are still queued
    // on the client's side.
    server.script["STOR"] = "150 Go ahead.\r\n226 Transfer complete.\r\n";
    QVERIFY(server.isListening());
    // 1048576 bytes, so much of the data is still unsent when the early 226 arrives.
    const QByteArray content = pattern(1 << 20);
    QFtp ftp;
    FtpSignalLog log(&ftp);
    ftp.connectToHost(QStringLiteral("127.0.0.1"), server.port());
    ftp.login(QStringLiteral("user"), QStringLiteral("pass"));
    const int put = ftp.put(content, QStringLiteral("early.bin"));
    QList<QPair<qint64, qint64>> progressAtFinish;
    // Takes a snapshot of progress when the put finishes. The check at 755 requires that snapshot
    // to already show every byte sent, not just the early 226.
    connect(&ftp, &QFtp::commandFinished, this, [&](int id, bool) {
        if (id == put)
            progressAtFinish = log.progress;
    });
    QVERIFY(log.waitForDone());
    QVERIFY2(!log.lastDoneError, qPrintable(ftp.errorString()));
    QVERIFY(!progressAtFinish.isEmpty());
    QCOMPARE(progressAtFinish.last(), qMakePair(qint64(content.size()), qint64(content.size())));
    // The server may see the data connection close after the client reports done, so this waits.
    QTRY_VERIFY(server.dataClosed);
    QVERIFY(server.dataReceived == content);
}

void TestQFtpProtocol::passiveReplyCannotRedirectData()
{
    ScriptedServer server;
    QVERIFY(server.isListening());
    // A hostile server points the client at a third host.
    server.script["PASV"] = server.passiveReply("192,0,2,44");
    QFtp ftp;
    FtpSignalLog log(&ftp);
    ftp.connectToHost(QStringLiteral("127.0.0.1"), server.port());
    ftp.login(QStringLiteral("user"), QStringLiteral("pass"));
    ftp.put(QByteArray("to the server we talk to"), QStringLiteral("bounce.txt"));
    QVERIFY(log.waitForDone());
    QVERIFY2(!log.lastDoneError, qPrintable(ftp.errorString()));
    // The data still reached this server's data listener, which only listens on loopback. So the
    // client connected to the control host, not to the address named in the reply.
    QCOMPARE(server.dataReceived, QByteArray("to the server we talk to"));
}

void TestQFtpProtocol::dataConnectionRefused()
{
    ScriptedServer server;
    QVERIFY(server.isListening());
    // The probe is destroyed at the end of the block, leaving a port with no listener.
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        closedPort = probe.serverPort();
    }
    // The passive reply names that empty port, so the client's data connection is refused.
    server.script["PASV"] = "227 Entering Passive Mode (127,0,0,1," +
        QByteArray::number(closedPort / 256) + ',' + QByteArray::number(closedPort % 256) +
        ").\r\n";
    QFtp ftp;
    FtpSignalLog log(&ftp);
    ftp.connectToHost(QStringLiteral("127.0.0.1"), server.port());
    ftp.login(QStringLiteral("user"), QStringLiteral("pass"));
    ftp.put(QByteArray("data"), QStringLiteral("refused.txt"));
    QVERIFY(log.waitForDone());
    QVERIFY(log.lastDoneError);
    QCOMPARE(ftp.error(), QFtp::ConnectionRefused);
    QCOMPARE(ftp.errorString(),
             QStringLiteral("Uploading file failed:\nConnection refused for data connection"));
    // Nothing is left waiting for the data connection.
    ftp.cd(QStringLiteral("/"));
    QVERIFY(log.waitForDone());
    QVERIFY2(!log.lastDoneError, qPrintable(ftp.errorString()));
}

void TestQFtpProtocol::abortDuringUpload()
{
    ScriptedServer server;
    // ABOR is answered with two lines in one write. The CWD refusal gives a distinct text for the
    // check at 836.
    server.script["ABOR"] = "426 Transfer aborted.\r\n226 ABOR command successful.\r\n";
    server.script["CWD"] = "550 No such folder.\r\n";
    QVERIFY(server.isListening());
    QBuffer buffer;
    // 8388608 bytes, so progress signals fire long before the upload could finish.
    buffer.setData(pattern(8 << 20));
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QFtp ftp;
    FtpSignalLog log(&ftp);
    ftp.connectToHost(QStringLiteral("127.0.0.1"), server.port());
    ftp.login(QStringLiteral("user"), QStringLiteral("pass"));
    // Waiting for login first means the abort connected at 821 fires only on upload progress.
    QVERIFY(log.waitForDone());
    const int put = ftp.put(&buffer, QStringLiteral("big.bin"));
    const int close = ftp.close();
    // Abort runs on every progress signal. The check at 828 requires that only the first one sends
    // ABOR.
    connect(&ftp, &QFtp::dataTransferProgress, &ftp, &QFtp::abort);
    QVERIFY(log.waitForDone());

    QVERIFY(log.lastDoneError);
    QCOMPARE(ftp.errorString(), QStringLiteral("Uploading file failed:\nTransfer aborted."));
    QVERIFY(log.events.contains(QStringLiteral("commandFinished(%1, true)").arg(put)));
    QVERIFY(!log.events.contains(QStringLiteral("commandStarted(%1)").arg(close)));
    QCOMPARE(server.received.count("ABOR"), 1);
    QTRY_VERIFY(server.dataClosed);
    // Only part of the buffer reached the server before the abort cut it off.
    QVERIFY(server.dataReceived.size() < buffer.size());

    // The abort's own reply was swallowed: the next reply answers the next line.
    disconnect(&ftp, &QFtp::dataTransferProgress, &ftp, &QFtp::abort);
    ftp.cd(QStringLiteral("/missing"));
    QVERIFY(log.waitForDone());
    QCOMPARE(ftp.errorString(), QStringLiteral("Changing directory failed:\nNo such folder."));
}

void TestQFtpProtocol::abortBeforeStor()
{
    ScriptedServer server;
    QVERIFY(server.isListening());
    QFtp ftp;
    FtpSignalLog log(&ftp);
    ftp.connectToHost(QStringLiteral("127.0.0.1"), server.port());
    ftp.login(QStringLiteral("user"), QStringLiteral("pass"));
    QVERIFY(log.waitForDone());
    // Aborted while PASV awaits its reply: ALLO and STOR are never sent, so
    // the upload must not pass for done.
    server.onCommand = [&ftp](const QByteArray& line) {
        if (line == "PASV")
            ftp.abort();
    };
    const int put = ftp.put(QByteArray("never sent"), QStringLiteral("aborted.txt"));
    QVERIFY(log.waitForDone());
    // Cleared so later commands do not trigger another abort.
    server.onCommand = nullptr;

    QVERIFY(log.lastDoneError);
    QVERIFY(log.events.contains(QStringLiteral("commandFinished(%1, true)").arg(put)));
    // An abort before STOR yields "Aborted" rather than a server's reply text.
    QCOMPARE(ftp.errorString(), QStringLiteral("Uploading file failed:\nAborted"));
    QVERIFY(!server.received.contains("STOR aborted.txt"));
    // The reply to ABOR is swallowed, not taken for the next line's.
    server.script["CWD"] = "550 No such folder.\r\n";
    ftp.cd(QStringLiteral("/missing"));
    QVERIFY(log.waitForDone());
    QCOMPARE(ftp.errorString(), QStringLiteral("Changing directory failed:\nNo such folder."));
}

void TestQFtpProtocol::abortWithEmptyQueue()
{
    ScriptedServer server;
    QVERIFY(server.isListening());
    QFtp ftp;
    FtpSignalLog log(&ftp);
    ftp.connectToHost(QStringLiteral("127.0.0.1"), server.port());
    ftp.login(QStringLiteral("user"), QStringLiteral("pass"));
    QVERIFY(log.waitForDone());
    // Snapshot of the log before an abort with nothing queued.
    const QStringList before = log.events;

    ftp.abort();
    // Gives any signal the abort might queue time to arrive before the log is compared.
    QTest::qWait(100);
    QCOMPARE(log.events, before);
    ftp.cd(QStringLiteral("/"));
    QVERIFY(log.waitForDone());
    QVERIFY2(!log.lastDoneError, qPrintable(ftp.errorString()));
    // With an empty queue, abort sends no ABOR to the server.
    QVERIFY(!server.received.contains("ABOR"));
}

void TestQFtpProtocol::silentServerTimesOut_data()
{
    QTest::addColumn<QByteArray>("silentAt");
    QTest::addColumn<QString>("message");

    // An empty silentAt clears the greeting, so the client waits for it until the reply timeout.
    QTest::newRow("no greeting")
        << QByteArray()
        << "Connecting to host failed:\nThe FTP server 127.0.0.1 did not answer "
           "for 1 second(s) (waiting for its greeting).";
    QTest::newRow("after USER") << QByteArray("USER")
                                << "Login failed:\nThe FTP server 127.0.0.1 did not answer for 1 "
                                   "second(s) (waiting for the reply to USER).";
    QTest::newRow("after PASV") << QByteArray("PASV")
                                << "Uploading file failed:\nThe FTP server 127.0.0.1 did not "
                                   "answer for 1 second(s) (waiting for the reply to PASV).";
    // "DATA" is not a command word here; it selects stallData instead of a silent command.
    QTest::newRow("mid-STOR data") << QByteArray("DATA")
                                   << "Uploading file failed:\nThe upload to 127.0.0.1 made no "
                                      "progress for 1 second(s).";
}

void TestQFtpProtocol::silentServerTimesOut()
{
    QFETCH(QByteArray, silentAt);
    QFETCH(QString, message);

    ScriptedServer server;
    QVERIFY(server.isListening());
    if (silentAt.isEmpty())
        server.greeting.clear();
    else if (silentAt == "DATA")
        server.stallData = true;
    else
        server.silent.insert(silentAt);
    // Far more than the system's buffers take, so that the upload stalls.
    QBuffer buffer;
    // 67108864 bytes, so the stalled data connection cannot take the whole upload.
    buffer.setData(pattern(64 << 20));
    QVERIFY(buffer.open(QIODevice::ReadOnly));

    QFtp ftp;
    FtpTimeouts timeouts;
    // One second for both limits, matching "1 second(s)" in every expected message.
    timeouts.replyMs = 1000;
    timeouts.transferMs = 1000;
    ftp.setTimeouts(timeouts);
    FtpSignalLog log(&ftp);
    ftp.connectToHost(QStringLiteral("127.0.0.1"), server.port());
    ftp.login(QStringLiteral("user"), QStringLiteral("pass"));
    ftp.put(&buffer, QStringLiteral("big.bin"));
    const int close = ftp.close();
    // A generous wait for timeouts that should fire after about one second.
    QVERIFY(log.waitForDone(30000));

    QVERIFY(log.lastDoneError);
    QCOMPARE(ftp.error(), QFtp::TimedOut);
    QCOMPARE(ftp.errorString(), message);
    QCOMPARE(ftp.state(), QFtp::Unconnected);
    // The queued close never starts once the timeout ends the queue.
    QVERIFY(!log.events.contains(QStringLiteral("commandStarted(%1)").arg(close)));
    // done is emitted exactly once for the whole queue.
    QCOMPARE(log.doneCount, 1);
}

QTEST_GUILESS_MAIN(TestQFtpProtocol)
#include "tst_qftpprotocol.moc"
