// The application's device access manager as an unattended run meets it: fed by the parameter-file
// service's device interface, with nobody to answer a message or a password dialog.
#include "app/COmnivelApp.h"
#include "platform/RegistryChanges.h"
#include "platform/RegistryHive.h"

#include "ScopedEnvironment.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

std::string SampleAccessControl()
{
    return ReadFile(std::string(KESTRION_SOURCE_DIR) + "/samples/accesscontrol/KSR-F400_AccessControl.xml");
}

class ApplicationAccess : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
            m_Environment.Set(name, m_Folder.Get().string());
    }
    CTempFolder m_Folder{"application-access"};
    CScopedEnvironment m_Environment;
};

} // namespace

// A damaged configuration is reported on standard error without waiting for anybody; the one of the
// next file loads after the reset, and the sample's assignments name its levels.
TEST_F(ApplicationAccess, TheParameterFileServiceFeedsTheManager)
{
    COmnivelApp app;
    CDeviceModelSource& device = app;
    std::string damaged = SampleAccessControl();
    ASSERT_FALSE(damaged.empty());
    damaged[damaged.find("Operator")] = 'o';
    testing::internal::CaptureStderr();
    device.LoadAccessControlConfig(damaged);
    const std::string shown = testing::internal::GetCapturedStderr();
    EXPECT_NE(shown.find("Internal Error in Access Control Config Data\nMissing or invalid checksum!"),
              std::string::npos)
        << shown;
    EXPECT_FALSE(app.GetDeviceAccessManager().IsLoaded());

    device.ResetAccessControl();
    device.LoadAccessControlConfig(SampleAccessControl());
    CDeviceAccessManager& manager = app.GetDeviceAccessManager();
    ASSERT_TRUE(manager.IsLoaded());
    EXPECT_EQ(manager.GetConnectionCategory(), "Administrator");
    EXPECT_EQ(manager.GetEntryText("hmiDateTime"), "Operator");
    EXPECT_EQ(manager.GetEntryText("hmiTcpIpConfig"), "Administrator");
    device.ResetAccessControl();
    EXPECT_FALSE(manager.IsLoaded());
}

// Before a connection exists nothing is granted, and neither a password dialog nor a login waits
// for a person.
TEST_F(ApplicationAccess, WithoutADeviceNothingIsGrantedAndNobodyIsAsked)
{
    COmnivelApp app;
    app.GetCommandLine().Parse("/password:Ch4nge-me /quit");
    static_cast<CDeviceModelSource&>(app).LoadAccessControlConfig(SampleAccessControl());
    CDeviceAccessManager& manager = app.GetDeviceAccessManager();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(manager.RequestAccess("Operator"));
    EXPECT_FALSE(manager.LoginConnection());
    const std::string shown = testing::internal::GetCapturedStderr();
    EXPECT_NE(shown.find("No response from device."), std::string::npos) << shown;
    EXPECT_NE(shown.find("Device Connection Login fails: the device did not answer."), std::string::npos)
        << shown;
    EXPECT_EQ(shown.find("Ch4nge-me"), std::string::npos);
    EXPECT_FALSE(manager.IsPasswordKnown());
    EXPECT_FALSE(app.IsRefreshBusy());
}

// The limits of the device calls that the settings give reach the device service client.
TEST_F(ApplicationAccess, TheDeviceCallsTakeTheirLimitsFromTheSettings)
{
    CRegistryChanges changes;
    const std::string key = CApplicationSettings::GetSettingsKeyPath("Omnivel");
    changes.SetDword(key, "DeviceServiceReplyLimit", 1000000);
    changes.SetDword(key, "DeviceTransferLimit", 2000000);
    changes.SetDword(key, "EventRecordCacheLimit", 300);
    ASSERT_TRUE(CRegistryHive::User().Commit(changes, nullptr));
    COmnivelApp app;
    app.GetSettings().Load(CRegistryHive::User(), key, "");
    const CRpcServicesHost& host = app;
    EXPECT_EQ(host.GetDeviceServiceReplyLimit(), 1000000u);
    EXPECT_EQ(host.GetDeviceTransferLimit(), 2000000u);
    EXPECT_EQ(host.GetEventRecordCacheLimit(), 300u);
}
