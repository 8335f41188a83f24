// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "temporaryfolder.h"
#include "util/appidentity.h"
#include "util/miscutils.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QSemaphore>
#include <QTest>
#include <QThread>

#include <atomic>

namespace {
// Atomic because both racing threads may log through the handler at once.
std::atomic<int> g_locateMessages {0};
// Kept so countLocateMessages can forward every message, and so the handler can be restored
// afterwards.
QtMessageHandler g_previousHandler = nullptr;

// Counts only the exact text "Locating the resource folder" and passes each message on unchanged
// to the handler that was installed before.
void countLocateMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message == QLatin1String("Locating the resource folder"))
        ++g_locateMessages;
    g_previousHandler(type, context, message);
}
} // namespace

class TestMiscUtils : public QObject
{
    Q_OBJECT
private slots:
    // Must stay the first test: it needs the process's first call.
    void resourcesPathIsLocatedOnceUnderRace();
    void resolveResourcesPath_data();
    void resolveResourcesPath();
    void applicationIdentity();
    void quotedString_data();
    void quotedString();
    void uuidText_data();
    void uuidText();
    void alignSize_data();
    void alignSize();
    void changeFileExt_data();
    void changeFileExt();
    void shortcutUrl_data();
    void shortcutUrl();
};

// Two threads ask for the resources path at the same moment. The answer must be computed once,
// logged once and kept for later calls. Since the answer is cached for the whole process, this
// slot must make the first call.
void TestMiscUtils::resourcesPathIsLocatedOnceUnderRace()
{
    TemporaryFolder folder;
    const QString expected = folder.path();
    // The trailing "/" checks that the answer comes back without it.
    qputenv("TOVALUMEN_RESOURCES", QFile::encodeName(expected + QStringLiteral("/")));
    g_previousHandler = qInstallMessageHandler(countLocateMessages);

    // Each thread releases ready and then blocks on go. Acquiring 2 from ready means both threads
    // are waiting, and releasing 2 on go lets them call together.
    QSemaphore ready;
    QSemaphore go;
    QString answers[2];
    QThread* threads[2];
    for (int i = 0; i < 2; ++i) {
        // Captures by reference, with i by value, so each thread writes only its own slot in
        // answers.
        threads[i] = QThread::create([&, i] {
            ready.release();
            go.acquire();
            answers[i] = getResourcesPath();
        });
        threads[i]->start();
    }
    ready.acquire(2);
    go.release(2);
    for (QThread* thread : threads) {
        // Waits up to 10000 ms per thread, and deletes a thread only once it has finished.
        QVERIFY(thread->wait(10000));
        delete thread;
    }
    // Restored so messages from later tests are no longer counted.
    qInstallMessageHandler(g_previousHandler);

    QCOMPARE(answers[0], expected);
    QCOMPARE(answers[1], expected);
    // A single locate message across both threads shows that the path was worked out only once.
    QCOMPARE(g_locateMessages.load(), 1);
    // Later calls keep the first answer even when the environment changes.
    qputenv("TOVALUMEN_RESOURCES", "/elsewhere");
    QCOMPARE(getResourcesPath(), expected);
}

// A non-empty environment value wins, with its trailing slash dropped. Otherwise the result is
// share/tovalumen beside the executable folder's parent: "/usr/bin" gives "/usr/share/tovalumen",
// and a trailing slash or space in the folder name changes nothing.
void TestMiscUtils::resolveResourcesPath_data()
{
    QTest::addColumn<QString>("environment");
    QTest::addColumn<QString>("executableDir");
    QTest::addColumn<QString>("expected");

    QTest::newRow("environment wins") << "/opt/res/"
                                      << "/usr/bin"
                                      << "/opt/res";
    QTest::newRow("installed") << ""
                               << "/usr/bin"
                               << "/usr/share/tovalumen";
    QTest::newRow("build tree, wherever it is") << ""
                                                << "/home/me/moved build/bin/"
                                                << "/home/me/moved build/share/tovalumen";
}

void TestMiscUtils::resolveResourcesPath()
{
    QFETCH(QString, environment);
    QFETCH(QString, executableDir);
    QFETCH(QString, expected);
    QCOMPARE(::resolveResourcesPath(environment, executableDir), expected);
}

// The version must match the TOVALUMEN_PROJECT_VERSION macro. The domain must be the lower-cased
// organization name, and that name must be non-empty.
void TestMiscUtils::applicationIdentity()
{
    AppIdentity::apply();
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("TovaLumen"));
    // The version the build file gives the project.
    QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral(TOVALUMEN_PROJECT_VERSION));
    QVERIFY(!QCoreApplication::organizationName().isEmpty());
    QCOMPARE(QCoreApplication::organizationDomain(),
             QCoreApplication::organizationName().toLower());
}

// The text is wrapped in double quotes, and each inner quote becomes three. A lone quote therefore
// yields five: the opening quote, the tripled one and the closing quote.
void TestMiscUtils::quotedString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain") << "abc"
                           << "\"abc\"";
    QTest::newRow("spaces") << "a b"
                            << "\"a b\"";
    QTest::newRow("inner quote") << "ab\"c"
                                 << "\"ab\"\"\"c\"";
    QTest::newRow("only a quote") << "\""
                                  << "\"\"\"\"\"";
    QTest::newRow("empty") << ""
                           << "\"\"";
}

void TestMiscUtils::quotedString()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // Kept so the test can show that quotedString leaves its argument unchanged.
    const QString original = text;

    QCOMPARE(::quotedString(text), expected);
    QCOMPARE(text, original);
    // The quoted text is what the process layer splits back into the argument.
    if (!text.isEmpty())
        QCOMPARE(QProcess::splitCommand(QString(QStringLiteral("x ") + expected)),
                 (QStringList {QStringLiteral("x"), text}));
}

// The expected text has no braces and is lower case, even when the input was braced upper case.
void TestMiscUtils::uuidText_data()
{
    QTest::addColumn<QUuid>("id");
    QTest::addColumn<QString>("expected");

    QTest::newRow("null") << QUuid() << "00000000-0000-0000-0000-000000000000";
    QTest::newRow("mixed") << QUuid(QStringLiteral("{6F9619FF-8B86-D011-B42D-00CF4FC964FF}"))
                           << "6f9619ff-8b86-d011-b42d-00cf4fc964ff";
}

void TestMiscUtils::uuidText()
{
    QFETCH(QUuid, id);
    QFETCH(QString, expected);
    QCOMPARE(UUid2String(id), expected);
}

// Each dimension is rounded up to the next multiple of its own alignment. 641 over 2 gives 642,
// and 360 over 16 gives 368, since 22.5 rounds up to 23. An alignment of 0 leaves the size as it
// is.
void TestMiscUtils::alignSize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("alignment");
    QTest::addColumn<QSize>("expected");

    QTest::newRow("rounds up") << QSize(13, 7) << QSize(8, 8) << QSize(16, 8);
    QTest::newRow("already aligned") << QSize(16, 16) << QSize(16, 16) << QSize(16, 16);
    QTest::newRow("zero stays zero") << QSize(0, 0) << QSize(4, 4) << QSize(0, 0);
    QTest::newRow("per dimension") << QSize(641, 360) << QSize(2, 16) << QSize(642, 368);
    QTest::newRow("alignment of zero") << QSize(13, 7) << QSize(0, 0) << QSize(13, 7);
}

void TestMiscUtils::alignSize()
{
    QFETCH(QSize, size);
    QFETCH(QSize, alignment);
    QFETCH(QSize, expected);
    QCOMPARE(::alignSize(size, alignment), expected);
}

// Only the last suffix is replaced, and dots in folder names are ignored. A bare relative name
// comes back prefixed with "./".
void TestMiscUtils::changeFileExt_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("expected");

    QTest::newRow("last extension") << "/tmp/a.b.m4v"
                                    << "log"
                                    << "/tmp/a.b.log";
    QTest::newRow("bare name") << "report"
                               << "xml"
                               << "./report.xml";
    QTest::newRow("no dot") << "/tmp/noext"
                            << "log"
                            << "/tmp/noext.log";
    QTest::newRow("dotted folder") << "/tmp/v1.2/clip"
                                   << "log"
                                   << "/tmp/v1.2/clip.log";
}

void TestMiscUtils::changeFileExt()
{
    QFETCH(QString, path);
    QFETCH(QString, extension);
    QFETCH(QString, expected);
    QCOMPARE(::changeFileExt(path, extension), expected);
}

// The URL value under [InternetShortcut] is returned with every %ver% replaced by
// AppIdentity::APPLICATION_VERSION and %os% by "win". Placeholders match case-sensitively, and a
// missing key or file gives an empty string.
void TestMiscUtils::shortcutUrl_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("expected");

    QTest::newRow("placeholders")
        << QByteArray("[InternetShortcut]\nURL=http://h/?v=%ver%&w=%ver%&os=%os%\n")
        << QStringLiteral("http://h/?v=%1&w=%1&os=win").arg(AppIdentity::APPLICATION_VERSION);
    QTest::newRow("case-sensitive")
        << QByteArray("[InternetShortcut]\nURL=http://h/%VER%\n") << "http://h/%VER%";
    QTest::newRow("missing key") << QByteArray("[InternetShortcut]\nIconIndex=0\n") << "";
    QTest::newRow("missing file") << QByteArray() << "";
}

void TestMiscUtils::shortcutUrl()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);
    // The identity is applied here too, so this slot does not rely on applicationIdentity having
    // run first.
    AppIdentity::apply();
    TemporaryFolder folder;
    // Only a null array stands for a file that was never written; an empty but non-null array
    // would still write one.
    const QString path = content.isNull() ? folder.filePath(QStringLiteral("none.url"))
                                          : folder.writeFile(QStringLiteral("home.url"), content);
    QCOMPARE(readShortcutUrl(path), expected);
}

// Provides the QCoreApplication instance that the application and organization getters read from.
QTEST_GUILESS_MAIN(TestMiscUtils)
#include "tst_miscutils.moc"
