/*
 * Edits a copy of two filter sets, so the caller's sets stay untouched and GetSets gives the
 * result after OK. Both sets share the same two text fields, and the read-only flag of the fields
 * records which set they hold: writable means the user's set. The radio buttons switch between
 * them, and the user's texts go back to m_Sets before the fields are refilled or the dialog is
 * accepted.
 */
#include "viewer/ui/CDlgEditFilters.h"

#include "viewer/ViewerStringIds.h"
#include "viewer/ui/ViewerUiText.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace Viewer;

CDlgEditFilters::CDlgEditFilters(const dt_filter_sets& sets, QWidget* parent)
    : QDialog(parent), m_Sets(sets), m_Default(Text(IDS_FILTERS_DEFAULT)), m_User(Text(IDS_FILTERS_USER))
{
    setObjectName("CDlgEditFilters");
    setWindowTitle(Text(IDS_FILTERS_TITLE));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(&m_Default);
    layout->addWidget(&m_User);
    layout->addWidget(new QLabel(Text(IDS_FILTERS_ANALOG)));
    layout->addWidget(&m_Analog, 1);
    layout->addWidget(new QLabel(Text(IDS_FILTERS_DIGITAL)));
    layout->addWidget(&m_Digital, 1);
    for (QPlainTextEdit* edit : {&m_Analog, &m_Digital})
    {
        edit->setLineWrapMode(QPlainTextEdit::NoWrap);
        edit->setTabChangesFocus(true);
        edit->setReadOnly(true); // until a set is shown
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(Text(IDS_OK));
    buttons->button(QDialogButtonBox::Cancel)->setText(Text(IDS_CANCEL));
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgEditFilters::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // clicked comes from the user's clicks and not from setChecked, so the constructor calls the
    // matching show method itself below.
    connect(&m_Default, &QRadioButton::clicked, this, &CDlgEditFilters::ShowDefaultSet);
    connect(&m_User, &QRadioButton::clicked, this, &CDlgEditFilters::ShowUserSet);
    if (m_Sets.chosenSet == 1)
    {
        m_User.setChecked(true);
        ShowUserSet();
    }
    else
    {
        m_Default.setChecked(true);
        ShowDefaultSet();
    }
    resize(460, 420);
}

void CDlgEditFilters::KeepUserEdits()
{
    if (m_Analog.isReadOnly())
        return;
    m_Sets.userAnalog = m_Analog.toPlainText().toStdString();
    m_Sets.userDigital = m_Digital.toPlainText().toStdString();
}

void CDlgEditFilters::ShowDefaultSet()
{
    // This must come first: once the default texts are in the fields, the user's edits could no
    // longer be fetched.
    KeepUserEdits();
    m_Analog.setPlainText(ToQString(m_Sets.defaultAnalog));
    m_Digital.setPlainText(ToQString(m_Sets.defaultDigital));
    m_Analog.setReadOnly(true);
    m_Digital.setReadOnly(true);
}

void CDlgEditFilters::ShowUserSet()
{
    if (!m_Analog.isReadOnly())
        return; // already shown, with the user's edits
    m_Analog.setPlainText(ToQString(m_Sets.userAnalog));
    m_Digital.setPlainText(ToQString(m_Sets.userDigital));
    m_Analog.setReadOnly(false);
    m_Digital.setReadOnly(false);
}

void CDlgEditFilters::accept()
{
    m_Sets.chosenSet = m_User.isChecked() ? 1 : 0;
    // Fetches edits that are still in the fields. With the default set shown it does nothing, as
    // ShowDefaultSet has already kept them.
    KeepUserEdits();
    QDialog::accept();
}
