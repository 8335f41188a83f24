// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "testcertificate.h"

#include <QProcess>

bool makeTestCertificate(const QString& folder, TestCertificate& made, QString& error)
{
    // The names are fixed, so a second call in the same folder overwrites the first pair.
    made.keyPath = folder + QStringLiteral("/key.pem");
    made.certificatePath = folder + QStringLiteral("/certificate.pem");
    QProcess openssl;
    // -nodes leaves the key unencrypted so a test server loads it without a passphrase; -x509
    // makes the certificate self-signed in the same run.
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-days"),
                   QStringLiteral("1"), QStringLiteral("-subj"), QStringLiteral("/CN=localhost"),
                   QStringLiteral("-keyout"), made.keyPath, QStringLiteral("-out"),
                   made.certificatePath});
    // Waits up to a minute; a run that does not finish and one that exits nonzero give the same
    // error.
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0) {
        error = QStringLiteral("openssl could not make a certificate");
        return false;
    }
    // The same QProcess is started again for the second openssl run, after the first has finished.
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("x509"), QStringLiteral("-noout"), QStringLiteral("-fingerprint"),
                   QStringLiteral("-sha256"), QStringLiteral("-in"), made.certificatePath});
    openssl.waitForFinished(60000);
    // "sha256 Fingerprint=AB:CD:..."
    made.fingerprint =
        QString::fromLatin1(openssl.readAllStandardOutput()).section(QLatin1Char('='), 1).trimmed();
    if (made.fingerprint.isEmpty())
        error = QStringLiteral("openssl could not tell the certificate's fingerprint");
    return !made.fingerprint.isEmpty();
}
