/*
 * Stands in for a dial-up link with a map of connections that the script methods and the CDialup
 * calls share under one mutex. Dial and AddConnection number their entries from the same counter,
 * so the status, address and hang-up calls treat scripted and dialled links alike. A connection
 * counts as up exactly while its handle is in the map; DropConnection and HangUp both remove it,
 * but only HangUp leaves a trace in the call log. Permitted phone-book writes go on to the CDialup
 * base.
 */
#include "platform/dialup/CScriptedDialup.h"

void CScriptedDialup::SetDialResult(int result)
{
    std::lock_guard<std::mutex> lock(m_ScriptMutex);
    m_DialResult = result;
}

void CScriptedDialup::SetServerAddress(const std::string& address)
{
    std::lock_guard<std::mutex> lock(m_ScriptMutex);
    m_ServerAddress = address;
}

void CScriptedDialup::DenyWrites(bool deny)
{
    std::lock_guard<std::mutex> lock(m_ScriptMutex);
    m_DenyWrites = deny;
}

std::uintptr_t CScriptedDialup::AddConnection(const std::string& entryName, const std::string& deviceName)
{
    std::lock_guard<std::mutex> lock(m_ScriptMutex);
    const std::uintptr_t handle = m_NextHandle++;
    m_Connections[handle] = {handle, entryName, deviceName};
    return handle;
}

void CScriptedDialup::DropConnection(std::uintptr_t handle)
{
    std::lock_guard<std::mutex> lock(m_ScriptMutex);
    m_Connections.erase(handle);
}

std::vector<std::string> CScriptedDialup::Calls() const
{
    std::lock_guard<std::mutex> lock(m_ScriptMutex);
    return m_Calls;
}

int CScriptedDialup::ConnectionCount() const
{
    std::lock_guard<std::mutex> lock(m_ScriptMutex);
    return static_cast<int>(m_Connections.size());
}

int CScriptedDialup::SetEntryProperties(const std::string& name, const dt_dialup_entry_properties& properties)
{
    {
        // The lock ends with this block, so the mutex is not held while the base class writes.
        std::lock_guard<std::mutex> lock(m_ScriptMutex);
        if (m_DenyWrites)
            return ERROR_ACCESS_DENIED;
    }
    return CDialup::SetEntryProperties(name, properties);
}

int CScriptedDialup::WriteEntryKey(const std::string& name, const std::string& key, const std::string& value)
{
    {
        std::lock_guard<std::mutex> lock(m_ScriptMutex);
        if (m_DenyWrites)
            return ERROR_ACCESS_DENIED;
    }
    return CDialup::WriteEntryKey(name, key, value);
}

int CScriptedDialup::Dial(const std::string& name, std::uintptr_t& handle)
{
    // Only the script state needs the mutex, so the phone book is read before it is taken.
    const std::string entry = FindEntry(name);
    dt_dialup_entry_properties properties;
    GetEntryProperties(name, properties);
    std::lock_guard<std::mutex> lock(m_ScriptMutex);
    // Logged before the checks, so failed dials are recorded too, under the name as asked for and
    // not the entry found.
    m_Calls.push_back("Dial " + name);
    if (entry.empty())
        return ERROR_CANNOT_FIND_PHONEBOOK_ENTRY;
    if (m_DialResult != DIALUP_SUCCESS)
        return m_DialResult;
    // Reached on success alone; a failed dial leaves the caller's handle untouched and uses up no
    // number.
    handle = m_NextHandle++;
    m_Connections[handle] = {handle, entry, properties.deviceName};
    return DIALUP_SUCCESS;
}

std::vector<dt_dialup_connection> CScriptedDialup::EnumConnections()
{
    std::lock_guard<std::mutex> lock(m_ScriptMutex);
    std::vector<dt_dialup_connection> connections;
    for (const auto& [handle, connection] : m_Connections)
        connections.push_back(connection);
    return connections;
}

int CScriptedDialup::GetConnectStatus(std::uintptr_t handle)
{
    std::lock_guard<std::mutex> lock(m_ScriptMutex);
    return m_Connections.count(handle) != 0 ? DIALUP_SUCCESS : ERROR_INVALID_HANDLE;
}

int CScriptedDialup::GetServerAddress(std::uintptr_t handle, std::string& address)
{
    std::lock_guard<std::mutex> lock(m_ScriptMutex);
    if (m_Connections.count(handle) == 0)
        return ERROR_INVALID_HANDLE;
    address = m_ServerAddress;
    return DIALUP_SUCCESS;
}

int CScriptedDialup::HangUp(std::uintptr_t handle)
{
    std::lock_guard<std::mutex> lock(m_ScriptMutex);
    // An unknown or already ended handle is logged too, then gives ERROR_INVALID_HANDLE because
    // erase removes nothing.
    m_Calls.push_back("HangUp " + std::to_string(handle));
    return m_Connections.erase(handle) != 0 ? DIALUP_SUCCESS : ERROR_INVALID_HANDLE;
}
