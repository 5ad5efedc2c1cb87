#include "viewer/ui/CAboutDlg.h"

#include "app/CVersionInfo.h"
#include "viewer/COemBranding.h"
#include "viewer/ValueText.h"
#include "viewer/ViewerStringIds.h"
#include "viewer/ui/CViewerImages.h"
#include "viewer/ui/ViewerUiText.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace Viewer;

CAboutDlg::CAboutDlg(const COemBranding& branding, bool releasedInstallation,
                     const std::filesystem::path& programFile, QWidget* parent)
    : QDialog(parent)
{
    setObjectName("CAboutDlg");
    setWindowTitle(Text(IDS_ABOUT_TITLE));
    const QIcon icon = CViewerImages::ProgramIcon(branding.GetIcon());
    setWindowIcon(icon);

    m_Icon.setPixmap(icon.pixmap(48, 48));
    QFont nameFont = m_Name.font();
    nameFont.setBold(true);
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.4);
    m_Name.setFont(nameFont);
    m_Name.setText(ToQString(branding.GetApplicationName()));
    m_Release.setText(ToQString(ViewerText::Fill(LoadString(IDS_RELEASE_BUILD), {RELEASE, BUILD})));
    // Read-only and without a frame the edit looks like a label, but its text can still be
    // selected and copied.
    m_Release.setReadOnly(true);
    m_Release.setFrame(false);
    m_Release.setMinimumWidth(220);
    m_Copyright.setText(ToQString(CVersionInfo().GetLegalText(programFile)));
    m_Copyright.setWordWrap(true);
    m_Logo.setPixmap(CViewerImages::Logo(branding.GetLogo(), releasedInstallation));

    // The layout makes the member widgets children of the dialog. They are destroyed before the
    // QDialog part and leave its child list then, so Qt does not delete them again.
    auto* layout = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    top->addWidget(&m_Icon, 0, 0, 3, 1, Qt::AlignTop);
    top->addWidget(&m_Name, 0, 1);
    top->addWidget(&m_Release, 1, 1);
    top->addWidget(&m_Copyright, 2, 1);
    top->setColumnStretch(1, 1);
    top->setHorizontalSpacing(16);
    layout->addLayout(top);
    layout->addWidget(&m_Logo, 0, Qt::AlignCenter);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    buttons->button(QDialogButtonBox::Ok)->setText(Text(IDS_OK));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}
