// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ftpmanager.h"
#include "ftpserverfixture.h"
#include "publish/passwordcipher.h"
#include "util/appidentity.h"
#include "widgetlookup.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

using Locations = QList<FtpLocation>;

// The FTP location manager offscreen: what it shows, what it writes back into
// the list it is lent, and the location test against a real FTP server.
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
};

namespace {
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
    MessageCatcher()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                text = box->text();
                title = box->windowTitle();
                icon = box->icon();
                texts << text;
                if (QAbstractButton* yes = box->button(QMessageBox::Yes))
                    yes->click();
                else
                    box->accept();
            }
        });
        m_timer.start(20);
    }
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList texts;

private:
    QTimer m_timer;
};
} // namespace

void TestFtpManager::initTestCase()
{
    AppIdentity::apply();
}

void TestFtpManager::showsFirstLocation()
{
    Locations initial = twoLocations();
    FtpLocationStore store(initial);
    Locations& locations = store.locations();
    FtpManager manager;
    manager.setStore(&store);
    manager.show();
    QCOMPARE(manager.windowTitle(), QStringLiteral("FTP Location Manager"));
    auto* list = widget<QListWidget>(manager, "ftpListWidget");
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(1)->text(), QStringLiteral("Work"));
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
    QVERIFY(passive->isChecked() && !passive->isEnabled());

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
    QTest::newRow("new password") << "edPassw"
                                  << "p@ss:w/rd"
                                  << "Home"
                                  << "home.example" << 21 << "me"
                                  << "p@ss:w/rd";
    QTest::newRow("password cleared") << "edPassw" << QString() << "Home"
                                      << "home.example" << 21 << "me" << QString();
}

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
    QCOMPARE(decrypt(edited.url.password(QUrl::FullyDecoded)), password);
    QVERIFY(edited.passive);
    QCOMPARE(widget<QListWidget>(manager, "ftpListWidget")->item(0)->text(), name);
    // The other location is left as it was.
    QCOMPARE(locations.at(1).url, twoLocations().at(1).url);
}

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

    for (const bool moveAway : {false, true}) {
        Locations initial = twoLocations();
        FtpLocationStore store(initial);
        Locations& locations = store.locations();
        FtpManager manager;
        manager.setStore(&store);
        manager.show();
        auto* list = widget<QListWidget>(manager, "ftpListWidget");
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
        type(manager, "edPassw", QStringLiteral("secret"));
        if (moveAway)
            list->setCurrentRow(0);
        else
            widget<QPushButton>(manager, "btnClose")->click();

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
            QCOMPARE(locations.first().url, twoLocations().first().url);
        }
    }
}

void TestFtpManager::passwordField_data()
{
    QTest::addColumn<bool>("newLocation");
    QTest::addColumn<QString>("typed"); // after a click into the field
    QTest::addColumn<bool>("erase"); // Backspace after typing
    QTest::addColumn<QString>("password");

    QTest::newRow("new location") << true << "secret" << false << "secret";
    QTest::newRow("stored, typed over") << false << "other" << false << "other";
    QTest::newRow("stored, untouched") << false << QString() << false << "home pw";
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
    QVERIFY(QTest::qWaitForWindowExposed(&manager));
    if (newLocation) {
        widget<QPushButton>(manager, "btnNewFtp")->click();
        type(manager, "edFtp", QStringLiteral("third.example"));
    }
    auto* field = widget<QLineEdit>(manager, "edPassw");
    QCOMPARE(field->text(), QString());
    QCOMPARE(field->placeholderText().isEmpty(), newLocation);
    QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, field->rect().center());
    QTest::keyClicks(field, typed);
    QCOMPARE(field->text(), typed);
    if (erase) {
        for (int i = 0; i < qMax(1, typed.size()); ++i)
            QTest::keyClick(field, Qt::Key_Backspace);
        QVERIFY(field->placeholderText().isEmpty());
    }
    widget<QPushButton>(manager, "btnClose")->click();

    QCOMPARE(locations.size(), newLocation ? 3 : 2);
    const FtpLocation& edited = newLocation ? locations.last() : locations.first();
    QCOMPARE(decrypt(edited.url.password(QUrl::FullyDecoded)), password);
}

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
    quint16 port = 0;
    if (serverRunning) {
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        port = server.port();
    } else {
        QTcpServer closed; // a free port that is closed again at once
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        port = closed.serverPort();
    }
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

    MessageCatcher catcher;
    QSignalSpy finished(&manager, &FtpManager::testFinished);
    widget<QPushButton>(manager, "btnTestFtp")->click();
    QVERIFY(finished.wait(60000));
    QVERIFY2(catcher.text.startsWith(message), qPrintable(catcher.text));
    // The box names the server; a failure warns.
    QCOMPARE(catcher.title, QStringLiteral("127.0.0.1"));
    const bool failed = message != QLatin1String("Connection ok");
    QCOMPARE(catcher.icon, failed ? QMessageBox::Warning : QMessageBox::Information);
    QCOMPARE(finished.first().first().toBool(), failed);
    // A test keeps the location, and the typed password, enciphered.
    QCOMPARE(decrypt(locations.first().url.password(QUrl::FullyDecoded)), password);
}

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

QTEST_MAIN(TestFtpManager)
#include "tst_ftpmanager.moc"
