#include "draw_ui_shapes.h"

#include <QtGui/QImage>
#include <QtGui/QLinearGradient>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{

QString g_Folder;
int g_Written = 0;

} // namespace

void SetImageFolder(const QString& folder)
{
    g_Folder = folder;
}

int ImagesWritten()
{
    return g_Written;
}

void Save(const QString& name, int width, int height, const std::function<void(QPainter&)>& draw)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        draw(p);
    }
    const QString path = g_Folder + "/" + name + ".png";
    if (!image.save(path, "PNG"))
        std::fprintf(stderr, "draw_ui_images: cannot write %s\n", qPrintable(path));
    else
        ++g_Written;
}

QPen Pen(const QColor& colour, double width)
{
    QPen pen(colour, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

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
        const double y = display.center().y() - std::sin(i / 16.0 * 2 * M_PI) * display.height() * 0.28;
        i == 0 ? wave.moveTo(x, y) : wave.lineTo(x, y);
    }
    p.setBrush(Qt::NoBrush);
    p.drawPath(wave);
    p.setPen(Qt::NoPen);
    const double d = r.width() * 0.13;
    for (int i = 0; i < 3; ++i)
    {
        p.setBrush(i == 0 ? led : GREY);
        p.drawEllipse(QPointF(r.left() + r.width() * (0.3 + 0.2 * i), r.top() + r.height() * 0.72), d / 2,
                      d / 2);
    }
}

void Document(QPainter& p, const QRectF& r, const QColor& line)
{
    const double fold = r.width() * 0.3;
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - fold, r.top());
    path.lineTo(r.right(), r.top() + fold);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(Pen(line, std::max(1.0, r.width() / 12.0)));
    p.setBrush(PAPER);
    p.drawPath(path);
    p.drawLine(QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold));
    p.drawLine(QPointF(r.right() - fold, r.top() + fold), QPointF(r.right(), r.top() + fold));
}

void Folder(QPainter& p, const QRectF& r, const QColor& colour)
{
    QPainterPath path;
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

void RefreshArrows(QPainter& p, const QRectF& r, const QColor& colour, double phase)
{
    p.setPen(Pen(colour, r.width() / 7.0));
    p.setBrush(Qt::NoBrush);
    const QRectF ring =
        r.adjusted(r.width() * 0.18, r.height() * 0.18, -r.width() * 0.18, -r.height() * 0.18);
    for (int k = 0; k < 2; ++k)
    {
        const double start = phase + k * 180.0;
        p.drawArc(ring, static_cast<int>(start * 16), 130 * 16);
        const double end = (start + 130.0) * M_PI / 180.0;
        const QPointF tip(ring.center().x() + std::cos(end) * ring.width() / 2,
                          ring.center().y() - std::sin(end) * ring.height() / 2);
        const QPointF back(-std::sin(end), -std::cos(end)); // the direction of travel
        const QPointF side(std::cos(end), -std::sin(end));
        const double s = r.width() * 0.2;
        QPolygonF head;
        head << tip + back * s * 0.9 << tip + side * s * 0.55 << tip - side * s * 0.55;
        p.setBrush(colour);
        p.setPen(Qt::NoPen);
        p.drawPolygon(head);
        p.setPen(Pen(colour, r.width() / 7.0));
        p.setBrush(Qt::NoBrush);
    }
}

void Arrow(QPainter& p, QPointF from, QPointF to, const QColor& colour, double width)
{
    p.setPen(Pen(colour, width));
    const QPointF d = to - from;
    const double length = std::hypot(d.x(), d.y());
    const QPointF u = d / length;
    const QPointF n(-u.y(), u.x());
    const double head = width * 2.2;
    p.drawLine(from, to - u * head * 0.8);
    QPolygonF tip;
    tip << to << to - u * head * 1.4 + n * head << to - u * head * 1.4 - n * head;
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(tip);
}

void Padlock(QPainter& p, const QRectF& r, const QColor& colour, bool open)
{
    const QRectF body(r.left(), r.top() + r.height() * 0.45, r.width(), r.height() * 0.55);
    p.setPen(Pen(colour.darker(130), std::max(1.0, r.width() / 6.0)));
    p.setBrush(Qt::NoBrush);
    QRectF shackle(r.left() + r.width() * 0.2, r.top(), r.width() * 0.6, r.height() * 0.8);
    if (open)
        shackle.translate(r.width() * 0.3, -r.height() * 0.08);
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
    const double gap = connected ? 0.0 : r.width() * 0.16;
    const double cy = r.center().y();
    p.setPen(Pen(colour.darker(120), r.height() / 8.0));
    p.drawLine(QPointF(r.left(), cy), QPointF(r.left() + r.width() * 0.22, cy));
    p.drawLine(QPointF(r.right() - r.width() * 0.22, cy), QPointF(r.right(), cy));
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    const QRectF left(r.left() + r.width() * 0.2, cy - r.height() * 0.28, r.width() * 0.26 - gap / 2,
                      r.height() * 0.56);
    const QRectF right(r.center().x() + gap / 2 + r.width() * 0.04, cy - r.height() * 0.28,
                       r.width() * 0.26 - gap / 2, r.height() * 0.56);
    p.drawRoundedRect(left, 1.5, 1.5);
    p.drawRoundedRect(right, 1.5, 1.5);
    p.setPen(Pen(colour.darker(140), r.height() / 12.0));
    p.drawLine(QPointF(left.right(), cy - r.height() * 0.14),
               QPointF(left.right() + r.width() * 0.08, cy - r.height() * 0.14));
    p.drawLine(QPointF(left.right(), cy + r.height() * 0.14),
               QPointF(left.right() + r.width() * 0.08, cy + r.height() * 0.14));
}

void Cross(QPainter& p, const QRectF& r, const QColor& colour)
{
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
    p.drawRect(screen.adjusted(r.width() * 0.06, r.width() * 0.06, -r.width() * 0.06, -r.width() * 0.06));
    QPolygonF base;
    base << QPointF(screen.left(), screen.bottom() + 1) << QPointF(screen.right(), screen.bottom() + 1)
         << QPointF(r.right(), r.bottom()) << QPointF(r.left(), r.bottom());
    p.setPen(Pen(NAVY, std::max(1.0, r.width() / 20.0)));
    p.setBrush(GREY_LIGHT.darker(108));
    p.drawPolygon(base);
}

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
    bow.setFillRule(Qt::OddEvenFill);
    QPainterPath shaft;
    shaft.addRect(QRectF(r.left() + r.height() * 0.95, cy - t / 2, r.width() - r.height() * 0.95, t));
    shaft.addRect(QRectF(r.right() - r.width() * 0.18, cy + t / 2 - 0.5, r.width() * 0.08, r.height() * 0.3));
    shaft.addRect(
        QRectF(r.right() - r.width() * 0.36, cy + t / 2 - 0.5, r.width() * 0.08, r.height() * 0.22));
    p.drawPath(bow.united(shaft));
}

void Badge(QPainter& p, const QRectF& r, const QColor& colour, const QFont& font, const QString& letter)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(r);
    p.setFont(font);
    p.setPen(PAPER);
    p.drawText(r, Qt::AlignCenter, letter);
}

QPainterPath ShieldPath(const QRectF& r)
{
    // The outline on a grid of 26 x 33.
    auto at = [&](double x, double y)
    { return QPointF(r.left() + r.width() * x / 26, r.top() + r.height() * y / 33); };
    QPainterPath shield;
    shield.moveTo(at(13, 0));
    shield.lineTo(at(26, 5));
    shield.cubicTo(at(26, 20), at(20, 28), at(13, 33));
    shield.cubicTo(at(6, 28), at(0, 20), at(0, 5));
    shield.closeSubpath();
    return shield;
}

QPolygonF BoltPolygon(const QRectF& r)
{
    // The outline on a grid of 12 x 25.
    auto at = [&](double x, double y)
    { return QPointF(r.left() + r.width() * x / 12, r.top() + r.height() * y / 25); };
    QPolygonF bolt;
    bolt << at(8, 0) << at(0, 14) << at(5.5, 14) << at(3, 25) << at(12, 9) << at(6.5, 9) << at(10, 0);
    return bolt;
}

void Wrench(QPainter& p, QPointF centre, double scale, const QColor& colour)
{
    p.save();
    p.translate(centre);
    p.rotate(-45);
    p.scale(scale, scale);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(-3, -2, 20, 6), 2, 2);
    QPainterPath head;
    head.addEllipse(QPointF(-8, 1), 8, 8);
    QPainterPath jaw;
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
    gate.arcTo(QRectF(at(4, 0), QSizeF(r.width() * 23 / 33, r.height())), 90, -180);
    gate.lineTo(at(9, 23));
    gate.closeSubpath();
    p.drawPath(gate);
    p.drawLine(at(0, 6), at(9, 6));
    p.drawLine(at(0, 17), at(9, 17));
    p.drawLine(at(27, 11.5), at(33, 11.5));
}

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
    const double side = r.width() * 6 / 12;
    p.drawRect(QRectF(at(5, 6), QSizeF(side, side)));
    p.setPen(Qt::NoPen);
    p.setBrush(AMBER);
    p.drawEllipse(at(8, 26), pivotRadius, pivotRadius);
}
