/*
 * Lets the user pick a device family in a side bar and a model on that family's page, then hands
 * both to the logic, which creates the new parameter data. The constructor builds one page per
 * offered family and appends it to m_Pages, the stack and the side bar in the same step, so one
 * index addresses all three. A row change runs through OnSetActive, which shows the page, reloads
 * its picture and sets the OK button; OnOk reads the model back from the active page.
 */
#include "dialogs/ui/CDlgDeviceFamily_PropSheet.h"

#include "app/COmnivelApp.h"
#include "app/ui/CCustomToolTipCtrl.h"
#include "app/ui/CUiResources.h"
#include "app/ui/UiText.h"
#include "dialogs/ui/CDlgDeviceFamily_Page.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace
{

// The side bar's icons: 200 x 100 pictures shown at half their size.
constexpr QSize ICON_SIZE(100, 50);
// The program's own picture of the newer family, where no OEM library brings its icon.
constexpr std::uint32_t IDB_KSN_FAMILY = 612;

// An icon number of 0 in the page info marks the family whose picture depends on the OEM library.
// Bytes that give no picture yield a null pixmap, and the program's own bitmap takes over.
QIcon PageIcon(const COmnivelApp& app, const dt_family_page_info& info)
{
    if (info.icon != 0)
        return CUiResources::Icon(info.icon);
    // The newer family's icon is the application's, from the OEM library when one is loaded.
    const QPixmap oem = CUiResources::FromBytes(app.GetOemResources().m_hIconMain);
    return oem.isNull() ? QIcon(CUiResources::Bitmap(IDB_KSN_FAMILY)) : QIcon(oem);
}

} // namespace

CDlgDeviceFamily_PropSheet::CDlgDeviceFamily_PropSheet(COmnivelApp& app, CNewFileHost& host, QWidget* parent)
    : QDialog(parent), m_Logic(host, app.GetSettings().GetRecentDeviceModelFile()),
      m_pToolTip(new CCustomToolTipCtrl(this)), m_pSideBar(new QListWidget(this)),
      m_pStack(new QStackedWidget(this)), m_pOk(new QPushButton("OK", this)),
      m_pCancel(new QPushButton("Cancel", this)), m_pHelp(new QPushButton("Help", this))
{
    setObjectName("DeviceFamilySheet");
    setWindowTitle(ToQString(LoadString(IDS_NEW_FILE_SHEET_CAPTION)));
    m_pSideBar->setObjectName("FamilyBar");
    m_pOk->setObjectName("OkButton");
    m_pCancel->setObjectName("CancelButton");
    m_pHelp->setObjectName("HelpButton");
    m_pSideBar->setViewMode(QListView::IconMode);
    m_pSideBar->setFlow(QListView::TopToBottom);
    m_pSideBar->setWrapping(false);
    m_pSideBar->setMovement(QListView::Static);
    m_pSideBar->setIconSize(ICON_SIZE);
    m_pSideBar->setSpacing(4);
    m_pSideBar->setFixedWidth(ICON_SIZE.width() + 56);
    m_pSideBar->setWordWrap(true);
    m_pSideBar->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    const std::string familyName = app.GetOemResources().m_strProductFamily;
    for (const FamilyPage page : m_Logic.GetOfferedPages())
    {
        const dt_family_page_info& info = CDeviceFamilySheetLogic::GetPageInfo(page);
        // The newer family's page carries the application's product family name.
        const QString name =
            page == FamilyPage::ksn && !familyName.empty() ? ToQString(familyName) : QString(info.caption);
        // The page fills its combo inside its constructor, before the connection below exists, so
        // UpdateOkButton does not run while pages are still being added. The three containers must
        // grow together: a page skipped in one of them would shift every later index.
        auto* widget = new CDlgDeviceFamily_Page(page, m_Logic, name, m_pStack);
        m_Pages.push_back(widget);
        m_pStack->addWidget(widget);
        auto* item = new QListWidgetItem(PageIcon(app, info), name, m_pSideBar);
        item->setTextAlignment(Qt::AlignHCenter);
        // 100 + 40 by 50 + 40 gives items of 140 x 90, which leaves room for the caption under the
        // icon; the bar is 100 + 56 = 156 wide, 16 more than an item.
        item->setSizeHint(QSize(ICON_SIZE.width() + 40, ICON_SIZE.height() + 40));
        connect(widget->GetDeviceTypeCombo(), &QComboBox::currentIndexChanged, this,
                [this] { UpdateOkButton(); });
    }

    m_pToolTip->AddDialogButtons(m_pOk, IDS_TIP_CREATE_NEW_FILE, m_pCancel, m_pHelp);
    auto* pages = new QHBoxLayout;
    pages->addWidget(m_pSideBar);
    pages->addWidget(m_pStack, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_pOk);
    buttons->addWidget(m_pCancel);
    buttons->addWidget(m_pHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(pages, 1);
    layout->addLayout(buttons);
    m_pOk->setDefault(true);
    resize(560, 470);

    connect(m_pSideBar, &QListWidget::currentRowChanged, this, &CDlgDeviceFamily_PropSheet::OnSetActive);
    connect(m_pOk, &QPushButton::clicked, this, &CDlgDeviceFamily_PropSheet::OnOk);
    connect(m_pCancel, &QPushButton::clicked, this, &QDialog::reject);

    std::vector<FamilyPage> offered = m_Logic.GetOfferedPages();
    m_pSideBar->setCurrentRow(m_Logic.GetStartPage(offered));
    // The explicit call brings the stack and the OK button in line even if setCurrentRow changed
    // nothing and so sent no signal. With no offered pages the row is -1 and OnSetActive returns
    // at once.
    OnSetActive(m_pSideBar->currentRow());
}

CDlgDeviceFamily_Page* CDlgDeviceFamily_PropSheet::GetActivePage() const
{
    const int index = m_pStack->currentIndex();
    return index >= 0 && index < static_cast<int>(m_Pages.size()) ? m_Pages[static_cast<std::size_t>(index)]
                                                                  : nullptr;
}

void CDlgDeviceFamily_PropSheet::OnSetActive(int index)
{
    if (index < 0 || index >= static_cast<int>(m_Pages.size()))
        return;
    m_pStack->setCurrentIndex(index);
    m_Pages[static_cast<std::size_t>(index)]->OnSelchangeDeviceType();
    UpdateOkButton();
}

// Judges the active page, whichever combo sent the signal. A family without models gets both its
// combo and OK disabled, so switching pages has to call this again.
void CDlgDeviceFamily_PropSheet::UpdateOkButton()
{
    CDlgDeviceFamily_Page* page = GetActivePage();
    const bool models = page != nullptr && page->GetDeviceTypeCombo()->count() > 0;
    m_pOk->setEnabled(models);
    if (page != nullptr)
        page->GetDeviceTypeCombo()->setEnabled(models);
}

// Closes the sheet only when Apply reports success; otherwise the page and its selected model stay
// as they are for another try. Without an active page or a current model nothing reaches Apply.
void CDlgDeviceFamily_PropSheet::OnOk()
{
    CDlgDeviceFamily_Page* page = GetActivePage();
    dt_device_model_file selection;
    if (page == nullptr || !page->GetSelection(selection))
        return;
    // The configuration dialog that a family may open runs without the wait cursor.
    if (m_Logic.Apply(page->GetPage(), selection))
        accept();
}
