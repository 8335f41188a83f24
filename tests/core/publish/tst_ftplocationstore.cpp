// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/ftplocationstore.h"
#include "publish/passwordcipher.h"
#include "util/appidentity.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Checks that a list of FTP locations given to FtpLocationStore and saved reads back unchanged
// through a fresh store, that saving a shorter list leaves no old array entries in the settings,
// and that find matches names exactly. Every test reads and writes user-scope QSettings, which
// initTestCase redirects into a temporary folder and init empties before each test, so a test sees
// only what it saved itself. This helper builds each entry with its password already passed
// through encrypt, which is the form the store is given.
FtpLocation location(const QString& name, const QString& host, int port, const QString& user,
                     const QString& password, const QString& scheme = QStringLiteral("ftp"))
{
    FtpLocation made;
    made.name = name;
    made.url.setScheme(scheme);
    made.url.setHost(host);
    made.url.setPort(port);
    made.url.setUserName(user);
    // An empty password stays unset rather than encrypted, so the anonymous and odd-port entries
    // carry no password at all.
    made.url.setPassword(password.isEmpty() ? QString() : encrypt(password), QUrl::DecodedMode);
    return made;
}
} // namespace

// The saved FTP locations, as the publish dialog, the location manager and
// the command line share them through the settings.
class TestFtpLocationStore : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void savedLocationsComeBack();
    void shorterListLeavesNothingBehind();
    void findsByExactName();

private:
    QTemporaryDir m_settings;
};

void TestFtpLocationStore::initTestCase()
{
    AppIdentity::apply();
    QVERIFY(m_settings.isValid());
    // The path is redirected before any QSettings object is made, so neither saving nor clearing
    // touches the user's real settings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
}

void TestFtpLocationStore::init()
{
    // Each test starts from empty settings; without this, locations saved by an earlier test would
    // be read back by the next.
    QSettings().clear();
}

void TestFtpLocationStore::savedLocationsComeBack()
{
    // SFTP on FTP's port and on its own: each protocol has its default.
    QList<FtpLocation> locations {
        location("Home", "home.example", 21, "me", "home pw"),
        location("Anonymous", "anon.example", 2121, QString(), {}),
        location("Shell", "shell.example", 22, "me", "ssh pw", QStringLiteral("sftp")),
        location("Odd port", "odd.example", 21, "me", {}, QStringLiteral("sftp"))};
    // Non-default encryption and certificate values on some entries make the per-field comparisons
    // below catch a field that is not saved or not loaded.
    locations[0].encryption = QFtp::PlainFtp;
    locations[1].trustedCertificate = QString(64, QLatin1Char('A'));
    locations[2].trustedCertificate =
        QStringLiteral("SHA256:") + QString(42, QLatin1Char('b')) + QLatin1Char('A');
    FtpLocationStore(locations).save();

    // A store built with no list reads back what the save above wrote.
    const FtpLocationStore store;
    QCOMPARE(store.locations().size(), locations.size());
    for (int i = 0; i < locations.size(); ++i) {
        QCOMPARE(store.locations().at(i).name, locations.at(i).name);
        QCOMPARE(store.locations().at(i).url, locations.at(i).url);
        QCOMPARE(store.locations().at(i).encryption, locations.at(i).encryption);
        QCOMPARE(store.locations().at(i).trustedCertificate, locations.at(i).trustedCertificate);
    }
    // The URL keeps the encrypted password; decrypting it after the round trip gives the original
    // text.
    QCOMPARE(decrypt(store.locations().at(0).url.password(QUrl::FullyDecoded)),
             QStringLiteral("home pw"));
}

void TestFtpLocationStore::shorterListLeavesNothingBehind()
{
    FtpLocationStore({location("One", "one.example", 21, "a", "1"),
                      location("Two", "two.example", 2121, "b", "2")})
        .save();
    // Non-const, so locations() can be edited in place before saving again.
    FtpLocationStore store;
    store.locations().removeFirst();
    store.save();

    QSettings settings;
    // beginReadArray returns the saved size: 1 after the shorter save, not the 2 written first.
    QCOMPARE(settings.beginReadArray(QStringLiteral("FtpList")), 1);
    settings.endArray();
    // QSettings arrays count from 1, so index 2 held the second location of the first save; it
    // must be gone, not merely beyond the new size.
    QVERIFY(!settings.contains(QStringLiteral("FtpList/2/Host")));
    // The entry that remains is the former second one, now first.
    QCOMPARE(FtpLocationStore().locations().at(0).url.host(), QStringLiteral("two.example"));
}

void TestFtpLocationStore::findsByExactName()
{
    const FtpLocationStore store({location("Site", "site.example", 21, "a", "1"),
                                  location("Site", "second.example", 21, "b", "2")});
    // With two locations of the same name, find returns the first in list order.
    QCOMPARE(store.find(QStringLiteral("Site"))->url.host(), QStringLiteral("site.example"));
    // Matching is case-sensitive: a lower-case name finds nothing, and neither does an empty one;
    // both give a null pointer.
    QCOMPARE(store.find(QStringLiteral("site")), nullptr);
    QCOMPARE(store.find(QString()), nullptr);
}

QTEST_GUILESS_MAIN(TestFtpLocationStore)
#include "tst_ftplocationstore.moc"
