/*
 * Draws the pictures of the connection dialogs with the shapes and the palette of
 * draw_ui_shapes.h. Each picture is a name, a size and a lambda that paints it, handed to Save.
 * The page icons share one frame, PageIcon, which paints the laptop and the relay and then lets
 * the caller's lambda fill the gap between them. Coordinates are fixed pixels, so a change to the
 * frame has to be followed in Cable, Label and the lambdas.
 */
#include "draw_ui_connection_images.h"

#include "draw_ui_shapes.h"

namespace
{

// A page icon: the relay on the right, the workstation on the left and what links them between.
void PageIcon(const QString& name, const std::function<void(QPainter&)>& link)
{
    // link is captured by reference and belongs to the caller, so the painter has to run before
    // PageIcon returns.
    Save(name, 120, 50,
         [&link](QPainter& p)
         {
             // The laptop ends at x = 38 and the relay begins at 88. Cable spans 40 to 86, which
             // leaves 2 pixels free at either end.
             Laptop(p, QRectF(4, 10, 34, 30));
             Relay(p, QRectF(88, 4, 28, 42), GREEN);
             link(p);
         });
}

void Cable(QPainter& p, const QColor& colour, double width)
{
    p.setPen(Pen(colour, width));
    p.drawLine(QPointF(40, 30), QPointF(86, 30));
}

void Label(QPainter& p, const QString& text, const QColor& colour)
{
    QFont font("DejaVu Sans", 7, QFont::Bold);
    p.setFont(font);
    p.setPen(colour);
    // The box covers y 8 to 24, clear of the cable at y = 30.
    p.drawText(QRectF(39, 8, 48, 16), Qt::AlignCenter, text);
}

} // namespace

void ConnectionDialogImages()
{
    PageIcon("page_usb",
             [](QPainter& p)
             {
                 Cable(p, GREY, 2.5);
                 Label(p, "USB", NAVY);
             });
    PageIcon("page_ethernet",
             [](QPainter& p)
             {
                 Cable(p, NAVY_LIGHT, 3.0);
                 p.setPen(Pen(NAVY_LIGHT, 1.5));
                 for (double x : {50.0, 63.0, 76.0})
                     p.drawLine(QPointF(x, 24), QPointF(x, 36));
                 Label(p, "LAN", NAVY);
             });
    PageIcon("page_serial",
             [](QPainter& p)
             {
                 Cable(p, GREY, 2.0);
                 p.setPen(Pen(GREY, 1.2));
                 p.setBrush(GREY_LIGHT);
                 // Centred on (63, 30), the middle of the cable, and painted after it so that the
                 // box hides the part it covers.
                 p.drawRoundedRect(QRectF(54, 25, 18, 10), 2, 2);
                 Label(p, "RS232", NAVY);
             });
    PageIcon("page_zu_line_v2",
             [](QPainter& p)
             {
                 Cable(p, AMBER, 2.5);
                 Label(p, "ZU V2", AMBER.darker(130));
             });
    PageIcon("page_tml3sl",
             [](QPainter& p)
             {
                 p.setPen(Pen(GREY, 2.0));
                 p.drawLine(QPointF(40, 30), QPointF(86, 30));
                 // The drops start on the line and go down only, unlike the ticks of the LAN icon,
                 // which cross it.
                 for (double x : {52.0, 64.0, 76.0})
                     p.drawLine(QPointF(x, 30), QPointF(x, 40));
                 Label(p, "BUS", NAVY);
             });
    PageIcon("page_modbus_gateway",
             [](QPainter& p)
             {
                 Cable(p, NAVY_LIGHT, 2.5);
                 p.setPen(Pen(NAVY, 1.2));
                 p.setBrush(NAVY_LIGHT);
                 p.drawRect(QRectF(57, 24, 12, 12));
                 Label(p, "Modbus", NAVY);
             });

    const int s = 16;
    Save("result_send_request", s, s,
         [](QPainter& p) { Arrow(p, QPointF(2, 8), QPointF(14, 8), NAVY, 2.0); });
    Save("result_success", s, s, [](QPainter& p) { SuccessDisc(p, QRectF(1, 1, 14, 14)); });
    Save("result_timeout", s, s,
         [](QPainter& p)
         {
             p.setPen(Pen(AMBER.darker(120), 1.4));
             p.setBrush(PAPER);
             p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
             p.drawLine(QPointF(8, 8), QPointF(8, 4));
             p.drawLine(QPointF(8, 8), QPointF(11, 10));
         });
    Save("result_fault", s, s, [](QPainter& p) { ErrorDisc(p, QRectF(1, 1, 14, 14)); });
    Save("result_user_abort", s, s, [](QPainter& p) { Cross(p, QRectF(2, 2, 12, 12), GREY); });
    Save("result_no_response", s, s, [](QPainter& p) { AlertDisc(p, QRectF(1, 1, 14, 14), GREY); });
    Save("result_disconnected", s, s, [](QPainter& p) { Plug(p, QRectF(0, 2, 16, 12), RED, false); });

    // The connected-device selection: local and remote device after a transfer of all (red) or of
    // the modified (amber) parameters, and the pictures of the local, the remote and any device.
    const std::pair<const char*, QColor> transfers[] = {{"select_local_all", RED},
                                                        {"select_remote_all", RED},
                                                        {"select_local_modified", AMBER},
                                                        {"select_remote_modified", AMBER}};
    for (const auto& [name, colour] : transfers)
    {
        const bool remote = QString(name).contains("remote");
        // Structured bindings cannot be captured by a lambda before C++20, hence the plain copies
        // remote and mark.
        const QColor mark = colour;
        Save(name, s, s,
             [remote, mark](QPainter& p)
             {
                 // A remote picture shows two relays: this one moves to x = 6 and loses its green
                 // to the one painted over its left side next. A local picture has just this one,
                 // green, at x = 1.
                 Relay(p, QRectF(remote ? 6 : 1, 1, 9, 14), remote ? NAVY_LIGHT : GREEN);
                 if (remote)
                     Relay(p, QRectF(1, 4, 6, 11), GREEN);
                 p.setPen(Qt::NoPen);
                 p.setBrush(mark);
                 p.drawEllipse(QPointF(12.5, 12.5), 3.2, 3.2);
             });
    }
    Save("select_local_device", 150, 110,
         [](QPainter& p)
         {
             Laptop(p, QRectF(6, 40, 60, 50));
             p.setPen(Pen(NAVY_LIGHT, 3));
             // The line runs from the laptop's right edge, 6 + 60 = 66, to the relay's left edge
             // at 96.
             p.drawLine(QPointF(66, 75), QPointF(96, 75));
             Relay(p, QRectF(96, 14, 48, 84), GREEN);
         });
    Save("select_remote_device", 150, 110,
         [](QPainter& p)
         {
             Laptop(p, QRectF(2, 50, 44, 40));
             p.setPen(Pen(NAVY_LIGHT, 3));
             p.drawLine(QPointF(46, 78), QPointF(58, 78));
             // The relay in between is grey and the one the picture is about green. The edges meet
             // the lines again: 58 + 36 = 94 and 94 + 12 = 106.
             Relay(p, QRectF(58, 30, 36, 64), GREY);
             p.setPen(Pen(AMBER, 3));
             p.drawLine(QPointF(94, 62), QPointF(106, 62));
             Relay(p, QRectF(106, 14, 40, 80), GREEN);
         });
    Save("device_picture", 150, 110, [](QPainter& p) { Relay(p, QRectF(45, 6, 60, 98), GREEN); });
}
