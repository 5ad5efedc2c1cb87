/*
 * The constructor does all the work: it copies the texts of the given rows into a five-column item
 * model, shows that model in a list that cannot be edited, and lays out the note, the list and one
 * OK button. Model and widgets are children of the dialog, so Qt deletes them with it. The rows
 * themselves are neither kept nor changed, so the caller may drop them once the dialog is built.
 */
#include "dialogs/ui/CDlgSwitchgearDifferences.h"

#include "app/ui/CDefaultListCtrl.h"
#include "app/ui/CUiResources.h"
#include "app/ui/UiText.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

#include <QtGui/QStandardItemModel>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

CDlgSwitchgearDifferences::CDlgSwitchgearDifferences(const std::vector<dt_switchgear_row>& rows,
                                                     QWidget* parent)
    : QDialog(parent), m_pList(new CDefaultListCtrl(this)), m_pRows(new QStandardItemModel(0, 5, this))
{
    setObjectName("SwitchgearDifferencesDialog");
    setWindowTitle("Switchgear Differences");
    setWindowIcon(CUiResources::Icon(217));
    m_pList->setObjectName("DifferencesList");
    // The order here must match the order of the five texts taken from a row below, or values land
    // under the wrong heading.
    const std::uint32_t headings[] = {IDS_COLUMN_SWITCHGEAR, IDS_COLUMN_NAME, IDS_COLUMN_TYPE,
                                      IDS_COLUMN_NAME_OLD, IDS_COLUMN_TYPE_OLD};
    for (int column = 0; column < 5; ++column)
        m_pRows->setHorizontalHeaderItem(column, new QStandardItem(ToQString(LoadString(headings[column]))));
    for (const dt_switchgear_row& row : rows)
    {
        QList<QStandardItem*> items;
        for (const std::string* text : {&row.number, &row.name, &row.type, &row.oldName, &row.oldType})
            items.append(new QStandardItem(ToQString(*text)));
        // The model takes over the items with this call, so nothing here deletes them.
        m_pRows->appendRow(items);
    }
    // The view has columns only once the model is attached, so the widths have to be set after
    // this.
    m_pList->setModel(m_pRows);
    m_pList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pList->setShowGrid(true);
    m_pList->verticalHeader()->hide();
    const int widths[] = {40, 70, 210, 70, 210};
    for (int column = 0; column < 5; ++column)
        m_pList->setColumnWidth(column, widths[column]);
    m_pList->resizeColumnsToContents();

    auto* icon = new QLabel(this);
    icon->setPixmap(CUiResources::Icon(IDI_READ_ONLY).pixmap(32, 32));
    auto* note = new QHBoxLayout;
    note->addWidget(icon);
    // The stretch of 1 gives the text all the width the icon leaves over.
    note->addWidget(
        new QLabel("If this Single-line is applied, then at least one Switchgear changes its Type.\n"
                   "Detailed Differences, see list below.",
                   this),
        1);
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("OkButton");
    ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    // Equal stretches on both sides keep the button in the middle.
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(note);
    layout->addWidget(new QLabel("Switchgear Differences:", this));
    // The list follows the width only; the rest of a taller dialog lies above the button.
    m_pList->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pList->setFixedHeight(170);
    layout->addWidget(m_pList);
    layout->addStretch(1);
    layout->addLayout(buttons);
    resize(680, 300);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}
