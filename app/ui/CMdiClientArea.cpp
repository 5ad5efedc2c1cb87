/*
 * Shows the document windows as tabs and paints a grey ground with the logo behind them. Both tab
 * methods look the tab bar up at each call and leave the tabs alone when there is none. The logo's
 * position is worked out in the paint handler once and then reused.
 */
#include "app/ui/CMdiClientArea.h"

#include "app/CMainFrameTexts.h"

#include <QtGui/QPaintEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QTabBar>

CMdiClientArea::CMdiClientArea(std::uint32_t logoId, std::function<QPixmap(std::uint32_t)> loader,
                               QWidget* parent)
    : QMdiArea(parent), m_Logo(logoId, QColor(255, 0, 255), std::move(loader))
{
    setObjectName("DocumentArea");
    setViewMode(QMdiArea::TabbedView);
    setDocumentMode(true);
    setTabsClosable(true);
    setTabsMovable(false);
    setTabPosition(QTabWidget::North);
    setBackground(QColor(218, 218, 218));
    connect(this, &QMdiArea::subWindowActivated, this, [this] { ShowCloseButtonOnActiveTab(); });
}

void CMdiClientArea::ShowCloseButtonOnActiveTab()
{
    // Only the active tab carries a close button.
    auto* tabs = findChild<QTabBar*>();
    if (tabs == nullptr)
        return;
    for (int i = 0; i < tabs->count(); ++i)
        if (QWidget* button = tabs->tabButton(i, QTabBar::RightSide))
            button->setVisible(i == tabs->currentIndex());
}

void CMdiClientArea::SetTabColour(bool yellow)
{
    const QColor colour{QRgb(CMainFrameTexts::TAB_YELLOW_RGB)};
    if (auto* tabs = findChild<QTabBar*>())
        tabs->setStyleSheet(yellow ? QString("QTabBar::tab { background: %1; }").arg(colour.name())
                                   : QString());
    // Set even when no tab bar was found, so the property records the last request.
    setProperty("yellowTabs", yellow);
}

void CMdiClientArea::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const QRect clip = event->rect();
    painter.fillRect(clip, QColor(218, 218, 218));
    const QSize size = m_Logo.GetSize();
    // Returning here leaves the position unset, so a later paint with a non-empty logo can still
    // place it.
    if (size.isEmpty())
        return;
    if (!m_LogoPosition)
    {
        // QRect's right() is left + width - 1, hence the + 1. A clip from 0 to 799 and a logo 200
        // wide give (799 + 1 - 200 - 0) / 2 = 300; a logo wider than the clip starts at 10.
        const int x = clip.width() < size.width() ? 10 : (clip.right() + 1 - size.width() - clip.left()) / 2;
        const int y =
            clip.height() < size.height() ? 10 : (clip.bottom() + 1 - size.height() - clip.top()) / 2;
        m_LogoPosition = QPoint(x, y);
    }
    m_Logo.Draw(painter, m_LogoPosition->x(), m_LogoPosition->y());
}
