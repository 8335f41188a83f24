// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sftp/sshfingerprint.h"

#include <QCryptographicHash>
#include <QTest>

// Host key fingerprints as users copy them from ssh-keygen or from their
// host's page: the form must be told apart from a certificate's hexadecimal
// one and from a mistyped key, since a wrong "trusted" key is a refused one.
class TestSshFingerprint : public QObject
{
    Q_OBJECT
private slots:
    void form_data();
    void form();
    void ofMatchesOpenSsh();
};

void TestSshFingerprint::form_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("normalized");
    QTest::addColumn<bool>("valid");

    const QString key = QStringLiteral("eg0yj5cLpUHmG/OzuUF0vxhyIJqv4+ckO+OHmiXqz2M");
    QTest::newRow("as ssh-keygen prints it") << "SHA256:" + key << "SHA256:" + key << true;
    QTest::newRow("without its prefix") << key << "SHA256:" + key << true;
    QTest::newRow("spaces around") << "  SHA256:" + key + "\n"
                                   << "SHA256:" + key << true;
    QTest::newRow("empty") << ""
                           << "" << false;
    QTest::newRow("one character short")
        << "SHA256:" + key.left(42) << "SHA256:" + key.left(42) << false;
    QTest::newRow("padded") << "SHA256:" + key + "="
                            << "SHA256:" + key + "=" << false;
    // 32 bytes leave the last character two bits that must be zero.
    QTest::newRow("impossible last character") << "SHA256:" + key.left(42) + "N"
                                               << "SHA256:" + key.left(42) + "N" << false;
    QTest::newRow("a certificate's fingerprint")
        << QString(64, QLatin1Char('A')) << "SHA256:" + QString(64, QLatin1Char('A')) << false;
    QTest::newRow("MD5 form") << "MD5:16:27:ac:a5:76:28:2d:36:63:1b:56:4d:eb:df:a6:48"
                              << "SHA256:MD5:16:27:ac:a5:76:28:2d:36:63:1b:56:4d:eb:df:a6:48"
                              << false;
}

void TestSshFingerprint::form()
{
    QFETCH(QString, text);
    QFETCH(QString, normalized);
    QFETCH(bool, valid);

    QCOMPARE(SshFingerprint::normalized(text), normalized);
    QCOMPARE(SshFingerprint::isFingerprint(text), valid);
}

// The fingerprint of a known key blob, as `ssh-keygen -lf` prints it.
void TestSshFingerprint::ofMatchesOpenSsh()
{
    const QByteArray blob = QByteArray::fromBase64(
        "AAAAC3NzaC1lZDI1NTE5AAAAIOMqqnkVzrm0SdG6UOoqKLsabgH5C9okWi0dh2l9GKJl");
    const QString fingerprint =
        SshFingerprint::of(QCryptographicHash::hash(blob, QCryptographicHash::Sha256));
    QVERIFY(SshFingerprint::isFingerprint(fingerprint));
    QCOMPARE(fingerprint, QStringLiteral("SHA256:+DiY3wvvV6TuJJhbpZisF/zLDA0zPMSvHdkr4UvCOqU"));
}

QTEST_APPLESS_MAIN(TestSshFingerprint)
#include "tst_sshfingerprint.moc"
