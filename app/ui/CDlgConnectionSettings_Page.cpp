/*
 * Builds the common frame of the connection pages: a form for the fields of the derived page and,
 * below it, an icon and a note for the read-only state. Whether a page is read-only, and why, is
 * asked of the sheet's logic object on each call, so a page keeps no copy of that state. A failed
 * integer check shows its own message, so a page's OnApply can simply return false after it.
 */
#include "app/ui/CDlgConnectionSettings_Page.h"

#include "app/COmnivelApp.h"
#include "app/ui/CCustomToolTipCtrl.h"
#include "app/ui/CDlgConnectionSettings_PropSheet.h"
#include "app/ui/CUiResources.h"
#include "app/ui/UiText.h"
#include "platform/MessageBox.h"
#include "platform/StringIds.h"

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

CDlgConnectionSettings_Page::CDlgConnectionSettings_Page(CDlgConnectionSettings_PropSheet& sheet,
                                                         CConnectionSettingsSheet::Page page)
    : QWidget(&sheet), m_Sheet(sheet), m_Page(page), m_pToolTip(new CCustomToolTipCtrl(this)),
      m_pForm(new QFormLayout), m_pReadOnlyIcon(new QLabel(this)), m_pNote(new QLabel(this))
{
    m_pForm->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_pForm->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    m_pReadOnlyIcon->setPixmap(CUiResources::Icon(IDI_READ_ONLY).pixmap(32, 32));
    m_pReadOnlyIcon->setObjectName("readOnlyIcon");
    m_pNote->setObjectName("note");
    m_pNote->setWordWrap(true);
    auto* noteRow = new QHBoxLayout;
    noteRow->addWidget(m_pReadOnlyIcon, 0, Qt::AlignTop);
    noteRow->addWidget(m_pNote, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(m_pForm);
    // The stretch takes up the spare height, which keeps the form at the top and the note at the
    // bottom edge however tall the sheet is.
    layout->addStretch(1);
    layout->addLayout(noteRow);
}

bool CDlgConnectionSettings_Page::IsReadOnly() const
{
    return m_Sheet.GetLogic().IsReadOnly(m_Page);
}

void CDlgConnectionSettings_Page::ShowReadOnlyState()
{
    const std::string note =
        m_Sheet.GetLogic().GetReadOnlyNote(m_Page, m_Sheet.GetApp().GetSettings().GetActualRasEntry());
    m_pReadOnlyIcon->setVisible(IsReadOnly());
    m_pNote->setText(ToQString(note));
}

bool CDlgConnectionSettings_Page::CheckIntegerField(QWidget* field, const QString& text, int low, int high,
                                                    int& value)
{
    const std::string message = CConnectionSettingsSheet::CheckIntegerField(ToUtf8(text), low, high, value);
    // Success is signalled by an empty message, not by a flag of its own.
    if (message.empty())
        return true;
    ShowMessage(message, MessageButtons::ok, MessageIcon::warning);
    field->setFocus();
    return false;
}
