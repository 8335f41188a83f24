// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/pageedit.h"

#include "project/xmlfile.h"
#include "publish/publishplan.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

namespace {
// Elements that hold only text and inline elements. The block is a div: the
// parser reading the saved page would close a paragraph before it, and in a
// heading it would become part of the heading.
const QStringList TEXT_ONLY = {
    QStringLiteral("P"),  QStringLiteral("H1"), QStringLiteral("H2"), QStringLiteral("H3"),
    QStringLiteral("H4"), QStringLiteral("H5"), QStringLiteral("H6"),
};

bool holdsTextOnly(const QString& tag)
{
    return TEXT_ONLY.contains(tag, Qt::CaseInsensitive);
}

// Removes the folder with its contents; true when the folder itself stays.
bool removeFolder(const QDir& folder)
{
    // A link is removed, never followed: what it points to is not ours.
    const QFileInfoList entries =
        folder.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    for (const QFileInfo& entry : entries) {
        if (entry.isDir() && !entry.isSymLink())
            removeFolder(QDir(entry.filePath()));
        else
            QFile::remove(entry.filePath());
    }
    return !QDir().rmdir(folder.absolutePath());
}
} // namespace

PageEdit::PageEdit()
{
    initIndivisibleTags(m_indivisible);
    initAvailableTagsAppendTo(m_containers);
    initCommentScripts(m_commentScripts);
}

QString PageEdit::tagPlaceAttribute()
{
    return QStringLiteral("qqqtag");
}

bool PageEdit::load(const QString& pagePath)
{
    QFile file(pagePath);
    const bool read = file.open(QIODevice::ReadOnly);
    setPage(read ? file.readAll() : QByteArray(), pagePath);
    m_read = read;
    return read;
}

void PageEdit::setPage(const QByteArray& data, const QString& pagePath)
{
    m_pagePath = pagePath;
    m_read = true;
    m_charset = PageText::effectiveCharset(PageText::declaredCharset(data), data);
    m_text = PageText::decode(data, m_charset);
    // Tags inside comments and scripts are not elements; reading the masked
    // text keeps them from being taken for the tags of elements.
    m_masked = PageText::maskNonMarkup(m_text);
    m_tags = PageText::readTags(m_masked);

    initComponents(m_components);
    const QString baseName = pageBaseName();
    m_componentIds.clear();
    for (typeComponent& component : m_components) {
        for (QString& pattern : component.filePatterns)
            pattern.replace(QLatin1String("$PAGE$"), baseName);
        // Compiled once: recognition asks every element of the page.
        m_componentIds.append(QRegularExpression(component.idPrefix + QStringLiteral("[0-9]*"),
                                                 QRegularExpression::CaseInsensitiveOption));
    }
    if (m_chosen >= 0)
        m_maket = m_components.at(m_chosen).maket;

    m_elements.clear();
    // Every element but the few the parser adds has a start tag of its own.
    m_elements.reserve(m_tags.size() + 16);
    m_root = -1;
    m_tagTaken.fill(false, m_tags.size());
    m_lastTagStart = -1;
    m_open = QStringList {QStringLiteral("html")};
    m_position = 0;
    m_placeholder = Element();
    m_deleted.clear();
}

QString PageEdit::previewText() const
{
    return PageText::annotateStartTags(m_text, m_tags, tagPlaceAttribute());
}

bool PageEdit::chooseComponent(const QString& name)
{
    m_chosen = -1;
    for (int row = 0; row < m_components.size(); ++row) {
        if (m_components.at(row).name == name) {
            m_chosen = row;
            m_maket = m_components.at(row).maket;
            return true;
        }
    }
    return false;
}

int PageEdit::newBlockNumber() const
{
    return m_chosen < 0 ? -1 : m_components.at(m_chosen).maxId + 1;
}

// ---------------------------------------------------------------------------
// The tree

int PageEdit::openElement(int parent, const QString& tagName, const QString& tagPlace,
                          const AttributeLookup& attribute)
{
    const int number = m_elements.size();
    m_elements.append(Element());
    Element& item = m_elements.last();
    item.tag = tagName;
    item.parent = parent;
    const QString name = tagName.toLower();
    const PageText::Tag* own = ownTag(tagPlace, name);
    // The parser adds the body of a table written without one; it starts
    // where the table's opening tag ends.
    const bool impliedTableBody = !own && name == QLatin1String("tbody") && isElement(parent) &&
        m_elements.at(parent).openEnd >= 0;
    if (own) {
        item.tagIndex = int(own - m_tags.constData());
        m_position = qMax(m_position, own->end);
        item.start = own->start;
        item.openEnd = own->end;
    } else if (impliedTableBody) {
        item.start = m_position;
        item.openEnd = m_position;
    }
    item.placed = own || impliedTableBody;
    if (name == QLatin1String("script"))
        item.attributes.insert(QStringLiteral("src"), attribute(QStringLiteral("src")));
    for (const typeComponent& component : std::as_const(m_components)) {
        for (const additionalTag& extra : component.additionalTags) {
            if (!extra.attribute.isEmpty() && extra.tag.compare(name, Qt::CaseInsensitive) == 0)
                item.attributes.insert(extra.attribute, attribute(extra.attribute));
        }
    }
    item.component = componentRow(tagName, attribute);
    if (item.component >= 0) {
        ++m_components[item.component].count;
        if (!m_components.at(item.component).idPrefix.isEmpty())
            item.attributes.insert(QStringLiteral("id"), attribute(QStringLiteral("id")));
    }
    if (isElement(parent))
        m_elements[parent].children.append(number);
    else
        m_root = number;
    m_open.append(name);
    return number;
}

QStringList PageEdit::lookedUpAttributes() const
{
    QStringList names {QStringLiteral("src"), QStringLiteral("id"), QStringLiteral("class"),
                       QStringLiteral("class_name")};
    for (const typeComponent& component : m_components) {
        for (const additionalTag& extra : component.additionalTags) {
            if (!extra.attribute.isEmpty() && !names.contains(extra.attribute))
                names << extra.attribute;
        }
    }
    return names;
}

QVector<PageEdit::Mockup> PageEdit::closeElement(int number)
{
    m_open.removeLast();
    Element& item = mutableElement(number);
    const QString name = item.tag.toLower();
    // An element made up or copied by the parser does not move the position:
    // the next element with a tag of its own takes it up from there.
    if (item.placed)
        setClosingOffsets(item, name, item.tagIndex >= 0 ? &m_tags.at(item.tagIndex) : nullptr);

    // A component is replaced whole by its parent; its own component children
    // stay as they are.
    QVector<Mockup> mockups;
    if (item.component >= 0)
        return mockups;
    for (const int child : std::as_const(m_elements.at(number).children)) {
        Element& instance = m_elements[child];
        if (instance.component < 0)
            continue;
        typeComponent& component = m_components[instance.component];
        int instanceNumber = component.maxId + 1;
        if (!component.idPrefix.isEmpty())
            instanceNumber = instance.attributes.value(QStringLiteral("id"))
                                 .mid(component.idPrefix.size())
                                 .toInt();
        component.maxId = qMax(component.maxId, instanceNumber);
        instance.number = instanceNumber;
        mockups.append({child,
                        generateMaket(component.idPrefix, instanceNumber, component.className,
                                      child, component.maket)});
    }
    return mockups;
}

const PageText::Tag* PageEdit::ownTag(const QString& tagPlace, const QString& name)
{
    bool isNumber = false;
    const int index = tagPlace.toInt(&isNumber);
    if (!isNumber || index < 0 || index >= m_tags.size() || m_tagTaken.at(index))
        return nullptr;
    // A repeated place belongs to a copy the browser made of an element
    // (misnested formatting elements are cloned), which has no tag of its own.
    m_tagTaken[index] = true;
    const PageText::Tag& tag = m_tags.at(index);
    // An element shown before one whose tag comes earlier in the text was
    // moved by the browser; the text around its tag is not around it.
    if (tag.closing || tag.name(m_masked) != name || tag.start < m_lastTagStart)
        return nullptr;
    m_lastTagStart = tag.start;
    return &tag;
}

// Records where the element's children end and where it ends, as far as the
// text tells for certain, and moves the reading position past it.
void PageEdit::setClosingOffsets(Element& item, const QString& name, const PageText::Tag* own)
{
    if (own && PageText::isVoidElement(name)) {
        // Nothing after a void element's tag belongs to it.
        item.closeStart = own->end;
        item.end = own->end;
        return;
    }
    const int index = PageText::firstTagAtOrAfter(m_tags, m_position);
    if (index >= m_tags.size())
        return;
    const PageText::Tag& next = m_tags.at(index);
    const QString nextName = next.name(m_masked);
    const bool ownClosingTag = next.closing && nextName == name;
    const bool ancestorClosing = next.closing && m_open.contains(nextName);
    m_position = ownClosingTag ? next.end : next.start;
    // Without its own closing tag the element ends where the parser closes it:
    // at the closing tag of an element around it, or at a start tag when its
    // closing tag may be left out. Anything else (a closing tag of an element
    // elsewhere) means the markup was repaired and the end is not known.
    const bool closedThere =
        ownClosingTag || ancestorClosing || (!next.closing && PageText::hasOptionalEndTag(name));
    if (!closedThere)
        return;
    item.closeStart = next.start;
    // Text written right before that tag would still be inside the element,
    // unless the element is a paragraph, which the block's own div closes.
    const bool endsThere = ownClosingTag ||
        (PageText::hasOptionalEndTag(name) &&
         (name != QLatin1String("p") || next.closing || PageText::closesParagraph(nextName)));
    if (endsThere)
        item.end = m_position;
}

int PageEdit::componentRow(const QString& tagName, const AttributeLookup& attribute) const
{
    QString classes;
    bool classesRead = false;
    for (int row = 0; row < m_components.size(); ++row) {
        const typeComponent& component = m_components.at(row);
        if (tagName.compare(component.tag, Qt::CaseInsensitive) != 0)
            continue;
        if (!component.idPrefix.isEmpty() &&
            !m_componentIds.at(row)
                 .match(attribute(QStringLiteral("id")), 0, QRegularExpression::NormalMatch,
                        QRegularExpression::AnchorAtOffsetMatchOption)
                 .hasMatch())
            continue;
        if (!component.className.isEmpty()) {
            if (!classesRead) {
                classes = attribute(QStringLiteral("class"));
                classesRead = true;
            }
            if (classes.compare(component.className, Qt::CaseInsensitive) != 0 &&
                attribute(QStringLiteral("class_name"))
                        .compare(component.className, Qt::CaseInsensitive) != 0)
                continue;
        }
        return row;
    }
    return -1;
}

QString PageEdit::generateMaket(const QString& idPrefix, int number, const QString& className,
                                int elementId, QString maket)
{
    const QString suffix = number > 0 ? QString::number(number) : QString();
    maket.replace(SUFFIX_PLACEHOLDER, suffix);
    QString element = QStringLiteral("<div");
    if (!idPrefix.isEmpty())
        element += QStringLiteral(" id=\"%1%2\"")
                       .arg(idPrefix, number != 0 ? QString::number(number) : QString());
    if (!className.isEmpty())
        element += QStringLiteral(" class_name=\"%1\"").arg(className);
    element += QStringLiteral(" int_id=\"%1\"").arg(number);
    // One pass, so that the "%1" to "%3" of the template stay as they are.
    element += QStringLiteral(" qqqid=\"%1\">%2</div>").arg(QString::number(elementId), maket);
    return element;
}

QVector<int> PageEdit::finishTree(int root)
{
    QVector<int> joined;
    if (isElement(root)) {
        attachTrailing(root, joined);
        clearIndivisible(root);
    }
    if (m_chosen >= 0)
        m_maket.replace(SUFFIX_PLACEHOLDER, m_components.at(m_chosen).getStrMaxId());
    return joined;
}

// Scripts that follow a component and load its files belong to it, and so
// does an extra element of its kind right after it. Returns the component row
// of the element, or -1.
int PageEdit::attachTrailing(int number, QVector<int>& joined)
{
    const Element& item = m_elements.at(number);
    if (item.component >= 0)
        return item.component;
    int i = 0;
    while (i < m_elements.at(number).children.size()) {
        const int child = m_elements.at(number).children.at(i);
        const int row = attachTrailing(child, joined);
        int next = i + 1;
        if (row >= 0) {
            const typeComponent& component = m_components.at(row);
            while (next < m_elements.at(number).children.size()) {
                const Element& sibling = m_elements.at(m_elements.at(number).children.at(next));
                if (sibling.tag.compare(QLatin1String("SCRIPT"), Qt::CaseInsensitive) != 0) {
                    if (component.containsElement(sibling.tag, sibling.attributes))
                        join(child, number, next, joined);
                    break;
                }
                if (component.refersToFiles(sibling.attributes.value(QStringLiteral("src"))))
                    join(child, number, next, joined);
                else
                    ++next;
            }
            pullComments(m_elements[child]);
        }
        i = next;
    }
    return -1;
}

void PageEdit::join(int component, int parent, int index, QVector<int>& joined)
{
    const int sibling = m_elements.at(parent).children.at(index);
    m_elements[parent].children.remove(index);
    if (m_elements.at(sibling).end >= 0)
        m_elements[component].end = m_elements.at(sibling).end;
    takeOutOfTree(sibling);
    joined.append(sibling);
}

void PageEdit::pullComments(Element& component)
{
    if (component.start < 0 || component.end < 0)
        return;
    const PageText::Range range =
        PageText::widenOverComments(m_text, {component.start, component.end});
    component.start = range.start;
    component.end = range.end;
}

void PageEdit::clearIndivisible(int number)
{
    Element& item = m_elements[number];
    if (isIndivisible(item.tag) || item.component >= 0) {
        const QVector<int> children = std::exchange(item.children, {});
        for (const int child : children)
            takeOutOfTree(child);
        return;
    }
    for (const int child : std::as_const(m_elements.at(number).children))
        clearIndivisible(child);
}

// The element and everything inside it.
void PageEdit::takeOutOfTree(int number)
{
    m_elements[number].inTree = false;
    for (const int child : std::as_const(m_elements.at(number).children))
        takeOutOfTree(child);
}

bool PageEdit::isElement(int number) const
{
    return (number >= 0 && number < m_elements.size()) ||
        (hasPlaceholder() && number == placeholderId());
}

const PageEdit::Element& PageEdit::element(int number) const
{
    return number == placeholderId() ? m_placeholder : m_elements.at(number);
}

PageEdit::Element& PageEdit::mutableElement(int number)
{
    return number == placeholderId() ? m_placeholder : m_elements[number];
}

bool PageEdit::isContainer(const QString& tag) const
{
    return m_containers.contains(tag, Qt::CaseInsensitive);
}

bool PageEdit::isIndivisible(const QString& tag) const
{
    return m_indivisible.contains(tag, Qt::CaseInsensitive);
}

// ---------------------------------------------------------------------------
// Commands

PageEdit::Availability PageEdit::availability(int number) const
{
    Availability available;
    if (!isElement(number) || !element(number).inTree)
        return available;
    const Element& item = element(number);
    const bool component = item.component >= 0 || item.placeholder;
    // A block is cut out of the text by its places; without both of them
    // only part of it would go.
    const bool placed = item.placeholder || (item.start >= 0 && item.end >= 0);
    available.deletable = component && placed;
    available.deleteUnplaced = component && !placed;
    // One placeholder at a time.
    if (hasPlaceholder())
        return available;

    const QString parentTag = isElement(item.parent) ? element(item.parent).tag : QString();
    available.holdsTextOnly = !component && holdsTextOnly(item.tag);
    available.insideTextOnly = holdsTextOnly(parentTag);
    const bool inside =
        isContainer(item.tag) && !holdsTextOnly(item.tag) && !isIndivisible(item.tag) && !component;
    const bool beside = item.tag.compare(QLatin1String("BODY"), Qt::CaseInsensitive) != 0 &&
        isContainer(parentTag) && !holdsTextOnly(parentTag);
    const bool allowed[COMMAND_COUNT] = {inside, inside, beside, beside};
    const int places[COMMAND_COUNT] = {item.openEnd, item.closeStart, item.start, item.end};
    for (int command = 0; command < COMMAND_COUNT; ++command) {
        available.offered[command] = allowed[command] && places[command] >= 0;
        available.unplaced[command] = allowed[command] && places[command] < 0;
    }
    return available;
}

QString PageEdit::placeholderMockup() const
{
    if (m_chosen < 0)
        return QString();
    const typeComponent& component = m_components.at(m_chosen);
    return generateMaket(component.idPrefix, newBlockNumber(), component.className, placeholderId(),
                         m_maket);
}

bool PageEdit::insert(int number, Command command)
{
    if (m_chosen < 0 || !availability(number).offered[command])
        return false;
    const Element& item = element(number);
    const int places[COMMAND_COUNT] = {item.openEnd, item.closeStart, item.start, item.end};
    const int parent = command == Before || command == After ? item.parent : number;
    QVector<int>& siblings = m_elements[parent].children;
    int index = 0;
    switch (command) {
    case ToBeginning:
        break;
    case ToEnd:
        index = siblings.size();
        break;
    case Before:
        index = siblings.indexOf(number);
        break;
    case After:
        index = siblings.indexOf(number) + 1;
        break;
    }
    m_placeholder = Element();
    m_placeholder.tag = m_components.at(m_chosen).tag.toUpper();
    m_placeholder.placeholder = true;
    m_placeholder.parent = parent;
    m_placeholder.start = places[command];
    siblings.insert(index, placeholderId());
    return true;
}

void PageEdit::removePlaceholder()
{
    if (!hasPlaceholder())
        return;
    m_elements[m_placeholder.parent].children.removeAll(placeholderId());
    m_placeholder = Element();
}

bool PageEdit::deleteComponent(int number)
{
    if (!isElement(number) || number == placeholderId() || !availability(number).deletable)
        return false;
    Element& item = m_elements[number];
    if (isElement(item.parent))
        m_elements[item.parent].children.removeAll(number);
    item.inTree = false;
    // Blocks without an id are numbered by their place among the blocks of
    // their kind; saving removes the highest numbers first.
    int index = m_deleted.size();
    if (instanceId(item).isEmpty()) {
        index = 0;
        while (index < m_deleted.size() &&
               instanceId(m_elements.at(m_deleted.at(index))).isEmpty() &&
               m_elements.at(m_deleted.at(index)).number >= item.number)
            ++index;
    }
    m_deleted.insert(index, number);
    return true;
}

// The id the instance's mock-up carries: the row's prefix and its number.
QString PageEdit::instanceId(const Element& component) const
{
    const QString& prefix = m_components.at(component.component).idPrefix;
    if (prefix.isEmpty())
        return QString();
    return prefix + (component.number != 0 ? QString::number(component.number) : QString());
}

// ---------------------------------------------------------------------------
// Saving

QString PageEdit::pageBaseName() const
{
    return QFileInfo(m_pagePath).fileName().section(QLatin1Char('.'), 0, 0);
}

QString PageEdit::pageFolder() const
{
    QString folder = QFileInfo(m_pagePath).absolutePath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QString PageEdit::editedText(QString text, const QString& blockHtml, const QString& headHtml,
                             QList<QStringList>* supportFiles, bool* headMissing)
{
    for (const int deleted : std::as_const(m_deleted)) {
        const QList<QStringList> files = removeDeleted(text, deleted);
        if (supportFiles)
            *supportFiles += files;
    }
    if (hasPlaceholder() && m_placeholder.start >= 0 && m_placeholder.start <= text.size()) {
        const typeComponent& component = m_components.at(m_chosen);
        const QString number = component.getStrMaxId();
        QString block = blockHtml;
        QString head = headHtml;
        block.replace(QLatin1String("$PAGE$"), pageBaseName())
            .replace(QLatin1String("$ID$"), component.idPrefix + number)
            .replace(SUFFIX_PLACEHOLDER, number)
            .replace(QLatin1String("$CLASS$"), component.className);
        head.replace(QLatin1String("$PAGE$"), pageBaseName()).replace(SUFFIX_PLACEHOLDER, number);
        text.insert(m_placeholder.start, block);
        const int headEnd = PageText::headEnd(text).start;
        if (headEnd >= 0)
            text.insert(headEnd, head);
        else if (headMissing && !head.isEmpty())
            *headMissing = true;
    }
    PageText::keepOneScriptInclusion(text, m_commentScripts);
    return text;
}

PageEdit::SaveResult PageEdit::save(const QString& blockHtml, const QString& headHtml)
{
    SaveResult result;
    QFile original(m_pagePath);
    if (!original.open(QIODevice::ReadOnly))
        return result;
    const QByteArray originalBytes = original.readAll();
    original.close();

    QList<QStringList> supportFiles;
    const QByteArray edited =
        PageText::encode(editedText(PageText::decode(originalBytes, m_charset), blockHtml, headHtml,
                                    &supportFiles, &result.headMissing),
                         m_charset);
    result.blockNumber = hasPlaceholder() ? newBlockNumber() : -1;
    if (edited == originalBytes) {
        result.outcome = SaveOutcome::Unchanged;
        return result;
    }
    // The old page is kept as the backup, and the new one replaces the page
    // only once it is completely written: whatever fails, the page's name
    // holds a whole page.
    const QString backup = m_pagePath + QStringLiteral(".bak");
    const QFile::Permissions permissions = QFile::permissions(m_pagePath);
    if (!saveFileAtomically(backup, originalBytes) || !saveFileAtomically(m_pagePath, edited)) {
        result.outcome = SaveOutcome::CannotWrite;
        return result;
    }
    QFile::setPermissions(m_pagePath, permissions);
    QFile::setPermissions(backup, permissions);
    // Support files go only once the page no longer refers to them.
    for (const QStringList& pathParts : std::as_const(supportFiles))
        removeFileOrFolder(pathParts);
    result.outcome = SaveOutcome::Written;
    return result;
}

// Cuts the component and its head references out of the text; returns its
// support files for removal.
QList<QStringList> PageEdit::removeDeleted(QString& text, int deleted)
{
    const Element& item = m_elements.at(deleted);
    typeComponent& component = m_components[item.component];
    QString suffix = instanceId(item);
    --component.count;
    if (suffix.isEmpty() && component.count != 0)
        suffix = QString::number(component.count);
    suffix.remove(0, component.idPrefix.size());

    QList<QStringList> supportFiles;
    QStringList patterns;
    for (const QString& pattern : std::as_const(component.filePatterns)) {
        const QString named = QString(pattern).replace(SUFFIX_PLACEHOLDER, suffix);
        patterns << named;
        // Files shared by all instances go with the last one.
        if (pattern.contains(SUFFIX_PLACEHOLDER) || component.count == 0)
            supportFiles << QString(pageFolder() + named).split(QLatin1Char('/'));
    }
    const PageText::Range references = PageText::headReferences(text, patterns);
    if (references.isValid())
        removeText(text, references.start, references.length());
    const Element& removed = m_elements.at(deleted);
    if (removed.start >= 0 && removed.end >= removed.start && removed.end <= text.size())
        removeText(text, removed.start, removed.end - removed.start);
    return supportFiles;
}

// Removes characters and keeps every recorded place valid.
void PageEdit::removeText(QString& text, int start, int length)
{
    if (length <= 0)
        return;
    text.remove(start, length);
    const auto follow = [start, length](Element& item) {
        for (int* place : {&item.start, &item.closeStart, &item.end}) {
            if (*place >= start + length)
                *place -= length;
        }
    };
    for (Element& item : m_elements)
        follow(item);
    follow(m_placeholder);
}

void PageEdit::removeFileOrFolder(const QStringList& pathParts)
{
    if (pathParts.size() < 2)
        return;
    const QRegularExpression name(pathParts.last(), QRegularExpression::InvertedGreedinessOption);
    const QDir folder(pathParts.mid(0, pathParts.size() - 1).join(QLatin1Char('/')));
    if (!name.isValid() || !folder.exists())
        return;
    const QFileInfoList entries =
        folder.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    for (const QFileInfo& entry : entries) {
        if (!name.match(entry.fileName(), 0, QRegularExpression::NormalMatch,
                        QRegularExpression::AnchorAtOffsetMatchOption)
                 .hasMatch())
            continue;
        if (entry.isDir() && !entry.isSymLink())
            removeFolder(QDir(entry.filePath()));
        else
            QFile::remove(entry.filePath());
    }
}
