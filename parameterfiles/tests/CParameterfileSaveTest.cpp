// Saving parameter data: the questions before a save, Save As with its version choice and the
// conversion question, the container writers (new, copy, in place, for the command line), the
// companion entries they take, and a failed write that leaves the old file and the unsaved changes.
#include "parameterfiles/CParameterfileUtilities.h"

#include "ServiceFixture.h"
#include "containers/CParameterContainer.h"
#include "platform/ZipArchive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{

using namespace ServiceFixture;

// The tests compare these texts whole, so a changed word, blank or line break in a question fails
// them. The old-format question breaks its lines with \r\n, the others with \n.
const std::string QUESTION_IMPLAUSIBLE =
    "Warning!\nAt least one parameter is implausible. Please resolve this problem "
    "before saving.\n\nDo you want so save this implausible data nevertheless?";
const std::string QUESTION_OLD_FORMAT =
    "Current parameter file is in an old format.\r\nIt will be saved in a new file "
    "format.\r\n\r\nSave file with the new format?";
const std::string QUESTION_SEND =
    "Modified parameter settings will be written to a file.\n\nSend the modification "
    "also to the device?";
const std::string QUESTION_CONVERT =
    "A different version type was selected!\n\nShall the \"KSR-F400\" parameter data "
    "be converted\nfrom version \"1.20\" to version \"1.21\" ?";

// The text of a container entry; "<none>" when the container has no such entry.
std::string Entry(const std::filesystem::path& path, const std::string& name)
{
    // The two markers keep three results apart: a file that does not open as an archive, an
    // archive from which the entry cannot be read, and an entry that is there but empty, which
    // gives an empty text. The MasterICD checks depend on that last difference.
    CZipArchive archive;
    if (!archive.Open(path))
        return "<no archive>";
    std::string text;
    return archive.ExtractByName(name, text) == CZipArchive::ReadResult::ok ? text : "<none>";
}

class CParameterfileSaveTest : public CServiceTest
{
protected:
    // Version 1.21 is installed next to the sample model 1.20, which gives Save As a second
    // version to offer and a target to convert to.
    void SetUp() override
    {
        CServiceTest::SetUp();
        InstallSampleModel();
        WriteFile(m_Models / "KSR-F400_V1.21.dm", Sample("devicemodels/KSR-F400_V1.21.dm"));
        WriteFile(m_Models / "KSR-F400_V1.21.dm_L_DEU", Sample("devicemodels/KSR-F400_V1.21.dm_L_DEU"));
    }

    // Messages and host calls from opening are cleared at the end, so a test sees just what its
    // own save causes.
    std::filesystem::path OpenContainer(const dt_container_parts& parts = {})
    {
        const std::filesystem::path file = Path("Feeder.KsnPara");
        WriteContainer(file, ParameterText(), parts);
        EXPECT_TRUE(m_Service.CreateAndOpenFile(file));
        m_Messages.Clear();
        m_Host.m_Calls.clear();
        return std::filesystem::canonical(file);
    }

    // Answers the save dialog with the path and the filter entry.
    void ChooseInSaveDialog(const std::filesystem::path& path, int filterIndex = 0)
    {
        // The paths are answers waiting for the next dialog; a dialog that finds none counts as
        // cancelled. Filter entries count from 1, so with the sample data 1 is version 1.20 and 2
        // is version 1.21.
        m_Host.m_DialogPaths.push_back(path.string());
        m_Host.m_DialogFilterIndex = filterIndex;
    }

    std::string ParameterValue(const std::filesystem::path& file, const std::string& path,
                               const std::string& set = "0")
    {
        CDataModelToHMI model;
        std::string device;
        EXPECT_EQ(model.LoadParameterFile(Entry(file, "Parameter"), device).code,
                  LoadCode::document_of_device);
        // The set number is an attribute of the parent element, so the condition goes in before
        // the last slash: /root/MDM/Prot_I1/Set/I1_Delay with set 2 becomes
        // /root/MDM/Prot_I1/Set[@setNo='2']/I1_Delay. A path that matches nothing gives an empty
        // text.
        const std::size_t slash = path.rfind('/');
        const std::string query = path.substr(0, slash) + "[@setNo='" + set + "']" + path.substr(slash);
        return model.GetParameterRoot().select_node(query.c_str()).node().text().get();
    }
};

// Answering no leaves the file as it was, byte for byte; yes saves after the one question; a
// silent run saves without asking, although the data is still implausible.
TEST_F(CParameterfileSaveTest, ImplausibleDataIsSavedOnlyWhenTheUserSaysSoOrRunsSilent)
{
    const std::filesystem::path file = OpenContainer();
    const std::string before = ReadFile(file);
    m_Host.m_Implausible = true;
    m_Messages.QueueAnswer(MessageAnswer::no);
    EXPECT_FALSE(m_Service.SaveFile(false));
    EXPECT_EQ(m_Messages.Texts(), std::vector<std::string>{QUESTION_IMPLAUSIBLE});
    EXPECT_EQ(m_Messages.Messages()[0].buttons, MessageButtons::yes_no);
    EXPECT_EQ(ReadFile(file), before);

    m_Messages.Clear();
    m_Messages.QueueAnswer(MessageAnswer::yes);
    EXPECT_TRUE(m_Service.SaveFile(false));
    EXPECT_EQ(m_Messages.Texts(), std::vector<std::string>{QUESTION_IMPLAUSIBLE});

    m_Messages.Clear();
    m_Host.m_Silent = true;
    EXPECT_TRUE(m_Service.SaveFile(false));
    EXPECT_TRUE(m_Messages.Texts().empty());
}

TEST_F(CParameterfileSaveTest, AnOldFormatFileBecomesAContainerUnderItsOwnName)
{
    // The plain file holds just the parameter text, without a container around it. Declining the
    // question leaves that text as it was; accepting it turns the same path into a container, and
    // the question does not come again.
    const std::filesystem::path file = WritePlainFile("Old.KsnPara", ParameterText());
    ASSERT_TRUE(m_Service.CreateAndOpenFile(file));
    m_Messages.QueueAnswer(MessageAnswer::no);
    EXPECT_FALSE(m_Service.SaveFile(false));
    EXPECT_EQ(m_Messages.Texts(), std::vector<std::string>{QUESTION_OLD_FORMAT});
    EXPECT_EQ(ReadFile(file), ParameterText());

    m_Messages.Clear();
    m_Messages.QueueAnswer(MessageAnswer::yes);
    ASSERT_TRUE(m_Service.SaveFile(false));
    EXPECT_TRUE(m_Service.IsContainer(file));
    // The model, variant and companions of the repository's model file.
    EXPECT_EQ(Entry(file, "DeviceModel"), SampleModel());
    EXPECT_EQ(Entry(file, "DeviceModel_l_deu"), GermanTexts());
    EXPECT_EQ(Entry(file, "MasterICD"), "");
    EXPECT_EQ(Entry(file, "SLVP"), "<none>");
    m_Messages.Clear();
    EXPECT_TRUE(m_Service.SaveFile(false));
    EXPECT_TRUE(m_Messages.Texts().empty());
    CParameterContainer container;
    EXPECT_TRUE(container.Open(file));
}

TEST_F(CParameterfileSaveTest, ModifiedDeviceDataAsksWhetherToSendItToo)
{
    ASSERT_TRUE(m_Service.NewParameterData("1.20", "KSR-F400", true, {}));
    const std::filesystem::path file = Path("Received.KsnPara");
    ChooseInSaveDialog(file);
    // This first save gives the data its file. Origin and connection are set afterwards, so that
    // the loop meets the send question and no file dialog.
    ASSERT_TRUE(m_Service.SaveFile(false));
    m_Host.m_DataOrigin = 1;
    m_Host.m_Connected = true;
    struct Case
    {
        MessageAnswer answer;
        bool saved;
        bool sent;
    };
    // Cancel stops the save and the data stays modified. Yes and no both write the file; the
    // answer decides whether the transfer to the device is called as well.
    for (const Case c : {Case{MessageAnswer::cancel, false, false}, Case{MessageAnswer::yes, true, true},
                         Case{MessageAnswer::no, true, false}})
    {
        SCOPED_TRACE(AnswerName(c.answer));
        m_Messages.Clear();
        m_Host.m_Calls.clear();
        // A successful save resets the flag, so it has to be set again in each round to bring up
        // the question.
        m_Host.m_Modified = true;
        m_Messages.QueueAnswer(c.answer);
        EXPECT_EQ(m_Service.SaveFile(false), c.saved);
        ASSERT_EQ(m_Messages.Texts(), std::vector<std::string>{QUESTION_SEND});
        EXPECT_EQ(m_Messages.Messages()[0].buttons, MessageButtons::yes_no_cancel);
        EXPECT_EQ(m_Messages.Messages()[0].icon, MessageIcon::question);
        EXPECT_EQ(m_Host.Called("TransferParametersToDevice 3"), c.sent);
        EXPECT_EQ(m_Host.m_Modified, !c.saved);
    }
    // The transfer itself saves without asking again.
    m_Messages.Clear();
    m_Host.m_Modified = true;
    // The argument true is what differs from the loop: the data is just as modified and the device
    // just as connected, yet no question comes.
    EXPECT_TRUE(m_Service.SaveFile(true));
    EXPECT_TRUE(m_Messages.Texts().empty());
}

TEST_F(CParameterfileSaveTest, NewDataGoesThroughSaveAsWithTheVersionsItCanBeSavedAs)
{
    ASSERT_TRUE(m_Service.NewParameterData("1.20", "KSR-F400", true, {}));
    m_Host.m_DataOrigin = 1;
    m_Host.m_SerialNumber = "4711";
    // Cancelled: nothing changes.
    EXPECT_FALSE(m_Service.SaveFile(false));
    // No path was queued, so the dialog ended as cancelled, but it was recorded and can be
    // examined. It has one filter entry for each version and none for all files, and index 1
    // preselects the current version 1.20.
    ASSERT_EQ(m_Host.m_Dialogs.size(), 1u);
    const dt_file_dialog& dialog = m_Host.m_Dialogs[0];
    EXPECT_EQ(dialog.filter,
              "Kestrion Parameter KSR-F400 1.20 (*.KsnPara)|*.KsnPara|Kestrion Parameter KSR-F400 1.21 "
              "(*.KsnPara)|*.KsnPara||");
    EXPECT_EQ(dialog.filterIndex, 1);
    EXPECT_EQ(dialog.defaultExtension, "KsnPara");
    // The proposed name joins the device type, the version with its dot turned into an underscore,
    // and the serial number: 1.20 and 4711 give KSR-F400_V1_20__SN4711.
    EXPECT_EQ(dialog.initialPath, "KSR-F400_V1_20__SN4711");
    EXPECT_TRUE(dialog.overwritePrompt);
    EXPECT_TRUE(m_Service.IsNewDocument());

    const std::filesystem::path file = Path("KSR-F400_V1_20__SN4711.KsnPara");
    ChooseInSaveDialog(file);
    m_Host.m_Modified = true;
    ASSERT_TRUE(m_Service.SaveFile(false));
    EXPECT_TRUE(m_Messages.Texts().empty());
    EXPECT_FALSE(m_Service.IsNewDocument());
    EXPECT_EQ(m_Service.GetTitle(), file.filename().string());
    EXPECT_EQ(m_Service.GetFilePath(), file);
    EXPECT_EQ(m_Host.m_FrameTitle, file.filename().string());
    EXPECT_EQ(m_Host.m_RecentFiles, std::vector<std::string>{file.string()});
    EXPECT_FALSE(m_Host.m_Modified);
    EXPECT_TRUE(m_Host.Called("ReloadListViews"));
    EXPECT_TRUE(m_Host.Called("ClearTreeItemMarks"));
    EXPECT_EQ(m_Service.GetModel()->GetParameterOrigin(), 1u);
    // Back at zero, so each wait indication begun during the save was ended again.
    EXPECT_EQ(m_Host.m_WaitDepth, 0);
    CParameterContainer container;
    ASSERT_TRUE(container.Open(file));
    std::string text;
    EXPECT_TRUE(container.GetDeviceModel(text));
    EXPECT_EQ(text, SampleModel());
}

TEST_F(CParameterfileSaveTest, SaveAsAnotherVersionAsksWhetherToConvert)
{
    const std::filesystem::path source = OpenContainer();
    // No: the data is saved as it is under the chosen name.
    const std::filesystem::path unconverted = Path("Unconverted.KsnPara");
    // Entry 2 is version 1.21, which differs from the loaded 1.20 and so brings up the conversion
    // question. Answering no still saves, but the file keeps the 1.20 model although the other
    // entry was chosen.
    ChooseInSaveDialog(unconverted, 2);
    m_Messages.QueueAnswer(MessageAnswer::no);
    ASSERT_TRUE(m_Service.SaveFileAs());
    EXPECT_EQ(m_Messages.Texts(), std::vector<std::string>{QUESTION_CONVERT});
    EXPECT_EQ(m_Messages.Messages()[0].buttons, MessageButtons::yes_no);
    EXPECT_EQ(Entry(unconverted, "DeviceModel"), SampleModel());
    EXPECT_FALSE(m_Host.Called("ShowConvertResult"));

    // The current version: no question.
    m_Messages.Clear();
    const std::filesystem::path same = Path("Same.KsnPara");
    ChooseInSaveDialog(same, 1);
    ASSERT_TRUE(m_Service.SaveFileAs());
    EXPECT_TRUE(m_Messages.Texts().empty());

    // Yes: converted and saved with the new model, taking the source's page along.
    m_Messages.Clear();
    const std::filesystem::path converted = Path("Converted.KsnPara");
    ChooseInSaveDialog(converted, 2);
    m_Messages.QueueAnswer(MessageAnswer::yes);
    ASSERT_TRUE(m_Service.SaveFileAs());
    EXPECT_EQ(m_Messages.Texts(), std::vector<std::string>{QUESTION_CONVERT});
    EXPECT_TRUE(m_Host.Called("ShowConvertResult"));
    // The model and its German texts must both come from version 1.21, while the parameter value
    // checked below has to survive the conversion.
    EXPECT_EQ(Entry(converted, "DeviceModel"), Sample("devicemodels/KSR-F400_V1.21.dm"));
    EXPECT_EQ(Entry(converted, "DeviceModel_l_deu"), Sample("devicemodels/KSR-F400_V1.21.dm_L_DEU"));
    // The 1.21 model file has no page of its own: the source's edited page goes along all the same.
    EXPECT_EQ(Entry(converted, "SLVP"), SamplePage());
    EXPECT_EQ(ParameterValue(converted, "/root/MDM/Device/General/SubstationName"), "Substation");
    EXPECT_FALSE(m_Service.IsNewDocument());
    EXPECT_EQ(m_Service.GetFilePath(), converted);
    EXPECT_EQ(ReadFile(source).empty(), false);
}

TEST_F(CParameterfileSaveTest, SaveAsOfAPlainFileWithoutAnInstalledModelIsRefused)
{
    const std::filesystem::path file = WritePlainFile("Old.KsnPara", ParameterText());
    ASSERT_TRUE(m_Service.CreateAndOpenFile(file));
    // The file is open already, so the models disappear between opening and saving. A plain file
    // carries no model of its own, and without an installed one the refusal comes before a dialog
    // is shown.
    for (const char* name : {"KSR-F400_V1.20.dm", "KSR-F400_V1.21.dm"})
        std::filesystem::remove(m_Models / name);
    EXPECT_FALSE(m_Service.SaveFileAs());
    EXPECT_EQ(m_Messages.Texts(),
              std::vector<std::string>{"No valid device model found for the selected Parameter "
                                       "file\nDevicetype: \"KSR-F400\"\nDeviceversion: \"1.20\""});
    EXPECT_TRUE(m_Host.m_Dialogs.empty());
}

TEST_F(CParameterfileSaveTest, AFailedSaveLeavesTheOldFileAndTheUnsavedChanges)
{
    const std::filesystem::path file = OpenContainer();
    const std::string before = ReadFile(file);
    // Listed before the failure, so that a temporary file or a half-written container left behind
    // would be noticed.
    const std::vector<std::string> names = FolderNames(Folder());
    const std::string delay = "/root/MDM/Prot_I1/Set/I1_Delay";
    ASSERT_TRUE(m_Service.GetModel()->SetParameter("9.50", delay + "/", "2", "", ""));
    m_Host.m_Modified = true;
    // Counted after the change, so that a save which drops the change records before the file is
    // really written would be caught.
    const std::size_t records = m_Service.GetModel()->GetValueList().size();
    ASSERT_GT(records, 0u);
    {
        // The limit holds as long as this object lives. The inner block ends it, so the retry
        // below can write the same data.
        const CFileSizeLimit limit(4096);
        EXPECT_FALSE(m_Service.SaveFile(false));
    }
    EXPECT_EQ(m_Messages.Texts(), std::vector<std::string>{"Can not save the file!"});
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_EQ(FolderNames(Folder()), names);
    EXPECT_TRUE(m_Host.m_Modified);
    dt_parameter_info descriptor;
    ASSERT_TRUE(m_Service.GetModel()->GetParameter(delay, true, descriptor, "2", ""));
    EXPECT_TRUE(descriptor.changed);
    EXPECT_EQ(m_Service.GetModel()->GetValueList().size(), records);

    // Without the limit the same save succeeds and writes the change.
    m_Messages.Clear();
    ASSERT_TRUE(m_Service.SaveFile(false));
    EXPECT_EQ(ParameterValue(file, delay, "2"), "9.50");
    EXPECT_FALSE(m_Host.m_Modified);

    // A container that no longer opens: its own message, then the save's; the file stays.
    m_Messages.Clear();
    // The bytes start like a zip archive but form none. The save must stop at the container it
    // cannot open and not put a new file over it.
    WriteFile(file, "PK broken");
    EXPECT_FALSE(m_Service.SaveFile(false));
    ASSERT_EQ(m_Messages.Texts().size(), 2u);
    EXPECT_EQ(m_Messages.Texts()[0].rfind("Internal Error from ParameterContainer!", 0), 0u);
    EXPECT_EQ(m_Messages.Texts()[1], "Can not save the file!");
    EXPECT_EQ(ReadFile(file), "PK broken");
}

TEST_F(CParameterfileSaveTest, AConvertedSaveAsThatCannotWriteSaysSoAndStaysUnsaved)
{
    OpenContainer();
    const std::filesystem::path converted = Path("Converted.KsnPara");
    ChooseInSaveDialog(converted, 2);
    m_Messages.QueueAnswer(MessageAnswer::yes);
    {
        // The conversion is done in memory before the write fails. The data is 1.21 by then and
        // belongs to no file, so it becomes an untitled new document instead of keeping the name
        // of the 1.20 file.
        const CFileSizeLimit limit(4096);
        EXPECT_FALSE(m_Service.SaveFileAs());
    }
    // The first message is the conversion question, the second reports the failure and says that
    // the conversion itself took place.
    ASSERT_EQ(m_Messages.Texts().size(), 2u);
    EXPECT_EQ(m_Messages.Texts()[1], "Can not save the file!\n\nThe parameter data was converted to version "
                                     "\"1.21\" and is not saved yet.");
    EXPECT_FALSE(std::filesystem::exists(converted));
    EXPECT_TRUE(m_Service.IsNewDocument());
    EXPECT_EQ(m_Service.GetTitle(), "Untitled");
    // The next save still knows it is new data.
    m_Messages.Clear();
    // After the conversion entry 1 stands for 1.21, no longer for 1.20; the model in the written
    // file confirms it.
    ChooseInSaveDialog(converted, 1);
    EXPECT_TRUE(m_Service.SaveFile(false));
    EXPECT_EQ(Entry(converted, "DeviceModel"), Sample("devicemodels/KSR-F400_V1.21.dm"));
}

TEST_F(CParameterfileSaveTest, AnEditedPageIsWrittenByEveryKindOfSave)
{
    // New data from a model file without a page of its own.
    ASSERT_TRUE(m_Service.NewParameterData("1.20", "KSR-F400", false, {}));
    m_Service.SetEditedSLVP("C:/Pages/Edited.slvp", SamplePage());
    const std::filesystem::path file = Path("New.KsnPara");
    ChooseInSaveDialog(file);
    ASSERT_TRUE(m_Service.SaveFile(false));
    EXPECT_EQ(Entry(file, "SLVP"), SamplePage());
    // The page name in the metadata is the file name without folder and extension:
    // C:/Pages/Edited.slvp gives Edited.
    EXPECT_NE(Entry(file, "MetaData").find("nameSLVP=\"Edited\""), std::string::npos);

    // In place: the page is replaced and no longer counts as edited.
    ASSERT_TRUE(m_Service.CreateAndOpenFile(file));
    std::string page = SamplePage();
    // The 8 is the length of "Feeder 1". The changed page differs from the one already in the
    // file, so the check below can tell whether it was replaced.
    page.replace(page.find("Feeder 1"), 8, "Feeder 2");
    m_Service.SetEditedSLVP("Second.slvp", page);
    ASSERT_TRUE(m_Service.SaveFile(false));
    EXPECT_EQ(Entry(file, "SLVP"), page);
    EXPECT_FALSE(m_Service.IsSLVPEdited());

    // A copy takes the edited page instead of the container's.
    m_Service.SetEditedSLVP("Third.slvp", SamplePage());
    // The container holds the second page by now, so finding the sample page in the copy shows
    // that the edited one was taken.
    const std::filesystem::path copy = Path("Copy.KsnPara");
    ChooseInSaveDialog(copy, 1);
    ASSERT_TRUE(m_Service.SaveFileAs());
    EXPECT_EQ(Entry(copy, "SLVP"), SamplePage());
    EXPECT_FALSE(m_Service.IsSLVPEdited());
    EXPECT_TRUE(m_Messages.Texts().empty());
}

TEST_F(CParameterfileSaveTest, TheMasterICDEntryFollowsTheModelsIEC61850Module)
{
    // With the module: a new container from a model file without one gets an empty entry.
    ASSERT_TRUE(m_Service.NewParameterData("1.20", "KSR-F400", false, {}));
    const std::filesystem::path withModule = Path("WithModule.KsnPara");
    ChooseInSaveDialog(withModule);
    ASSERT_TRUE(m_Service.SaveFile(false));
    EXPECT_EQ(Entry(withModule, "MasterICD"), "");
    // A copy of a container without one gets none.
    const std::filesystem::path copy = Path("Copy.KsnPara");
    ChooseInSaveDialog(copy, 1);
    ASSERT_TRUE(m_Service.SaveFileAs());
    EXPECT_EQ(Entry(copy, "MasterICD"), "<none>");

    // Without the module: never an entry.
    const std::filesystem::path small = m_Models / "KSR-T100_V1.00.dm";
    WriteFile(small, ModelFixture::Checksummed(ModelFixture::MODEL));
    // The model file is passed explicitly here, where the calls above leave the path empty and
    // have the service find the model by device type and version.
    ASSERT_TRUE(m_Service.NewParameterData("1.00", "KSR-T100", false, small));
    const std::filesystem::path without = Path("Without.KsnPara");
    ChooseInSaveDialog(without);
    ASSERT_TRUE(m_Service.SaveFile(false));
    EXPECT_EQ(Entry(without, "MasterICD"), "<none>");
    EXPECT_TRUE(m_Messages.Texts().empty());
}

TEST_F(CParameterfileSaveTest, TheBatchWriterStoresTheGivenTextWithoutAMessage)
{
    ASSERT_TRUE(m_Service.NewParameterData("1.20", "KSR-F400", false, {}));
    // The generator attribute marks this text, so the comparison below shows that it is stored as
    // passed and not rebuilt from the model.
    const std::string text = ParameterText(RootAttribute("generator", "Batch"));
    const std::filesystem::path file = Path("Batch.KsnPara");
    ASSERT_TRUE(m_Service.WriteParameterFile(file, text, "Batch, 2.0", "20260101 08:00:00"));
    EXPECT_EQ(Entry(file, "Parameter"), text);
    // The generator and creation time in the metadata come from the arguments, not from the
    // generator named in the parameter text.
    EXPECT_NE(Entry(file, "MetaData").find("generator=\"Batch, 2.0\" created=\"20260101 08:00:00\""),
              std::string::npos);
    // With the parent folder missing, the failure is reported by the result alone. The document
    // also stays new after the successful write: writing this way does not give it a file.
    EXPECT_FALSE(m_Service.WriteParameterFile(Folder() / "missing" / "Batch.KsnPara", text, "Batch", "x"));
    EXPECT_TRUE(m_Messages.Texts().empty());
    EXPECT_TRUE(m_Service.IsNewDocument());
}

} // namespace
