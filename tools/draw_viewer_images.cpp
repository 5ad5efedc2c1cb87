// Draws the images of the recorder viewer's windows (toolbar icons, the channel tree's images, the
// curve view's cursors, the page dialog's icons, the program icon and the logos) into the folder
// given, as the PNG files that viewer/ui/resources holds. They share the palette and shapes of
// Quarrow's images (draw_ui_shapes.h); run it again after a change and commit what it writes:
//
//   build/<preset>/tools/draw_viewer_images viewer/ui/resources
#include "draw_ui_shapes.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QLinearGradient>

#include <cmath>
#include <cstdio>

namespace
{

// Stronger curve colours beside the shared palette, used for plotted signals and slider lines.
const QColor CURVE_BLUE(0, 0, 255);
const QColor CURVE_GREEN(0, 128, 0);
const QColor CURVE_RED(220, 0, 0);

// One period of a sine through the box.
void Sine(QPainter& p, const QRectF& r, const QColor& colour, double width, double periods = 1.0)
{
    // The curve is 40 straight pieces with t going from 0 to 1; periods tells how many waves fit
    // the box. The sine is subtracted because y points down, so the curve starts upwards. In the
    // box (1, 4, 14, 8) the centre is y = 8, and at i = 10 the point is (4.5, 4), the top edge.
    // More periods mean fewer pieces for each wave: 5 periods leave 8.
    QPainterPath path;
    for (int i = 0; i <= 40; ++i)
    {
        const double t = i / 40.0;
        const QPointF point(r.left() + t * r.width(),
                            r.center().y() - std::sin(t * periods * 2 * M_PI) * r.height() / 2);
        // The first point only places the path; a lineTo here would draw a stray line from the
        // origin.
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    p.setPen(Pen(colour, width));
    // drawPath also fills, so a brush left over from an earlier shape would colour the area
    // between the curve and its chord.
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

// A pulse: low, high in the middle, low again.
void Pulse(QPainter& p, const QRectF& r, const QColor& colour, double width)
{
    // The signal is high over the middle 40 percent of the width. In a box from x = 2 to 22 it
    // rises at 8 and falls at 16. Low is the bottom edge, as y points down.
    const double low = r.bottom(), high = r.top();
    const QPointF points[] = {{r.left(), low},
                              {r.left() + r.width() * 0.3, low},
                              {r.left() + r.width() * 0.3, high},
                              {r.left() + r.width() * 0.7, high},
                              {r.left() + r.width() * 0.7, low},
                              {r.right(), low}};
    p.setPen(Pen(colour, width));
    // A polyline is not filled, so the brush left by the caller does not matter here.
    p.drawPolyline(points, 6);
}

// The box of a logical state with slanted ends.
void StateBox(QPainter& p, const QRectF& r, const QColor& colour, double width)
{
    // Each end leans in by 0.4 of the height: the box (1, 4.5, 14, 7) gives 2.8, so the top edge
    // runs from 3.8 to 12.2. The width must exceed 0.8 of the height, or the slanted sides would
    // cross.
    const double s = r.height() * 0.4;
    const QPointF points[] = {{r.left(), r.bottom()},
                              {r.left() + s, r.top()},
                              {r.right() - s, r.top()},
                              {r.right(), r.bottom()},
                              {r.left(), r.bottom()}};
    p.setPen(Pen(colour, width));
    // An alpha of 40 out of 255 is about 16 percent, so the folder shows through when the box is
    // drawn on one.
    p.setBrush(QColor(colour.red(), colour.green(), colour.blue(), 40));
    p.drawPolygon(points, 5);
}

// A small plot frame: a white panel with its axes.
void PlotPanel(QPainter& p, const QRectF& r)
{
    // The white fill hides what lies beneath, so the panel comes before its curve or text.
    p.setPen(Pen(GREY, 1.0));
    p.setBrush(Qt::white);
    p.drawRect(r);
}

// A vertical dashed slider line.
void SliderLine(QPainter& p, double x, double top, double bottom, const QColor& colour)
{
    QPen pen = Pen(colour, 1.6);
    // Qt measures dash lengths in pen widths, so a change to the width of 1.6 also changes the
    // rhythm of the dashes.
    pen.setStyle(Qt::DashDotLine);
    p.setPen(pen);
    p.drawLine(QPointF(x, top), QPointF(x, bottom));
}

// The toolbar pictures, 24 x 24. In each lambda the ground is painted first and the symbol over
// it, and direct drawing sets its own pen and brush, since the shape helpers leave theirs behind.
void ToolbarIcons()
{
    const int s = 24;
    Save("cmd_open", s, s,
         [](QPainter& p)
         {
             Folder(p, QRectF(2, 5, 20, 16), FOLDER);
             Sine(p, QRectF(5, 11, 14, 6), NAVY, 1.6);
         });
    Save("cmd_freeze_view", s, s,
         [](QPainter& p)
         {
             PlotPanel(p, QRectF(2.5, 4.5, 15, 15));
             Sine(p, QRectF(4, 8, 12, 8), CURVE_BLUE, 1.4);
             // A snowflake: the view is kept as it is.
             p.setPen(Pen(NAVY_LIGHT, 1.6));
             const QPointF c(17.5, 17.5);
             for (int k = 0; k < 3; ++k)
             {
                 // Three lines through the centre at 0, 60 and 120 degrees give six arms of 5.5
                 // each. For k = 1 the offset is (2.75, 4.76), added for one end and subtracted
                 // for the other.
                 const double a = k * M_PI / 3;
                 p.drawLine(c + QPointF(std::cos(a) * 5.5, std::sin(a) * 5.5),
                            c - QPointF(std::cos(a) * 5.5, std::sin(a) * 5.5));
             }
         });
    Save("cmd_adjust_x_axis", s, s,
         [](QPainter& p)
         {
             p.setPen(Pen(GREY, 2.0));
             p.drawLine(QPointF(2.5, 5), QPointF(2.5, 19));
             p.drawLine(QPointF(21.5, 5), QPointF(21.5, 19));
             // Both arrows start in the middle and point outwards. The tip at 4.5 stays one pixel
             // clear of the bar at 2.5, which is 2 wide and reaches 3.5.
             Arrow(p, QPointF(12, 12), QPointF(4.5, 12), NAVY, 2.0);
             Arrow(p, QPointF(12, 12), QPointF(19.5, 12), NAVY, 2.0);
         });
    Save("cmd_measured_values", s, s,
         [](QPainter& p)
         {
             Sine(p, QRectF(1, 12, 14, 10), CURVE_BLUE, 1.4);
             p.setPen(Pen(GREY, 1.0));
             // The filled box is painted after the curve and hides the part of it under the box's
             // lower edge.
             p.setBrush(QColor(255, 255, 225));
             p.drawRect(QRectF(9.5, 2.5, 13, 10));
             TextLines(p, QRectF(11.5, 4.5, 9, 6), 2, CURVE_RED, 1.4);
         });
    Save("cmd_time_axis", s, s,
         [](QPainter& p)
         {
             p.setPen(Pen(NAVY, 1.8));
             p.drawLine(QPointF(2, 15), QPointF(22, 15));
             // Ticks stand at x = 4, 8, 12, 16 and 20. The remainder by 8 is 4 for 4, 12 and 20,
             // which start higher at y = 11; 8 and 16 start at 13. They all end at 19, below the
             // axis.
             for (int x = 4; x <= 20; x += 4)
                 p.drawLine(QPointF(x, x % 8 == 4 ? 11 : 13), QPointF(x, 19));
         });
    Save("cmd_digital_channels", s, s,
         [](QPainter& p)
         {
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(212, 212, 212));
             // The three grey blocks stand on the same base at y = 20 and join without gaps at x =
             // 9 and 15; the middle one is half as high.
             p.drawRect(QRectF(2, 10, 7, 10));
             p.setBrush(QColor(180, 180, 180));
             p.drawRect(QRectF(9, 15, 6, 5));
             p.setBrush(QColor(212, 212, 212));
             p.drawRect(QRectF(15, 10, 7, 10));
             Pulse(p, QRectF(2, 4, 20, 6), NAVY, 1.6);
         });
    Save("cmd_sample_points", s, s,
         [](QPainter& p)
         {
             Sine(p, QRectF(2, 5, 20, 14), CURVE_BLUE, 1.2);
             p.setPen(Pen(CURVE_BLUE, 1.0));
             p.setBrush(Qt::black);
             for (int i = 0; i <= 4; ++i)
             {
                 const double t = i / 4.0;
                 // The same formula as in Sine for the box above: left 2, width 20, centre 12,
                 // half height 7. The five dots therefore fall on the curve, at y = 12, 5, 12, 19
                 // and 12. Change the box and these numbers together.
                 p.drawEllipse(QPointF(2 + t * 20, 12 - std::sin(t * 2 * M_PI) * 7), 1.8, 1.8);
             }
         });
    Save("cmd_grid", s, s,
         [](QPainter& p)
         {
             PlotPanel(p, QRectF(2.5, 2.5, 19, 19));
             QPen pen = Pen(GREY, 1.0);
             pen.setStyle(Qt::DotLine);
             p.setPen(pen);
             // Lines fall at 7.5, 12.5 and 17.5 in both directions. They run from 3 to 21 and so
             // stay within the frame from 2.5 to 21.5.
             for (double v = 7.5; v < 21; v += 5)
             {
                 p.drawLine(QPointF(v, 3), QPointF(v, 21));
                 p.drawLine(QPointF(3, v), QPointF(21, v));
             }
         });
    Save("cmd_time_slider", s, s,
         [](QPainter& p)
         {
             p.setPen(Pen(GREY, 1.0));
             p.setBrush(Qt::white);
             p.drawRect(QRectF(12.5, 3.5, 10, 17));
             TextLines(p, QRectF(14, 6, 7, 12), 4, NAVY, 1.3);
             Sine(p, QRectF(1, 6, 11, 12), CURVE_BLUE, 1.3);
             // The slider stands at x = 6.5, the middle of the curve's box from 1 to 12, and is
             // drawn over the curve.
             SliderLine(p, 6.5, 2, 22, CURVE_GREEN);
         });
    Save("cmd_original_size", s, s,
         [](QPainter& p)
         {
             PlotPanel(p, QRectF(2.5, 4.5, 19, 15));
             QFont font("DejaVu Sans");
             // A size in pixels keeps the text fitted to the picture; a size in points would
             // depend on the resolution.
             font.setPixelSize(10);
             font.setBold(true);
             p.setFont(font);
             p.setPen(NAVY);
             p.drawText(QRectF(2.5, 4.5, 19, 15), Qt::AlignCenter, "1:1");
         });
    // Both zoom pictures come from one lambda. The horizontal stroke is common to them, and the
    // vertical one that turns minus into plus is added only for zooming in.
    for (const bool in : {true, false})
        Save(in ? "cmd_zoom_in" : "cmd_zoom_out", s, s,
             [in](QPainter& p)
             {
                 Magnifier(p, QPointF(10, 10), 6.5, NAVY);
                 // Magnifier sets its own pen, so the sign's pen comes after it. The strokes run
                 // from 7 to 13, inside the lens from 3.5 to 16.5.
                 p.setPen(Pen(NAVY, 1.8));
                 p.drawLine(QPointF(7, 10), QPointF(13, 10));
                 if (in)
                     p.drawLine(QPointF(10, 7), QPointF(10, 13));
             });
    Save("cmd_axis_stretching", s, s,
         [](QPainter& p)
         {
             // One and a half waves in grey keep the curve in the background, so the two coloured
             // sliders stand out.
             Sine(p, QRectF(2, 7, 20, 10), GREY, 1.2, 1.5);
             SliderLine(p, 7.5, 2, 22, CURVE_BLUE);
             SliderLine(p, 16.5, 2, 22, CURVE_RED);
         });
    Save("cmd_stretch_time_axis", s, s,
         [](QPainter& p)
         {
             SliderLine(p, 9.5, 2, 22, CURVE_BLUE);
             SliderLine(p, 14.5, 2, 22, CURVE_RED);
             // The arrows start 1.5 pixels outside the sliders at 9.5 and 14.5 and point away from
             // them, mirrored about x = 12.
             Arrow(p, QPointF(8, 12), QPointF(1.5, 12), NAVY, 1.8);
             Arrow(p, QPointF(16, 12), QPointF(22.5, 12), NAVY, 1.8);
         });
    Save("cmd_print", s, s, [](QPainter& p) { Printer(p, QRectF(2, 3, 20, 18)); });
    Save("cmd_help", s, s,
         [](QPainter& p)
         {
             QFont font("DejaVu Sans");
             font.setPixelSize(14);
             font.setBold(true);
             Badge(p, QRectF(2, 2, 20, 20), NAVY, font, "?");
         });
}

// The channel tree's images, in the order of the tree's image list.
void TreeImages()
{
    const int s = 16;
    Save("tree_analog", s, s, [](QPainter& p) { Sine(p, QRectF(1, 4, 14, 8), CURVE_BLUE, 1.5); });
    Save("tree_analog_row", s, s,
         [](QPainter& p)
         {
             Sine(p, QRectF(1, 3, 14, 10), CURVE_BLUE, 1.3);
             // Both curves are centred at y = 8 and have the same period, with heights of 10 and
             // 6. They meet at the start, middle and end and stay apart in between.
             Sine(p, QRectF(1, 5, 14, 6), CURVE_RED, 1.3, 1.0);
         });
    Save("tree_digital_changed", s, s, [](QPainter& p) { Pulse(p, QRectF(1, 4, 14, 8), NAVY, 1.5); });
    for (const bool high : {true, false})
        Save(high ? "tree_digital_static_high" : "tree_digital_static_low", s, s,
             [high](QPainter& p)
             {
                 p.setPen(Pen(high ? GREEN : GREY, 1.8));
                 // The line is at the top for high and near the bottom for low, and the digit
                 // takes the free side: its box spans 6 to 15 for a 1 and 1 to 10 for a 0.
                 const double y = high ? 4 : 12;
                 p.drawLine(QPointF(1, y), QPointF(15, y));
                 QFont font("DejaVu Sans");
                 font.setPixelSize(8);
                 font.setBold(true);
                 p.setFont(font);
                 p.setPen(NAVY);
                 p.drawText(QRectF(4, high ? 6 : 1, 8, 9), Qt::AlignCenter, high ? "1" : "0");
             });
    Save("tree_logical", s, s, [](QPainter& p) { StateBox(p, QRectF(1, 4.5, 14, 7), NAVY, 1.2); });
    // Builds the picture of a group: the folder first, then the given mark on its front. A mark
    // therefore has to keep inside the folder's box and set its own pen and brush.
    const auto group = [s](const char* name, const std::function<void(QPainter&)>& mark)
    {
        Save(name, s, s,
             [&mark](QPainter& p)
             {
                 Folder(p, QRectF(0.5, 2.5, 15, 12), FOLDER);
                 mark(p);
             });
    };
    group("tree_analog_group", [](QPainter& p) { Sine(p, QRectF(3, 7, 10, 5), CURVE_BLUE, 1.3); });
    group("tree_digital_static_group",
          [](QPainter& p)
          {
              p.setPen(Pen(GREEN, 1.5));
              p.drawLine(QPointF(3, 8), QPointF(13, 8));
          });
    group("tree_digital_changed_group", [](QPainter& p) { Pulse(p, QRectF(3, 7, 10, 5), NAVY, 1.3); });
    group("tree_logical_group", [](QPainter& p) { StateBox(p, QRectF(3, 7, 10, 5), NAVY, 1.0); });
    group("tree_displayed_group",
          [](QPainter& p)
          {
              p.setPen(Pen(GREY, 0.8));
              // The white plate keeps the thin red curve off the folder's colour, so it has to be
              // drawn before the curve.
              p.setBrush(Qt::white);
              p.drawRect(QRectF(3.5, 6.5, 9, 6));
              Sine(p, QRectF(4, 7.5, 8, 4), CURVE_RED, 1.1);
          });
}

// The mouse pointer's arrow, its tip at the top left corner of the box.
void PointerArrow(QPainter& p, double scale)
{
    const QPointF points[] = {{0, 0}, {0, 16}, {4, 12}, {7, 19}, {9.5, 18}, {6.5, 11}, {12, 11}};
    QPolygonF arrow;
    // The shift by 0.5 puts the one-pixel outline on pixel centres. It is added after scaling, so
    // the tip stays in the top left pixel at any scale.
    for (const QPointF& point : points)
        arrow << QPointF(0.5 + point.x() * scale, 0.5 + point.y() * scale);
    p.setPen(Pen(Qt::black, 1.0));
    p.setBrush(Qt::white);
    p.drawPolygon(arrow);
}

// The curve view's pointers of 32 x 32 pixels; the hot spot is named in the resource file.
void Cursors()
{
    const int s = 32;
    Save("cursor_add_to_row", s, s,
         [](QPainter& p)
         {
             PointerArrow(p, 1.0);
             p.setPen(Pen(Qt::black, 1.0));
             p.setBrush(GREEN);
             // The square spans 15.5 to 27.5 and 17.5 to 29.5, so its centre is (21.5, 23.5),
             // where the two white strokes of the plus cross.
             p.drawRect(QRectF(15.5, 17.5, 12, 12));
             p.setPen(Pen(Qt::white, 2.0));
             p.drawLine(QPointF(21.5, 19.5), QPointF(21.5, 27.5));
             p.drawLine(QPointF(17.5, 23.5), QPointF(25.5, 23.5));
         });
    Save("cursor_insert", s, s,
         [](QPainter& p)
         {
             PointerArrow(p, 1.0);
             p.setPen(Pen(NAVY, 2.0));
             p.drawLine(QPointF(13, 24), QPointF(31, 24));
             // The two arrows close in on the line at y = 24 from above and below, ending at 23
             // and 25, to show a place between two rows.
             Arrow(p, QPointF(22, 17), QPointF(22, 23), NAVY, 1.6);
             Arrow(p, QPointF(22, 31), QPointF(22, 25), NAVY, 1.6);
         });
    Save("cursor_refused", s, s,
         [](QPainter& p)
         {
             // The sign is drawn twice, white at 6 and then red at 3.5. That leaves a white rim of
             // 1.25 pixels on each side, which keeps it visible on dark ground; the other order
             // would hide the red.
             p.setPen(Pen(Qt::white, 6.0));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QPointF(16, 16), 11, 11);
             // The bar ends on the ring: 11 times the cosine of 45 degrees is about 7.8, and 16 -
             // 7.8 = 8.2.
             p.drawLine(QPointF(8.2, 8.2), QPointF(23.8, 23.8));
             p.setPen(Pen(RED, 3.5));
             p.drawEllipse(QPointF(16, 16), 11, 11);
             p.drawLine(QPointF(8.2, 8.2), QPointF(23.8, 23.8));
         });
    Save("cursor_zoom", s, s,
         [](QPainter& p)
         {
             // A wider white ring under the lens gives the black one a light rim, so it must be
             // drawn before the magnifier.
             p.setPen(Pen(Qt::white, 4.0));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QPointF(12, 12), 8, 8);
             Magnifier(p, QPointF(12, 12), 8, Qt::black);
             p.setPen(Pen(Qt::black, 1.8));
             p.drawLine(QPointF(8, 12), QPointF(16, 12));
             p.drawLine(QPointF(12, 8), QPointF(12, 16));
         });
    Save("cursor_pan", s, s,
         [](QPainter& p)
         {
             const QPointF c(16, 16);
             for (const QPointF& to : {QPointF(16, 2), QPointF(16, 30), QPointF(2, 16), QPointF(30, 16)})
             {
                 // Each arrow is painted white at 4 and then black at 2, which leaves a rim of one
                 // pixel around the shaft.
                 Arrow(p, c, to, Qt::white, 4.0);
                 Arrow(p, c, to, Qt::black, 2.0);
             }
         });
    Save("cursor_slider", s, s,
         [](QPainter& p)
         {
             p.setPen(Pen(Qt::black, 2.0));
             // The upright line comes first because both arrows start on it, at its middle.
             p.drawLine(QPointF(16, 3), QPointF(16, 29));
             for (const QPointF& to : {QPointF(3, 16), QPointF(29, 16)})
             {
                 Arrow(p, QPointF(16, 16), to, Qt::white, 4.0);
                 Arrow(p, QPointF(16, 16), to, Qt::black, 2.0);
             }
         });
}

// The page dialog's icons: a channel row, an automatic and a manual page break.
void PageIcons()
{
    const int s = 16;
    Save("page_channel", s, s, [](QPainter& p) { Sine(p, QRectF(1, 4, 14, 8), CURVE_BLUE, 1.4); });
    Save("page_automatic_break", s, s,
         [](QPainter& p)
         {
             Document(p, QRectF(3, 1, 10, 14), GREY);
             QPen pen = Pen(GREY, 1.4);
             pen.setStyle(Qt::DashLine);
             p.setPen(pen);
             // The line spans the whole picture, 3 pixels past the page on either side, so it
             // reads as a cut through the page. Here it is dashed and grey; the manual break is
             // solid and red.
             p.drawLine(QPointF(0, 8), QPointF(16, 8));
         });
    Save("page_manual_break", s, s,
         [](QPainter& p)
         {
             Document(p, QRectF(3, 1, 10, 14), NAVY);
             p.setPen(Pen(RED, 2.0));
             p.drawLine(QPointF(0, 8), QPointF(16, 8));
         });
}

// The program's icon: a recorder screen with a fault wave.
void ApplicationIcon()
{
    for (const int size : {32, 64, 128})
        Save(QString("app_icon_%1").arg(size), size, size,
             [size](QPainter& p)
             {
                 // The picture is laid out once for 32 units and enlarged by 1, 2 or 4, line
                 // widths included. Dividing by 32.0 keeps fractions, so a size of 48 would give
                 // 1.5 and not 1.
                 p.scale(size / 32.0, size / 32.0);
                 p.setPen(Pen(NAVY.darker(130), 1.0));
                 QLinearGradient ground(0, 2, 0, 30);
                 ground.setColorAt(0, NAVY_LIGHT);
                 ground.setColorAt(1, NAVY);
                 p.setBrush(ground);
                 p.drawRoundedRect(QRectF(1.5, 3.5, 29, 25), 4, 4);
                 // The white screen still has the dark outline of the case. The wave and the
                 // slider follow, since the fill would cover them.
                 p.setBrush(Qt::white);
                 p.drawRect(QRectF(4.5, 6.5, 23, 16));
                 FaultWave(p, QRectF(5, 8, 22, 13), CURVE_RED, 1.4);
                 SliderLine(p, 18, 7, 22, CURVE_GREEN);
             });
}

// The logo of the program information: waves under the program's name; the released
// installation's logo without the test-version band.
void Logo(const char* name, bool released)
{
    // The picture's size is repeated as plain numbers in the painter, in the gradient and the
    // ground; change them together.
    Save(name, 260, 90,
         [released](QPainter& p)
         {
             QLinearGradient ground(0, 0, 260, 90);
             ground.setColorAt(0, NAVY);
             ground.setColorAt(1, NAVY_LIGHT);
             p.setPen(Qt::NoPen);
             p.setBrush(ground);
             p.drawRoundedRect(QRectF(0, 0, 260, 90), 8, 8);
             // Both waves are centred at y = 65, 52 + 13 and 57 + 8, and cross each other: 3
             // periods of 80 pixels against 5 of 48. They are partly transparent, so the ground
             // shows through.
             Sine(p, QRectF(10, 52, 240, 26), QColor(255, 255, 255, 120), 2.0, 3.0);
             Sine(p, QRectF(10, 57, 240, 16), QColor(255, 200, 120, 160), 2.0, 5.0);
             QFont font("DejaVu Sans");
             font.setPixelSize(34);
             font.setBold(true);
             p.setFont(font);
             p.setPen(Qt::white);
             // The text box ends at y = 52, just where the upper wave's box begins, so the name
             // stays clear of the waves.
             p.drawText(QRectF(16, 6, 228, 46), Qt::AlignLeft | Qt::AlignVCenter, "Tracent");
             if (!released)
             {
                 font.setPixelSize(11);
                 // The painter keeps its own copy of the font, so the smaller size takes effect
                 // only when the font is set again. The bold style carries over.
                 p.setFont(font);
                 p.setPen(AMBER);
                 p.drawText(QRectF(150, 8, 100, 16), Qt::AlignRight | Qt::AlignVCenter, "TEST VERSION");
             }
         });
}

} // namespace

int main(int argc, char** argv)
{
    // Exactly one argument is accepted. Anything else ends with code 2 before Qt starts or a
    // picture is drawn.
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: draw_viewer_images FOLDER\n");
        return 2;
    }
    // Must come before the application object, which picks its platform plugin when it is created.
    // The offscreen plugin lets the tool run without a display, and the call replaces a value
    // already set in the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Has to exist before the pictures are drawn, because Qt needs it for fonts and text.
    QGuiApplication application(argc, argv);
    // The folder is set before the first picture function runs, as each of them calls Save. The
    // argument is decoded from the system's local encoding.
    SetImageFolder(QString::fromLocal8Bit(argv[1]));
    ToolbarIcons();
    TreeImages();
    Cursors();
    PageIcons();
    ApplicationIcon();
    // One function draws both logos; false adds the band and true leaves it out, while the rest
    // stays identical.
    Logo("logo", false);
    Logo("logo_released", true);
    // The count is read last, after the picture functions have run, so it covers them all.
    std::printf("%d images written to %s\n", ImagesWritten(), argv[1]);
    return 0;
}
