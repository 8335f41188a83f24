// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/previewbridge.h"

#include "components/previewpage.h"
#include "components/previewrequestinterceptor.h"
#include "components/previewschemehandler.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QVariantMap>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {
// The functions the bridge calls, kept in the isolated world's global object
// for the document's life. Elements are found through the list the walk
// made; an element replaced since is looked up by its number.
// Run as each document is made, before the page's own text arrives: the
// document is not laid out or painted until the walk has read it. Shown as it
// loads, an 8 MB page was laid out again and again as its text came in, and
// took forty times as long. The selector outweighs any the page could give
// its root.
const char* const HIDE_WHILE_LOADING = R"JS(
if (document.adoptedStyleSheets !== undefined) {
  var hiding = new CSSStyleSheet();
  hiding.replaceSync(':root:not(#tovalumen-preview-loading) { display: none !important; }');
  document.adoptedStyleSheets = [hiding];
  window.__tovalumenHiding = hiding;
}
)JS";

// The library is sent ahead of every call (see run), and the guard builds the object once per
// document, so the list and the saved highlight last between calls. The walk is a depth-first
// pre-order with a stack of (element, parent number) pairs. Children are pushed last to first, so
// the first child is numbered next. For example, body gets 0; with children A and B, B is pushed,
// then A; A pops as 1, then A's descendants, then B. Only body's subtree is numbered, and body's
// parent is -1.
const char* const LIBRARY = R"JS(
var tl = window.__tovalumenPreview;
if (!tl) {
  tl = window.__tovalumenPreview = {
    id: 'qqqid',
    list: [],
    saved: null,
    byId: function (n) {
      var el = this.list[n];
      if (el && el.isConnected && el.getAttribute(this.id) === String(n))
        return el;
      return document.querySelector('[' + this.id + '="' + n + '"]');
    },
    walk: function (placeAttribute, names) {
      try {
        return this.read(placeAttribute, names);
      } finally {
        // Laid out from here on, once, with every element there.
        var hiding = window.__tovalumenHiding;
        if (hiding)
          document.adoptedStyleSheets =
              document.adoptedStyleSheets.filter(function (s) { return s !== hiding; });
      }
    },
    read: function (placeAttribute, names) {
      var result = { elements: '', frameset: false, frames: [] };
      if (document.querySelector('frameset')) {
        result.frameset = true;
        var frames = document.querySelectorAll('frame[src], iframe[src]');
        for (var f = 0; f < frames.length; ++f)
          result.frames.push(frames[f].getAttribute('src'));
      }
      var body = document.querySelector('body');
      if (!body)
        return result;
      // The separators cannot be in a record: attribute values lose them.
      var clean = function (value) {
        return value === null ? '' : value.replace(/[\u001e\u001f]/g, ' ');
      };
      var out = [], stack = [body, -1], n = 0;
      this.list = [];
      while (stack.length) {
        var parent = stack.pop(), el = stack.pop();
        el.setAttribute(this.id, String(n));
        this.list.push(el);
        var record = [el.tagName.toUpperCase(), clean(el.getAttribute(placeAttribute)),
                      String(parent)];
        for (var i = 0; i < names.length; ++i)
          record.push(clean(el.getAttribute(names[i])));
        out.push(record.join('\u001f'));
        for (var c = el.lastElementChild; c; c = c.previousElementSibling)
          stack.push(c, n);
        ++n;
      }
      result.elements = out.join('\u001e');
      return result;
    },
    edit: function (replacements, removals) {
      for (var i = 0; i < replacements.length; ++i) {
        var el = this.byId(replacements[i][0]);
        if (el)
          el.outerHTML = replacements[i][1];
      }
      for (var r = 0; r < removals.length; ++r)
        this.remove(removals[r]);
      return true;
    },
    remove: function (n) {
      var el = this.byId(n);
      if (el)
        el.remove();
      return true;
    },
    at: function (x, y) {
      var el = document.elementFromPoint(x, y);
      while (el && !(el.hasAttribute && el.hasAttribute(this.id)))
        el = el.parentElement;
      return el ? Number(el.getAttribute(this.id)) : -1;
    },
    rect: function (n, reveal) {
      var el = this.byId(n);
      if (!el)
        return null;
      if (reveal)
        el.scrollIntoView({ block: 'center', inline: 'nearest' });
      var box = el.getBoundingClientRect();
      return [box.left, box.top, box.width, box.height];
    },
    highlight: function (n, color, reveal) {
      this.unhighlight();
      var el = this.byId(n);
      if (!el)
        return false;
      this.saved = { el: el, had: el.hasAttribute('style'), style: el.getAttribute('style') };
      el.style.setProperty('outline-style', 'solid');
      el.style.setProperty('outline-width', '7px');
      el.style.setProperty('outline-color', color);
      el.style.setProperty('background-color', color);
      if (reveal)
        el.scrollIntoView({ block: 'nearest', inline: 'nearest' });
      return true;
    },
    unhighlight: function () {
      var saved = this.saved;
      this.saved = null;
      if (!saved)
        return true;
      // Setting the attribute also resets the inline style the engine keeps.
      saved.el.setAttribute('style', saved.style === null ? '' : saved.style);
      if (!saved.had)
        saved.el.removeAttribute('style');
      return true;
    },
    place: function (anchor, where, html, n, look) {
      var el = this.byId(anchor);
      if (!el)
        return false;
      el.insertAdjacentHTML(where, html);
      var shown = this.byId(n);
      if (!shown) {
        // Markup the engine refused where it was put goes in a wrapper that
        // exists only in the preview; saving goes by the text offsets.
        var wrapper = document.createElement('div');
        wrapper.innerHTML = html;
        if (where === 'beforebegin')
          el.parentNode.insertBefore(wrapper, el);
        else if (where === 'afterend')
          el.parentNode.insertBefore(wrapper, el.nextSibling);
        else if (where === 'afterbegin')
          el.insertBefore(wrapper, el.firstChild);
        else
          el.appendChild(wrapper);
        shown = this.byId(n);
      }
      if (!shown)
        return false;
      var box = shown.querySelector('div');
      if (look && box) {
        // The block as it will be: as wide as the video and no wider than
        // its column, in the video's shape, with its poster; the page below
        // moves down as far as it will.
        box.style.setProperty('box-sizing', 'border-box');
        box.style.setProperty('width', '100%');
        box.style.setProperty('max-width', look.width + 'px');
        box.style.setProperty('height', 'auto');
        box.style.setProperty('aspect-ratio', look.width + ' / ' + look.height);
        if (look.poster)
          box.style.setProperty('background',
                                'url("' + look.poster + '") center / 100% 100% no-repeat');
      }
      shown.scrollIntoView({ block: 'center', inline: 'nearest' });
      return true;
    }
  };
}
)JS";

// Turns a JSON value into the text of a JavaScript literal, since JSON text is a valid JavaScript
// expression.
QString json(const QJsonValue& value)
{
    // Arrays and objects serialise as they are, compactly.
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    if (value.isObject())
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    // A lone string or number: wrapped so that QJsonDocument quotes it.
    const QString wrapped =
        QString::fromUtf8(QJsonDocument(QJsonArray {value}).toJson(QJsonDocument::Compact));
    // Strips the wrapping brackets. The string ab becomes ["ab"] and then "ab" with its quotes;
    // the number 5 becomes [5] and then 5.
    return wrapped.mid(1, wrapped.size() - 2);
}

// A call of the library; the arguments are literals already (the markup
// holds "%1" of its own, so QString::arg must not see it).
QString call(const char* function, const QStringList& arguments)
{
    // For example, call("at", {"10", "20"}) gives tl.at(10, 20);. Being the script's last
    // expression, its value is what runJavaScript hands back.
    return QStringLiteral("tl.") + QLatin1String(function) + QLatin1Char('(') +
        arguments.join(QStringLiteral(", ")) + QStringLiteral(");");
}

QString boolean(bool value)
{
    // Spelled as a JavaScript literal.
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Undoes the record format of the library's read: records are split on the record separator and
// fields on the field separator. Each record holds the tag, the tag place attribute's value, the
// parent number, and then one value per looked-up attribute.
PreviewBridge::Document parseDocument(const QVariantMap& walked, int attributeCount)
{
    PreviewBridge::Document document;
    document.frameset = walked.value(QStringLiteral("frameset")).toBool();
    document.frames = walked.value(QStringLiteral("frames")).toStringList();
    const QString text = walked.value(QStringLiteral("elements")).toString();
    // A page without body gives no records, only the frameset data.
    if (text.isEmpty())
        return document;
    // Tag names repeat: one string per name.
    QHash<QStringView, QString> tags;
    // The views point into text, which outlives the hash, so the keys stay valid while parsing.
    const QList<QStringView> records = QStringView(text).split(QChar(0x1e));
    document.elements.reserve(records.size());
    for (const QStringView record : records) {
        const QList<QStringView> fields = record.split(QChar(0x1f));
        // With two looked-up attributes every record needs exactly five fields. One malformed
        // record discards the whole document, frameset data included, so the element numbers never
        // shift against the preview's.
        if (fields.size() != 3 + attributeCount)
            return {};
        PreviewBridge::Element element;
        auto tag = tags.find(fields.at(0));
        if (tag == tags.end())
            tag = tags.insert(fields.at(0), fields.at(0).toString());
        element.tag = tag.value();
        element.tagPlace = fields.at(1).toString();
        // The body's parent reads as -1.
        element.parent = fields.at(2).toInt();
        for (int i = 0; i < attributeCount; ++i)
            element.attributes << fields.at(3 + i).toString();
        document.elements.append(element);
    }
    return document;
}
} // namespace

// Must stay equal to the library's id property, the attribute the walk writes on each element.
QString PreviewBridge::idAttribute()
{
    return QStringLiteral("qqqid");
}

PreviewBridge::PreviewBridge(QWebEngineView* view, QObject* parent)
    : QObject(parent)
    , m_view(view)
    // Off the record and private to the wizard: nothing the page leaves
    // (cache, cookies, storage) outlives the dialog or reaches another view.
    , m_profile(new QWebEngineProfile(this))
    , m_handler(new PreviewSchemeHandler(this))
    , m_interceptor(new PreviewRequestInterceptor(this))
{
    // The page's document and the poster are served through this scheme handler.
    m_profile->installUrlSchemeHandler(PreviewSchemeHandler::scheme(), m_handler);
    // Every request the preview page makes passes this interceptor.
    m_profile->setUrlRequestInterceptor(m_interceptor);
    // The page lives on the private profile, so it shares nothing with other views.
    m_page = new PreviewPage(m_profile, this);
    QWebEngineSettings* settings = m_page->settings();
    // JavascriptEnabled governs the page's own scripts in the main world. The bridge's scripts run
    // in the application world and are not affected.
    const QWebEngineSettings::WebAttribute off[] = {
        QWebEngineSettings::JavascriptEnabled,
        QWebEngineSettings::JavascriptCanOpenWindows,
        QWebEngineSettings::JavascriptCanAccessClipboard,
        QWebEngineSettings::PluginsEnabled,
        QWebEngineSettings::LocalContentCanAccessRemoteUrls,
        QWebEngineSettings::LocalContentCanAccessFileUrls,
        QWebEngineSettings::LocalStorageEnabled,
        QWebEngineSettings::SpatialNavigationEnabled,
        QWebEngineSettings::LinksIncludedInFocusChain,
        QWebEngineSettings::HyperlinkAuditingEnabled,
        QWebEngineSettings::AutoLoadIconsForPage,
        QWebEngineSettings::TouchIconsEnabled,
        QWebEngineSettings::FocusOnNavigationEnabled,
        QWebEngineSettings::WebGLEnabled,
        QWebEngineSettings::DnsPrefetchEnabled,
        QWebEngineSettings::PdfViewerEnabled,
        QWebEngineSettings::NavigateOnDropEnabled,
        QWebEngineSettings::FullScreenSupportEnabled,
        QWebEngineSettings::ScreenCaptureEnabled,
    };
    for (const QWebEngineSettings::WebAttribute attribute : off)
        settings->setAttribute(attribute, false);
    // A video of the page does not start playing in the preview.
    settings->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, true);
    // Chromium's own default families on Linux, which fontconfig maps to
    // metric-compatible fonts, rather than Qt's defaults (e.g. DejaVu Sans
    // for sans-serif): a page shows with the fonts and line widths it has in
    // a browser.
    settings->setFontFamily(QWebEngineSettings::StandardFont, QStringLiteral("Times New Roman"));
    settings->setFontFamily(QWebEngineSettings::SerifFont, QStringLiteral("Times New Roman"));
    settings->setFontFamily(QWebEngineSettings::SansSerifFont, QStringLiteral("Arial"));
    settings->setFontFamily(QWebEngineSettings::FixedFont, QStringLiteral("Monospace"));
    // Load results that arrive while the bridge is being destroyed are dropped.
    connect(m_page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        if (!m_closing)
            emit loaded(ok);
    });
    QWebEngineScript hide;
    hide.setInjectionPoint(QWebEngineScript::DocumentCreation);
    // This must be the same world as the library's calls: walk finds the sheet through
    // window.__tovalumenHiding, and a world sees only its own globals.
    hide.setWorldId(QWebEngineScript::ApplicationWorld);
    // Only the main frame is hidden, since the walk reads only the main document.
    hide.setRunsOnSubFrames(false);
    hide.setSourceCode(QString::fromLatin1(HIDE_WHILE_LOADING));
    m_page->scripts().insert(hide);
    // The page is set on the view only after the script is added, so the first load already runs
    // it.
    m_view->setPage(m_page);
}

// m_closing is set first so that runJavaScript callbacks answered during teardown return before
// touching m_pending or emitting.
PreviewBridge::~PreviewBridge()
{
    // The engine answers open questions while the page goes; nobody listens.
    m_closing = true;
    // A page must go before its profile.
    if (m_view)
        m_view->setPage(nullptr);
    // The profile is a QObject child of this bridge and is deleted later, in ~QObject, so deleting
    // the page here keeps the page-before-profile order.
    delete m_page;
}

void PreviewBridge::load(const QString& pagePath, const QString& text)
{
    // Calls issued for the previous document still count toward m_pending, but their results are
    // no longer passed to their callbacks (see run).
    ++m_generation;
    // The handler keeps the text and returns the URL it will serve it under.
    m_page->loadDocument(m_handler->setDocument(pagePath, text));
}

void PreviewBridge::setLook(const Look& look)
{
    // Kept for showPlaceholder. An empty size leaves the placeholder unstyled.
    m_size = look.size;
    m_posterUrl = m_handler->setPoster(look.posterPath);
}

void PreviewBridge::run(const QString& call, std::function<void(const QVariant&)> done)
{
    // Counts calls not yet answered. idle is emitted each time the count returns to zero, stale
    // calls included.
    ++m_pending;
    const int generation = m_generation;
    // The library's text goes with every call, and its guard keeps it from being rebuilt.
    // Everything runs in the application world, where the hide script put its sheet.
    m_page->runJavaScript(QString::fromLatin1(LIBRARY) + call, QWebEngineScript::ApplicationWorld,
                          [this, generation, done](const QVariant& value) {
                              if (m_closing)
                                  return;
                              --m_pending;
                              // A result reaches its callback only when no load has started since
                              // the call was made.
                              if (done && generation == m_generation)
                                  done(value);
                              if (m_pending == 0)
                                  emit idle();
                          });
}

void PreviewBridge::readElements(const QString& tagPlaceAttribute,
                                 const QStringList& attributeNames,
                                 std::function<void(const Document&)> done)
{
    const int count = attributeNames.size();
    // The count travels with the callback, so the parser knows how many fields each record must
    // have.
    run(call("walk", {json(tagPlaceAttribute), json(QJsonArray::fromStringList(attributeNames))}),
        [done, count](const QVariant& value) { done(parseDocument(value.toMap(), count)); });
}

void PreviewBridge::applyEdits(const QVector<Replacement>& replacements,
                               const QVector<int>& removals)
{
    QJsonArray replaced;
    for (const Replacement& replacement : replacements)
        replaced.append(QJsonArray {replacement.element, replacement.html});
    QJsonArray removed;
    for (const int element : removals)
        removed.append(element);
    // For one replacement {3, "<p>"} and one removal 7 the script reads tl.edit([[3,"<p>"]],
    // [7]);. The library replaces first and removes afterwards, looking each element up by its
    // number.
    run(call("edit", {json(replaced), json(removed)}));
}

void PreviewBridge::elementAt(const QPoint& point, std::function<void(int)> done)
{
    // The view shows the page at its zoom: the page's coordinates are scaled.
    const double zoom = m_page->zoomFactor();
    // At zoom 1.25 the widget point (250, 100) becomes page point (200, 80). An invalid result
    // becomes -1, the same value the library gives when no numbered element is under the point.
    run(call("at", {QString::number(point.x() / zoom), QString::number(point.y() / zoom)}),
        [done](const QVariant& value) { done(value.isValid() ? value.toInt() : -1); });
}

void PreviewBridge::elementRect(int element, bool reveal, std::function<void(const QRect&)> done)
{
    const double zoom = m_page->zoomFactor();
    // A scroll requested by reveal happens before the box is measured, so the box is the one after
    // scrolling.
    run(call("rect", {QString::number(element), boolean(reveal)}),
        [done, zoom](const QVariant& value) {
            const QVariantList box = value.toList();
            // The library returns null for an element that is gone, which gives an empty list and
            // an empty rectangle here.
            if (box.size() != 4) {
                done(QRect());
                return;
            }
            // The inverse of elementAt: page coordinates are scaled by the zoom into widget
            // pixels, then rounded by toRect.
            done(QRectF(box.at(0).toDouble() * zoom, box.at(1).toDouble() * zoom,
                        box.at(2).toDouble() * zoom, box.at(3).toDouble() * zoom)
                     .toRect());
        });
}

void PreviewBridge::highlight(int element, const QColor& color, bool reveal)
{
    // The library clears any previous highlight itself, restoring that element's saved style
    // first.
    run(call("highlight", {QString::number(element), json(color.name()), boolean(reveal)}));
}

void PreviewBridge::unhighlight()
{
    run(call("unhighlight", {}));
}

void PreviewBridge::showPlaceholder(int anchor, Place place, const QString& html, int placeholder,
                                    std::function<void(bool)> done)
{
    // Indexed by int(place), so this order has to follow the order of PreviewBridge::Place's
    // values.
    static const char* const where[] = {"beforebegin", "afterend", "afterbegin", "beforeend"};
    QJsonValue look;
    // Without a size the look becomes the literal null, and the library then leaves the
    // placeholder's box as the markup made it. Without a poster the URL is empty, and the library
    // skips the background.
    if (!m_size.isEmpty())
        look = QJsonObject {{QStringLiteral("width"), m_size.width()},
                            {QStringLiteral("height"), m_size.height()},
                            {QStringLiteral("poster"), m_posterUrl.toString(QUrl::FullyEncoded)}};
    // done receives false when the anchor is gone or the engine refused the markup even inside a
    // wrapper.
    run(call("place",
             {QString::number(anchor), json(QString::fromLatin1(where[int(place)])), json(html),
              QString::number(placeholder), look.isNull() ? QStringLiteral("null") : json(look)}),
        [done](const QVariant& value) { done(value.toBool()); });
}

void PreviewBridge::removeElement(int element)
{
    // An element no longer in the document is ignored by the library.
    run(call("remove", {QString::number(element)}));
}
