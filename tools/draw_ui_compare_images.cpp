#include "draw_ui_compare_images.h"

#include "draw_ui_shapes.h"

#include <QtGui/QPainterPath>

namespace
{

// An eye: the lid's outline and the iris.
void Eye(QPainter& p, const QRectF& r, const QColor& colour)
{
    QPainterPath lid;
    lid.moveTo(r.left(), r.center().y());
    lid.quadTo(r.center().x(), r.top() - r.height() * 0.35, r.right(), r.center().y());
    lid.quadTo(r.center().x(), r.bottom() + r.height() * 0.35, r.left(), r.center().y());
    p.setPen(Pen(colour, 1.3));
    p.setBrush(PAPER);
    p.drawPath(lid);
    p.setBrush(colour);
    p.drawEllipse(r.center(), r.height() * 0.28, r.height() * 0.28);
}

// Two arrow heads pointing left, one after the other.
void DoubleArrowLeft(QPainter& p, const QRectF& r, const QColor& colour)
{
    p.setPen(Pen(colour, 1.8));
    p.setBrush(Qt::NoBrush);
    const double half = r.height() / 2;
    for (double x : {r.left(), r.left() + r.width() / 2})
    {
        QPainterPath head;
        head.moveTo(x + half, r.top());
        head.lineTo(x, r.center().y());
        head.lineTo(x + half, r.bottom());
        p.drawPath(head);
    }
}

} // namespace

void CompareImages()
{
    const int s = 16;
    // A value listed only for the service information: a crossed-out eye.
    Save("compare_service_only", s, s,
         [](QPainter& p)
         {
             Eye(p, QRectF(1.5, 4.5, 13, 7), NAVY);
             p.setPen(Pen(RED, 1.8));
             p.drawLine(QPointF(2.5, 14), QPointF(13.5, 2));
         });
    // A value that may be taken over: a small button with a double arrow to the left.
    Save("compare_take_over", s, s,
         [](QPainter& p)
         {
             PushButton(p, QRectF(0.5, 1.5, 15, 13), GREY_LIGHT);
             DoubleArrowLeft(p, QRectF(3.5, 4.5, 8.5, 7), GREEN.darker(130));
         });
    // The browse button: an opening folder.
    Save("compare_browse", s, s, [](QPainter& p) { OpenFolder(p, QRectF(0.5, 2.5, 15, 11), FOLDER); });
}
