#pragma once

// The handle of one path of the loaded device model: the item data of a device-tree item, and the
// object through which lists, prints, recorder lists and dialogs turn a raw model value into the
// text the user sees. It keeps no values of its own; every call reads the model at that moment.
// Texts are UTF-8, as everywhere in the program.

#include "datamodel/DataModelTypes.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CDataModelToHMI;

class CDeviceData
{
public:
    // The model is not owned; it is the application's current model when the object is made.
    explicit CDeviceData(const CDataModelToHMI* model, std::string path = {});
    virtual ~CDeviceData() = default;

    const std::string& GetPath() const { return m_path; }
    const std::string& GetStyle() const { return m_style; }
    void SetStyle(std::string style) { m_style = std::move(style); }
    std::int32_t GetCommandId() const { return m_commandId; }
    void SetCommandId(std::int32_t id) { m_commandId = id; }

    // The display texts from the first level below the menu-tree root down to the node, each
    // followed by "/".
    std::string GetMenuPathText() const;

    // The display text of one value; the presets are the text and item path to start from (every
    // caller passes empty ones).
    std::string FormatValue(const dt_parameter_info& descriptor, std::string_view raw,
                            std::string_view presetText = {}, std::string_view presetItemPath = {}) const;
    // "<first>; (Adapt. Values: <second>; <third>; )", each value formatted with the second
    // descriptor when one is given.
    std::string FormatAdaptiveValues(const dt_parameter_info& descriptor,
                                     const dt_parameter_info* second = nullptr) const;
    std::string FormatDdiAssignment(const std::vector<dt_value_entry>& entries) const;
    std::string GetDisplayName(std::string_view name, std::string_view entryPath, bool force) const;
    // The module text, " . " and the short-text path of an assigned entry.
    std::string GetValueEntryText(std::string_view path) const;
    std::string ComposeDisplayText(std::string_view viewExtension, std::string_view itemPath,
                                   std::string_view text, std::string_view raw, bool force) const;

    static bool IsPushButton(std::string_view style) { return style == "pushButton"; }
    static bool IsSelection(std::string_view type, std::string_view style)
    {
        return type == "selection" || (type == "bool" && style == "list");
    }
    static bool IsValueSection(std::string_view section)
    {
        return section == "sectionValues" || section == "sectionDDI";
    }
    // The bitmap of an older-line device type for the device selection lists.
    static std::uint32_t GetDevicePictureId(std::string_view deviceTypeCode);

private:
    std::string m_path;
    std::string m_style;
    std::int32_t m_commandId = 0;
    const CDataModelToHMI* m_model;
};
