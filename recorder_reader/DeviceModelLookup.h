#pragma once

// The device-model texts of a recording's signals: an index, built once per loading, from the id
// text of a device-model element (the application object id of its model path, as signed decimal
// text) to the element's display text and the text of the module around it. Built from the device
// model and its language variant with the extended settings' replacements applied; the first
// element of an id wins.

#include "containers/dt_extended_settings.h"
#include "datamodel/CDataModelToHMI.h"

#include <string>
#include <string_view>
#include <unordered_map>

class DeviceModelLookup
{
public:
    DeviceModelLookup() = default;
    DeviceModelLookup(const DeviceModelLookup&) = delete;
    DeviceModelLookup& operator=(const DeviceModelLookup&) = delete;

    // Texts that do not load or parse leave the index short or empty; true.
    bool InitModelLookup(std::string_view modelText, std::string_view languageText,
                         const dt_extended_settings& settings, bool displayAnsi);
    // CChannelNaming::FOUND with both texts set, NO_MODEL before InitModelLookup, NOT_IN_MODEL for
    // an id that is not indexed (the texts then untouched).
    int LookUp(std::string_view idText, std::string& elementText, std::string& moduleText) const;

    static std::string AppObjectIdText(std::string_view path);

private:
    struct LookupEntry
    {
        std::string elementText;
        std::string moduleText; // "-" outside every module, empty when the module has no text
    };

    // Model walk: the id text of every element that has a module or none, to its module's id text
    // ("0" for none). Elements below an untyped ancestor get no pair.
    std::unordered_map<std::string, std::string> WalkModel(pug::xml_node root) const;
    void WalkLanguage(pug::xml_node root, const std::unordered_map<std::string, std::string>& modulePairs,
                      const dt_extended_settings& settings);

    bool m_Initialised = false;
    std::unordered_map<std::string, LookupEntry> m_Index;
    CDataModelToHMI m_Model;
};
