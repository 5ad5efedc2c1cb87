/*
 * Provides the drawing kit for the image tool: Save creates a transparent image, hands a painter
 * to the caller's function and writes the result as a PNG, while the other functions paint single
 * symbols into a given box or around a given point. Sizes are mostly parts of the box, with lower
 * limits in pixels so that strokes survive at small icon sizes. The symbols build on each other,
 * as ErrorDisc does on Cross or ScadaScreen on Monitor. The folder and the count of written files
 * are shared state, so the folder has to be set before the first Save. Apart from Wrench and
 * Pencil, which restore the painter, symbols leave their pen, brush or font behind, so a caller
 * sets its own before drawing on.
 */
#include "draw_ui_shapes.h"

#include <QtGui/QImage>
#include <QtGui/QLinearGradient>
#include <QtGui/QRadialGradient>
#include <QtGui/QTransform>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{

QString g_Folder;
// Counts successful writes only; a failed one is reported by Save and left out.
int g_Written = 0;

// The point at the given parts of the box's width and height.
QPointF At(const QRectF& r, double x, double y)
{
    // Parts outside 0 to 1 give points outside the box, which Flag uses for a control point at
    // -0.06.
    return QPointF(r.left() + r.width() * x, r.top() + r.height() * y);
}

} // namespace

// Save adds the slash itself, so the folder is given without one. While it is empty, paths start
// at the root, as in /name.png.
void SetImageFolder(const QString& folder)
{
    g_Folder = folder;
}

int ImagesWritten()
{
    return g_Written;
}

// Runs the drawing function once, before returning, so callers may capture local variables by
// reference. The name comes without its extension.
void Save(const QString& name, int width, int height, const std::function<void(QPainter&)>& draw)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be cleared before anything is painted on it.
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is saved, so that all painting is
        // finished and the image is no longer in use by it.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        draw(p);
    }
    const QString path = g_Folder + "/" + name + ".png";
    // A failed write, for instance into a folder that does not exist, prints a message and lets
    // the run go on with the next image.
    if (!image.save(path, "PNG"))
        std::fprintf(stderr, "draw_ui_images: cannot write %s\n", qPrintable(path));
    else
        ++g_Written;
}

// Round caps reach half the pen width beyond both ends of a line. Several symbols allow for this
// in their measures, so a change of the cap here shifts them as well.
QPen Pen(const QColor& colour, double width)
{
    QPen pen(colour, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// The outline, corners and LEDs scale with the width; the display and the rows are placed by parts
// of both sides.
void Relay(QPainter& p, const QRectF& r, const QColor& led)
{
    p.setPen(Pen(NAVY, r.width() / 14.0));
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, GREY_LIGHT.lighter(108));
    fill.setColorAt(1, GREY_LIGHT.darker(112));
    p.setBrush(fill);
    p.drawRoundedRect(r, r.width() / 8.0, r.width() / 8.0);
    const QRectF display(r.left() + r.width() * 0.18, r.top() + r.height() * 0.16, r.width() * 0.64,
                         r.height() * 0.34);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 70, 60));
    p.drawRect(display);
    p.setPen(Pen(QColor(140, 230, 170), std::max(0.8, r.width() / 18.0)));
    QPainterPath wave;
    for (int i = 0; i <= 16; ++i)
    {
        const double x = display.left() + display.width() * (0.1 + 0.8 * i / 16.0);
        // One full sine period over 17 points, subtracted because y grows downwards. At i = 4 the
        // sine is 1 and the wave stands 28% of the display height above the middle.
        const double y = display.center().y() - std::sin(i / 16.0 * 2 * M_PI) * display.height() * 0.28;
        i == 0 ? wave.moveTo(x, y) : wave.lineTo(x, y);
    }
    // Without this the display's brush would fill the area between the wave and the line joining
    // its ends.
    p.setBrush(Qt::NoBrush);
    p.drawPath(wave);
    p.setPen(Qt::NoPen);
    const double d = r.width() * 0.13;
    for (int i = 0; i < 3; ++i)
    {
        // Only the first LED shows the caller's colour.
        p.setBrush(i == 0 ? led : GREY);
        p.drawEllipse(QPointF(r.left() + r.width() * (0.3 + 0.2 * i), r.top() + r.height() * 0.72), d / 2,
                      d / 2);
    }
}

void Document(QPainter& p, const QRectF& r, const QColor& line, const QColor& fill)
{
    // The fold is taken from the width on both sides, so the cut corner stays at 45 degrees
    // whatever the height.
    const double fold = r.width() * 0.3;
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - fold, r.top());
    path.lineTo(r.right(), r.top() + fold);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(Pen(line, std::max(1.0, r.width() / 12.0)));
    p.setBrush(fill);
    p.drawPath(path);
    // The outline cuts the corner off; these two lines add the turned-down flap below the cut.
    p.drawLine(QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold));
    p.drawLine(QPointF(r.right() - fold, r.top() + fold), QPointF(r.right(), r.top() + fold));
}

void Folder(QPainter& p, const QRectF& r, const QColor& colour)
{
    QPainterPath path;
    // The outline starts at the tab's top left, 15% down, and slopes to the folder's own top edge
    // at 30%. The strip above the tab stays empty.
    path.moveTo(r.left(), r.top() + r.height() * 0.15);
    path.lineTo(r.left() + r.width() * 0.4, r.top() + r.height() * 0.15);
    path.lineTo(r.left() + r.width() * 0.5, r.top() + r.height() * 0.3);
    path.lineTo(r.right(), r.top() + r.height() * 0.3);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(Pen(colour.darker(150), 1));
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, colour.lighter(130));
    fill.setColorAt(1, colour);
    p.setBrush(fill);
    p.drawPath(path);
}

// The phase is in degrees, counter-clockwise from three o'clock as Qt measures arcs, and turns the
// whole symbol.
void RefreshArrows(QPainter& p, const QRectF& r, const QColor& colour, double phase)
{
    p.setPen(Pen(colour, r.width() / 7.0));
    p.setBrush(Qt::NoBrush);
    // The inset leaves room for the thick stroke and for the heads, which stand out to both sides
    // of the ring.
    const QRectF ring =
        r.adjusted(r.width() * 0.18, r.height() * 0.18, -r.width() * 0.18, -r.height() * 0.18);
    for (int k = 0; k < 2; ++k)
    {
        const double start = phase + k * 180.0;
        // Qt takes arc angles in sixteenths of a degree. Two arcs of 130 degrees, set 180 apart,
        // leave gaps of 50 degrees for the heads.
        p.drawArc(ring, static_cast<int>(start * 16), 130 * 16);
        const double end = (start + 130.0) * M_PI / 180.0;
        // The end of the arc as a point; with phase 0 the first one lies at 130 degrees, upper
        // left. The sine is subtracted because y grows downwards.
        const QPointF tip(ring.center().x() + std::cos(end) * ring.width() / 2,
                          ring.center().y() - std::sin(end) * ring.height() / 2);
        const QPointF back(-std::sin(end), -std::cos(end)); // the direction of travel
        // Points outwards along the radius, so that the head's base lies across the stroke.
        const QPointF side(std::cos(end), -std::sin(end));
        const double s = r.width() * 0.2;
        QPolygonF head;
        // The point lies 0.9 s ahead of the arc's end and the base reaches 0.55 s to each side.
        // For a width of 20, s is 4, which makes a head 3.6 long and 4.4 wide.
        head << tip + back * s * 0.9 << tip + side * s * 0.55 << tip - side * s * 0.55;
        p.setBrush(colour);
        p.setPen(Qt::NoPen);
        p.drawPolygon(head);
        // The head was filled without an outline, so the stroke has to be set again for the second
        // arc.
        p.setPen(Pen(colour, r.width() / 7.0));
        p.setBrush(Qt::NoBrush);
    }
}

// The two points must differ, because the direction is found by dividing by their distance. The
// head's size follows from the line width, not from the length of the arrow.
void Arrow(QPainter& p, QPointF from, QPointF to, const QColor& colour, double width)
{
    p.setPen(Pen(colour, width));
    const QPointF d = to - from;
    const double length = std::hypot(d.x(), d.y());
    const QPointF u = d / length;
    // The direction turned by a quarter, used to spread the base of the head.
    const QPointF n(-u.y(), u.x());
    const double head = width * 2.2;
    // The shaft stops short of the tip so that its round end stays hidden under the head. With a
    // width of 2, head is 4.4: the shaft ends 3.52 before the tip, its cap reaches to 2.52, and
    // the head is 6.16 long.
    p.drawLine(from, to - u * head * 0.8);
    QPolygonF tip;
    tip << to << to - u * head * 1.4 + n * head << to - u * head * 1.4 - n * head;
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(tip);
}

void Padlock(QPainter& p, const QRectF& r, const QColor& colour, bool open)
{
    // The body takes the lower 55%; it is painted after the shackle and so covers the lower ends
    // of its legs.
    const QRectF body(r.left(), r.top() + r.height() * 0.45, r.width(), r.height() * 0.55);
    p.setPen(Pen(colour.darker(130), std::max(1.0, r.width() / 6.0)));
    p.setBrush(Qt::NoBrush);
    QRectF shackle(r.left() + r.width() * 0.2, r.top(), r.width() * 0.6, r.height() * 0.8);
    // Opening moves the shackle sideways and up, partly beyond the given box, so the caller needs
    // some room to the right and above.
    if (open)
        shackle.translate(r.width() * 0.3, -r.height() * 0.08);
    // Only the upper half of the ellipse is drawn; the straight legs continue it from its middle
    // height.
    p.drawArc(shackle, 0, 180 * 16);
    p.drawLine(QPointF(shackle.left(), shackle.center().y()),
               QPointF(shackle.left(), open ? shackle.center().y() + r.height() * 0.05 : body.top()));
    p.drawLine(QPointF(shackle.right(), shackle.center().y()), QPointF(shackle.right(), body.top()));
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRoundedRect(body, r.width() / 8.0, r.width() / 8.0);
    p.setBrush(colour.darker(180));
    p.drawEllipse(QPointF(body.center().x(), body.center().y() - 0.5), r.width() / 9.0, r.width() / 9.0);
}

void Plug(QPainter& p, const QRectF& r, const QColor& colour, bool connected)
{
    // The gap is taken from the inner ends of the two halves, so their outer ends and the cables
    // stay where they are.
    const double gap = connected ? 0.0 : r.width() * 0.16;
    const double cy = r.center().y();
    p.setPen(Pen(colour.darker(120), r.height() / 8.0));
    // The cables run 2% of the width under the halves, which are painted later, so no seam shows.
    p.drawLine(QPointF(r.left(), cy), QPointF(r.left() + r.width() * 0.22, cy));
    p.drawLine(QPointF(r.right() - r.width() * 0.22, cy), QPointF(r.right(), cy));
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // Connected, this half spans 20% to 46% of the width; apart, it ends at 38%.
    const QRectF left(r.left() + r.width() * 0.2, cy - r.height() * 0.28, r.width() * 0.26 - gap / 2,
                      r.height() * 0.56);
    // Connected, this half spans 54% to 80%; apart, it starts at 62%.
    const QRectF right(r.center().x() + gap / 2 + r.width() * 0.04, cy - r.height() * 0.28,
                       r.width() * 0.26 - gap / 2, r.height() * 0.56);
    p.drawRoundedRect(left, 1.5, 1.5);
    p.drawRoundedRect(right, 1.5, 1.5);
    p.setPen(Pen(colour.darker(140), r.height() / 12.0));
    // The pins are 8% of the width long. Connected, they run from 46% to 54% and just bridge the
    // halves; apart, they end at 46%, well before the other half at 62%.
    p.drawLine(QPointF(left.right(), cy - r.height() * 0.14),
               QPointF(left.right() + r.width() * 0.08, cy - r.height() * 0.14));
    p.drawLine(QPointF(left.right(), cy + r.height() * 0.14),
               QPointF(left.right() + r.width() * 0.08, cy + r.height() * 0.14));
}

void Cross(QPainter& p, const QRectF& r, const QColor& colour)
{
    // The pen follows the box, so a caller sizes the whole cross through the rectangle. The round
    // ends stand out beyond the corners by a tenth of the width.
    p.setPen(Pen(colour, r.width() / 5.0));
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomLeft());
}

void Laptop(QPainter& p, const QRectF& r)
{
    const QRectF screen(r.left() + r.width() * 0.1, r.top(), r.width() * 0.8, r.height() * 0.72);
    p.setPen(Pen(NAVY, std::max(1.0, r.width() / 20.0)));
    p.setBrush(GREY_LIGHT);
    p.drawRoundedRect(screen, 2, 2);
    QLinearGradient panel(screen.topLeft(), screen.bottomLeft());
    panel.setColorAt(0, NAVY_LIGHT.lighter(140));
    panel.setColorAt(1, NAVY_LIGHT);
    p.setPen(Qt::NoPen);
    p.setBrush(panel);
    // The inset uses the width on all four sides, which keeps the frame equally thick.
    p.drawRect(screen.adjusted(r.width() * 0.06, r.width() * 0.06, -r.width() * 0.06, -r.width() * 0.06));
    QPolygonF base;
    // The base widens from the screen's edges to the full box, which makes it look tilted towards
    // the viewer.
    base << QPointF(screen.left(), screen.bottom() + 1) << QPointF(screen.right(), screen.bottom() + 1)
         << QPointF(r.right(), r.bottom()) << QPointF(r.left(), r.bottom());
    p.setPen(Pen(NAVY, std::max(1.0, r.width() / 20.0)));
    p.setBrush(GREY_LIGHT.darker(108));
    p.drawPolygon(base);
}

// The box should be clearly wider than high: the bow is a circle as high as the box, and the shaft
// gets the width that is left.
void Key(QPainter& p, const QRectF& r, const QColor& colour)
{
    const double t = r.height() * 0.22;
    const double cy = r.center().y();
    p.setPen(Pen(colour.darker(140), std::max(1.0, r.height() / 10.0)));
    p.setBrush(colour);
    QPainterPath bow;
    bow.addEllipse(QRectF(r.left(), r.top(), r.height(), r.height()));
    bow.addEllipse(
        QRectF(r.left() + r.height() * 0.3, cy - r.height() * 0.2, r.height() * 0.4, r.height() * 0.4));
    // With the odd-even rule the inner circle becomes a hole instead of being painted over.
    bow.setFillRule(Qt::OddEvenFill);
    QPainterPath shaft;
    // The shaft starts at 0.95 of the height, inside the bow's right edge at 1.0 but clear of the
    // hole that ends at 0.7.
    shaft.addRect(QRectF(r.left() + r.height() * 0.95, cy - t / 2, r.width() - r.height() * 0.95, t));
    shaft.addRect(QRectF(r.right() - r.width() * 0.18, cy + t / 2 - 0.5, r.width() * 0.08, r.height() * 0.3));
    shaft.addRect(
        QRectF(r.right() - r.width() * 0.36, cy + t / 2 - 0.5, r.width() * 0.08, r.height() * 0.22));
    // Joining the paths first gives one outline; drawn one by one, the edge of the bow would cross
    // the start of the shaft.
    p.drawPath(bow.united(shaft));
}

void Badge(QPainter& p, const QRectF& r, const QColor& colour, const QFont& font, const QString& letter)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(r);
    // The font comes from the caller and stays set on the painter afterwards.
    p.setFont(font);
    p.setPen(PAPER);
    p.drawText(r, Qt::AlignCenter, letter);
}

// Returns only the outline, so the caller chooses pen and brush and can combine it with other
// paths.
QPainterPath ShieldPath(const QRectF& r)
{
    // The outline on a grid of 26 x 33.
    auto at = [&](double x, double y)
    { return QPointF(r.left() + r.width() * x / 26, r.top() + r.height() * y / 33); };
    QPainterPath shield;
    shield.moveTo(at(13, 0));
    shield.lineTo(at(26, 5));
    // The right side runs down to the point and the next curve mirrors it about x = 13: the
    // control at 20 becomes 6, the one at 26 becomes 0. Change both sides together to keep the
    // shield even.
    shield.cubicTo(at(26, 20), at(20, 28), at(13, 33));
    shield.cubicTo(at(6, 28), at(0, 20), at(0, 5));
    shield.closeSubpath();
    return shield;
}

// Returns the points without drawing them. The last one, at 10, is joined to the first, at 8, when
// it is drawn as a polygon.
QPolygonF BoltPolygon(const QRectF& r)
{
    // The outline on a grid of 12 x 25.
    auto at = [&](double x, double y)
    { return QPointF(r.left() + r.width() * x / 12, r.top() + r.height() * y / 25); };
    QPolygonF bolt;
    bolt << at(8, 0) << at(0, 14) << at(5.5, 14) << at(3, 25) << at(12, 9) << at(6.5, 9) << at(10, 0);
    return bolt;
}

// The scale is the size of one drawing unit in pixels. Handle and head together span x from -16 to
// 17, so the wrench is 33 units long.
void Wrench(QPainter& p, QPointF centre, double scale, const QColor& colour)
{
    p.save();
    p.translate(centre);
    // A negative angle turns counter-clockwise on the screen, so the handle points up to the right
    // and the jaw down to the left.
    p.rotate(-45);
    p.scale(scale, scale);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(-3, -2, 20, 6), 2, 2);
    QPainterPath head;
    head.addEllipse(QPointF(-8, 1), 8, 8);
    QPainterPath jaw;
    // The slot starts left of the head's edge at -16, so that subtracting it opens the jaw to the
    // outside, and ends at the head's centre.
    jaw.addRect(QRectF(-18, -2, 10, 6));
    p.drawPath(head.subtracted(jaw));
    p.restore();
}

void AndGate(QPainter& p, const QRectF& r, const QColor& colour, double width)
{
    // The gate on a grid of 33 x 23: inputs from 0 to 9, the body from 9 to 27, the output to 33.
    auto at = [&](double x, double y)
    { return QPointF(r.left() + r.width() * x / 33, r.top() + r.height() * y / 23); };
    p.setPen(Pen(colour, width));
    p.setBrush(Qt::NoBrush);
    QPainterPath gate;
    gate.moveTo(at(9, 0));
    gate.lineTo(at(15, 0));
    // The arc's box spans 4 to 27 on the grid, so its top lies at 15.5 and its right end at 27,
    // where the output line starts. The sweep of -180 runs clockwise from the top to the bottom.
    gate.arcTo(QRectF(at(4, 0), QSizeF(r.width() * 23 / 33, r.height())), 90, -180);
    gate.lineTo(at(9, 23));
    gate.closeSubpath();
    p.drawPath(gate);
    p.drawLine(at(0, 6), at(9, 6));
    p.drawLine(at(0, 17), at(9, 17));
    p.drawLine(at(27, 11.5), at(33, 11.5));
}

// The width and the pivot radius are in pixels and do not scale with the box.
void Breaker(QPainter& p, const QRectF& r, const QColor& colour, double width, double pivotRadius)
{
    // The symbol on a grid of 12 x 35: the line at 8, the blade from its pivot at 26 up to the left.
    auto at = [&](double x, double y)
    { return QPointF(r.left() + r.width() * x / 12, r.top() + r.height() * y / 35); };
    p.setPen(Pen(colour, width));
    p.drawLine(at(8, 0), at(8, 9));
    p.drawLine(at(8, 26), at(8, 35));
    p.drawLine(at(8, 26), at(0, 11));
    p.setBrush(Qt::NoBrush);
    // The square sits on the end of the upper line.
    const double side = r.width() * 6 / 12;
    p.drawRect(QRectF(at(8, 9) - QPointF(side / 2, side / 2), QSizeF(side, side)));
    p.setPen(Qt::NoPen);
    p.setBrush(AMBER);
    // Painted last, so the disc covers the joint of blade and lower line.
    p.drawEllipse(at(8, 26), pivotRadius, pivotRadius);
}

void OpenFolder(QPainter& p, const QRectF& r, const QColor& colour)
{
    // The back is darker than the flap, so the two remain distinct where they overlap.
    Folder(p, r, colour.darker(115));
    QPolygonF flap;
    flap << QPointF(r.left() + r.width() * 0.2, r.top() + r.height() * 0.48)
         << QPointF(r.right(), r.top() + r.height() * 0.48)
         << QPointF(r.right() - r.width() * 0.2, r.bottom()) << QPointF(r.left(), r.bottom());
    p.setPen(Pen(colour.darker(150), 1));
    // The gradient covers the whole box, so the flap, starting at 48%, shows about its lower half.
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, colour.lighter(145));
    fill.setColorAt(1, colour.lighter(105));
    p.setBrush(fill);
    p.drawPolygon(flap);
}

// Spreads the lines from the top to the bottom edge of the box, both included. A count of 0 draws
// nothing.
void TextLines(QPainter& p, const QRectF& r, int count, const QColor& colour, double width)
{
    p.setPen(Pen(colour, width));
    // A single line has no distance to the next and would divide by zero. Four lines over a height
    // of 12 lie at 0, 4, 8 and 12.
    const double step = count > 1 ? r.height() / (count - 1) : 0;
    for (int i = 0; i < count; ++i)
    {
        // The last line is shorter, like the end of a paragraph; a single line keeps the full
        // width.
        const double right = i == count - 1 && count > 1 ? r.left() + r.width() * 0.65 : r.right();
        p.drawLine(QPointF(r.left(), r.top() + i * step), QPointF(right, r.top() + i * step));
    }
}

void Field(QPainter& p, const QRectF& r, bool greyed)
{
    p.setPen(Pen(greyed ? GREY.lighter(140) : GREY, 1));
    p.setBrush(greyed ? GREY_LIGHT : PAPER);
    p.drawRoundedRect(r, 1.5, 1.5);
    const double inset = r.height() * 0.32;
    // The short thick stroke stands for an entry; it pales together with the frame when the field
    // is greyed.
    p.setPen(Pen(greyed ? GREY.lighter(125) : NAVY, std::max(1.2, r.height() * 0.22)));
    p.drawLine(QPointF(r.left() + inset, r.center().y()),
               QPointF(r.left() + r.width() * 0.5, r.center().y()));
}

void Pencil(QPainter& p, QPointF tip, double length, double width, const QColor& colour)
{
    // Drawn along the x axis from the tip, then turned up to the right.
    p.save();
    p.translate(tip);
    p.rotate(-45);
    p.setPen(Qt::NoPen);
    // The cone and the end cap take 1.9 widths together and the barrel gets the rest, so the
    // length must be greater than that. A length of 20 and a width of 4 leave 12.4.
    const double point = width * 1.2;
    const double end = width * 0.7;
    QPolygonF wood;
    wood << QPointF(0, 0) << QPointF(point, -width / 2) << QPointF(point, width / 2);
    p.setBrush(QColor(238, 208, 160));
    p.drawPolygon(wood);
    QPolygonF lead;
    // At 40% of the cone its half width is 0.4 * width / 2, which is width / 5, so the lead ends
    // exactly on the edges of the wood.
    lead << QPointF(0, 0) << QPointF(point * 0.4, -width / 5) << QPointF(point * 0.4, width / 5);
    p.setBrush(QColor(50, 50, 56));
    p.drawPolygon(lead);
    p.setBrush(colour);
    p.drawRect(QRectF(point, -width / 2, length - point - end, width));
    p.setBrush(colour.lighter(160));
    // A lighter strip over the upper 30% of the barrel serves as a highlight.
    p.drawRect(QRectF(point, -width / 2, length - point - end, width * 0.3));
    p.setBrush(GREY);
    p.drawRoundedRect(QRectF(length - end, -width / 2, end, width), width / 4, width / 4);
    p.restore();
}

void Star(QPainter& p, QPointF centre, double radius, const QColor& colour)
{
    QPolygonF star;
    for (int i = 0; i < 10; ++i)
    {
        // Ten corners in steps of 36 degrees. The start at -90 degrees points upwards because y
        // grows downwards.
        const double a = -M_PI / 2 + i * M_PI / 5;
        // Even corners are the tips, odd ones the notches at 45% of the radius.
        const double d = i % 2 == 0 ? radius : radius * 0.45;
        star << centre + QPointF(std::cos(a) * d, std::sin(a) * d);
    }
    p.setPen(Pen(colour.darker(135), std::max(0.7, radius / 6)));
    p.setBrush(colour);
    p.drawPolygon(star);
}

// The mark may lie in any direction, but its two ends must differ because their distance is a
// divisor.
void ExclamationMark(QPainter& p, QPointF top, QPointF bottom, const QColor& colour, double width)
{
    // At least a pixel between the bar and the dot, or a small mark reads as one bar.
    const QPointF down = (bottom - top) / std::hypot(bottom.x() - top.x(), bottom.y() - top.y());
    const double dot = width * 0.6;
    // Set back by its radius, so the dot's edge, not its centre, touches the bottom point.
    const QPointF dotCentre = bottom - down * dot;
    p.setPen(Pen(colour, width));
    // The last term makes up for the bar's round cap. With a width of 2 the dot's radius is 1.2,
    // the gap 1.6 and the cap 1, so the line ends 3.8 above the dot's centre.
    p.drawLine(top, dotCentre - down * (dot + std::max(1.0, width * 0.8) + width / 2));
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(dotCentre, dot, dot);
}

// The heights are parts of the width as well, so the box is meant to be square.
void InformationDisc(QPainter& p, const QRectF& r)
{
    p.setPen(Qt::NoPen);
    p.setBrush(NAVY_LIGHT);
    p.drawEllipse(r);
    const double x = r.center().x(), w = r.width();
    p.setBrush(PAPER);
    p.drawEllipse(QPointF(x, r.top() + w * 0.27), w * 0.09, w * 0.09);
    p.setPen(Pen(PAPER, w * 0.16));
    p.drawLine(QPointF(x, r.top() + w * 0.45), QPointF(x, r.bottom() - w * 0.22));
}

void AlertDisc(QPainter& p, const QRectF& r, const QColor& colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(r);
    const double x = r.center().x();
    // The mark is given by its line ends; the round cap lets it reach slightly higher.
    ExclamationMark(p, QPointF(x, r.top() + r.height() * 0.22), QPointF(x, r.bottom() - r.height() * 0.24),
                    PAPER, r.width() * 0.17);
}

void ErrorDisc(QPainter& p, const QRectF& r)
{
    p.setPen(Qt::NoPen);
    p.setBrush(RED);
    p.drawEllipse(r);
    // Cross sizes its pen by the box it gets: 38% of the disc's width remains, so the stroke is
    // about 7.6% of the disc.
    const double d = r.width() * 0.31;
    Cross(p, r.adjusted(d, d, -d, -d), PAPER);
}

void SuccessDisc(QPainter& p, const QRectF& r)
{
    p.setPen(Qt::NoPen);
    p.setBrush(GREEN);
    p.drawEllipse(r);
    const double w = r.width();
    QPolygonF tick;
    // The three points run from the left end over the low corner to the higher right end.
    tick << QPointF(r.left() + w * 0.26, r.top() + w * 0.52)
         << QPointF(r.left() + w * 0.43, r.top() + w * 0.69)
         << QPointF(r.left() + w * 0.74, r.top() + w * 0.33);
    p.setPen(Pen(PAPER, w * 0.15));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(tick);
}

void WarningTriangle(QPainter& p, const QRectF& r, const QColor& fill, const QColor& mark)
{
    QPolygonF triangle;
    triangle << QPointF(r.center().x(), r.top()) << r.bottomRight() << r.bottomLeft();
    p.setPen(Pen(fill.darker(125), std::max(1.0, r.width() / 12)));
    p.setBrush(fill);
    p.drawPolygon(triangle);
    const double x = r.center().x();
    // The mark starts a third of the way down, because the triangle is too narrow for it nearer
    // the top.
    ExclamationMark(p, QPointF(x, r.top() + r.height() * 0.34), QPointF(x, r.bottom() - r.height() * 0.16),
                    mark, r.width() * 0.14);
}

void Cog(QPainter& p, QPointF centre, double radius, const QColor& colour)
{
    const int teeth = 8;
    // The teeth reach to the full radius. For a radius of 10 the body's radius is 7.4 and each
    // tooth is 4.6 wide.
    const double body = radius * 0.74, tooth = radius * 0.46;
    QPainterPath cog;
    cog.addEllipse(centre, body, body);
    for (int i = 0; i < teeth; ++i)
    {
        QPainterPath t;
        // The tooth points upwards and reaches inwards to 0.444 of the radius: deep enough to
        // merge with the body, but outside the hole at 0.3.
        t.addRect(QRectF(-tooth / 2, -radius, tooth, radius - body * 0.6));
        QTransform turn;
        turn.translate(centre.x(), centre.y());
        // The tooth is turned about the origin first and then moved to the centre, since Qt
        // applies the later call to the points first. The step is 45 degrees.
        turn.rotate(i * 360.0 / teeth);
        // Merging the shapes leaves a single outline; drawn separately, the teeth would show their
        // edges across the body.
        cog = cog.united(turn.map(t));
    }
    QPainterPath hole;
    hole.addEllipse(centre, radius * 0.3, radius * 0.3);
    p.setPen(Pen(colour.darker(145), std::max(0.8, radius / 7)));
    p.setBrush(colour);
    // The hole is cut out rather than painted, so the background shows through it.
    p.drawPath(cog.subtracted(hole));
}

void Clock(QPainter& p, const QRectF& r)
{
    const double w = r.width();
    const QPointF c = r.center();
    p.setPen(Pen(NAVY, std::max(1.2, w / 11)));
    p.setBrush(PAPER);
    // The inset nearly equals half the pen's width, w / 22, and so keeps the ring close to the
    // edge of the box.
    p.drawEllipse(r.adjusted(w * 0.04, w * 0.04, -w * 0.04, -w * 0.04));
    p.setPen(Pen(NAVY_LIGHT, std::max(1.0, w / 16)));
    // Below 20 pixels twelve marks would run together, so only the four quarters are shown.
    const int ticks = w >= 20 ? 12 : 4;
    for (int i = 0; i < ticks; ++i)
    {
        const double a = i * 2 * M_PI / ticks;
        const QPointF u(std::cos(a), std::sin(a));
        p.drawLine(c + u * w * 0.3, c + u * w * 0.37);
    }
    p.setPen(Pen(NAVY, std::max(1.2, w / 11)));
    // The longer hand points up and the shorter one to the right: three o'clock.
    p.drawLine(c, c + QPointF(0, -w * 0.3));
    p.drawLine(c, c + QPointF(w * 0.22, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(RED);
    p.drawEllipse(c, w * 0.06, w * 0.06);
}

void Envelope(QPainter& p, const QRectF& r)
{
    p.setPen(Pen(NAVY, std::max(1.0, r.width() / 14)));
    p.setBrush(PAPER);
    p.drawRoundedRect(r, 1, 1);
    QPolygonF flap;
    // Only the two sloping edges are drawn; the top edge is already part of the envelope's
    // outline.
    flap << r.topLeft() << QPointF(r.center().x(), r.top() + r.height() * 0.58) << r.topRight();
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(flap);
}

void Bell(QPainter& p, const QRectF& r, const QColor& colour)
{
    QPainterPath bell;
    bell.moveTo(At(r, 0.5, 0.1));
    bell.cubicTo(At(r, 0.82, 0.1), At(r, 0.8, 0.45), At(r, 0.84, 0.64));
    bell.lineTo(At(r, 1, 0.8));
    bell.lineTo(At(r, 0, 0.8));
    bell.lineTo(At(r, 0.16, 0.64));
    // Mirrors the right side about the middle, with 0.82 becoming 0.18, so changes belong in both
    // curves.
    bell.cubicTo(At(r, 0.2, 0.45), At(r, 0.18, 0.1), At(r, 0.5, 0.1));
    p.setPen(Pen(colour.darker(150), std::max(1.0, r.width() / 14)));
    QLinearGradient fill(r.topLeft(), r.topRight());
    fill.setColorAt(0, colour.lighter(140));
    fill.setColorAt(1, colour);
    p.setBrush(fill);
    // The clapper is painted before the bell, which hides its upper part; the knob at the top
    // follows later and lies over the outline.
    p.drawEllipse(At(r, 0.5, 0.88), r.width() * 0.12, r.width() * 0.12);
    p.drawPath(bell);
    p.drawEllipse(At(r, 0.5, 0.07), r.width() * 0.07, r.width() * 0.07);
}

// The round form is an ammeter, the other a square panel instrument with a lower pivot and a
// longer scale.
void MeasuringInstrument(QPainter& p, const QRectF& r, bool round)
{
    const double w = r.width();
    p.setPen(Pen(NAVY, std::max(1.0, w / 14)));
    p.setBrush(GREY_LIGHT);
    if (round)
        p.drawEllipse(r.adjusted(0.5, 0.5, -0.5, -0.5));
    else
        p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), w / 8, w / 8);
    // The scale over the pivot, the needle on the upper right of it.
    const QPointF pivot(r.center().x(), r.top() + r.height() * (round ? 0.62 : 0.74));
    const double reach = w * (round ? 0.36 : 0.5);
    p.setBrush(PAPER);
    p.setPen(Qt::NoPen);
    QPainterPath face;
    face.moveTo(pivot);
    // The sector runs from 20 to 160 degrees, even about the vertical, and leaves 10 degrees
    // beyond the outer marks.
    face.arcTo(QRectF(pivot - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach)), 20, 140);
    face.closeSubpath();
    p.drawPath(face);
    p.setPen(Pen(NAVY, std::max(0.8, w / 20)));
    for (int i = 0; i <= 4; ++i)
    {
        // Five marks at 30, 60, 90, 120 and 150 degrees.
        const double a = (30 + i * 30) * M_PI / 180;
        const QPointF u(std::cos(a), -std::sin(a));
        p.drawLine(pivot + u * reach * 0.72, pivot + u * reach * 0.92);
    }
    // Places the needle just beside the mark at 60 degrees.
    const double a = 58 * M_PI / 180;
    p.setPen(Pen(RED, std::max(1.1, w / 14)));
    p.drawLine(pivot, pivot + QPointF(std::cos(a), -std::sin(a)) * reach * 0.86);
    p.setPen(Qt::NoPen);
    p.setBrush(NAVY);
    p.drawEllipse(pivot, w * 0.07, w * 0.07);
    // The letter of the ammeter where it can be read.
    if (round && w >= 20)
    {
        QFont font("DejaVu Sans");
        // Sized in pixels so that it follows the icon and not the screen's resolution; at a width
        // of 20 this gives 6.
        font.setPixelSize(static_cast<int>(w * 0.34));
        font.setBold(true);
        p.setFont(font);
        p.setPen(NAVY);
        p.drawText(QRectF(r.left(), pivot.y() + w * 0.04, w, r.bottom() - pivot.y() - w * 0.06),
                   Qt::AlignCenter, "A");
    }
}

void Axes(QPainter& p, const QRectF& r, const QColor& colour, double width)
{
    QPolygonF axes;
    axes << r.topLeft() << r.bottomLeft() << r.bottomRight();
    p.setPen(Pen(colour, width));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(axes);
}

void Characteristic(QPainter& p, const QRectF& r)
{
    const double w = r.width();
    // Axes also leaves the brush switched off, which the curve below relies on to stay a bare
    // line.
    Axes(p, r, GREY.darker(120), std::max(1.0, w / 16));
    // t = k / (I - 1), clipped to the box.
    QPainterPath curve;
    for (int i = 0; i <= 24; ++i)
    {
        const double u = i / 24.0;
        const double x = r.left() + w * (0.14 + 0.84 * u);
        // The 0.1 added to u avoids a division by zero at the start. The curve falls from 8% of
        // the height at u = 0 to about 84% at u = 1, approaching 92%.
        const double y = r.top() + r.height() * (0.92 - 0.84 * 0.1 / (u + 0.1));
        i == 0 ? curve.moveTo(x, y) : curve.lineTo(x, y);
    }
    p.setPen(Pen(RED, std::max(1.3, w / 11)));
    p.drawPath(curve);
}

// The heights are parts of the box height, from 0 to 1, drawn from left to right. An empty list
// draws nothing.
void Bars(QPainter& p, const QRectF& r, std::initializer_list<double> heights, const QColor& colour)
{
    const double slot = r.width() / static_cast<double>(heights.size());
    double x = r.left();
    p.setPen(Qt::NoPen);
    for (const double h : heights)
    {
        // The gradient is set in painter coordinates, so it has to be built anew for each bar; a
        // single one would spread over the whole chart.
        QLinearGradient fill(x, 0, x + slot, 0);
        fill.setColorAt(0, colour.lighter(130));
        fill.setColorAt(1, colour);
        p.setBrush(fill);
        // A margin of 12% on both sides separates the bars: a slot of 10 holds a bar 7.6 wide.
        p.drawRect(QRectF(x + slot * 0.12, r.bottom() - r.height() * h, slot * 0.76, r.height() * h));
        x += slot;
    }
}

void Histogram(QPainter& p, const QRectF& r)
{
    const double w = r.width();
    Bars(p, r.adjusted(w * 0.06, 0, -w * 0.06, -w * 0.06), {0.25, 0.55, 0.9, 0.7, 0.35}, NAVY_LIGHT);
    p.setPen(Pen(NAVY, std::max(1.0, w / 14)));
    // Drawn after the bars, so the base line covers their feet.
    p.drawLine(QPointF(r.left(), r.bottom() - w * 0.04), QPointF(r.right(), r.bottom() - w * 0.04));
}

void Sigma(QPainter& p, const QRectF& r, const QColor& colour, double width)
{
    QPolygonF sigma;
    sigma << r.topRight() << r.topLeft() << QPointF(r.left() + r.width() * 0.55, r.center().y())
          << r.bottomLeft() << r.bottomRight();
    QPen pen = Pen(colour, width);
    // Replaces the round joins from Pen, so the letter's corners stay sharp.
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(sigma);
}

void DocumentStack(QPainter& p, const QRectF& r, const QColor& line)
{
    // Each sheet gives up two steps of its size, so three of them, each moved by one step, fill
    // the box exactly. A width of 25 gives steps of 4 and sheets 17 wide.
    const double step = r.width() * 0.16;
    // Runs from the back, at the upper right, to the front, at the lower left, because later
    // sheets cover earlier ones. Only the front one has the full line colour.
    for (int k = 2; k >= 0; --k)
        Document(p,
                 QRectF(r.left() + k * step, r.top() + (2 - k) * step, r.width() - 2 * step,
                        r.height() - 2 * step),
                 k == 0 ? line : line.lighter(140));
}

void LogBook(QPainter& p, const QRectF& r, const QColor& cover)
{
    const double w = r.width();
    p.setPen(Pen(cover.darker(130), std::max(1.0, w / 14)));
    p.setBrush(cover);
    p.drawRoundedRect(r, w / 10, w / 10);
    // The page leaves the left part of the cover free for the binding.
    const QRectF page(r.left() + w * 0.3, r.top() + r.height() * 0.1, w * 0.6, r.height() * 0.8);
    p.setPen(Qt::NoPen);
    p.setBrush(PAPER);
    p.drawRect(page);
    TextLines(p, page.adjusted(w * 0.1, page.height() * 0.2, -w * 0.08, -page.height() * 0.2), 3, GREY,
              std::max(0.9, w / 16));
    p.setPen(Pen(GREY_LIGHT, std::max(1.0, w / 12)));
    for (int i = 0; i < 3; ++i)
    {
        const double y = r.top() + r.height() * (0.25 + i * 0.25);
        // The rings start slightly left of the box, so they appear to grip around the spine.
        p.drawLine(QPointF(r.left() - w * 0.04, y), QPointF(r.left() + w * 0.16, y));
    }
}

// Draws the monitor on its stand and returns the dark display area, so that the caller can paint
// its content there.
QRectF Monitor(QPainter& p, const QRectF& r)
{
    const double w = r.width();
    const QRectF screen(r.left(), r.top(), w, r.height() * 0.76);
    p.setPen(Pen(NAVY, std::max(1.0, w / 16)));
    p.setBrush(GREY_LIGHT);
    p.drawRoundedRect(screen, w / 12, w / 12);
    p.setPen(Qt::NoPen);
    p.setBrush(GREY.darker(110));
    p.drawRect(QRectF(r.center().x() - w * 0.08, screen.bottom(), w * 0.16, r.height() * 0.14));
    p.drawRoundedRect(
        QRectF(r.center().x() - w * 0.26, r.bottom() - r.height() * 0.1, w * 0.52, r.height() * 0.1), 1, 1);
    // The lower bound keeps a visible frame around the display on very small icons.
    const double inset = std::max(1.5, w * 0.1);
    const QRectF display = screen.adjusted(inset, inset, -inset, -inset);
    p.setBrush(QColor(40, 70, 60));
    p.drawRect(display);
    return display;
}

void ScadaScreen(QPainter& p, const QRectF& r)
{
    // The content below is measured from the display, not from r, and so stays inside the frame.
    const QRectF d = Monitor(p, r);
    // A feeder line with a breaker and two measuring points.
    const double y = d.center().y();
    p.setPen(Pen(QColor(140, 230, 170), std::max(0.9, d.height() / 6)));
    p.drawLine(QPointF(d.left() + d.width() * 0.1, y), QPointF(d.right() - d.width() * 0.1, y));
    p.setPen(Qt::NoPen);
    // At least two pixels, or the breaker could not be told from the line.
    const double s = std::max(2.0, d.height() * 0.5);
    p.setBrush(RED.lighter(120));
    p.drawRect(QRectF(d.center().x() - s / 2, y - s / 2, s, s));
    p.setBrush(AMBER);
    p.drawEllipse(QPointF(d.left() + d.width() * 0.18, y), s * 0.4, s * 0.4);
    p.drawEllipse(QPointF(d.right() - d.width() * 0.18, y), s * 0.4, s * 0.4);
}

void XmlDocument(QPainter& p, const QRectF& r)
{
    Document(p, r, NAVY);
    // The signs sit below the middle, clear of the folded corner.
    const double w = r.width(), cy = r.top() + r.height() * 0.62;
    const double half = r.height() * 0.15, x0 = r.left() + w * 0.2, x1 = r.right() - w * 0.2;
    QPen pen = Pen(GREEN, std::max(1.1, w / 9));
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    QPolygonF left, right;
    // The brackets open towards each other and together with the slash below form the signs of an
    // XML tag.
    left << QPointF(x0 + w * 0.18, cy - half) << QPointF(x0, cy) << QPointF(x0 + w * 0.18, cy + half);
    right << QPointF(x1 - w * 0.18, cy - half) << QPointF(x1, cy) << QPointF(x1 - w * 0.18, cy + half);
    p.drawPolyline(left);
    p.drawPolyline(right);
    p.setPen(Pen(GREEN, std::max(0.9, w / 12)));
    p.drawLine(QPointF(r.center().x() + w * 0.06, cy - half), QPointF(r.center().x() - w * 0.06, cy + half));
}

void Phasors(QPainter& p, const QRectF& r)
{
    const double w = r.width();
    const QPointF c = r.center();
    const double radius = w * 0.44;
    p.setPen(Pen(GREY, std::max(0.8, w / 20)));
    p.setBrush(PAPER);
    p.drawEllipse(c, radius, radius);
    const QColor phases[] = {RED, GREEN, NAVY};
    for (int k = 0; k < 3; ++k)
    {
        // The pointers stand at 90, 210 and 330 degrees: red up, green at the lower left, navy at
        // the lower right.
        const double a = (90 + k * 120) * M_PI / 180;
        Arrow(p, c, c + QPointF(std::cos(a), -std::sin(a)) * radius * 0.95, phases[k],
              std::max(1.25, w / 16));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(NAVY);
    // Covers the place where the three shafts meet.
    p.drawEllipse(c, w * 0.06, w * 0.06);
}

void FaultWave(QPainter& p, const QRectF& r, const QColor& colour, double width)
{
    QPainterPath wave;
    const int steps = 40;
    for (int i = 0; i <= steps; ++i)
    {
        const double u = i / static_cast<double>(steps);
        // The first period is small, the second more than three times as high. The change falls at
        // u = 0.5, where the sine is zero, so the line does not jump. A factor of 0.48 stays just
        // inside the box.
        const double amplitude = u < 0.5 ? 0.14 : 0.48;
        const double x = r.left() + r.width() * u;
        const double y = r.center().y() - std::sin(u * 2 * 2 * M_PI) * amplitude * r.height();
        i == 0 ? wave.moveTo(x, y) : wave.lineTo(x, y);
    }
    p.setPen(Pen(colour, width));
    p.setBrush(Qt::NoBrush);
    p.drawPath(wave);
}

void StartCurrent(QPainter& p, const QRectF& r, const QColor& colour, double width)
{
    QPainterPath curve;
    curve.moveTo(At(r, 0, 1));
    // Heights count from the top: the current shoots up to 0.05, stays high, then bends down to a
    // steady level at 0.74.
    curve.lineTo(At(r, 0.08, 0.05));
    curve.cubicTo(At(r, 0.25, 0.05), At(r, 0.42, 0.14), At(r, 0.5, 0.3));
    curve.cubicTo(At(r, 0.58, 0.5), At(r, 0.6, 0.72), At(r, 0.72, 0.74));
    curve.lineTo(At(r, 1, 0.74));
    p.setPen(Pen(colour, width));
    p.setBrush(Qt::NoBrush);
    p.drawPath(curve);
}

void Flag(QPainter& p, const QRectF& r, const QColor& colour)
{
    QPainterPath cloth;
    cloth.moveTo(At(r, 0.1, 0.06));
    cloth.cubicTo(At(r, 0.4, -0.06), At(r, 0.65, 0.18), At(r, 1, 0.06));
    cloth.lineTo(At(r, 1, 0.52));
    // The lower edge runs back with the upper edge's values plus 0.46, so the cloth keeps the same
    // height along the wave.
    cloth.cubicTo(At(r, 0.65, 0.64), At(r, 0.4, 0.4), At(r, 0.1, 0.52));
    cloth.closeSubpath();
    p.setPen(Pen(colour.darker(140), std::max(0.8, r.width() / 12)));
    p.setBrush(colour);
    p.drawPath(cloth);
    p.setPen(Pen(NAVY, std::max(1.2, r.width() / 6)));
    // The pole comes last and covers the cloth's left edge.
    p.drawLine(At(r, 0.1, 0.02), At(r, 0.1, 1));
}

void Network(QPainter& p, const QRectF& r)
{
    const double w = r.width(), h = r.height();
    // The bus lies at 55% of the height, between the upper station and the two lower ones.
    const double s = w * 0.36, bus = r.top() + h * 0.55;
    const QRectF stations[] = {
        QRectF(r.center().x() - s / 2, r.top(), s, s * 0.8),
        QRectF(r.left(), r.bottom() - s * 0.8, s, s * 0.8),
        QRectF(r.right() - s, r.bottom() - s * 0.8, s, s * 0.8),
    };
    p.setPen(Pen(GREY.darker(130), std::max(1.0, w / 14)));
    p.drawLine(QPointF(stations[1].center().x(), bus), QPointF(stations[2].center().x(), bus));
    for (const QRectF& station : stations)
        p.drawLine(QPointF(station.center().x(), bus), station.center());
    p.setPen(Pen(NAVY, std::max(1.0, w / 16)));
    p.setBrush(NAVY_LIGHT);
    for (const QRectF& station : stations)
        p.drawRoundedRect(station, 1, 1);
}

void PushButton(QPainter& p, const QRectF& r, const QColor& colour)
{
    const double w = r.width();
    p.setPen(Pen(GREY.darker(120), std::max(1.0, w / 14)));
    p.setBrush(GREY_LIGHT);
    p.drawEllipse(r);
    const QRectF cap = r.adjusted(w * 0.17, w * 0.17, -w * 0.17, -w * 0.17);
    // The centre of the light is moved to the upper left, which makes the cap look domed.
    QRadialGradient fill(cap.center() - QPointF(cap.width() * 0.2, cap.height() * 0.2), cap.width() * 0.7);
    fill.setColorAt(0, colour.lighter(150));
    fill.setColorAt(1, colour);
    p.setPen(Pen(colour.darker(140), std::max(0.8, w / 16)));
    p.setBrush(fill);
    p.drawEllipse(cap);
}

void Led(QPainter& p, const QRectF& r, const QColor& colour)
{
    const double w = r.width(), h = r.height();
    const QRectF dome(r.left() + w * 0.2, r.top() + h * 0.08, w * 0.6, h * 0.6);
    QRadialGradient glow(dome.center(), w * 0.5);
    QColor halo = colour.lighter(130);
    // The halo fades by its opacity alone: both stops share one colour, so no other tint appears
    // towards the edge.
    halo.setAlpha(110);
    glow.setColorAt(0, halo);
    halo.setAlpha(0);
    glow.setColorAt(1, halo);
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(dome.center(), w * 0.5, w * 0.5);
    p.setPen(Pen(GREY.darker(120), std::max(1.0, w / 14)));
    // The left leg is longer by 10% of the height. Both start at the dome's lower edge, where the
    // collar drawn last hides their ends.
    p.drawLine(QPointF(r.left() + w * 0.38, dome.bottom()), QPointF(r.left() + w * 0.38, r.bottom()));
    p.drawLine(QPointF(r.left() + w * 0.62, dome.bottom()),
               QPointF(r.left() + w * 0.62, r.bottom() - h * 0.1));
    QPainterPath body;
    body.moveTo(dome.left(), dome.bottom());
    body.lineTo(dome.left(), dome.top() + dome.width() / 2);
    // Starts at the left and sweeps -180 degrees, clockwise over the top. The arc's box is a
    // square of the dome's width, so the cap is a true half circle.
    body.arcTo(QRectF(dome.left(), dome.top(), dome.width(), dome.width()), 180, -180);
    body.lineTo(dome.right(), dome.bottom());
    body.closeSubpath();
    QRadialGradient fill(dome.center() - QPointF(w * 0.08, h * 0.1), dome.width() * 0.6);
    fill.setColorAt(0, colour.lighter(190));
    fill.setColorAt(1, colour);
    p.setPen(Pen(colour.darker(150), std::max(0.8, w / 18)));
    p.setBrush(fill);
    p.drawPath(body);
    p.setBrush(colour.darker(120));
    p.drawRect(QRectF(dome.left() - w * 0.07, dome.bottom() - h * 0.04, dome.width() + w * 0.14, h * 0.1));
}

void Magnifier(QPainter& p, QPointF centre, double radius, const QColor& colour)
{
    // A unit vector to the lower right, since y grows downwards.
    const QPointF handle(std::cos(M_PI / 4), std::sin(M_PI / 4));
    p.setPen(Pen(colour, radius * 0.5));
    // The handle's round start reaches back to 0.95 of the radius, under the rim that is painted
    // later, so no gap remains. Its far end lies at 2.35 radii, which the caller has to leave room
    // for.
    p.drawLine(centre + handle * radius * 1.2, centre + handle * radius * 2.1);
    QColor glass = NAVY_LIGHT.lighter(175);
    // The glass is half transparent, so whatever was drawn before still shows through the lens.
    glass.setAlpha(170);
    p.setPen(Pen(colour, std::max(1.0, radius * 0.3)));
    p.setBrush(glass);
    p.drawEllipse(centre, radius, radius);
}

void Counter(QPainter& p, const QRectF& r)
{
    const double w = r.width(), h = r.height();
    p.setPen(Pen(NAVY, 1));
    p.setBrush(GREY.darker(110));
    p.drawRoundedRect(r, w / 10, w / 10);
    // Three wheels showing 1, 2 and 7 in segments: top, upper left, upper right, middle, lower
    // left, lower right, bottom.
    static constexpr bool SEGMENTS[3][7] = {{false, false, true, false, false, true, false},
                                            {true, false, true, true, true, false, true},
                                            {true, false, true, false, false, true, false}};
    // The two ends of each segment as indices into the corners below, in the same order as the
    // columns above.
    static constexpr int ENDS[7][2] = {{0, 1}, {0, 2}, {1, 3}, {2, 3}, {2, 4}, {3, 5}, {4, 5}};
    // One pixel on each side is left for the frame. A width of 23 gives cells of 7 and wheels 6
    // wide with a gap of 1 between them.
    const double cell = (w - 2) / 3;
    for (int k = 0; k < 3; ++k)
    {
        const QRectF wheel(r.left() + 1 + k * cell + 0.5, r.top() + 1.5, cell - 1, h - 3);
        p.setPen(Qt::NoPen);
        p.setBrush(PAPER);
        p.drawRect(wheel);
        const double gx = wheel.width() * 0.28, gy = wheel.height() * 0.16;
        const QRectF g = wheel.adjusted(gx, gy, -gx, -gy);
        const QPointF corners[6] = {g.topLeft(),
                                    g.topRight(),
                                    QPointF(g.left(), g.center().y()),
                                    QPointF(g.right(), g.center().y()),
                                    g.bottomLeft(),
                                    g.bottomRight()};
        QPen segment = Pen(NAVY, std::max(1.0, wheel.width() / 4.5));
        // Square caps fill the corners where two segments meet and give the digits blunt ends.
        segment.setCapStyle(Qt::SquareCap);
        p.setPen(segment);
        for (int s = 0; s < 7; ++s)
            if (SEGMENTS[k][s])
                p.drawLine(corners[ENDS[s][0]], corners[ENDS[s][1]]);
    }
}

void Printer(QPainter& p, const QRectF& r)
{
    // Drawn on a grid of 24.
    const double u = r.width() / 24;
    auto at = [&](double x, double y) { return QPointF(r.left() + x * u, r.top() + y * u); };
    auto box = [&](double x, double y, double w, double h) { return QRectF(at(x, y), QSizeF(w * u, h * u)); };
    p.setPen(Pen(NAVY, std::max(1.0, 1.2 * u)));
    p.setBrush(PAPER);
    // The order matters: the housing covers the lower edge of this sheet, and the printed sheet
    // then lies over the housing.
    p.drawRect(box(7, 2, 10, 8));
    p.setBrush(GREY_LIGHT);
    p.drawRoundedRect(box(2, 9, 20, 9), 2 * u, 2 * u);
    p.setBrush(PAPER);
    p.drawRect(box(6, 15, 12, 7));
    p.setPen(Pen(GREY, u));
    p.drawLine(at(8, 18), at(16, 18));
    p.drawLine(at(8, 20), at(14, 20));
    p.setPen(Qt::NoPen);
    p.setBrush(GREEN);
    p.drawEllipse(at(18.5, 12), 1.2 * u, 1.2 * u);
}

void RelayContact(QPainter& p, const QRectF& r, const QColor& colour, double width)
{
    // The coil above, linked by a dashed line to the open blade of the contact below it.
    p.setPen(Pen(colour, width));
    p.setBrush(PAPER);
    p.drawRect(QRectF(At(r, 0.22, 0), At(r, 0.78, 0.34)));
    QPen link = Pen(colour, width * 0.8);
    // The lengths are in pen widths. The round caps add half a width at each end, so a dash
    // appears 2.2 long and a gap 0.8.
    link.setDashPattern({1.2, 1.8});
    p.setPen(link);
    p.drawLine(At(r, 0.5, 0.34), At(r, 0.5, 0.66));
    // Sets the solid pen again; otherwise the contact would be dashed as well.
    p.setPen(Pen(colour, width));
    p.drawLine(At(r, 0, 0.94), At(r, 0.24, 0.94));
    p.drawLine(At(r, 0.24, 0.94), At(r, 0.8, 0.62));
    p.drawLine(At(r, 0.72, 0.94), At(r, 1, 0.94));
    // The fixed contact ends at 0.78 while the blade passes above it at about 0.67, which shows
    // the contact open.
    p.drawLine(At(r, 0.72, 0.94), At(r, 0.72, 0.78));
}

void SignDisc(QPainter& p, const QRectF& r, const QColor& colour, bool plus)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(r);
    // A stroke of 2.2 on a disc of 14.
    p.setPen(Pen(PAPER, r.width() / 14 * 2.2));
    // On a disc of 14 the stroke starts 3.5 from the edge and its round cap reaches to 2.4.
    const double inset = r.width() * 0.25;
    p.drawLine(QPointF(r.left() + inset, r.center().y()), QPointF(r.right() - inset, r.center().y()));
    // The upright stroke turns the minus into a plus; both share the inset, so the arms are
    // equally long on a round disc.
    if (plus)
        p.drawLine(QPointF(r.center().x(), r.top() + inset), QPointF(r.center().x(), r.bottom() - inset));
}
