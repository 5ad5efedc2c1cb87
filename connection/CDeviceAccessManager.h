#pragma once

// The device access manager: the application's one holder of the device's access-control
// configuration and of the passwords the device has accepted. Every guarded device function and
// parameter write asks it for access before the device call; it decides whether a password must
// be asked for or a remembered one can be sent, checks it with the device (CheckPassword), tells
// the user when the device refuses, logs in on the secured link and changes device passwords.
//
// The device alone decides what a password grants: every password goes to the device with the
// category it is meant for, and the configuration only steers which level the program shows and
// asks for. Passwords are kept in memory only, overwritten when they are forgotten, and never
// written to the log, a setting or a file.
//
// An access level is asked for by its category, the name of a configuration entry; the empty
// category stands for the device password as such. Everything runs on the user-interface thread.

#include "connection/CAccessControlConfig.h"
#include "platform/CSecretText.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CDeviceAccessHost;
struct dt_parameter_info;

namespace RpcServicesFromDevice
{
class CRpcServicesFromDevice;
}

// A password the device accepted, with the level it unlocked.
struct CachedPassword
{
    AccessControlEntry entry; // name, level and groups are used
    CSecretText password;
};

class CDeviceAccessManager
{
public:
    // From this many seconds on, a refusal is a delay the device imposes before the next check.
    static constexpr int PASSWORD_DELAY_SECONDS = 5;

    explicit CDeviceAccessManager(CDeviceAccessHost& host);
    CDeviceAccessManager(const CDeviceAccessManager&) = delete;
    CDeviceAccessManager& operator=(const CDeviceAccessManager&) = delete;
    ~CDeviceAccessManager();

    // ---- Configuration ----

    // Loads the configuration once per Reset; later calls return the first outcome and do
    // nothing. A refused text is shown through the message seam.
    bool LoadAccessControlConfig(const std::string& text);
    // Drops the configuration, the levels and every remembered password.
    void Reset();
    bool IsLoaded() const { return m_bLoaded; }
    const std::vector<AccessControlEntry>& GetLevels() const { return m_Levels; }
    const std::vector<AccessAssignment>& GetAssignments() const { return m_Assignments; }
    const AccessControlEntry& GetTopLevel() const { return m_TopLevel; }

    // ---- Passwords and access ----

    // Forgets every remembered password; the configuration stays.
    void ClearPasswordCache();
    // A password is remembered (the application then offers to forget it).
    bool IsPasswordKnown() const { return m_bPasswordKnown; }
    // Asks the device for access to the category, with a remembered password where one covers it,
    // else with the empty one and then with the one the user enters. True when granted.
    bool RequestAccess(const std::string& category);
    // Every category in order, stopping at the first refusal; an empty list asks for the device
    // password as such. Only a remembered top level covers a category not remembered itself.
    bool RequestAccessForCategories(const std::vector<std::string>& categories);
    // The login of the secured link. True only when the device accepted a password.
    bool LoginConnection();
    // One password of the secured link sent to the device (the connection dialog's OK).
    std::optional<int> SendConnectionPassword(const CSecretText& password);
    // The change-password command: the level list where a configuration is loaded, else the
    // device password's change at once.
    void ChangePassword();
    // Changes the password of the selected level (or the device password) on the device.
    void ChangeDevicePassword();
    void SetSelectedLevel(const AccessControlEntry& level) { m_SelectedLevel = level; }
    // The level selection offers the routed remote device's connection password only while the
    // user's choice between the local and the remote device is in force.
    bool IsDeviceChoiceMade() const;
    // Shows the delay dialog for 5 seconds or more; true when it was shown.
    bool ShowPasswordDelay(int seconds);

    // ---- Lookups ----

    // The category that guards a device function (such as "hmiDateTime"); empty when none.
    std::string GetEntryText(const std::string& key) const;
    // The display name of a category; empty when none.
    std::string GetAccessLevelName(const std::string& category) const;
    // The display names of the remembered levels, in the order they were unlocked.
    std::vector<std::string> GetUnlockedLevelNames();
    // The top level's name; empty without a configuration.
    std::string GetConnectionCategory() const;
    // The levels a write of the parameters needs, one per group, or the top level alone.
    std::vector<std::string> GetRequiredCategories(const std::vector<dt_parameter_info>& descriptors) const;

private:
    bool NeedsLogin(const std::string& category) const;
    void GetCachedPassword(const std::string& category, std::string& sendCategory,
                           CSecretText& password) const;
    void AddToCache(const CSecretText& password, const std::string& category);
    bool IsCached(const std::string& category) const;
    bool IsTopLevelCached() const;
    bool FindLevelForKey(const std::string& key, AccessControlEntry& entry) const;
    // The remembered record that covers a request: the category's own, else one of a higher level
    // of the same group. Null when none does.
    const CachedPassword* FindCoveringRecord(const std::string& category) const;
    // Forgets the passwords once the password-clear time has run out since the last accepted one.
    void ForgetExpiredPasswords();
    // The check of step one: asks the device, the user where needed; false when refused.
    bool AskForPassword(RpcServicesFromDevice::CRpcServicesFromDevice& client, const std::string& category,
                        CSecretText& password);
    void ReportCheckFailure(int code);

    CDeviceAccessHost& m_Host;
    std::unique_ptr<CAccessControlConfig> m_pConfig;
    bool m_bLoaded = false;
    bool m_bLoadAttempted = false;
    AccessControlEntry m_SelectedLevel;
    std::vector<AccessControlEntry> m_Levels;
    std::vector<AccessAssignment> m_Assignments;
    AccessControlEntry m_TopLevel;
    CSecretText m_LastPassword;
    bool m_bPasswordKnown = false;
    bool m_bInBatch = false;
    std::vector<CachedPassword> m_Cache;
    std::optional<std::chrono::steady_clock::time_point> m_ClearDeadline;
};
