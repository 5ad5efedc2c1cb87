#pragma once

// A device's access-control configuration: the checksummed XML document in which a relay names its
// access levels and password entries and assigns them to the device functions they guard. The
// device decides by itself which password grants what; this document only tells the program which
// levels exist, how they are shown and which one to ask for. It holds no password and talks to no
// device.

#include "platform/XmlKit.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class CDataModelToHMI;

// One access level or password entry; every field is the attribute text as the document gives it,
// empty where it gives none.
struct AccessControlEntry
{
    std::string type;          // "level", "password" or any other non-empty text
    std::string level;         // level number as decimal text (level entries); higher grants more
    std::string groups;        // levels of equal groups form one group (level entries)
    std::string name;          // the element's name: the category sent to the device with a password
    std::string text;          // display text, resolved from textRef through the device model
    std::string textRef;       // model path of the display text, relative to the model's root
    std::string show;          // "true" when the level is offered to the user (level entries)
    std::string visibleRemote; // "true" when offered for a password change (password entries)
    std::string visibleLocale; // kept; no decision uses it (password entries)

    bool operator==(const AccessControlEntry&) const = default;
};

// A device function (such as "hmiDateTime") and the name of the entry that guards it.
struct AccessAssignment
{
    std::string key;
    std::string al;

    bool operator==(const AccessAssignment&) const = default;
};

class CAccessControlConfig
{
public:
    struct dt_load_result
    {
        bool ok = false;
        std::string error; // empty for the failures that have no message
    };

    // The syntax versions this program reads.
    static constexpr int MIN_SYNTAX_VERSION = 1;
    static constexpr int MAX_SYNTAX_VERSION = 1;
    static constexpr const char* CHECKSUM_ERROR = "Missing or invalid checksum!";

    // Bound to the device model that resolves the display texts (not owned; may be null, and then
    // the texts stay empty).
    explicit CAccessControlConfig(const CDataModelToHMI* model);
    CAccessControlConfig(const CAccessControlConfig&) = delete;
    CAccessControlConfig& operator=(const CAccessControlConfig&) = delete;

    // Checks the checksum tail and the syntax version and reads the entries and assignments; true
    // when at least one entry was read. Called once per object.
    bool Load(std::string_view text);
    const dt_load_result& GetLoadResult() const { return m_LoadResult; }

    const std::vector<AccessControlEntry>& GetEntries() const { return m_Entries; }
    const std::vector<AccessAssignment>& GetAssignments() const { return m_Assignments; }

    // The shown level with the highest number above 0, the first of equal ones; all fields empty
    // when there is none.
    AccessControlEntry GetTopShownLevel() const;
    // The first entry of the name that is shown (only level entries are); all fields empty if none.
    AccessControlEntry FindShownLevel(std::string_view name) const;
    // The display text of the first entry of the name, of any type; empty when there is none.
    std::string GetLevelText(std::string_view name) const;
    // The level number of the first entry of the name (0 when its level is empty or no number);
    // -1 when there is none.
    int GetLevelNumber(std::string_view name) const;

    // The attribute's value into out; false when it is missing or empty.
    bool GetAttributeValue(pug::xml_node element, const char* attribute, std::string& out) const;
    // The digest that a checksum comment node holds; empty when it holds none.
    static std::string GetChecksumText(pug::xml_node node);
    // The MD5 of the first length bytes as 32 lower-case hex digits; 32 blanks for none.
    static std::string CalcChecksum(const void* data, std::size_t length);

private:
    bool ReadAccessLevels(std::vector<AccessControlEntry>& list) const;
    void ReadAssignments(std::vector<AccessAssignment>& list) const;
    // A child element's type attribute, empty when it has none.
    std::string TypeOf(pug::xml_node element) const;

    const CDataModelToHMI* m_pModel;
    pug::xml_document m_Document;
    pug::xml_node m_DocumentNode;
    pug::xml_node m_RootNode;
    std::string m_Text;
    dt_load_result m_LoadResult;
    std::vector<AccessControlEntry> m_Entries;
    std::vector<AccessAssignment> m_Assignments;
};
