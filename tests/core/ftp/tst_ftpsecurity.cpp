// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ftp/ftpsecurity.h"
#include "temporaryfolder.h"

#include <QSettings>
#include <QTest>

// The time limits as the settings give them, and the comparison of
// certificate fingerprints that decides whether a server is trusted.
class TestFtpSecurity : public QObject
{
    Q_OBJECT
private slots:
    void timeoutsFromSettings_data();
    void timeoutsFromSettings();
    void fingerprintMatches_data();
    void fingerprintMatches();
};

void TestFtpSecurity::timeoutsFromSettings_data()
{
    QTest::addColumn<QVariant>("reply");
    QTest::addColumn<QVariant>("transfer");
    QTest::addColumn<int>("replyMs");
    QTest::addColumn<int>("transferMs");

    // Missing keys give the default of 30000 ms for each time limit.
    QTest::newRow("missing: 30 s") << QVariant() << QVariant() << 30000 << 30000;
    // Settings hold seconds; the result is in milliseconds, so 5 becomes 5000.
    QTest::newRow("seconds") << QVariant(5) << QVariant(120) << 5000 << 120000;
    // An ini file reads values back as strings, and these must still parse as whole numbers.
    QTest::newRow("text numbers, as an ini file holds them")
        << QVariant(QStringLiteral("7")) << QVariant(QStringLiteral("8")) << 7000 << 8000;
    // Zero and negative values fall back to the default rather than meaning no limit.
    QTest::newRow("zero and negative: default") << QVariant(0) << QVariant(-3) << 30000 << 30000;
    // Only whole numbers count: 1.5 is rejected like a word.
    QTest::newRow("not a number: default")
        << QVariant(QStringLiteral("soon")) << QVariant(QStringLiteral("1.5")) << 30000 << 30000;
    // 86400 s, one day, is accepted as 86400000 ms; 3000000 s would be 3000000000 ms, beyond an
    // int's 2147483647, and falls back to the default instead.
    QTest::newRow("a day at most, no overflow")
        << QVariant(86400) << QVariant(3000000) << 86400000 << 30000;
}

void TestFtpSecurity::timeoutsFromSettings()
{
    QFETCH(QVariant, reply);
    QFETCH(QVariant, transfer);
    QFETCH(int, replyMs);
    QFETCH(int, transferMs);

    // Each row writes a new ini file in its own temporary folder, so no key lingers from an
    // earlier row.
    TemporaryFolder folder;
    QSettings settings(folder.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
    // An invalid QVariant leaves its key unset, which is how the default rows are made.
    if (reply.isValid())
        settings.setValue(QStringLiteral("FtpReplyTimeout"), reply);
    if (transfer.isValid())
        settings.setValue(QStringLiteral("FtpTransferTimeout"), transfer);
    const FtpTimeouts timeouts = FtpTimeouts::fromSettings(settings);
    QCOMPARE(timeouts.replyMs, replyMs);
    QCOMPARE(timeouts.transferMs, transferMs);
}

void TestFtpSecurity::fingerprintMatches_data()
{
    QTest::addColumn<QString>("trusted");
    QTest::addColumn<bool>("matches");

    // 32 colon-separated pairs, 64 hex digits in all, written exactly as the fingerprint below.
    QTest::newRow("as printed") << "0A:1B:2C:3D:4E:5F:60:71:82:93:A4:B5:C6:D7:E8:F9:0A:1B:2C:3D:4E:"
                                   "5F:60:71:82:93:A4:B5:C6:D7:E8:F9"
                                << true;
    // Case and colons are ignored: only the hex digits are compared.
    QTest::newRow("lower case, no colons")
        << "0a1b2c3d4e5f60718293a4b5c6d7e8f90a1b2c3d4e5f60718293a4b5c6d7e8f9" << true;
    // Spaces before, between and after the pairs are ignored too.
    QTest::newRow("spaces around and between")
        << " 0A 1B 2C 3D 4E 5F 60 71 82 93 A4 B5 C6 D7 E8 F9 0A 1B 2C 3D 4E 5F 60 71 82 93 A4 B5 "
           "C6 D7 E8 F9 "
        << true;
    QTest::newRow("one digit differs")
        << "0a1b2c3d4e5f60718293a4b5c6d7e8f90a1b2c3d4e5f60718293a4b5c6d7e8f8" << false;
    // A prefix is not enough; the whole fingerprint must match.
    QTest::newRow("a prefix only") << "0A:1B:2C:3D" << false;
    QTest::newRow("empty") << "" << false;
    // A non-hex character makes the match fail rather than being skipped.
    QTest::newRow("not hexadecimal")
        << "0g1b2c3d4e5f60718293a4b5c6d7e8f90a1b2c3d4e5f60718293a4b5c6d7e8f9" << false;
}

void TestFtpSecurity::fingerprintMatches()
{
    QFETCH(QString, trusted);
    QFETCH(bool, matches);

    const QString fingerprint = QStringLiteral(
        "0A:1B:2C:3D:4E:5F:60:71:82:93:A4:B5:C6:D7:E8:F9:0A:1B:2C:3D:4E:5F:60:71:82:93:A4:B5:C6:"
        "D7:E8:F9");
    QCOMPARE(FtpCertificate::matches(fingerprint, trusted), matches);
    // Checked both ways round, since the order of the arguments must not matter.
    QCOMPARE(FtpCertificate::matches(trusted, fingerprint), matches);
    // Nothing matches an empty fingerprint, not even another empty one.
    QVERIFY(!FtpCertificate::matches(QString(), QString()));
}

QTEST_GUILESS_MAIN(TestFtpSecurity)
#include "tst_ftpsecurity.moc"
