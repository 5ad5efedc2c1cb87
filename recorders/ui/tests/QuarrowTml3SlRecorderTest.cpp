// Quarrow's disturbance list over the older line end to end: the program connected through the
// older-line gateway to the simulated relay on a pseudo-terminal, the sample's recorder node
// listing the relay's records, Receive saving the record the gateway downloaded (natively a .dsb
// file read back by dsb_reader.py, on Modbus the relay's .cfg and .dat files as they are),
// Receive All into a folder, and Delete.
#include "RecordersUiTestSupport.h"
#include "platform/StringIds.h"

#include <QtWidgets/QFileDialog>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{

class QuarrowTml3SlRecorderTest : public RecorderFrameTest
{
protected:
    void TearDown() override
    {
        m_Line.StopWatching();
        RecorderFrameTest::TearDown();
        m_Line.Stop();
    }

    // The sample in the repository's "TML3SL" folder, its recorder INI, the relay with records
    // 3 and 4 on COM5, the program connected and the model received.
    void ConnectOverOlderLine(bool modbus)
    {
        m_Modbus = modbus;
        const std::filesystem::path models =
            Folder() / "data" / "Vantrel Vok" / "Kestrion" / "DeviceModels" / "TML3SL";
        const std::filesystem::path samples =
            std::filesystem::path(KESTRION_SOURCE_DIR) / "samples/olderline";
        std::filesystem::create_directories(models);
        std::filesystem::copy_file(samples / "MTR312_V0012.34FF.07.DeCon",
                                   models / "MTR312_V0012.34FF.07.DeCon");
        std::filesystem::create_directories(Folder() / "tmp");
        std::filesystem::create_directories(Folder() / "dump");
        m_Environment.Set("TMP", (Folder() / "tmp").string());
        CRegistryChanges changes;
        changes.SetDword("Software\\Vok\\Kestrion\\Omnivel\\Settings", "Tml3SlProxyPort",
                         static_cast<std::uint32_t>(FreeLoopbackPort()));
        changes.SetDword("Software\\Vok\\Kestrion\\Omnivel\\Settings", "TML3SL ModbusUsed", modbus ? 1 : 0);
        ASSERT_TRUE(CRegistryHive::User().Commit(changes, nullptr));
        std::vector<std::string> options = {"--max-seconds",
                                            "110",
                                            "--records",
                                            "3,4",
                                            "--analog",
                                            "1,2,5",
                                            "--record-dump",
                                            (Folder() / "dump").string(),
                                            "--quiet",
                                            "--object=1:66=c800",
                                            "--object=1:68=0000",
                                            "--object=1:70=0100"};
        if (modbus)
            options.push_back("--modbus");
        ASSERT_NO_FATAL_FAILURE(m_Line.Start(m_Environment, "legacy_device_sim.py", options));
        ASSERT_TRUE(Start({"/Tml3SlConnection:5"}));
        // The recorder INI files lie in the device-model folder the program hands the gateway.
        m_Ini = m_App->GetParameterfileUtilities().GetDeviceModelFolderForType("TML3SL") /
                "DisturbanceRecorderIni";
        std::filesystem::create_directories(m_Ini);
        std::filesystem::copy_file(samples / "DisturbanceRecorderIni/MTR312.INI", m_Ini / "MTR312.INI");
        Command(ID_RECEIVE_PARAMETER);
        ASSERT_NE(m_App->GetModel(), nullptr);
        ASSERT_TRUE(m_App->IsConnected());
        m_Messages.Clear();
    }

    // Receive from the list's context menu on the first row, saved as name (no viewer shown);
    // the record number of that row.
    std::string ReceiveFirstRow(const std::filesystem::path& saved)
    {
        DoubleClick(FindItem({"Recorder", "Disturbance recorder"}));
        EXPECT_NE(ActiveList(), nullptr);
        if (ActiveList() == nullptr)
            return {};
        CDeviceDataListCtrl& control = ActiveList()->GetListCtrl();
        const std::vector<std::string> numbers = ColumnTexts(control.GetList(), 0);
        EXPECT_EQ(numbers.size(), 2u);
        if (numbers.empty())
            return {};
        control.SelectRow(0);
        QMenu menu;
        EXPECT_TRUE(control.FillContextMenu(menu, 0));
        QAction* receive = menu.defaultAction();
        EXPECT_NE(receive, nullptr);
        if (receive == nullptr)
            return {};
        CModalScript script;
        script.OnDialog<QFileDialog>([&](QFileDialog& dialog)
                                     { ChooseFile(dialog, QString::fromStdString(saved.string())); });
        m_Messages.QueueAnswer(MessageAnswer::yes);
        m_Messages.QueueAnswer(MessageAnswer::no);
        m_Templates->GetActiveFrame()->OnCommand(receive->data().toUInt());
        QApplication::processEvents();
        EXPECT_TRUE(script.Done());
        m_Shown = m_Messages.Texts();
        SaveShot(*m_Templates->GetActiveFrame(),
                 m_Modbus ? "quarrow_tml3sl_disturbance_list_modbus" : "quarrow_tml3sl_disturbance_list");
        return numbers.front();
    }

    CLinePeer m_Line;
    bool m_Modbus = false;
    std::filesystem::path m_Ini;
    std::vector<std::string> m_Shown; // the messages of the receive
};

} // namespace

TEST_F(QuarrowTml3SlRecorderTest, ReceiveSavesTheDsbFileTheGatewayDownloaded)
{
    ASSERT_NO_FATAL_FAILURE(ConnectOverOlderLine(false));
    const std::filesystem::path saved = Folder() / "record one.DSB";
    const std::string record = ReceiveFirstRow(saved);
    ASSERT_FALSE(record.empty());
    ASSERT_TRUE(std::filesystem::exists(saved)) << saved;
    // The receive question and the offer to show the record, nothing else.
    ASSERT_EQ(m_Shown.size(), 2u) << m_Shown.back();
    EXPECT_EQ(m_Shown[0].rfind("Do you want to receive Disturbance Record No. " + record, 0), 0u)
        << m_Shown[0];
    CPeerProcess reader("dsb_reader.py",
                        {saved.string(), "--asc", (m_Ini / "disturb.asc").string(), "--expect",
                         (Folder() / "dump" / ("rec" + record + ".json")).string()});
    const std::string output = reader.ReadAll(std::chrono::seconds(30));
    EXPECT_EQ(reader.Wait(std::chrono::seconds(10)), 0) << output;
    EXPECT_NE(output.find("DONE 0"), std::string::npos) << output;
    // The temporary record file was moved, not copied.
    for (const auto& entry : std::filesystem::directory_iterator(Folder() / "tmp"))
        EXPECT_NE(entry.path().extension(), ".dsb") << entry.path();
}

TEST_F(QuarrowTml3SlRecorderTest, ReceiveOnAModbusLineSavesTheRelaysComtradeFiles)
{
    ASSERT_NO_FATAL_FAILURE(ConnectOverOlderLine(true));
    const std::filesystem::path saved = Folder() / "record.CFG";
    const std::string record = ReceiveFirstRow(saved);
    ASSERT_FALSE(record.empty());
    // The older line's Modbus map has no clock: the list says so when it reads the device time.
    ASSERT_EQ(m_Shown.size(), 3u);
    EXPECT_NE(m_Shown[0].find("Could not read the device time!"), std::string::npos) << m_Shown[0];
    const std::filesystem::path dump = Folder() / "dump" / ("rec" + record);
    EXPECT_EQ(ReadFile(saved), ReadFile(dump.string() + ".cfg"));
    EXPECT_EQ(ReadFile(Folder() / "record.dat"), ReadFile(dump.string() + ".dat"));
    EXPECT_FALSE(ReadFile(Folder() / "record.dat").empty());
}

// The older line deletes its records all at once and without an access password: Delete of one
// row from the list's menu asks, No keeps the records, Yes leaves the list empty.
TEST_F(QuarrowTml3SlRecorderTest, DeleteFromTheMenuRemovesEveryRecordOfTheRelay)
{
    ASSERT_NO_FATAL_FAILURE(ConnectOverOlderLine(false));
    DoubleClick(FindItem({"Recorder", "Disturbance recorder"}));
    ASSERT_NE(ActiveList(), nullptr);
    CDeviceDataListCtrl& control = ActiveList()->GetListCtrl();
    ASSERT_EQ(control.GetList().GetRowCount(), 2);
    const struct
    {
        MessageAnswer answer;
        int rowsAfter;
    } cases[] = {{MessageAnswer::no, 2}, {MessageAnswer::yes, 0}};
    for (const auto& each : cases)
    {
        SCOPED_TRACE(each.rowsAfter);
        control.SelectRow(0);
        QMenu menu;
        ASSERT_TRUE(control.FillContextMenu(menu, 0));
        QAction* remove = nullptr;
        for (QAction* action : menu.actions())
            if (action->data().toUInt() == ID_DELETE_DISTURBANCE_RECORDER)
                remove = action;
        ASSERT_NE(remove, nullptr);
        m_Messages.Clear();
        m_Messages.QueueAnswer(each.answer);
        m_Templates->GetActiveFrame()->OnCommand(remove->data().toUInt());
        QApplication::processEvents();
        ASSERT_EQ(m_Messages.Texts().size(), 1u) << m_Messages.Texts().back();
        EXPECT_EQ(control.GetList().GetRowCount(), each.rowsAfter);
    }
}

// Receive All into a folder: every record of the relay downloaded and saved under its built name,
// each a .dsb file the independent reader takes.
TEST_F(QuarrowTml3SlRecorderTest, ReceiveAllSavesEveryRecordIntoTheFolder)
{
    ASSERT_NO_FATAL_FAILURE(ConnectOverOlderLine(false));
    const std::filesystem::path records = Folder() / "records";
    std::filesystem::create_directories(records);
    DoubleClick(FindItem({"Recorder", "Disturbance recorder"}));
    ASSERT_NE(ActiveList(), nullptr);
    CDeviceDataListCtrl& control = ActiveList()->GetListCtrl();
    ASSERT_EQ(control.GetList().GetRowCount(), 2);
    QMenu menu;
    ASSERT_TRUE(control.FillContextMenu(menu, 0));
    QAction* receiveAll = nullptr;
    for (QAction* action : menu.actions())
        if (action->data().toUInt() == ID_RECEIVE_ALL_DISTURBANCE_RECORDER)
            receiveAll = action;
    ASSERT_NE(receiveAll, nullptr);
    CModalScript script;
    script.OnDialog<QFileDialog>(
        [&](QFileDialog& dialog)
        {
            dialog.setDirectory(QString::fromStdString(records.string()));
            ChooseFile(dialog, QString::fromStdString(records.string()));
        });
    // Not shown in the desktop's file manager.
    m_Messages.QueueAnswer(MessageAnswer::no);
    m_Templates->GetActiveFrame()->OnCommand(receiveAll->data().toUInt());
    QApplication::processEvents();
    EXPECT_TRUE(script.Done());
    std::vector<std::filesystem::path> saved;
    for (const auto& entry : std::filesystem::directory_iterator(records))
        saved.push_back(entry.path());
    ASSERT_EQ(saved.size(), 2u);
    for (const std::filesystem::path& file : saved)
    {
        SCOPED_TRACE(file.string());
        EXPECT_EQ(file.extension(), ".DSB");
        CPeerProcess reader("dsb_reader.py", {file.string()});
        const std::string output = reader.ReadAll(std::chrono::seconds(30));
        EXPECT_EQ(reader.Wait(std::chrono::seconds(10)), 0) << output;
        EXPECT_NE(output.find("DONE 0"), std::string::npos) << output;
    }
}
