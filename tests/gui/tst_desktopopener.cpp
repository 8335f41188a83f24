// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktopopener.h"
#include "temporaryfolder.h"
#include "util/appidentity.h"

#include <QDesktopServices>
#include <QTest>

// Receives the addresses QDesktopServices would open.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // Every address received, in the order it came.
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls.append(url); }
};

// Files and shortcut addresses reach the desktop's handlers.
class TestDesktopOpener : public QObject
{
    Q_OBJECT
private slots:
    void openersUseTheDesktopHandler();
};

void TestDesktopOpener::openersUseTheDesktopHandler()
{
    AppIdentity::apply();
    TemporaryFolder folder;
    const QString shortcut = folder.writeFile(
        QStringLiteral("home.url"), "[InternetShortcut]\nURL=https://example.invalid/%ver%\n");
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");

    openUrlFile(shortcut);
    openFile(QStringLiteral("/tmp/page one.html"));
    openUrlFile(folder.filePath(QStringLiteral("missing.url")));

    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QCOMPARE(catcher.urls,
             (QList<QUrl> {QUrl(QStringLiteral("https://example.invalid/%1")
                                    .arg(QLatin1String(AppIdentity::APPLICATION_VERSION))),
                           QUrl::fromLocalFile(QStringLiteral("/tmp/page one.html"))}));
}

QTEST_MAIN(TestDesktopOpener)
#include "tst_desktopopener.moc"
