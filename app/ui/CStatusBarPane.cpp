/*
 * Shows an image and an optional text, and lets an animation borrow the image label. Show applies
 * a whole display state; m_Image keeps the still image meanwhile, so that it can return when the
 * timer stops. SetAnimationFrames has to come before StartAnimation, which does nothing without
 * frames.
 */
#include "app/ui/CStatusBarPane.h"

#include "app/ui/CUiResources.h"
#include "app/ui/UiText.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

CStatusBarPane::CStatusBarPane(int width, QWidget* parent)
    : QWidget(parent), m_pImage(new QLabel(this)), m_pText(new QLabel(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(4);
    m_pImage->setFixedSize(16, 16);
    layout->addWidget(m_pImage);
    layout->addWidget(m_pText, 1);
    if (width > 0)
        setFixedWidth(width);
    else
        m_pText->hide();
    connect(&m_Animation, &QTimer::timeout, this, [this] { NextFrame(); });
}

void CStatusBarPane::SetImage(const QPixmap& image)
{
    // Kept even during an animation, when the label belongs to NextFrame; StopAnimation puts it on
    // show.
    m_Image = image;
    if (!IsAnimating())
        m_pImage->setPixmap(image);
}

void CStatusBarPane::SetText(const QString& text)
{
    m_pText->setText(text);
}

void CStatusBarPane::SetToolTip(const QString& title, const QString& description)
{
    m_ToolTipTitle = title;
    m_ToolTipDescription = description;
    // A description of white space counts as none. Escaping comes before the line breaks are
    // turned into tags, or those tags would show as text.
    const QString trimmed = description.trimmed();
    if (title.isEmpty() && trimmed.isEmpty())
        setToolTip(QString());
    else
        setToolTip(
            "<b>" + title.toHtmlEscaped() + "</b>" +
            (trimmed.isEmpty() ? QString() : "<br>" + description.toHtmlEscaped().replace('\n', "<br>")));
}

void CStatusBarPane::Show(const dt_pane_display& display)
{
    if (display.animate)
        StartAnimation(display.animationPeriodMs);
    else
    {
        // The timer has to stop first, because SetImage leaves the label alone while it runs.
        StopAnimation();
        SetImage(display.image != 0 ? CUiResources::Bitmap(display.image) : QPixmap());
    }
    // Skips icon-only panes, whose label the constructor hid. A pane whose window is not shown yet
    // still takes its text.
    if (!m_pText->isHidden())
        SetText(ToQString(display.text));
    SetToolTip(ToQString(display.tooltipTitle), ToQString(display.tooltipDescription));
}

void CStatusBarPane::SetAnimationFrames(std::vector<QPixmap> frames)
{
    m_Frames = std::move(frames);
}

void CStatusBarPane::StartAnimation(int periodMs)
{
    if (m_Frames.empty())
        return;
    m_Animation.start(periodMs);
    NextFrame();
}

void CStatusBarPane::StopAnimation()
{
    if (!m_Animation.isActive())
        return;
    m_Animation.stop();
    m_pImage->setPixmap(m_Image);
}

void CStatusBarPane::NextFrame()
{
    if (m_Frames.empty())
        return;
    // Four frames run 1, 2, 3, 0. The remainder also keeps the index in range after a shorter list
    // is set.
    m_nFrame = (m_nFrame + 1) % m_Frames.size();
    m_pImage->setPixmap(m_Frames[m_nFrame]);
}

QString CStatusBarPane::GetText() const
{
    return m_pText->text();
}

bool CStatusBarPane::HasImage() const
{
    return !m_pImage->pixmap().isNull();
}

void CStatusBarPane::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (m_OnDoubleClick)
        m_OnDoubleClick();
    QWidget::mouseDoubleClickEvent(event);
}
