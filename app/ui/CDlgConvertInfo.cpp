/*
 * Shows the outcome of a parameter conversion: three counts at the top and a table of the affected
 * values with icon, name and value. ConvertInfo::BuildRows runs once, in the initializer list, and
 * its result in m_Info feeds the added and deleted counts, the table, the tooltips and the
 * printout, so these agree with each other; the converted count comes from the converter itself.
 * Table row i stands for m_Info.rows[i], which is how GetRowToolTip finds its data.
 */
#include "app/ui/CDlgConvertInfo.h"

#include "app/COmnivelApp.h"
#include "app/ui/CCustomToolTipCtrl.h"
#include "app/ui/CDefaultListCtrl.h"
#include "app/ui/CDlgPrintLines.h"
#include "app/ui/CProgramHelp.h"
#include "app/ui/CUiResources.h"
#include "app/ui/UiText.h"
#include "parameterfiles/CConvertParameter.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

#include <QtGui/QStandardItemModel>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace
{

// A read-only line edit, unlike a plain label, lets the user select and copy the number without
// further setup.
QLineEdit* NumberField(std::int32_t number, QWidget* parent)
{
    auto* field = new QLineEdit(QString::number(number), parent);
    field->setReadOnly(true);
    field->setAlignment(Qt::AlignRight);
    field->setFixedWidth(90);
    return field;
}

std::uint32_t KindIcon(std::int32_t kind)
{
    switch (kind)
    {
    case ConvertInfo::KIND_ADDED:
        return CDlgConvertInfo::IDI_ADDED;
    case ConvertInfo::KIND_DELETED:
        return CDlgConvertInfo::IDI_DELETED;
    // Any kind other than added or deleted ends up with the reset icon, so a new kind needs a case
    // of its own to look different.
    default:
        return CDlgConvertInfo::IDI_RESET;
    }
}

} // namespace

// The added and deleted fields read m_Info, so the class has to declare m_Info ahead of them:
// members are initialized in the order of declaration, not in the order written here.
CDlgConvertInfo::CDlgConvertInfo(CConvertParameter& converter, const COmnivelApp& app, QWidget* parent)
    : QDialog(parent), m_Converter(converter), m_App(app), m_Info(ConvertInfo::BuildRows(converter)),
      m_pToolTip(new CCustomToolTipCtrl(this)), m_pRows(new QStandardItemModel(0, 3, this)),
      m_pList(new CDefaultListCtrl(this)), m_pConverted(NumberField(converter.GetConvertedCount(), this)),
      m_pAdded(NumberField(m_Info.addedCount, this)), m_pDeleted(NumberField(m_Info.deletedCount, this)),
      m_pPrint(new QPushButton("Print...", this)), m_pClose(new QPushButton("Close", this)),
      m_pHelp(new QPushButton("Help", this))
{
    setObjectName("ConvertInfoDialog");
    setWindowTitle(ToQString(ConvertInfo::GetCaption(converter)));
    setSizeGripEnabled(true);

    auto* numbers = new QFormLayout;
    numbers->addRow("Number of successfully converted values:", m_pConverted);
    numbers->addRow("Number of added values with default settings:", m_pAdded);
    numbers->addRow("Number of deleted values, which are no longer available:", m_pDeleted);

    const std::vector<std::string> titles = ConvertInfo::GetColumnTitles();
    // The titles are indexed without a check, so GetColumnTitles has to give at least three, one
    // for each column of the model.
    m_pRows->setHorizontalHeaderLabels({ToQString(titles[0]), ToQString(titles[1]), ToQString(titles[2])});
    for (std::size_t i = 0; i < m_Info.rows.size(); ++i)
    {
        const dt_convert_info_row& row = m_Info.rows[i];
        QList<QStandardItem*> items{new QStandardItem(CUiResources::Icon(KindIcon(row.item.kind)), QString()),
                                    new QStandardItem(ToQString(row.displayName)),
                                    new QStandardItem(ToQString(row.displayValue))};
        // Fetched once and set on all three cells, so the tip appears wherever the pointer rests
        // in the row. GetRowToolTip looks into m_Info and not into the model, so it works before
        // the row is added.
        const QString tip = GetRowToolTip(static_cast<int>(i));
        for (QStandardItem* item : items)
        {
            item->setEditable(false);
            item->setToolTip(tip);
        }
        // The model takes ownership of the items. Rows go in without sorting, in the order of
        // m_Info.rows; another order would break the match between table row and index.
        m_pRows->appendRow(items);
    }
    m_pList->setModel(m_pRows);
    m_pList->setObjectName("ConvertInfoList");
    m_pList->setShowGrid(true);
    m_pList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pList->setColumnWidth(0, 20);
    m_pList->setColumnWidth(1, 360);
    m_pList->setColumnWidth(2, 155);
    m_pList->verticalHeader()->setDefaultSectionSize(20);
    m_pList->setMinimumSize(560, 240);
    // A name is a menu path: its beginning and the parameter's own name at its end are kept.
    m_pList->setWordWrap(false);
    m_pList->setTextElideMode(Qt::ElideMiddle);
    // The name column gets the width left over by the icon's 20 and the value's 155 and grows with
    // the dialog, so the 360 set above gives way to it.
    m_pList->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_pList->horizontalHeader()->setStretchLastSection(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_pPrint);
    buttons->addWidget(m_pClose);
    buttons->addWidget(m_pHelp);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(numbers);
    layout->addWidget(new QLabel("Detailed info about added and deleted parameters:", this));
    layout->addWidget(m_pList, 1);
    layout->addLayout(buttons);

    m_pToolTip->AddToolWithDescription(m_pPrint, ToQString(LoadString(IDS_TOOLTIP_PRINT_DATA)), false, 0);
    m_pToolTip->AddToolWithDescription(m_pClose, ToQString(LoadString(IDS_TOOLTIP_CLOSE_DIALOG)), true,
                                       IDB_TOOLTIP_CLOSE);
    m_pToolTip->AddToolWithDescription(m_pHelp, ToQString(LoadString(IDS_TOOLTIP_DIALOG_HELP)), true,
                                       IDB_TOOLTIP_HELP);
    // Set once, since the rows do not change while the dialog is open.
    m_pPrint->setEnabled(!m_Info.rows.empty());
    m_pClose->setDefault(true);
    connect(m_pPrint, &QPushButton::clicked, this, &CDlgConvertInfo::OnPrint);
    // Close ends the dialog as rejected, just as Esc does, so the result tells the caller nothing.
    connect(m_pClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_pHelp, &QPushButton::clicked, this, [&app] { CProgramHelp::Show(app); });
    resize(760, 480);
}

QString CDlgConvertInfo::GetRowToolTip(int row) const
{
    // With five rows, both -1 and 5 give an empty text.
    if (row < 0 || row >= static_cast<int>(m_Info.rows.size()))
        return {};
    const dt_lc_item_data& item = m_Info.rows[static_cast<std::size_t>(row)].item;
    return ToQString(
        ConvertInfo::GetRowTooltip(item, m_App.GetConvertInfoItem({item.path, item.value, item.set})));
}

std::vector<dt_print_data> CDlgConvertInfo::GetPrintLines() const
{
    return ConvertInfo::GetPrintLines(m_Converter, m_Info);
}

void CDlgConvertInfo::OnPrint()
{
    // The lines are built anew at each press from the rows the table was made of. The print dialog
    // is a local object, which exec keeps in use until the user has closed it.
    CDlgPrintLines print(m_App.GetOemResources().GetApplicationName(), GetPrintLines(),
                         LoadString(IDS_PRINT_EXPORT_FILE), this);
    print.exec();
}
