// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the main window's and its dialogs' images into resources/: the
// format check boxes in their four states, the browser marks, the size
// icons, the buttons and the About box's logo. One palette and one outline
// rule (a 1 px edge one shade darker than the fill) keep them alike. The
// PNG files are kept in the repository, so the build does not run this; run
// it again after a change:
//   g++ -std=c++17 -fPIC scripts/draw-window-icons.cpp -o /tmp/draw-window-icons \
//       $(pkg-config --cflags --libs Qt6Gui)
//   QT_QPA_PLATFORM=offscreen /tmp/draw-window-icons resources
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

// The palette the program's other images use.
const QColor BLUE(47, 111, 181);
const QColor LIGHT_BLUE(76, 143, 232);
const QColor GREEN(46, 160, 92);
const QColor RED(214, 64, 64);
const QColor ORANGE(232, 128, 40);
const QColor PURPLE(128, 88, 196);
const QColor TEAL(32, 150, 140);
const QColor INDIGO(78, 70, 186);
const QColor CYAN(14, 134, 170);
const QColor YELLOW(255, 210, 63);
const QColor INK(70, 78, 90);
const QColor MUTED(150, 160, 172);
const QColor PALE(236, 240, 245);
const QColor PAPER(255, 255, 255);
const QColor SKY(200, 222, 246);

// Text is drawn in this family at fixed pixel sizes, so the images with text depend on the fonts
// of the machine that runs the tool.
const QString FONT_FAMILY = QStringLiteral("DejaVu Sans");

// The outline rule for every shape: darker(140) divides the colour's HSV value by 1.4 and keeps
// its hue. For example, BLUE's brightest channel, 181, falls to about 129.
QColor edgeOf(const QColor& fill)
{
    return fill.darker(140);
}

// A shape filled with a soft top-to-bottom shade of its colour and edged
// one shade darker.
void shape(QPainter& p, const QPainterPath& path, const QColor& fill, qreal edge = 1.0)
{
    const QRectF box = path.boundingRect();
    // The shade runs from the top to the bottom of the path's bounding box: about 12 % lighter at
    // the top, the plain colour at the bottom.
    QLinearGradient shade(box.topLeft(), box.bottomLeft());
    shade.setColorAt(0, fill.lighter(112));
    shade.setColorAt(1, fill);
    p.setBrush(shade);
    // An edge of zero or less leaves the shape without an outline.
    if (edge > 0)
        p.setPen(QPen(edgeOf(fill), edge, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    else
        p.setPen(Qt::NoPen);
    // The pen and brush stay set on the painter afterwards. Each helper here sets both before
    // drawing, except text, which sets only the pen and the font.
    p.drawPath(path);
}

QPainterPath roundRect(const QRectF& r, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

QPainterPath ellipse(const QPointF& centre, qreal radius)
{
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

QPainterPath polygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QVector<QPointF>(points)));
    // Closing the subpath draws the edge from the last point back to the first, so a stroked
    // outline goes all the way round.
    path.closeSubpath();
    return path;
}

// A flat fill with no outline, used for the white signs drawn on top of shaded shapes.
void solid(QPainter& p, const QPainterPath& path, const QColor& colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(path);
}

// Open lines through the given points, each list one line, in units of
// scale pixels.
QPainterPath lines(std::initializer_list<std::initializer_list<QPointF>> polylines, qreal scale)
{
    QPainterPath path;
    for (const auto& polyline : polylines) {
        // Each polyline starts with a moveTo, so separate lists are never joined to one another.
        // An empty list adds nothing.
        bool first = true;
        for (const QPointF& point : polyline) {
            if (first)
                path.moveTo(point * scale);
            else
                path.lineTo(point * scale);
            first = false;
        }
    }
    return path;
}

void stroke(QPainter& p, const QPainterPath& path, const QColor& colour, qreal width)
{
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

QFont font(qreal pixels, QFont::Weight weight = QFont::Bold, int stretch = QFont::Unstretched)
{
    QFont f(FONT_FAMILY);
    // qRound rounds halves up. For example, a 9.5 px subtitle on a 64 px card becomes 10 px, and
    // 9.5 × 1.5 on a 96 px card becomes 14 px.
    f.setPixelSize(qRound(pixels));
    f.setWeight(weight);
    f.setStretch(stretch);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

void text(QPainter& p, const QRectF& r, const QString& s, const QFont& f, const QColor& colour)
{
    p.setFont(f);
    p.setPen(colour);
    // AlignCenter centres the text both across and down inside r.
    p.drawText(r, Qt::AlignCenter, s);
}

// A tick drawn as a thick rounded line through three points of a unit box.
QPainterPath tick(const QRectF& r)
{
    // The points are fractions of a unit box scaled by the width alone, so r is taken as square.
    // For example, a 12 px box at (8, 8) puts the bend at about (13.0, 16.9).
    const QPointF a(0.2, 0.52), b(0.42, 0.74), c(0.8, 0.3);
    return lines({{a, b, c}}, r.width()).translated(r.topLeft());
}

// --- round action buttons: a coloured disc with a white sign -------------

void actionDisc(QPainter& p, int size, const QColor& colour)
{
    // The radius is one pixel under half the size. The 1 px edge, centred on the path, then
    // reaches at most 0.5 px beyond it and stays inside the canvas: at 32 px the disc spans 1 to
    // 31.
    const qreal r = size / 2.0 - 1;
    shape(p, ellipse(QPointF(size / 2.0, size / 2.0), r), colour);
}

void start(QPainter& p, int size)
{
    actionDisc(p, size, GREEN);
    // The signs are laid out on a 32-unit grid. At the 32 px size used here, s is 1.
    const qreal s = size / 32.0;
    solid(p, polygon({{12.5 * s, 9 * s}, {23.5 * s, 16 * s}, {12.5 * s, 23 * s}}), PAPER);
}

void stop(QPainter& p, int size)
{
    actionDisc(p, size, RED);
    const qreal s = size / 32.0;
    solid(p, roundRect(QRectF(10.5 * s, 10.5 * s, 11 * s, 11 * s), 1.5 * s), PAPER);
}

void back(QPainter& p, int size)
{
    actionDisc(p, size, BLUE);
    const qreal s = size / 32.0;
    stroke(p, lines({{{23, 16}, {10, 16}}, {{15.5, 10}, {9.5, 16}, {15.5, 22}}}, s), PAPER,
           3.2 * s);
}

void error(QPainter& p, int size)
{
    actionDisc(p, size, RED);
    const qreal s = size / 32.0;
    stroke(p, lines({{{11, 11}, {21, 21}}, {{21, 11}, {11, 21}}}, s), PAPER, 3.4 * s);
}

// --- tool icons -----------------------------------------------------------

void settings(QPainter& p, int size)
{
    const qreal s = size / 32.0;
    const QPointF c(16 * s, 16 * s);
    QPainterPath gear;
    const int teeth = 8;
    // 32 points are placed 11.25° apart, starting half a step before 0°. Each group of four has i
    // % 4 of 0 and 1 on the 14.5 rim and 2 and 3 on the 11 root, giving 8 teeth.
    for (int i = 0; i < teeth * 4; ++i) {
        // Each tooth: two points on the outer rim, then two on the root.
        const qreal angle = (i - 0.5) * M_PI * 2 / (teeth * 4);
        const qreal radius = (i % 4 < 2 ? 14.5 : 11) * s;
        const QPointF point(c.x() + radius * qCos(angle), c.y() + radius * qSin(angle));
        if (i == 0)
            gear.moveTo(point);
        else
            gear.lineTo(point);
    }
    gear.closeSubpath();
    // The inner circle is a second subpath. With the odd-even rule it is left unfilled, leaving a
    // hole of radius 5 units.
    gear.addEllipse(c, 5 * s, 5 * s);
    gear.setFillRule(Qt::OddEvenFill);
    shape(p, gear, INK);
}

// Three stacked video cards, the front one with a play sign: many videos.
void batch(QPainter& p, int size)
{
    const qreal s = size / 32.0;
    // The cards are drawn back to front, each later one covering part of the one before. The
    // rearmost uses a darker sky so the cards stay apart.
    shape(p, roundRect(QRectF(9.5 * s, 3.5 * s, 20 * s, 14 * s), 2 * s), SKY.darker(115));
    shape(p, roundRect(QRectF(6 * s, 7.5 * s, 20 * s, 14 * s), 2 * s), SKY);
    shape(p, roundRect(QRectF(2.5 * s, 12 * s, 21 * s, 16 * s), 2 * s), LIGHT_BLUE);
    solid(p, polygon({{10 * s, 15.5 * s}, {17 * s, 20 * s}, {10 * s, 24.5 * s}}), PAPER);
}

// A landscape picture in a white frame.
void picture(QPainter& p, const QRectF& frame)
{
    // The picture is laid out on a 24-unit width. For example, poster at 24 px gives a 21 px frame
    // and u = 0.875, and addPoster at 48 px gives a 36 px frame and u = 1.5.
    const qreal u = frame.width() / 24.0;
    shape(p, roundRect(frame, 1.5 * u), PAPER, 1.0);
    const QRectF inside = frame.adjusted(2.5 * u, 2.5 * u, -2.5 * u, -2.5 * u);
    // The clip is bounded by save and restore so it does not cut off what is drawn after the
    // picture, such as addPoster's plus disc.
    p.save();
    p.setClipPath(roundRect(inside, 0.5 * u));
    solid(p, roundRect(inside, 0), SKY);
    solid(p, ellipse(inside.topLeft() + QPointF(13.5 * u, 4 * u), 2.4 * u), YELLOW);
    // The hills reach one unit below the inside, so their lower edges fall outside the clip and
    // only the clipped rounded edge shows.
    const qreal bottom = inside.bottom() + u;
    solid(p,
          polygon({{inside.left(), bottom},
                   {inside.left(), inside.top() + 11 * u},
                   {inside.left() + 6 * u, inside.top() + 5.5 * u},
                   {inside.left() + 12 * u, inside.top() + 12 * u},
                   {inside.left() + 12 * u, bottom}}),
          GREEN);
    solid(p,
          polygon({{inside.left() + 7 * u, bottom},
                   {inside.left() + 14 * u, inside.top() + 8.5 * u},
                   {inside.right(), inside.top() + 13 * u},
                   {inside.right(), bottom}}),
          GREEN.darker(125));
    p.restore();
}

void poster(QPainter& p, int size)
{
    // The frame leaves 1.5 px at the sides and 3.5 px above and below, giving a landscape frame:
    // 21 × 17 at 24 px.
    picture(p, QRectF(1.5, 3.5, size - 3, size - 7));
}

void addPoster(QPainter& p, int size)
{
    const qreal s = size / 48.0;
    picture(p, QRectF(2.5 * s, 5.5 * s, 36 * s, 29 * s));
    // The disc is centred at (35, 34) with radius 11, so it overlaps the picture's lower-right
    // corner. Each plus arm reaches 5.5 units from its centre.
    shape(p, ellipse(QPointF(35 * s, 34 * s), 11 * s), GREEN);
    stroke(p, lines({{{29.5, 34}, {40.5, 34}}, {{35, 28.5}, {35, 39.5}}}, s), PAPER, 3.4 * s);
}

// A name tag with a capital T.
void title(QPainter& p, int size)
{
    // The tag and its T are laid out on a 24-unit grid.
    const qreal s = size / 24.0;
    shape(p, roundRect(QRectF(2.5 * s, 2.5 * s, 19 * s, 19 * s), 3 * s), BLUE);
    solid(p,
          polygon({{6.5 * s, 6.5 * s},
                   {17.5 * s, 6.5 * s},
                   {17.5 * s, 9.5 * s},
                   {13.5 * s, 9.5 * s},
                   {13.5 * s, 18 * s},
                   {10.5 * s, 18 * s},
                   {10.5 * s, 9.5 * s},
                   {6.5 * s, 9.5 * s}}),
          PAPER);
}

// A screen with "CC", the mark of captions.
void captions(QPainter& p, int size)
{
    const qreal s = size / 24.0;
    const QRectF screen(1.5 * s, 4.5 * s, 21 * s, 15 * s);
    shape(p, roundRect(screen, 3 * s), TEAL);
    // Trimming half a unit off the bottom of the box moves the centred text a quarter unit up.
    text(p, screen.adjusted(0, 0, 0, -0.5 * s), QStringLiteral("CC"),
         font(10 * s, QFont::Bold, QFont::SemiCondensed), PAPER);
}

// --- browser marks: a coloured disc with the initial ----------------------

std::function<void(QPainter&, int)> browser(const QColor& colour, const QString& initial)
{
    // The colour and the initial are captured by value, so the returned function stays usable
    // after the arguments are gone.
    return [colour, initial](QPainter& p, int size) {
        actionDisc(p, size, colour);
        // The box is one pixel short of the canvas, lifting the centred initial half a pixel. The
        // font is 0.56 of the size: 17.92, drawn at 18 px on 32 px icons.
        text(p, QRectF(0, 0, size, size - 1), initial, font(size * 0.56), PAPER);
    };
}

// --- size icons: a small screen with its class --------------------------

std::function<void(QPainter&, int)> sizeMark(const QColor& colour, const QString& label)
{
    // The size is ignored: the marks are drawn in fixed pixel coordinates that fit the 24 × 16
    // canvases they are listed with.
    return [colour, label](QPainter& p, int /*size*/) {
        // The half-pixel offsets put the 1 px edge on pixel centres. The frame spans 1.5 to 14.5
        // in height on a 16 px canvas.
        shape(p, roundRect(QRectF(0.5, 1.5, 23, 13), 2), colour);
        text(p, QRectF(0, 1, 24, 14), label, font(9, QFont::Bold, QFont::SemiCondensed), PAPER);
    };
}

// The custom size: a dashed frame with a diagonal double arrow.
void sizeCustom(QPainter& p, int /*size*/)
{
    // The same frame as the size marks, but dashed and pale instead of filled with a colour.
    p.setPen(QPen(INK, 1, Qt::DashLine));
    p.setBrush(PALE);
    p.drawRoundedRect(QRectF(0.5, 1.5, 23, 13), 2, 2);
    stroke(p, lines({{{7, 11}, {17, 5}}}, 1), BLUE, 1.6);
    // Two arrowheads sit at the ends of the line from (7, 11) to (17, 5), pointing away from each
    // other.
    solid(p, polygon({{19.5, 3.5}, {13.5, 3.8}, {16.5, 8.8}}), BLUE);
    solid(p, polygon({{4.5, 12.5}, {10.5, 12.2}, {7.5, 7.2}}), BLUE);
}

// --- format check boxes ---------------------------------------------------

struct Format
{
    QString name; // image name
    QString label; // big text on the card
    QString subtitle; // codec under it
    QColor colour;
    // The side of the square canvas in pixels. It is also the base of the scale, as size / 64.
    int size;
};

// A card in the format's colour when checked, pale when not; the box in the
// top-left corner shows the check state and a green disc in the top-right
// corner marks an output already converted.
void formatCard(QPainter& p, const Format& f, bool checked, bool converted)
{
    // The card is drawn on a 64-unit grid. s is 1.5 for 96 px cards and 1 for 64 px cards.
    const qreal s = f.size / 64.0;
    // The card is inset 2.5 units on each side. At 96 px it spans 3.75 to 92.25.
    const QRectF card(2.5 * s, 2.5 * s, f.size - 5 * s, f.size - 5 * s);
    shape(p, roundRect(card, 7 * s), checked ? f.colour : PALE, 1.2 * s);

    const QColor ink = checked ? PAPER : f.colour;
    // Labels longer than three characters get a smaller font so they fit. For example, "AV1" at 96
    // px gets qRound(25.5) = 26 px, and "WebM" gets qRound(22.5) = 23 px.
    const qreal labelPixels = (f.label.size() > 3 ? 15 : 17) * s;
    text(p, QRectF(card.left(), 22 * s, card.width(), 21 * s), f.label, font(labelPixels), ink);
    const QColor minor = checked ? PAPER : MUTED;
    text(p, QRectF(card.left(), 43 * s, card.width(), 12 * s), f.subtitle,
         font(9.5 * s, QFont::DemiBold), minor);

    const QRectF box(8 * s, 8 * s, 12 * s, 12 * s);
    // The box's edge follows the outline rule when checked and is muted when not. The box itself
    // is always white.
    p.setPen(QPen(checked ? edgeOf(f.colour) : MUTED, 1.0 * s));
    p.setBrush(PAPER);
    p.drawRoundedRect(box, 2 * s, 2 * s);
    if (checked)
        stroke(p, tick(box), f.colour.darker(110), 2.4 * s);

    if (converted) {
        // The disc's centre lies 14 units down, level with the check box's centre, near the card's
        // right edge.
        const QPointF c(card.right() - 11.5 * s, 14 * s);
        // A white ring 1.2 units wide sets the green disc off from a card of any colour.
        p.setPen(QPen(PAPER, 1.2 * s));
        p.setBrush(GREEN);
        p.drawEllipse(c, 7.5 * s, 7.5 * s);
        // The tick's box is 12 units square and centred on the disc.
        stroke(p, tick(QRectF(c.x() - 6 * s, c.y() - 6 * s, 12 * s, 12 * s)), PAPER, 2.2 * s);
    }
}

// --- the About box's logo -------------------------------------------------

void logo(QPainter& p, int width)
{
    // The program's icon, a screen with a play sign and a sun, above the name.
    const QRectF screen(width / 2.0 - 92, 60, 184, 144);
    QLinearGradient shade(screen.topLeft(), screen.bottomLeft());
    shade.setColorAt(0, LIGHT_BLUE);
    shade.setColorAt(1, BLUE.darker(110));
    p.setPen(QPen(edgeOf(BLUE), 1.5));
    p.setBrush(shade);
    p.drawRoundedRect(screen, 22, 22);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 90));
    // Four translucent white rounded marks, 16 × 13, sit 13 units in from the sides and 10 from
    // the top and bottom, so each corner mirrors the others.
    for (qreal x : {screen.left() + 13, screen.right() - 29}) {
        for (qreal y : {screen.top() + 10, screen.bottom() - 23})
            p.drawRoundedRect(QRectF(x, y, 16, 13), 3, 3);
    }
    const QPointF middle = screen.center();
    // The play sign is 72 px tall, with its point 40 px right of the screen's centre.
    solid(p,
          polygon({{middle.x() - 18, middle.y() - 36},
                   {middle.x() + 40, middle.y()},
                   {middle.x() - 18, middle.y() + 36}}),
          PAPER);
    // The sun's radius of 20 reaches 2 px past the right edge and 4 px above the top, so it stands
    // out over the screen's corner.
    shape(p, ellipse(QPointF(screen.right() - 18, screen.top() + 16), 20), YELLOW);

    // The name takes y 220 to 272 and the line under it 274 to 298, leaving 34 px of the 332 px
    // canvas below.
    text(p, QRectF(0, screen.bottom() + 16, width, 52), QStringLiteral("TovaLumen"), font(44),
         BLUE.darker(115));
    text(p, QRectF(0, screen.bottom() + 70, width, 24), QStringLiteral("video for the web"),
         font(17, QFont::Normal), INK);
}

// One output file: its name, its canvas size, and the function that paints it, which is given the
// canvas width.
struct Image
{
    QString name;
    QSize size;
    std::function<void(QPainter&, int)> draw;
};

std::vector<Image> images()
{
    std::vector<Image> list = {
        {QStringLiteral("start.png"), {32, 32}, start},
        {QStringLiteral("stop.png"), {32, 32}, stop},
        {QStringLiteral("back.png"), {32, 32}, back},
        {QStringLiteral("error_32.png"), {32, 32}, error},
        {QStringLiteral("settings.png"), {32, 32}, settings},
        {QStringLiteral("batch32.png"), {32, 32}, batch},
        {QStringLiteral("poster.png"), {24, 24}, poster},
        {QStringLiteral("title.png"), {24, 24}, title},
        {QStringLiteral("captions.png"), {24, 24}, captions},
        {QStringLiteral("add_48.png"), {48, 48}, addPoster},
        {QStringLiteral("ie.png"), {32, 32}, browser(QColor(30, 111, 217), QStringLiteral("e"))},
        {QStringLiteral("firefox.png"), {32, 32}, browser(ORANGE, QStringLiteral("F"))},
        {QStringLiteral("safari.png"),
         {32, 32},
         browser(QColor(25, 160, 200), QStringLiteral("S"))},
        {QStringLiteral("chrome.png"), {32, 32}, browser(RED, QStringLiteral("C"))},
        {QStringLiteral("opera.png"), {32, 32}, browser(QColor(176, 30, 90), QStringLiteral("O"))},
        {QStringLiteral("android.png"),
         {32, 32},
         browser(QColor(104, 164, 44), QStringLiteral("A"))},
        {QStringLiteral("apple.png"),
         {32, 32},
         browser(QColor(120, 128, 138), QStringLiteral("i"))},
        {QStringLiteral("winphone.png"), {32, 32}, browser(PURPLE, QStringLiteral("W"))},
        {QStringLiteral("blackberry.png"),
         {32, 32},
         browser(QColor(43, 47, 54), QStringLiteral("B"))},
        {QStringLiteral("size-1-1_24x16.png"), {24, 16}, sizeMark(INK, QStringLiteral("1:1"))},
        {QStringLiteral("size-low_24x16.png"),
         {24, 16},
         sizeMark(MUTED.darker(115), QStringLiteral("LD"))},
        {QStringLiteral("size-sd_24x16.png"), {24, 16}, sizeMark(TEAL, QStringLiteral("SD"))},
        {QStringLiteral("size-hd_24x16.png"), {24, 16}, sizeMark(BLUE, QStringLiteral("HD"))},
        {QStringLiteral("size-fhd_24x16.png"), {24, 16}, sizeMark(PURPLE, QStringLiteral("FHD"))},
        {QStringLiteral("size-qhd_24x16.png"),
         {24, 16},
         sizeMark(ORANGE.darker(110), QStringLiteral("QHD"))},
        {QStringLiteral("size-4k_24x16.png"), {24, 16}, sizeMark(RED, QStringLiteral("4K"))},
        {QStringLiteral("size-custom_24x16.png"), {24, 16}, sizeCustom},
        {QStringLiteral("vudi5dozur_logo.png"), {298, 332}, logo},
    };
    // Each format becomes four images below, one for each check and converted state. Its size is
    // 96 or 64 px.
    const std::vector<Format> formats = {
        {QStringLiteral("av1"), QStringLiteral("AV1"), QStringLiteral("MP4"), INDIGO, 96},
        {QStringLiteral("vp9"), QStringLiteral("VP9"), QStringLiteral("WebM"), CYAN, 96},
        {QStringLiteral("webm"), QStringLiteral("WebM"), QStringLiteral("VP8"), BLUE, 96},
        {QStringLiteral("mp4"), QStringLiteral("MP4"), QStringLiteral("H.264"), ORANGE, 96},
        {QStringLiteral("ogg"), QStringLiteral("Ogg"), QStringLiteral("Theora"), PURPLE, 64},
        {QStringLiteral("mp4low"), QStringLiteral("MP4"), QStringLiteral("low res"), TEAL, 64},
        {QStringLiteral("flash"), QStringLiteral("Flash"), QStringLiteral("fallback"), RED, 64},
    };
    for (const Format& f : formats) {
        for (bool checked : {false, true}) {
            for (bool converted : {false, true}) {
                // For example, the av1 format checked but not converted gives "av1-ch-no.png". The
                // 7 formats give 28 cards, for 56 files in all.
                const QString name =
                    QStringLiteral("%1-%2-%3.png")
                        .arg(f.name, checked ? QStringLiteral("ch") : QStringLiteral("un"),
                             converted ? QStringLiteral("ok") : QStringLiteral("no"));
                // The lambda copies the Format, so each image keeps it after formats goes out of
                // scope when images() returns.
                list.push_back({name, {f.size, f.size}, [f, checked, converted](QPainter& p, int) {
                                    formatCard(p, f, checked, converted);
                                }});
            }
        }
    }
    return list;
}

} // namespace

int main(int argc, char** argv)
{
    // Fonts and text drawing need a QGuiApplication to exist before any painting.
    QGuiApplication application(argc, argv);
    // The exit codes: 2 for a malformed command line, 1 for a file that cannot be written, 0 for
    // success.
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw-window-icons OUTPUT_FOLDER\n");
        return 2;
    }
    // The folder is not created here, so it must already exist.
    const QDir output(QString::fromLocal8Bit(argv[1]));
    for (const Image& image : images()) {
        // Each image gets a fresh transparent canvas and its own painter, so no pen, brush or clip
        // carries over to the next image.
        QImage canvas(image.size, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        image.draw(painter, image.size.width());
        painter.end();
        // Stops at the first failed save. Files written before it stay in the folder.
        if (!canvas.save(output.filePath(image.name))) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(image.name));
            return 1;
        }
    }
    return 0;
}
