/*
 * The edit and its arrows work on one rules object that the edit holds. Before a step or a typed
 * character the shown text is copied into the rules; a step writes their result back, while a
 * character is inserted only if they accept it. The spin widget just points to the edit, so
 * SetBuddy has to come before SetRange and SetStep, which do nothing without an edit.
 */
#include "dialogs/ui/CMyNumEdit.h"

#include "app/ui/UiText.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

CMyNumEdit::CMyNumEdit(QWidget* parent) : QLineEdit(parent)
{
    setObjectName("NumericEdit");
}

void CMyNumEdit::ChangeAmount(double k)
{
    // Pasting and deleting change the field without telling the rules, so they get the current
    // text first.
    m_Rules.SetText(ToUtf8(text()));
    m_Rules.ChangeAmount(k);
    setText(ToQString(m_Rules.GetText()));
    // The next typed character then replaces the whole value.
    selectAll();
}

void CMyNumEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)
    {
        ChangeAmount(event->key() == Qt::Key_Up ? 1 : -1);
        event->accept();
        return;
    }
    const QString typed = event->text();
    // Keys without a printable character (moves, deletes) go to the edit as they are.
    if (typed.size() != 1 || typed[0].unicode() < 0x20 || typed[0].unicode() == 0x7f ||
        (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != 0)
    {
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    const char16_t code = typed[0].unicode();
    // A character beyond ASCII becomes '\0' and is dropped below.
    const char c = code == u',' ? '.' : (code < 0x80 ? static_cast<char>(code) : '\0');
    m_Rules.SetText(ToUtf8(text()));
    // With everything selected the character will replace the old text instead of joining it, and
    // the rules are told so.
    const bool whole = !text().isEmpty() && selectedText() == text();
    if (c == '\0' || !m_Rules.AcceptsChar(c, whole))
        return;
    insert(QString(QChar(c)));
    // The insertion has also replaced a selection, so the rules need the text as it now stands.
    m_Rules.SetText(ToUtf8(text()));
    m_Rules.AfterTyped();
}

CNumSpinCtrl::CNumSpinCtrl(QWidget* parent)
    : QWidget(parent), m_pUp(new QToolButton(this)), m_pDown(new QToolButton(this))
{
    setObjectName("Spin");
    m_pUp->setObjectName("SpinUp");
    m_pDown->setObjectName("SpinDown");
    m_pUp->setArrowType(Qt::UpArrow);
    m_pDown->setArrowType(Qt::DownArrow);
    for (QToolButton* button : {m_pUp, m_pDown})
    {
        button->setAutoRepeat(true);
        button->setFixedSize(18, 11);
        // A click on an arrow leaves the keyboard focus where it was, for example in the edit.
        button->setFocusPolicy(Qt::NoFocus);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pUp);
    layout->addWidget(m_pDown);
    connect(m_pUp, &QToolButton::clicked, this,
            [this]
            {
                if (m_pBuddy != nullptr)
                    m_pBuddy->ChangeAmount(1);
            });
    connect(m_pDown, &QToolButton::clicked, this,
            [this]
            {
                if (m_pBuddy != nullptr)
                    m_pBuddy->ChangeAmount(-1);
            });
}

void CNumSpinCtrl::SetBuddy(CMyNumEdit* edit)
{
    m_pBuddy = edit;
    // The field is rewritten only if the rules report success for 0.
    if (m_pBuddy != nullptr && m_pBuddy->GetRules().SetValue(0))
        m_pBuddy->setText(ToQString(m_pBuddy->GetRules().GetText()));
}

void CNumSpinCtrl::SetRange(double min, double max)
{
    if (m_pBuddy != nullptr)
        m_pBuddy->GetRules().SetRange(min, max);
}

void CNumSpinCtrl::SetStep(double step)
{
    if (m_pBuddy != nullptr)
        m_pBuddy->GetRules().SetStep(step);
}
