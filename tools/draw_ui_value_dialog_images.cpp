/*
 * Paints five dialog pictures by handing Save a name, a width, a height and a lambda that draws in
 * those pixel coordinates. The two step buttons share one triangle helper, which they call with a
 * direction, and then add a bar at the side the arrow points to.
 */
#include "draw_ui_value_dialog_images.h"

#include "draw_ui_shapes.h"

#include <QtGui/QPainterPath>

namespace
{

// A filled triangle pointing left or right, as on a media player's step buttons.
void StepArrow(QPainter& p, const QRectF& r, bool right, const QColor& colour)
{
    // For the right arrow in (3, 3, 8, 10) the corners are (3, 3), (11, 8) and (3, 13), so the tip
    // sits at half height.
    QPolygonF shape;
    if (right)
        shape << r.topLeft() << QPointF(r.right(), r.center().y()) << r.bottomLeft();
    else
        shape << r.topRight() << QPointF(r.left(), r.center().y()) << r.bottomRight();
    p.setPen(Pen(colour.darker(140), 1));
    p.setBrush(colour);
    p.drawPolygon(shape);
}

} // namespace

void ValueDialogImages()
{
    const int s = 16;
    Save("dlg_previous", s, s,
         [](QPainter& p)
         {
             StepArrow(p, QRectF(5, 3, 8, 10), false, NAVY_LIGHT);
             // StepArrow leaves its thin outline pen set, so the bar needs its own pen afterwards.
             p.setPen(Pen(NAVY, 2));
             p.drawLine(QPointF(3, 3), QPointF(3, 13));
         });
    Save("dlg_next", s, s,
         [](QPainter& p)
         {
             StepArrow(p, QRectF(3, 3, 8, 10), true, NAVY_LIGHT);
             p.setPen(Pen(NAVY, 2));
             p.drawLine(QPointF(13, 3), QPointF(13, 13));
         });
    // A lightning bolt: the command goes to the device at once.
    Save("dlg_execute", s, s,
         [](QPainter& p)
         {
             p.setPen(Pen(AMBER.darker(150), 1));
             p.setBrush(AMBER);
             p.drawPolygon(BoltPolygon(QRectF(3, 1, 10, 14)));
         });
    Save("dlg_help_information", 32, 32, [](QPainter& p) { InformationDisc(p, QRectF(2, 2, 28, 28)); });
    Save("dlg_state_warning", s, s,
         [](QPainter& p) { WarningTriangle(p, QRectF(1, 1, 14, 14), AMBER, Qt::black); });
}
