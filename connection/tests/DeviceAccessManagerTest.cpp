// The device access manager against the simulated relay, which checks every password itself, with
// a scripted password dialog and the configurations python wrote.
#include "connection/CDeviceAccessManager.h"
#include "connection/CXmlRpc_LogHandler.h"
#include "datamodel/DataModelTypes.h"

#include "AccessControlConfigFiles.h"
#include "CFakeDeviceAccessHost.h"
#include "CRecordingMessagePresenter.h"
#include "CScriptedPasswordDialogs.h"
#include "RelaySimFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>

namespace
{

const std::string INVALID_PASSWORD =
    "Failure during device password check!\n\nDetails: Maybe invalid device password.\n";
const std::string NO_RESPONSE =
    "Failure during device password check!\n\nDetails: No response from device.\n";

// The passwords the relay knows for the levels of the "manager" configuration; calls without a
// category, and the others, compare with "secret".
const std::vector<std::string> LEVEL_PASSWORDS = {
    "--level-password", "L1=one",           "--level-password", "L2=two",           "--level-password",
    "L3=three",         "--level-password", "L5=five",          "--level-password", "Top=top"};

std::vector<std::string> With(std::vector<std::string> options, const std::vector<std::string>& more)
{
    options.insert(options.end(), more.begin(), more.end());
    return options;
}

// A client of a relay in a fake host with the sample model and scripted dialogs, and a manager on
// that host with a configuration loaded (none for an empty text).
class CAccessSetup
{
public:
    CAccessSetup(const std::string& address, const std::vector<std::string>& relayOptions,
                 CDataModelToHMI& model, const std::string& config)
        : relay(address, relayOptions), of(relay)
    {
        host.client = of.client.get();
        host.model = &model;
        host.dialogs = &dialogs;
        NewManager(config);
    }
    // A manager of its own, as after a restart of the program; the relay keeps what it knows.
    void NewManager(const std::string& config)
    {
        manager = std::make_unique<CDeviceAccessManager>(host);
        loaded = config.empty() || manager->LoadAccessControlConfig(config);
    }
    bool Ready() const { return relay.Listening() && loaded; }

    // The parameters of the password calls the relay received since the last look.
    std::vector<std::string> Checks()
    {
        std::vector<std::string> checks;
        for (std::string call = relay.NextCall(); !call.empty(); call = relay.NextCall())
            checks.push_back(call.substr(call.find(' ') + 1));
        return checks;
    }

    CRelaySim relay;
    CRelayClient of;
    CFakeDeviceAccessHost host;
    CScriptedPasswordDialogs dialogs;
    CRecordingMessagePresenter messages;
    std::unique_ptr<CDeviceAccessManager> manager;
    bool loaded = false;
};

// The sample relay's model, which gives the levels their display texts, and the configurations.
class DeviceAccessManager : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Files.Written());
        ASSERT_TRUE(m_Sample.Loaded());
    }
    std::unique_ptr<CAccessSetup> Setup(const std::string& address,
                                        const std::vector<std::string>& relayOptions,
                                        const std::string& config = "manager")
    {
        auto setup = std::make_unique<CAccessSetup>(address, relayOptions, m_Sample.Model(), Config(config));
        EXPECT_TRUE(setup->Ready());
        return setup;
    }
    std::string Config(const std::string& name) const
    {
        return name.empty() ? std::string() : m_Files.Text(name);
    }
    // A manager on a host without a device, for what needs none.
    std::unique_ptr<CDeviceAccessManager> Offline(CFakeDeviceAccessHost& host, const std::string& config)
    {
        host.model = &m_Sample.Model();
        auto manager = std::make_unique<CDeviceAccessManager>(host);
        EXPECT_TRUE(manager->LoadAccessControlConfig(Config(config)));
        return manager;
    }

    CAccessControlConfigFiles m_Files;
    CSampleRelayModel m_Sample;
};

std::vector<dt_parameter_info> Parameters(const std::vector<std::string>& levels)
{
    std::vector<dt_parameter_info> parameters;
    for (const std::string& level : levels)
    {
        dt_parameter_info parameter;
        parameter.accessLevel = level;
        parameters.push_back(parameter);
    }
    return parameters;
}

} // namespace

// A device without passwords accepts the empty one: no dialog, and the empty password is checked
// once more with the category it is remembered for.
TEST_F(DeviceAccessManager, ADeviceWithoutPasswordsAsksNobody)
{
    auto setup = Setup("127.0.0.160", {"--password="});
    for (const std::string config : {"manager", ""})
    {
        SCOPED_TRACE(config);
        setup->NewManager(Config(config));
        setup->host.panes.clear();
        EXPECT_TRUE(setup->manager->RequestAccess("L1"));
        EXPECT_EQ(setup->Checks(), (std::vector<std::string>{R"(["", "L1"])", R"(["", "L1"])"}));
        EXPECT_TRUE(setup->dialogs.levelTexts.empty());
        EXPECT_TRUE(setup->messages.Messages().empty());
        EXPECT_TRUE(setup->manager->IsPasswordKnown());
        EXPECT_EQ(setup->manager->GetUnlockedLevelNames(),
                  config.empty() ? std::vector<std::string>{} : std::vector<std::string>{"Operator"});
        EXPECT_EQ(setup->host.panes, std::vector<bool>{true});
    }
    EXPECT_EQ(setup->host.clearTimerStarts, 2);
}

// The device's numeric refusal of the empty password: below 5 the user is asked, from 5 on the
// device delays the next check and nobody is asked.
TEST_F(DeviceAccessManager, ARefusalOpensTheDialogOrTheDelay)
{
    struct Case
    {
        const char* reply;
        bool dialog;
        std::vector<int> delays;
    };
    const Case cases[] = {
        {"str:3", true, {}},   {"str:4", true, {}},     {"bool:false", true, {}},
        {"str:5", false, {5}}, {"str:30", false, {30}},
    };
    // The relay answers from the script: each refusal, and an acceptance of the password entered.
    std::vector<std::string> options;
    for (const Case& c : cases)
    {
        options.insert(options.end(), {"--password-reply", c.reply});
        if (c.dialog)
            options.insert(options.end(), {"--password-reply", "bool:true"});
    }
    auto setup = Setup("127.0.0.161", options);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.reply);
        setup->NewManager(Config("manager"));
        setup->dialogs.levelTexts.clear();
        setup->dialogs.delays.clear();
        setup->dialogs.passwords = {"one"};
        EXPECT_EQ(setup->manager->RequestAccess("L1"), c.dialog);
        EXPECT_EQ(setup->dialogs.delays, c.delays);
        if (c.dialog)
        {
            EXPECT_EQ(setup->dialogs.levelTexts, std::vector<std::string>{"Operator"});
            EXPECT_EQ(setup->Checks(), (std::vector<std::string>{R"(["", "L1"])", R"(["one", "L1"])"}));
        }
        else
        {
            EXPECT_TRUE(setup->dialogs.levelTexts.empty());
            EXPECT_EQ(setup->Checks(), std::vector<std::string>{R"(["", "L1"])"});
        }
        EXPECT_TRUE(setup->messages.Messages().empty());
    }
}

// A refused password shows why, forgets every remembered password, and the next request asks again.
TEST_F(DeviceAccessManager, ARefusedPasswordIsReportedAndForgetsTheCache)
{
    auto setup = Setup("127.0.0.162", LEVEL_PASSWORDS);
    setup->dialogs.passwords = {"two", "wrong"};
    ASSERT_TRUE(setup->manager->RequestAccess("L2"));
    EXPECT_FALSE(setup->manager->RequestAccess("L3"));
    EXPECT_EQ(setup->messages.Texts(), std::vector<std::string>{INVALID_PASSWORD});
    EXPECT_EQ(setup->messages.Messages()[0].buttons, MessageButtons::ok);
    EXPECT_FALSE(setup->manager->IsPasswordKnown());
    EXPECT_TRUE(setup->manager->GetUnlockedLevelNames().empty());
    EXPECT_EQ(setup->host.panes, (std::vector<bool>{true, false}));
    setup->Checks();

    // Cancel refuses without a further message and without a second check.
    setup->messages.Clear();
    EXPECT_FALSE(setup->manager->RequestAccess("L1"));
    EXPECT_EQ(setup->Checks(), std::vector<std::string>{R"(["", "L1"])"});
    EXPECT_TRUE(setup->messages.Messages().empty());

    // A password over 500 characters is refused by the dialog, which stays open for the next.
    setup->dialogs.passwords = {std::string(501, 'x'), "one"};
    EXPECT_TRUE(setup->manager->RequestAccess("L1"));
    EXPECT_EQ(setup->messages.Texts(),
              std::vector<std::string>{"A maximum of 500 characters can be entered."});
}

// What the call machinery reports decides the details: a fault reply, no response, no client.
TEST_F(DeviceAccessManager, FailedChecksSayWhatWentWrong)
{
    auto setup = Setup("127.0.0.163", {"--hostile", "fault@CheckPassword"});
    setup->dialogs.passwords = {"secret"};
    EXPECT_FALSE(setup->manager->RequestAccess("L1"));
    ASSERT_FALSE(setup->messages.Texts().empty());
    EXPECT_EQ(setup->messages.Texts().back(), "Failure during device password check!\n\nDetails: \n");

    // Where no relay listens, nothing answers.
    setup->messages.Clear();
    setup->dialogs.passwords = {"secret"};
    RpcServicesFromDevice::CRpcServicesFromDevice nobody(setup->of.host);
    nobody.Connect("LAN", "127.0.0.174", false, 9);
    setup->host.client = &nobody;
    EXPECT_FALSE(setup->manager->RequestAccess("L1"));
    ASSERT_FALSE(setup->messages.Texts().empty());
    EXPECT_EQ(setup->messages.Texts().back(), NO_RESPONSE);

    // Before any connection there is no client: nobody is asked for a password in vain.
    setup->messages.Clear();
    setup->dialogs.levelTexts.clear();
    setup->host.client = nullptr;
    EXPECT_FALSE(setup->manager->RequestAccess("L1"));
    EXPECT_EQ(setup->messages.Texts(), std::vector<std::string>{NO_RESPONSE});
    EXPECT_TRUE(setup->dialogs.levelTexts.empty());
}

// A remembered top level covers every category and is sent in its place; inside a group a higher
// level covers a lower one, whatever order they were unlocked in, and never a higher one.
TEST_F(DeviceAccessManager, RememberedLevelsCoverWhatTheyGrant)
{
    auto setup = Setup("127.0.0.164", With(LEVEL_PASSWORDS, {"--password", "top"}));
    setup->dialogs.passwords = {"top"};
    ASSERT_TRUE(setup->manager->RequestAccess("Top"));
    setup->Checks();
    for (const std::string category : {"L1", "L3", "L5", "Connection", "Unknown"})
    {
        SCOPED_TRACE(category);
        EXPECT_TRUE(setup->manager->RequestAccess(category));
        EXPECT_EQ(setup->Checks(), std::vector<std::string>{R"(["top", "Top"])"});
    }
    // The device password as such is the last accepted one, sent without a category.
    EXPECT_TRUE(setup->manager->RequestAccess(""));
    EXPECT_EQ(setup->Checks(), std::vector<std::string>{R"(["top"])"});
    EXPECT_EQ(setup->dialogs.levelTexts.size(), 1u);
    EXPECT_EQ(setup->manager->GetUnlockedLevelNames(), std::vector<std::string>{"Administrator"});

    setup->manager->ClearPasswordCache();
    setup->dialogs.levelTexts.clear();
    setup->dialogs.passwords = {"two", "three", "five"};
    ASSERT_TRUE(setup->manager->RequestAccess("L2"));
    setup->Checks();
    EXPECT_TRUE(setup->manager->RequestAccess("L1"));
    EXPECT_EQ(setup->Checks(), std::vector<std::string>{R"(["two", "L2"])"});
    EXPECT_TRUE(setup->manager->RequestAccess("L3"));
    EXPECT_EQ(setup->Checks(), (std::vector<std::string>{R"(["", "L3"])", R"(["three", "L3"])"}));
    // Another group is not covered.
    EXPECT_TRUE(setup->manager->RequestAccess("L5"));
    EXPECT_EQ(setup->Checks(), (std::vector<std::string>{R"(["", "L5"])", R"(["five", "L5"])"}));
    EXPECT_EQ(setup->dialogs.levelTexts,
              (std::vector<std::string>{"Protection engineer", "Administrator", "[Supervisor]"}));
    EXPECT_EQ(setup->manager->GetUnlockedLevelNames(),
              (std::vector<std::string>{"Protection engineer", "Administrator", "[Supervisor]"}));

    // Unlocked low first, then high: the high one covers the level between them.
    setup->manager->ClearPasswordCache();
    setup->dialogs.levelTexts.clear();
    setup->dialogs.passwords = {"one", "three"};
    ASSERT_TRUE(setup->manager->RequestAccess("L1"));
    ASSERT_TRUE(setup->manager->RequestAccess("L3"));
    setup->Checks();
    EXPECT_TRUE(setup->manager->RequestAccess("L2"));
    EXPECT_EQ(setup->Checks(), std::vector<std::string>{R"(["three", "L3"])"});
    EXPECT_EQ(setup->dialogs.levelTexts.size(), 2u);
}

// A category the configuration does not name as a shown level (a parameter's own level text, a
// password entry) is remembered under its own name and reused for itself only.
TEST_F(DeviceAccessManager, ACategoryWithoutALevelIsRememberedForItself)
{
    auto setup = Setup("127.0.0.165", With(LEVEL_PASSWORDS,
                                           {"--level-password", "3=x3", "--level-password", "Connection=c"}));
    setup->dialogs.passwords = {"x3", "c"};
    ASSERT_TRUE(setup->manager->RequestAccess("3"));
    ASSERT_TRUE(setup->manager->RequestAccess("Connection"));
    setup->Checks();
    EXPECT_TRUE(setup->manager->RequestAccess("3"));
    EXPECT_TRUE(setup->manager->RequestAccess("Connection"));
    EXPECT_EQ(setup->Checks(), (std::vector<std::string>{R"(["x3", "3"])", R"(["c", "Connection"])"}));
    EXPECT_EQ(setup->dialogs.levelTexts, (std::vector<std::string>{"", "Connection password"}));
    EXPECT_EQ(setup->manager->GetUnlockedLevelNames(), (std::vector<std::string>{"", "Connection password"}));
    EXPECT_TRUE(setup->messages.Messages().empty());
}

// In a batch only the category itself or the top level counts as remembered; the batch stops at
// the first refusal and leaves the ordinary rules in force after it.
TEST_F(DeviceAccessManager, TheBatchRule)
{
    auto setup = Setup("127.0.0.166", With(LEVEL_PASSWORDS, {"--password", "two"}));
    setup->dialogs.passwords = {"two", "one"};
    ASSERT_TRUE(setup->manager->RequestAccess("L2"));
    setup->Checks();
    EXPECT_TRUE(setup->manager->RequestAccessForCategories({"L2", "L1"}));
    EXPECT_EQ(setup->Checks(),
              (std::vector<std::string>{R"(["two", "L2"])", R"(["", "L1"])", R"(["one", "L1"])"}));

    // A cancelled category ends the batch: the next one is never asked for.
    setup->manager->ClearPasswordCache();
    setup->dialogs.passwords = {"two", std::nullopt};
    ASSERT_TRUE(setup->manager->RequestAccess("L2"));
    setup->Checks();
    EXPECT_FALSE(setup->manager->RequestAccessForCategories({"L1", "L5"}));
    EXPECT_EQ(setup->Checks(), std::vector<std::string>{R"(["", "L1"])"});
    EXPECT_TRUE(setup->manager->RequestAccess("L1"));
    EXPECT_EQ(setup->Checks(), std::vector<std::string>{R"(["two", "L2"])"});

    // The empty list asks for the device password as such, which is known by now.
    EXPECT_TRUE(setup->manager->RequestAccessForCategories({}));
    EXPECT_EQ(setup->Checks(), std::vector<std::string>{R"(["two"])"});

    // A remembered top level covers every category of a batch.
    setup->dialogs.passwords = {"top"};
    ASSERT_TRUE(setup->manager->RequestAccess("Top"));
    setup->Checks();
    EXPECT_TRUE(setup->manager->RequestAccessForCategories({"L1", "L5"}));
    EXPECT_EQ(setup->Checks(), (std::vector<std::string>{R"(["top", "Top"])", R"(["top", "Top"])"}));
}

// Lookups need no device.
TEST_F(DeviceAccessManager, RequiredCategoriesKeysAndLevelNames)
{
    CFakeDeviceAccessHost host;
    const auto offline = Offline(host, "manager");
    CDeviceAccessManager& manager = *offline;
    struct Case
    {
        std::vector<std::string> levels;
        std::vector<std::string> categories;
    };
    const Case cases[] = {
        {{"L1", "L2", "L5"}, {"L2", "L5"}},
        {{"L5", "L2", "L1", "L2"}, {"L2", "L5"}},
        {{"L1", "L5", "Top"}, {"Top"}},
        {{"L3", "L1"}, {"L3"}},
        {{"", "L1"}, {"", "L1"}},
        {{"Hidden", "L1"}, {"Hidden", "L1"}},
        {{}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.levels));
        EXPECT_EQ(manager.GetRequiredCategories(Parameters(c.levels)), c.categories);
    }
    EXPECT_EQ(manager.GetConnectionCategory(), "Top");

    // The first assignment of a key decides; its entry must exist.
    EXPECT_EQ(manager.GetEntryText("hmiDateTime"), "L1");
    EXPECT_EQ(manager.GetEntryText("hmiTcpIpConfig"), "L3");
    EXPECT_EQ(manager.GetEntryText("hmiScada"), "Connection");
    EXPECT_EQ(manager.GetEntryText("hmiIEC61850"), "");
    EXPECT_EQ(manager.GetEntryText("hmiDisturbanceRecorder"), "");
    EXPECT_EQ(manager.GetEntryText("hmiNothing"), "");
    EXPECT_EQ(manager.GetEntryText(""), "");
    EXPECT_EQ(manager.GetAccessLevelName("L2"), "Protection engineer");
    EXPECT_EQ(manager.GetAccessLevelName("Connection"), "Connection password");
    EXPECT_EQ(manager.GetAccessLevelName("Unknown"), "");
    EXPECT_EQ(manager.GetAccessLevelName(""), "");

    manager.Reset();
    EXPECT_TRUE(manager.GetRequiredCategories(Parameters({"L1", "L2"})).empty());
    EXPECT_EQ(manager.GetConnectionCategory(), "");
    EXPECT_EQ(manager.GetEntryText("hmiDateTime"), "");
    EXPECT_EQ(manager.GetAccessLevelName("L2"), "");
}

// Without a configuration the manager works with the single device password: asked for once with
// the category requested, then sent on its own.
TEST_F(DeviceAccessManager, WithoutAConfigurationOnePasswordServes)
{
    auto setup = Setup("127.0.0.168", LEVEL_PASSWORDS, "");
    setup->dialogs.passwords = {"one"};
    ASSERT_TRUE(setup->manager->RequestAccess("L1"));
    EXPECT_EQ(setup->dialogs.levelTexts, std::vector<std::string>{""});
    EXPECT_EQ(setup->Checks(), (std::vector<std::string>{R"(["", "L1"])", R"(["one", "L1"])"}));
    // The relay wants "secret" without a category: the remembered password is refused there.
    EXPECT_FALSE(setup->manager->RequestAccess("L3"));
    EXPECT_EQ(setup->Checks(), std::vector<std::string>{R"(["one"])"});
    EXPECT_EQ(setup->messages.Texts(), std::vector<std::string>{INVALID_PASSWORD});
}

// The command-line password is remembered for the top level at every request, so nobody is asked
// and the device checks it for the top level.
TEST_F(DeviceAccessManager, TheCommandLinePassword)
{
    auto setup = Setup("127.0.0.169", With(LEVEL_PASSWORDS, {"--password", "top"}));
    setup->host.commandLinePassword = "top";
    for (const std::string config : {"manager", ""})
    {
        SCOPED_TRACE(config);
        setup->NewManager(Config(config));
        const std::string sent = config.empty() ? R"(["top"])" : R"(["top", "Top"])";
        EXPECT_TRUE(setup->manager->RequestAccess("L1"));
        EXPECT_EQ(setup->Checks(), std::vector<std::string>{sent});
        setup->manager->ClearPasswordCache();
        EXPECT_TRUE(setup->manager->RequestAccess("L5"));
        EXPECT_TRUE(setup->manager->RequestAccessForCategories({"L1", "L3"}));
        EXPECT_EQ(setup->Checks(), (std::vector<std::string>{sent, sent, sent}));
        EXPECT_TRUE(setup->dialogs.levelTexts.empty());
    }
}

// One load per reset: a second text neither parses nor shows anything; a refused one shows its
// message once through the message seam.
TEST_F(DeviceAccessManager, OneLoadPerReset)
{
    CFakeDeviceAccessHost host;
    CRecordingMessagePresenter messages;
    const auto offline = Offline(host, "manager");
    CDeviceAccessManager& manager = *offline;
    EXPECT_TRUE(manager.LoadAccessControlConfig(Config("upper_case_digest")));
    EXPECT_TRUE(manager.LoadAccessControlConfig("not even XML"));
    EXPECT_EQ(manager.GetTopLevel().name, "Top");
    EXPECT_TRUE(messages.Messages().empty());

    manager.Reset();
    EXPECT_FALSE(manager.IsLoaded());
    EXPECT_FALSE(manager.LoadAccessControlConfig(Config("upper_case_digest")));
    EXPECT_FALSE(manager.LoadAccessControlConfig(Config("manager")));
    ASSERT_EQ(messages.Texts(),
              std::vector<std::string>{
                  "Internal Error in Access Control Config Data\nMissing or invalid checksum!"});
    EXPECT_EQ(messages.Messages()[0].buttons, MessageButtons::ok);
    EXPECT_EQ(messages.Messages()[0].icon, MessageIcon::none);

    manager.Reset();
    messages.Clear();
    EXPECT_FALSE(manager.LoadAccessControlConfig(Config("syntax_2")));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{
                                    "Internal Error in Access Control Config Data\nSyntax format '2' not "
                                    "supported.\r\nPlease update the application which supports this syntax "
                                    "format."});
    manager.Reset();
    EXPECT_TRUE(manager.LoadAccessControlConfig(Config("plain")));
    EXPECT_EQ(manager.GetLevels().size(), 2u);
}

// Remembered passwords are forgotten once the password-clear time has run out since the last one
// accepted; each accepted password starts the time again. Meanwhile the refresh is kept away while
// access is asked for, and a refresh-busy flag set before stays set.
TEST_F(DeviceAccessManager, TheClearTimeAndTheRefresh)
{
    auto setup = Setup("127.0.0.171", LEVEL_PASSWORDS);
    setup->host.passwordClearTime = 1000;
    setup->dialogs.onOpen = [&] { setup->host.refreshBusyAtDialog.push_back(setup->host.refreshBusy); };
    setup->dialogs.passwords = {"two", "two", "one"};
    ASSERT_TRUE(setup->manager->RequestAccess("L2"));
    EXPECT_FALSE(setup->host.refreshBusy);
    setup->host.now += std::chrono::milliseconds(900);
    ASSERT_TRUE(setup->manager->RequestAccess("L1"));
    setup->host.now += std::chrono::milliseconds(900);
    EXPECT_EQ(setup->manager->GetUnlockedLevelNames(), std::vector<std::string>{"Protection engineer"});
    EXPECT_EQ(setup->host.clearTimerStarts, 2);
    setup->Checks();
    setup->host.now += std::chrono::milliseconds(100);
    EXPECT_TRUE(setup->manager->GetUnlockedLevelNames().empty());
    EXPECT_FALSE(setup->manager->IsPasswordKnown());
    EXPECT_TRUE(setup->manager->RequestAccess("L2"));
    EXPECT_EQ(setup->Checks(), (std::vector<std::string>{R"(["", "L2"])", R"(["two", "L2"])"}));
    EXPECT_EQ(setup->dialogs.levelTexts.size(), 2u);

    setup->host.refreshBusy = true;
    setup->manager->ClearPasswordCache();
    ASSERT_TRUE(setup->manager->RequestAccess("L1"));
    EXPECT_TRUE(setup->host.refreshBusy);
    EXPECT_EQ(setup->host.refreshBusyAtDialog, (std::vector<bool>{true, true, true}));
}

// The change-password command: the level list of the configuration, the device's own check of the
// old password, and what the user is told.
TEST_F(DeviceAccessManager, ChangingAPassword)
{
    auto setup = Setup("127.0.0.172", With(LEVEL_PASSWORDS, {"--password-reply", "str:9"}));
    // The relay's first password answer is scripted: a change refused with a delay of 9 seconds.
    setup->NewManager("");
    setup->dialogs.changes = {std::pair<std::string, std::string>{"secret", "new"}};
    setup->manager->ChangePassword();
    EXPECT_EQ(setup->dialogs.delays, std::vector<int>{9});
    EXPECT_TRUE(setup->messages.Messages().empty());
    setup->Checks();

    // Without a configuration the device password itself is changed; an empty new password needs
    // a Yes to "Disable password?", whose default is No.
    setup->dialogs.changes = {std::pair<std::string, std::string>{"secret", ""},
                              std::pair<std::string, std::string>{"secret", ""}};
    setup->messages.QueueAnswer(MessageAnswer::no);
    setup->messages.QueueAnswer(MessageAnswer::yes);
    setup->manager->ChangePassword();
    EXPECT_TRUE(setup->dialogs.selectionRows.empty());
    EXPECT_EQ(setup->dialogs.changeLevelTexts, (std::vector<std::string>{"", ""}));
    EXPECT_EQ(setup->Checks(), std::vector<std::string>{R"(["secret", ""])"});
    EXPECT_EQ(setup->messages.Texts(), (std::vector<std::string>{"Disable password?", "Disable password?",
                                                                 "Device Password changed successfully."}));
    EXPECT_EQ(setup->messages.Messages()[0].defaultAnswer, MessageAnswer::no);
    EXPECT_EQ(setup->messages.Messages()[2].icon, MessageIcon::information);

    // With a configuration the user picks the level; remembered passwords are forgotten first and
    // the device then wants the new one.
    setup->NewManager(Config("manager"));
    setup->messages.Clear();
    setup->dialogs.changeLevelTexts.clear();
    setup->dialogs.passwords = {"two"};
    ASSERT_TRUE(setup->manager->RequestAccess("L2"));
    setup->Checks();
    setup->dialogs.pickRow = 1;
    setup->dialogs.changes = {std::pair<std::string, std::string>{"two", "zwei"}};
    setup->manager->ChangePassword();
    EXPECT_EQ(setup->host.configLoads, 3);
    EXPECT_EQ(setup->dialogs.selectionRows, (std::vector<std::vector<std::string>>{
                                                {"Operator", "Protection engineer", "Administrator",
                                                 "[Supervisor]", "Administrator", "Connection password"}}));
    EXPECT_EQ(setup->dialogs.changeLevelTexts, std::vector<std::string>{"Protection engineer"});
    EXPECT_EQ(setup->Checks(), std::vector<std::string>{R"(["two", "zwei", "L2"])"});
    EXPECT_EQ(setup->messages.Texts(), std::vector<std::string>{"Device Password changed successfully."});
    EXPECT_FALSE(setup->manager->IsPasswordKnown());
    setup->dialogs.passwords = {"two", "zwei"};
    setup->messages.Clear();
    EXPECT_FALSE(setup->manager->RequestAccess("L2"));
    EXPECT_TRUE(setup->manager->RequestAccess("L2"));
    setup->Checks();

    // The device refuses a wrong old password.
    setup->dialogs.changes = {std::pair<std::string, std::string>{"two", "deux"}};
    setup->messages.Clear();
    setup->manager->ChangePassword();
    EXPECT_EQ(setup->Checks(), std::vector<std::string>{R"(["two", "deux", "L2"])"});
    EXPECT_EQ(setup->messages.Texts(), std::vector<std::string>{"Device Password not changed!"});
}

// No password reaches the log, a message or the diagnostic window, whatever the outcome.
TEST_F(DeviceAccessManager, NoPasswordIsWrittenAnywhere)
{
    const std::string password = "Kq7-never-Logged";
    CXmlRpc_LogHandler::Install();
    CLogCapture log;
    {
        auto setup =
            Setup("127.0.0.173", {"--level-password", "L1=" + password, "--hostile", "fault@ChangePassword"});
        setup->dialogs.passwords = {password, password + "x"};
        ASSERT_TRUE(setup->manager->RequestAccess("L1"));
        EXPECT_FALSE(setup->manager->RequestAccess("L2"));
        setup->dialogs.pickRow = 0;
        setup->dialogs.changes = {std::pair<std::string, std::string>{password, password + "2"}};
        setup->manager->ChangePassword();
        setup->host.commandLineConnectionPassword = password;
        setup->host.loginAnswers = {4};
        EXPECT_FALSE(setup->manager->LoginConnection());
        EXPECT_GE(setup->messages.Texts().size(), 3u);
        for (const std::string& text : setup->messages.Texts())
            EXPECT_EQ(text.find(password), std::string::npos) << text;
        for (const dt_diagnostic_entry& entry : setup->of.host.diagnostics)
            EXPECT_EQ(entry.details.find(password), std::string::npos) << entry.details;
    }
    CXmlRpc_LogHandler::Remove();
    EXPECT_FALSE(log.Mentions(password));
}

// The login of the secured link counts only the device's acceptance: a transport failure or no
// answer at all is a failed login that the user is told of.
TEST(DeviceAccessLogin, OnlyTheDevicesAcceptanceIsALogin)
{
    using Outcome = PasswordDialogRules::ConnectionLogin;
    struct Case
    {
        const char* name;
        std::optional<std::string> commandLine;
        std::deque<std::optional<int>> answers;
        std::deque<std::optional<std::string>> typed;
        bool loggedIn;
        std::vector<std::string> sent;
        std::vector<std::string> messages;
        int dialogs;
        std::vector<Outcome> outcomes;
        std::vector<int> delays;
    };
    const std::string noAnswer = "Device Connection Login fails: the device did not answer.";
    const Case cases[] = {
        {"accepted at once", {}, {0}, {}, true, {""}, {}, 0, {}, {}},
        {"transport failure",
         {},
         {-3},
         {},
         false,
         {""},
         {"Device Connection Login fails with internal error -3"},
         0,
         {},
         {}},
        {"no answer", {}, {std::nullopt}, {}, false, {""}, {noAnswer}, 0, {}, {}},
        {"delay", {}, {7}, {}, false, {""}, {}, 0, {}, {7}},
        {"second try in the dialog",
         {},
         {2, 1, 0},
         {"a", "b"},
         true,
         {"", "a", "b"},
         {},
         1,
         {Outcome::invalid, Outcome::accepted},
         {}},
        {"delay in the dialog", {}, {2, 6}, {"a"}, false, {"", "a"}, {}, 1, {Outcome::delayed}, {6}},
        {"failures in the dialog, then cancel",
         {},
         {2, -2, std::nullopt},
         {"a", "b", std::nullopt},
         false,
         {"", "a", "b"},
         {"Device Connection Login fails with internal error -2", noAnswer},
         1,
         {Outcome::failed, Outcome::failed},
         {}},
        {"command line accepted", "c", {0}, {}, true, {"c"}, {}, 0, {}, {}},
        {"command line refused",
         "c",
         {3},
         {},
         false,
         {"c"},
         {"Device Connection fails with connection password from command line. Error: 3"},
         0,
         {},
         {}},
        {"command line, transport failure",
         "c",
         {-1},
         {},
         false,
         {"c"},
         {"Device Connection fails with connection password from command line. Error: -1"},
         0,
         {},
         {}},
        {"command line, no answer", "c", {std::nullopt}, {}, false, {"c"}, {noAnswer}, 0, {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CFakeDeviceAccessHost host;
        CScriptedPasswordDialogs dialogs;
        CRecordingMessagePresenter messages;
        host.dialogs = &dialogs;
        host.commandLineConnectionPassword = c.commandLine;
        host.loginAnswers = c.answers;
        dialogs.passwords = c.typed;
        CDeviceAccessManager manager(host);
        EXPECT_EQ(manager.LoginConnection(), c.loggedIn);
        EXPECT_EQ(host.loginPasswords, c.sent);
        EXPECT_EQ(messages.Texts(), c.messages);
        EXPECT_EQ(dialogs.connectionDialogs, c.dialogs);
        EXPECT_EQ(dialogs.connectionOutcomes, c.outcomes);
        EXPECT_EQ(dialogs.delays, c.delays);
    }
}
