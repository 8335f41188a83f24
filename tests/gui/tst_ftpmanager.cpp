// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ftpmanager.h"
#include "ftpserverfixture.h"
#include "publish/passwordcipher.h"
#include "sshdfixture.h"
#include "temporaryfolder.h"
#include "util/appidentity.h"
#include "widgetlookup.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

using Locations = QList<FtpLocation>;

// The location manager offscreen: what it shows, what it writes back into
// the list it is lent, and the location test against a real FTP server and a
// real SSH server.
class TestFtpManager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void showsFirstLocation();
    void edits_data();
    void edits();
    void newLocation_data();
    void newLocation();
    void passwordField_data();
    void passwordField();
    void deleteLocation();
    void emptyListSavesNothing();
    void testLocation_data();
    void testLocation();
    void trustCertificateOfTlsServer();
    void protocol_data();
    void protocol();
    void testSftpLocation_data();
    void testSftpLocation();
    void sftpTestKeepsWindowUsable();

private:
    // Settings of the whole run are redirected into this folder in initTestCase. Because it lives
    // as long as the test object, values that tests write, such as FtpReplyTimeout, never reach
    // the user's own settings.
    TemporaryFolder m_settings;
};

namespace {
// Focuses the field and selects all its text, so typed text replaces what is shown rather than
// being added to it. An empty text is sent as a Delete key on the selection, because keyClicks
// with an empty string sends no keys and would leave the old text in place.
void type(FtpManager& manager, const char* field, const QString& text)
{
    auto* edit = widget<QLineEdit>(manager, field);
    edit->setFocus();
    edit->selectAll();
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
}

// The password goes in with QUrl::DecodedMode, so every character of the enciphered text is taken
// literally rather than as a percent escape. The tests read it back with QUrl::FullyDecoded before
// decrypting it.
QUrl address(const QString& host, int port, const QString& user, const QString& password)
{
    QUrl url;
    url.setScheme(QStringLiteral("ftp"));
    url.setHost(host);
    url.setPort(port);
    url.setUserName(user);
    url.setPassword(password, QUrl::DecodedMode);
    return url;
}

// Made once: every encryption of a password differs.
Locations twoLocations()
{
    // Static, so each call returns the same enciphered URLs. Later checks compare a saved URL with
    // twoLocations().at(n).url, and that comparison only holds because no second encryption takes
    // place. The third member is the one that edits() later reads back as passive.
    static const Locations locations = {
        {QStringLiteral("Home"), address("home.example", 21, "me", encrypt("home pw")), true},
        {QStringLiteral("Work"), address("work.example", 2121, "boss", encrypt("work")), true}};
    return locations;
}

// Closes every message box, answering Yes to a question, and keeps the
// texts.
class MessageCatcher : public QObject
{
public:
    // Message boxes run their own modal loop, which blocks the call that opened them. A repeating
    // timer keeps firing inside that loop, and it finds the box through
    // QApplication::activeModalWidget. The catcher must therefore exist before the button that
    // leads to a box is clicked.
    MessageCatcher()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                // text, title and icon keep only the latest box. texts and icons keep every box in
                // the order shown, which testSftpLocation and trustCertificateOfTlsServer compare
                // one by one.
                text = box->text();
                title = box->windowTitle();
                icon = box->icon();
                texts << text;
                icons << box->icon();
                // A box with a Yes button is the question whether to trust a certificate or host
                // key. Yes makes the manager trust it and test again. Any other box is simply
                // accepted.
                if (QAbstractButton* yes = box->button(QMessageBox::Yes))
                    yes->click();
                else
                    box->accept();
            }
        });
        // The timer polls every 20 ms for as long as the catcher lives, so every box opened in
        // that time is closed.
        m_timer.start(20);
    }
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList texts;
    QList<QMessageBox::Icon> icons;

private:
    QTimer m_timer;
};
} // namespace

// Runs once before all the test slots. It redirects QSettings into m_settings, so that every
// QSettings() made later in the tests reads and writes there.
void TestFtpManager::initTestCase()
{
    AppIdentity::apply();
    // The time limits of the tests, away from the user's settings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
    // Both the native and the INI format are redirected, so the redirection holds whichever format
    // a QSettings object uses.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings.path());
    // Removes any value in the redirected location, so the tests start from default settings.
    QSettings().clear();
}

// Shows the manager with the two locations. It checks that the first row is current and fills the
// fields, and that choosing the second row refills them from that location.
void TestFtpManager::showsFirstLocation()
{
    Locations initial = twoLocations();
    // The store wraps the list that the manager is lent; the tests read the results back through
    // store.locations().
    FtpLocationStore store(initial);
    FtpManager manager;
    manager.setStore(&store);
    manager.show();
    QCOMPARE(manager.windowTitle(), QStringLiteral("FTP Location Manager"));
    auto* list = widget<QListWidget>(manager, "ftpListWidget");
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(1)->text(), QStringLiteral("Work"));
    // Row 0 is made current by show, with nothing clicked.
    QCOMPARE(list->currentRow(), 0);
    QCOMPARE(widget<QLineEdit>(manager, "edLocationName")->text(), QStringLiteral("Home"));
    QCOMPARE(widget<QLineEdit>(manager, "edFtp")->text(), QStringLiteral("home.example"));
    QCOMPARE(widget<QLineEdit>(manager, "edPort")->text(), QStringLiteral("21"));
    QCOMPARE(widget<QLineEdit>(manager, "edUser")->text(), QStringLiteral("me"));
    // Never the stored password: an empty field with a hint that one is stored.
    QCOMPARE(widget<QLineEdit>(manager, "edPassw")->text(), QString());
    QVERIFY(!widget<QLineEdit>(manager, "edPassw")->placeholderText().isEmpty());
    QCOMPARE(widget<QLineEdit>(manager, "edPassw")->echoMode(), QLineEdit::Password);
    auto* passive = widget<QCheckBox>(manager, "cbPassive");
    // Passive mode is shown as set but cannot be changed.
    QVERIFY(passive->isChecked() && !passive->isEnabled());

    // Changing the row alone, with no button, must load the other location's values into the
    // fields.
    list->setCurrentRow(1);
    QCOMPARE(widget<QLineEdit>(manager, "edPort")->text(), QStringLiteral("2121"));
    QCOMPARE(widget<QLineEdit>(manager, "edLocationName")->text(), QStringLiteral("Work"));
}

void TestFtpManager::edits_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");

    // With nothing typed, closing must change nothing, and the stored password must stay even
    // though the empty password field never showed it.
    QTest::newRow("nothing typed keeps all") << QString() << QString() << "Home"
                                             << "home.example" << 21 << "me"
                                             << "home pw";
    QTest::newRow("scheme prefix in any case") << "edFtp"
                                               << "  FTP://Files.Example.org "
                                               << "Home"
                                               << "files.example.org" << 21 << "me"
                                               << "home pw";
    QTest::newRow("port that is no number") << "edPort"
                                            << "abc"
                                            << "Home"
                                            << "home.example" << 21 << "me"
                                            << "home pw";
    QTest::newRow("port") << "edPort"
                          << "2100"
                          << "Home"
                          << "home.example" << 2100 << "me"
                          << "home pw";
    QTest::newRow("blank name is ignored") << "edLocationName"
                                           << "   "
                                           << "Home"
                                           << "home.example" << 21 << "me"
                                           << "home pw";
    // A name that is not blank is kept exactly as typed, surrounding spaces included, while a name
    // of spaces only is dropped.
    QTest::newRow("name kept untrimmed") << "edLocationName"
                                         << " Cottage "
                                         << " Cottage "
                                         << "home.example" << 21 << "me"
                                         << "home pw";
    QTest::newRow("user") << "edUser"
                          << "someone@home"
                          << "Home"
                          << "home.example" << 21 << "someone@home"
                          << "home pw";
    // A password holding '@', ':' and '/' must come back unchanged after encryption and its trip
    // through the URL.
    QTest::newRow("new password") << "edPassw"
                                  << "p@ss:w/rd"
                                  << "Home"
                                  << "home.example" << 21 << "me"
                                  << "p@ss:w/rd";
    // An empty typed password clears the stored one, so decrypt gives an empty string.
    QTest::newRow("password cleared") << "edPassw" << QString() << "Home"
                                      << "home.example" << 21 << "me" << QString();
}

// Clicking Close writes the fields back into the lent list. The test then checks the first
// location field by field, the list row's text, and that the second location is untouched.
void TestFtpManager::edits()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, name);
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(QString, user);
    QFETCH(QString, password);

    Locations initial = twoLocations();
    FtpLocationStore store(initial);
    Locations& locations = store.locations();
    FtpManager manager;
    manager.setStore(&store);
    manager.show();
    if (!field.isEmpty())
        type(manager, field.toLatin1().constData(), typed);
    widget<QPushButton>(manager, "btnClose")->click();

    QCOMPARE(locations.size(), 2);
    const FtpLocation& edited = locations.first();
    QCOMPARE(edited.name, name);
    QCOMPARE(edited.url.host(), host);
    QCOMPARE(edited.url.port(), port);
    QCOMPARE(edited.url.userName(), user);
    // The URL holds the password enciphered, and decrypt turns it back into the typed text for
    // comparison.
    QCOMPARE(decrypt(edited.url.password(QUrl::FullyDecoded)), password);
    QVERIFY(edited.passive);
    QCOMPARE(widget<QListWidget>(manager, "ftpListWidget")->item(0)->text(), name);
    // The other location is left as it was.
    QCOMPARE(locations.at(1).url, twoLocations().at(1).url);
}

// A new location is kept only when a host was typed. A missing name falls back to "New location".
void TestFtpManager::newLocation_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("kept");

    QTest::newRow("complete") << "Third"
                              << "third.example" << true;
    QTest::newRow("default name, host typed") << QString() << "third.example" << true;
    QTest::newRow("no host") << "Third" << QString() << false;
}

void TestFtpManager::newLocation()
{
    QFETCH(QString, name);
    QFETCH(QString, host);
    QFETCH(bool, kept);

    // Each row runs twice. The first pass commits the new location through Close and the second by
    // choosing another row, and both must keep or drop it in the same way.
    for (const bool moveAway : {false, true}) {
        Locations initial = twoLocations();
        FtpLocationStore store(initial);
        Locations& locations = store.locations();
        FtpManager manager;
        manager.setStore(&store);
        manager.show();
        auto* list = widget<QListWidget>(manager, "ftpListWidget");
        // New appends a third row, makes it current, and fills in the default name and port 21.
        widget<QPushButton>(manager, "btnNewFtp")->click();
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->currentRow(), 2);
        QCOMPARE(widget<QLineEdit>(manager, "edLocationName")->text(),
                 QStringLiteral("New location"));
        QCOMPARE(widget<QLineEdit>(manager, "edPort")->text(), QStringLiteral("21"));
        if (!name.isEmpty())
            type(manager, "edLocationName", name);
        if (!host.isEmpty())
            type(manager, "edFtp", host);
        // A password is typed in every case, so a kept location must decrypt to "secret".
        type(manager, "edPassw", QStringLiteral("secret"));
        if (moveAway)
            list->setCurrentRow(0);
        else
            widget<QPushButton>(manager, "btnClose")->click();

        // In the "no host" row the unfinished location disappears from both the lent list and the
        // list widget, whichever way it was left.
        QCOMPARE(locations.size(), kept ? 3 : 2);
        QCOMPARE(list->count(), kept ? 3 : 2);
        if (kept) {
            const FtpLocation& added = locations.last();
            QCOMPARE(added.name, name.isEmpty() ? QStringLiteral("New location") : name);
            QCOMPARE(added.url.host(), host);
            QCOMPARE(added.url.port(), 21);
            QCOMPARE(decrypt(added.url.password(QUrl::FullyDecoded)), QStringLiteral("secret"));
            QCOMPARE(list->item(2)->text(), added.name);
        }
        // Moving away shows the chosen row's location, untouched.
        if (moveAway) {
            QCOMPARE(widget<QLineEdit>(manager, "edLocationName")->text(), QStringLiteral("Home"));
            // The first location's fields are only shown, not written back; the URL comparison
            // relies on twoLocations returning the same enciphered value.
            QCOMPARE(locations.first().url, twoLocations().first().url);
        }
    }
}

// newLocation chooses between editing the first stored location and a fresh one with a host typed.
// password is what the edited location must decrypt to after Close.
void TestFtpManager::passwordField_data()
{
    QTest::addColumn<bool>("newLocation");
    QTest::addColumn<QString>("typed"); // after a click into the field
    QTest::addColumn<bool>("erase"); // Backspace after typing
    QTest::addColumn<QString>("password");

    QTest::newRow("new location") << true << "secret" << false << "secret";
    QTest::newRow("stored, typed over") << false << "other" << false << "other";
    // Nothing typed into the empty field keeps the stored password.
    QTest::newRow("stored, untouched") << false << QString() << false << "home pw";
    // A Backspace in the empty field, with nothing typed, is how a stored password is removed.
    QTest::newRow("stored, erased") << false << QString() << true << QString();
    QTest::newRow("stored, typed and erased") << false << "x" << true << QString();
}

// As a user does it: a click into the field, keys typed where the click put
// the cursor.
void TestFtpManager::passwordField()
{
    QFETCH(bool, newLocation);
    QFETCH(QString, typed);
    QFETCH(bool, erase);
    QFETCH(QString, password);

    Locations initial = twoLocations();
    FtpLocationStore store(initial);
    Locations& locations = store.locations();
    FtpManager manager;
    manager.setStore(&store);
    manager.show();
    // The mouse click is placed at the field's centre, so the window is first waited for until it
    // is shown on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&manager));
    if (newLocation) {
        widget<QPushButton>(manager, "btnNewFtp")->click();
        type(manager, "edFtp", QStringLiteral("third.example"));
    }
    auto* field = widget<QLineEdit>(manager, "edPassw");
    QCOMPARE(field->text(), QString());
    // A hint is shown only when a password is stored. A fresh location has none, so an empty hint
    // goes with newLocation being true.
    QCOMPARE(field->placeholderText().isEmpty(), newLocation);
    QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, field->rect().center());
    QTest::keyClicks(field, typed);
    QCOMPARE(field->text(), typed);
    if (erase) {
        // At least one Backspace is sent. For "stored, erased" nothing was typed, so one Backspace
        // is pressed on the empty field. For "typed and erased" the one typed character is
        // removed, and the same Backspace also drops the stored password.
        for (int i = 0; i < qMax(1, typed.size()); ++i)
            QTest::keyClick(field, Qt::Key_Backspace);
        // Once the field has been erased, the hint that a password is stored must go away.
        QVERIFY(field->placeholderText().isEmpty());
    }
    widget<QPushButton>(manager, "btnClose")->click();

    QCOMPARE(locations.size(), newLocation ? 3 : 2);
    const FtpLocation& edited = newLocation ? locations.last() : locations.first();
    QCOMPARE(decrypt(edited.url.password(QUrl::FullyDecoded)), password);
}

// Delete removes the current row (Home), and Work becomes the only location. Close must then not
// write the fields, which were showing Home, into Work.
void TestFtpManager::deleteLocation()
{
    Locations initial = twoLocations();
    FtpLocationStore store(initial);
    Locations& locations = store.locations();
    FtpManager manager;
    manager.setStore(&store);
    manager.show();
    widget<QPushButton>(manager, "btnDeleteFtp")->click();
    QCOMPARE(locations.size(), 1);
    QCOMPARE(locations.first().name, QStringLiteral("Work"));
    auto* list = widget<QListWidget>(manager, "ftpListWidget");
    QCOMPARE(list->count(), 1);
    widget<QPushButton>(manager, "btnClose")->click();
    // The remaining location was not overwritten by the deleted one.
    QCOMPARE(locations.size(), 1);
    QCOMPARE(locations.first().url, twoLocations().at(1).url);
}

// With an empty list, the fields still show defaults and accept typing. Close adds nothing,
// though, because no location is current; only New creates one.
void TestFtpManager::emptyListSavesNothing()
{
    Locations initial;
    FtpLocationStore store(initial);
    Locations& locations = store.locations();
    FtpManager manager;
    manager.setStore(&store);
    manager.show();
    QCOMPARE(widget<QLineEdit>(manager, "edPort")->text(), QStringLiteral("21"));
    type(manager, "edFtp", QStringLiteral("typed.example"));
    widget<QPushButton>(manager, "btnClose")->click();
    QVERIFY(locations.isEmpty());
}

// message is a prefix, since what follows it, such as the server's reply after "Login failed:", is
// not compared. The dialog title is checked separately.
void TestFtpManager::testLocation_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("serverRunning");
    QTest::addColumn<QFtp::Encryption>("encryption");
    QTest::addColumn<QString>("message");

    QTest::newRow("right password")
        << "s3cret pass" << true << QFtp::TlsWhenOffered << "Connection ok";
    QTest::newRow("wrong password") << "wrong" << true << QFtp::TlsWhenOffered
                                    << "Unable to connect to the FTP server\nLogin failed:\n";
    QTest::newRow("nobody listens") << "s3cret pass" << false << QFtp::TlsWhenOffered
                                    << "Unable to connect to the FTP server\n";
    QTest::newRow("TLS required, the server has none")
        << "s3cret pass" << true << QFtp::RequireTls
        << "Unable to connect to the FTP server\nConnecting to host failed:\nThe server "
           "127.0.0.1 does not offer TLS";
}

void TestFtpManager::testLocation()
{
    QFETCH(QString, password);
    QFETCH(bool, serverRunning);
    QFETCH(QFtp::Encryption, encryption);
    QFETCH(QString, message);

    FtpServerFixture server;
    // Stays 0 until a running server or the closed listener provides a port.
    quint16 port = 0;
    if (serverRunning) {
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        port = server.port();
    } else {
        // The system picks a free local port. The listener closes at the end of this block, so a
        // connection to that port is refused.
        QTcpServer closed; // a free port that is closed again at once
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        port = closed.serverPort();
    }
    // The stored password differs from the server's. The right-password row only succeeds because
    // the test uses the typed field, and the final check shows that the typed password replaces
    // the stored one.
    Locations initial = {{QStringLiteral("Test"),
                          address(QStringLiteral("127.0.0.1"), port, server.user(),
                                  encrypt(QStringLiteral("stored, not tested"))),
                          true, encryption}};
    FtpLocationStore store(initial);
    Locations& locations = store.locations();
    FtpManager manager;
    manager.setStore(&store);
    manager.show();
    QCOMPARE(widget<QComboBox>(manager, "cbEncryption")->currentText(),
             encryption == QFtp::RequireTls ? QStringLiteral("Require TLS")
                                            : QStringLiteral("Use TLS when the server offers it"));
    // The fields are tested as typed.
    type(manager, "edPassw", password);

    // Created before the click, so the result box is caught and closed.
    MessageCatcher catcher;
    QSignalSpy finished(&manager, &FtpManager::testFinished);
    widget<QPushButton>(manager, "btnTestFtp")->click();
    // Waits up to 60 s, running the event loop, for the asynchronous test to report. The signal's
    // first argument is true on failure.
    QVERIFY(finished.wait(60000));
    QVERIFY2(catcher.text.startsWith(message), qPrintable(catcher.text));
    // The box names the server; a failure warns.
    QCOMPARE(catcher.title, QStringLiteral("127.0.0.1"));
    // Only "Connection ok" counts as success; every other message must come with a Warning icon
    // and a true failure flag.
    const bool failed = message != QLatin1String("Connection ok");
    QCOMPARE(catcher.icon, failed ? QMessageBox::Warning : QMessageBox::Information);
    QCOMPARE(finished.first().first().toBool(), failed);
    // A test keeps the location, and the typed password, enciphered.
    QCOMPARE(decrypt(locations.first().url.password(QUrl::FullyDecoded)), password);
}

// The server offers TLS with a self-signed certificate and the location requires TLS. The first
// test fails and asks about the certificate, the catcher answers Yes, and the manager records the
// fingerprint and tests once more, successfully.
void TestFtpManager::trustCertificateOfTlsServer()
{
    FtpServerFixture server;
    server.setTls(true);
    QVERIFY2(server.start(), qPrintable(server.errorString()));
    Locations initial = {{QStringLiteral("Own host"),
                          address(QStringLiteral("127.0.0.1"), server.port(), server.user(),
                                  encrypt(server.password())),
                          true, QFtp::RequireTls}};
    FtpLocationStore store(initial);
    Locations& locations = store.locations();
    FtpManager manager;
    manager.setStore(&store);
    manager.show();

    MessageCatcher catcher;
    QSignalSpy finished(&manager, &FtpManager::testFinished);
    widget<QPushButton>(manager, "btnTestFtp")->click();
    // The self-signed certificate fails the first test; the user trusts it
    // and the test runs again.
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, 60000);
    QCOMPARE(finished.at(0).first().toBool(), true);
    QCOMPARE(finished.at(1).first().toBool(), false);
    QCOMPARE(catcher.texts.size(), 2);
    QVERIFY2(catcher.texts.first().contains(server.certificateFingerprint()),
             qPrintable(catcher.texts.first()));
    QCOMPARE(catcher.texts.last(), QStringLiteral("Connection ok"));
    QCOMPARE(locations.first().trustedCertificate, server.certificateFingerprint());

    // Another server on the same location is another matter.
    type(manager, "edPort", QStringLiteral("2121"));
    widget<QPushButton>(manager, "btnClose")->click();
    QVERIFY(locations.first().trustedCertificate.isEmpty());
}

namespace {
// Points the user's SSH folder (~/.ssh) at the fixture's client folder
// while it lives.
class SshHome
{
public:
    // Saves HOME and points it at the parent of the fixture's SSH folder, so ~/.ssh resolves to
    // that folder. If sshFolder() is .../client/.ssh, HOME becomes .../client. The destructor puts
    // the saved value back when the object goes out of scope, so it also runs when a check returns
    // early.
    explicit SshHome(const SshdFixture& sshd)
        : m_home(qgetenv("HOME"))
    {
        qputenv("HOME", QFile::encodeName(QFileInfo(sshd.sshFolder()).path()));
    }
    ~SshHome() { qputenv("HOME", m_home); }

private:
    QByteArray m_home;
};
} // namespace

// What the protocol choice shows and what it changes in the location: the
// port follows the choice while it is the other protocol's default, and the
// FTP-only choices do not apply to SFTP.
void TestFtpManager::protocol_data()
{
    // chosen is the combo index, 0 for FTP and 1 for SFTP. savedPort is the expected port after
    // Close. A default port follows the protocol (21 becomes 22, 22 becomes 21), while another
    // port such as 2222 stays. trustKept is true only when the protocol does not change.
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("savedPort");
    QTest::addColumn<bool>("trustKept");

    QTest::newRow("FTP to SFTP") << "ftp" << 21 << 1 << "sftp://" << 22 << false;
    QTest::newRow("FTP on its own port to SFTP")
        << "ftp" << 2222 << 1 << "sftp://" << 2222 << false;
    QTest::newRow("SFTP to FTP") << "sftp" << 22 << 0 << "ftp://" << 21 << false;
    QTest::newRow("SFTP kept") << "sftp" << 2200 << 1 << "sftp://" << 2200 << true;
}

void TestFtpManager::protocol()
{
    QFETCH(QString, scheme);
    QFETCH(int, port);
    QFETCH(int, chosen);
    QFETCH(QString, prefix);
    QFETCH(int, savedPort);
    QFETCH(bool, trustKept);

    // Built as an FTP address and then given the row's scheme, so the password encoding matches
    // the other tests.
    QUrl url = address(QStringLiteral("files.example"), port, QStringLiteral("me"),
                       encrypt(QStringLiteral("pw")));
    url.setScheme(scheme);
    const QString trusted = QStringLiteral("SHA256:trusted-before");
    // Name, URL, passive, encryption and a trusted fingerprint. That fingerprint must be dropped
    // when the protocol changes.
    Locations initial = {{QStringLiteral("Site"), url, true, QFtp::RequireTls, trusted}};
    FtpLocationStore store(initial);
    FtpManager manager;
    manager.setStore(&store);
    manager.show();
    auto* protocol = widget<QComboBox>(manager, "cbProtocol");
    // The combo shows the location's scheme in upper case, "FTP" or "SFTP".
    QCOMPARE(protocol->currentText(), scheme.toUpper());
    QCOMPARE(widget<QLineEdit>(manager, "edPort")->text(), QString::number(port));

    // Picking an index runs the manager's reaction as a user's choice would. In "SFTP kept" the
    // index is already 1, so nothing changes and the trust survives.
    protocol->setCurrentIndex(chosen);
    const bool sftp = chosen == 1;
    QCOMPARE(widget<QLabel>(manager, "label_6")->text(), prefix);
    // TLS encryption is an FTP setting, so it is disabled for SFTP. The note about keys is enabled
    // only for SFTP.
    QCOMPARE(widget<QComboBox>(manager, "cbEncryption")->isEnabled(), !sftp);
    QCOMPARE(widget<QLabel>(manager, "lblKeyNote")->isEnabled(), sftp);
    QCOMPARE(widget<QPushButton>(manager, "btnTestFtp")->text(),
             sftp ? QStringLiteral("Test SFTP location") : QStringLiteral("Test FTP location"));
    QVERIFY(!widget<QCheckBox>(manager, "cbPassive")->isEnabled());
    // Typed as an address, with either scheme: the same server.
    type(manager, "edFtp", QStringLiteral("SFTP://Files.Example"));
    widget<QPushButton>(manager, "btnClose")->click();

    const FtpLocation& saved = store.locations().first();
    QCOMPARE(saved.url.scheme(), sftp ? QStringLiteral("sftp") : QStringLiteral("ftp"));
    QCOMPARE(saved.url.host(), QStringLiteral("files.example"));
    QCOMPARE(saved.url.port(), savedPort);
    QCOMPARE(decrypt(saved.url.password(QUrl::FullyDecoded)), QStringLiteral("pw"));
    // What was trusted was trusted for another server.
    QCOMPARE(saved.trustedCertificate, trustKept ? trusted : QString());
}

// The Test button on an SFTP location against a real sshd: by key or by
// password, an unknown host key offered for trust and then trusted, a
// changed key refused with a warning and nothing offered.
void TestFtpManager::testSftpLocation_data()
{
    // hostKey is one of "known" (recorded in known_hosts), "unknown", "changed" (recorded and then
    // replaced), and "changed, old trusted" (the old key only in the location's trust field, then
    // replaced). messages lists the expected start of each box in order. trusted says whether the
    // current key ends up saved in the location.
    QTest::addColumn<bool>("byPassword");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("hostKey");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("trusted");

    const QString failed = QStringLiteral("Unable to connect to the SFTP server\n");
    QTest::newRow("key") << false << QString() << "known" << QStringList {"Connection ok"} << false;
    QTest::newRow("password") << true << "s3cret pass"
                              << "known" << QStringList {"Connection ok"} << false;
    QTest::newRow("wrong password")
        << true << "wrong"
        << "known" << QStringList {failed + "Login failed: 127.0.0.1 refused the password"}
        << false;
    // The first box is a question carrying the fingerprint. The catcher answers Yes, and the
    // second test succeeds, so there are two boxes and two finished signals.
    QTest::newRow("unknown key, trusted")
        << false << QString() << "unknown"
        << QStringList {failed + "The host key of 127.0.0.1 is not known", "Connection ok"} << true;
    QTest::newRow("changed key") << false << QString() << "changed"
                                 << QStringList {failed +
                                                 "WARNING: the host key of 127.0.0.1 has changed"}
                                 << false;
    QTest::newRow("changed key, the old one trusted")
        << false << QString() << "changed, old trusted"
        << QStringList {failed + "WARNING: the host key of 127.0.0.1 is"} << false;
}

void TestFtpManager::testSftpLocation()
{
    QFETCH(bool, byPassword);
    QFETCH(QString, password);
    QFETCH(QString, hostKey);
    QFETCH(QStringList, messages);
    QFETCH(bool, trusted);
    // Skips before any fixture is created when the SSH server cannot be run.
    if (!SshdFixture::canRun())
        QSKIP("The SSH server of the tests needs root");

    SshdFixture sshd(byPassword ? SshdFixture::ByPassword : SshdFixture::ByKey);
    QVERIFY2(sshd.start(), qPrintable(sshd.errorString()));
    // Read before replaceHostKey, so the row "changed, old trusted" can store the old key in the
    // location and later check that it is still there.
    const QString oldKey = sshd.hostKeyFingerprint();
    // Known in known_hosts, or only trusted by the location.
    if (hostKey == QLatin1String("known") || hostKey == QLatin1String("changed"))
        QVERIFY(sshd.trustHostKey(true));
    // The restart makes sshd serve the new key, which then differs from the recorded one.
    if (hostKey.startsWith(QLatin1String("changed"))) {
        QVERIFY(sshd.replaceHostKey());
        QVERIFY2(sshd.restart(), qPrintable(sshd.errorString()));
    }
    // Kept until the end of the test, so known_hosts and the client key are read from the
    // fixture's folder during the test and on Close.
    const SshHome home(sshd);
    Locations initial = {
        sshd.location(QStringLiteral("Shell account"), QStringLiteral("stored"),
                      hostKey == QLatin1String("changed, old trusted") ? oldKey : QString())};
    FtpLocationStore store(initial);
    FtpManager manager;
    manager.setStore(&store);
    manager.show();
    QCOMPARE(widget<QComboBox>(manager, "cbProtocol")->currentText(), QStringLiteral("SFTP"));
    // In the key rows the password is empty, so the stored "stored" password is cleared and the
    // saved password later decrypts to an empty string.
    type(manager, "edPassw", password);

    MessageCatcher catcher;
    QSignalSpy finished(&manager, &FtpManager::testFinished);
    widget<QPushButton>(manager, "btnTestFtp")->click();
    // The box count is awaited on its own, since a finished signal and its box need not arrive at
    // the same time.
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), messages.size(), 60000);
    QTRY_COMPARE_WITH_TIMEOUT(catcher.texts.size(), messages.size(), 10000);
    for (int i = 0; i < messages.size(); ++i) {
        QVERIFY2(catcher.texts.at(i).startsWith(messages.at(i)), qPrintable(catcher.texts.at(i)));
        // Each expected message other than "Connection ok" must come with a true failure flag.
        QCOMPARE(finished.at(i).first().toBool(), messages.at(i) != QLatin1String("Connection ok"));
    }
    // A result names the server; the question about a key is the program's.
    if (catcher.icons.last() != QMessageBox::Question)
        QCOMPARE(catcher.title, QStringLiteral("127.0.0.1"));
    const bool changed = hostKey.startsWith(QLatin1String("changed"));
    if (changed)
        QCOMPARE(catcher.icons.first(), QMessageBox::Warning);
    if (hostKey == QLatin1String("unknown")) {
        QCOMPARE(catcher.icons.first(), QMessageBox::Question);
        QVERIFY(catcher.texts.first().contains(sshd.hostKeyFingerprint()));
    }
    // The Test button is enabled again once every test has finished.
    QVERIFY(widget<QPushButton>(manager, "btnTestFtp")->isEnabled());
    widget<QPushButton>(manager, "btnClose")->click();
    const FtpLocation& saved = store.locations().first();
    QCOMPARE(saved.url.scheme(), QStringLiteral("sftp"));
    QCOMPARE(decrypt(saved.url.password(QUrl::FullyDecoded)), password);
    // Without new trust, only "changed, old trusted" keeps a fingerprint (changed is true and
    // hostKey is not "changed"), and it keeps the old key. "changed" stores nothing.
    if (trusted)
        QCOMPARE(saved.trustedCertificate, sshd.hostKeyFingerprint());
    else
        QCOMPARE(saved.trustedCertificate,
                 changed && hostKey != QLatin1String("changed") ? oldKey : QString());
}

// A server that takes the connection and never answers: the window goes on
// while the test waits, and the test ends with the time limit.
void TestFtpManager::sftpTestKeepsWindowUsable()
{
    // Listens without ever accepting. The system still completes the TCP connection, so the client
    // connects but never receives a reply.
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    // A reply timeout of 1 s, set before the manager is made. The final message must mention "1
    // second", which ties it to this setting.
    QSettings().setValue(QStringLiteral("FtpReplyTimeout"), 1);
    TemporaryFolder home;
    const QByteArray oldHome = qgetenv("HOME");
    // An empty home folder, so no ~/.ssh of the real user is read during the test.
    qputenv("HOME", QFile::encodeName(home.path()));
    QUrl url = address(QStringLiteral("127.0.0.1"), silent.serverPort(), QStringLiteral("me"),
                       encrypt(QString()));
    url.setScheme(QStringLiteral("sftp"));
    Locations initial = {{QStringLiteral("Silent"), url, true}};
    FtpLocationStore store(initial);
    FtpManager manager;
    manager.setStore(&store);
    manager.show();

    MessageCatcher catcher;
    QSignalSpy finished(&manager, &FtpManager::testFinished);
    auto* test = widget<QPushButton>(manager, "btnTestFtp");
    test->click();
    // The click came back before the server could have answered; a second
    // test does not start while this one runs.
    QCOMPARE(finished.size(), 0);
    QVERIFY(!test->isEnabled());
    // A direct call while a test runs; the single finished signal checked at the end shows that it
    // started nothing.
    manager.testLocation();
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 30000);
    // The timeout and HOME are put back once the test has ended, so later code sees the defaults.
    QSettings().remove(QStringLiteral("FtpReplyTimeout"));
    qputenv("HOME", oldHome);
    QTRY_COMPARE_WITH_TIMEOUT(catcher.texts.size(), 1, 10000);
    QVERIFY2(catcher.text.startsWith(QLatin1String("Unable to connect to the SFTP server\n")),
             qPrintable(catcher.text));
    QVERIFY2(catcher.text.contains(QLatin1String("1 second")), qPrintable(catcher.text));
    QVERIFY(test->isEnabled());
    QCOMPARE(finished.size(), 1);
}

// Creates a QApplication, which the widgets need, and runs the private slots in their declared
// order.
QTEST_MAIN(TestFtpManager)
#include "tst_ftpmanager.moc"
