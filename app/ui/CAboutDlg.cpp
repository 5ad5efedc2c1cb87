/*
 * Builds the whole program information dialog in its constructor. Images and name come from the
 * OEM resources with the program's own images as the fallback, the release line and legal text
 * from constants and the program file's version record. All of it is read once, so later changes
 * do not reach an open dialog. The dialog owns its widgets as their parent, but keeps a reference
 * to the application, which must outlive it.
 */
#include "app/ui/CAboutDlg.h"

#include "app/CMainFrameTexts.h"
#include "app/COmnivelApp.h"
#include "app/CVersionInfo.h"
#include "app/ui/CCustomToolTipCtrl.h"
#include "app/ui/CProgramHelp.h"
#include "app/ui/CUiResources.h"
#include "app/ui/UiText.h"
#include "platform/ProgramPaths.h"
#include "platform/ResourceTable.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

CAboutDlg::CAboutDlg(COmnivelApp& app, QWidget* parent)
    : QDialog(parent), m_pToolTip(new CCustomToolTipCtrl(this)), m_pIcon(new QLabel(this)),
      m_pPicture(new QLabel(this)), m_pName(new QLabel(this)), m_pRelease(new QLineEdit(this)),
      m_pLegal(new QLabel(this)), m_pOk(new QPushButton("OK", this)),
      m_pHelp(new QPushButton("&Software Service...", this))
{
    setObjectName("AboutDialog");
    setWindowTitle("Program Information");

    // The OEM's icon and picture, else the program's own.
    const COemResources& oem = app.GetOemResources();
    QPixmap icon = CUiResources::FromBytes(oem.m_hIconMain);
    if (icon.isNull())
        icon = CUiResources::Icon(IDI_MAINFRAME).pixmap(48, 48);
    m_pIcon->setPixmap(icon);
    QPixmap picture = CUiResources::FromBytes(oem.m_Logo);
    // Without an OEM picture, the kind of installation decides which of the program's two logos is
    // shown.
    if (picture.isNull())
        picture = CUiResources::Bitmap(app.IsReleasedInstallation() ? IDB_LOGO_RELEASED : IDB_LOGO);
    m_pPicture->setPixmap(picture);

    m_pName->setText(ToQString(oem.GetApplicationName()));
    QFont bold = m_pName->font();
    bold.setBold(true);
    // Scales the current size, so a 10 point font becomes 13 points.
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    m_pName->setFont(bold);
    const std::string fileVersion = CVersionInfo().GetFileVersion(ProgramFile());
    m_pRelease->setText(ToQString(CMainFrameTexts::MakeReleaseLine(RELEASE_TEXT, BUILD_TEXT, fileVersion)));
    // A read-only edit field, unlike a label by default, lets the user select and copy the release
    // text.
    m_pRelease->setReadOnly(true);
    m_pLegal->setText(ToQString(CVersionInfo().GetLegalText(ProgramFile())));
    m_pLegal->setWordWrap(true);

    m_pToolTip->AddToolWithDescription(m_pOk, ToQString(LoadString(IDS_TOOLTIP_CLOSE_DIALOG)), true, 0);
    m_pToolTip->AddToolWithDescription(m_pHelp, ToQString(LoadString(IDS_TOOLTIP_DIALOG_HELP)), true, 0);

    // The inner layouts are made without a parent; adding them to the dialog's layout below hands
    // over their ownership.
    auto* text = new QVBoxLayout;
    text->addWidget(m_pName);
    text->addWidget(m_pRelease);
    text->addWidget(m_pLegal);
    text->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(m_pIcon, 0, Qt::AlignTop);
    top->addLayout(text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_pHelp);
    buttons->addStretch(1);
    buttons->addWidget(m_pOk);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_pPicture, 0, Qt::AlignHCenter);
    layout->addLayout(buttons);

    m_pOk->setDefault(true);
    connect(m_pOk, &QPushButton::clicked, this, &QDialog::accept);
    // With the dialog as context, the connection ends when the dialog is destroyed.
    connect(m_pHelp, &QPushButton::clicked, this, [&app] { CProgramHelp::Show(app); });
}
