// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ftp/ftplisting.h"
#include "ftp/ftppassivereply.h"
#include "ftp/ftpreplyreader.h"

#include <QTest>

// Reading replies line by line, and the data port in passive replies: the
// text a hostile or sloppy server sends must never be read past its end.
class TestFtpReply : public QObject
{
    Q_OBJECT
private slots:
    void readReply_data();
    void readReply();
    void invalidFirstLineLeavesReaderUnchanged();
    void passivePort_data();
    void passivePort();
    void extendedPassivePort_data();
    void extendedPassivePort();
    void listingEntry_data();
    void listingEntry();
};

void TestFtpReply::readReply_data()
{
    QTest::addColumn<QByteArrayList>("lines");
    QTest::addColumn<int>("completeAfter");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");

    // The code, one space, then the text; the trailing CRLF is not part of the text.
    QTest::newRow("one line") << QByteArrayList {"200 Type set to I.\r\n"} << 1 << 200
                              << "Type set to I.";
    // A bare LF ends a line as well as CRLF does.
    QTest::newRow("bare LF") << QByteArrayList {"250 OK\n"} << 1 << 250 << "OK";
    // A code with nothing after it completes with empty text.
    QTest::newRow("code alone") << QByteArrayList {"226\r\n"} << 1 << 226 << "";
    // A dash after the code opens a reply of several lines; it completes only at a line with the
    // same code and a space, and the text joins each line's text with CRLF after dropping the code
    // and its mark.
    QTest::newRow("three-line greeting")
        << QByteArrayList {"220-Welcome\r\n", "220-to the server\r\n", "220 Ready.\r\n"} << 3 << 220
        << "Welcome\r\nto the server\r\nReady.";
    // Inner lines without a code are kept as they stand, leading spaces included.
    QTest::newRow("unmarked inner lines")
        << QByteArrayList {"211-Features:\r\n", " EPSV\r\n", " MDTM\r\n", "211 End\r\n"} << 4 << 211
        << "Features:\r\n EPSV\r\n MDTM\r\nEnd";
    // A line with another code and a space does not end the reply; it is kept whole, code
    // included.
    QTest::newRow("other code inside")
        << QByteArrayList {"230-Hello\r\n", "530 not the end\r\n", "230 Done\r\n"} << 3 << 230
        << "Hello\r\n530 not the end\r\nDone";
    // The own code not followed by a space does not end the reply either.
    QTest::newRow("own code without space inside")
        << QByteArrayList {"230-Hello\r\n", "230x\r\n", "230 Done\r\n"} << 3 << 230
        << "Hello\r\n230x\r\nDone";
    // The text is decoded as UTF-8, so the accent survives.
    QTest::newRow("UTF-8 text") << QByteArrayList {"550 \"/vidéo\": No such file.\r\n"} << 1 << 550
                                << QStringLiteral("\"/vidéo\": No such file.");
}

void TestFtpReply::readReply()
{
    QFETCH(QByteArrayList, lines);
    QFETCH(int, completeAfter);
    QFETCH(int, code);
    QFETCH(QString, text);

    FtpReplyReader reader;
    for (int i = 0; i < lines.size(); ++i) {
        // completeAfter counts lines from 1: every earlier line must report Incomplete and that
        // line Complete.
        const FtpReplyReader::Status expected =
            i + 1 == completeAfter ? FtpReplyReader::Complete : FtpReplyReader::Incomplete;
        QCOMPARE(reader.addLine(lines.at(i)), expected);
    }
    QCOMPARE(reader.code(), code);
    QCOMPARE(reader.text(), text);
    // clear empties code and text so that one reader can take the next reply.
    reader.clear();
    QVERIFY(reader.isEmpty());
    QVERIFY(reader.text().isEmpty());
}

void TestFtpReply::invalidFirstLineLeavesReaderUnchanged()
{
    // Rejected first lines: fewer than three digits, a first digit of 0 or 6, a second digit of 6,
    // a letter among the digits, or no digits at all.
    const QByteArrayList invalid {"",
                                  "\r\n",
                                  "2\r\n",
                                  "22\r\n",
                                  "020 first digit 0\r\n",
                                  "620 first digit 6\r\n",
                                  "260 second digit 6\r\n",
                                  "2x0 not a digit\r\n",
                                  "ABC\r\n"};
    for (const QByteArray& line : invalid) {
        // A fresh reader for each line, so one rejection cannot colour the next check.
        FtpReplyReader reader;
        QCOMPARE(reader.addLine(line), FtpReplyReader::Invalid);
        // Invalid must store nothing; the line itself serves as the failure message.
        QVERIFY2(reader.isEmpty(), line.constData());
        QVERIFY(reader.text().isEmpty());
    }
}

void TestFtpReply::passivePort_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("port");

    // The port is the fifth number times 256 plus the sixth: 195 * 256 + 80 = 50000.
    QTest::newRow("usual") << "Entering Passive Mode (127,0,0,1,195,80)." << 195 * 256 + 80;
    // Parentheses are not required: 4 * 256 + 1 = 1025.
    QTest::newRow("no parentheses") << "Entering Passive Mode 10,0,0,1,4,1" << 1025;
    // 255 * 256 + 255 = 65535, the largest port.
    QTest::newRow("highest") << "(1,2,3,4,255,255)" << 65535;
    // 0 is also the result of every rejected reply below, so a caller cannot tell it from a
    // failure.
    QTest::newRow("port 0") << "(1,2,3,4,0,0)" << 0;
    // A byte above 255 or a number too large for an int gives 0 rather than a wrapped port.
    QTest::newRow("byte above 255") << "(1,2,3,4,256,1)" << 0;
    QTest::newRow("huge number") << "(1,2,3,4,99999999999999999999,1)" << 0;
    // Fewer than six numbers give 0.
    QTest::newRow("five numbers") << "(1,2,3,4,5)" << 0;
    QTest::newRow("empty") << "" << 0;
}

void TestFtpReply::passivePort()
{
    QFETCH(QString, text);
    QFETCH(int, port);
    QCOMPARE(FtpPassiveReply::passivePort(text), port);
}

void TestFtpReply::extendedPassivePort_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("port");

    // The port stands after three delimiters and before a fourth; any character may serve as the
    // delimiter.
    QTest::newRow("usual") << "Entering Extended Passive Mode (|||6446|)" << 6446;
    QTest::newRow("other delimiter") << "Entering Extended Passive Mode (!!!6446!)" << 6446;
    // Unlike the plain passive reply, the extended one needs its opening parenthesis.
    QTest::newRow("no parenthesis") << "Entering Extended Passive Mode |||6446|" << 0;
    // A parenthesis with nothing after it must not be read past the end of the text.
    QTest::newRow("parenthesis at the end") << "Entering (" << 0;
    QTest::newRow("too few parts") << "(||6446)" << 0;
    QTest::newRow("not a number") << "(|||port|)" << 0;
    // Above 65535 and below zero are both rejected with 0.
    QTest::newRow("out of range") << "(|||70000|)" << 0;
    QTest::newRow("negative") << "(|||-5|)" << 0;
}

void TestFtpReply::extendedPassivePort()
{
    QFETCH(QString, text);
    QFETCH(int, port);
    QCOMPARE(FtpPassiveReply::extendedPassivePort(text), port);
}

void TestFtpReply::listingEntry_data()
{
    QTest::addColumn<QString>("listing");
    QTest::addColumn<int>("entry");

    // Entry values are held as ints so the data table can carry them.
    const int none = int(FtpListing::Entry::None);
    const int file = int(FtpListing::Entry::File);
    const int folder = int(FtpListing::Entry::Folder);
    const QString heading = QStringLiteral("Status of \"/videos\":\r\n");
    const QString end = QStringLiteral("\r\nEnd of status.");
    // Heading and closing line surround the entries, as in a status reply listing a folder.
    QTest::newRow("ls -l file") << heading +
            "-rw-r--r--   1 web  web      5120 Dec 13 23:00 index.html" +
            end << file;
    QTest::newRow("ls -l folder") << heading +
            "drwxr-xr-x   2 web  web      4096 Dec 13 23:00 index.html" +
            end << folder;
    QTest::newRow("year, no group") << "-rw-r--r-- 1 ftp 12 Jan  2  2019 index.html" << file;
    // A link counts as a file, its name being the part before the arrow.
    QTest::newRow("link") << "lrwxrwxrwx 1 web web 9 Dec 13 23:00 index.html -> main.html" << file;
    // A leading space and a mark after the permissions are tolerated.
    QTest::newRow("indented, ACL mark")
        << " -rw-r--r--+ 1 web web 5 Dec 13 23:00 index.html" << file;
    // Names that merely contain or extend index.html are not a match.
    QTest::newRow("another name only") << heading +
            "-rw-r--r-- 1 web web 5 Dec 13 23:00 index.html.bak\r\n"
            "-rw-r--r-- 1 web web 5 Dec 13 23:00 my index.html" +
            end << none;
    // The name here is everything after the real date, so a date inside the name must not be taken
    // for the one before it.
    QTest::newRow("name with spaces and a date in it")
        << "-rw-r--r-- 1 web web 5 Dec 13 23:00 Dec 13 23:00 index.html" << none;
    // DOS-style listings: a size marks a file, <DIR> a folder.
    QTest::newRow("DOS file") << "12-13-26  11:00PM              5120 index.html" << file;
    QTest::newRow("DOS folder") << "12-13-26  11:00PM       <DIR>          index.html" << folder;
    // A path in the heading is not an entry.
    QTest::newRow("heading names it")
        << "Status of \"/videos/index.html\":\r\nEnd of status." << none;
    QTest::newRow("empty") << "" << none;
}

// A folder's listing as servers send it: only an entry of exactly the name
// counts, never the words around it.
void TestFtpReply::listingEntry()
{
    QFETCH(QString, listing);
    QFETCH(int, entry);
    QCOMPARE(int(FtpListing::find(listing, QStringLiteral("index.html"))), entry);
}

QTEST_GUILESS_MAIN(TestFtpReply)
#include "tst_ftpreply.moc"
