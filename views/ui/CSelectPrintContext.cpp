/*
 * Builds the dialog that chooses what to print and keeps the choice as a number that is both a
 * button's id and its index in m_Ranges. The setters only store values; OnInitDialog carries them
 * to the widgets once, at the first exec() or show, so they have to be called before that. From
 * then on a click changes the number, and the caller reads it after the dialog is accepted.
 */
#include "views/ui/CSelectPrintContext.h"

#include "app/COmnivelApp.h"
#include "app/ui/CProgramHelp.h"
#include "app/ui/CUiResources.h"
#include "app/ui/DialogSize.h"
#include "app/ui/UiText.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace
{
constexpr std::uint32_t PRINT_RANGE_ICON = 243;
}

CSelectPrintContext::CSelectPrintContext(const COmnivelApp& app, QWidget* parent)
    : QDialog(parent), m_pPath(new QLineEdit(this)), m_pPrint(new QPushButton("Print...", this)),
      m_pCancel(new QPushButton("Cancel", this)), m_pHelp(new QPushButton("Help", this))
{
    setObjectName("SelectPrintContextDialog");
    setWindowTitle("Select Print Range");
    setWindowIcon(CUiResources::Icon(PRINT_RANGE_ICON));
    auto* group = new QGroupBox("Print Range", this);
    auto* choices = new QButtonGroup(this);
    // The order must match the RANGE_ constants, because the index becomes the button id: the
    // third text has index 2, RANGE_ALL_WINDOWS.
    const std::array<const char*, 4> texts = {"&Complete Deviceparameter Tree", "&Actual Working Window",
                                              "All &opened Working Windows",
                                              "Deviceparameter from actual &selected Tree:"};
    auto* inner = new QVBoxLayout(group);
    for (std::size_t range = 0; range < texts.size(); ++range)
    {
        m_Ranges[range] = new QRadioButton(texts[range], group);
        choices->addButton(m_Ranges[range], static_cast<int>(range));
        inner->addWidget(m_Ranges[range]);
    }
    m_pPath->setReadOnly(true);
    m_pPath->setMinimumWidth(320);
    inner->addWidget(m_pPath);
    inner->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_pPrint);
    buttons->addWidget(m_pCancel);
    buttons->addWidget(m_pHelp);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group, 1);
    layout->addLayout(buttons);

    m_pPrint->setDefault(true);
    // idClicked follows clicks, not setChecked(), so the preset checked in OnInitDialog does not
    // come through here.
    connect(choices, &QButtonGroup::idClicked, this, [this](int range) { m_nPrintRange = range; });
    connect(m_pPrint, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_pCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The application is captured by reference and has to outlive the dialog.
    connect(m_pHelp, &QPushButton::clicked, this, [&app] { CProgramHelp::Show(app); });
}

void CSelectPrintContext::OnInitDialog()
{
    m_Ranges[RANGE_ACTIVE_WINDOW]->setEnabled(m_bActiveWindowPossible);
    m_Ranges[RANGE_ALL_WINDOWS]->setEnabled(m_bAllWindowsPossible);
    // A preset the caller did not allow falls back to the branch.
    if (m_nPrintRange < 0 || m_nPrintRange >= static_cast<int>(m_Ranges.size()) ||
        !m_Ranges[static_cast<std::size_t>(m_nPrintRange)]->isEnabled())
        m_nPrintRange = RANGE_SELECTED_BRANCH;
    // The branch button is never disabled here, so the index is valid by now: preset 1 without an
    // active list has become 3.
    m_Ranges[static_cast<std::size_t>(m_nPrintRange)]->setChecked(true);
    m_pPath->setText(ToQString(m_strSelectedPath));
    // Brings the start of a path too long for the field into view.
    m_pPath->setCursorPosition(0);
    m_bInitialised = true;
}

int CSelectPrintContext::exec()
{
    if (!m_bInitialised)
        OnInitDialog();
    return QDialog::exec();
}

void CSelectPrintContext::showEvent(QShowEvent* event)
{
    // Covers opening by show(); after exec() the flag is already set.
    if (!m_bInitialised)
        OnInitDialog();
    QDialog::showEvent(event);
    adjustSize();
    LimitToOpeningHeight(*this);
}
