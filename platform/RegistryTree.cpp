/*
 * Keeps registry keys and values as a tree in memory and converts it to and from XML. Paths are
 * split at backslashes and followed from m_Root by names compared without regard to ASCII case,
 * and lookups take the first match. Loading builds a separate tree through ReadKey and ReadValue
 * and moves it into m_Root only when the whole document is accepted. The editing methods do not
 * check their input: callers use the IsValid functions first, and loading applies the same rules.
 */
#include "platform/RegistryTree.h"

#include "platform/TextCase.h"
#include "platform/XmlKit.h"

#include <charconv>

namespace
{

// Both limits are compared with size(), so they count UTF-8 bytes: 255 ASCII letters pass as a key
// name, 128 letters of two bytes each do not.
constexpr std::size_t MAX_KEY_NAME = 255;
constexpr std::size_t MAX_VALUE_NAME = 16383;

// These words are part of the file format, and TypeFromName compares with them too, so a changed
// word would make existing files unreadable.
const char* TypeName(RegistryType type)
{
    switch (type)
    {
    case RegistryType::string:
        return "string";
    case RegistryType::binary:
        return "binary";
    case RegistryType::dword:
        return "dword";
    case RegistryType::multi_string:
        return "multi-string";
    }
    return "";
}

bool TypeFromName(std::string_view name, RegistryType& type)
{
    for (const RegistryType candidate :
         {RegistryType::string, RegistryType::binary, RegistryType::dword, RegistryType::multi_string})
        if (name == TypeName(candidate))
        {
            type = candidate;
            return true;
        }
    return false;
}

// The key names of a path, empty ones skipped.
std::vector<std::string_view> SplitPath(std::string_view path)
{
    // The names are views into path, so the text behind it must outlive them. "\A\\B\" yields A
    // and B; an empty path yields none and so stands for the root.
    std::vector<std::string_view> names;
    while (!path.empty())
    {
        const std::size_t separator = path.find('\\');
        const std::string_view name = path.substr(0, separator);
        if (!name.empty())
            names.push_back(name);
        if (separator == std::string_view::npos)
            break;
        path.remove_prefix(separator + 1);
    }
    return names;
}

template <typename Key> Key* FindChild(Key& key, std::string_view name)
{
    for (auto& child : key.keys)
        if (EqualsIgnoringAsciiCase(child.name, name))
            return &child;
    return nullptr;
}

std::string HexOf(const std::vector<std::uint8_t>& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const std::uint8_t byte : bytes)
    {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

bool BytesOfHex(std::string_view text, std::vector<std::uint8_t>& bytes)
{
    if (text.size() % 2 != 0)
        return false;
    bytes.resize(text.size() / 2);
    for (std::size_t index = 0; index < bytes.size(); ++index)
    {
        // from_chars stops at the first character that is no digit: "1g" gives 1 with end one
        // short, which the check of end refuses.
        const auto [end, error] =
            std::from_chars(text.data() + 2 * index, text.data() + 2 * index + 2, bytes[index], 16);
        if (error != std::errc() || end != text.data() + 2 * index + 2)
            return false;
    }
    return true;
}

// Writes values before sub-keys, each in list order. Passing c_str() cuts nothing off, because
// valid names and texts hold no null character.
void WriteKey(pug::xml_node element, const dt_registry_key& key)
{
    for (const dt_registry_value& value : key.values)
    {
        pug::xml_node node = element.append_child("value");
        node.append_attribute("name").set_value(value.name.c_str());
        node.append_attribute("type").set_value(TypeName(value.type));
        switch (value.type)
        {
        case RegistryType::string:
            node.append_attribute("data").set_value(value.text.c_str());
            break;
        case RegistryType::dword:
            node.append_attribute("data").set_value(std::to_string(value.number).c_str());
            break;
        case RegistryType::binary:
            node.append_attribute("data").set_value(HexOf(value.bytes).c_str());
            break;
        case RegistryType::multi_string:
            for (const std::string& text : value.strings)
                node.append_child("string").append_attribute("data").set_value(text.c_str());
            break;
        }
    }
    for (const dt_registry_key& child : key.keys)
    {
        pug::xml_node node = element.append_child("key");
        node.append_attribute("name").set_value(child.name.c_str());
        WriteKey(node, child);
    }
}

// Success is judged by error alone, so it has to be empty on entry. The first test that fails
// fills it, and the rest of the chain is skipped.
bool ReadValue(pug::xml_node element, dt_registry_value& value, std::string& error)
{
    value.name = element.attribute("name").value();
    const pug::xml_attribute data = element.attribute("data");
    // The attribute itself is tested because an empty name is valid while a missing one is not.
    if (!element.attribute("name") || !CRegistryTree::IsValidValueName(value.name))
        error = "a value without a valid name";
    else if (!TypeFromName(element.attribute("type").value(), value.type))
        error = "value \"" + value.name + "\" has an unknown type";
    else if (value.type == RegistryType::string)
    {
        value.text = data.value();
        if (!CRegistryTree::IsValidText(value.text))
            error = "value \"" + value.name + "\" is no valid text";
    }
    else if (value.type == RegistryType::dword)
    {
        const std::string_view text = data.value();
        const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value.number);
        // Refuses trailing text such as "12x" and numbers past 4294967295, for which from_chars
        // reports a range error.
        if (text.empty() || failure != std::errc() || end != text.data() + text.size())
            error = "value \"" + value.name + "\" is no 32-bit number";
    }
    else if (value.type == RegistryType::binary)
    {
        if (!BytesOfHex(data.value(), value.bytes))
            error = "value \"" + value.name + "\" is no hexadecimal data";
    }
    else
    {
        for (pug::xml_node child = element.first_child(); child && error.empty();
             child = child.next_sibling())
        {
            const std::string_view text = child.attribute("data").value();
            // Stricter than ReadKey, which passes over nodes that are no elements: here such a
            // node refuses the value.
            if (!pug::is_element(child) || std::string_view(child.name()) != "string" ||
                !CRegistryTree::IsValidText(text))
                error = "value \"" + value.name + "\" holds something other than strings";
            else
                value.strings.emplace_back(text);
        }
    }
    return error.empty();
}

bool ReadKey(pug::xml_node element, dt_registry_key& key, std::size_t depth, std::string& error)
{
    // The root has depth 0, so a key may lie MAX_DEPTH names deep, the same bound as in
    // IsValidPath. It also limits the recursion on a deeply nested file.
    if (depth > CRegistryTree::MAX_DEPTH)
    {
        error = "keys nested deeper than " + std::to_string(CRegistryTree::MAX_DEPTH);
        return false;
    }
    for (pug::xml_node child = element.first_child(); child; child = child.next_sibling())
    {
        if (!pug::is_element(child))
            continue;
        const std::string_view kind = child.name();
        if (kind == "value")
        {
            dt_registry_value value;
            if (!ReadValue(child, value, error))
                return false;
            key.values.push_back(std::move(value));
        }
        else if (kind == "key")
        {
            dt_registry_key sub;
            sub.name = child.attribute("name").value();
            if (!CRegistryTree::IsValidKeyName(sub.name))
            {
                error = "a key without a valid name";
                return false;
            }
            if (!ReadKey(child, sub, depth + 1, error))
                return false;
            key.keys.push_back(std::move(sub));
        }
        else
        {
            // Skipping an unknown element would silently lose it at the next write, so it fails
            // the load.
            error = "unexpected element <" + std::string(kind) + ">";
            return false;
        }
    }
    return true;
}

} // namespace

// Counts each byte that does not continue a character, and a lead byte from 0xF0 up twice for its
// surrogate pair: 61 E2 82 AC F0 9F 98 80 gives 1 + 1 + 2 = 4. The text has to be valid UTF-8.
std::size_t Utf16Length(std::string_view text)
{
    std::size_t length = 0;
    for (const char c : text)
    {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) != 0x80)
            length += byte >= 0xF0 ? 2 : 1;
    }
    return length;
}

bool CRegistryTree::IsValidText(std::string_view text)
{
    std::size_t index = 0;
    while (index < text.size())
    {
        const auto byte = static_cast<unsigned char>(text[index]);
        std::uint32_t code = 0;
        std::size_t length = 0;
        if (byte < 0x80)
            code = byte, length = 1;
        else if ((byte & 0xE0) == 0xC0)
            code = byte & 0x1F, length = 2;
        else if ((byte & 0xF0) == 0xE0)
            code = byte & 0x0F, length = 3;
        else if ((byte & 0xF8) == 0xF0)
            code = byte & 0x07, length = 4;
        else
            return false;
        // Has to come before the loop, which would otherwise read past the end when the last
        // character is cut off.
        if (index + length > text.size())
            return false;
        for (std::size_t next = 1; next < length; ++next)
        {
            const auto continuation = static_cast<unsigned char>(text[index + next]);
            if ((continuation & 0xC0) != 0x80)
                return false;
            code = code << 6 | (continuation & 0x3F);
        }
        const std::uint32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
        // Refuses forms longer than needed, codes past the end of Unicode and surrogates: C0 80
        // decodes to 0, below the 0x80 at which two bytes begin.
        if (code < shortest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        // Characters XML 1.0 cannot carry, even escaped.
        if ((code < 0x20 && code != '\t' && code != '\n' && code != '\r') || code == 0xFFFE || code == 0xFFFF)
            return false;
        index += length;
    }
    return true;
}

bool CRegistryTree::IsValidValueName(std::string_view name)
{
    return name.size() <= MAX_VALUE_NAME && IsValidText(name);
}

bool CRegistryTree::IsValidKeyName(std::string_view name)
{
    return !name.empty() && name.size() <= MAX_KEY_NAME && name.find('\\') == std::string_view::npos &&
           IsValidText(name);
}

// An empty path is valid and names the root key. Doubled or outer backslashes are no error, as
// SplitPath drops the empty names.
bool CRegistryTree::IsValidPath(std::string_view path)
{
    const std::vector<std::string_view> names = SplitPath(path);
    if (names.size() > MAX_DEPTH)
        return false;
    for (const std::string_view name : names)
        if (!IsValidKeyName(name))
            return false;
    return true;
}

// Gives null at the first name not found. The pointer can be relied on only while the tree is not
// changed.
const dt_registry_key* CRegistryTree::FindKey(std::string_view path) const
{
    const dt_registry_key* key = &m_Root;
    for (const std::string_view name : SplitPath(path))
        if ((key = FindChild(*key, name)) == nullptr)
            return nullptr;
    return key;
}

const dt_registry_value* CRegistryTree::FindValue(std::string_view path, std::string_view name) const
{
    const dt_registry_key* key = FindKey(path);
    if (key == nullptr)
        return nullptr;
    for (const dt_registry_value& value : key->values)
        if (EqualsIgnoringAsciiCase(value.name, name))
            return &value;
    return nullptr;
}

// A key that exists keeps its spelling: with Abc present, ABC\Sub adds Sub below Abc.
dt_registry_key& CRegistryTree::CreateKey(std::string_view path)
{
    dt_registry_key* key = &m_Root;
    for (const std::string_view name : SplitPath(path))
    {
        dt_registry_key* child = FindChild(*key, name);
        if (child == nullptr)
        {
            key->keys.push_back({std::string(name), {}, {}});
            // Taken after push_back, which may move the sibling keys; key itself lies in another
            // list and stays put.
            child = &key->keys.back();
        }
        key = child;
    }
    return *key;
}

void CRegistryTree::SetValue(std::string_view path, dt_registry_value value)
{
    dt_registry_key& key = CreateKey(path);
    for (dt_registry_value& existing : key.values)
        if (EqualsIgnoringAsciiCase(existing.name, value.name))
        {
            // The stored spelling of the name and its place in the list stay; type and data are
            // replaced.
            value.name = existing.name;
            existing = std::move(value);
            return;
        }
    key.values.push_back(std::move(value));
}

void CRegistryTree::DeleteKey(std::string_view path)
{
    std::vector<std::string_view> names = SplitPath(path);
    // The root has no parent to be removed from, so an empty path changes nothing.
    if (names.empty())
        return;
    const std::string_view last = names.back();
    names.pop_back();
    dt_registry_key* parent = &m_Root;
    for (const std::string_view name : names)
        if ((parent = FindChild(*parent, name)) == nullptr)
            return;
    // Takes out every key of that name with all below it; a loaded file may hold several, as
    // ReadKey does not look for duplicates.
    std::erase_if(parent->keys,
                  [last](const dt_registry_key& key) { return EqualsIgnoringAsciiCase(key.name, last); });
}

bool CRegistryTree::FromXml(std::string_view text, std::string& error)
{
    pug::xml_document document;
    if (!pug::parse(document, text, &error))
        return false;
    const pug::xml_node root = document.document_element();
    if (!root || std::string_view(root.name()) != "registry")
    {
        error = "no <registry> element";
        return false;
    }
    dt_registry_key tree;
    if (!ReadKey(root, tree, 0, error))
        return false;
    m_Root = std::move(tree);
    return true;
}

std::string CRegistryTree::ToXml() const
{
    pug::xml_document document;
    pug::xml_node declaration = document.append_child(pug::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("UTF-8");
    WriteKey(document.append_child("registry"), m_Root);
    return pug::serialize(document);
}
