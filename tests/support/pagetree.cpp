// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pagetree.h"

#include "page/pagetext.h"

#include <QVector>

// Builds the model of a page's body from its markup without a browser. Text outside tags is masked
// so tag parsing skips it, and a stack of open element handles gives each new element its parent.
// A closing tag pops the top of the stack whatever its name, so only well-formed markup pairs
// correctly.
void readPageTree(PageTree& page, const QByteArray& html, const QString& path)
{
    page.edit.setPage(html, path);
    page.edit.chooseComponent(QStringLiteral("TovaLumen"));
    const QString masked = PageText::maskNonMarkup(page.edit.text());
    const QVector<PageText::Tag> tags = PageText::readTags(masked);
    QVector<int> open;
    bool inBody = false;
    for (int index = 0; index < tags.size(); ++index) {
        const PageText::Tag& tag = tags.at(index);
        const QString name = tag.name(masked);
        // Tags before the first <body> are skipped; once seen, every later tag counts.
        inBody = inBody || name == QLatin1String("body");
        if (!inBody)
            continue;
        if (tag.closing) {
            if (!open.isEmpty())
                page.edit.closeElement(open.takeLast());
            // The closing </body> ends the walk, so markup after the body is never read.
            if (name == QLatin1String("body"))
                break;
            continue;
        }
        // The tag's index in the tag list serves as the element's key, and attributes are read
        // lazily through the callback.
        const int element =
            page.edit.openElement(open.isEmpty() ? -1 : open.last(), name.toUpper(),
                                  QString::number(index), [&](const QString& attribute) {
                                      return PageText::attributeValue(masked, tag, attribute);
                                  });
        const QString id = PageText::attributeValue(masked, tag, QStringLiteral("id"));
        if (!id.isEmpty())
            page.ids.insert(id, element);
        if (PageText::isVoidElement(name))
            page.edit.closeElement(element);
        else
            open.append(element);
    }
    // The tree is finished once, from the root, after every element has been opened and closed.
    page.edit.finishTree(page.edit.root());
}
