// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVector>

#include <functional>

class PreviewPage;
class PreviewRequestInterceptor;
class PreviewSchemeHandler;
class QWebEngineProfile;
class QWebEngineView;

// The wizard's only way to its preview. The preview is a Qt WebEngine page in
// a private, off-the-record profile: page scripts, plugins and new windows
// are off, every request outside the page's folder is refused, and the main
// frame never leaves the document it was given. Our own scripts run in the
// application's isolated world, so the page's scripts (were they on) could
// neither see nor change them.
//
// Every question is asynchronous: the answer comes to the callback, in the
// order the questions were asked, and never after the bridge is gone or the
// document was replaced. Elements are named by the number the wizard gave
// them (the id attribute readElements sets).
class PreviewBridge : public QObject
{
    Q_OBJECT
public:
    // One element of the shown document, in document order (pre-order).
    struct Element
    {
        // Upper case, as the tree shows it.
        QString tag;
        // The value of the tag-place attribute; empty when it has none.
        QString tagPlace;
        // Index of the parent in the list; -1 for the body.
        int parent = -1;
        // Values of the asked attributes, in the order asked; empty when absent.
        QStringList attributes;
    };
    struct Document
    {
        QVector<Element> elements;
        // The page only divides the window among other pages.
        bool frameset = false;
        QStringList frames;
    };
    enum class Place { Before, After, FirstChild, LastChild };
    // How the placeholder looks: the block's size and its poster picture.
    // An empty size leaves the mock-up as the component table draws it.
    struct Look
    {
        QSize size;
        QString posterPath;
    };

    // The attribute that carries each element's number in the preview.
    static QString idAttribute();

    PreviewBridge(QWebEngineView* view, QObject* parent = nullptr);
    ~PreviewBridge() override;

    PreviewPage* page() const { return m_page; }
    const PreviewRequestInterceptor* interceptor() const { return m_interceptor; }
    // Questions asked and not answered yet.
    bool busy() const { return m_pending > 0; }

    // Shows text as the page at pagePath; loaded() follows. Earlier questions
    // that are still open are never answered.
    void load(const QString& pagePath, const QString& text);
    void setLook(const Look& look);

    // Walks the body once, numbering its elements in document order.
    void readElements(const QString& tagPlaceAttribute, const QStringList& attributeNames,
                      std::function<void(const Document&)> done);
    // Replaces elements by markup (a component by its mock-up) and removes
    // others.
    struct Replacement
    {
        int element;
        QString html;
    };
    void applyEdits(const QVector<Replacement>& replacements, const QVector<int>& removals);
    // The element under a point of the view; -1 when none.
    void elementAt(const QPoint& point, std::function<void(int element)> done);
    // The element's box in the view's coordinates; reveal scrolls it into view first.
    void elementRect(int element, bool reveal, std::function<void(const QRect& box)> done);
    // Highlights the element in the colour (taking the highlight off any
    // other); reveal scrolls it into view.
    void highlight(int element, const QColor& color, bool reveal);
    // Restores the highlighted element's style attribute exactly as it was.
    void unhighlight();
    // Shows the placeholder's markup (whose root carries `placeholder` as its
    // number) at the place; done(false) when the engine would not take it.
    void showPlaceholder(int anchor, Place place, const QString& html, int placeholder,
                         std::function<void(bool shown)> done);
    // Removes an element: the placeholder, or a component the user deleted.
    void removeElement(int element);

signals:
    void loaded(bool ok);
    // Every question asked has been answered.
    void idle();

private:
    void run(const QString& call, std::function<void(const QVariant&)> done = {});

    QWebEngineView* m_view;
    QWebEngineProfile* m_profile;
    PreviewSchemeHandler* m_handler;
    PreviewRequestInterceptor* m_interceptor;
    PreviewPage* m_page;
    QUrl m_posterUrl;
    QSize m_size;
    // Bumped by every load, so that answers about an older document drop.
    int m_generation = 0;
    int m_pending = 0;
    bool m_closing = false;
};
