/*
 * Decides for each access request whether a remembered password can be sent or the user has to be
 * asked, and lets the device make the final check. RequestAccess is the centre: it drops expired
 * passwords, picks a password and category through NeedsLogin, GetCachedPassword or
 * AskForPassword, and stores what the device accepts with AddToCache. The loaded configuration
 * supplies levels, groups and the top level; without it the code falls back to one device password
 * with the empty category. The cache, the last password and the clear deadline belong together and
 * are dropped as one by ClearPasswordCache. Secured link login and password changes use the same
 * dialogs and delay rule but leave nothing in the cache.
 */
#include "connection/CDeviceAccessManager.h"

#include "connection/CDeviceAccessHost.h"
#include "connection/CPasswordDialogs.h"
#include "connection/CRpcServicesFromDevice.h"
#include "connection/MessageText.h"
#include "connection/PasswordDialogRules.h"
#include "datamodel/CDataModelToHMI.h"
#include "datamodel/DataModelTypes.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

#include <map>
#include <set>
#include <utility>

using RpcServicesFromDevice::CRpcServicesFromDevice;
using RpcServicesFromDevice::FormatMessageText;

namespace
{

constexpr const char* CONFIG_ERROR = "Internal Error in Access Control Config Data\n";
constexpr const char* COMMAND_LINE_CONNECTION_FAILURE =
    "Device Connection fails with connection password from command line. Error: %d";

// The refresh-busy flag set for a scope and cleared at its end unless it was set before.
class CRefreshPause
{
public:
    // The old state is read before the body sets the flag. A pause inside another one therefore
    // finds it set and leaves it set on exit, as when a level chosen under ChangePassword leads to
    // ChangeDevicePassword.
    explicit CRefreshPause(CDeviceAccessHost& host) : m_Host(host), m_bWasBusy(host.IsRefreshBusy())
    {
        m_Host.BeginRefresh();
    }
    CRefreshPause(const CRefreshPause&) = delete;
    CRefreshPause& operator=(const CRefreshPause&) = delete;
    ~CRefreshPause()
    {
        if (!m_bWasBusy)
            m_Host.EndRefresh();
    }

private:
    CDeviceAccessHost& m_Host;
    bool m_bWasBusy;
};

// A flag set for a scope.
class CScopedFlag
{
public:
    explicit CScopedFlag(bool& flag) : m_Flag(flag) { m_Flag = true; }
    CScopedFlag(const CScopedFlag&) = delete;
    CScopedFlag& operator=(const CScopedFlag&) = delete;
    // Clears rather than restores, so two of these on the same flag must not be nested: the inner
    // one would end the outer scope early.
    ~CScopedFlag() { m_Flag = false; }

private:
    bool& m_Flag;
};

} // namespace

CDeviceAccessManager::CDeviceAccessManager(CDeviceAccessHost& host) : m_Host(host) {}

CDeviceAccessManager::~CDeviceAccessManager() = default;

// ---- Configuration ----

bool CDeviceAccessManager::LoadAccessControlConfig(const std::string& text)
{
    if (m_bLoadAttempted)
        return m_bLoaded;
    // Set before the load is tried, so a refused text is not parsed and reported again until
    // Reset. After such a failure the levels stay empty and requests run on the plain device
    // password.
    m_bLoadAttempted = true;
    m_pConfig = std::make_unique<CAccessControlConfig>(m_Host.GetDataModel());
    if (!m_pConfig->Load(text))
    {
        // Through the message seam, which answers by itself when no window can be shown.
        ShowMessage(CONFIG_ERROR + m_pConfig->GetLoadResult().error, MessageButtons::ok);
        return false;
    }
    m_Levels = m_pConfig->GetEntries();
    m_Assignments = m_pConfig->GetAssignments();
    m_TopLevel = m_pConfig->GetTopShownLevel();
    m_bLoaded = true;
    return true;
}

void CDeviceAccessManager::Reset()
{
    m_bLoaded = false;
    m_bLoadAttempted = false;
    m_bInBatch = false;
    m_Levels.clear();
    m_Assignments.clear();
    m_TopLevel = {};
    m_SelectedLevel = {};
    m_pConfig.reset();
    ClearPasswordCache();
}

// ---- Passwords ----

void CDeviceAccessManager::ClearPasswordCache()
{
    m_LastPassword.Clear();
    m_bPasswordKnown = false;
    // Each record overwrites its password as it goes.
    m_Cache.clear();
    // Without a deadline ForgetExpiredPasswords has nothing to do, so the pane is not locked a
    // second time for an empty cache.
    m_ClearDeadline.reset();
}

void CDeviceAccessManager::ForgetExpiredPasswords()
{
    // The deadline is tested on demand, when access is requested or the unlocked levels are
    // listed. Reaching it exactly already counts as expired.
    if (m_ClearDeadline && m_Host.Now() >= *m_ClearDeadline)
    {
        ClearPasswordCache();
        m_Host.UpdateAccessLevelPane(false);
    }
}

void CDeviceAccessManager::AddToCache(const CSecretText& password, const std::string& category)
{
    // Kept apart from the level records because it is what GetCachedPassword sends for the empty
    // category or when no configuration is loaded.
    m_LastPassword = password;
    m_bPasswordKnown = true;
    if (!category.empty() && m_pConfig)
    {
        AccessControlEntry entry = m_pConfig->FindShownLevel(category);
        // A category that names no shown level is remembered under its own name, so that the
        // next request for it finds it again.
        if (entry.name.empty())
            entry.name = category;
        // A level already in the cache keeps its record and its place, so the unlock order shown
        // to the user stays stable.
        if (!IsCached(category))
        {
            // The top level covers the other categories, so the lower records are no longer needed
            // once it is stored.
            if (category == m_TopLevel.name)
                m_Cache.clear();
            m_Cache.push_back({std::move(entry), password});
        }
    }
    // The time starts over with each call. With a clear time of 60000 ms, passwords stored at 0 s
    // and 50 s are both forgotten at 110 s, not the first at 60 s.
    m_ClearDeadline = m_Host.Now() + std::chrono::milliseconds(m_Host.GetPasswordClearTime());
    m_Host.StartPasswordClearTimer();
}

bool CDeviceAccessManager::IsCached(const std::string& category) const
{
    for (const CachedPassword& record : m_Cache)
        if (record.entry.name == category)
            return true;
    return false;
}

bool CDeviceAccessManager::IsTopLevelCached() const
{
    return !m_TopLevel.name.empty() && IsCached(m_TopLevel.name);
}

const CachedPassword* CDeviceAccessManager::FindCoveringRecord(const std::string& category) const
{
    for (const CachedPassword& record : m_Cache)
        if (record.entry.name == category)
            return &record;
    if (!m_pConfig)
        return nullptr;
    // Inside a group a higher level covers a lower one; a category that names no shown level
    // belongs to no group.
    const AccessControlEntry requested = m_pConfig->FindShownLevel(category);
    if (requested.name.empty())
        return nullptr;
    const int number = ReadLeadingInt(requested.level);
    // Takes the first match in unlock order, not the highest. With levels 2 and 3 of one group
    // remembered, a request for level 1 gets whichever was unlocked first; a level 3 of another
    // group does not count.
    for (const CachedPassword& record : m_Cache)
        if (record.entry.groups == requested.groups && ReadLeadingInt(record.entry.level) > number)
            return &record;
    return nullptr;
}

bool CDeviceAccessManager::NeedsLogin(const std::string& category) const
{
    // Without a category or configuration there are no levels to compare, so a single known
    // password is enough.
    if (category.empty() || !m_bLoaded)
        return !m_bPasswordKnown;
    if (m_Cache.empty())
        return true;
    if (IsCached(category))
        return false;
    if (IsTopLevelCached())
        return false;
    // In a batch a higher level of the same group is not accepted as cover, so this test must stay
    // ahead of FindCoveringRecord. The category's own record and the top level were accepted
    // above.
    if (m_bInBatch)
        return true;
    if (!m_pConfig)
        return true;
    if (category == m_TopLevel.name)
        return true;
    return FindCoveringRecord(category) == nullptr;
}

void CDeviceAccessManager::GetCachedPassword(const std::string& category, std::string& sendCategory,
                                             CSecretText& password) const
{
    if (category.empty() || !m_bLoaded)
    {
        sendCategory.clear();
        password = m_LastPassword;
        return;
    }
    // The top level goes first, even where the category has its own record, and is sent under its
    // own name.
    if (IsTopLevelCached())
    {
        for (const CachedPassword& record : m_Cache)
            if (record.entry.name == m_TopLevel.name)
                password = record.password;
        sendCategory = m_TopLevel.name;
        return;
    }
    // The record's category is sent, not the requested one, because the password belongs to that
    // level. If no record covers the request both outputs stay as they were, so call this only
    // after NeedsLogin returned false.
    if (const CachedPassword* record = FindCoveringRecord(category))
    {
        password = record->password;
        sendCategory = record->entry.name;
    }
}

bool CDeviceAccessManager::AskForPassword(CRpcServicesFromDevice& client, const std::string& category,
                                          CSecretText& password)
{
    int code = 0;
    int number = 0;
    // A device without passwords accepts the empty one: nobody needs to be asked.
    if (client.CheckPassword(std::string(), category, code, number))
    {
        password.Clear();
        return true;
    }
    // A refusal with a delay ends the request here, since a password entered now would come too
    // early. With 3 the user is asked at once; with 8 the delay is shown and access is denied.
    if (number > 0 && ShowPasswordDelay(number))
        return false;
    return m_Host.GetPasswordDialogs().EnterDevicePassword(GetAccessLevelName(category), password);
}

bool CDeviceAccessManager::RequestAccess(const std::string& category)
{
    // Must come before NeedsLogin, or an expired password would still pass as remembered.
    ForgetExpiredPasswords();
    std::string sendCategory = category;
    CSecretText password;
    const CRefreshPause pause(m_Host);
    if (m_Host.HasPassword())
    {
        // The command line password is stored ahead of the device's check, under the top level
        // when one is loaded, so NeedsLogin finds it and no dialog opens. If the device refuses
        // it, ReportCheckFailure clears it again.
        sendCategory = m_bLoaded ? m_TopLevel.name : std::string();
        AddToCache(m_Host.GetPassword(), sendCategory);
    }

    bool granted = false;
    CRpcServicesFromDevice* client = m_Host.GetConnectedRpcServices();
    if (client == nullptr)
        ReportCheckFailure(CRpcServicesFromDevice::RPC_NO_RESPONSE);
    else
    {
        // Turns false when the user cancels or a delay was shown. No failure message follows then,
        // and the remembered passwords are kept.
        bool proceed = true;
        if (NeedsLogin(category))
            proceed = AskForPassword(*client, category, password);
        else
            GetCachedPassword(category, sendCategory, password);
        if (proceed)
        {
            int code = 0;
            int number = 0;
            // A remembered password is checked with the device again on each request; the cache
            // saves the question to the user, not the check.
            granted = client->CheckPassword(password.Get(), sendCategory, code, number);
            if (granted)
                AddToCache(password, sendCategory);
            else
                ReportCheckFailure(code);
        }
    }
    m_Host.UpdateAccessLevelPane(granted);
    return granted;
}

void CDeviceAccessManager::ReportCheckFailure(int code)
{
    std::string details;
    std::string secondLine;
    switch (code)
    {
    // The call itself went through, so the refusal concerns the password.
    case CRpcServicesFromDevice::RPC_OK:
        details = LoadString(IDS_MAYBE_INVALID_DEVICE_PASSWORD);
        break;
    case CRpcServicesFromDevice::RPC_TIMEOUT:
    case CRpcServicesFromDevice::RPC_NO_RESPONSE:
        details = LoadString(IDS_NO_RESPONSE_FROM_DEVICE);
        break;
    case CRpcServicesFromDevice::RPC_BUSY:
        details = LoadString(IDS_PREVIOUS_CALL_BUSY);
        // OnAutomaticRefresh is a toggle, so the question is put only while the refresh is on;
        // otherwise a yes would switch it on.
        if (m_Host.IsAutoRefreshEnabled())
            secondLine = LoadString(IDS_DEACTIVATE_AUTO_REFRESH_QUESTION);
        break;
    default:
        break;
    }
    // Dropping the passwords makes the next request ask again instead of resending the one just
    // refused.
    ClearPasswordCache();
    const std::string text = FormatMessageText(LoadString(IDS_PASSWORD_CHECK_FAILURE), {details, secondLine});
    const MessageAnswer answer =
        ShowMessage(text, secondLine.empty() ? MessageButtons::ok : MessageButtons::yes_no);
    if (!secondLine.empty() && answer == MessageAnswer::yes)
        m_Host.OnAutomaticRefresh();
}

bool CDeviceAccessManager::RequestAccessForCategories(const std::vector<std::string>& categories)
{
    if (categories.empty())
        return RequestAccess(std::string());
    // Set after the empty-list case, which is a single request and not a batch.
    const CScopedFlag batch(m_bInBatch);
    bool granted = true;
    for (const std::string& category : categories)
    {
        granted = RequestAccess(category);
        // Levels granted earlier stay remembered if the user cancels a later one, but a refusal by
        // the device clears them too.
        if (!granted)
            break;
    }
    return granted;
}

bool CDeviceAccessManager::ShowPasswordDelay(int seconds)
{
    if (seconds < PASSWORD_DELAY_SECONDS)
        return false;
    m_Host.GetPasswordDialogs().ShowPasswordDelay(seconds);
    return true;
}

bool CDeviceAccessManager::IsDeviceChoiceMade() const
{
    return m_Host.IsDeviceChoiceMade();
}

std::optional<int> CDeviceAccessManager::SendConnectionPassword(const CSecretText& password)
{
    return m_Host.LoginSecureLink(password);
}

bool CDeviceAccessManager::LoginConnection()
{
    // Only the device's explicit acceptance is a login: a transport failure or no answer at all
    // fails it, so the connection never goes on as if logged in.
    if (m_Host.HasConnectionPassword())
    {
        // One attempt without a dialog: a refused command line password ends the login.
        const std::optional<int> answer = SendConnectionPassword(m_Host.GetConnectionPassword());
        if (answer && *answer == 0)
            return true;
        if (!answer)
            ShowMessage(PasswordDialogRules::CONNECTION_LOGIN_NO_ANSWER, MessageButtons::ok,
                        MessageIcon::error);
        else
            ShowMessage(FormatMessageText(COMMAND_LINE_CONNECTION_FAILURE, {std::to_string(*answer)}),
                        MessageButtons::ok, MessageIcon::error);
        return false;
    }
    // The empty password is tried first, so a device without a connection password lets the user
    // in unasked. An answer of 0 logs in, -1 is reported as a failure, 3 opens the password dialog
    // and 7 shows the delay and fails.
    const std::optional<int> answer = SendConnectionPassword(CSecretText());
    if (answer && *answer == 0)
        return true;
    if (!answer || *answer < 0)
    {
        PasswordDialogRules::ReportConnectionLoginFailure(answer);
        return false;
    }
    if (ShowPasswordDelay(*answer))
        return false;
    return m_Host.GetPasswordDialogs().EnterConnectionPassword(*this);
}

void CDeviceAccessManager::ChangePassword()
{
    // Has to run before the test below, because loading the file's configuration may set m_bLoaded
    // and so decide between the level list and the plain device password.
    m_Host.LoadAccessControlConfigOfFile();
    if (m_bLoaded)
    {
        const CRefreshPause pause(m_Host);
        m_Host.GetPasswordDialogs().SelectPasswordLevel(*this, m_Levels);
    }
    else
        ChangeDevicePassword();
}

void CDeviceAccessManager::ChangeDevicePassword()
{
    const std::string levelText = m_bLoaded ? m_SelectedLevel.text : std::string();
    const std::string category = m_bLoaded ? m_SelectedLevel.name : std::string();
    const CRefreshPause pause(m_Host);
    CSecretText oldPassword;
    CSecretText newPassword;
    if (!m_Host.GetPasswordDialogs().ChangeDevicePassword(levelText, oldPassword, newPassword))
        return;
    // Fetched after the dialog has closed, so the client is the one connected now and not one from
    // before the user's input.
    CRpcServicesFromDevice* client = m_Host.GetConnectedRpcServices();
    // Done before the attempt and whatever its outcome, so access has to be gained anew after a
    // failed change as well.
    ClearPasswordCache();
    m_Host.UpdateAccessLevelPane(false);
    int number = 0;
    if (client != nullptr && client->ChangePassword(oldPassword.Get(), newPassword.Get(), category, number))
        ShowMessage(LoadString(IDS_PASSWORD_CHANGED), MessageButtons::ok, MessageIcon::information);
    else if (!ShowPasswordDelay(number))
        ShowMessage(LoadString(IDS_PASSWORD_NOT_CHANGED), MessageButtons::ok);
}

// ---- Lookups ----

bool CDeviceAccessManager::FindLevelForKey(const std::string& key, AccessControlEntry& entry) const
{
    // Compares level names, not function keys; the entry is left untouched when nothing matches.
    for (const AccessControlEntry& level : m_Levels)
        if (level.name == key)
        {
            entry = level;
            return true;
        }
    return false;
}

std::string CDeviceAccessManager::GetEntryText(const std::string& key) const
{
    if (!m_bLoaded || key.empty())
        return {};
    for (const AccessAssignment& assignment : m_Assignments)
        if (assignment.key == key)
        {
            AccessControlEntry entry;
            // An assignment to a level missing from the list yields the empty category, and the
            // first assignment with the key decides.
            return FindLevelForKey(assignment.al, entry) ? assignment.al : std::string();
        }
    return {};
}

std::string CDeviceAccessManager::GetAccessLevelName(const std::string& category) const
{
    if (category.empty() || !m_bLoaded)
        return {};
    return m_pConfig->GetLevelText(category);
}

std::vector<std::string> CDeviceAccessManager::GetUnlockedLevelNames()
{
    ForgetExpiredPasswords();
    std::vector<std::string> names;
    for (const CachedPassword& record : m_Cache)
        names.push_back(GetAccessLevelName(record.entry.name));
    return names;
}

std::string CDeviceAccessManager::GetConnectionCategory() const
{
    return m_bLoaded ? m_TopLevel.name : std::string();
}

std::vector<std::string>
CDeviceAccessManager::GetRequiredCategories(const std::vector<dt_parameter_info>& descriptors) const
{
    if (!m_bLoaded)
        return {};
    // The set removes duplicates and sorts the values, so the result does not depend on the order
    // of the parameters.
    std::set<std::string> values;
    for (const dt_parameter_info& descriptor : descriptors)
        values.insert(descriptor.accessLevel);
    // One candidate per group: the first value seen, replaced only by a strictly higher level.
    std::map<std::string, std::pair<std::string, int>> candidates;
    for (const std::string& value : values)
    {
        const AccessControlEntry entry = m_pConfig->FindShownLevel(value);
        const int number = ReadLeadingInt(entry.level);
        const auto [found, added] = candidates.try_emplace(entry.groups, value, number);
        // On equal numbers the alphabetically first value stays. In one group, A with 1, B with 3
        // and C with 3 give B.
        if (!added && number > found->second.second)
            found->second = {value, number};
    }
    std::vector<std::string> categories;
    for (const auto& [groups, candidate] : candidates)
    {
        // The top level covers the other groups as well, so one password is enough and the
        // candidates collected so far are dropped.
        if (!m_TopLevel.name.empty() && candidate.first == m_TopLevel.name)
            return {candidate.first};
        categories.push_back(candidate.first);
    }
    return categories;
}
