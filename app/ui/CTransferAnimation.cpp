/*
 * Paints packets travelling between a PC at the left edge and a relay at the right. The timer only
 * advances m_nStep and asks for a repaint; paintEvent works out each position from that step and
 * the current widget size. The animation number chooses the direction, shape and colour of the
 * packets.
 */
#include "app/ui/CTransferAnimation.h"

#include "connection/CProgressDialog.h"

#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>

namespace
{

const QColor NAVY(13, 61, 117);
const QColor GREEN(22, 150, 72);
const QColor AMBER(232, 150, 10);

// Screen, stand and base are stacked by fractions of the height, ending at 0.7, 0.82 and 0.94, so
// they stay joined at any size.
void DrawPc(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(NAVY, 1.5));
    p.setBrush(QColor(235, 240, 246));
    p.drawRoundedRect(QRectF(r.left(), r.top(), r.width(), r.height() * 0.7), 3, 3);
    p.setBrush(QColor(60, 100, 150));
    p.drawRect(QRectF(r.left() + 4, r.top() + 4, r.width() - 8, r.height() * 0.7 - 8));
    p.setBrush(QColor(200, 205, 212));
    p.drawRect(QRectF(r.center().x() - 6, r.top() + r.height() * 0.7, 12, r.height() * 0.12));
    p.drawRoundedRect(QRectF(r.left() + 6, r.top() + r.height() * 0.82, r.width() - 12, r.height() * 0.12), 2,
                      2);
}

void DrawRelay(QPainter& p, const QRectF& r)
{
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, QColor(226, 229, 234));
    fill.setColorAt(1, QColor(190, 195, 202));
    p.setPen(QPen(NAVY, 1.5));
    p.setBrush(fill);
    p.drawRoundedRect(r, 4, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 70, 60));
    p.drawRect(QRectF(r.left() + 6, r.top() + 6, r.width() - 12, r.height() * 0.35));
    for (int i = 0; i < 3; ++i)
    {
        p.setBrush(i == 0 ? GREEN : QColor(120, 126, 134));
        p.drawEllipse(QPointF(r.left() + 10 + i * 9, r.bottom() - 12), 3, 3);
    }
}

} // namespace

CTransferAnimation::CTransferAnimation(int animation, QWidget* parent)
    : QWidget(parent), m_nAnimation(animation)
{
    setMinimumSize(240, 64);
    connect(&m_Timer, &QTimer::timeout, this,
            [this]
            {
                // A round of 24 steps at 60 ms takes about 1.4 seconds.
                m_nStep = (m_nStep + 1) % 24;
                update();
            });
    m_Timer.start(60);
}

void CTransferAnimation::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area = rect().adjusted(4, 4, -4, -4);
    const QRectF pc(area.left(), area.top(), 56, area.height());
    const QRectF relay(area.right() - 40, area.top(), 40, area.height());
    DrawPc(p, pc);
    DrawRelay(p, relay);

    const bool sending = m_nAnimation == CProgressDialog::ANIMATION_SEND;
    const bool records = m_nAnimation == CProgressDialog::ANIMATION_RECORDER;
    // Receiving swaps the ends, so to - from is negative and the same formula moves packets
    // leftwards. At the minimum width of 240, sending runs from 66 to 190.
    const double from = sending ? pc.right() + 6 : relay.left() - 6;
    const double to = sending ? relay.left() - 6 : pc.right() + 6;
    const double y = area.center().y() - 4;
    p.setPen(QPen(QColor(170, 176, 186), 1, Qt::DashLine));
    p.drawLine(QPointF(pc.right() + 4, y), QPointF(relay.left() - 4, y));
    // Three packets spread along the way, moving one step per tick.
    for (int k = 0; k < 3; ++k)
    {
        // An offset of 8 is a third of the round: at step 20 the packets stand at 20/24, 4/24 and
        // 12/24 of the way.
        const double t = ((m_nStep + k * 8) % 24) / 24.0;
        const double x = from + (to - from) * t;
        // Set anew for each packet, since the records branch leaves its white line pen behind.
        p.setPen(Qt::NoPen);
        if (records)
        {
            p.setBrush(AMBER);
            p.drawRect(QRectF(x - 6, y - 8, 12, 16));
            p.setPen(QPen(Qt::white, 1.2));
            p.drawLine(QPointF(x - 3, y - 3), QPointF(x + 3, y - 3));
            p.drawLine(QPointF(x - 3, y + 1), QPointF(x + 3, y + 1));
        }
        else
        {
            p.setBrush(sending ? AMBER : GREEN);
            p.drawRoundedRect(QRectF(x - 7, y - 5, 14, 10), 2, 2);
        }
    }
}
