/*
 * Keeps the phone book in a registry hive: each entry is a key below PHONEBOOK_KEY, and its
 * properties and phone-book keys are that key's values. Operations on an entry first turn the
 * caller's name into a key path, matching stored names without regard to ASCII case, then read a
 * tree from the hive or commit a set of changes to it. m_Mutex guards the hive access and is not
 * recursive, while the name lookup takes it as well, so the path must be found before a method
 * locks.
 */
#include "platform/dialup/CDialup.h"

#include "platform/RegistryChanges.h"
#include "platform/RegistryTree.h"
#include "platform/TextCase.h"

#include <cstdlib>

namespace
{

// The entry's own properties, beside its phone-book keys.
constexpr const char* DEVICE_TYPE = ":DeviceType";
constexpr const char* DEVICE_NAME = ":DeviceName";
constexpr const char* ENTRY_TYPE = ":EntryType";
constexpr const char* IP_PROTOCOL = ":NetProtocolIp";
constexpr const char* PPP_FRAMING = ":FramingPpp";
constexpr const char* SUB_ENTRIES = ":SubEntries";
constexpr const char* OPTIONS = ":Options";

// Compares names exactly, case included. The result points into key and is valid only as long as
// the tree that holds it.
const dt_registry_value* FindValue(const dt_registry_key& key, const std::string& name)
{
    for (const dt_registry_value& value : key.values)
        if (value.name == name)
            return &value;
    return nullptr;
}

// A value of another type counts as missing: a number stored under this name gives the fallback,
// not its digits. Number applies the same rule to text.
std::string Text(const dt_registry_key& key, const char* name, const std::string& fallback)
{
    const dt_registry_value* value = FindValue(key, name);
    return value != nullptr && value->type == RegistryType::string ? value->text : fallback;
}

std::uint32_t Number(const dt_registry_key& key, const char* name, std::uint32_t fallback)
{
    const dt_registry_value* value = FindValue(key, name);
    return value != nullptr && value->type == RegistryType::dword ? value->number : fallback;
}

} // namespace

CDialup::CDialup(CRegistryHive phonebook) : m_Phonebook(std::move(phonebook)) {}

std::vector<std::string> CDialup::EnumEntries() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::vector<std::string> names;
    const CRegistryTree tree = m_Phonebook.Read();
    // Without a phone-book key the list is empty, which callers cannot tell from a book with no
    // entries. The names are copied because the tree ends with this call.
    if (const dt_registry_key* book = tree.FindKey(PHONEBOOK_KEY))
        for (const dt_registry_key& entry : book->keys)
            names.push_back(entry.name);
    return names;
}

// Returns the stored spelling, so a search for "relay" finds "Relay" and later paths use "Relay".
// An empty result means no match, which is why an empty name is turned away first.
std::string CDialup::FindEntry(const std::string& name) const
{
    if (name.empty())
        return {};
    for (const std::string& entry : EnumEntries())
        if (ToLowerAscii(entry) == ToLowerAscii(name))
            return entry;
    return {};
}

// An entry stored as "Relay" gives "Software\Vok\Phonebook\Relay". Takes and releases m_Mutex
// through FindEntry, so calling it with the mutex held would deadlock.
std::string CDialup::EntryKeyPath(const std::string& name) const
{
    const std::string entry = FindEntry(name);
    return entry.empty() ? std::string() : std::string(PHONEBOOK_KEY) + "\\" + entry;
}

bool CDialup::GetEntryProperties(const std::string& name, dt_dialup_entry_properties& properties) const
{
    const std::string path = EntryKeyPath(name);
    if (path.empty())
        return false;
    std::lock_guard<std::mutex> lock(m_Mutex);
    const CRegistryTree tree = m_Phonebook.Read();
    // The lock was released after the path lookup, so the entry may have gone since; the key is
    // looked up again and may be null.
    const dt_registry_key* key = tree.FindKey(path);
    if (key == nullptr)
        return false;
    // Values that are missing or of the wrong type fall back to defaults, so an entry holding only
    // phone-book keys still yields complete properties. When false is returned, properties has not
    // been touched.
    const dt_dialup_entry_properties defaults;
    properties.deviceType = Text(*key, DEVICE_TYPE, defaults.deviceType);
    properties.deviceName = Text(*key, DEVICE_NAME, defaults.deviceName);
    properties.entryType = static_cast<int>(Number(*key, ENTRY_TYPE, 1));
    properties.ipProtocol = Number(*key, IP_PROTOCOL, 1) != 0;
    properties.pppFraming = Number(*key, PPP_FRAMING, 1) != 0;
    properties.subEntries = static_cast<int>(Number(*key, SUB_ENTRIES, 1));
    properties.options = Number(*key, OPTIONS, 0);
    return true;
}

// Checks only the form of the name, with the length counted in bytes, and not whether such an
// entry already exists.
int CDialup::ValidateEntryName(const std::string& name) const
{
    if (name.empty() || name.size() > 256 || !CRegistryTree::IsValidKeyName(name) ||
        !CRegistryTree::IsValidText(name) || name.front() == '.' || name.find(':') != std::string::npos)
        return ERROR_INVALID_NAME;
    return DIALUP_SUCCESS;
}

int CDialup::SetEntryProperties(const std::string& name, const dt_dialup_entry_properties& properties)
{
    // An existing entry is updated under its stored spelling, so setting "RELAY" does not create a
    // second key beside "Relay". Only a name without an entry has to pass validation.
    std::string path = EntryKeyPath(name);
    if (path.empty())
    {
        if (ValidateEntryName(name) != DIALUP_SUCCESS)
            return ERROR_INVALID_NAME;
        path = std::string(PHONEBOOK_KEY) + "\\" + name;
    }
    // The seven values go into one change set and one commit. Other values of the entry, such as
    // "PreferredPort", are not named in it.
    CRegistryChanges changes;
    changes.SetString(path, DEVICE_TYPE, properties.deviceType);
    changes.SetString(path, DEVICE_NAME, properties.deviceName);
    changes.SetDword(path, ENTRY_TYPE, static_cast<std::uint32_t>(properties.entryType));
    changes.SetDword(path, IP_PROTOCOL, properties.ipProtocol ? 1 : 0);
    changes.SetDword(path, PPP_FRAMING, properties.pppFraming ? 1 : 0);
    changes.SetDword(path, SUB_ENTRIES, static_cast<std::uint32_t>(properties.subEntries));
    changes.SetDword(path, OPTIONS, properties.options);
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Phonebook.Commit(changes) ? DIALUP_SUCCESS : ERROR_ACCESS_DENIED;
}

std::string CDialup::ReadEntryKey(const std::string& name, const std::string& key,
                                  const std::string& fallback) const
{
    const std::string path = EntryKeyPath(name);
    if (path.empty())
        return fallback;
    std::lock_guard<std::mutex> lock(m_Mutex);
    const CRegistryTree tree = m_Phonebook.Read();
    const dt_registry_value* value = tree.FindValue(path, key);
    if (value == nullptr)
        return fallback;
    // Numbers are given as decimal text, so a dword 115200 and the string "115200" read the same
    // to callers, ReadEntryInt included.
    if (value->type == RegistryType::dword)
        return std::to_string(value->number);
    return value->type == RegistryType::string ? value->text : fallback;
}

int CDialup::ReadEntryInt(const std::string& name, const std::string& key, int fallback) const
{
    const std::string text = ReadEntryKey(name, key, "");
    // The fallback covers a missing entry, key or text. Other text goes through atoi: "12x" gives
    // 12 and "abc" gives 0.
    return text.empty() ? fallback : std::atoi(text.c_str());
}

// Never creates an entry: an unknown name is refused before any change is built. An overwritten
// key always becomes a string, even if it held a number.
int CDialup::WriteEntryKey(const std::string& name, const std::string& key, const std::string& value)
{
    const std::string path = EntryKeyPath(name);
    if (path.empty())
        return ERROR_CANNOT_FIND_PHONEBOOK_ENTRY;
    CRegistryChanges changes;
    if (!changes.SetString(path, key, value))
        return ERROR_INVALID_NAME;
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Phonebook.Commit(changes) ? DIALUP_SUCCESS : ERROR_ACCESS_DENIED;
}
