/*
 * Shows two check-box lists and turns their marks into a selection. The constructor loads
 * m_Selection from the manager and fills the lists from it. OnApply reads the marks back by row
 * position, so the rows of a list must keep the order and number they were filled with. Run is the
 * modal path: it builds the dialog, waits for the user and copies the selection out after
 * acceptance.
 */
#include "charts/ui/CDlgAddCharts.h"

#include "app/COmnivelApp.h"
#include "app/ui/CCustomToolTipCtrl.h"
#include "app/ui/CProgramHelp.h"
#include "app/ui/UiText.h"
#include "platform/StringIds.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace
{

QPushButton* NewButton(QWidget* parent, const char* name, const char* text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}

// Each item is created with the list as its parent, which appends it, so list row i stands for
// rows[i].
void Fill(QListWidget& list, const std::vector<CAddChartsSelection::dt_row>& rows)
{
    for (const CAddChartsSelection::dt_row& row : rows)
    {
        auto* item = new QListWidgetItem(ToQString(row.text), &list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(row.checked ? Qt::Checked : Qt::Unchecked);
    }
}

std::vector<bool> Checked(const QListWidget& list)
{
    std::vector<bool> checked;
    for (int row = 0; row < list.count(); ++row)
        checked.push_back(list.item(row)->checkState() == Qt::Checked);
    return checked;
}

} // namespace

// BeginRefresh returning true is taken as busy already; m_bRefreshHeld is then false and the
// destructor leaves the refresh alone.
CDlgAddCharts::CDlgAddCharts(COmnivelApp& app, CKsn_Chart_Data& manager, QWidget* parent)
    : QDialog(parent), m_App(app), m_bRefreshHeld(!app.BeginRefresh()),
      m_pToolTip(new CCustomToolTipCtrl(this)), m_pCurves(new QListWidget(this)),
      m_pSets(new QListWidget(this)), m_pApply(NewButton(this, "ApplyButton", "Apply")),
      m_pCancel(NewButton(this, "CancelButton", "Cancel")), m_pHelp(NewButton(this, "HelpButton", "Help"))
{
    setObjectName("AddChartsDialog");
    setWindowTitle("Add or Remove Curves");
    m_pCurves->setObjectName("CurveList");
    m_pSets->setObjectName("SetList");
    m_pToolTip->AddDialogButtons(m_pApply, IDS_TOOLTIP_APPLY_AND_CLOSE, m_pCancel, m_pHelp);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_pApply);
    buttons->addWidget(m_pCancel);
    buttons->addWidget(m_pHelp);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Elements which could be also displayed in this Chart:", this));
    layout->addWidget(m_pCurves, 2);
    layout->addWidget(new QLabel("Parameter Sets which could be also displayed in this Chart:", this));
    layout->addWidget(m_pSets, 1);
    layout->addLayout(buttons);
    m_pApply->setDefault(true);
    connect(m_pApply, &QPushButton::clicked, this, &CDlgAddCharts::OnApply);
    connect(m_pCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_pHelp, &QPushButton::clicked, this, [&app] { CProgramHelp::Show(app); });

    m_Selection.Load(manager);
    Fill(*m_pCurves, m_Selection.GetCurveRows());
    Fill(*m_pSets, m_Selection.GetSetRows());
    // Wide enough for the longest function text, as far as the screen allows.
    const int wanted = std::max(m_pCurves->sizeHintForColumn(0), m_pSets->sizeHintForColumn(0)) + 60;
    // The width stays between 380 and 900: a hint of 250 gives 310 and is raised to 380, a hint of
    // 500 gives 560.
    resize(std::clamp(wanted, 380, 900), 420);
}

CDlgAddCharts::~CDlgAddCharts()
{
    // Ending a refresh that somebody else began would release it too early.
    if (m_bRefreshHeld)
        m_App.EndRefresh();
}

void CDlgAddCharts::OnApply()
{
    // The marks go into m_Selection here because Run asks for the selection only after exec has
    // returned.
    m_Selection.Apply(Checked(*m_pCurves), Checked(*m_pSets));
    accept();
}

void CDlgAddCharts::GetSelection(std::vector<dt_module_info>& curves, std::vector<int>& sets) const
{
    m_Selection.GetSelection(curves, sets);
}

bool CDlgAddCharts::Run(COmnivelApp& app, CKsn_Chart_Data& manager, QWidget* parent,
                        std::vector<dt_module_info>& curves, std::vector<int>& sets)
{
    CDlgAddCharts dialog(app, manager, parent);
    // When the dialog is not accepted, the caller's vectors stay untouched.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.GetSelection(curves, sets);
    return true;
}
