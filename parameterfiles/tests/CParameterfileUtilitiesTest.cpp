// The parameter-file service: opening containers and plain parameter documents, the syntax check,
// the missing-model questions, reading a model from the device into the repository, new
// parameter data and the companion data, with the application and the device scripted by fakes
// and every message recorded.
#include "parameterfiles/CParameterfileUtilities.h"

#include "ServiceFixture.h"
#include "containers/CDeviceContainer.h"
#include "datamodel/ZlibHelpers.h"
#include "parameterfiles/FileNames.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace
{

using namespace ServiceFixture;

using CParameterfileUtilitiesTest = CServiceTest;

// The open is checked from three sides: the getters of the service, the calls the device fake
// recorded, and the title, path, recent file and document text handed to the host fake. A part
// that came from somewhere other than the container would show up in at least one of them.
TEST_F(CParameterfileUtilitiesTest, AContainerOpensWithEverythingFromItselfAndNothingFromTheRepository)
{
    // The repository folder cannot even be listed: a container must not need it.
    std::filesystem::remove_all(m_Models);
    // The folder has to be removed first, because a regular file cannot be written over a
    // directory. Afterwards the path still exists but cannot be iterated, so a lookup in the
    // repository would fail instead of merely finding nothing.
    WriteFile(m_Models, "not a folder");
    const std::filesystem::path file = Path("Feeder.KsnPara");
    WriteContainer(file, ParameterText());

    // ASSERT rather than EXPECT, since the checks below dereference the model and would crash the
    // test run if the open had failed.
    ASSERT_TRUE(m_Service.CreateAndOpenFile(file));
    // The streamed text is evaluated only when the expectation fails, that is when the list is not
    // empty, so front() is not called on an empty list.
    EXPECT_TRUE(m_Messages.Texts().empty()) << m_Messages.Texts().front();
    ASSERT_TRUE(m_Service.IsDeviceModelLoaded());
    EXPECT_TRUE(m_Service.GetModel()->HasParameterDocument());
    EXPECT_TRUE(m_Service.GetModel()->HasLanguageModel());
    EXPECT_TRUE(m_Service.IsContainerFile());
    EXPECT_TRUE(m_Service.GetDeviceModelFile().empty());
    EXPECT_FALSE(m_Service.IsSingleLineInvalid());
    // Comparing with a list of one element also proves that the access control went to the device
    // exactly once.
    EXPECT_EQ(m_Device.m_LoadedAccessControl, std::vector<std::string>{SampleAccessControl()});
    EXPECT_TRUE(m_Device.Called("ResetAccessControl"));
    // The ICD read below therefore comes out of the container and not from the device.
    EXPECT_FALSE(m_Device.Called("GetMasterICD compressed"));
    std::string icd;
    EXPECT_TRUE(m_Service.GetMasterICD(icd));
    EXPECT_EQ(icd, MASTER_ICD);
    std::string name;
    std::string page;
    ASSERT_TRUE(m_Service.GetSLVP(name, page));
    EXPECT_EQ(name, "KSR-F400_Feeder");
    EXPECT_EQ(page, SamplePage());

    // The service reports the resolved path, so the expected value is made canonical too. This
    // needs the file to exist already, and it keeps the test independent of symbolic links in the
    // temporary folder.
    const std::string fullPath = std::filesystem::canonical(file).string();
    EXPECT_EQ(m_Service.GetTitle(), "Feeder.KsnPara");
    EXPECT_EQ(m_Service.GetFilePath(), fullPath);
    EXPECT_EQ(m_Host.m_FrameTitle, "Feeder.KsnPara");
    EXPECT_EQ(m_Host.m_RecentFiles, std::vector<std::string>{fullPath});
    EXPECT_EQ(m_Host.m_DataOrigin, 2);
    EXPECT_EQ(m_Host.m_DocumentText, ParameterText());
    EXPECT_FALSE(m_Service.IsNewDocument());
    // The depth must be back at zero, as an unbalanced call would leave the wait cursor on. The
    // maximum above zero proves that it was switched on at some point during the open, which the
    // zero alone would not.
    EXPECT_EQ(m_Host.m_WaitDepth, 0);
    EXPECT_GT(m_Host.m_MaxWaitDepth, 0);

    std::vector<std::pair<std::string, std::string>> entries;
    // A container hands back its own entry names, here with "_l_" and a lower-case code. New data
    // built on a repository model uses "_L_DEU" instead, as the test of the default names expects.
    EXPECT_TRUE(m_Service.GetDeviceModelEntries(entries));
    const std::vector<std::pair<std::string, std::string>> expected{{"DeviceModel", SampleModel()},
                                                                    {"DeviceModel_l_deu", GermanTexts()}};
    EXPECT_EQ(entries, expected);
}

TEST_F(CParameterfileUtilitiesTest, OpeningLeavesTheFileUnmodified)
{
    // The page says Q0 is a circuit breaker; the file still says disconnector. Resolving the page
    // writes the breaker, which is the file's own state and no change of the user's.
    const std::filesystem::path file = Path("Feeder.KsnPara");
    // The lambda changes the parameter document before its text is produced, so the file on disk
    // really holds "disconnector" while the page keeps its breaker. Without this difference the
    // resolving step would have nothing to write.
    WriteContainer(
        file, ParameterText(
                  [](pug::xml_document& document)
                  { document.select_node("//Ctrl_Q0/Settings/Q0_Type").node().text().set("disconnector"); }));
    ASSERT_TRUE(m_Service.CreateAndOpenFile(file));
    EXPECT_EQ(Value("/root/MDM/Ctrl_Q0/Settings/Q0_Type"), "circuitBreaker");
    // An empty value list and an unset changed flag are two separate traces of a change. Both are
    // checked, because a value written while resolving the page could leave either of them behind
    // and make the file look edited.
    EXPECT_TRUE(m_Service.GetModel()->GetValueList().empty());
    dt_parameter_info descriptor;
    ASSERT_TRUE(
        m_Service.GetModel()->GetParameter("/root/MDM/Ctrl_Q0/Settings/Q0_Type", true, descriptor, "0", ""));
    EXPECT_FALSE(descriptor.changed);
    // The checks above would also pass if recording had simply been left switched off after the
    // open. In that case the user's later edits would go unnoticed, so it must be on again.
    EXPECT_TRUE(m_Service.GetModel()->IsRecordingChanges());
}

TEST_F(CParameterfileUtilitiesTest, APlainFileTakesItsModelFromTheRepository)
{
    // The repository now holds the sample model and its language variant, which a plain file needs
    // because it carries nothing but the parameter text.
    InstallSampleModel();
    const std::filesystem::path file = WritePlainFile("Old.KsnPara", ParameterText());
    ASSERT_TRUE(m_Service.CreateAndOpenFile(file));
    EXPECT_TRUE(m_Messages.Texts().empty());
    EXPECT_FALSE(m_Service.IsContainerFile());
    // The name is built from the device type and the version found in the document: "KSR-F400" and
    // "1.20" give "KSR-F400_V1.20.dm".
    EXPECT_EQ(m_Service.GetDeviceModelFile(), m_Models / "KSR-F400_V1.20.dm");
    // The language code "deu" finds the variant written "DEU".
    EXPECT_TRUE(m_Service.GetModel()->HasLanguageModel());
    // The access control is reset although a plain file brings none to load. Without the reset the
    // rules of a previously opened container would stay in force for this file.
    EXPECT_TRUE(m_Device.Called("ResetAccessControl"));
    EXPECT_TRUE(m_Device.m_LoadedAccessControl.empty());
    // Opening disconnected the device, so no master ICD was asked for.
    EXPECT_FALSE(m_Device.Called("GetMasterICD compressed"));
    // The close with its disconnect has to be the first thing the host sees. Everything after it
    // works on the new document and relies on the device being offline.
    EXPECT_EQ(m_Host.m_Calls.front(), "CloseActualDocument disconnect");
    EXPECT_EQ(m_Service.GetModelFamily(), 0);
    EXPECT_EQ(m_Host.m_ProductLine, "");
}

TEST_F(CParameterfileUtilitiesTest, SyntaxVersionsOutsideTwoToSeventeenAreRefused)
{
    InstallSampleModel();
    struct Case
    {
        const char* syntax;
        bool accepted;
        const char* shown;
    };
    // The limits are tried from both sides: 1 and 18 are just outside, 2 and 17 just inside.
    // "3.00005" shows that a fraction is accepted, and "x12" that a text without a leading number
    // counts as 0, which lies below the lower limit and is also the number shown in the message.
    const Case cases[] = {{"1", false, "1"}, {"18", false, "18"},   {"2", true, ""},
                          {"17", true, ""},  {"3.00005", true, ""}, {"x12", false, "0"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.syntax);
        m_Messages.Clear();
        // One fixture serves the whole loop, and an accepted case leaves host calls and a recent
        // file behind. "x12" runs after three accepted cases, so the records are emptied for each
        // pass to let it see its own traces alone.
        m_Host.m_Calls.clear();
        m_Host.m_RecentFiles.clear();
        const std::filesystem::path file =
            WritePlainFile("Syntax.KsnPara", ParameterText(RootAttribute("versionSyntax", c.syntax)));
        ASSERT_EQ(m_Service.CreateAndOpenFile(file), c.accepted);
        if (c.accepted)
        {
            EXPECT_TRUE(m_Messages.Texts().empty());
            continue;
        }
        ExpectFailedOpen(
            {std::string("Not supported parameter file syntax format!\nParameter syntax format of "
                         "selected file: ") +
             c.shown + "\n\nPlease update the application\nwhich supports this syntax format."});
    }
}

TEST_F(CParameterfileUtilitiesTest, ADocumentThatDoesNotLoadWholeFailsTheOpen)
{
    // The model is installed so that a missing model cannot be the reason for a failure. What
    // remains is the document itself.
    InstallSampleModel();
    const std::string good = ParameterText();
    // Another version under the old checksum.
    const std::string damaged =
        ModelFixture::Replace(good, "versionContent=\"1.20\"", "versionContent=\"1.30\"");
    struct Case
    {
        const char* name;
        std::string text;
        std::string failure;
    };
    // Only the checksum case expects a reason after "Failure:". The other texts expect the message
    // to end there, since their failure string is empty. The truncated case cuts the good text in
    // half, so its root element is never closed.
    const Case cases[] = {
        {"wrong checksum", damaged, "Missing or invalid checksum"},
        {"no device",
         ParameterText([](pug::xml_document& d) { d.document_element().remove_attribute("device"); }), ""},
        {"no XML", std::string(200, '<'), ""},
        {"truncated", good.substr(0, good.size() / 2), ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Messages.Clear();
        m_Host.m_Calls.clear();
        const std::filesystem::path file = WritePlainFile("Damaged.KsnPara", c.text);
        EXPECT_FALSE(m_Service.CreateAndOpenFile(file));
        ExpectFailedOpen({"Failure in parameter file:\n'" + file.string() + "'\n\nFailure:\n" + c.failure});
    }
    // An empty file holds no parameter text: no message of the service.
    m_Messages.Clear();
    // An empty file also returns false, but the expected message list is empty. A caller therefore
    // cannot take a failed open to mean that the service has already told the user something.
    EXPECT_FALSE(m_Service.CreateAndOpenFile(WritePlainFile("Empty.KsnPara", "")));
    ExpectFailedOpen({});
}

TEST_F(CParameterfileUtilitiesTest, AFileBeginningWithPKThatIsNoZipFailsWithTheContainersMessage)
{
    InstallSampleModel();
    // These four bytes are the signature that starts a local file header in a ZIP archive. The
    // extension is the same as for a plain document, so the content has to decide which way the
    // file is read.
    const std::filesystem::path file = WritePlainFile("Fake.KsnPara", "PK\x03\x04 this is no archive at all");
    EXPECT_FALSE(m_Service.CreateAndOpenFile(file));
    // The flag is already set although the open failed, because the kind is settled from the first
    // bytes before the archive is read. That is also why the message comes from the container and
    // not from the parameter-file check.
    EXPECT_TRUE(m_Service.IsContainerFile());
    ExpectFailedOpen({"Internal Error from ParameterContainer!\nFile: " + file.string() +
                      "\nError Details: This is not a valid ZIP file!"});
}

TEST_F(CParameterfileUtilitiesTest, ACancelledCloseChangesNothing)
{
    InstallSampleModel();
    // The host answers the close request with no, as it would when the user cancels the prompt for
    // the current document.
    m_Host.m_CloseAnswer = false;
    EXPECT_FALSE(m_Service.CreateAndOpenFile(WritePlainFile("Old.KsnPara", ParameterText())));
    // The exact list shows that nothing follows a refused close: no title, no recent file and no
    // document text reach the host. The file itself is good and its model is installed, so only
    // the refusal can stop the open.
    EXPECT_EQ(m_Host.m_Calls, std::vector<std::string>{"CloseActualDocument disconnect"});
    EXPECT_TRUE(m_Messages.Texts().empty());
    EXPECT_EQ(m_Host.m_WaitDepth, 0);
}

TEST_F(CParameterfileUtilitiesTest, AMissingModelAsksOnlyWhenADownloadIsPossible)
{
    const std::string noModel = "No valid device model found for the selected Parameter file\nDevicetype: "
                                "\"KSR-F400\"\nDeviceversion: \"1.20\"";
    const std::string question =
        "No valid device model found for current Parameter data\nDevicetype: "
        "\"KSR-F400\"\nDeviceversion: \"1.20\"\n\nDownload the device model from the "
        "connected device?";
    struct Case
    {
        const char* name;
        bool connected;
        const char* connectionType;
        bool silent;
        std::string shown;
        MessageButtons buttons;
    };
    // The question needs a device that is connected, a connection of type "LAN" and a host that is
    // not silent; the other rows give the plain notice. A silent Ethernet connection is left out
    // here, because it downloads without asking and has a test of its own. Silence suppresses the
    // question but not the warning.
    const Case cases[] = {
        {"not connected", false, "LAN", false, noModel, MessageButtons::ok},
        {"not connected, silent", false, "LAN", true, noModel, MessageButtons::ok},
        {"Ethernet, declined", true, "LAN", false, question, MessageButtons::yes_no},
        {"older serial line", true, "TML3SL", false, noModel, MessageButtons::ok},
        {"newer serial line", true, "ZU Line (V2)", true, noModel, MessageButtons::ok},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Messages.Clear();
        m_Device.m_Calls.clear();
        m_Host.m_Connected = c.connected;
        m_Host.m_ConnectionType = c.connectionType;
        m_Host.m_Silent = c.silent;
        // The queued answer has to fit the buttons of the expected box: ok for the notice, no for
        // the question. Answering no keeps the Ethernet case from downloading, so all rows can
        // share the check that nothing was transferred.
        m_Messages.QueueAnswer(c.buttons == MessageButtons::ok ? MessageAnswer::ok : MessageAnswer::no);
        EXPECT_FALSE(m_Service.NewParameterData("1.20", "KSR-F400", true, {}));
        ASSERT_EQ(m_Messages.Messages().size(), 1u);
        EXPECT_EQ(m_Messages.Messages()[0].text, c.shown);
        EXPECT_EQ(m_Messages.Messages()[0].buttons, c.buttons);
        EXPECT_EQ(m_Messages.Messages()[0].icon,
                  c.buttons == MessageButtons::ok ? MessageIcon::warning : MessageIcon::question);
        // Even the row with the question must leave the device untouched, so the device is not
        // contacted before the user has agreed. The empty folder below proves that no file is
        // created in advance either.
        EXPECT_TRUE(m_Device.m_Calls.empty());
        EXPECT_TRUE(FolderNames(m_Models).empty());
    }
    // Opening a file disconnects first: a plain file without its model only ever gets the notice.
    m_Messages.Clear();
    m_Host.m_Connected = true;
    m_Host.m_ConnectionType = "LAN";
    m_Host.m_Silent = false;
    // The connection is set up exactly as in the row that asked the question. The different
    // outcome therefore comes from the disconnect at the start of the open, which removes the
    // possibility of a download.
    EXPECT_FALSE(m_Service.CreateAndOpenFile(WritePlainFile("Old.KsnPara", ParameterText())));
    ExpectFailedOpen({noModel});
}

TEST_F(CParameterfileUtilitiesTest, AModelWithoutLanguagesIsDownloadedAsNumberedCompressedFiles)
{
    // A silent download shows no message, which leaves the log as the place where it can be
    // traced. The sink is removed right after the call, so the captured text belongs to this
    // download, while the shared pointer keeps it readable.
    auto log = std::make_shared<CLogCapture>();
    Log::AddSink(log);
    m_Host.m_Connected = true;
    m_Host.m_Silent = true;
    ASSERT_TRUE(m_Service.NewParameterData("1.20", "KSR-F400", true, {}));
    Log::RemoveSink(log);
    const std::filesystem::path first = m_Models / "KSR-F400_V1.20_Download1.dm_c";
    EXPECT_TRUE(m_Messages.Texts().empty());
    EXPECT_EQ(m_Service.GetDeviceModelFile(), first);
    EXPECT_TRUE(m_Device.Called("TransferDeviceModel model compressed"));
    std::string inflated;
    // The model travels compressed and is stored as it arrives, so the ".dm_c" file has to be
    // inflated before it can be compared with the model text.
    ASSERT_TRUE(ZlibInflate(ReadFile(first), inflated));
    EXPECT_EQ(inflated, SampleModel());
    EXPECT_TRUE(log->Contains("INFO"));
    EXPECT_TRUE(log->Contains("without asking (silent) and stored as " + first.string()));
    // New data has no file yet. It is marked as new and called "Untitled" in the service and in
    // the frame, in contrast to an opened file, which shows its own name.
    EXPECT_TRUE(m_Service.IsNewDocument());
    EXPECT_EQ(m_Service.GetTitle(), "Untitled");
    EXPECT_EQ(m_Host.m_FrameTitle, "Untitled");
    EXPECT_EQ(m_Service.GetModel()->GetParameterOrigin(), 2u);

    // Downloads are never replaced: the next one takes the next number, up to the limit.
    EXPECT_EQ(m_Service.MakeDeviceModelFileName(m_Models / "", "1.20", "KSR-F400", false),
              m_Models / "KSR-F400_V1.20_Download2.dm_c");
    // A single byte is enough to occupy the number, since the existence of the file counts and not
    // its content. With numbers 1 and 2 taken and a limit of 2, number 3 is not tried: the result
    // is an empty path and a message telling the user to clear the folder.
    WriteFile(m_Models / "KSR-F400_V1.20_Download2.dm_c", "x");
    m_Host.m_DownloadLimit = 2;
    EXPECT_TRUE(m_Service.MakeDeviceModelFileName(m_Models / "", "1.20", "KSR-F400", false).empty());
    ASSERT_EQ(m_Messages.Texts().size(), 1u);
    EXPECT_EQ(
        m_Messages.Texts()[0],
        "The device model was not read from the device!\nFolder '" + (m_Models / "").string() +
            "' already holds 2 downloaded files of device type \"KSR-F400\" version \"1.20\".\n\nRemove "
            "downloaded files that are no longer needed from this folder.");
    // A container is always the one name, replaced by the next download.
    EXPECT_EQ(m_Service.MakeDeviceModelFileName(m_Models, "1.20", "KSR-F400", true),
              m_Models / "KSR-F400_V1.20.DeCon");
}

TEST_F(CParameterfileUtilitiesTest, AnAnsweredQuestionDownloadsAndAMissingFolderIsShown)
{
    m_Host.m_Connected = true;
    // Without silence the download waits for this answer. The single message counted below is the
    // question itself, so a successful download adds no further box.
    m_Messages.QueueAnswer(MessageAnswer::yes);
    ASSERT_TRUE(m_Service.NewParameterData("1.20", "KSR-F400", true, {}));
    EXPECT_EQ(m_Messages.Texts().size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(m_Models / "KSR-F400_V1.20_Download1.dm_c"));

    m_Messages.Clear();
    // The parent exists but "missing" does not, and the service is expected to report the folder
    // rather than create it.
    m_Host.m_ModelFolder = Folder() / "missing" / "";
    m_Messages.QueueAnswer(MessageAnswer::yes);
    EXPECT_FALSE(m_Service.NewParameterData("1.21", "KSR-F400", true, {}));
    // The first text is the question and the second the warning, which fixes the order: the user
    // is asked first, and the target folder is checked once the answer is yes.
    ASSERT_EQ(m_Messages.Texts().size(), 2u);
    EXPECT_EQ(m_Messages.Texts()[1],
              "Internal Warning!\nFolder '" + m_Host.m_ModelFolder.string() +
                  "' does not exist!\nThis folder is necessary to save a DeviceModel "
                  "file.\n\nReinstall this application or install the required DeviceModel.");
}

TEST_F(CParameterfileUtilitiesTest, ADeviceWithLanguagesGivesADeviceContainerInTheDevicesOrder)
{
    m_Device.m_Models["ENG"] = GermanTexts();
    m_Device.m_Models["FRA"] = GermanTexts();
    // This order is neither alphabetical nor the order in which the models were added above, so
    // the entry names can match it only if the list of the device is followed.
    m_Device.m_Info.InstalledLanguages = {"FRA", "DEU", "ENG"};
    // A version that is not empty tells the service that the device holds such a part. The last
    // section of this test clears this one and expects the page to be left out.
    m_Device.m_Info.SlvpVersion = "1";
    m_Device.m_Info.AccessControlVersion = "2";
    m_Device.m_SlvpName = "Feeder.slvp";
    m_Device.m_SlvpText = SamplePage();
    m_Device.m_AccessControlName = "Access.xml";
    m_Device.m_AccessControlText = SampleAccessControl();
    m_Host.m_Connected = true;
    m_Host.m_Silent = true;
    // A damaged container of the same name does not load and is replaced by the download.
    WriteFile(m_Models / "KSR-F400_V1.20.DeCon", "damaged");

    ASSERT_TRUE(m_Service.NewParameterData("1.20", "KSR-F400", true, {}));
    const std::filesystem::path file = m_Models / "KSR-F400_V1.20.DeCon";
    EXPECT_EQ(m_Service.GetDeviceModelFile(), file);
    // Each language code is turned to lower case for its entry name, for example "FRA" to
    // "DeviceModel_l_fra". The model comes first and "MetaData" last.
    EXPECT_EQ(EntryNames(file), (std::vector<std::string>{"DeviceModel", "DeviceModel_l_fra",
                                                          "DeviceModel_l_deu", "DeviceModel_l_eng", "SLVP",
                                                          "MasterICD", "AccessControlConfig", "MetaData"}));
    CDeviceContainer container;
    // The file is opened again through a separate container object, so the check reads what is on
    // disk and not what the service still holds in memory.
    ASSERT_TRUE(container.Open(file));
    std::string text;
    EXPECT_TRUE(container.GetMasterICD(text));
    EXPECT_EQ(text, MASTER_ICD);
    // The new data takes the page and the access control of the download.
    EXPECT_EQ(m_Device.m_LoadedAccessControl, std::vector<std::string>{SampleAccessControl()});
    EXPECT_FALSE(m_Service.IsSingleLineInvalid());
    // The one message belongs to the damaged file that was tried first. It appears although the
    // host is silent, and it does not stop the download that follows.
    EXPECT_EQ(m_Messages.Texts(), std::vector<std::string>{"Failure in file:\n'" + file.string() +
                                                           "'\n\nFailure:\nInvalid device model!\nAny other "
                                                           "parsing error"});
    // A single name in the folder means that the damaged file was replaced in place and that no
    // temporary or numbered file was left beside it.
    EXPECT_EQ(FolderNames(m_Models), std::vector<std::string>{"KSR-F400_V1.20.DeCon"});

    // Without a page version the device is not asked for one; the download still succeeds.
    m_Device.m_Info.SlvpVersion.clear();
    // The calls of the first download include the request for the page, so they have to go before
    // the absence of that request can mean anything.
    m_Device.m_Calls.clear();
    // The download is called directly with the device information, which skips the search for a
    // model and the question. The new file name keeps the first container out of the comparison.
    ASSERT_TRUE(m_Service.DownloadDeviceModel(m_Models / "KSR-F400_V1.21.DeCon", m_Device.m_Info));
    EXPECT_FALSE(m_Device.Called("GetSLVP"));
    EXPECT_EQ(
        EntryNames(m_Models / "KSR-F400_V1.21.DeCon"),
        (std::vector<std::string>{"DeviceModel", "DeviceModel_l_fra", "DeviceModel_l_deu",
                                  "DeviceModel_l_eng", "MasterICD", "AccessControlConfig", "MetaData"}));
}

TEST_F(CParameterfileUtilitiesTest, AFailedDownloadLeavesNoFileAndSaysWhy)
{
    m_Device.m_Info.InstalledLanguages = {"DEU", "ENG"};
    m_Device.m_Models["ENG"] = GermanTexts();
    const std::filesystem::path file = m_Models / "KSR-F400_V1.20.DeCon";
    const std::filesystem::path kept = m_Models / "KSR-F400_V1.19.DeCon";
    WriteFile(kept, "a complete older download");

    // A transfer that fails: the device connection has said so, nothing more is shown.
    m_Device.m_FailingTransfers = {"ENG"};
    EXPECT_FALSE(m_Service.DownloadDeviceModel(file, m_Device.m_Info));
    EXPECT_TRUE(m_Messages.Texts().empty());
    // A store that fails (the same language twice): shown with the container's reason.
    m_Device.m_FailingTransfers.clear();
    m_Device.m_Info.InstalledLanguages = {"DEU", "DEU"};
    EXPECT_FALSE(m_Service.DownloadDeviceModel(file, m_Device.m_Info));
    ASSERT_EQ(m_Messages.Texts().size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // prefix. The detail after it comes from the container and is not pinned word for word.
    EXPECT_EQ(m_Messages.Texts()[0].rfind("Failure during download of the device model!\nFile: '" +
                                              file.string() + "'\nError Details: ",
                                          0),
              0u);
    // A close that fails: the download is not kept.
    m_Messages.Clear();
    m_Device.m_Info.InstalledLanguages = {"DEU"};
    {
        // The limit is confined to this block, so it no longer applies when the steps below run.
        const CFileSizeLimit limit(4096);
        EXPECT_FALSE(m_Service.DownloadDeviceModel(file, m_Device.m_Info));
    }
    ASSERT_EQ(m_Messages.Texts().size(), 1u);
    EXPECT_EQ(m_Messages.Texts()[0].rfind(
                  "Failure during download of the device model!\nFile: '" + file.string(), 0),
              0u);
    // A master ICD the device does not deliver.
    m_Device.m_MasterICDDelivered = false;
    // This time the target is the name of an existing complete download. A failed attempt must not
    // cost the user the older file, so that file may be replaced only once the new one is
    // finished. The last line compares its content for this reason.
    EXPECT_FALSE(m_Service.DownloadDeviceModel(kept, m_Device.m_Info));

    EXPECT_EQ(FolderNames(m_Models), std::vector<std::string>{"KSR-F400_V1.19.DeCon"});
    EXPECT_EQ(ReadFile(kept), "a complete older download");
}

TEST_F(CParameterfileUtilitiesTest, TheLanguageFallsBackToEnglishAndAFileOpensWithoutEither)
{
    // The model is installed without its language variant, so the file written next is the one
    // variant on offer. It holds the German texts again; what makes it English is its name alone.
    InstallSampleModel(false);
    WriteFile(m_Models / "KSR-F400_V1.20.dm_L_ENG", GermanTexts());
    // No variant exists for "fra", which forces the search on to "ENG".
    m_Host.m_LanguageCode = "fra";
    const std::filesystem::path file = WritePlainFile("Old.KsnPara", ParameterText());
    ASSERT_TRUE(m_Service.CreateAndOpenFile(file));
    EXPECT_TRUE(m_Service.GetModel()->HasLanguageModel());
    EXPECT_EQ(m_Service.GetRepository().GetLanguageText(), GermanTexts());

    // The same file is opened again after the variant is gone. That the language model is now
    // missing also proves that the texts of the previous load were not carried over.
    std::filesystem::remove(m_Models / "KSR-F400_V1.20.dm_L_ENG");
    ASSERT_TRUE(m_Service.CreateAndOpenFile(file));
    EXPECT_FALSE(m_Service.GetModel()->HasLanguageModel());
    EXPECT_TRUE(m_Messages.Texts().empty());

    // A container's own variants, the same way.
    const std::filesystem::path container = Path("English.KsnPara");
    dt_container_parts parts;
    parts.languages = {{"ENG", GermanTexts()}};
    WriteContainer(container, ParameterText(), parts);
    ASSERT_TRUE(m_Service.CreateAndOpenFile(container));
    EXPECT_TRUE(m_Service.GetModel()->HasLanguageModel());
    // The same container path is written again without a language, so the two opens differ in that
    // entry alone.
    parts.languages.clear();
    WriteContainer(container, ParameterText(), parts);
    ASSERT_TRUE(m_Service.CreateAndOpenFile(container));
    EXPECT_FALSE(m_Service.GetModel()->HasLanguageModel());
    EXPECT_TRUE(m_Messages.Texts().empty());
}

// A variant missing beside a plain model is read from the connected device into the repository,
// but only under a code that names a file there: any other code is never asked for and nothing is
// written, even where the device would deliver it and the name would lead out of the folder.
TEST_F(CParameterfileUtilitiesTest, ALanguageVariantIsDownloadedOnlyUnderACodeThatIsAFileName)
{
    InstallSampleModel(false);
    m_Host.m_LanguageCode = "xyz";
    // The file is opened while no variant can be found, which leaves a loaded model without texts.
    // The loop below needs that state, because otherwise the check for a missing language model
    // could not show that a refused code loads nothing.
    ASSERT_TRUE(m_Service.CreateAndOpenFile(WritePlainFile("Old.KsnPara", ParameterText())));
    ASSERT_FALSE(m_Service.GetModel()->HasLanguageModel());
    // With this folder beside the model, "/../../escaped" would name a file beside the models folder.
    std::filesystem::create_directory(m_Models / "KSR-F400_V1.20.dm_L_");
    // The whole test folder is listed and not just the models folder, since an escaped file would
    // land outside of it. The names are sorted because a directory iterator promises no order.
    auto files = [&]
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Folder()))
            names.push_back(entry.path().lexically_relative(Folder()).string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> before = files();
    // The connection is switched on only after the open, because opening a file disconnects the
    // device.
    m_Host.m_Connected = true;
    for (const char* code : {"", "..", "../DEU", "a/b", "a\\b", "/../../escaped", "DEU\n"})
    {
        SCOPED_TRACE(code);
        // The fake could deliver a text for each of these codes, so a refusal has to come from the
        // check in the service and not from a device that has nothing to give. The cleared call
        // list then proves that the code was rejected before any request.
        m_Device.m_Models[code] = GermanTexts();
        m_Device.m_Calls.clear();
        EXPECT_FALSE(m_Service.LoadLanguageModel(code));
        EXPECT_TRUE(m_Device.m_Calls.empty());
        EXPECT_EQ(files(), before);
        EXPECT_FALSE(m_Service.GetModel()->HasLanguageModel());
    }
    EXPECT_TRUE(m_Messages.Texts().empty());

    // A good code takes the same path and succeeds, which shows that the refusals above were due
    // to the codes and not to the setup. The variant is transferred inflated and stored as plain
    // text, unlike the compressed download of a model.
    ASSERT_TRUE(m_Service.LoadLanguageModel("DEU"));
    EXPECT_EQ(m_Device.m_Calls, std::vector<std::string>{"TransferDeviceModel DEU inflated"});
    EXPECT_EQ(ReadFile(m_Models / "KSR-F400_V1.20.dm_L_DEU"), GermanTexts());
    EXPECT_TRUE(m_Service.GetModel()->HasLanguageModel());
    std::vector<std::string> after = before;
    after.push_back("models/KSR-F400_V1.20.dm_L_DEU");
    std::sort(after.begin(), after.end());
    EXPECT_EQ(files(), after);
}

TEST_F(CParameterfileUtilitiesTest, TheMasterICDComesOnlyForAModelWithAnIEC61850Module)
{
    m_Host.m_Connected = true;
    // The small model has no such module: neither read nor downloaded.
    const std::filesystem::path small = m_Models / "KSR-T100_V1.00.dm";
    WriteFile(small, ModelFixture::Checksummed(ModelFixture::MODEL));
    // The path of the model is handed over directly, so the repository is not searched by type and
    // version. The device is connected, which leaves the missing module as the reason why no ICD
    // is requested.
    ASSERT_TRUE(m_Service.NewParameterData("1.00", "KSR-T100", false, small));
    EXPECT_FALSE(m_Device.Called("GetMasterICD compressed"));
    EXPECT_FALSE(std::filesystem::exists(m_Models / "KSR-T100_V1.00.CDT_C"));

    // The sample relay has one: the device's ICD goes into the companion file beside the model.
    InstallSampleModel();
    ASSERT_TRUE(m_Service.NewParameterData("1.20", "KSR-F400", false, {}));
    EXPECT_TRUE(m_Device.Called("GetMasterICD compressed"));
    // The companion takes the name of the model and replaces ".dm" by ".CDT_C". It is stored
    // compressed, while the getter below returns the inflated text.
    const std::filesystem::path companion = m_Models / "KSR-F400_V1.20.CDT_C";
    EXPECT_EQ(m_Service.MakeCompanionFileName(), companion);
    std::string inflated;
    ASSERT_TRUE(ZlibInflate(ReadFile(companion), inflated));
    EXPECT_EQ(inflated, MASTER_ICD);
    std::string icd;
    EXPECT_TRUE(m_Service.GetMasterICD(icd));
    EXPECT_EQ(icd, MASTER_ICD);

    // The next load reads the companion and asks the device no more.
    m_Device.m_Calls.clear();
    // The device is still connected and could answer, so the missing request shows that the stored
    // companion comes first.
    ASSERT_TRUE(m_Service.NewParameterData("1.20", "KSR-F400", false, {}));
    EXPECT_FALSE(m_Device.Called("GetMasterICD compressed"));
    // Not connected: nothing is asked.
    m_Host.m_Connected = false;
    EXPECT_FALSE(m_Service.GetMasterICDDataFromDevice());
    EXPECT_TRUE(m_Messages.Texts().empty());
}

TEST_F(CParameterfileUtilitiesTest, AnInvalidSingleLinePageIsShownUnlessSilentAndTheFileStillOpens)
{
    std::string page = SamplePage();
    // Both texts are eight characters long, so the page changes in one digit and keeps its length.
    page.replace(page.find("Feeder 1"), 8, "Feeder 9");
    dt_container_parts parts;
    parts.page = page;
    const std::filesystem::path file = Path("Page.KsnPara");
    WriteContainer(file, ParameterText(), parts);
    struct Case
    {
        bool silent;
        bool serviceInfo;
        const char* shown;
    };
    // A null text stands for no message. In each row the file must open and the page must be
    // flagged as invalid; only what the user sees depends on the two switches.
    const Case cases[] = {{false, false, "Invalid Single-line data!"},
                          {true, false, nullptr},
                          {false, true, "Invalid Single-line data!\nError Details: "}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.silent) + std::to_string(c.serviceInfo));
        m_Messages.Clear();
        m_Host.m_Silent = c.silent;
        m_Host.m_ServiceInfo = c.serviceInfo;
        ASSERT_TRUE(m_Service.CreateAndOpenFile(file));
        EXPECT_TRUE(m_Service.IsSingleLineInvalid());
        if (c.shown == nullptr)
        {
            EXPECT_TRUE(m_Messages.Texts().empty());
            continue;
        }
        ASSERT_EQ(m_Messages.Texts().size(), 1u);
        EXPECT_EQ(m_Messages.Texts()[0].rfind(c.shown, 0), 0u) << m_Messages.Texts()[0];
        if (c.serviceInfo)
        {
            // The reason itself is not compared, but something has to follow the prefix, or the
            // service switch would add a heading without any content.
            EXPECT_GT(m_Messages.Texts()[0].size(), std::string(c.shown).size());
        }
    }
}

TEST_F(CParameterfileUtilitiesTest, NamesFromTypesAndVersionsNeverLeaveTheirFolder)
{
    struct Case
    {
        const char* type;
        const char* version;
    };
    // The rows mix climbing with "..", separators of both kinds, a colon, quotes, control
    // characters, absolute paths and empty texts. They stand in the type, in the version or in
    // both, as either part ends up in the file name.
    const Case cases[] = {
        {"../../etc/passwd", "1.20"}, {"KSR", "../../../x"}, {"a/b\\c", "1:2"}, {"..", ".."},
        {"T\n\"'\x7f", "1"},          {"/abs", "/"},         {"", ""},          {"x", "1.20/../.."}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.type) + " " + c.version);
        for (const bool container : {false, true})
        {
            const std::filesystem::path name =
                m_Service.MakeDeviceModelFileName(m_Models / "", c.version, c.type, container);
            // An empty path is how this method reports a refusal, so it is ruled out first. The
            // checks below would otherwise judge a name that does not exist.
            ASSERT_FALSE(name.empty());
            EXPECT_EQ(name.parent_path(), m_Models);
            EXPECT_TRUE(FileNames::IsInsideFolder(m_Models, name));
            const std::string file = name.filename().string();
            EXPECT_EQ(file.find_first_of("/\\:\"'\n\x7f"), std::string::npos) << file;
            EXPECT_EQ(file.find(".."), std::string::npos) << file;
        }
    }
    // The two leading dots and the slash become three underscores, the single dot between a and b
    // stays, and the run of three dots becomes three more. A lone dot has to survive because
    // versions such as "1.20" contain one.
    EXPECT_EQ(FileNames::SafeNamePart("../a.b...c"), "___a.b___c");
    EXPECT_FALSE(FileNames::IsInsideFolder(m_Models, m_Models / ".." / "x"));
    // Inside means directly in the folder: a path in a subfolder is refused as well, although it
    // does not climb out.
    EXPECT_FALSE(FileNames::IsInsideFolder(m_Models, m_Models / "sub" / "x"));

    // The default name of new data from a model and a device with hostile texts.
    const std::filesystem::path model = m_Models / "Hostile.dm";
    WriteFile(model,
              ModelFixture::Variant(ModelFixture::MODEL, "device=\"KSR-T100\"", "device=\"../../KSR/x\""));
    ASSERT_TRUE(m_Service.NewParameterData("1.00", "../../KSR/x", true, model));
    m_Host.m_DataOrigin = 1;
    m_Host.m_SerialNumber = "../sn\\1";
    const std::string name = m_Service.GetDefaultFileName();
    // The six characters "../../" become six underscores and the slash before x one more, giving
    // "______KSR_x". The version follows as "_V1_00", then "__SN", and the serial number "../sn\1"
    // turns into "___sn_1".
    EXPECT_EQ(name, "______KSR_x_V1_00__SN___sn_1");
    EXPECT_TRUE(FileNames::IsInsideFolder(m_Models, m_Models / name));
}

TEST_F(CParameterfileUtilitiesTest, DefaultNamesFoldersAndTheEditedPage)
{
    InstallSampleModel();
    ASSERT_TRUE(m_Service.NewParameterData("1.20", "KSR-F400", false, {}));
    // Two parts: the name ends in "_".
    EXPECT_EQ(m_Service.GetDefaultFileName(), "KSR-F400_V1_20_");
    // With this origin and a serial number the default name gains its third part, so
    // "KSR-F400_V1_20_" grows to "KSR-F400_V1_20__SN4711". The dot of the version is replaced
    // here, while the name of a model file keeps it.
    m_Host.m_DataOrigin = 1;
    m_Host.m_SerialNumber = "4711";
    EXPECT_EQ(m_Service.GetDefaultFileName(), "KSR-F400_V1_20__SN4711");

    // New data names its language variants with "_L_" and the repository's code.
    std::vector<std::pair<std::string, std::string>> entries;
    EXPECT_TRUE(m_Service.GetDeviceModelEntries(entries));
    const std::vector<std::pair<std::string, std::string>> expected{{"DeviceModel", SampleModel()},
                                                                    {"DeviceModel_L_DEU", GermanTexts()}};
    EXPECT_EQ(entries, expected);

    CDeviceModelRepository& repository = m_Service.GetRepository();
    EXPECT_EQ(m_Service.GetDeviceModelFolder(), m_Models / "");
    m_Host.m_ProductLine = "Tormalyn";
    EXPECT_EQ(m_Service.GetDeviceModelFolder(), repository.GetModelsFolder("Vantrel Vok", "Tormalyn_V2"));
    EXPECT_NE(m_Service.GetDeviceModelFolder().string().find(Folder().string()), std::string::npos);
    // The product line is still set at this point, so the result shows that the folder option
    // takes precedence over it and is returned as given.
    m_Host.m_FolderOption = "/opt/models/";
    EXPECT_EQ(m_Service.GetDeviceModelFolder(), "/opt/models/");
    m_Host.m_FolderOption.clear();
    m_Host.m_ProductLine.clear();
    EXPECT_EQ(m_Service.GetDeviceModelFolderForType("KSR-F400"), m_Models / "");
    EXPECT_EQ(m_Host.m_ProductLine, "");
    // Asking for the folder of a type also changes the product line in the host. The calls are
    // therefore not free of side effects: this one leaves "Zu_Line_V2" behind, while the type
    // above left the line empty.
    EXPECT_EQ(m_Service.GetDeviceModelFolderForType("zU7"),
              repository.GetModelsFolder("Vantrel Vok", "Zu_Line_V2"));
    EXPECT_EQ(m_Host.m_ProductLine, "Zu_Line_V2");

    // An edited page is the page, also of a container with a page of its own, until the next load.
    const std::filesystem::path file = Path("Feeder.KsnPara");
    WriteContainer(file, ParameterText());
    ASSERT_TRUE(m_Service.CreateAndOpenFile(file));
    // The container brings a page of its own, so the getter has to prefer the edited one. Opening
    // the same file again drops the edit and returns the stored page.
    m_Service.SetEditedSLVP("Edited.slvp", "edited page");
    std::string name;
    std::string page;
    ASSERT_TRUE(m_Service.GetSLVP(name, page));
    EXPECT_EQ(name, "Edited.slvp");
    EXPECT_EQ(page, "edited page");
    EXPECT_TRUE(m_Service.IsSLVPEdited());
    ASSERT_TRUE(m_Service.CreateAndOpenFile(file));
    ASSERT_TRUE(m_Service.GetSLVP(name, page));
    EXPECT_EQ(page, SamplePage());
    EXPECT_FALSE(m_Service.IsSLVPEdited());
}

TEST_F(CParameterfileUtilitiesTest, TheOpenDialogOffersTheKindsOfTheEnabledLines)
{
    m_Host.m_EnabledLines = {0, 1, 2, 4};
    // No path is queued for the dialog, which acts like a cancelled selection. The empty call list
    // shows that the current document is not closed until a file has been chosen.
    EXPECT_FALSE(m_Service.OnFileOpen());
    EXPECT_TRUE(m_Host.m_Calls.empty());
    ASSERT_EQ(m_Host.m_Dialogs.size(), 1u);
    const dt_file_dialog& dialog = m_Host.m_Dialogs[0];
    EXPECT_EQ(dialog.title, "Open Parameterfile");
    EXPECT_EQ(dialog.defaultExtension, "KsnPara");
    const CFileUtilities files(m_Host);
    const std::string zu = files.GetFileExtension(CFileUtilities::KIND_ZU_PARAMETER_FILE);
    // The filter alternates between a description and its patterns, separated by bars, and ends
    // with two of them. The first pair joins the patterns of the enabled lines with semicolons, so
    // one choice shows every kind at once.
    EXPECT_EQ(dialog.filter.rfind("All Parameter Files (*.KsnPara;*.Tml3SlPara;*." + zu +
                                      ")|*.KsnPara;*.Tml3SlPara;*." + zu +
                                      "|Kestrion Parameter (*.KsnPara)|*.KsnPara|",
                                  0),
              0u)
        << dialog.filter;
    EXPECT_NE(dialog.filter.find("TML3/SL Parameter (*.Tml3SlPara)|*.Tml3SlPara|All Files (*.*)|*.*||"),
              std::string::npos)
        << dialog.filter;

    // The chosen file is opened.
    InstallSampleModel();
    const std::filesystem::path file = WritePlainFile("Old.KsnPara", ParameterText());
    // The queued path is what the dialog returns next, and from there on the call behaves like a
    // direct open of that file.
    m_Host.m_DialogPaths.push_back(file.string());
    EXPECT_TRUE(m_Service.OnFileOpen());
    EXPECT_EQ(m_Service.GetTitle(), "Old.KsnPara");
}

TEST_F(CParameterfileUtilitiesTest, TheBatchMakesNewDataForTheModelItLoadedItself)
{
    // Without a loaded model there is nothing to build the data from, so the batch call fails and,
    // as the last lines show, does so without a message.
    EXPECT_FALSE(m_Service.NewParameterDataForBatch(false));
    InstallSampleModel();
    // The folder is asked for before the model is loaded, because this call also sets the product
    // line in the host to match the type.
    const std::filesystem::path folder = m_Service.GetDeviceModelFolderForType("KSR-F400");
    ASSERT_TRUE(m_Service.LoadDeviceModel("1.20", "KSR-F400", {}));
    EXPECT_EQ(folder, m_Models / "");
    ASSERT_TRUE(m_Service.NewParameterDataForBatch(true));
    EXPECT_TRUE(m_Service.GetModel()->HasParameterDocument());
    EXPECT_EQ(m_Service.GetModel()->GetParameterOrigin(), 2u);
    // Title, flags and path stay as they were.
    EXPECT_FALSE(m_Service.IsNewDocument());
    EXPECT_TRUE(m_Service.GetTitle().empty());
    // Unlike the interactive way to new data, the batch does not ask the host to close the current
    // document and does not name the result "Untitled".
    EXPECT_TRUE(m_Host.m_Calls.empty());
    EXPECT_TRUE(m_Messages.Texts().empty());
}

} // namespace
