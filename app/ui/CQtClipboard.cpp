/*
 * Puts UTF-16 text on the Qt clipboard for as long as an object lives.
 */
#include "app/ui/CQtClipboard.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

CQtClipboard::CQtClipboard() : m_Previous(SetClipboard(this)) {}

CQtClipboard::~CQtClipboard()
{
    // Nested instances must go in reverse order of creation.
    SetClipboard(m_Previous);
}

bool CQtClipboard::SetText(const std::u16string& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr)
        return false;
    clipboard->setText(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
    return true;
}
