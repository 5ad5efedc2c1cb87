/*
 * Paints the picture sets of the value-list windows, one function for each set, by passing Save a
 * name, a size and a painting lambda. The sets do not depend on each other and can run in any
 * order. Within a lambda the order matters: later strokes cover earlier ones, so the sheet or
 * field comes first and its mark last. Helpers leave their pen and brush set on the painter, so
 * code that draws directly sets its own first. The small local helpers keep a motif alike in the
 * pictures that repeat it.
 */
#include "draw_ui_value_list_images.h"

#include "draw_ui_shapes.h"

#include <QtGui/QRadialGradient>

#include <algorithm>

namespace
{

// A list: a page with three lines of text.
void ListSheet(QPainter& p, const QRectF& r, const QColor& line)
{
    Document(p, r, line);
    const double w = r.width();
    TextLines(p, QRectF(r.left() + w * 0.22, r.top() + r.height() * 0.38, w * 0.56, r.height() * 0.42), 3,
              NAVY_LIGHT, std::max(1.1, w / 9));
}

// The chart frame of the recorder icons.
void ChartFrame(QPainter& p, const QRectF& r)
{
    // The paper fill gives the wave an opaque ground, so the frame has to be drawn before it.
    p.setPen(Pen(GREY, 1.2));
    p.setBrush(PAPER);
    p.drawRect(r);
}

// A state lamp: a lit disc of its colour.
void StateDot(QPainter& p, QPointF centre, double radius, const QColor& colour)
{
    // The bright spot lies up and to the left of the centre, by 1.225 each way for a radius of
    // 3.5. The gradient ends at 1.2 radii from that spot, while the far rim is about 1.5 radii
    // away; beyond its end the gradient goes on in the plain colour.
    QRadialGradient fill(centre - QPointF(radius * 0.35, radius * 0.35), radius * 1.2);
    fill.setColorAt(0, colour.lighter(160));
    fill.setColorAt(1, colour);
    p.setPen(Pen(colour.darker(150), 1));
    p.setBrush(fill);
    p.drawEllipse(centre, radius, radius);
}

// The editable value: a pencil over the field.
void EditableField(QPainter& p)
{
    // The last argument is false for the fields that can matter and true in the rows for values
    // that are not relevant. The field fills the lower left and leaves the upper right free for a
    // mark.
    Field(p, QRectF(0.5, 7.5, 13, 7), false);
    Pencil(p, QPointF(6.5, 11.5), 12, 3.6, NAVY);
}

// Direct control: a push button and the arrow that presses it.
void ControlButton(QPainter& p, const QColor& button, const QColor& arrow)
{
    // The button covers 0.5 to 10.5 across and 5.5 to 15.5 down. The arrow's end at (8, 8) lies
    // inside it, so the button must be painted first or it would hide the tip.
    PushButton(p, QRectF(0.5, 5.5, 10, 10), button);
    Arrow(p, QPointF(15.5, 0.5), QPointF(8, 8), arrow, 1.8);
}

// A chart with its curve and room at the top right for a mark.
void CurveChart(QPainter& p)
{
    // The box ends at 21.5 in a picture of 24, and callers paint their marks over its upper part
    // after this call.
    Characteristic(p, QRectF(2.5, 2.5, 19, 19));
}

// The arrow of a receive, coming down into the page below it.
void ReceiveInto(QPainter& p, double x)
{
    // The tip stops at y = 13, while the callers' pages start at y = 6 or 7. Call this after the
    // page, otherwise the page covers the lower half of the arrow.
    Arrow(p, QPointF(x, 0.5), QPointF(x, 13), GREEN, 2.2);
}

// The sheet behind the marks of the message filters.
void MessageFilter(QPainter& p)
{
    // The sheet ends at x = 15 and y = 18, and the marks begin near (10, 10), so they overlap its
    // lower right corner and have to follow it.
    ListSheet(p, QRectF(2, 1, 13, 17), GREY);
}

} // namespace

// The icons of the nodes of the device tree, 16 x 16, by what the node holds.
void TreeNodeIcons()
{
    const int s = 16;
    Save("node_folder_open", s, s, [](QPainter& p) { OpenFolder(p, QRectF(1, 2, 14, 12), FOLDER); });
    Save("node_measured_values", s, s,
         [](QPainter& p) { MeasuringInstrument(p, QRectF(0.5, 1, 15, 14), false); });
    Save("node_statistic_values", s, s,
         [](QPainter& p)
         {
             Bars(p, QRectF(0.5, 4, 10, 10.5), {0.45, 0.85, 0.6}, NAVY_LIGHT);
             p.setPen(Pen(NAVY, 1));
             // The base line lies on the lower edge of the bars' box, 4 + 10.5 = 14.5, and runs
             // half a pixel past its right edge at 10.5.
             p.drawLine(QPointF(0.5, 14.5), QPointF(11, 14.5));
             Sigma(p, QRectF(10, 1.5, 5, 7), NAVY, 1.3);
         });
    Save("node_disturbance_recorder", s, s,
         [](QPainter& p)
         {
             // An edge at 1.5 runs through the middle of a pixel, so a line about one pixel wide
             // stays sharp instead of spreading over two.
             ChartFrame(p, QRectF(1.5, 1.5, 13, 13));
             FaultWave(p, QRectF(2.5, 3, 11, 10), NAVY, 1.2);
         });
    Save("node_event_recorder", s, s,
         [](QPainter& p)
         {
             ListSheet(p, QRectF(0.5, 1, 10, 14), GREY);
             // The sheet ends at x = 10.5 and the flag's box starts at 8, so the flag overlaps the
             // sheet by 2.5 pixels and is drawn second.
             Flag(p, QRectF(8, 1, 8, 14), RED);
         });
    Save("node_fault_recorder", s, s,
         [](QPainter& p)
         {
             ListSheet(p, QRectF(1, 1, 11, 14), GREY);
             // BoltPolygon only supplies the outline. Pen and brush must be set here, since
             // ListSheet has left its own behind.
             p.setPen(Pen(AMBER.darker(160), 0.8));
             p.setBrush(AMBER);
             p.drawPolygon(BoltPolygon(QRectF(8, 4, 7.5, 11.5)));
         });
    Save("node_start_recorder", s, s,
         [](QPainter& p)
         {
             // The axes come first, so the curve stays whole where the two meet.
             Axes(p, QRectF(1.5, 1.5, 13, 13), GREY.darker(120), 1);
             StartCurrent(p, QRectF(2.8, 2.5, 12, 10), RED, 1.4);
         });
    Save("node_trend_recorder", s, s,
         [](QPainter& p)
         {
             Axes(p, QRectF(1.5, 1.5, 13, 13), GREY.darker(120), 1);
             QPolygonF trend;
             // The y axis points down, so going from 11.5 to 4 is a rise; the step from 9 to 9.8
             // is a small dip on the way.
             trend << QPointF(3.5, 11.5) << QPointF(6.5, 9) << QPointF(9.5, 9.8) << QPointF(13.5, 4);
             p.setPen(Pen(NAVY_LIGHT, 1.3));
             p.drawPolyline(trend);
             // Without an outline each marker is a plain disc 3 pixels across. The discs follow
             // the line so that they cover its corners.
             p.setPen(Qt::NoPen);
             p.setBrush(NAVY);
             for (const QPointF& point : trend)
                 p.drawEllipse(point, 1.5, 1.5);
         });
    Save("node_statistic_recorder", s, s,
         [](QPainter& p)
         {
             Document(p, QRectF(2, 1, 12, 14), GREY);
             // The bars stay inside the page: they span 3.5 to 12 across, and the page spans 2 to
             // 14.
             Bars(p, QRectF(3.5, 5.5, 8.5, 7.5), {0.45, 1, 0.7}, GREEN);
         });
    Save("node_parameter_page", s, s,
         [](QPainter& p)
         {
             ListSheet(p, QRectF(1, 1, 11, 14), GREY);
             // The cog's centre lies near the sheet's right edge at x = 12, so the cog covers the
             // lower right corner and has to be painted after the sheet.
             Cog(p, QPointF(11, 11), 4.6, NAVY_LIGHT);
         });
    Save("node_digital_input", s, s,
         [](QPainter& p)
         {
             p.setPen(Pen(NAVY, 1.2));
             p.setBrush(GREY_LIGHT);
             p.drawRoundedRect(QRectF(8.5, 2.5, 6, 11), 1.5, 1.5);
             // The arrow's end at x = 11.5 lies 3 pixels inside the box that starts at 8.5, which
             // makes it read as going in. Painted before the box, its tip would vanish.
             Arrow(p, QPointF(0.5, 8), QPointF(11.5, 8), GREEN, 1.6);
         });
    Save("node_output_relay", s, s,
         [](QPainter& p) { RelayContact(p, QRectF(1, 1.5, 14, 12.5), NAVY, 1.3); });
    Save("node_message", s, s, [](QPainter& p) { Envelope(p, QRectF(1, 3.5, 14, 9)); });
    Save("node_led", s, s, [](QPainter& p) { Led(p, QRectF(2, 0.5, 12, 15), GREEN); });
    Save("node_application_state", s, s,
         [](QPainter& p)
         {
             // The centres are 7 apart and the radii 3.5 each, so the two discs touch at x = 8
             // without overlapping.
             StateDot(p, QPointF(4.5, 8), 3.5, GREEN);
             StateDot(p, QPointF(11.5, 8), 3.5, RED);
         });
    Save("node_operating_data", s, s, [](QPainter& p) { Counter(p, QRectF(0.5, 2.5, 15, 11)); });
    Save("node_system_parameter", s, s, [](QPainter& p) { Cog(p, QPointF(8, 8), 7, GREY); });
    Save("node_project_engineering", s, s,
         [](QPainter& p)
         {
             // A blueprint with a ruler laid across it.
             Document(p, QRectF(1.5, 1, 11, 14), NAVY, NAVY_LIGHT.lighter(115));
             p.setPen(Pen(PAPER, 0.8));
             // The three drawing lines lie at y = 6, 8.5 and 11; the ruler is painted later and
             // covers part of them.
             for (int i = 0; i < 3; ++i)
                 p.drawLine(QPointF(3.5, 6 + i * 2.5), QPointF(10.5, 6 + i * 2.5));
             // The shift and the rotation apply to whatever is drawn until restore(), which also
             // brings back the pen and brush.
             p.save();
             // The origin moves to the ruler's middle before the rotation, so the ruler turns
             // about its own centre. Swapping the two calls would rotate the shift as well and put
             // the ruler elsewhere.
             p.translate(10.5, 11);
             // A negative angle turns counterclockwise on the screen. The ruler's right end at
             // (6.5, 0) lands near (15.1, 6.4), so the ruler rises to the right.
             p.rotate(-45);
             p.setPen(Pen(AMBER.darker(150), 0.8));
             p.setBrush(AMBER);
             p.drawRect(QRectF(-6.5, -2, 13, 4));
             // The ticks stand at -5, -3, -1, 1, 3 and 5 along the ruler. The even ones are 2.2
             // long and the odd ones 1.2, so long and short alternate.
             for (int i = 0; i < 6; ++i)
                 p.drawLine(QPointF(-5 + i * 2, -2), QPointF(-5 + i * 2, i % 2 == 0 ? 0.2 : -0.8));
             p.restore();
         });
    Save("node_protection_parameter", s, s,
         [](QPainter& p)
         {
             p.setPen(Pen(RED.darker(140), 1));
             p.setBrush(RED.lighter(105));
             p.drawPath(ShieldPath(QRectF(2.5, 1, 11, 14)));
             // The bolt has no outline, so the shield's red pen must be switched off before it is
             // drawn.
             p.setPen(Qt::NoPen);
             p.setBrush(PAPER);
             p.drawPolygon(BoltPolygon(QRectF(5.5, 3.5, 5, 9.5)));
         });
    Save("node_logic_functions", s, s, [](QPainter& p) { AndGate(p, QRectF(0.5, 3, 15, 10), NAVY, 1.3); });
    Save("node_control_parameter", s, s,
         [](QPainter& p) { Breaker(p, QRectF(2, 0.5, 10, 15), NAVY, 1.2, 1.6); });
    Save("node_service_parameter", s, s,
         [](QPainter& p) { Wrench(p, QPointF(7.6, 8.4), 0.5, GREY.darker(125)); });
    Save("node_date_time", s, s, [](QPainter& p) { Clock(p, QRectF(0.5, 0.5, 15, 15)); });
    Save("node_password", s, s, [](QPainter& p) { Key(p, QRectF(0.5, 4, 15, 8), AMBER); });
    Save("node_tcpip", s, s, [](QPainter& p) { Network(p, QRectF(1, 1.5, 14, 13)); });
    Save("node_system_alarm", s, s, [](QPainter& p) { Bell(p, QRectF(1.5, 0.5, 13, 15), AMBER); });
    Save("node_system_recorder", s, s, [](QPainter& p) { LogBook(p, QRectF(2.5, 1, 12, 14), NAVY); });
    Save("node_scada", s, s, [](QPainter& p) { ScadaScreen(p, QRectF(0.5, 1, 15, 14)); });
    Save("node_security", s, s, [](QPainter& p) { Padlock(p, QRectF(3, 1, 10, 14), AMBER, false); });
    Save("node_security_recorder", s, s,
         [](QPainter& p)
         {
             ListSheet(p, QRectF(1, 1, 11, 14), GREY);
             // The padlock's box starts at x = 8.5, inside the sheet that ends at 12, so the sheet
             // is painted first.
             Padlock(p, QRectF(8.5, 6.5, 7, 9.5), AMBER, false);
         });
    Save("node_phasor_diagram", s, s, [](QPainter& p) { Phasors(p, QRectF(0, 0, 16, 16)); });
    Save("node_histogram", s, s, [](QPainter& p) { Histogram(p, QRectF(0.5, 1, 15, 14)); });
    Save("node_measurement_device", s, s,
         [](QPainter& p) { MeasuringInstrument(p, QRectF(0, 0, 16, 16), true); });
}

// The marks over a tree item, 10 x 10: none, values modified below it, values implausible or found.
void TreeStateMarks()
{
    const int s = 10;
    // Nothing is painted, but Save is still called, so the state without a mark has a picture of
    // the same size as the other two.
    Save("mark_none", s, s, [](QPainter&) {});
    Save("mark_modified", s, s, [](QPainter& p) { Pencil(p, QPointF(1, 9), 11.5, 3.4, NAVY); });
    Save("mark_implausible", s, s, [](QPainter& p) { AlertDisc(p, QRectF(0.5, 0.5, 9, 9), RED); });
}

// The images at the start of a value-list row, 16 x 16.
void ValueRowImages()
{
    const int s = 16;
    Save("row_information", s, s, [](QPainter& p) { InformationDisc(p, QRectF(1, 1, 14, 14)); });
    Save("row_warning", s, s, [](QPainter& p) { WarningTriangle(p, QRectF(1, 1.5, 14, 13), AMBER, NAVY); });
    Save("row_error", s, s, [](QPainter& p) { ErrorDisc(p, QRectF(1, 1, 14, 14)); });
    // A system recorder message that ended (the error or warning is gone): its mark, smaller,
    // with a stop square before its lower right corner.
    const auto endMark = [](QPainter& p)
    {
        // The white outline sets the square apart from the sign below it: the sign's box reaches
        // about 12.5 to 13, and the square starts at 9.5.
        p.setPen(Pen(Qt::white, 1));
        p.setBrush(NAVY);
        p.drawRect(QRectF(9.5, 9.5, 6, 6));
    };
    Save("row_error_end", s, s,
         [endMark](QPainter& p)
         {
             // The sign is 12 wide here instead of the 14 of row_error, which makes room for the
             // square. endMark has to come after it, since the two overlap.
             ErrorDisc(p, QRectF(0.5, 0.5, 12, 12));
             endMark(p);
         });
    Save("row_warning_end", s, s,
         [endMark](QPainter& p)
         {
             // The same layout as for the ended error: a smaller sign at the upper left, then the
             // square over its lower right corner.
             WarningTriangle(p, QRectF(0.5, 0.5, 12.5, 11.5), AMBER, NAVY);
             endMark(p);
         });
    Save("row_success", s, s, [](QPainter& p) { SuccessDisc(p, QRectF(1, 1, 14, 14)); });
    Save("row_editable", s, s, [](QPainter& p) { EditableField(p); });
    Save("row_modified", s, s,
         [](QPainter& p)
         {
             EditableField(p);
             // The star sits at the upper left because the pencil of EditableField already takes
             // the upper right, where the other modified row has its star.
             Star(p, QPointF(4, 4), 3.8, AMBER);
         });
    Save("row_single_choice", s, s,
         [](QPainter& p)
         {
             // A list box holding one highlighted entry; its scroll bar is one fixed bar.
             p.setPen(Pen(GREY, 1));
             p.setBrush(PAPER);
             p.drawRoundedRect(QRectF(0.5, 2.5, 15, 11), 1.5, 1.5);
             // The highlight and the scroll bar are plain areas, so the box's grey outline is
             // switched off for both.
             p.setPen(Qt::NoPen);
             p.setBrush(NAVY_LIGHT);
             p.drawRect(QRectF(2, 4, 9.5, 4));
             p.setBrush(GREY);
             p.drawRoundedRect(QRectF(12.5, 4, 2, 8), 1, 1);
             // The entry's text is a light stroke at y = 6, the middle of the highlight from 4 to
             // 8. It must follow the highlight or it would be covered.
             p.setPen(Pen(PAPER, 1.2));
             p.drawLine(QPointF(3.5, 6), QPointF(8, 6));
         });
    Save("row_not_relevant", s, s,
         [](QPainter& p)
         {
             Field(p, QRectF(0.5, 4.5, 15, 7), true);
             p.setPen(Pen(GREY, 1.3));
             // The stroke starts 2 pixels below the field and ends 2 pixels above it, so it reads
             // as crossing the field out and not as part of it.
             p.drawLine(QPointF(2, 13.5), QPointF(14, 2.5));
         });
    Save("row_implausible_not_relevant", s, s,
         [](QPainter& p)
         {
             Field(p, QRectF(0.5, 7.5, 13, 7), true);
             // The disc's box ends at y = 8 and the field starts at 7.5, so they barely touch and
             // the field stays readable.
             AlertDisc(p, QRectF(8, 0.5, 7.5, 7.5), RED);
         });
    Save("row_modified_not_relevant", s, s,
         [](QPainter& p)
         {
             Field(p, QRectF(0.5, 7.5, 13, 7), true);
             Star(p, QPointF(11.5, 4.2), 3.8, AMBER);
         });
    Save("row_implausible", s, s,
         [](QPainter& p)
         {
             // The same field box as in row_implausible_not_relevant, but with false as the last
             // argument; keep the boxes equal so that rows in different states line up.
             Field(p, QRectF(0.5, 7.5, 13, 7), false);
             WarningTriangle(p, QRectF(7, 0.5, 8.5, 8), RED, PAPER);
         });
    Save("row_locked", s, s,
         [](QPainter& p)
         {
             Field(p, QRectF(0.5, 7.5, 13, 7), false);
             // The padlock's box reaches down to y = 9.5, 2 pixels into the field, so it has to be
             // drawn over the field.
             Padlock(p, QRectF(9.5, 1, 6, 8.5), AMBER, false);
         });
    // The connected and unconnected states share one shape and differ only in the two colours, so
    // a change to ControlButton changes both.
    Save("row_control_connected", s, s, [](QPainter& p) { ControlButton(p, GREEN, NAVY); });
    Save("row_control_not_connected", s, s,
         [](QPainter& p) { ControlButton(p, GREY_LIGHT.darker(115), GREY); });
    Save("row_security_event", s, s,
         [](QPainter& p)
         {
             p.setPen(Pen(NAVY.darker(130), 1));
             p.setBrush(NAVY_LIGHT);
             p.drawPath(ShieldPath(QRectF(2.5, 1, 11, 14)));
             // The mark runs from y = 4 to 11.5 within a shield from 1 to 15. Its light colour
             // needs the dark fill, so the shield comes first.
             ExclamationMark(p, QPointF(8, 4), QPointF(8, 11.5), PAPER, 2);
         });
}

// The icons of the characteristic window and the print range dialog, 16 x 16.
void ValueWindowIcons()
{
    const int s = 16;
    Save("window_characteristic", s, s, [](QPainter& p) { Characteristic(p, QRectF(1.5, 1.5, 13, 13)); });
    Save("window_print_range", s, s,
         [](QPainter& p)
         {
             // The printer's box ends at x = 13, which leaves the right edge to the bracket.
             Printer(p, QRectF(0, 2, 13, 13));
             // The range: a bracket along the pages.
             QPolygonF bracket;
             // The line goes right, down and back left: (12.5, 1.5), (15, 1.5), (15, 14.5), (12.5,
             // 14.5). It is drawn as a polyline because a polygon would close the open left side.
             bracket << QPointF(12.5, 1.5) << QPointF(15, 1.5) << QPointF(15, 14.5) << QPointF(12.5, 14.5);
             p.setPen(Pen(AMBER.darker(120), 1.4));
             p.setBrush(Qt::NoBrush);
             p.drawPolyline(bracket);
         });
}

// The toolbar and menu pictures of the value-list windows, 24 x 24.
void ValueListCommandIcons()
{
    const int s = 24;
    Save("cmd_modify_parameters", s, s,
         [](QPainter& p)
         {
             // The same motif as EditableField, with its own measures for 24 pixels: the field is
             // 19 wide instead of 13 and the pencil 17 long instead of 12.
             Field(p, QRectF(1.5, 11.5, 19, 10), false);
             Pencil(p, QPointF(10, 16.5), 17, 5, NAVY);
         });
    Save("cmd_view_characteristic", s, s, [](QPainter& p) { CurveChart(p); });
    Save("cmd_view_phasors", s, s, [](QPainter& p) { Phasors(p, QRectF(1, 1, 22, 22)); });
    Save("cmd_view_measurement_device", s, s,
         [](QPainter& p) { MeasuringInstrument(p, QRectF(1, 1, 22, 22), true); });
    Save("cmd_view_histogram", s, s, [](QPainter& p) { Histogram(p, QRectF(1.5, 2, 21, 20)); });
    Save("cmd_view_parameter_list", s, s,
         [](QPainter& p)
         {
             ListSheet(p, QRectF(2, 1.5, 15, 20), NAVY);
             // The arrow starts on the sheet at x = 11 and ends at 23.5, well past the sheet's
             // edge at 17, so it seems to lead out of the list.
             Arrow(p, QPointF(11, 18.5), QPointF(23.5, 18.5), GREEN, 2.2);
         });
    Save("cmd_curves_add_remove", s, s,
         [](QPainter& p)
         {
             CurveChart(p);
             // The two discs are 8 wide and share the edge at x = 15.5: the green one spans 7.5 to
             // 15.5, the red one 15.5 to 23.5. A wider disc would run into its neighbour or out of
             // the picture.
             SignDisc(p, QRectF(7.5, 0.5, 8, 8), GREEN, true);
             SignDisc(p, QRectF(15.5, 0.5, 8, 8), RED, false);
         });
    Save("cmd_curve_type", s, s,
         [](QPainter& p)
         {
             CurveChart(p);
             QPolygonF drop;
             // A triangle pointing down, with its base at y = 4 and its tip at (18, 9), like the
             // mark of a drop-down list.
             drop << QPointF(14, 4) << QPointF(22, 4) << QPointF(18, 9);
             p.setPen(Pen(NAVY, 1));
             p.setBrush(NAVY);
             p.drawPolygon(drop);
         });
    Save("cmd_text_labels", s, s,
         [](QPainter& p)
         {
             CurveChart(p);
             // A label on the curve: a tag whose tail points at it.
             QPainterPath tag;
             tag.addRoundedRect(QRectF(11, 2, 12, 8), 1.5, 1.5);
             QPolygonF tail;
             // The tail's base at y = 9 lies one pixel inside the tag, which ends at y = 10. This
             // overlap is what lets the two shapes merge into one.
             tail << QPointF(12.5, 9) << QPointF(10.5, 15) << QPointF(16, 9);
             tag.addPolygon(tail);
             p.setPen(Pen(AMBER.darker(150), 1));
             p.setBrush(AMBER.lighter(150));
             // simplified() joins tag and tail into a single outline. Drawn unmerged, the tag's
             // lower edge would cut across the tail, and the path's default odd-even fill would
             // leave the overlap empty.
             p.drawPath(tag.simplified());
             TextLines(p, QRectF(13.5, 4.5, 7, 3), 2, NAVY, 1.2);
         });
    Save("cmd_copy", s, s,
         [](QPainter& p)
         {
             Document(p, QRectF(2, 1.5, 13, 16), NAVY_LIGHT);
             // The front sheet is shifted by 7 right and 5 down and painted second, so the page
             // behind shows at its left and top.
             ListSheet(p, QRectF(9, 6.5, 13, 16), NAVY);
         });
    Save("cmd_receive_record", s, s,
         [](QPainter& p)
         {
             Document(p, QRectF(4, 7, 15, 16), NAVY);
             // The wave starts at y = 15, below the arrow's tip at 13, so the arrow drawn last
             // does not cross it.
             FaultWave(p, QRectF(6.5, 15, 10, 6), NAVY_LIGHT, 1.3);
             ReceiveInto(p, 11.5);
         });
    Save("cmd_receive_all_records", s, s,
         [](QPainter& p)
         {
             // The stack is wider than the single page of cmd_receive_record and starts at x = 2,
             // so the arrow stands at x = 10 instead of 11.5.
             DocumentStack(p, QRectF(2, 6, 20, 17.5), NAVY);
             ReceiveInto(p, 10);
         });
    Save("cmd_receive_summary", s, s,
         [](QPainter& p)
         {
             Document(p, QRectF(4, 7, 15, 16), NAVY);
             // The sign's box is centred on the arrow, 8.5 + 3.5 = 12 against 11.5, and begins one
             // pixel below its tip.
             Sigma(p, QRectF(8.5, 14, 7, 7), NAVY, 1.6);
             ReceiveInto(p, 11.5);
         });
    Save("cmd_refresh_list", s, s,
         [](QPainter& p)
         {
             RefreshArrows(p, QRectF(0, 0, 24, 24), NAVY_LIGHT, 30);
             // The page is centred in the picture: 8.5 + 7 / 2 = 12 across and 7 + 10 / 2 = 12
             // down, so the arrows run evenly around it.
             Document(p, QRectF(8.5, 7, 7, 10), NAVY);
         });
    Save("cmd_delete_record", s, s,
         [](QPainter& p)
         {
             ListSheet(p, QRectF(3, 1.5, 14, 19), NAVY);
             // The three delete pictures use the same box for the cross, so it does not jump
             // between neighbouring buttons. It overlaps the sheet and must follow it.
             Cross(p, QRectF(14, 14, 8, 8), RED);
         });
    Save("cmd_delete_all_records", s, s,
         [](QPainter& p)
         {
             DocumentStack(p, QRectF(1, 1, 19, 21), NAVY);
             Cross(p, QRectF(14, 14, 8, 8), RED);
         });
    Save("cmd_delete_system_messages", s, s,
         [](QPainter& p)
         {
             LogBook(p, QRectF(3, 1.5, 15, 20), NAVY);
             Cross(p, QRectF(14, 14, 8, 8), RED);
         });
    Save("cmd_open_start_recorder_file", s, s,
         [](QPainter& p)
         {
             Document(p, QRectF(7, 1, 12, 14), NAVY);
             StartCurrent(p, QRectF(9, 3, 7.5, 6), RED, 1.3);
             // The folder goes last. It starts at y = 7 and the page at y = 1, so the page's top
             // shows above the folder and looks half pulled out.
             OpenFolder(p, QRectF(1.5, 7, 21, 15), FOLDER);
         });
    Save("cmd_event_details", s, s,
         [](QPainter& p)
         {
             ListSheet(p, QRectF(2, 1.5, 15, 20), NAVY);
             // The lens is centred at (14, 13), near the sheet's right edge at 17, so part of the
             // list lies under it.
             Magnifier(p, QPointF(14, 13), 5, NAVY);
         });
    Save("cmd_show_information", s, s,
         [](QPainter& p)
         {
             MessageFilter(p);
             // The three filter pictures put their sign at about the same place on the same sheet,
             // so only the sign tells them apart.
             InformationDisc(p, QRectF(10, 10, 13, 13));
         });
    Save("cmd_show_warnings", s, s,
         [](QPainter& p)
         {
             MessageFilter(p);
             WarningTriangle(p, QRectF(9.5, 10, 14, 13), AMBER, NAVY);
         });
    Save("cmd_show_errors", s, s,
         [](QPainter& p)
         {
             MessageFilter(p);
             ErrorDisc(p, QRectF(10, 10, 13, 13));
         });
    Save("cmd_device_time", s, s, [](QPainter& p) { Clock(p, QRectF(1, 1, 22, 22)); });
    Save("cmd_logic_editor", s, s,
         [](QPainter& p)
         {
             AndGate(p, QRectF(1, 2, 17, 12), NAVY, 1.8);
             // The gate ends at y = 14, which leaves the lower part of the picture to the pencil
             // that starts at (12, 22.5).
             Pencil(p, QPointF(12, 22.5), 16, 4.5, NAVY_LIGHT);
         });
    Save("cmd_create_iid_icd", s, s,
         [](QPainter& p)
         {
             XmlDocument(p, QRectF(2, 1.5, 15, 20));
             Cog(p, QPointF(17.5, 17.5), 6, GREY);
         });
    Save("cmd_send_iec61850", s, s,
         [](QPainter& p)
         {
             XmlDocument(p, QRectF(0.5, 1, 11, 15));
             Relay(p, QRectF(14.5, 2, 9, 13), GREEN);
             // The page ends at x = 11.5 and the relay starts at 14.5, so they stand side by side.
             // The arrow runs at y = 20.5, below both, and points from the page's side to the
             // relay's.
             Arrow(p, QPointF(3, 20.5), QPointF(22, 20.5), AMBER, 2.2);
         });
    Save("cmd_create_scd_example", s, s,
         [](QPainter& p)
         {
             XmlDocument(p, QRectF(2, 1.5, 15, 20));
             Star(p, QPointF(17.5, 17), 5.5, AMBER);
         });
    Save("cmd_scada_transfer", s, s,
         [](QPainter& p)
         {
             ScadaScreen(p, QRectF(1, 1, 17, 15));
             // The screen ends at y = 16, so the arrow at 20.5 passes below it; it starts under
             // the screen and leads away to the right.
             Arrow(p, QPointF(8, 20.5), QPointF(23.5, 20.5), AMBER, 2.2);
         });
}
