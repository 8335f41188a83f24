// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "publish/ftplocationstore.h"

#include <QDialog>
#include <QList>

#include <memory>

namespace Ui {
class FtpManagerClass;
}
class QFtp;
class QThread;
class SftpClient;

// Edits the FTP and SFTP locations of a store (the publish dialog's, which
// saves them), and tests one by connecting and logging in. Passwords are
// enciphered as soon as they are typed; the password field starts empty, with
// a hint when a password is stored. An SFTP test runs on a thread of its own (the SSH client
// waits for its answers), so the window stays usable meanwhile.
class FtpManager : public QDialog
{
    Q_OBJECT
public:
    explicit FtpManager(QWidget* parent = nullptr);
    ~FtpManager() override;

    // The store stays its owner's; the manager edits its locations in place.
    void setStore(FtpLocationStore* store) { m_locations = &store->locations(); }

public slots:
    void newLocation();
    void testLocation();
    void deleteLocation();
    void locationChanged(int row);
    void ftpDone(bool error);
    void protocolChanged(int index);
    void accept() override;

signals:
    // The location test has ended and its message box was closed (for an
    // untrusted certificate or an unknown host key: before the question
    // whether to trust it).
    void testFinished(bool error);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateLocation(bool dropIncomplete);
    void showWorkingLocation();
    bool isListRow(int row) const;
    void removeListWidgetRow(int row);
    bool isSftp() const;
    // Enables what applies to the chosen protocol only.
    void showProtocol(bool sftp);
    void testSftpLocation();
    void sftpDone();
    // Asks `question` after the failure of the test; on yes, trusts that
    // certificate or host key for the location and tests again.
    void offerTrust(const QString& failure, const QString& fingerprint, const QString& question);

    std::unique_ptr<Ui::FtpManagerClass> ui;
    QList<FtpLocation>* m_locations = nullptr;
    FtpLocation m_working;
    int m_currentRow = -1;
    QFtp* m_testClient = nullptr;
    // While an SFTP test runs: its client and the thread that connects it.
    std::unique_ptr<SftpClient> m_sftpClient;
    QThread* m_sftpThread = nullptr;
};
