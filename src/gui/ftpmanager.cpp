// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ftpmanager.h"

#include "ftp/ftpsecurity.h"
#include "ftp/qftp.h"
#include "publish/passwordcipher.h"
#include "publish/sftpfilemanager.h"
#include "sftp/sftpclient.h"
#include "ui_ftpmanager.h"

#include <QKeyEvent>
#include <QMessageBox>
#include <QSettings>
#include <QSignalBlocker>
#include <QThread>

#include <algorithm>
#include <iterator>
#include <utility>

namespace {
const int DEFAULT_FTP_PORT = 21;
const int DEFAULT_SFTP_PORT = 22;
const QString FTP = QStringLiteral("ftp");
const QString SFTP = QStringLiteral("sftp");
// The entries of the protocol box, in the form's order.
enum ProtocolChoice { FtpChoice, SftpChoice };

int defaultPort(bool sftp)
{
    return sftp ? DEFAULT_SFTP_PORT : DEFAULT_FTP_PORT;
}
// The entries of the encryption box, in the form's order.
const QFtp::Encryption ENCRYPTION_CHOICES[] = {QFtp::RequireTls, QFtp::TlsWhenOffered,
                                               QFtp::PlainFtp};

int encryptionIndex(QFtp::Encryption encryption)
{
    const auto* found =
        std::find(std::begin(ENCRYPTION_CHOICES), std::end(ENCRYPTION_CHOICES), encryption);
    return static_cast<int>(found - std::begin(ENCRYPTION_CHOICES)) % 3;
}
// Tells, in an empty password field, that a password is stored; the stored
// password itself is never shown, and what the user types replaces it.
const QString STORED_PASSWORD_HINT(12, QChar(0x2022));

// The host as typed, without a scheme prefix in any letter case.
QString withoutScheme(QString host)
{
    for (const QString& scheme : {SFTP, FTP}) {
        const QString prefix = scheme + QLatin1String("://");
        if (host.startsWith(prefix, Qt::CaseInsensitive))
            return host.mid(prefix.size());
    }
    return host;
}
} // namespace

FtpManager::FtpManager(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::FtpManagerClass)
{
    ui->setupUi(this);
    // The close button is kept and the context help button removed from the title bar.
    setWindowFlags((windowFlags() | Qt::WindowCloseButtonHint) & ~Qt::WindowContextHelpButtonHint);
    connect(ui->ftpListWidget, &QListWidget::currentRowChanged, this, &FtpManager::locationChanged);
    connect(ui->btnTestFtp, &QPushButton::clicked, this, &FtpManager::testLocation);
    connect(ui->btnNewFtp, &QPushButton::clicked, this, &FtpManager::newLocation);
    connect(ui->btnDeleteFtp, &QPushButton::clicked, this, &FtpManager::deleteLocation);
    connect(ui->btnClose, &QPushButton::clicked, this, &FtpManager::accept);
    connect(ui->cbProtocol, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &FtpManager::protocolChanged);
    // The form starts on the FTP entry, so its labels and enabled controls match that choice until
    // a location is shown.
    showProtocol(false);
    // The dialog watches the password field's keys through eventFilter below.
    ui->edPassw->installEventFilter(this);
    // Whatever is typed replaces the stored password, even when erased again.
    connect(ui->edPassw, &QLineEdit::textEdited, ui->edPassw,
            [this] { ui->edPassw->setPlaceholderText(QString()); });
}

// Erasing in the empty field is how a stored password is taken away: the
// field shows no characters of it to erase.
bool FtpManager::eventFilter(QObject* watched, QEvent* event)
{
    // Only an empty field counts; with text in it, Backspace and Delete just edit that text.
    if (watched == ui->edPassw && event->type() == QEvent::KeyPress &&
        ui->edPassw->text().isEmpty()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
            ui->edPassw->setPlaceholderText(QString());
            // Marking the field modified makes updateLocation write the empty field's text as the
            // password, which takes the stored one away.
            ui->edPassw->setModified(true);
        }
    }
    return QDialog::eventFilter(watched, event);
}

FtpManager::~FtpManager()
{
    if (m_sftpThread) {
        // The thread calls into the client, so it is stopped and waited for before m_sftpClient is
        // destroyed with the other members.
        m_sftpClient->cancel();
        m_sftpThread->wait();
        delete m_sftpThread;
    }
}

bool FtpManager::isListRow(int row) const
{
    // False without a store. A row at or past the store's size is a new location that is listed
    // but not yet stored.
    return m_locations && row >= 0 && row < m_locations->size();
}

void FtpManager::removeListWidgetRow(int row)
{
    // Not a change of location: the caller decides what is shown next.
    const QSignalBlocker blocker(ui->ftpListWidget);
    // takeItem gives up the item without deleting it, so it is deleted here.
    delete ui->ftpListWidget->takeItem(row);
}

void FtpManager::showEvent(QShowEvent* event)
{
    {
        const QSignalBlocker blocker(ui->ftpListWidget);
        ui->ftpListWidget->clear();
        // With no current row, the first locationChanged has nothing to write back from the fields
        // of an earlier showing.
        m_currentRow = -1;
        if (m_locations) {
            for (const FtpLocation& location : std::as_const(*m_locations))
                ui->ftpListWidget->addItem(location.name);
        }
    }
    if (ui->ftpListWidget->count() > 0) {
        // setCurrentRow(0) on a row that is already current emits no currentRowChanged, so the
        // slot is called directly.
        if (ui->ftpListWidget->currentRow() == 0)
            locationChanged(0);
        else
            ui->ftpListWidget->setCurrentRow(0);
    }
    QDialog::showEvent(event);
}

void FtpManager::locationChanged(int row)
{
    Q_UNUSED(row);
    // This runs before m_currentRow moves, so the edits in the fields go to the row that was
    // shown, not to the new one.
    updateLocation(true);
    // The list's own current row is read rather than the argument, so deleteLocation can pass any
    // value.
    m_currentRow = ui->ftpListWidget->currentRow();
    if (isListRow(m_currentRow)) {
        m_working = m_locations->at(m_currentRow);
    } else if (m_currentRow >= 0) {
        m_working = FtpLocation();
        m_working.name = tr("New location");
        m_working.url.setScheme(FTP);
        m_working.url.setPort(DEFAULT_FTP_PORT);
    } else {
        m_working = FtpLocation();
    }
    showWorkingLocation();
}

void FtpManager::showWorkingLocation()
{
    // setText clears each field's modified state.
    ui->edLocationName->setText(m_working.name);
    const bool sftp = m_working.url.scheme() == SFTP;
    {
        // Shown, not chosen: the port stays as stored.
        const QSignalBlocker blocker(ui->cbProtocol);
        ui->cbProtocol->setCurrentIndex(sftp ? SftpChoice : FtpChoice);
    }
    showProtocol(sftp);
    ui->edFtp->setText(m_working.url.host(QUrl::FullyDecoded));
    ui->edPort->setText(QString::number(m_working.url.port()));
    ui->cbEncryption->setCurrentIndex(encryptionIndex(m_working.encryption));
    // Passive mode is always on: the box is shown checked and updateLocation always stores true.
    ui->cbPassive->setChecked(true);
    ui->edUser->setText(m_working.url.userName(QUrl::FullyDecoded));
    ui->edPassw->clear();
    // The hint appears only when the stored password deciphers to a non-empty text.
    const bool stored = !decrypt(m_working.url.password(QUrl::FullyDecoded)).isEmpty();
    ui->edPassw->setPlaceholderText(stored ? STORED_PASSWORD_HINT : QString());
}

void FtpManager::updateLocation(bool dropIncomplete)
{
    // A name left blank or made only of spaces keeps the name stored before.
    if (ui->edLocationName->isModified() && !ui->edLocationName->text().trimmed().isEmpty())
        m_working.name = ui->edLocationName->text();
    QUrl& url = m_working.url;
    // Scheme, host and port without user or path; compared after the edits to tell whether the
    // server changed.
    const QString oldServer = url.toString(QUrl::RemoveUserInfo | QUrl::RemovePath);
    url.setScheme(isSftp() ? SFTP : FTP);
    const int encryption = ui->cbEncryption->currentIndex();
    if (encryption >= 0)
        m_working.encryption = ENCRYPTION_CHOICES[encryption];
    // Fields the user did not edit leave the stored values as they are, since setText in
    // showWorkingLocation cleared their modified state.
    if (ui->edFtp->isModified())
        url.setHost(withoutScheme(ui->edFtp->text().trimmed()), QUrl::DecodedMode);
    if (ui->edPort->isModified()) {
        bool isNumber = false;
        const int port = ui->edPort->text().toInt(&isNumber);
        // Text that is not a number, or a number outside 0 to 65535, gives the protocol's default.
        // For example "abc" or "70000" becomes 22 for SFTP and 21 for FTP.
        url.setPort(isNumber && port >= 0 && port <= 65535 ? port : defaultPort(isSftp()));
    }
    m_working.passive = true;
    if (ui->edUser->isModified())
        url.setUserName(ui->edUser->text(), QUrl::DecodedMode);
    // The typed password is enciphered at once, so m_working never holds it in the clear.
    if (ui->edPassw->isModified())
        url.setPassword(encrypt(ui->edPassw->text()), QUrl::DecodedMode);
    // A certificate or host key trusted for one server says nothing about
    // another.
    if (url.toString(QUrl::RemoveUserInfo | QUrl::RemovePath) != oldServer)
        m_working.trustedCertificate.clear();

    if (!m_locations)
        return;
    if (isListRow(m_currentRow)) {
        (*m_locations)[m_currentRow] = m_working;
        if (QListWidgetItem* item = ui->ftpListWidget->item(m_currentRow))
            item->setText(m_working.name);
    } else if (m_currentRow >= 0) {
        // A new location is stored only once it has both a name and a host; until then it stays a
        // list row only.
        if (!m_working.name.isEmpty() && !url.host().isEmpty()) {
            m_locations->append(m_working);
            // The stored location takes the store's last index. The list gets blank rows up to
            // that index so that the name lands on the row that matches the store.
            m_currentRow = m_locations->size() - 1;
            const QSignalBlocker blocker(ui->ftpListWidget);
            while (ui->ftpListWidget->count() <= m_currentRow)
                ui->ftpListWidget->addItem(QString());
            ui->ftpListWidget->item(m_currentRow)->setText(m_working.name);
        } else if (dropIncomplete) {
            removeListWidgetRow(m_currentRow);
            m_currentRow = -1;
        }
    }
}

void FtpManager::newLocation()
{
    ui->ftpListWidget->addItem(tr("New location"));
    ui->ftpListWidget->setCurrentRow(ui->ftpListWidget->count() - 1);
}

void FtpManager::deleteLocation()
{
    // The store shrinks first; a new, unstored row only leaves the list.
    if (isListRow(m_currentRow))
        m_locations->removeAt(m_currentRow);
    const int row = m_currentRow >= 0 ? m_currentRow : ui->ftpListWidget->currentRow();
    if (row >= 0)
        removeListWidgetRow(row);
    // With no current row, the locationChanged that follows has nothing to write, so the deleted
    // location is not stored again.
    m_currentRow = -1;
    locationChanged(ui->ftpListWidget->currentRow());
}

bool FtpManager::isSftp() const
{
    return ui->cbProtocol->currentIndex() == SftpChoice;
}

void FtpManager::showProtocol(bool sftp)
{
    ui->label_2->setText(sftp ? tr("SFTP Server") : tr("FTP Server"));
    ui->label_6->setText((sftp ? SFTP : FTP) + QLatin1String("://"));
    ui->cbEncryption->setEnabled(!sftp);
    ui->label_7->setEnabled(!sftp);
    // Shown for FTP too, greyed, so that the window keeps its size.
    ui->lblKeyNote->setEnabled(sftp);
    ui->btnTestFtp->setText(sftp ? tr("Test SFTP location") : tr("Test FTP location"));
}

void FtpManager::protocolChanged(int index)
{
    const bool sftp = index == SftpChoice;
    showProtocol(sftp);
    // A port left at the other protocol's default follows the choice.
    if (ui->edPort->text().trimmed() == QString::number(defaultPort(!sftp))) {
        ui->edPort->setText(QString::number(defaultPort(sftp)));
        ui->edPort->setModified(true);
    }
}

void FtpManager::testLocation()
{
    if (isSftp()) {
        testSftpLocation();
        return;
    }
    // A client is made for each test, because ftpDone deletes the last one.
    if (!m_testClient) {
        m_testClient = new QFtp(this);
        connect(m_testClient, &QFtp::done, this, &FtpManager::ftpDone);
    }
    // The test uses what the fields show, even for a new location not yet complete enough to be
    // stored.
    updateLocation(false);
    const QUrl& url = m_working.url;
    m_testClient->setEncryption(m_working.encryption, m_working.trustedCertificate);
    m_testClient->setTimeouts(FtpTimeouts::fromSettings(QSettings()));
    // These calls only queue commands on the client. Their outcome comes back once, through done,
    // to ftpDone. A URL without a port connects to 21.
    m_testClient->connectToHost(url.host(QUrl::FullyDecoded),
                                static_cast<quint16>(url.port(DEFAULT_FTP_PORT)));
    m_testClient->login(url.userName(QUrl::FullyDecoded),
                        decrypt(url.password(QUrl::FullyDecoded)));
    m_testClient->close();
}

void FtpManager::ftpDone(bool error)
{
    if (!m_testClient)
        return;
    // The error text and the certificate are read before the client is scheduled for deletion.
    const QString clientError = m_testClient->errorString();
    const QString untrusted = m_testClient->untrustedCertificate();
    // Forgotten before the message box runs its own event loop: the next
    // test gets a client of its own.
    m_testClient->deleteLater();
    m_testClient = nullptr;
    const QString failure =
        QStringLiteral("%1\n%2").arg(tr("Unable to connect to the FTP server"), clientError);
    if (error && !untrusted.isEmpty()) {
        // The signal comes before the trust question, as the header's comment on testFinished
        // says.
        emit testFinished(error);
        offerTrust(failure, untrusted,
                   tr("Trust this certificate for this location from now on? Do so only if you "
                      "know it is your server's: compare the fingerprint with the one your host "
                      "gives."));
        return;
    }
    // Named after the server: an empty title leaves the program's name, cut
    // in a box as narrow as "Connection ok".
    const QString server = m_working.url.host(QUrl::FullyDecoded);
    if (error)
        QMessageBox::warning(this, server, failure);
    else
        QMessageBox::information(this, server, tr("Connection ok"));
    emit testFinished(error);
}

void FtpManager::testSftpLocation()
{
    // Only one SFTP test runs at a time; the button is also disabled while it runs.
    if (m_sftpThread)
        return;
    updateLocation(false);
    QUrl address = m_working.url;
    // The copy for the connection carries the deciphered password; m_working keeps the enciphered
    // one.
    address.setPassword(decrypt(address.password(QUrl::FullyDecoded)), QUrl::DecodedMode);
    m_sftpClient = std::make_unique<SftpClient>(sftpServer(address, m_working.trustedCertificate),
                                                FtpTimeouts::fromSettings(QSettings()));
    SftpClient* client = m_sftpClient.get();
    // The thread only runs the client's connect; the client stays owned by m_sftpClient until
    // sftpDone takes it.
    m_sftpThread = QThread::create([client] { client->connect(); });
    // finished is handled in the dialog's thread, after the connect on the other thread has
    // returned.
    connect(m_sftpThread, &QThread::finished, this, &FtpManager::sftpDone);
    ui->btnTestFtp->setEnabled(false);
    m_sftpThread->start();
}

void FtpManager::sftpDone()
{
    // The thread is deleted later, since the finished signal that brought control here comes from
    // it.
    m_sftpThread->deleteLater();
    m_sftpThread = nullptr;
    ui->btnTestFtp->setEnabled(true);
    // The client is moved out, so it is destroyed when this method returns on any path, and the
    // next test starts with an empty m_sftpClient.
    const std::unique_ptr<SftpClient> client = std::move(m_sftpClient);
    const QString server = m_working.url.host(QUrl::FullyDecoded);
    if (client->isConnected()) {
        QMessageBox::information(this, server, tr("Connection ok"));
        emit testFinished(false);
        return;
    }
    const QString failure = QStringLiteral("%1\n%2").arg(tr("Unable to connect to the SFTP server"),
                                                         client->errorString());
    // Only an unknown host key leads to the trust question. Any other failure gives a warning
    // only.
    switch (client->hostKey()) {
    case SftpClient::Unknown:
        emit testFinished(true);
        offerTrust(failure, client->hostKeyFingerprint(),
                   tr("Trust this host key for this location from now on? Do so only if you know "
                      "it is your server's: compare the fingerprint with the one your host "
                      "gives."));
        return;
    case SftpClient::Changed:
        // Never offered: a key that changed is what an attacker in between
        // would show.
        QMessageBox::warning(this, server, failure);
        break;
    default:
        QMessageBox::warning(this, server, failure);
        break;
    }
    emit testFinished(true);
}

void FtpManager::offerTrust(const QString& failure, const QString& fingerprint,
                            const QString& question)
{
    // Any answer but Yes, including closing the box, keeps the location untrusted.
    if (QMessageBox::question(this, QString(), failure + QStringLiteral("\n\n") + question) !=
        QMessageBox::Yes)
        return;
    // The next updateLocation keeps this fingerprint, because the scheme, host and port have not
    // changed since the failed test.
    m_working.trustedCertificate = fingerprint;
    testLocation();
}

void FtpManager::accept()
{
    // Edits still in the fields are stored before the dialog closes. An incomplete new location is
    // dropped from the list.
    updateLocation(true);
    QDialog::accept();
}
