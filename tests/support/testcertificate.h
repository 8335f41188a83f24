// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// A self-signed certificate for "localhost", valid for a day, made with the
// openssl tool for the test servers.
struct TestCertificate
{
    QString keyPath;
    QString certificatePath;
    // SHA-256, as the openssl tool prints it ("AB:CD:...").
    QString fingerprint;
};

// Writes key.pem and certificate.pem into the folder; on failure returns
// false and says why in `error`.
bool makeTestCertificate(const QString& folder, TestCertificate& made, QString& error);
