// The connected-device selection: the icons and tooltips of its entries by mode and by the kind of
// the last parameter transfer, the picture of the selected entry, OK with the selection and
// Cancel giving -1, and the frame's hook that shows it.
#include "UiTestSupport.h"
#include "app/ui/CDlgSelectConnectedDevice.h"
#include "connection/CSelectConnectedDeviceList.h"
#include "platform/StringIds.h"

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

namespace
{

using DeviceCommunicationUty::CSelectConnectedDeviceList;

// Gives these tests a suite of their own over FrameTest. SetUp only builds the application and its
// frame, so each test calls Start() before it makes a dialog, which takes both of them.
class SelectConnectedDeviceTest : public FrameTest
{
};

// Builds a fresh list and dialog for each row of the table and reads the icon numbers back from
// the entries' Qt::UserRole data.
TEST_F(SelectConnectedDeviceTest, IconsByModeAndTransferKind)
{
    ASSERT_TRUE(Start());
    struct Case
    {
        int mode;
        int transferKind;
        std::vector<std::uint32_t> icons;
        std::uint32_t picture;
        const char* tooltip;
    };
    // The local-or-remote mode expects a different icon for each entry, such as 528 and 529, while
    // the bus scan repeats the first of the pair. Kind 7 is in neither of the other groups and
    // must fall back to the icon and tooltip of kind 0.
    const Case cases[] = {
        {CSelectConnectedDeviceList::MODE_LOCAL_OR_REMOTE,
         0,
         {528, 529},
         525,
         "Receive Data from the Device"},
        {CSelectConnectedDeviceList::MODE_LOCAL_OR_REMOTE, 1, {532, 533}, 525, "Transfer ALL Parameters"},
        {CSelectConnectedDeviceList::MODE_LOCAL_OR_REMOTE, 2, {530, 531}, 525, "Transfer only modified"},
        {CSelectConnectedDeviceList::MODE_BUS_SCAN, 1, {532, 532}, 481, "Transfer ALL Parameters"},
        {CSelectConnectedDeviceList::MODE_BUS_SCAN, 7, {528, 528}, 481, "Receive Data from the Device"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.mode) + "/" + std::to_string(c.transferKind));
        CSelectConnectedDeviceList list(c.mode, c.transferKind);
        list.AddDevice("Local device", "KSR-F400");
        list.AddDevice("Remote device", "KSR-F400");
        CDlgSelectConnectedDevice dialog(*m_App, list, m_Frame.get());
        std::vector<std::uint32_t> icons;
        for (int i = 0; i < dialog.GetList()->count(); ++i)
            icons.push_back(dialog.GetList()->item(i)->data(Qt::UserRole).toUInt());
        EXPECT_EQ(icons, c.icons);
        // The number alone does not show that an image was found for it, so the icon itself is
        // checked too.
        EXPECT_FALSE(dialog.GetList()->item(0)->icon().isNull());
        EXPECT_TRUE(dialog.GetList()->item(1)->toolTip().contains(c.tooltip));
        // The first entry is selected without a click, which is why OK is enabled at once.
        EXPECT_EQ(dialog.GetList()->currentRow(), 0);
        EXPECT_TRUE(dialog.GetOkButton()->isEnabled());
        EXPECT_EQ(dialog.GetPictureId(), c.picture);
        EXPECT_FALSE(dialog.GetPicture()->pixmap().isNull());
        // One case is enough to show that the picture follows the selection: moving from row 0 to
        // row 1 turns 525 into 526.
        if (c.mode == CSelectConnectedDeviceList::MODE_LOCAL_OR_REMOTE && c.transferKind == 1)
        {
            dialog.show();
            dialog.GetList()->setCurrentRow(1);
            EXPECT_EQ(dialog.GetPictureId(), 526u);
            SaveShot(dialog, "select_connected_device");
        }
    }
}

TEST_F(SelectConnectedDeviceTest, OkTakesTheSelectionCancelLeavesMinusOne)
{
    ASSERT_TRUE(Start());
    CSelectConnectedDeviceList empty(CSelectConnectedDeviceList::MODE_BUS_SCAN, 0);
    {
        CDlgSelectConnectedDevice dialog(*m_App, empty, m_Frame.get());
        EXPECT_FALSE(dialog.GetOkButton()->isEnabled());
        // A click on the disabled button would do nothing, so accept() is called directly. Without
        // a selected row the index must stay -1.
        dialog.accept();
        EXPECT_EQ(empty.selectedIndex, -1);
    }
    // Through the frame's hook, as the connect path asks: Cancel, then OK on the second entry.
    CSelectConnectedDeviceList list(CSelectConnectedDeviceList::MODE_LOCAL_OR_REMOTE, 0);
    list.AddDevice("Local device", "KSR-F400");
    list.AddDevice("Remote device", "KSR-F400");
    CModalScript script;
    // The answer is set up before the hook is called, because the hook returns only with the
    // dialog's result.
    script.OnDialog<CDlgSelectConnectedDevice>([](CDlgSelectConnectedDevice& dialog) { dialog.reject(); });
    // Row 0 is preselected, so a result of 0 here would mean that Cancel had taken the selection.
    EXPECT_EQ(m_Frame->SelectConnectedDevice(list), -1);
    script.OnDialog<CDlgSelectConnectedDevice>(
        [](CDlgSelectConnectedDevice& dialog)
        {
            // Row 1 differs from the preselected row, so the result proves that OK reads the
            // current selection.
            dialog.GetList()->setCurrentRow(1);
            QTest::mouseClick(dialog.GetOkButton(), Qt::LeftButton);
        });
    EXPECT_EQ(m_Frame->SelectConnectedDevice(list), 1);
    EXPECT_TRUE(script.Done());
}

} // namespace
