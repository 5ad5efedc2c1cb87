// Draws the images of Quarrow's windows (toolbar and menu icons, status-pane images, tree and tab
// icons, the shortcut pictures, the pictures of the password dialogs, the logos, the images of the
// value-list windows, the connection dialogs) into the folder given, as the PNG files that app/ui/resources
// holds. They are our own simple drawings in one palette (draw_ui_shapes.h); run it again after a change and
// commit what it writes:
//
//   build/<preset>/tools/draw_ui_images app/ui/resources
#include "draw_ui_compare_images.h"
#include "draw_ui_connection_images.h"
#include "draw_ui_new_file_images.h"
#include "draw_ui_shapes.h"
#include "draw_ui_value_dialog_images.h"
#include "draw_ui_value_list_images.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QLinearGradient>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{

// The coordinates are pixels in a 24 x 24 square with y growing downwards. Each lambda paints from
// back to front, so the order of its calls decides what covers what.
void ToolbarIcons()
{
    const int s = 24;
    Save("cmd_file_new", s, s,
         [](QPainter& p)
         {
             Document(p, QRectF(4, 2, 14, 19), NAVY);
             p.setPen(Pen(AMBER, 2.2));
             // The two strokes cross at (18, 7), on the sheet's upper right corner, and form the
             // plus of a new file.
             p.drawLine(QPointF(18, 3), QPointF(18, 11));
             p.drawLine(QPointF(14, 7), QPointF(22, 7));
         });
    Save("cmd_file_open", s, s,
         [](QPainter& p)
         {
             Folder(p, QRectF(2, 4, 19, 16), FOLDER);
             Arrow(p, QPointF(12, 17), QPointF(12, 6), NAVY, 2.0);
         });
    Save("cmd_file_save", s, s,
         [](QPainter& p)
         {
             p.setPen(Pen(NAVY.darker(120), 1.2));
             p.setBrush(NAVY_LIGHT);
             p.drawRoundedRect(QRectF(3, 3, 18, 18), 2, 2);
             p.setBrush(PAPER);
             // The outline was for the body only. Without NoPen the label, the slot and the
             // shutter would each get a border and fill up at this size.
             p.setPen(Qt::NoPen);
             p.drawRect(QRectF(7, 4, 10, 7));
             p.setBrush(NAVY.darker(130));
             p.drawRect(QRectF(7, 14, 10, 6));
             p.setBrush(GREY_LIGHT);
             p.drawRect(QRectF(13.5, 5, 2.5, 5));
         });
    Save("cmd_receive", s, s,
         [](QPainter& p)
         {
             Relay(p, QRectF(1, 2, 12, 16), GREEN);
             // The arrow starts at the relay's right edge, x = 13, and leads away from it. In the
             // two transfer icons the relay stands on the right and the arrows end at its left
             // edge, x = 11, so the direction of the data can be read from the side.
             Arrow(p, QPointF(13, 17), QPointF(23, 17), GREEN, 2.2);
             p.setPen(Pen(GREY, 1.2));
             p.setBrush(GREY_LIGHT);
             p.drawRect(QRectF(15, 4, 8, 7));
         });
    Save("cmd_transfer_modified", s, s,
         [](QPainter& p)
         {
             Relay(p, QRectF(11, 2, 12, 16), GREEN);
             Arrow(p, QPointF(1, 17), QPointF(11, 17), AMBER, 2.2);
             p.setPen(Qt::NoPen);
             p.setBrush(AMBER);
             // One arrow and a plus disc stand for the modified parameters; the picture for all of
             // them has three arrows in red instead.
             p.drawEllipse(QPointF(5, 7), 3.5, 3.5);
             p.setPen(Pen(PAPER, 1.3));
             p.drawLine(QPointF(5, 5), QPointF(5, 9));
             p.drawLine(QPointF(3, 7), QPointF(7, 7));
         });
    Save("cmd_transfer_all", s, s,
         [](QPainter& p)
         {
             Relay(p, QRectF(11, 2, 12, 16), GREEN);
             Arrow(p, QPointF(1, 13), QPointF(11, 13), RED, 2.0);
             Arrow(p, QPointF(1, 19), QPointF(11, 19), RED, 2.0);
             Arrow(p, QPointF(1, 7), QPointF(11, 7), RED, 2.0);
         });
    Save("cmd_auto_refresh", s, s,
         [](QPainter& p)
         {
             RefreshArrows(p, QRectF(1, 1, 22, 22), GREEN, 30);
             p.setPen(Pen(NAVY, 1.6));
             // The two clock hands start at the centre of the 24 pixel square and are what sets
             // this icon apart from the plain refresh, besides the colour.
             p.drawLine(QPointF(12, 12), QPointF(12, 7.5));
             p.drawLine(QPointF(12, 12), QPointF(15, 13.5));
         });
    Save("cmd_refresh", s, s, [](QPainter& p) { RefreshArrows(p, QRectF(1, 1, 22, 22), NAVY_LIGHT, 30); });
    Save("cmd_print", s, s, [](QPainter& p) { Printer(p, QRectF(0, 0, 24, 24)); });
    Save("cmd_help", s, s,
         [](QPainter& p)
         { Badge(p, QRectF(2, 2, 20, 20), NAVY_LIGHT, QFont("DejaVu Sans", 13, QFont::Bold), "?"); });
    Save("cmd_properties", s, s,
         [](QPainter& p)
         {
             Document(p, QRectF(4, 2, 16, 20), NAVY);
             p.setPen(Pen(NAVY_LIGHT, 1.6));
             // Lines at y = 9, 12.2, 15.4 and 18.6, which keeps the last one inside the sheet that
             // ends at 22.
             for (int i = 0; i < 4; ++i)
                 p.drawLine(QPointF(7, 9 + i * 3.2), QPointF(17, 9 + i * 3.2));
         });
    // The last argument of Plug is true in the pictures of a connection that stands or is made
    // again and false in those of a missing one; the colour changes with it.
    Save("cmd_reconnect", s, s, [](QPainter& p) { Plug(p, QRectF(1, 4, 22, 16), GREEN, true); });
    Save("cmd_disconnect", s, s, [](QPainter& p) { Plug(p, QRectF(1, 4, 22, 16), GREY, false); });
    Save("cmd_about", s, s,
         [](QPainter& p)
         { Badge(p, QRectF(2, 2, 20, 20), NAVY, QFont("DejaVu Serif", 13, QFont::Bold), "i"); });
}

void PaneImages()
{
    const int s = 16;
    Save("pane_not_connected", s, s,
         [](QPainter& p)
         {
             Plug(p, QRectF(0, 2, 16, 12), GREY, false);
             // Painted after the plug so that the red cross stays on top.
             Cross(p, QRectF(6, 9, 5, 5), RED);
         });
    Save("pane_connected", s, s, [](QPainter& p) { Plug(p, QRectF(0, 2, 16, 12), GREEN, true); });
    Save("pane_encrypted", s, s,
         [](QPainter& p)
         {
             Plug(p, QRectF(0, 0, 16, 10), GREEN, true);
             // The plug is given only the upper 10 rows here, which makes room for the padlock at
             // the lower right; the two overlap by 2 rows.
             Padlock(p, QRectF(9, 8, 6, 8), AMBER, false);
         });
    Save("pane_unlocked", s, s, [](QPainter& p) { Padlock(p, QRectF(3, 1, 10, 14), AMBER, true); });
    Save("pane_refresh_not_possible", s, s,
         [](QPainter& p)
         {
             RefreshArrows(p, QRectF(0, 0, 16, 16), GREY, 30);
             p.setPen(Pen(RED, 2));
             p.drawLine(QPointF(3, 13), QPointF(13, 3));
         });
    Save("pane_service_info", s, s,
         [](QPainter& p)
         { Badge(p, QRectF(1, 1, 14, 14), AMBER, QFont("DejaVu Sans", 8, QFont::Bold), "S"); });
    // Ten frames of a dot running round a ring, for a device call in progress.
    Save("pane_activity", 160, 16,
         [](QPainter& p)
         {
             // The frames lie side by side in one strip, 16 pixels each, so frame 3 has its centre
             // at x = 56. Whoever shows the strip has to cut it at that width.
             for (int f = 0; f < 10; ++f)
             {
                 const QPointF c(f * 16 + 8, 8);
                 for (int k = 0; k < 8; ++k)
                 {
                     // Eight dots, 45 degrees apart. The sine is subtracted below because y grows
                     // downwards, so rising k goes round counter-clockwise.
                     const double a = k * M_PI / 4;
                     // How many steps ago the running dot was at place k. Adding 16 keeps the left
                     // side of % positive, as f - k can be as low as -7: f = 2 and k = 5 give 13 %
                     // 8 = 5.
                     const int age = (f - k + 16) % 8;
                     QColor dot = NAVY;
                     // The running dot is opaque and its trail fades: ages 1 to 4 give 190, 150,
                     // 110 and 70. Age 5 would give 30 and is held at 50, as are the older ones,
                     // so the whole ring stays visible.
                     dot.setAlpha(age == 0 ? 255 : std::max(50, 230 - age * 40));
                     p.setPen(Qt::NoPen);
                     p.setBrush(dot);
                     // Radius 5.2 plus the dot's 1.7 is 6.9, less than the 8 to the edge of the
                     // frame, so no dot reaches into the next frame.
                     p.drawEllipse(c + QPointF(std::cos(a) * 5.2, -std::sin(a) * 5.2), 1.7, 1.7);
                 }
             }
         });
    Save("pane_auto_refresh_1", s, s, [](QPainter& p) { RefreshArrows(p, QRectF(0, 0, 16, 16), GREEN, 30); });
    // Differs from the picture before only in the last argument, 120 for 30, so showing the two in
    // turn makes the arrows move.
    Save("pane_auto_refresh_2", s, s,
         [](QPainter& p) { RefreshArrows(p, QRectF(0, 0, 16, 16), GREEN, 120); });
    Save("tip_ok", s, s,
         [](QPainter& p)
         {
             p.setPen(Pen(GREEN, 2.4));
             // Both strokes share the point (6.5, 12), which joins them into one tick.
             p.drawLine(QPointF(3, 8.5), QPointF(6.5, 12));
             p.drawLine(QPointF(6.5, 12), QPointF(13, 4));
         });
    Save("tip_help", s, s,
         [](QPainter& p)
         { Badge(p, QRectF(1, 1, 14, 14), NAVY_LIGHT, QFont("DejaVu Sans", 9, QFont::Bold), "?"); });
}

void TreeAndTabIcons()
{
    const int s = 16;
    Save("tree_no_data", s, s,
         [](QPainter& p)
         {
             p.setPen(Pen(GREY, 1.4));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QRectF(2, 2, 12, 12));
             p.drawLine(QPointF(4, 12), QPointF(12, 4));
         });
    Save("tree_root", s, s, [](QPainter& p) { Relay(p, QRectF(2, 1, 12, 14), GREEN); });
    Save("tree_folder", s, s, [](QPainter& p) { Folder(p, QRectF(1, 2, 14, 12), FOLDER); });
    Save("tree_entry_list", s, s,
         [](QPainter& p)
         {
             Document(p, QRectF(2, 1, 12, 14), GREY);
             p.setPen(Pen(NAVY_LIGHT, 1.3));
             for (int i = 0; i < 3; ++i)
                 p.drawLine(QPointF(4.5, 6 + i * 2.8), QPointF(11.5, 6 + i * 2.8));
         });
    Save("tree_diagram", s, s,
         [](QPainter& p)
         {
             p.setPen(Pen(GREY, 1.2));
             p.setBrush(PAPER);
             p.drawRect(QRectF(1.5, 1.5, 13, 13));
             p.setPen(Pen(RED, 1.5));
             QPainterPath curve;
             curve.moveTo(3, 4);
             curve.cubicTo(5, 11, 9, 12, 13, 12.5);
             // The brush is still the paper colour of the square. drawPath fills an open path as
             // if it were closed, so without this the area under the curve would be painted too.
             p.setBrush(Qt::NoBrush);
             p.drawPath(curve);
         });
    Save("tree_view_object", s, s,
         [](QPainter& p)
         {
             p.setPen(Pen(NAVY, 1.3));
             p.setBrush(PAPER);
             QPainterPath eye;
             eye.moveTo(1, 8);
             // A quadratic curve gets only halfway to its control point: with the ends at y = 8
             // and the control at 1, the lid peaks at 4.5, and the lower one at 11.5. The iris,
             // from 5.4 to 10.6, fits between them.
             eye.quadTo(8, 1, 15, 8);
             eye.quadTo(8, 15, 1, 8);
             p.drawPath(eye);
             p.setBrush(NAVY_LIGHT);
             p.drawEllipse(QPointF(8, 8), 2.6, 2.6);
         });
    Save("tree_control_page", s, s,
         [](QPainter& p)
         {
             p.setPen(Pen(NAVY, 1.2));
             p.setBrush(GREY_LIGHT);
             p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 2, 2);
             // The pen stays on for the display, which gives it a frame; it is switched off only
             // for the three buttons below.
             p.setBrush(QColor(40, 70, 60));
             p.drawRect(QRectF(3.5, 3.5, 9, 5));
             p.setPen(Qt::NoPen);
             p.setBrush(NAVY);
             for (int i = 0; i < 3; ++i)
                 p.drawEllipse(QPointF(4.5 + i * 3.5, 11.5), 1.2, 1.2);
         });
    Save("tab_no_data", s, s, [](QPainter& p) { Document(p, QRectF(2, 1, 12, 14), GREY); });
    Save("tab_file", s, s,
         [](QPainter& p)
         {
             Document(p, QRectF(2, 1, 12, 14), NAVY);
             p.setPen(Pen(GREEN, 1.3));
             QPainterPath wave;
             for (int i = 0; i <= 10; ++i)
             {
                 // One full sine period over x 4 to 12 in eleven points, going up first because of
                 // the minus. The 10.0 matters: i / 10 in integers would be 0 for all points but
                 // the last.
                 const double x = 4 + i * 0.8, y = 9.5 - std::sin(i / 10.0 * 2 * M_PI) * 2.5;
                 // The first point has to be a moveTo; a path that starts with lineTo begins at
                 // (0, 0) and would draw a stroke from the corner.
                 i == 0 ? wave.moveTo(x, y) : wave.lineTo(x, y);
             }
             p.setBrush(Qt::NoBrush);
             p.drawPath(wave);
         });
    Save("tab_device", s, s, [](QPainter& p) { Relay(p, QRectF(2, 1, 12, 14), GREEN); });
    Save("tab_remote_device", s, s,
         [](QPainter& p)
         {
             // Amber in place of the green of tab_device, as the relay's shape alone would not
             // tell the two tabs apart.
             Relay(p, QRectF(5, 1, 10, 12), AMBER);
             Arrow(p, QPointF(0.5, 14), QPointF(7, 14), NAVY, 1.5);
         });
}

// The pictures of the shortcut buttons, 64 x 45: a rounded tile with one symbol.
void Tile(QPainter& p, const QColor& colour)
{
    // The gradient spans the full height of 45, lighter at the top. Tile has to be the first call
    // of a picture, since it paints over what is there, and it leaves its own pen and brush set,
    // so each symbol chooses its own.
    QLinearGradient fill(0, 0, 0, 45);
    fill.setColorAt(0, colour.lighter(150));
    fill.setColorAt(1, colour);
    p.setPen(Pen(colour.darker(140), 1.2));
    p.setBrush(fill);
    // The tile covers x 10 to 54 and y 1.5 to 43.5, so its centre is (32, 22.5), the point the cog
    // wheel and the wrench are placed on.
    p.drawRoundedRect(QRectF(10, 1.5, 44, 42), 7, 7);
}

void ShortcutPictures()
{
    const int w = 64, h = 45;
    Save("shortcut_operating_data", w, h,
         [](QPainter& p)
         {
             Tile(p, QColor(44, 140, 96));
             // A meter with its needle.
             p.setPen(Pen(PAPER, 2.5));
             p.setBrush(Qt::NoBrush);
             // drawArc counts in sixteenths of a degree, counter-clockwise from three o'clock,
             // hence the factor 16. The arc runs from 20 to 160 degrees around (32, 23) with
             // radius 14.
             p.drawArc(QRectF(18, 9, 28, 28), 20 * 16, 140 * 16);
             p.setPen(Pen(PAPER, 1.5));
             for (int i = 0; i <= 4; ++i)
             {
                 // Ticks at 20, 55, 90, 125 and 160 degrees, so the first and the last fall on the
                 // ends of the arc. A change of the arc's span needs the step of 35 changed with
                 // it.
                 const double a = (20 + i * 35) * M_PI / 180;
                 p.drawLine(QPointF(32 + std::cos(a) * 11, 23 - std::sin(a) * 11),
                            QPointF(32 + std::cos(a) * 14, 23 - std::sin(a) * 14));
             }
             p.setPen(Pen(AMBER.lighter(120), 2.5));
             p.drawLine(QPointF(32, 23), QPointF(40, 13));
             p.setPen(Qt::NoPen);
             p.setBrush(PAPER);
             // The hub comes after the needle and covers its blunt start.
             p.drawEllipse(QPointF(32, 23), 2.5, 2.5);
             p.drawRect(QRectF(21, 30, 22, 6));
         });
    Save("shortcut_device_parameter", w, h,
         [](QPainter& p)
         {
             Tile(p, NAVY_LIGHT);
             Relay(p, QRectF(18, 7, 18, 30), GREEN);
             // Two sliders beside the relay.
             p.setPen(Pen(PAPER, 2));
             p.drawLine(QPointF(41, 10), QPointF(41, 34));
             p.drawLine(QPointF(48, 10), QPointF(48, 34));
             p.setPen(Qt::NoPen);
             p.setBrush(AMBER);
             // Each knob is 6 wide and centred on its rail: 38 to 44 around 41, and 45 to 51
             // around 48. The different heights make them read as settings.
             p.drawRect(QRectF(38, 15, 6, 4));
             p.drawRect(QRectF(45, 26, 6, 4));
         });
    Save("shortcut_system_parameter", w, h,
         [](QPainter& p)
         {
             Tile(p, QColor(90, 100, 120));
             // A cog wheel.
             QPainterPath cog;
             const QPointF c(32, 22.5);
             for (int i = 0; i < 16; ++i)
             {
                 const double a = i * M_PI / 8;
                 // Sixteen points, 22.5 degrees apart, alternate between the radii 14 and 10.5,
                 // which gives eight teeth.
                 const double r = i % 2 == 0 ? 14 : 10.5;
                 const QPointF pt = c + QPointF(std::cos(a) * r, std::sin(a) * r);
                 i == 0 ? cog.moveTo(pt) : cog.lineTo(pt);
             }
             // Adds the edge from the last point back to the first.
             cog.closeSubpath();
             p.setPen(Qt::NoPen);
             p.setBrush(PAPER);
             p.drawPath(cog);
             // The hole is not cut out but painted in the colour given to Tile above; if one of
             // the two changes, the other has to follow.
             p.setBrush(QColor(90, 100, 120));
             p.drawEllipse(c, 4.5, 4.5);
         });
    Save("shortcut_protection_parameter", w, h,
         [](QPainter& p)
         {
             Tile(p, RED.lighter(110));
             // A shield with a lightning bolt.
             p.setPen(Pen(PAPER, 1.5));
             p.setBrush(PAPER);
             p.drawPath(ShieldPath(QRectF(19, 6, 26, 33)));
             p.setPen(Qt::NoPen);
             p.setBrush(AMBER);
             // The bolt lies inside the shield's rectangle and is painted over it in a second
             // colour.
             p.drawPolygon(BoltPolygon(QRectF(26, 10, 12, 25)));
         });
    Save("shortcut_logic_functions", w, h,
         [](QPainter& p)
         {
             Tile(p, QColor(120, 80, 160));
             AndGate(p, QRectF(17, 11, 33, 23), PAPER, 2.2);
         });
    Save("shortcut_control_parameter", w, h,
         [](QPainter& p)
         {
             Tile(p, QColor(40, 120, 150));
             Breaker(p, QRectF(24, 5, 12, 35), PAPER, 2.2, 2.4);
         });
    Save("shortcut_system_alarm", w, h,
         [](QPainter& p)
         {
             Tile(p, AMBER.darker(110));
             QPolygonF triangle;
             triangle << QPointF(32, 7) << QPointF(48, 37) << QPointF(16, 37);
             p.setPen(Pen(PAPER, 2));
             p.setBrush(PAPER);
             p.drawPolygon(triangle);
             p.setPen(Pen(RED, 3.2));
             p.drawLine(QPointF(32, 17), QPointF(32, 27));
             // A point is as large as the pen is wide, so the 3.2 set for the stroke also sizes
             // the dot of the exclamation mark.
             p.drawPoint(QPointF(32, 32.5));
         });
    Save("shortcut_service_parameter", w, h,
         [](QPainter& p)
         {
             Tile(p, GREY);
             Wrench(p, QPointF(32, 22.5), 1, PAPER);
         });
    Save("shortcut_project_engineering", w, h,
         [](QPainter& p)
         {
             Tile(p, QColor(60, 90, 140));
             // A sheet with a pencil.
             Document(p, QRectF(20, 7, 20, 30), NAVY);
             p.setPen(Pen(NAVY_LIGHT, 1.6));
             for (int i = 0; i < 4; ++i)
                 p.drawLine(QPointF(23, 17 + i * 4.5), QPointF(36, 17 + i * 4.5));
             p.setPen(Pen(AMBER, 4));
             p.drawLine(QPointF(46, 12), QPointF(35, 31));
             // The tip is a short, thin, dark stroke that continues from the lower end of the
             // thick amber one, at (35, 31).
             p.setPen(Pen(QColor(60, 40, 20), 2));
             p.drawLine(QPointF(35, 31), QPointF(33.5, 34));
         });
}

// The pictures of the password dialog, 72 x 64: the relay behind a padlock for the password of an
// access level; a laptop on a cable to the relay for the local connection, on a network for the
// remote one. And the access-level icon: a key over three rising bars.
void PasswordPictures()
{
    const int w = 72, h = 64;
    Save("password_access_level", w, h,
         [](QPainter& p)
         {
             Relay(p, QRectF(8, 4, 36, 52), GREEN);
             // Painted after the relay, whose right edge at 44 it overlaps from x = 38, so the
             // padlock appears in front.
             Padlock(p, QRectF(38, 24, 24, 34), AMBER, false);
             Key(p, QRectF(42, 4, 28, 14), AMBER.darker(105));
         });
    Save("password_local_connection", w, h,
         [](QPainter& p)
         {
             Laptop(p, QRectF(2, 22, 30, 24));
             Relay(p, QRectF(46, 8, 24, 40), GREEN);
             p.setPen(Pen(GREY.darker(120), 2.5));
             // The cable is an open curve; with a brush set, the area between it and the line
             // joining its ends would be filled.
             p.setBrush(Qt::NoBrush);
             QPainterPath cable;
             cable.moveTo(30, 44);
             // Both control points lie at y = 58, below the ends at 44 and 48, and this is what
             // makes the cable sag.
             cable.cubicTo(38, 58, 44, 58, 50, 48);
             p.drawPath(cable);
             p.setPen(Qt::NoPen);
             p.setBrush(NAVY);
             // The plug sits around the cable's end at (50, 48), across the relay's left edge, and
             // therefore comes after both.
             p.drawRoundedRect(QRectF(47, 45, 6, 5), 1, 1);
             Padlock(p, QRectF(31, 6, 12, 17), AMBER, false);
         });
    Save(
        "password_remote_connection", w, h,
        [](QPainter& p)
        {
            Laptop(p, QRectF(2, 30, 26, 21));
            Relay(p, QRectF(50, 10, 20, 34), GREEN);
            // The network between them: a globe on a dashed line.
            QPen dashed = Pen(NAVY_LIGHT, 2);
            // Dash lengths count in pen widths, so with a pen of 2 this means 4 pixels drawn and 4
            // left out.
            dashed.setDashPattern({2, 2});
            p.setPen(dashed);
            // Both dashed lines end inside the circle of the globe, which is painted afterwards
            // and hides the ends, so no gap shows at its rim.
            p.drawLine(QPointF(26, 42), QPointF(34, 36));
            p.drawLine(QPointF(46, 30), QPointF(50, 28));
            const QRectF globe(28, 20, 20, 20);
            p.setPen(Pen(NAVY, 1.5));
            p.setBrush(NAVY_LIGHT.lighter(150));
            p.drawEllipse(globe);
            p.setBrush(Qt::NoBrush);
            // Taking 5.5 off either side leaves an ellipse 9 wide and 20 high, the meridian. The
            // brush is off by now, or it would fill over the globe.
            p.drawEllipse(globe.adjusted(5.5, 0, -5.5, 0));
            p.drawLine(QPointF(globe.left(), globe.center().y()), QPointF(globe.right(), globe.center().y()));
            p.drawLine(QPointF(globe.center().x(), globe.top()), QPointF(globe.center().x(), globe.bottom()));
            Padlock(p, QRectF(32, 2, 12, 16), AMBER, false);
        });
    Save("access_level", 32, 32,
         [](QPainter& p)
         {
             p.setPen(Qt::NoPen);
             for (int i = 0; i < 3; ++i)
             {
                 p.setBrush(i == 2 ? NAVY : NAVY_LIGHT);
                 // Top and height add up to 30 for each bar, so all stand on one base line: the
                 // first is 10 high from y = 20, the last 22 high from y = 8. Only the last has
                 // the dark colour.
                 p.drawRoundedRect(QRectF(14 + i * 6, 26 - (i + 1) * 6, 4.5, (i + 1) * 6 + 4), 1, 1);
             }
             Key(p, QRectF(1, 2, 26, 12), AMBER);
         });
}

// The logos: the background of the empty document area and the picture of the program
// information. A relay front beside the product's name on a soft panel; the released
// installation's is smaller.
void Logo(const QString& name, int width, int height)
{
    Save(name, width, height,
         [=](QPainter& p)
         {
             // The layout is made for 321 x 206, where all three factors are 1. At 254 x 139 ux is
             // about 0.79 and uy 0.67. Sizes use u, the smaller, so the relay and the letters keep
             // their proportions and still fit; ux only shifts the left margin.
             const double ux = width / 321.0, uy = height / 206.0, u = std::min(ux, uy);
             QLinearGradient fill(0, 0, 0, height);
             fill.setColorAt(0, QColor(250, 251, 253));
             fill.setColorAt(1, QColor(226, 232, 240));
             p.setPen(Pen(QColor(190, 198, 210), 1.5));
             p.setBrush(fill);
             p.drawRoundedRect(QRectF(1, 1, width - 2, height - 2), 14 * u, 14 * u);
             const double relayWidth = 80 * u, relayHeight = 116 * u;
             Relay(p, QRectF(20 * ux, (height - relayHeight) / 2, relayWidth, relayHeight), GREEN);
             // The text starts 18 units right of the relay: at full size 20 + 80 + 18 = 118, which
             // leaves 321 - 118 - 12 = 191 for its width.
             const double left = 20 * ux + relayWidth + 18 * u;
             const double textWidth = width - left - 12 * u;
             auto font = [&](double pixels, bool bold, bool italic)
             {
                 QFont f("DejaVu Sans", 1);
                 // Sizes are set in pixels, so the text scales with the picture and not with a
                 // screen's resolution; the point size 1 above is replaced. The floor of 8 keeps
                 // small text legible: 11.5 units at 254 x 139 come to 7 and are raised to 8.
                 f.setPixelSize(std::max(8, static_cast<int>(pixels)));
                 f.setBold(bold);
                 f.setItalic(italic);
                 return f;
             };
             // The rows below end 122 units under this top, so starting 62 above the middle
             // centres the block: at full size it runs from 41 to 163.
             const double top = height / 2.0 - 62 * u;
             p.setFont(font(38 * u, true, false));
             p.setPen(NAVY);
             p.drawText(QRectF(left, top, textWidth, 50 * u), Qt::AlignLeft | Qt::AlignVCenter, "Omnivel");
             p.setFont(font(12.5 * u, false, false));
             p.setPen(GREY.darker(130));
             p.drawText(QRectF(left + 2 * u, top + 52 * u, textWidth, 18 * u),
                        Qt::AlignLeft | Qt::AlignVCenter, "Relay setting and");
             p.drawText(QRectF(left + 2 * u, top + 70 * u, textWidth, 18 * u),
                        Qt::AlignLeft | Qt::AlignVCenter, "evaluation program");
             p.setPen(Pen(NAVY_LIGHT, 3 * u));
             // The rule ends 16 units before the right edge instead of following textWidth.
             p.drawLine(QPointF(left + 2 * u, top + 98 * u), QPointF(width - 16 * u, top + 98 * u));
             p.setFont(font(11.5 * u, false, true));
             p.setPen(GREY);
             p.drawText(QRectF(left + 2 * u, top + 104 * u, textWidth, 18 * u),
                        Qt::AlignLeft | Qt::AlignVCenter, "Kestrion  \u00b7  Vantrel Vok");
         });
}

void ApplicationIcon()
{
    Save("app_icon", 48, 48,
         [](QPainter& p)
         {
             p.setPen(Qt::NoPen);
             p.setBrush(NAVY);
             p.drawRoundedRect(QRectF(1, 1, 46, 46), 9, 9);
             // Centred in the square: 12 pixels are free on the left and right, 6 above and below.
             Relay(p, QRectF(12, 6, 24, 36), GREEN);
         });
}

// The row kinds of the conversion result and the Close picture of dialog tooltips, 16 x 16.
void ConvertResultPictures()
{
    const int s = 16;
    // The flag of SignDisc goes with the colour: true and green for a row that was added, false
    // and red for one that was deleted.
    Save("convert_added", s, s, [](QPainter& p) { SignDisc(p, QRectF(1, 1, 14, 14), GREEN, true); });
    Save("convert_deleted", s, s, [](QPainter& p) { SignDisc(p, QRectF(1, 1, 14, 14), RED, false); });
    Save("convert_reset", s, s,
         [](QPainter& p)
         { Badge(p, QRectF(1, 1, 14, 14), AMBER, QFont("DejaVu Sans", 9, QFont::Bold), "!"); });
    Save("tip_close", s, s,
         [](QPainter& p)
         {
             p.setPen(Pen(RED, 2.2));
             p.drawLine(QPointF(4, 4), QPointF(12, 12));
             p.drawLine(QPointF(12, 4), QPointF(4, 12));
         });
}

// The log rows of the IEC 61850 send dialog and the two buttons of the SCADA mapping dialog.
void ConfigurationImages()
{
    const QFont letter("DejaVu Sans", 9, QFont::Bold);
    // The three kinds differ in letter as well as in colour, so they can be told apart without
    // seeing the colour. The font is shared by reference and outlives these calls.
    Save("log_error", 16, 16, [&](QPainter& p) { Badge(p, QRectF(1, 1, 14, 14), RED, letter, "x"); });
    Save("log_warning", 16, 16, [&](QPainter& p) { Badge(p, QRectF(1, 1, 14, 14), AMBER, letter, "!"); });
    Save("log_info", 16, 16, [&](QPainter& p) { Badge(p, QRectF(1, 1, 14, 14), NAVY, letter, "i"); });
    Save("scada_send", 32, 32,
         [](QPainter& p)
         {
             XmlDocument(p, QRectF(2, 4, 13, 18));
             Arrow(p, QPointF(13, 24), QPointF(21, 24), AMBER, 2.4);
             // The relay comes after the arrow and covers its last 2 pixels, from x = 19, so the
             // arrow seems to run into it. In the receiving picture the document does the same at
             // x = 17.
             Relay(p, QRectF(19, 8, 12, 20), GREEN);
         });
    Save("scada_receive", 32, 32,
         [](QPainter& p)
         {
             Relay(p, QRectF(1, 8, 12, 20), GREEN);
             Arrow(p, QPointF(11, 24), QPointF(19, 24), GREEN, 2.4);
             XmlDocument(p, QRectF(17, 4, 13, 18));
         });
}

} // namespace

int main(int argc, char** argv)
{
    // Exactly one argument is taken, the folder; anything else ends with exit code 2 before Qt is
    // started.
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: draw_ui_images FOLDER\n");
        return 2;
    }
    // Qt picks its platform plugin while the application object is constructed, so this has to
    // come first. The offscreen plugin needs no display, which lets the tool run on a build
    // machine.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Needed although no window opens: drawing text requires the fonts that come with the
    // application object.
    QGuiApplication application(argc, argv);
    // Set before the first drawing function, since those name their images without a folder.
    SetImageFolder(QString::fromLocal8Bit(argv[1]));
    ToolbarIcons();
    PaneImages();
    TreeAndTabIcons();
    ShortcutPictures();
    PasswordPictures();
    ConvertResultPictures();
    Logo("logo_frame", 321, 206);
    // The same drawing at a smaller size with other proportions; Logo adapts the layout by its
    // scale factors.
    Logo("logo_frame_released", 254, 139);
    ApplicationIcon();
    TreeNodeIcons();
    TreeStateMarks();
    ValueRowImages();
    ValueWindowIcons();
    ValueListCommandIcons();
    ValueDialogImages();
    ConnectionDialogImages();
    NewFileImages();
    ConfigurationImages();
    CompareImages();
    // Read after the last drawing function, so the count covers them all.
    std::printf("%d images written to %s\n", ImagesWritten(), argv[1]);
    return 0;
}
