#include "app/ui/CPasswordEdit.h"

#include "app/ui/UiText.h"

#include <QtGui/QAction>
#include <QtGui/QIcon>

#include <string>

CPasswordEdit::CPasswordEdit(QWidget* parent)
    : QLineEdit(parent), m_pPreview(new QAction(QIcon(":/edit/password_preview"), "Show password", this))
{
    setEchoMode(QLineEdit::Password);
    m_pPreview->setCheckable(true);
    addAction(m_pPreview, QLineEdit::TrailingPosition);
    connect(m_pPreview, &QAction::toggled, this,
            [this](bool shown) { setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password); });
}

CSecretText CPasswordEdit::GetSecret() const
{
    // The secret takes the converted text over and overwrites what it leaves behind.
    std::string typed = ToUtf8(text());
    return CSecretText(std::move(typed));
}

CSecretText CPasswordEdit::Take()
{
    CSecretText typed = GetSecret();
    // setText, unlike typing, also drops the edit's undo history.
    setText(QString());
    return typed;
}
