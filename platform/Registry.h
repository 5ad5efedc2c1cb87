#pragma once

// One open registry key, through which settings are read and written value by value. Every
// operation answers true for success and false for failure and keeps the Windows result code, the
// value type and the data size of the last call. Sizes are those the Windows registry gives the
// same value (UTF-16 strings with their terminators), so the size limits of the reads hold as they
// do there. Each write goes to the hive file at once (CRegistryHive::Commit).
//
// Callers open their key in this pattern: construct with the root, OpenExistingKey; when that
// fails CreateKey; then OpenKey; then read or write, and let the destructor close the key.

#include "platform/RegistryHive.h"

#include <cstdint>
#include <optional>
#include <string>

enum class RegistryRoot
{
    current_user,
    local_machine,
};
inline constexpr RegistryRoot HKEY_CURRENT_USER = RegistryRoot::current_user;
inline constexpr RegistryRoot HKEY_LOCAL_MACHINE = RegistryRoot::local_machine;

class CRegistry
{
public:
    // The Windows result codes the wrapper reports.
    static constexpr std::int32_t RESULT_SUCCESS = 0;
    static constexpr std::int32_t RESULT_FILE_NOT_FOUND = 2;
    static constexpr std::int32_t RESULT_ACCESS_DENIED = 5;
    static constexpr std::int32_t RESULT_INVALID_HANDLE = 6;
    static constexpr std::int32_t RESULT_INVALID_PARAMETER = 87;
    static constexpr std::int32_t RESULT_MORE_DATA = 234;
    static constexpr std::int32_t RESULT_CANTWRITE = 1013;

    // The read buffers: 99 UTF-16 characters and the terminator; a multi-string of 1024 bytes.
    static constexpr std::uint32_t STRING_BUFFER_SIZE = 200;
    static constexpr std::uint32_t MULTI_STRING_BUFFER_SIZE = 1024;

    // The root key stands as the open key until another is opened.
    explicit CRegistry(RegistryRoot root);
    ~CRegistry();
    CRegistry(const CRegistry&) = delete;
    CRegistry& operator=(const CRegistry&) = delete;

    // Forgets the open key; the result code (0, also when nothing was open).
    std::int32_t Close();
    // Creates the sub-key or opens it when it exists; on success it becomes the open key.
    bool CreateKey(RegistryRoot root, const std::string& subKey);
    // Remembers the sub-key name and opens the sub-key in place of the open key.
    bool OpenKey(RegistryRoot root, const std::string& subKey);
    bool OpenExistingKey(RegistryRoot root, const std::string& subKey);

    // At most 4 bytes of any type, as a little-endian number (shorter data filled with zeros).
    bool ReadDword(const std::string& name, std::uint32_t& number);
    // A string of at most 99 UTF-16 characters.
    bool ReadString(const std::string& name, std::string& text);
    // A binary value of exactly size bytes.
    bool ReadBinary(const std::string& name, void* buffer, std::uint32_t size);
    // A multi-string of at most 1024 bytes: every string followed by CR LF.
    bool ReadMultiString(const std::string& name, std::string& text);

    bool WriteString(const std::string& name, const std::string& text);
    bool WriteDword(const std::string& name, std::uint32_t number);
    // Leaves the last result, type and size as they were.
    bool WriteBinary(const std::string& name, const void* data, std::uint32_t size);
    // One string per line of text; carriage returns and empty lines are dropped.
    bool WriteMultiString(const std::string& name, const std::string& text);

    std::int32_t GetLastResult() const { return m_LastResult; }
    std::uint32_t GetLastType() const { return m_LastType; }
    std::uint32_t GetLastSize() const { return m_LastSize; }
    const std::string& GetKeyName() const { return m_KeyName; }

    // The size in bytes the Windows registry gives a value.
    static std::uint32_t RegistrySize(const dt_registry_value& value);

private:
    struct dt_open_key
    {
        CRegistryHive hive;
        std::string path;
    };
    bool Open(RegistryRoot root, const std::string& subKey, bool create);
    // The value named, with result, type and size recorded; null when the read failed.
    std::optional<dt_registry_value> Query(const std::string& name, std::uint32_t bufferSize);
    bool Write(const CRegistryChanges& changes);

    std::int32_t m_LastResult = RESULT_SUCCESS;
    std::uint32_t m_LastType = 0;
    std::uint32_t m_LastSize = 0;
    std::optional<dt_open_key> m_Key;
    std::string m_KeyName;
};
