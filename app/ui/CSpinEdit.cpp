/*
 * Joins a line edit with two small step buttons. The text of the edit is the only store of the
 * value: typing changes it directly, while a button click goes through StepBy, which reads the
 * text, steps it and writes it back. Only stepping applies the range.
 */
#include "app/ui/CSpinEdit.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QKeyEvent>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

CSpinEdit::CSpinEdit(int low, int high, int maxLength, QWidget* parent)
    : QWidget(parent), m_Low(low), m_High(high), m_pEdit(new QLineEdit(this)), m_pUp(new QToolButton(this)),
      m_pDown(new QToolButton(this))
{
    m_pEdit->setMaxLength(maxLength);
    // The pattern allows empty text and no minus sign. With maxLength 3, 999 can be typed whatever
    // m_High is.
    m_pEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QString("[0-9]{0,%1}").arg(maxLength)), m_pEdit));
    m_pEdit->setAlignment(Qt::AlignRight);
    m_pUp->setArrowType(Qt::UpArrow);
    m_pDown->setArrowType(Qt::DownArrow);
    for (QToolButton* button : {m_pUp, m_pDown})
    {
        button->setAutoRepeat(true);
        button->setFixedSize(16, 11);
        button->setFocusPolicy(Qt::NoFocus);
    }
    connect(m_pUp, &QToolButton::clicked, this, [this] { StepBy(1); });
    connect(m_pDown, &QToolButton::clicked, this, [this] { StepBy(-1); });
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(0);
    buttons->addWidget(m_pUp);
    buttons->addWidget(m_pDown);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(m_pEdit, 1);
    layout->addLayout(buttons);
    setFocusProxy(m_pEdit);
}

void CSpinEdit::SetValue(int value)
{
    m_pEdit->setText(QString::number(value));
}

QString CSpinEdit::GetText() const
{
    return m_pEdit->text();
}

void CSpinEdit::StepBy(int steps)
{
    bool ok = false;
    const int value = m_pEdit->text().toInt(&ok);
    // Text that is no number, such as an empty field, becomes m_Low. With a range of 1 to 10, a
    // typed 50 stepped up gives 10.
    SetValue(std::clamp(ok ? value + steps : m_Low, m_Low, m_High));
}
