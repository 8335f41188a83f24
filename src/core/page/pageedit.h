// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "page/pagetext.h"
#include "page/typecomponent.h"

#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

// The page that the insertion wizard edits: the text of the page file, the
// tree of the page's elements with the place of each in that text, where the
// new block goes and which blocks go. Saving edits the file's own text at
// those places, never a serialisation of the preview, so everything the user
// did not touch stays as it was. The wizard shows the page and the tree and
// asks this model what may be done; nothing here needs a browser engine.
//
// Elements are numbered in the order they are read (the number the preview
// puts in each element's "qqqid" attribute); the new block's placeholder gets
// the number after the next one.
class PageEdit
{
public:
    enum Command { ToBeginning, ToEnd, Before, After };
    static constexpr int COMMAND_COUNT = 4;

    // An element of the tree; a place in the text is -1 where it is not known.
    struct Element
    {
        // As the browser engine reports it, in upper case.
        QString tag;
        int parent = -1;
        QVector<int> children;
        // Row of a recognised component; -1 for other elements.
        int component = -1;
        bool placeholder = false;
        // False once it joined the component before it, was deleted, or is
        // inside an element shown whole: the tree no longer shows it.
        bool inTree = true;
        // Where the opening tag starts (for the placeholder: where the block
        // goes), where it ends, where the tag after the children starts, and
        // where the element ends.
        int start = -1;
        int openEnd = -1;
        int closeStart = -1;
        int end = -1;
        // Its own tag was found in the text, or it is a table body the parser
        // added; only then does it move the reading position.
        bool placed = false;
        // The index of its own tag among the page's tags; -1 when none.
        int tagIndex = -1;
        // The number a component instance shows; -1 until its mock-up is made.
        int number = -1;
        // The attributes read later: "src" of a script, and those that the
        // component table's extra elements are told by.
        QHash<QString, QString> attributes;
    };

    // What the insert and delete commands may do with an element. A command
    // the rules allow but whose place in the text is not known is not
    // offered either; `unplaced` tells which.
    struct Availability
    {
        bool offered[COMMAND_COUNT] = {};
        bool unplaced[COMMAND_COUNT] = {};
        bool deletable = false;
        bool deleteUnplaced = false;
        // The element holds only text (a paragraph, a heading): the block can
        // go next to it but not into it.
        bool holdsTextOnly = false;
        // The element is inside such an element, so nothing can go next to it.
        bool insideTextOnly = false;
    };

    enum class SaveOutcome { Written, Unchanged, CannotRead, CannotWrite };
    struct SaveResult
    {
        SaveOutcome outcome = SaveOutcome::CannotRead;
        // The new block's number; -1 when no block was placed.
        int blockNumber = -1;
        // A head snippet was given but the page has no head to take it.
        bool headMissing = false;
    };

    PageEdit();

    // The attribute of every element in the preview that holds the index of
    // its own tag among the page's tags (see previewText).
    static QString tagPlaceAttribute();

    // Reads the page file, its charset and its tags, and starts afresh: the
    // component table, the tree, the placeholder and the deletions. False
    // when the file cannot be read (the model then holds an empty page).
    bool load(const QString& pagePath);
    // The same on a page's bytes, as if read from pagePath.
    void setPage(const QByteArray& data, const QString& pagePath);
    bool isRead() const { return m_read; }
    QString pagePath() const { return m_pagePath; }
    QString charset() const { return m_charset; }
    const QString& text() const { return m_text; }
    // The page for the preview: every start tag carries the index of its tag,
    // so that each element the browser builds from a tag of the text can be
    // told by it, and the elements it makes up on its own carry none.
    QString previewText() const;

    const QList<typeComponent>& components() const { return m_components; }
    // Chooses the component that the new block is; false when the table has
    // no row of that name.
    bool chooseComponent(const QString& name);
    int chosenComponent() const { return m_chosen; }
    // The new block's number: one past the highest on the page (0 for the first).
    int newBlockNumber() const;

    // Building the tree, element by element in document order and children
    // inside their parents: the tag name as the engine reports it, the value
    // of its tagPlaceAttribute() (empty when it has none) and its attributes.
    // Returns the element's number.
    using AttributeLookup = std::function<QString(const QString& name)>;
    // Every attribute name that openElement may look up, so that a preview
    // can hand them over in one pass over the document.
    QStringList lookedUpAttributes() const;
    int openElement(int parent, const QString& tagName, const QString& tagPlace,
                    const AttributeLookup& attribute);
    // The preview shows each component that is not inside another one as a
    // mock-up in its place.
    struct Mockup
    {
        int element;
        QString html;
    };
    // The element's children are read. Returns the mock-ups of its children
    // that are components.
    QVector<Mockup> closeElement(int element);
    // After the whole tree: scripts and extra elements that follow a
    // component join it, its comments too, and elements that are shown whole
    // lose their children. Returns the elements that joined a component; the
    // preview no longer shows them.
    QVector<int> finishTree(int root);

    int elementCount() const { return m_elements.size(); }
    bool isElement(int element) const;
    const Element& element(int element) const;
    int root() const { return m_root; }

    Availability availability(int element) const;

    // The mock-up that the preview shows for the new block.
    QString placeholderMockup() const;
    int placeholderId() const { return m_elements.size() + 1; }
    bool hasPlaceholder() const { return m_placeholder.placeholder; }
    // Puts the placeholder at the element as the command says; false when
    // the command is not offered there.
    bool insert(int element, Command command);
    void removePlaceholder();
    // Marks a component for deletion and takes it out of the tree; false
    // when it cannot be deleted.
    bool deleteComponent(int element);
    // The deleted components in the order saving takes them.
    QVector<int> deletedComponents() const { return m_deleted; }

    // The page text with the edits made: deleted components cut out with
    // their head references, the block with its placeholders filled in at
    // the placeholder and the head snippet before the end of the head, and
    // one active inclusion of each script library. The places of all
    // elements follow the text. supportFiles gets the files of the deleted
    // components, each as its folder's parts and a name pattern.
    QString editedText(QString text, const QString& blockHtml, const QString& headHtml,
                       QList<QStringList>* supportFiles, bool* headMissing);
    // Reads the page file again, edits it and writes it back in its charset,
    // the old file kept beside it with ".bak" appended, and then removes the
    // support files of the deleted components. A page that the edits leave as
    // it was is not written at all.
    SaveResult save(const QString& blockHtml, const QString& headHtml);

    // The element shown in the preview in place of a component instance.
    static QString generateMaket(const QString& idPrefix, int number, const QString& className,
                                 int elementId, QString maket);
    // Removes every file and folder of the folder named by all parts but the
    // last whose name matches the last part (a regular expression) from its
    // start; links are removed, never followed.
    static void removeFileOrFolder(const QStringList& pathParts);

private:
    Element& mutableElement(int element);
    int componentRow(const QString& tag, const AttributeLookup& attribute) const;
    const PageText::Tag* ownTag(const QString& tagPlace, const QString& name);
    void setClosingOffsets(Element& item, const QString& name, const PageText::Tag* own);
    int attachTrailing(int element, QVector<int>& joined);
    void join(int component, int parent, int index, QVector<int>& joined);
    void pullComments(Element& component);
    void clearIndivisible(int element);
    void takeOutOfTree(int element);
    bool isContainer(const QString& tag) const;
    bool isIndivisible(const QString& tag) const;
    QString pageBaseName() const;
    QString pageFolder() const;
    QString instanceId(const Element& component) const;
    QList<QStringList> removeDeleted(QString& text, int deleted);
    void removeText(QString& text, int start, int length);

    QString m_pagePath;
    bool m_read = false;
    QString m_charset = QStringLiteral("UTF-8");
    QString m_text;
    // The text with comments and script contents blanked, and its tags.
    QString m_masked;
    QVector<PageText::Tag> m_tags;

    QList<typeComponent> m_components;
    // Each row's id pattern (its prefix followed by a number).
    QList<QRegularExpression> m_componentIds;
    int m_chosen = -1;
    QString m_maket;
    QStringList m_indivisible;
    QStringList m_containers;
    QStringList m_commentScripts;

    QVector<Element> m_elements;
    int m_root = -1;
    // While the tree is built: which tags an element was found for, where the
    // last one starts, the names of the elements around the current one and
    // the reading position.
    QVector<bool> m_tagTaken;
    int m_lastTagStart = -1;
    QStringList m_open;
    int m_position = 0;

    Element m_placeholder;
    QVector<int> m_deleted;
};

// Large pages have hundreds of thousands of elements: moved, not copied.
Q_DECLARE_TYPEINFO(PageEdit::Element, Q_MOVABLE_TYPE);
