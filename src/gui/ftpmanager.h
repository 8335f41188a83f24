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

// Edits the FTP locations of a store (the publish dialog's, which saves
// them), and tests one by connecting and logging in. Passwords are enciphered
// as soon as they are typed; the password field starts empty, with a hint
// when a password is stored.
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
    void accept() override;

signals:
    // The location test has ended and its message box was closed (for an
    // untrusted certificate: before the question whether to trust it).
    void testFinished(bool error);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateLocation(bool dropIncomplete);
    void showWorkingLocation();
    bool isListRow(int row) const;
    void removeListWidgetRow(int row);
    // Asks whether to trust the certificate that failed the test; if so,
    // keeps it with the location and tests again.
    void offerTrust(const QString& failure, const QString& fingerprint);

    std::unique_ptr<Ui::FtpManagerClass> ui;
    QList<FtpLocation>* m_locations = nullptr;
    FtpLocation m_working;
    int m_currentRow = -1;
    QFtp* m_testClient = nullptr;
};
