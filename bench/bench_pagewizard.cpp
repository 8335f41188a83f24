// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
// How long the page insertion wizard takes to be usable on a large page: an
// 8 MB single-page manual (sections, anchors, paragraphs, lists, tables, code)
// generated here. From the start of the wizard to its tree built and Save
// enabled, and to its preview laid out, against a bare web view loading,
// laying out and painting the same file.

#include "benchstats.h"
#include "components/htmlinserter.h"
#include "components/previewengine.h"
#include "temporaryfolder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <cstdio>

namespace {
const int PAGE_BYTES = 8 * 1024 * 1024;
const int ROUNDS = 3;

QByteArray section(int n)
{
    QByteArray text;
    text += "<h2><a name=\"s" + QByteArray::number(n) + "\"></a>" + QByteArray::number(n) +
        ". Section " + QByteArray::number(n) + "</h2>\n";
    for (int p = 0; p < 4; ++p)
        text += "<p>Paragraph " + QByteArray::number(p) +
            " explains <b>one thing</b> and <code>another_thing()</code>, see <a href=\"#s" +
            QByteArray::number(n / 2) + "\">section " + QByteArray::number(n / 2) +
            "</a>.<br>A second line follows the break.</p>\n";
    text += "<ul>\n<li>First item\n<li>Second item with <i>emphasis</i>\n<li>Third</ul>\n";
    text += "<table border=\"1\"><tr><th>Option</th><th>Meaning</th></tr>\n"
            "<tr><td><tt>-v</tt></td><td>verbose</td></tr>\n"
            "<tr><td><tt>-q</tt></td><td>quiet, when a &lt; b</td></tr></table>\n";
    text += "<pre>zpipe &lt; foo.txt &gt; foo.gz\nfor (i = 0; i &lt; n; ++i) {}</pre>\n";
    return text;
}

QString writePage(const TemporaryFolder& folder)
{
    QByteArray page = "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                      "charset=utf-8\"><title>Manual</title></head><body>\n";
    for (int n = 0; page.size() < PAGE_BYTES; ++n)
        page += section(n);
    page += "</body></html>\n";
    return folder.writeFile(QStringLiteral("manual.html"), page);
}

qint64 bareLoad(const QString& path)
{
    QWebEngineProfile profile;
    QWebEngineView view;
    auto* page = new QWebEnginePage(&profile, &view);
    page->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    view.setPage(page);
    view.resize(700, 420);
    view.show();
    QSignalSpy loaded(page, &QWebEnginePage::loadFinished);
    QElapsedTimer clock;
    clock.start();
    view.load(QUrl::fromLocalFile(path));
    loaded.wait(600000);
    // Shown as the wizard shows it: laid out (the engine lays the page out
    // before it answers a question about its size).
    bool answered = false;
    page->runJavaScript(QStringLiteral("document.body.scrollHeight"),
                        QWebEngineScript::ApplicationWorld,
                        [&answered](const QVariant&) { answered = true; });
    const qint64 elapsed =
        QTest::qWaitFor([&answered] { return answered; }, 600000) ? clock.elapsed() : -1;
    // The page goes before its profile.
    delete page;
    return elapsed;
}

struct WizardTimes
{
    // The tree is built and Save is enabled.
    qint64 ready = -1;
    // Then the preview has laid the page out (it answers a question about
    // its size only once it has).
    qint64 laidOut = -1;
};

WizardTimes wizardLoad(const QString& path, int* items)
{
    HtmlInserter wizard;
    int result = 0;
    QElapsedTimer clock;
    WizardTimes times;
    auto* save = wizard.findChild<QToolButton*>(QStringLiteral("toolButton_Publish"));
    auto* view = wizard.findChild<QWebEngineView*>();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!save->isEnabled())
            return;
        times.ready = clock.elapsed();
        *items = 0;
        for (QTreeWidgetItemIterator it(wizard.findChild<QTreeWidget*>()); *it; ++it)
            ++*items;
        poll.stop();
        view->page()->runJavaScript(QStringLiteral("document.body.scrollHeight"),
                                    QWebEngineScript::ApplicationWorld, [&](const QVariant&) {
                                        times.laidOut = clock.elapsed();
                                        wizard.reject();
                                    });
    });
    poll.start(5);
    clock.start();
    wizard.pagePreInsert(QStringLiteral("TovaLumen"), path, &result);
    return times;
}
} // namespace

int main(int argc, char** argv)
{
    preparePreviewEngine();
    QApplication app(argc, argv);
    TemporaryFolder folder;
    const QString path = writePage(folder);
    std::printf("page: %.1f MB\n", QFile(path).size() / 1048576.0);
    QList<qint64> bare;
    QList<qint64> wizard;
    QList<qint64> laidOut;
    int items = 0;
    for (int round = 0; round < ROUNDS; ++round) {
        bare << bareLoad(path);
        const WizardTimes times = wizardLoad(path, &items);
        wizard << times.ready;
        laidOut << times.laidOut;
        std::printf("round %d: web view %lld ms, wizard %lld ms (%d tree items), its preview laid "
                    "out %lld ms\n",
                    round + 1, bare.last(), times.ready, items, times.laidOut);
    }
    const double ratio = double(median(wizard)) / median(bare);
    std::printf("median: web view %lld ms, wizard %lld ms, ratio %.2f, its preview laid out "
                "%lld ms, ratio %.2f (goal: wizard < 5000 ms)\n",
                median(bare), median(wizard), ratio, median(laidOut),
                double(median(laidOut)) / median(bare));
    return median(wizard) < 5000 ? 0 : 1;
}
