/*
 * Shows the tooltips of registered controls through an event filter. Registration stores a title
 * or text per control in one map and a description with its image in a second; when Qt reports a
 * tooltip event, the filter collects both into a tip, turns it into rich text and shows it at the
 * mouse position. Both maps are keyed by the control's address, so an entry must not outlive its
 * control.
 */
#include "app/ui/CCustomToolTipCtrl.h"

#include "app/ui/UiText.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

#include <QtCore/QEvent>
#include <QtGui/QHelpEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolTip>
#include <QtWidgets/QWidget>

namespace
{

// Buttons and labels give their text, any other widget its window title, which may well be empty.
// The caption is cleaned of the keyboard mark and the final points: "&Open..." becomes "Open".
QString CaptionOf(QWidget* control)
{
    QString text;
    if (const auto* button = qobject_cast<QAbstractButton*>(control))
        text = button->text();
    else if (const auto* label = qobject_cast<QLabel*>(control))
        text = label->text();
    else
        text = control->windowTitle();
    text.remove('&');
    while (text.endsWith('.'))
        text.chop(1);
    return text;
}

QString Rgb(const QColor& colour)
{
    return QString("rgb(%1, %2, %3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

} // namespace

CCustomToolTipCtrl::CCustomToolTipCtrl(QObject* parent) : QObject(parent) {}

bool CCustomToolTipCtrl::AddToolWithDescription(QWidget* control, const QString& text, bool withDescription,
                                                std::uint32_t image)
{
    if (control == nullptr)
        return false;
    if (withDescription)
    {
        // The title is read from the control now, not when the tip appears, so a caption changed
        // later does not reach the tooltip unless the control is registered again.
        m_Descriptions[control] = {text, image};
        m_ToolTexts[control] = CaptionOf(control);
    }
    else
        m_ToolTexts[control] = text;
    // Qt keeps a filter object only once per control, so registering a control again does not make
    // it handle each event twice.
    control->installEventFilter(this);
    // A control that goes away takes its registration with it.
    connect(control, &QObject::destroyed, this,
            [this, control]
            {
                // The control is already being destroyed here, so its pointer serves only as a map
                // key. Without the removal, a new widget at the same address would inherit the old
                // text.
                m_Descriptions.erase(control);
                m_ToolTexts.erase(control);
                if (m_nCurrentId == control)
                    m_nCurrentId = nullptr;
            });
    return true;
}

void CCustomToolTipCtrl::AddDialogButtons(QAbstractButton* ok, std::uint32_t okText, QAbstractButton* cancel,
                                          QAbstractButton* help)
{
    if (ok != nullptr)
        AddToolWithDescription(ok, ToQString(LoadString(okText)), true, IDB_TOOLTIP_OK);
    if (cancel != nullptr)
        AddToolWithDescription(cancel, ToQString(LoadString(IDS_TOOLTIP_CLOSE_DIALOG)), true, 0);
    if (help != nullptr)
        AddToolWithDescription(help, ToQString(LoadString(IDS_TOOLTIP_DIALOG_HELP)), true, IDB_TOOLTIP_HELP);
}

void CCustomToolTipCtrl::ApplyToApplication(QApplication& application)
{
    const dt_tooltip_params params;
    // This replaces the whole style sheet of the application, so rules set earlier are lost unless
    // they are added here.
    application.setStyleSheet(
        QString("QToolTip { color: %1; border: 1px solid %2; border-radius: %3px; padding: 3px; "
                "background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 %4, stop: 1 %5); }")
            .arg(Rgb(params.text), Rgb(params.border), params.roundedCorners ? "4" : "0", Rgb(params.fill),
                 Rgb(params.fillGradient)));
}

// A control that was never registered gives an empty tip with image 0, which the event filter
// would hide rather than show.
CCustomToolTipCtrl::dt_tip CCustomToolTipCtrl::OnShow(QWidget* control)
{
    // Nothing of the previous tip stays.
    dt_tip tip;
    m_nCurrentImage = 0;
    m_nCurrentId = control;
    if (const auto text = m_ToolTexts.find(control); text != m_ToolTexts.end())
        tip.title = text->second;
    if (const auto entry = m_Descriptions.find(control); entry != m_Descriptions.end())
    {
        tip.description = entry->second.text;
        m_nCurrentImage = entry->second.image;
    }
    tip.image = m_nCurrentImage;
    return tip;
}

QString CCustomToolTipCtrl::ToRichText(const dt_tip& tip)
{
    if (tip.description.isEmpty())
        return tip.title.toHtmlEscaped();
    QString html = "<table cellspacing=\"2\"><tr>";
    if (tip.image != 0)
        html += QString("<td valign=\"top\"><img src=\":/bitmap/%1\" width=\"16\" height=\"16\"></td>")
                    .arg(tip.image);
    // The description is escaped before its line breaks are replaced, otherwise the inserted tags
    // would be escaped too: "a<b", a line break and "c" become "a&lt;b<br>c".
    html += "<td><b>" + tip.title.toHtmlEscaped() + "</b><br>" +
            tip.description.toHtmlEscaped().replace('\n', "<br>") + "</td></tr></table>";
    return html;
}

bool CCustomToolTipCtrl::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ToolTip)
    {
        auto* control = qobject_cast<QWidget*>(watched);
        if (control != nullptr && m_ToolTexts.count(control) != 0)
        {
            const dt_tip tip = OnShow(control);
            const auto* help = static_cast<QHelpEvent*>(event);
            if (tip.title.isEmpty() && tip.description.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(help->globalPos(), ToRichText(tip), control);
            // True ends the event here, so the control's own tooltip handling does not run as
            // well.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
