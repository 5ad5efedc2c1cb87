/*
 * Keeps a scrolling column of buttons, each carrying its command id and full label as properties.
 * The layout is the only list of them: GetButtons collects them from it for removal and relayout.
 * A click passes the id to m_OnShortcut. Button widths follow the scroll area, so a resize wraps
 * the labels again.
 */
#include "app/ui/CWndShortcutsBar.h"

#include "app/ui/UiText.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

#include <QtGui/QContextMenuEvent>
#include <QtGui/QFontMetrics>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace
{

const char* const COMMAND_PROPERTY = "shortcutCommand";
// The full label is stored because the button's own text may be wrapped and shortened, and the
// label cannot be regained from that.
const char* const LABEL_PROPERTY = "shortcutLabel";

} // namespace

CWndShortcutsBar::CWndShortcutsBar(QWidget* parent)
    : QDockWidget(ToQString(LoadString(IDS_SHORTCUTS)), parent), m_pScroll(nullptr), m_pLayout(nullptr)
{
    setObjectName("ShortcutsBar");
    // It can be resized, nothing else: no floating, no closing.
    setFeatures(QDockWidget::NoDockWidgetFeatures);
    auto* scroll = new QScrollArea(this);
    m_pScroll = scroll;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* pane = new QWidget(scroll);
    pane->setObjectName("ShortcutsPane");
    m_pLayout = new QVBoxLayout(pane);
    m_pLayout->setContentsMargins(4, 4, 4, 4);
    m_pLayout->setSpacing(6);
    // This stretch has to stay the last item, since AddShortcut inserts in front of it.
    m_pLayout->addStretch(1);
    scroll->setWidget(pane);
    setWidget(scroll);
    setMinimumSize(120, 120);
}

void CWndShortcutsBar::AddShortcut(int commandId, const QPixmap& picture, const QString& label)
{
    auto* button = new QToolButton(m_pLayout->parentWidget());
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIcon(QIcon(picture));
    button->setIconSize(QSize(64, 45));
    button->setToolTip(label);
    button->setAutoRaise(true);
    // Each keeps the height of its picture and label; the bar scrolls when they do not fit.
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setProperty(COMMAND_PROPERTY, commandId);
    button->setProperty(LABEL_PROPERTY, label);
    button->setFixedWidth(ButtonWidth());
    button->setText(WrapLabel(label, button->fontMetrics(), ButtonWidth() - 14));
    connect(button, &QToolButton::clicked, this,
            [this, commandId]
            {
                // Tested at the click, so the handler can be set after the buttons are made.
                if (m_OnShortcut)
                    m_OnShortcut(commandId);
            });
    // Before the stretch that keeps the buttons at the top.
    m_pLayout->insertWidget(m_pLayout->count() - 1, button);
}

void CWndShortcutsBar::RemoveShortcut(int commandId)
{
    // GetButtons returns a separate list, so the loop stays valid while deleted buttons drop out
    // of the layout.
    for (QToolButton* button : GetButtons())
        if (CommandOf(button) == commandId)
            delete button;
}

void CWndShortcutsBar::RemoveAllShortcuts()
{
    // The buttons are destroyed at once, so this must not run from the click of one of them.
    for (QToolButton* button : GetButtons())
        delete button;
}

std::vector<QToolButton*> CWndShortcutsBar::GetButtons() const
{
    std::vector<QToolButton*> buttons;
    // The stretch has no widget, so the cast gives null and it is passed over. The buttons come in
    // order from top to bottom.
    for (int i = 0; i < m_pLayout->count(); ++i)
        if (auto* button = qobject_cast<QToolButton*>(m_pLayout->itemAt(i)->widget()))
            buttons.push_back(button);
    return buttons;
}

int CWndShortcutsBar::CommandOf(const QToolButton* button)
{
    return button->property(COMMAND_PROPERTY).toInt();
}

void CWndShortcutsBar::contextMenuEvent(QContextMenuEvent* event)
{
    // Accepting the event without a menu keeps it from the main window, which would open its own
    // menu of docks and toolbars.
    event->accept();
}

int CWndShortcutsBar::ButtonWidth() const
{
    const QMargins margins = m_pLayout->contentsMargins();
    // Room is kept for the scroll bar, which comes once the buttons no longer fit.
    const QScrollBar* bar = m_pScroll->verticalScrollBar();
    // A visible scroll bar has already narrowed the viewport, so the width stays the same when it
    // appears. With 150 pixels, a bar of 16 and margins of 4, both cases give 126: 150 - 8 - 16
    // while hidden, 134 - 8 once visible.
    const int reserve = bar->isVisible() ? 0 : bar->sizeHint().width();
    return std::max(80, m_pScroll->viewport()->width() - margins.left() - margins.right() - reserve);
}

void CWndShortcutsBar::Relayout()
{
    const int width = ButtonWidth();
    for (QToolButton* button : GetButtons())
    {
        button->setFixedWidth(width);
        // Wrapping starts from the full label each time, so words cut in a narrow bar return when
        // it widens.
        button->setText(
            WrapLabel(button->property(LABEL_PROPERTY).toString(), button->fontMetrics(), width - 14));
    }
}

void CWndShortcutsBar::resizeEvent(QResizeEvent* event)
{
    QDockWidget::resizeEvent(event);
    Relayout();
}

// Fills the first line with as many whole words as fit and puts the others on a second, each line
// shortened with an ellipsis if too wide. When "Read device" fits but "Read device settings" does
// not, "Read device settings now" breaks before "settings".
QString CWndShortcutsBar::WrapLabel(const QString& label, const QFontMetrics& metrics, int width)
{
    const QStringList words = label.split(' ', Qt::SkipEmptyParts);
    QString first;
    qsizetype next = 0;
    for (; next < words.size(); ++next)
    {
        const QString candidate = first.isEmpty() ? words[next] : first + ' ' + words[next];
        // The first word is taken even when it is too wide, so the first line is never left empty;
        // the ellipsis then shortens it.
        if (!first.isEmpty() && metrics.horizontalAdvance(candidate) > width)
            break;
        first = candidate;
    }
    first = metrics.elidedText(first, Qt::ElideRight, width);
    // An empty label also ends here, with empty text and no second line.
    if (next >= words.size())
        return first;
    const QString rest = words.mid(next).join(' ');
    return first + '\n' + metrics.elidedText(rest, Qt::ElideRight, width);
}
