/*
 * Draws the front views of relays for the side bar and the device pictures and writes them through
 * Save as PNG files. NewFileImages is the entry point: it calls Save directly for the family icons
 * and goes through Picture for the numbered device types, and both ways end in Front. Front takes
 * its colour, housing shape and name from one of the constant looks. The target folder must be set
 * with SetImageFolder beforehand, because Save builds its paths from it.
 */
#include "draw_ui_new_file_images.h"

#include "draw_ui_shapes.h"

namespace
{

struct dt_family_look
{
    // Fills the name band; a darker shade of it outlines the housing.
    QColor colour;
    // The relays of the serial line are narrow, the newer family's wide.
    double aspect;
    const char* word;
};

const dt_family_look KESTRION{NAVY, 1.6, "Kestrion"};
const dt_family_look TORMALYN{GREEN, 1.2, "Tormalyn"};
const dt_family_look SORREL{AMBER, 0.9, "Sorrel"};
const dt_family_look ZU_LINE{QColor(120, 60, 150), 0.75, "Zu Line"};

// A relay front in the family's colour: its name on a band, a display with the type's label, LEDs
// and keys; a build that is no plain release carries a striped corner.
void Front(QPainter& p, const QRectF& box, const dt_family_look& look, const QString& label, bool special)
{
    const double h = box.height() * 0.9;
    // The height leads and the aspect gives the width, capped at 90% of the box. In a 300 x 170
    // box h is 153, so an aspect of 1.6 gives 244.8, below the cap of 270.
    const double w = std::min(box.width() * 0.9, h * look.aspect);
    const QRectF r(box.center().x() - w / 2, box.center().y() - h / 2, w, h);
    p.setPen(Pen(look.colour.darker(150), 2));
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, GREY_LIGHT.lighter(110));
    fill.setColorAt(1, GREY_LIGHT.darker(115));
    p.setBrush(fill);
    p.drawRoundedRect(r, 8, 8);
    const QRectF band(r.left() + 2, r.top() + 2, r.width() - 4, h * 0.16);
    p.setPen(Qt::NoPen);
    p.setBrush(look.colour);
    p.drawRoundedRect(band, 6, 6);
    p.setPen(Qt::white);
    // The lower bound keeps small icons legible: h of 153 gives 12 points, h of 90 gives 7.
    QFont font("DejaVu Sans", std::max(7, static_cast<int>(h * 0.08)), QFont::Bold);
    p.setFont(font);
    p.drawText(band, Qt::AlignCenter, look.word);
    const QRectF display(r.left() + w * 0.1, r.top() + h * 0.24, w * 0.8, h * 0.3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(36, 64, 56));
    p.drawRect(display);
    p.setPen(QColor(150, 235, 180));
    font.setPointSize(std::max(6, static_cast<int>(h * 0.075)));
    p.setFont(font);
    p.drawText(display, Qt::AlignCenter, label);
    for (int i = 0; i < 4; ++i)
    {
        p.setPen(Qt::NoPen);
        // The first LED is lit green, the second red, the other two stay grey.
        p.setBrush(i == 0 ? GREEN : (i == 1 ? RED : GREY));
        p.drawEllipse(QPointF(r.left() + w * (0.18 + 0.14 * i), r.top() + h * 0.66), h * 0.035, h * 0.035);
    }
    for (int i = 0; i < 3; ++i)
    {
        p.setPen(Pen(GREY.darker(120), 1));
        p.setBrush(PAPER);
        p.drawRoundedRect(QRectF(r.left() + w * (0.2 + 0.22 * i), r.top() + h * 0.78, w * 0.14, h * 0.1), 2,
                          2);
    }
    if (special)
    {
        // The corner is a triangle with legs of 0.28 h. Its outer tip is rounded by 8 to follow
        // the housing's corner radius; change both together.
        QPainterPath corner;
        corner.moveTo(r.right() - h * 0.28, r.bottom());
        corner.lineTo(r.right(), r.bottom() - h * 0.28);
        corner.lineTo(r.right(), r.bottom() - 8);
        corner.quadTo(r.right(), r.bottom(), r.right() - 8, r.bottom());
        corner.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(QBrush(AMBER, Qt::BDiagPattern));
        p.drawPath(corner);
    }
}

// The id becomes the file name, so 577 gives device_577. Capturing by reference holds because Save
// runs the drawing before it returns.
void Picture(std::uint32_t id, const dt_family_look& look, const QString& label, bool special)
{
    Save(QString("device_%1").arg(id), 300, 170,
         [&](QPainter& p) { Front(p, QRectF(0, 0, 300, 170), look, label, special); });
}

} // namespace

// The icons pass an empty label, which leaves their display blank.
void NewFileImages()
{
    // The side bar: 200 x 100, shown at half size.
    Save("family_kestrion", 200, 100,
         [](QPainter& p) { Front(p, QRectF(0, 0, 200, 100), KESTRION, "", false); });
    Save("family_tormalyn", 200, 100,
         [](QPainter& p) { Front(p, QRectF(0, 0, 200, 100), TORMALYN, "", false); });
    Save("family_sorrel", 200, 100, [](QPainter& p) { Front(p, QRectF(0, 0, 200, 100), SORREL, "", false); });
    Save("family_zu_line_v2", 200, 100,
         [](QPainter& p) { Front(p, QRectF(0, 0, 200, 100), ZU_LINE, "", false); });

    Picture(577, TORMALYN, "Tormalyn V2", false);
    Picture(576, TORMALYN, "Tormalyn V2", true);
    Picture(590, ZU_LINE, "Zu V2", false);
    Picture(589, ZU_LINE, "Zu V2", true);
    Picture(600, KESTRION, "Feeder / Line", false);
    Picture(601, KESTRION, "Feeder", true);
    Picture(602, KESTRION, "Transformer", true);
    Picture(603, KESTRION, "Generator", true);
    Picture(604, KESTRION, "Motor", true);
    Picture(605, KESTRION, "Protection", false);
    Picture(606, KESTRION, "Distance", true);
    Picture(607, KESTRION, "Distance 2", true);
    Picture(608, KESTRION, "Compact", true);
    Picture(609, KESTRION, "Compact 2", true);
    Picture(610, KESTRION, "Bay Control", true);
    Picture(611, KESTRION, "Bay Control 2", true);
}
