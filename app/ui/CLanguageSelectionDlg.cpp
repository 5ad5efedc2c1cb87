/*
 * Lists the languages the manager finds and stores the one picked. The constructor fills the list
 * and notes the current language's id; accept passes the chosen row back to the manager and
 * compares the id it returns with the noted one. List rows double as manager indexes, so the list
 * must keep the order in which it was filled.
 */
#include "app/ui/CLanguageSelectionDlg.h"

#include "app/CLanguageDllManager.h"
#include "app/COmnivelApp.h"
#include "app/ui/CCustomToolTipCtrl.h"
#include "app/ui/CProgramHelp.h"
#include "app/ui/UiText.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

CLanguageSelectionDlg::CLanguageSelectionDlg(COmnivelApp& app, QWidget* parent)
    : QDialog(parent), m_pManager(app.GetLanguageManager()), m_pToolTip(new CCustomToolTipCtrl(this)),
      m_pList(new QListWidget(this)), m_pOk(new QPushButton("OK", this)),
      m_pCancel(new QPushButton(ToQString(LoadString(IDS_BUTTON_CANCEL)), this)),
      m_pHelp(new QPushButton("Help", this))
{
    setObjectName("LanguageDialog");
    setWindowTitle("Select Application Language");
    m_pToolTip->AddToolWithDescription(m_pOk, ToQString(LoadString(IDS_TOOLTIP_APPLY_AND_CLOSE)), true,
                                       IDB_TOOLTIP_OK);
    m_pToolTip->AddToolWithDescription(m_pCancel, ToQString(LoadString(IDS_TOOLTIP_CLOSE_DIALOG)), true, 0);
    m_pToolTip->AddToolWithDescription(m_pHelp, ToQString(LoadString(IDS_TOOLTIP_DIALOG_HELP)), true,
                                       IDB_TOOLTIP_HELP);
    // Without a manager the list stays empty and OK stays disabled, but the dialog can still be
    // opened and cancelled.
    if (m_pManager != nullptr)
    {
        // EnumerateLanguages supplies the count that bounds the index for GetLanguageName, so it
        // has to come first.
        const int count = m_pManager->EnumerateLanguages();
        for (int i = 0; i < count; ++i)
            m_pList->addItem(ToQString(m_pManager->GetLanguageName(i)));
        m_nCurrentLangId = m_pManager->GetCurrentLangId();
    }
    m_pList->setMinimumSize(280, 160);
    // OK waits for a choice.
    m_pOk->setEnabled(false);
    connect(m_pList, &QListWidget::currentRowChanged, this, [this](int row) { m_pOk->setEnabled(row >= 0); });
    // A double click takes the same path as OK, so the row is stored and the restart message
    // appears in both cases.
    connect(m_pList, &QListWidget::itemDoubleClicked, this, [this] { accept(); });

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_pOk);
    buttons->addWidget(m_pCancel);
    buttons->addStretch(1);
    buttons->addWidget(m_pHelp);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_pList, 1);
    layout->addLayout(buttons);

    m_pOk->setDefault(true);
    connect(m_pOk, &QPushButton::clicked, this, &CLanguageSelectionDlg::accept);
    connect(m_pCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_pHelp, &QPushButton::clicked, this, [&app] { CProgramHelp::Show(app); });
}

// With no row selected or no manager, nothing is stored and the dialog just closes. The restart
// message is shown when the stored id differs from the one noted at opening, so picking the
// current language again closes quietly.
void CLanguageSelectionDlg::accept()
{
    const int row = m_pList->currentRow();
    if (row >= 0 && m_pManager != nullptr)
    {
        const std::uint16_t chosen = m_pManager->StoreSelectedLanguage(row);
        if (chosen != m_nCurrentLangId)
            ShowMessage(LoadString(IDS_LANGUAGE_CHANGED_AFTER_RESTART), MessageButtons::ok,
                        MessageIcon::information);
    }
    QDialog::accept();
}
