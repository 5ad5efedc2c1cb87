/*
 * Reads and writes the values of one open key, which is just a hive and a path in m_Key; no hive
 * content stays loaded between calls. A read goes through Query, which loads the hive anew,
 * records result, type and size, and leaves the type check to its caller. The writes, except the
 * binary one, hand their changes to Write, whose Commit replays them onto the file. After Close,
 * reads and writes fail until a key is opened again.
 */
#include "platform/Registry.h"

#include <cstring>

namespace
{

CRegistryHive HiveOf(RegistryRoot root)
{
    return root == RegistryRoot::local_machine ? CRegistryHive::Machine() : CRegistryHive::User();
}

// Decodes UTF-8 and appends UTF-16, low byte first, with a two-byte terminator. The text is
// expected to have passed CRegistryTree::IsValidText; the inner loop merely stops at its end.
void AppendUtf16(std::vector<std::uint8_t>& bytes, const std::string& text)
{
    for (std::size_t index = 0; index < text.size();)
    {
        const auto lead = static_cast<unsigned char>(text[index]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The shift leaves just the payload bits of the lead byte: for E2 82 AC the length is 3,
        // the mask 0x0F and the start 2, and the next two bytes make it 0x20AC, stored as AC 20.
        std::uint32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (std::size_t next = 1; next < length && index + next < text.size(); ++next)
            code = code << 6 | (static_cast<unsigned char>(text[index + next]) & 0x3F);
        index += length;
        const auto unit = [&bytes](std::uint32_t value)
        {
            bytes.push_back(static_cast<std::uint8_t>(value));
            bytes.push_back(static_cast<std::uint8_t>(value >> 8));
        };
        if (code >= 0x10000)
        {
            // Codes above 0xFFFF need a surrogate pair: 0x1F600 less 0x10000 is 0xF600, which
            // gives 0xD83D and 0xDE00.
            unit(0xD800 + ((code - 0x10000) >> 10));
            unit(0xDC00 + ((code - 0x10000) & 0x3FF));
        }
        else
            unit(code);
    }
    bytes.push_back(0);
    bytes.push_back(0);
}

// The bytes of a value as the registry stores them; ReadDword takes them whatever the type.
std::vector<std::uint8_t> StoredBytes(const dt_registry_value& value)
{
    std::vector<std::uint8_t> bytes;
    switch (value.type)
    {
    case RegistryType::dword:
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<std::uint8_t>(value.number >> shift));
        break;
    case RegistryType::binary:
        bytes = value.bytes;
        break;
    case RegistryType::string:
        AppendUtf16(bytes, value.text);
        break;
    case RegistryType::multi_string:
        for (const std::string& text : value.strings)
            AppendUtf16(bytes, text);
        // An empty string ends the list: "a" and "b" take 4 + 4 + 2 = 10 bytes, an empty list
        // takes 2.
        bytes.push_back(0);
        bytes.push_back(0);
        break;
    }
    return bytes;
}

} // namespace

CRegistry::CRegistry(RegistryRoot root) : m_Key(dt_open_key{HiveOf(root), {}}) {}

CRegistry::~CRegistry()
{
    Close();
}

std::int32_t CRegistry::Close()
{
    m_Key.reset();
    return RESULT_SUCCESS;
}

std::uint32_t CRegistry::RegistrySize(const dt_registry_value& value)
{
    return static_cast<std::uint32_t>(StoredBytes(value).size());
}

// A failure leaves m_Key as it was, so a caller that must not keep the old key closes it first. An
// empty sub-key names the root, which FindKey finds even in an empty hive.
bool CRegistry::Open(RegistryRoot root, const std::string& subKey, bool create)
{
    const CRegistryHive hive = HiveOf(root);
    if (!CRegistryTree::IsValidPath(subKey))
    {
        m_LastResult = RESULT_INVALID_PARAMETER;
        return false;
    }
    // Keys open with full access: a hive this process may not write cannot be opened.
    if (!hive.IsWritable())
    {
        m_LastResult = RESULT_ACCESS_DENIED;
        return false;
    }
    if (hive.Read().FindKey(subKey) == nullptr)
    {
        if (!create)
        {
            m_LastResult = RESULT_FILE_NOT_FOUND;
            return false;
        }
        CRegistryChanges changes;
        // The path was checked above, so this change is recorded; Commit would answer true for
        // empty changes without writing.
        changes.CreateKey(subKey);
        if (!hive.Commit(changes))
        {
            m_LastResult = RESULT_CANTWRITE;
            return false;
        }
    }
    m_Key = dt_open_key{hive, subKey};
    m_LastResult = RESULT_SUCCESS;
    return true;
}

// Does not close first: after a failure the previous key stays open, unlike in OpenKey and
// OpenExistingKey.
bool CRegistry::CreateKey(RegistryRoot root, const std::string& subKey)
{
    const bool opened = Open(root, subKey, true);
    m_LastType = 0;
    m_LastSize = 0;
    return opened;
}

bool CRegistry::OpenKey(RegistryRoot root, const std::string& subKey)
{
    m_KeyName = subKey;
    Close();
    const bool opened = Open(root, subKey, false);
    m_LastType = 0;
    m_LastSize = 0;
    return opened;
}

bool CRegistry::OpenExistingKey(RegistryRoot root, const std::string& subKey)
{
    Close();
    if (Open(root, subKey, false))
        return true;
    // Only a failure clears type and size here; after a success those of the last value stay.
    m_LastType = 0;
    m_LastSize = 0;
    return false;
}

std::optional<dt_registry_value> CRegistry::Query(const std::string& name, std::uint32_t bufferSize)
{
    if (!m_Key)
    {
        m_LastResult = RESULT_INVALID_HANDLE;
        return std::nullopt;
    }
    const CRegistryTree tree = m_Key->hive.Read();
    const dt_registry_value* value = tree.FindValue(m_Key->path, name);
    if (value == nullptr)
    {
        m_LastResult = RESULT_FILE_NOT_FOUND;
        m_LastType = 0;
        m_LastSize = 0;
        return std::nullopt;
    }
    // Recorded before the size is judged, so after RESULT_MORE_DATA the caller can still learn the
    // type and the size needed.
    m_LastType = static_cast<std::uint32_t>(value->type);
    m_LastSize = RegistrySize(*value);
    m_LastResult = m_LastSize > bufferSize ? RESULT_MORE_DATA : RESULT_SUCCESS;
    if (m_LastResult != RESULT_SUCCESS)
        return std::nullopt;
    // This has to be a copy, since value points into the local tree.
    return *value;
}

bool CRegistry::ReadDword(const std::string& name, std::uint32_t& number)
{
    const std::optional<dt_registry_value> value = Query(name, 4);
    if (!value)
        return false;
    std::vector<std::uint8_t> bytes = StoredBytes(*value);
    // Query lets up to 4 bytes of any type through: binary data 34 12 is padded to 34 12 00 00 and
    // read as 0x1234.
    bytes.resize(4, 0);
    number = static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
             static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
    return true;
}

bool CRegistry::ReadString(const std::string& name, std::string& text)
{
    const std::optional<dt_registry_value> value = Query(name, STRING_BUFFER_SIZE);
    if (!value || value->type != RegistryType::string)
        return false;
    text = value->text;
    return true;
}

bool CRegistry::ReadBinary(const std::string& name, void* buffer, std::uint32_t size)
{
    const std::optional<dt_registry_value> value = Query(name, size);
    // Query has refused longer data and this refuses shorter, so buffer is either filled whole or
    // left alone.
    if (!value || value->type != RegistryType::binary || value->bytes.size() != size)
        return false;
    if (size > 0)
        std::memcpy(buffer, value->bytes.data(), size);
    return true;
}

bool CRegistry::ReadMultiString(const std::string& name, std::string& text)
{
    // The limit applies to the stored UTF-16 bytes, not to the joined text.
    const std::optional<dt_registry_value> value = Query(name, MULTI_STRING_BUFFER_SIZE);
    if (!value || value->type != RegistryType::multi_string)
        return false;
    std::string lines;
    for (const std::string& line : value->strings)
        lines += line + "\r\n";
    text = std::move(lines);
    return true;
}

bool CRegistry::Write(const CRegistryChanges& changes)
{
    if (!m_Key)
    {
        m_LastResult = RESULT_INVALID_HANDLE;
        return false;
    }
    // A setter that refused its input has recorded nothing, and Commit would count that as
    // success.
    if (changes.IsEmpty())
    {
        m_LastResult = RESULT_INVALID_PARAMETER;
        return false;
    }
    m_LastResult = m_Key->hive.Commit(changes) ? RESULT_SUCCESS : RESULT_CANTWRITE;
    return m_LastResult == RESULT_SUCCESS;
}

bool CRegistry::WriteString(const std::string& name, const std::string& text)
{
    CRegistryChanges changes;
    // Without a key the changes stay empty, and Write reports the missing key before it looks at
    // them.
    if (m_Key)
        changes.SetString(m_Key->path, name, text);
    if (!Write(changes))
        return false;
    m_LastType = static_cast<std::uint32_t>(RegistryType::string);
    m_LastSize = static_cast<std::uint32_t>(Utf16Length(text) + 1);
    return true;
}

bool CRegistry::WriteDword(const std::string& name, std::uint32_t number)
{
    CRegistryChanges changes;
    if (m_Key)
        changes.SetDword(m_Key->path, name, number);
    if (!Write(changes))
        return false;
    m_LastType = static_cast<std::uint32_t>(RegistryType::dword);
    m_LastSize = 4;
    return true;
}

bool CRegistry::WriteBinary(const std::string& name, const void* data, std::uint32_t size)
{
    if (!m_Key)
        return false;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    CRegistryChanges changes;
    if (!changes.SetBinary(m_Key->path, name, std::vector<std::uint8_t>(bytes, bytes + size)))
        return false;
    return m_Key->hive.Commit(changes);
}

bool CRegistry::WriteMultiString(const std::string& name, const std::string& text)
{
    std::string lines;
    for (const char c : text)
        if (c != '\r')
            lines += c;
    // Shrinks each run of line feeds to one: three in a row lose one character per round, and two
    // rounds leave a single line end.
    for (std::size_t pair; (pair = lines.find("\n\n")) != std::string::npos;)
        lines.erase(pair, 1);
    // A leading empty line would end the multi-string before its first string.
    if (lines.starts_with('\n'))
        lines.erase(0, 1);

    std::vector<std::string> strings;
    for (std::size_t start = 0; start < lines.size();)
    {
        // Without a final line feed, find gives npos, which min turns into the end of the text;
        // start then passes the size and ends the loop.
        const std::size_t end = std::min(lines.find('\n', start), lines.size());
        strings.push_back(lines.substr(start, end - start));
        start = end + 1;
    }
    CRegistryChanges changes;
    if (m_Key)
        changes.SetMultiString(m_Key->path, name, strings);
    if (!Write(changes))
        return false;
    m_LastType = static_cast<std::uint32_t>(RegistryType::multi_string);
    m_LastSize = static_cast<std::uint32_t>((Utf16Length(lines) + 2) * 2);
    return true;
}
