// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "filetree.h"
#include "ftp/qftp.h"
#include "ftpserverfixture.h"
#include "ftpsignallog.h"
#include "randombytes.h"
#include "temporaryfolder.h"

#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTest>

namespace {
// A device that hands out some bytes and then fails, as a file on a failing
// disk does.
class FailingDevice : public QIODevice
{
public:
    // The device starts closed. A test opens it to read from it, or leaves it closed to check that
    // a put on an unopened device fails.
    explicit FailingDevice(qint64 goodBytes)
        : m_goodBytes(goodBytes)
    { }
    // Reports twice the bytes it can actually give, so a reader that trusts the size meets the
    // failure halfway through. For example, goodBytes 100000 reports 200000 and fails at position
    // 100000.
    qint64 size() const override { return m_goodBytes * 2; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        // pos() counts the bytes already read, so count falls to zero once goodBytes have gone
        // out. With goodBytes 0, the very first read fails.
        const qint64 count = qMin(maxSize, m_goodBytes - pos());
        if (count <= 0) {
            setErrorString(QStringLiteral("Input/output error"));
            return -1;
        }
        // Only the byte count matters here, not the content.
        memset(data, 'x', static_cast<size_t>(count));
        return count;
    }
    // The device is read-only, so every write fails.
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    // Bytes that readData hands out before it starts returning -1.
    qint64 m_goodBytes;
};
} // namespace

// The client against a real FTP server: the signal sequence, the failures a
// server gives on demand, and uploads that must arrive byte for byte.
class TestQFtp : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // First: it checks the identifiers a fresh process hands out.
    void connectLoginClose();
    void wrongPasswordKeepsConnection();
    void missingDirectoryDropsLaterOperations();
    void uploads_data();
    void uploads();
    void transferTypes_data();
    void transferTypes();
    void failedRead_data();
    void failedRead();
    void lineBreakInName();
    void connectionFailures_data();
    void connectionFailures();

private:
    // Queues connect and login, then waits for the queue to end without error and with the client
    // logged in.
    void connectAndLogin(QFtp& ftp, FtpSignalLog& log);

    // Started once in initTestCase and shared by every test function.
    FtpServerFixture m_server;
};

void TestQFtp::initTestCase()
{
    // A failure here stops the whole run and reports the fixture's own error text.
    QVERIFY2(m_server.start(), qPrintable(m_server.errorString()));
}

void TestQFtp::connectAndLogin(QFtp& ftp, FtpSignalLog& log)
{
    // Both calls only queue commands; nothing happens on the network until the wait below lets the
    // queue run.
    ftp.connectToHost(m_server.host(), m_server.port());
    ftp.login(m_server.user(), m_server.password());
    QVERIFY(log.waitForDone());
    QVERIFY2(!log.lastDoneError, qPrintable(ftp.errorString()));
    QCOMPARE(ftp.state(), QFtp::LoggedIn);
}

void TestQFtp::connectLoginClose()
{
    QFtp ftp;
    FtpSignalLog log(&ftp);
    // Ids count up from 1 in a fresh client. The check at 93 confirms that no signal has fired by
    // the time the calls return.
    QCOMPARE(ftp.connectToHost(m_server.host(), m_server.port()), 1);
    QCOMPARE(ftp.login(m_server.user(), m_server.password()), 2);
    QCOMPARE(ftp.close(), 3);
    QVERIFY(log.events.isEmpty());
    QVERIFY(log.waitForDone());

    // Each command's state changes fall between its commandStarted and commandFinished, and
    // done(false) comes once, after the last command finishes.
    const QStringList expected {
        "commandStarted(1)", "stateChanged(1)",           "stateChanged(2)",
        "stateChanged(3)",   "commandFinished(1, false)", "commandStarted(2)",
        "stateChanged(4)",   "commandFinished(2, false)", "commandStarted(3)",
        "stateChanged(5)",   "stateChanged(0)",           "commandFinished(3, false)",
        "done(false)"};
    QCOMPARE(log.events, expected);
    QCOMPARE(ftp.state(), QFtp::Unconnected);
    QCOMPARE(ftp.error(), QFtp::NoError);
}

void TestQFtp::wrongPasswordKeepsConnection()
{
    QFtp ftp;
    FtpSignalLog log(&ftp);
    ftp.connectToHost(m_server.host(), m_server.port());
    // Close is queued behind the failing login, so the login failure decides whether close ever
    // runs.
    const int login = ftp.login(m_server.user(), QStringLiteral("wrong"));
    const int close = ftp.close();
    QVERIFY(log.waitForDone());

    // The failed login ends the whole queue: close never starts, and done reports the error.
    QVERIFY(log.lastDoneError);
    QVERIFY(log.events.contains(QStringLiteral("commandFinished(%1, true)").arg(login)));
    QVERIFY(!log.events.contains(QStringLiteral("commandStarted(%1)").arg(close)));
    QCOMPARE(log.events.last(), QStringLiteral("done(true)"));
    // Still Connected rather than Unconnected, because close was dropped instead of run.
    QCOMPARE(ftp.state(), QFtp::Connected);
    QCOMPARE(ftp.error(), QFtp::UnknownError);
    // The error text is the operation's message, a newline, then the server's reply text.
    QCOMPARE(ftp.errorString(), QStringLiteral("Login failed:\nAuthentication failed."));

    // The client stays usable on the same connection.
    ftp.login(m_server.user(), m_server.password());
    QVERIFY(log.waitForDone());
    QVERIFY2(!log.lastDoneError, qPrintable(ftp.errorString()));
    QCOMPARE(ftp.state(), QFtp::LoggedIn);
    QCOMPARE(ftp.error(), QFtp::NoError);
}

void TestQFtp::missingDirectoryDropsLaterOperations()
{
    QFtp ftp;
    FtpSignalLog log(&ftp);
    connectAndLogin(ftp, log);
    // Mkdir is queued behind a cd that must fail, so the mkdir shows whether later operations are
    // discarded.
    const int cd = ftp.cd(QStringLiteral("/no such folder"));
    const int mkdir = ftp.mkdir(QStringLiteral("made-after-failed-cd"));
    QVERIFY(log.waitForDone());

    QVERIFY(log.lastDoneError);
    QVERIFY(log.events.contains(QStringLiteral("commandFinished(%1, true)").arg(cd)));
    QVERIFY(!log.events.contains(QStringLiteral("commandStarted(%1)").arg(mkdir)));
    // The server's own reply follows the operation's message.
    QCOMPARE(ftp.errorString(),
             QStringLiteral("Changing directory failed:\nNo such file or directory."));
    // The server's folder confirms that the dropped mkdir never reached the server.
    QVERIFY(!QFile::exists(m_server.localPath(QStringLiteral("made-after-failed-cd"))));
    QCOMPARE(ftp.state(), QFtp::LoggedIn);
}

// Where the uploaded bytes come from: a byte array, an open file, a process whose output arrives
// late, or a process that finished with all its output buffered.
enum class Source { Bytes, File, Process, FinishedProcess };
// Lets the enum travel through QTest data columns and QFETCH.
Q_DECLARE_METATYPE(Source)

void TestQFtp::uploads_data()
{
    QTest::addColumn<Source>("source");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("remoteName");

    // A zero-size upload must still create the remote file and report progress.
    QTest::newRow("empty byte array") << Source::Bytes << qint64(0) << "empty.bin";
    QTest::newRow("byte array") << Source::Bytes << qint64(300000) << "bytes.bin";
    QTest::newRow("empty file") << Source::File << qint64(0) << "empty-file.bin";
    // One full device chunk of 16384 bytes and a short one of 3616.
    QTest::newRow("file of one and a bit chunks") << Source::File << qint64(20000) << "20000.bin";
    // 52428800 bytes, far more than one chunk, to exercise many rounds of reading and sending.
    QTest::newRow("50 MB file") << Source::File << qint64(50 * 1024 * 1024) << "big.bin";
    // Sequential devices: data that arrive after the upload has started, and
    // a stream that ended before it started.
    QTest::newRow("sequential device") << Source::Process << qint64(100000) << "piped.bin";
    QTest::newRow("ended sequential device")
        << Source::FinishedProcess << qint64(30000) << "piped-ended.bin";
    // A name with Cyrillic and accented letters, which Latin-1 cannot hold.
    QTest::newRow("name beyond Latin-1")
        << Source::Bytes << qint64(1000) << QStringLiteral("видео ü.bin");
}

void TestQFtp::uploads()
{
    QFETCH(Source, source);
    QFETCH(qint64, size);
    QFETCH(QString, remoteName);

    // The seed comes from the size, so each row's content is the same on every run.
    const QByteArray content = randomBytes(size, static_cast<quint32>(size + 7));
    TemporaryFolder local;
    // Written for every row, because the process rows read it with cat.
    const QString localFile = local.writeFile(QStringLiteral("source.bin"), content);
    QVERIFY(!localFile.isEmpty());
    QFile file(localFile);
    QProcess cat;

    QFtp ftp;
    FtpSignalLog log(&ftp);
    connectAndLogin(ftp, log);
    // Each row gets its own folder named from its data tag, with spaces turned into hyphens. For
    // example, "empty byte array" gives "uploads-empty-byte-array".
    const QString folder =
        QStringLiteral("uploads-%1").arg(QTest::currentDataTag()).replace(' ', '-');
    // Mkdir is queued ahead of put. If mkdir failed, the put would be dropped and the check at 216
    // would fail.
    ftp.mkdir(folder);
    const QString remotePath = QLatin1Char('/') + folder + QLatin1Char('/') + remoteName;
    switch (source) {
    case Source::Bytes:
        ftp.put(content, remotePath);
        break;
    case Source::File:
        QVERIFY(file.open(QIODevice::ReadOnly));
        ftp.put(&file, remotePath);
        break;
    case Source::Process:
        // The shell sleeps half a second before running cat, so the put starts on a device with no
        // data yet. The file name becomes $0 of the script.
        cat.start(QStringLiteral("sh"),
                  {QStringLiteral("-c"), QStringLiteral("sleep 0.5; cat \"$0\""), localFile});
        QVERIFY(cat.waitForStarted());
        ftp.put(&cat, remotePath);
        break;
    case Source::FinishedProcess:
        cat.start(QStringLiteral("cat"), {localFile});
        // After waitForFinished, all of cat's output sits in the process's read buffer and the
        // stream has already ended.
        QVERIFY(cat.waitForFinished());
        ftp.put(&cat, remotePath);
        break;
    }
    QVERIFY(log.waitForDone());
    QVERIFY2(!log.lastDoneError, qPrintable(ftp.errorString()));

    const QByteArray uploaded = fileContents(m_server.localPath(remotePath));
    // Sizes are compared first so a mismatch reports both lengths. The full compare follows
    // without printing up to 50 MB of data.
    QCOMPARE(uploaded.size(), content.size());
    QVERIFY(uploaded == content);
    QVERIFY(!log.progress.isEmpty());
    const bool sequential = source == Source::Process || source == Source::FinishedProcess;
    // Sequential devices have no known size, so their progress total is expected to be 0.
    const qint64 total = sequential ? 0 : size;
    // The last progress report has all bytes sent. For example, the 20000-byte file ends at
    // (20000, 20000), and the piped row ends at (100000, 0).
    QCOMPARE(log.progress.last(), qMakePair(size, total));
    if (source == Source::File) {
        // Files go out in pieces of at most 16384 bytes.
        qint64 previous = 0;
        // step.first is the running total, so the difference between steps is the size of one
        // piece.
        for (const auto& step : std::as_const(log.progress)) {
            QVERIFY2(step.first - previous <= 16384, qPrintable(QString::number(step.first)));
            previous = step.first;
        }
    }
}

void TestQFtp::transferTypes_data()
{
    QTest::addColumn<QFtp::TransferType>("type");
    QTest::addColumn<QByteArray>("stored");

    QTest::newRow("binary keeps bytes") << QFtp::Binary << QByteArray("one\r\ntwo\r\n");
    // The server stores text with its own line ends.
    QTest::newRow("ASCII is text") << QFtp::Ascii << QByteArray("one\ntwo\n");
}

void TestQFtp::transferTypes()
{
    QFETCH(QFtp::TransferType, type);
    QFETCH(QByteArray, stored);

    QFtp ftp;
    FtpSignalLog log(&ftp);
    connectAndLogin(ftp, log);
    // int(type) goes into the name, so the two rows write separate files.
    const QString name = QStringLiteral("/type-%1.txt").arg(int(type));
    // The data uses CR LF line ends in both rows. Only the stored result differs.
    ftp.put(QByteArray("one\r\ntwo\r\n"), name, type);
    QVERIFY(log.waitForDone());
    QVERIFY2(!log.lastDoneError, qPrintable(ftp.errorString()));
    QCOMPARE(fileContents(m_server.localPath(name)), stored);
}

void TestQFtp::failedRead_data()
{
    QTest::addColumn<qint64>("goodBytes");
    QTest::addColumn<bool>("open");

    // The device is never opened, and with goodBytes 0 it would fail any read anyway.
    QTest::newRow("device not open") << qint64(0) << false;
    QTest::newRow("fails after some chunks") << qint64(100000) << true;
}

void TestQFtp::failedRead()
{
    QFETCH(qint64, goodBytes);
    QFETCH(bool, open);

    FailingDevice device(goodBytes);
    if (open)
        QVERIFY(device.open(QIODevice::ReadOnly));
    QFtp ftp;
    FtpSignalLog log(&ftp);
    connectAndLogin(ftp, log);
    // The name carries goodBytes, so the rows never write the same remote file.
    ftp.put(&device, QStringLiteral("/failed-read-%1.bin").arg(goodBytes));
    QVERIFY(log.waitForDone());

    // A cut file must not pass for a finished upload.
    QVERIFY(log.lastDoneError);
    // Only this prefix is fixed; the device's own error text that follows is not checked.
    QVERIFY2(ftp.errorString().startsWith(
                 QStringLiteral("Uploading file failed:\nReading the data to upload failed: ")),
             qPrintable(ftp.errorString()));
    // The connection serves the next operation.
    ftp.cd(QStringLiteral("/"));
    QVERIFY(log.waitForDone());
    QVERIFY2(!log.lastDoneError, qPrintable(ftp.errorString()));
}

void TestQFtp::lineBreakInName()
{
    // An empty file on the server that a smuggled DELE command would remove.
    QFile victim(m_server.localPath(QStringLiteral("victim.txt")));
    QVERIFY(victim.open(QIODevice::WriteOnly));
    victim.close();

    QFtp ftp;
    FtpSignalLog log(&ftp);
    connectAndLogin(ftp, log);
    // The path holds CR LF and then a second command. If the path were sent as is, the server
    // would read DELE as a line of its own.
    ftp.cd(QStringLiteral("x\r\nDELE victim.txt"));
    QVERIFY(log.waitForDone());
    QVERIFY(log.lastDoneError);
    QVERIFY2(ftp.errorString().startsWith(QStringLiteral("Changing directory failed:\n")),
             qPrintable(ftp.errorString()));
    // Closing and waiting makes sure the server has handled every line it received before the file
    // check.
    ftp.close();
    QVERIFY(log.waitForDone());
    // The victim file surviving shows the embedded command was never run.
    QVERIFY(QFile::exists(victim.fileName()));
}

void TestQFtp::connectionFailures_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("closedPort");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("errorString");

    QTest::newRow("closed port")
        << "127.0.0.1" << true << int(QFtp::ConnectionRefused)
        << "Connecting to host failed:\nConnection refused to host 127.0.0.1";
    QTest::newRow("unknown host")
        << "no-such-host.invalid" << false << int(QFtp::HostNotFound)
        << "Connecting to host failed:\nHost no-such-host.invalid not found";
}

void TestQFtp::connectionFailures()
{
    QFETCH(QString, host);
    QFETCH(bool, closedPort);
    QFETCH(int, error);
    QFETCH(QString, errorString);

    // Port 21 only matters for the unknown-host row, where name lookup fails before any connection
    // is made.
    quint16 port = 21;
    if (closedPort) {
        // A port that was free a moment ago and has no listener now.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        port = probe.serverPort();
    }
    QFtp ftp;
    FtpSignalLog log(&ftp);
    ftp.connectToHost(host, port);
    // Login with no arguments. It must never start, because connecting fails first (checked at
    // 352).
    const int login = ftp.login();
    QVERIFY(log.waitForDone());

    QVERIFY(log.lastDoneError);
    // Compared as int because the data column holds the enum as an int.
    QCOMPARE(int(ftp.error()), error);
    QCOMPARE(ftp.errorString(), errorString);
    QCOMPARE(ftp.state(), QFtp::Unconnected);
    QVERIFY(!log.events.contains(QStringLiteral("commandStarted(%1)").arg(login)));
}

QTEST_GUILESS_MAIN(TestQFtp)
#include "tst_qftp.moc"

#include <utility>
