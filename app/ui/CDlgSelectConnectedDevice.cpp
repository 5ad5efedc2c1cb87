/*
 * Lets the user pick one entry of a prepared device list. Rows are built in the list's own order,
 * so a row number serves directly as the selection index for the OK state, the picture and the
 * result. A change of row updates the button and the picture; accepting passes the row back to the
 * list object before the dialog closes.
 */
#include "app/ui/CDlgSelectConnectedDevice.h"

#include "app/COmnivelApp.h"
#include "app/ui/CCustomToolTipCtrl.h"
#include "app/ui/CProgramHelp.h"
#include "app/ui/CUiResources.h"
#include "app/ui/UiText.h"
#include "connection/CSelectConnectedDeviceList.h"
#include "datamodel/CDeviceData.h"
#include "platform/StringIds.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

CDlgSelectConnectedDevice::CDlgSelectConnectedDevice(COmnivelApp& app,
                                                     DeviceCommunicationUty::CSelectConnectedDeviceList& list,
                                                     QWidget* parent)
    : QDialog(parent), m_App(app), m_Entries(list), m_pToolTip(new CCustomToolTipCtrl(this)),
      m_pList(new QListWidget(this)), m_pPicture(new QLabel(this)), m_pOk(new QPushButton("OK", this)),
      m_pCancel(new QPushButton("Cancel", this)), m_pHelp(new QPushButton("Help", this))
{
    setObjectName("SelectConnectedDeviceDialog");
    setWindowTitle("Select Connected Device");
    m_pToolTip->AddDialogButtons(m_pOk, IDS_TOOLTIP_APPLY_AND_CLOSE, m_pCancel, m_pHelp);
    m_pList->setIconSize(QSize(16, 16));
    m_pList->setMinimumWidth(260);
    m_pPicture->setFixedSize(160, 120);
    m_pPicture->setAlignment(Qt::AlignCenter);
    m_pPicture->setFrameShape(QFrame::StyledPanel);
    for (const auto& item : list.GetItems())
    {
        auto* row = new QListWidgetItem(CUiResources::Icon(item.icon), ToQString(item.label));
        row->setData(Qt::UserRole, item.icon);
        row->setToolTip(CCustomToolTipCtrl::ToRichText(
            {ToQString(item.tooltipTitle), ToQString(item.tooltipDescription), 0}));
        m_pList->addItem(row);
    }
    auto* content = new QHBoxLayout;
    content->addWidget(m_pList, 1);
    content->addWidget(m_pPicture, 0, Qt::AlignTop);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_pOk);
    buttons->addWidget(m_pCancel);
    buttons->addWidget(m_pHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Select the connected Device from the list below:", this));
    layout->addLayout(content, 1);
    layout->addLayout(buttons);
    m_pOk->setDefault(true);
    m_pOk->setEnabled(false);
    connect(m_pOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_pCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_pHelp, &QPushButton::clicked, this,
            [this] { CProgramHelp::Show(m_App, m_Entries.GetHelpContext()); });
    // Connected before the initial row is set below, so that this first selection already updates
    // OK and the picture.
    connect(m_pList, &QListWidget::currentRowChanged, this, &CDlgSelectConnectedDevice::OnSelectionChanged);
    connect(m_pList, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    // A negative value means no preselection; OK then stays off until a row becomes current.
    if (list.GetInitialSelection() >= 0)
        m_pList->setCurrentRow(list.GetInitialSelection());
}

void CDlgSelectConnectedDevice::OnSelectionChanged()
{
    const int selection = m_pList->currentRow();
    m_pOk->setEnabled(m_Entries.IsOkEnabled(selection));
    const std::uint32_t picture = m_Entries.GetPictureId(selection, [](const std::string& key)
                                                         { return CDeviceData::GetDevicePictureId(key); });
    // With 0 there is no picture for this selection; the one shown before stays, and m_nPictureId
    // keeps matching it.
    if (picture == 0)
        return;
    m_nPictureId = picture;
    const QPixmap bitmap = CUiResources::Bitmap(picture);
    // Scaled into 152 x 112, the label less 8 each way: a 304 x 112 bitmap becomes 152 x 56. A
    // null bitmap clears the label.
    m_pPicture->setPixmap(bitmap.isNull() ? QPixmap()
                                          : bitmap.scaled(m_pPicture->size() - QSize(8, 8),
                                                          Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// A double click arrives here directly, without passing through the OK button, so the button's
// state is checked again and nothing happens when it is off. The selection must reach the list
// before QDialog::accept ends the dialog for the caller.
void CDlgSelectConnectedDevice::accept()
{
    if (!m_pOk->isEnabled())
        return;
    m_Entries.Accept(m_pList->currentRow());
    QDialog::accept();
}
