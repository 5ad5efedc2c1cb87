/*
 * Fills a combo box with the device models of one family and keeps the picture below in step with
 * the choice. The constructor asks the sheet's logic for the models once and stores them in
 * m_Models. From then on the combo's index doubles as the index into that vector, which is how
 * GetSelection turns the current item back into a model for the picture and for the sheet's OK.
 */
#include "dialogs/ui/CDlgDeviceFamily_Page.h"

#include "app/ui/CUiResources.h"
#include "app/ui/UiText.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

CDlgDeviceFamily_Page::CDlgDeviceFamily_Page(FamilyPage page, const CDeviceFamilySheetLogic& logic,
                                             const QString& familyName, QWidget* parent)
    : QWidget(parent), m_Page(page), m_pGroup(new QGroupBox(this)), m_pDeviceType(new QComboBox(m_pGroup)),
      m_pPicture(new QLabel(m_pGroup))
{
    setObjectName(QString("FamilyPage%1").arg(static_cast<int>(page)));
    m_pDeviceType->setObjectName("DeviceTypeCombo");
    m_pPicture->setObjectName("DevicePicture");
    m_pGroup->setTitle(ToQString(LoadString(IDS_DEVICE_FAMILY_GROUP)).replace("%s", familyName));
    m_pDeviceType->setToolTip(ToQString(LoadString(IDS_TIP_SELECT_DEVICE_TYPE)));
    m_pDeviceType->setMinimumWidth(300);
    m_pPicture->setAlignment(Qt::AlignCenter);
    m_pPicture->setMinimumSize(320, 180);
    m_pPicture->setFrameShape(QFrame::StyledPanel);

    auto* group = new QVBoxLayout(m_pGroup);
    group->addWidget(new QLabel("Select the Device Type from the list below:", m_pGroup));
    group->addWidget(m_pDeviceType);
    group->addWidget(m_pPicture, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pGroup);

    if (logic.ListPageModels(page, m_Models))
    {
        // Item n must stay the text of m_Models[n]: sorting the combo or inserting an extra item
        // would make GetSelection return a different model.
        for (const std::string& text : CDeviceFamilySheetLogic::GetItemTexts(m_Models))
            m_pDeviceType->addItem(ToQString(text));
        m_pDeviceType->setCurrentIndex(logic.GetStartIndex(m_Models));
    }
    // Called by hand because the signal is connected only afterwards, so filling the combo loads
    // no pictures on the way to the start index.
    OnSelchangeDeviceType();
    connect(m_pDeviceType, &QComboBox::currentIndexChanged, this, [this] { OnSelchangeDeviceType(); });
}

bool CDlgDeviceFamily_Page::GetSelection(dt_device_model_file& selection) const
{
    const int index = m_pDeviceType->currentIndex();
    // An empty combo reports index -1; selection is then left untouched.
    if (index < 0 || index >= static_cast<int>(m_Models.size()))
        return false;
    selection = m_Models[static_cast<std::size_t>(index)];
    return true;
}

void CDlgDeviceFamily_Page::OnSelchangeDeviceType()
{
    dt_device_model_file selection;
    if (!GetSelection(selection))
    {
        m_pPicture->clear();
        return;
    }
    // A missing picture leaves the control empty.
    const QPixmap picture = CUiResources::Bitmap(CDeviceFamilySheetLogic::GetPictureId(m_Page, selection));
    if (picture.isNull())
        m_pPicture->clear();
    else
        m_pPicture->setPixmap(picture);
}
