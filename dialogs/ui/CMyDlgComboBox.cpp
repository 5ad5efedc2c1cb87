/*
 * Adapts Qt's list view and combo box for value entry. The list view answers tooltip requests
 * itself, from a function set from outside, and one combo installs it as its drop-down list. The
 * other combo exchanges a typed comma before the base class sees it.
 */
#include "dialogs/ui/CMyDlgComboBox.h"

#include <QtGui/QHelpEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QCompleter>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolTip>

CListBoxOfComboBox::CListBoxOfComboBox(QWidget* parent) : QListView(parent)
{
    setObjectName("SelectionList");
    setMouseTracking(true);
}

bool CListBoxOfComboBox::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QListView::viewportEvent(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = indexAt(help->pos());
    const QString tip = index.isValid() ? GetTip(index.row()) : QString();
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), tip, viewport(), visualRect(index));
    // The request counts as handled even without a tip, so the base view does not go on to show
    // one of its own.
    return true;
}

CMyDlgComboBox::CMyDlgComboBox(QWidget* parent) : QComboBox(parent), m_pListBox(new CListBoxOfComboBox(this))
{
    setObjectName("SelectionCombo");
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // The combo takes ownership of the view; the member stays a plain pointer to it.
    setView(m_pListBox);
    // Completion from the items; no prompt in the empty field.
    if (completer() != nullptr)
        completer()->setCompletionMode(QCompleter::InlineCompletion);
    lineEdit()->setPlaceholderText(QString());
}

CMyValueLabelComboBox::CMyValueLabelComboBox(QWidget* parent) : QComboBox(parent)
{
    setObjectName("ValueLabelCombo");
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
}

void CMyValueLabelComboBox::keyPressEvent(QKeyEvent* event)
{
    if (event->text() == ",")
    {
        // With "1,5" typed, the base class receives "1", "." and "5".
        QKeyEvent point(event->type(), Qt::Key_Period, event->modifiers(), ".");
        QComboBox::keyPressEvent(&point);
        event->setAccepted(point.isAccepted());
        return;
    }
    QComboBox::keyPressEvent(event);
}
