// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/pageedit.h"

#include <cstddef>
#include <cstdint>

namespace {
// Every recorded place lies inside the text, in order where both are known.
void checkPlaces(const PageEdit& page, int size)
{
    for (int number = 0; number < page.elementCount(); ++number) {
        const PageEdit::Element& element = page.element(number);
        for (const int place : {element.start, element.openEnd, element.closeStart, element.end}) {
            if (place < -1 || place > size)
                __builtin_trap();
        }
        if (element.start >= 0 && element.openEnd >= 0 && element.openEnd < element.start)
            __builtin_trap();
    }
}
} // namespace

// Reads arbitrary text as a page whose elements are nested as its tags say
// (whatever the markup, as a repairing parser might), then asks for the
// commands of every element, deletes the components and inserts a block: the
// places stay inside the text, an unedited page comes back as it was, and the
// block is in the edited text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<int>(size));
    PageEdit page;
    page.setPage(bytes, QStringLiteral("/fuzz/page.html"));
    page.chooseComponent(QStringLiteral("TovaLumen"));
    const QString masked = PageText::maskNonMarkup(page.text());
    const QVector<PageText::Tag> tags = PageText::readTags(masked);
    QVector<int> open;
    int root = -1;
    for (int index = 0; index < tags.size(); ++index) {
        const PageText::Tag& tag = tags.at(index);
        if (tag.closing) {
            if (open.size() > 1)
                page.closeElement(open.takeLast());
            continue;
        }
        // Odd bytes in the input make some elements look made up by the parser.
        const QString place =
            bytes.at(tag.start % bytes.size()) & 1 ? QString::number(index) : QString();
        const int element = page.openElement(
            open.isEmpty() ? -1 : open.last(), tag.name(masked).toUpper(), place,
            [&](const QString& name) { return PageText::attributeValue(masked, tag, name); });
        if (root < 0)
            root = element;
        open.append(element);
    }
    while (!open.isEmpty())
        page.closeElement(open.takeLast());
    page.finishTree(root);
    const int size16 = page.text().size();
    checkPlaces(page, size16);

    const QString unedited = page.editedText(page.text(), QString(), QString(), nullptr, nullptr);
    for (int number = 0; number < page.elementCount(); ++number) {
        const PageEdit::Availability available = page.availability(number);
        if (available.deletable)
            page.deleteComponent(number);
    }
    for (int number = 0; number < page.elementCount() && !page.hasPlaceholder(); ++number) {
        for (int command = 0; command < PageEdit::COMMAND_COUNT; ++command) {
            if (page.availability(number).offered[command] &&
                page.insert(number, PageEdit::Command(command)))
                break;
        }
    }
    QList<QStringList> supportFiles;
    bool headMissing = false;
    const QString block = QStringLiteral("<div class=\"$CLASS$\">block$SUFFIX$</div>");
    const QString edited =
        page.editedText(page.text(), block, QString(), &supportFiles, &headMissing);
    if (page.hasPlaceholder() && !edited.contains(QStringLiteral("class=\"tovalumen\">block")))
        __builtin_trap();
    if (page.deletedComponents().isEmpty() && !page.hasPlaceholder() && edited != unedited)
        __builtin_trap();
    return 0;
}
