// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ftpmanager.h"
#include "project/projectsettings.h"
#include "publish/passwordcipher.h"
#include "publishdlg.h"
#include "temporaryfolder.h"
#include "util/appidentity.h"
#include "widgetlookup.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

using Parameters = QMap<QString, QVariant>;

// The publish dialog offscreen, with the settings store in a temporary
// folder: defaults, the recent lists and FTP locations in the settings, the
// enabling rules and what it writes into the publish parameters.
class TestPublishDlg : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs initTestCase once before all the tests, and init before each one.
    void initTestCase();
    void init();
    void firstPublishShowsDefaults();
    void recentListsLoad();
    void enablingRules();
    void displayParameters_data();
    void displayParameters();
    void saveParameters_data();
    void saveParameters();
    void acceptPutsUsedTextsFirst();
    void pageNameProposal_data();
    void pageNameProposal();
    void addedLocationIsChosen();
    void locationsSaveAndLoad();
    void encryptionChoiceSaveAndLoad();
    void settingsNeverHoldAPasswordInClear();

private:
    // The path of the file behind the settings store, read raw to check what reaches the disk.
    QString settingsFile() const;
    // The temporary folder that holds the settings store for the whole run.
    TemporaryFolder m_settings;
};

namespace {
// The folder the dialog must offer by default: a subfolder of the documents location, joined with
// the platform's native separator.
QString defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QDir::separator() +
        QStringLiteral("TovaLumen");
}

// Builds an ftp URL from its parts, with the password placed in the URL as given.
QUrl address(const QString& host, int port, const QString& user, const QString& password)
{
    QUrl url;
    url.setScheme(QStringLiteral("ftp"));
    url.setHost(host);
    url.setPort(port);
    url.setUserName(user);
    url.setPassword(password);
    return url;
}

// Writes the FtpList array in the form the dialog reads, so a test can fill the store before it
// constructs the dialog.
void storeLocations(const QList<FtpLocation>& locations)
{
    QSettings settings;
    settings.beginWriteArray(QStringLiteral("FtpList"), locations.size());
    for (int i = 0; i < locations.size(); ++i) {
        settings.setArrayIndex(i);
        settings.setValue(QStringLiteral("Name"), locations[i].name);
        settings.setValue(QStringLiteral("Host"), locations[i].url.host());
        // Port 21 is not written; locationsSaveAndLoad expects a missing Port to be read back as
        // 21.
        if (locations[i].url.port() != 21)
            settings.setValue(QStringLiteral("Port"), locations[i].url.port());
        settings.setValue(QStringLiteral("User"), locations[i].url.userName());
        settings.setValue(QStringLiteral("Password"), locations[i].url.password());
        // Passive mode is written as 1 for every location.
        settings.setValue(QStringLiteral("Passive"), 1);
    }
    settings.endArray();
}

// Two locations, one on port 21 and one on port 2121. Their password strings are used only as
// opaque values, and the second URL is also looked up by address in displayParameters.
const QList<FtpLocation> TWO_LOCATIONS = {
    {QStringLiteral("Home"), address("home.example", 21, "me", "c2VjcmV0"), true},
    {QStringLiteral("Work"), address("work.example", 2121, "boss", "d29yaw=="), true},
};
} // namespace

void TestPublishDlg::initTestCase()
{
    // The application identity is set before any QSettings is made, so default-constructed
    // QSettings objects all open the same store.
    AppIdentity::apply();
    QVERIFY(m_settings.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
    // Both native and INI user-scope paths point into the temporary folder, so no test reads or
    // writes the user's real settings.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings.path());
}

void TestPublishDlg::init()
{
    // Every test starts from an empty store; clear removes every key in it.
    QSettings().clear();
}

QString TestPublishDlg::settingsFile() const
{
    return QSettings().fileName();
}

void TestPublishDlg::firstPublishShowsDefaults()
{
    PublishDlg dialog;
    Parameters parameters;
    // An empty parameter map is treated as a first publish.
    dialog.setParameters(&parameters);
    QVERIFY(widget<QRadioButton>(dialog, "rbPublishToFolder")->isChecked());
    QCOMPARE(widget<QComboBox>(dialog, "edPublishFolder")->currentText(), defaultFolder());
    QCOMPARE(widget<QLineEdit>(dialog, "edIndexName")->text(), QStringLiteral("tlm.html"));
    QVERIFY(widget<QCheckBox>(dialog, "cbOpenAfterPublish")->isChecked());
    // With no FtpList stored, the location box is empty.
    QCOMPARE(widget<QComboBox>(dialog, "cbFtp")->count(), 0);
    QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
}

void TestPublishDlg::recentListsLoad()
{
    {
        QSettings settings;
        settings.setValue(QStringLiteral("RecentPublish/0"), QStringLiteral("/srv/one"));
        settings.setValue(QStringLiteral("RecentPublish/1"), QStringLiteral("/srv/two"));
        // The list ends at the first gap.
        settings.setValue(QStringLiteral("RecentPublish/3"), QStringLiteral("/srv/four"));
        settings.setValue(QStringLiteral("RecentHtml/0"), QStringLiteral("/site/page.html"));
    }
    PublishDlg dialog;
    const auto* folders = widget<QComboBox>(dialog, "edPublishFolder");
    // Only entries 0 and 1 are loaded; /srv/four, which comes after the gap, is not read.
    QCOMPARE(folders->count(), 2);
    QCOMPARE(folders->currentText(), QStringLiteral("/srv/one"));
    QCOMPARE(folders->itemText(1), QStringLiteral("/srv/two"));
    QCOMPARE(widget<QComboBox>(dialog, "edPublishHTML")->currentText(),
             QStringLiteral("/site/page.html"));
}

void TestPublishDlg::enablingRules()
{
    PublishDlg dialog;
    const QStringList folderWidgets = {"edPublishFolder", "btnBrowseFolder"};
    const QStringList ftpWidgets = {"cbFtp", "btnFtpManager", "edFtpFolder"};
    const QStringList htmlWidgets = {"edPublishHTML", "btnBrowseHTML"};
    const auto enabled = [&dialog](const QStringList& names) {
        QList<bool> states;
        for (const QString& name : names)
            states.append(dialog.findChild<QWidget*>(name)->isEnabled());
        return states;
    };
    // The expected enabled states, one per widget in the name lists above.
    const QList<bool> on2 = {true, true}, off2 = {false, false};
    const QList<bool> on3 = {true, true, true}, off3 = {false, false, false};
    auto* index = widget<QLineEdit>(dialog, "edIndexName");
    auto* open = widget<QCheckBox>(dialog, "cbOpenAfterPublish");

    QCOMPARE(enabled(folderWidgets), on2);
    QCOMPARE(enabled(ftpWidgets), off3);
    QCOMPARE(enabled(htmlWidgets), off2);
    QVERIFY(index->isEnabled() && open->isEnabled());

    // Checking another radio button is enough to update the enabled states; the dialog does not
    // need to be shown.
    widget<QRadioButton>(dialog, "rbPublishToFtp")->setChecked(true);
    QCOMPARE(enabled(folderWidgets), off2);
    QCOMPARE(enabled(ftpWidgets), on3);
    QCOMPARE(enabled(htmlWidgets), off2);
    QVERIFY(index->isEnabled());
    QVERIFY(!open->isEnabled()); // nothing to open after an upload

    widget<QRadioButton>(dialog, "rbPublishToHTML")->setChecked(true);
    QCOMPARE(enabled(ftpWidgets), off3);
    QCOMPARE(enabled(htmlWidgets), on2);
    QVERIFY(!index->isEnabled()); // the page exists already
    QVERIFY(open->isEnabled());

    // Switching back to the folder method restores the first state.
    widget<QRadioButton>(dialog, "rbPublishToFolder")->setChecked(true);
    QCOMPARE(enabled(folderWidgets), on2);
    QCOMPARE(enabled(htmlWidgets), off2);
    QVERIFY(index->isEnabled() && open->isEnabled());
}

void TestPublishDlg::displayParameters_data()
{
    QTest::addColumn<Parameters>("parameters");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("location");
    QTest::addColumn<bool>("open");
    QTest::addColumn<QString>("index");

    // Each row gives the stored parameters, the radio button that must be checked, the text shown
    // in that method's box, the selected location index, the open check box and the index name.
    QTest::newRow("folder") << Parameters {{PUBLISH_TYPE, PUBLISH_TYPE_LOCAL},
                                           {PUBLISH_PATH, QStringLiteral("/srv/www")},
                                           {PUBLISH_PREVIEW, false},
                                           {PUBLISH_INDEX_FILE, QStringLiteral("v.html")}}
                            << "rbPublishToFolder"
                            << "/srv/www" << -1 << false << "v.html";
    // The server URL equals the second stored location, so index 1 is selected.
    QTest::newRow("ftp location found by its address")
        << Parameters {{PUBLISH_TYPE, PUBLISH_TYPE_FTP},
                       {PUBLISH_PATH, QStringLiteral("videos")},
                       {PUBLISH_FTP_SERVER, TWO_LOCATIONS[1].url}}
        << "rbPublishToFtp"
        << "videos" << 1 << true << "tlm.html";
    // Same host, port and user but a different password matches no stored location, so nothing is
    // selected (-1).
    QTest::newRow("ftp location edited since")
        << Parameters {{PUBLISH_TYPE, PUBLISH_TYPE_FTP},
                       {PUBLISH_PATH, QStringLiteral("videos")},
                       {PUBLISH_FTP_SERVER, address("work.example", 2121, "boss", "b2xk")}}
        << "rbPublishToFtp"
        << "videos" << -1 << true << "tlm.html";
    // An empty stored index name is not shown; the default name stays in the box.
    QTest::newRow("page") << Parameters {{PUBLISH_TYPE, PUBLISH_TYPE_HTML},
                                         {PUBLISH_HTML, QStringLiteral("/site/a.html")},
                                         {PUBLISH_PREVIEW, false},
                                         {PUBLISH_INDEX_FILE, QString()}}
                          << "rbPublishToHTML"
                          << "/site/a.html" << -1 << false << "tlm.html";
    // An unrecognised type leaves the folder method and the default folder, but the index name is
    // still taken from the parameters.
    QTest::newRow("unknown type keeps the defaults")
        << Parameters {{PUBLISH_TYPE, QStringLiteral("Mail")},
                       {PUBLISH_INDEX_FILE, QStringLiteral("x.htm")}}
        << "rbPublishToFolder" << defaultFolder() << -1 << true << "x.htm";
}

void TestPublishDlg::displayParameters()
{
    QFETCH(Parameters, parameters);
    QFETCH(QString, checked);
    QFETCH(QString, shown);
    QFETCH(int, location);
    QFETCH(bool, open);
    QFETCH(QString, index);

    // The locations are stored before the dialog is made, because the constructor reads them; the
    // count check confirms that both loaded.
    storeLocations(TWO_LOCATIONS);
    PublishDlg dialog;
    const auto* ftp = widget<QComboBox>(dialog, "cbFtp");
    QCOMPARE(ftp->count(), 2);
    dialog.setParameters(&parameters);
    QVERIFY(dialog.findChild<QRadioButton*>(checked)->isChecked());
    // Picks the box that belongs to the checked method.
    const QString text = checked == QLatin1String("rbPublishToFtp")
        ? widget<QLineEdit>(dialog, "edFtpFolder")->text()
        : checked == QLatin1String("rbPublishToHTML")
        ? widget<QComboBox>(dialog, "edPublishHTML")->currentText()
        : widget<QComboBox>(dialog, "edPublishFolder")->currentText();
    QCOMPARE(text, shown);
    QCOMPARE(ftp->currentIndex(), location);
    QCOMPARE(widget<QCheckBox>(dialog, "cbOpenAfterPublish")->isChecked(), open);
    QCOMPARE(widget<QLineEdit>(dialog, "edIndexName")->text(), index);
}

void TestPublishDlg::saveParameters_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("index");
    QTest::addColumn<int>("location");
    QTest::addColumn<Parameters>("expected");

    // The parameters the dialog starts from; each expected map is this map with the row's changes
    // laid over it.
    const Parameters before = {{PUBLISH_PREVIEW, true},
                               {PUBLISH_INDEX_FILE, QStringLiteral("old.html")},
                               {PUBLISH_FTP_SERVER, TWO_LOCATIONS[0].url}};
    // Keys present in changes replace those from before, and all other keys stay.
    const auto with = [&before](const Parameters& changes) {
        Parameters result = before;
        for (auto it = changes.cbegin(); it != changes.cend(); ++it)
            result.insert(it.key(), it.value());
        return result;
    };
    // Surrounding spaces are trimmed and backslashes become slashes; an index name of only spaces
    // falls back to the default.
    QTest::newRow("folder with backslashes, blank index")
        << "rbPublishToFolder"
        << "  C:\\Users\\me\\site  "
        << "   " << -1
        << with({{PUBLISH_TYPE, PUBLISH_TYPE_LOCAL},
                 {PUBLISH_PATH, QStringLiteral("C:/Users/me/site")},
                 {PUBLISH_PREVIEW, false},
                 {PUBLISH_INDEX_FILE, QStringLiteral("tlm.html")}});
    // An empty folder saves the default folder, written with slashes.
    QTest::newRow("empty folder: the default")
        << "rbPublishToFolder"
        << ""
        << " clip.html " << -1
        << with({{PUBLISH_TYPE, PUBLISH_TYPE_LOCAL},
                 {PUBLISH_PATH,
                  QString(defaultFolder()).replace(QLatin1Char('\\'), QLatin1Char('/'))},
                 {PUBLISH_PREVIEW, false},
                 {PUBLISH_INDEX_FILE, QStringLiteral("clip.html")}});
    Parameters ftpNoLocation = with({{PUBLISH_TYPE, PUBLISH_TYPE_FTP},
                                     {PUBLISH_PATH, QStringLiteral("www/videos")},
                                     {PUBLISH_INDEX_FILE, QStringLiteral("tlm.html")}});
    // With no location chosen, the server key inherited from before must be removed from the
    // result.
    ftpNoLocation.remove(PUBLISH_FTP_SERVER);
    // The typed folder is trimmed with slashes, and an empty index name saves the default.
    QTest::newRow("ftp without a location") << "rbPublishToFtp"
                                            << " www\\videos "
                                            << "" << -1 << ftpNoLocation;
    // Choosing location 1 stores its URL together with its encryption settings, and an empty FTP
    // folder is saved as an empty path.
    QTest::newRow("ftp with a location")
        << "rbPublishToFtp"
        << ""
        << "v.html" << 1
        << with({{PUBLISH_TYPE, PUBLISH_TYPE_FTP},
                 {PUBLISH_PATH, QString()},
                 {PUBLISH_FTP_SERVER, TWO_LOCATIONS[1].url},
                 // Stored before the choice existed.
                 {PUBLISH_FTP_ENCRYPTION, QStringLiteral("TlsWhenOffered")},
                 {PUBLISH_FTP_TRUSTED_CERTIFICATE, QString()},
                 {PUBLISH_INDEX_FILE, QStringLiteral("v.html")}});
    // The page method writes no index name, so old.html from before is kept.
    QTest::newRow("page keeps the index name")
        << "rbPublishToHTML"
        << " /site/about.html "
        << "ignored.html" << -1
        << with({{PUBLISH_TYPE, PUBLISH_TYPE_HTML},
                 {PUBLISH_HTML, QStringLiteral("/site/about.html")},
                 {PUBLISH_PREVIEW, false}});
}

void TestPublishDlg::saveParameters()
{
    QFETCH(QString, method);
    QFETCH(QString, typed);
    QFETCH(QString, index);
    QFETCH(int, location);
    QFETCH(Parameters, expected);

    storeLocations(TWO_LOCATIONS);
    PublishDlg dialog;
    Parameters parameters = {{PUBLISH_PREVIEW, true},
                             {PUBLISH_INDEX_FILE, QStringLiteral("old.html")},
                             {PUBLISH_FTP_SERVER, TWO_LOCATIONS[0].url}};
    dialog.setParameters(&parameters);
    dialog.findChild<QRadioButton*>(method)->setChecked(true);
    widget<QCheckBox>(dialog, "cbOpenAfterPublish")->setChecked(false);
    // Every box gets the same typed text, so only the box of the chosen method may reach the
    // parameters.
    widget<QComboBox>(dialog, "edPublishFolder")->setEditText(typed);
    widget<QComboBox>(dialog, "edPublishHTML")->setEditText(typed);
    widget<QLineEdit>(dialog, "edFtpFolder")->setText(typed);
    widget<QLineEdit>(dialog, "edIndexName")->setText(index);
    // An index of -1 leaves no location chosen.
    widget<QComboBox>(dialog, "cbFtp")->setCurrentIndex(location);
    // pushButton acts as the accept button; afterwards the result must be Accepted.
    widget<QPushButton>(dialog, "pushButton")->click();

    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(parameters, expected);
}

void TestPublishDlg::pageNameProposal_data()
{
    QTest::addColumn<QString>("stored"); // the video's page name from its last publish
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("typed"); // null: left as shown
    QTest::addColumn<QString>("saved");

    // A stored name wins over the proposal, a name left blank when accepting is replaced by the
    // proposal, and with neither the default index name is shown and saved.
    QTest::newRow("first publish") << QString() << "beach-day.html"
                                   << "beach-day.html" << QString() << "beach-day.html";
    QTest::newRow("the name chosen before stays") << "tlm.html"
                                                  << "beach-day.html"
                                                  << "tlm.html" << QString() << "tlm.html";
    QTest::newRow("a blank name is the proposal") << "tlm.html"
                                                  << "beach-day.html"
                                                  << "tlm.html"
                                                  << "  "
                                                  << "beach-day.html";
    QTest::newRow("nothing to propose")
        << QString() << QString() << "tlm.html" << QString() << "tlm.html";
}

void TestPublishDlg::pageNameProposal()
{
    QFETCH(QString, stored);
    QFETCH(QString, proposed);
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    QFETCH(QString, saved);

    PublishDlg dialog;
    Parameters parameters;
    if (!stored.isEmpty())
        parameters.insert(PUBLISH_INDEX_FILE, stored);
    // The proposal is set before setParameters, which is the call that fills the name box.
    dialog.setProposedPageName(proposed);
    dialog.setParameters(&parameters);
    auto* name = widget<QLineEdit>(dialog, "edIndexName");
    QCOMPARE(name->text(), shown);
    // A null typed value keeps the shown text; the spaces row is typed in as given.
    if (!typed.isNull())
        name->setText(typed);
    widget<QPushButton>(dialog, "pushButton")->click();
    QCOMPARE(parameters.value(PUBLISH_INDEX_FILE).toString(), saved);
}

void TestPublishDlg::addedLocationIsChosen()
{
    storeLocations(TWO_LOCATIONS);
    PublishDlg dialog;
    Parameters parameters;
    dialog.setParameters(&parameters);
    widget<QRadioButton>(dialog, "rbPublishToFtp")->setChecked(true);
    auto* ftp = widget<QComboBox>(dialog, "cbFtp");
    ftp->setCurrentIndex(0);
    bool added = false;
    // The FTP manager runs modally, so this zero-delay timer fires inside its event loop and
    // drives it; if no manager is active, added stays false and the check below fails.
    QTimer::singleShot(0, [&added] {
        auto* manager = qobject_cast<FtpManager*>(QApplication::activeModalWidget());
        if (!manager)
            return;
        widget<QPushButton>(*manager, "btnNewFtp")->click();
        auto* host = widget<QLineEdit>(*manager, "edFtp");
        host->setFocus();
        // A location created with New and given a host shows in the dialog under the name "New
        // location".
        QTest::keyClicks(host, QStringLiteral("third.example"));
        widget<QPushButton>(*manager, "btnClose")->click();
        added = true;
    });
    widget<QPushButton>(dialog, "btnFtpManager")->click();
    QVERIFY(added);
    QCOMPARE(ftp->count(), 3);
    // The added location is the third entry and becomes the current one.
    QCOMPARE(ftp->currentIndex(), 2);
    QCOMPARE(ftp->currentText(), QStringLiteral("New location"));

    // Only a new location moves the choice.
    ftp->setCurrentIndex(1);
    // Closing the manager without adding anything must keep the choice at index 1.
    QTimer::singleShot(0, [] {
        if (auto* manager = qobject_cast<FtpManager*>(QApplication::activeModalWidget()))
            widget<QPushButton>(*manager, "btnClose")->click();
    });
    widget<QPushButton>(dialog, "btnFtpManager")->click();
    QCOMPARE(ftp->currentIndex(), 1);
}

void TestPublishDlg::acceptPutsUsedTextsFirst()
{
    {
        QSettings settings;
        // Ten stored entries fill the recent-folder list.
        for (int i = 0; i < 10; ++i)
            settings.setValue(QStringLiteral("RecentPublish/%1").arg(i),
                              QStringLiteral("/srv/%1").arg(i));
    }
    {
        PublishDlg dialog;
        Parameters parameters;
        dialog.setParameters(&parameters);
        // A folder that is not in the list yet, typed in.
        widget<QComboBox>(dialog, "edPublishFolder")->setEditText(QStringLiteral("/srv/new"));
        dialog.accept();
        QCOMPARE(parameters.value(PUBLISH_PATH).toString(), QStringLiteral("/srv/new"));
    }
    {
        QSettings settings;
        QCOMPARE(settings.value(QStringLiteral("RecentPublish/0")).toString(),
                 QStringLiteral("/srv/new"));
        QCOMPARE(settings.value(QStringLiteral("RecentPublish/1")).toString(),
                 QStringLiteral("/srv/0"));
        // Still ten: the oldest went.
        QCOMPARE(settings.value(QStringLiteral("RecentPublish/9")).toString(),
                 QStringLiteral("/srv/8"));
        // The list is kept to ten entries, so the oldest, /srv/9, is dropped.
        QVERIFY(!settings.contains(QStringLiteral("RecentPublish/10")));
        // An unused, empty page box adds no entry that would end the list.
        QVERIFY(!settings.contains(QStringLiteral("RecentHtml/0")));
    }
    {
        // The same folder in other letter case is not added twice.
        PublishDlg dialog;
        // This differs from the stored /srv/3 only in letter case; it must move to the front
        // instead of being added a second time.
        widget<QComboBox>(dialog, "edPublishFolder")->setEditText(QStringLiteral("/SRV/3"));
        dialog.accept();
    }
    QSettings settings;
    QCOMPARE(settings.value(QStringLiteral("RecentPublish/0")).toString(),
             QStringLiteral("/SRV/3"));
    QStringList entries;
    for (int i = 0; i < 10; ++i)
        entries.append(settings.value(QStringLiteral("RecentPublish/%1").arg(i)).toString());
    // Exactly one of the ten entries matches /srv/3 when case is ignored.
    QCOMPARE(entries.filter(QStringLiteral("/srv/3"), Qt::CaseInsensitive).size(), 1);
}

void TestPublishDlg::locationsSaveAndLoad()
{
    // The first location has the default port and no user or password, so none of those keys
    // should be written back; the second location's stored password is the encrypted form of "pw".
    const QList<FtpLocation> locations = {
        {QStringLiteral("Default port, no user"), address("anon.example", 21, QString(), QString()),
         true},
        {QStringLiteral("Own port"), address("own.example", 2121, "me", encrypt("pw")), true},
    };
    storeLocations(locations); // with an empty "User" and "Password" for the first
    {
        // Rewritten by the dialog from what it read.
        PublishDlg dialog;
        // Constructing the dialog reads the list and writes it back.
        QCOMPARE(dialog.locations().size(), 2);
    }
    QSettings settings;
    QCOMPARE(settings.beginReadArray(QStringLiteral("FtpList")), 2);
    settings.setArrayIndex(0);
    QCOMPARE(settings.value(QStringLiteral("Host")).toString(), QStringLiteral("anon.example"));
    QVERIFY(!settings.contains(QStringLiteral("Port")));
    QVERIFY(!settings.contains(QStringLiteral("User")));
    // Empty values and the default port are left out of the rewritten entry.
    QVERIFY(!settings.contains(QStringLiteral("Password")));
    QCOMPARE(settings.value(QStringLiteral("Passive")).toInt(), 1);
    settings.setArrayIndex(1);
    QCOMPARE(settings.value(QStringLiteral("Port")).toInt(), 2121);
    QCOMPARE(settings.value(QStringLiteral("User")).toString(), QStringLiteral("me"));
    // The stored password decrypts back to the original text.
    QCOMPARE(decrypt(settings.value(QStringLiteral("Password")).toString()), QStringLiteral("pw"));
    settings.endArray();

    PublishDlg again;
    QCOMPARE(again.locations().size(), 2);
    // A missing Port reads back as 21.
    QCOMPARE(again.locations().at(0).url.port(), 21);
    QCOMPARE(again.locations().at(1).url, locations.at(1).url);
    QCOMPARE(again.locations().at(1).name, QStringLiteral("Own port"));
}

void TestPublishDlg::encryptionChoiceSaveAndLoad()
{
    QString fingerprint = QStringLiteral("AB");
    // 32 groups of AB separated by colons.
    for (int i = 1; i < 32; ++i)
        fingerprint += QStringLiteral(":AB");
    storeLocations(TWO_LOCATIONS);
    {
        QSettings settings;
        // Only Encryption at index 1 is set here; an array size of 2 keeps both entries.
        settings.beginWriteArray(QStringLiteral("FtpList"), 2);
        settings.setArrayIndex(1);
        settings.setValue(QStringLiteral("Encryption"), QStringLiteral("Plain"));
        settings.endArray();
    }
    {
        PublishDlg dialog;
        // A location without an Encryption key reads as TlsWhenOffered.
        QCOMPARE(dialog.locations().at(0).encryption, QFtp::TlsWhenOffered);
        QCOMPARE(dialog.locations().at(1).encryption, QFtp::PlainFtp);
        QVERIFY(dialog.locations().at(0).trustedCertificate.isEmpty());
    }
    QSettings settings;
    settings.beginReadArray(QStringLiteral("FtpList"));
    settings.setArrayIndex(0);
    // Written out now, and no certificate key without a certificate.
    QCOMPARE(settings.value(QStringLiteral("Encryption")).toString(),
             QStringLiteral("TlsWhenOffered"));
    QVERIFY(!settings.contains(QStringLiteral("TrustedCertificate")));
    settings.endArray();

    // Location 0 is then changed to require TLS with a trusted certificate, for a fresh dialog to
    // read.
    settings.beginWriteArray(QStringLiteral("FtpList"), 2);
    settings.setArrayIndex(0);
    settings.setValue(QStringLiteral("Encryption"), QStringLiteral("RequireTls"));
    settings.setValue(QStringLiteral("TrustedCertificate"), fingerprint);
    settings.endArray();
    // Writes the changes out before the next dialog reads the store.
    settings.sync();
    PublishDlg dialog;
    QCOMPARE(dialog.locations().at(0).encryption, QFtp::RequireTls);
    QCOMPARE(dialog.locations().at(0).trustedCertificate, fingerprint);
}

void TestPublishDlg::settingsNeverHoldAPasswordInClear()
{
    const QString password = QStringLiteral("Clear-Text-Password-42");
    Parameters parameters;
    {
        PublishDlg dialog;
        dialog.setParameters(&parameters);
        widget<QRadioButton>(dialog, "rbPublishToFtp")->setChecked(true);
        // The manager runs modally: fill in a new location from inside its loop.
        QTimer::singleShot(0, &dialog, [&dialog, &password] {
            // The manager is found as a child of the dialog.
            auto* manager = dialog.findChild<FtpManager*>();
            QVERIFY(manager && manager->isVisible());
            widget<QPushButton>(*manager, "btnNewFtp")->click();
            const auto type = [manager](const char* field, const QString& text) {
                auto* edit = widget<QLineEdit>(*manager, field);
                // selectAll makes the typed text replace whatever the field already holds.
                edit->selectAll();
                QTest::keyClicks(edit, text);
            };
            type("edLocationName", QStringLiteral("Site"));
            type("edFtp", QStringLiteral("ftp.example.org"));
            type("edUser", QStringLiteral("me"));
            type("edPassw", password);
            widget<QPushButton>(*manager, "btnClose")->click();
        });
        widget<QPushButton>(dialog, "btnFtpManager")->click();
        auto* ftp = widget<QComboBox>(dialog, "cbFtp");
        // Only the new location is listed, because the store was empty.
        QCOMPARE(ftp->count(), 1);
        ftp->setCurrentIndex(0);
        dialog.accept();
    }
    const QUrl server = parameters.value(PUBLISH_FTP_SERVER).toUrl();
    QCOMPARE(server.host(), QStringLiteral("ftp.example.org"));
    // A new location requires TLS unless the user chooses otherwise.
    QCOMPARE(parameters.value(PUBLISH_FTP_ENCRYPTION).toString(), QStringLiteral("RequireTls"));
    // The URL in the parameters carries the encrypted password, which decrypts to the text that
    // was typed.
    QCOMPARE(decrypt(server.password(QUrl::FullyDecoded)), password);

    QFile file(settingsFile());
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QByteArray stored = file.readAll();
    QVERIFY(stored.contains("ftp.example.org"));
    // The raw settings file must contain the host but never the typed password bytes.
    QVERIFY(!stored.contains(password.toUtf8()));
    QSettings settings;
    settings.beginReadArray(QStringLiteral("FtpList"));
    settings.setArrayIndex(0);
    // The password in the settings is stored in encrypted form and decrypts to the typed text.
    QCOMPARE(decrypt(settings.value(QStringLiteral("Password")).toString()), password);
    settings.endArray();
}

QTEST_MAIN(TestPublishDlg)
#include "tst_publishdlg.moc"
