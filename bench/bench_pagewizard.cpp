// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
// How long the page insertion wizard takes to be usable on a large page: an
// 8 MB single-page manual (sections, anchors, paragraphs, lists, tables, code)
// generated here. From the start of the wizard to its tree built and Save
// enabled, against a bare web view loading, laying out and painting the same
// file, the least any preview of the page costs.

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
    QTest::qWaitFor([&answered] { return answered; }, 600000);
    const qint64 elapsed = clock.elapsed();
    // The page goes before its profile.
    delete page;
    return elapsed;
}

qint64 wizardLoad(const QString& path, int* items)
{
    HtmlInserter wizard;
    int result = 0;
    QElapsedTimer clock;
    qint64 elapsed = -1;
    auto* save = wizard.findChild<QToolButton*>(QStringLiteral("toolButton_Publish"));
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!save->isEnabled())
            return;
        elapsed = clock.elapsed();
        *items = 0;
        for (QTreeWidgetItemIterator it(wizard.findChild<QTreeWidget*>()); *it; ++it)
            ++*items;
        poll.stop();
        wizard.reject();
    });
    poll.start(5);
    clock.start();
    wizard.pagePreInsert(QStringLiteral("TovaLumen"), path, &result);
    return elapsed;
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
    int items = 0;
    for (int round = 0; round < ROUNDS; ++round) {
        bare << bareLoad(path);
        wizard << wizardLoad(path, &items);
        std::printf("round %d: web view %lld ms, wizard %lld ms (%d tree items)\n", round + 1,
                    bare.last(), wizard.last(), items);
    }
    const double ratio = double(median(wizard)) / median(bare);
    std::printf("median: web view %lld ms, wizard %lld ms, ratio %.2f (goal: wizard < 5000 ms)\n",
                median(bare), median(wizard), ratio);
    return median(wizard) < 5000 ? 0 : 1;
}
