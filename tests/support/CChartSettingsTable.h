/*
 * Answers the chart classes' model queries from in-memory tables that the caller fills through the
 * Add and Set methods. Parameter reads, presence checks and list walks share one lookup, which
 * prefers the value of the exact set and falls back to the "*" entry, so they agree on which
 * setting applies. A list walk keeps its position in the object: GetFirstListEntry has to come
 * before GetNextListEntry, and a new walk ends the one before it. Results are handed out as
 * copies, so callers cannot alter the tables through them.
 */
#pragma once

// A device model for the chart classes as a table: modules, entry lists and setting values by
// path and set, for the tests, the fuzz target, the benchmark and charts_cli.

#include "charts/CChartModelAccess.h"

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CChartSettingsTable : public CChartModelAccess
{
public:
    struct Setting
    {
        std::string value;
        // When empty, GetParameter uses the last path segment instead: "a/b/Ir" reads as "Ir".
        std::string shortText;
        std::string view;
        // False: the model knows the setting but the parameter document holds no value for it.
        bool documented = true;
        // The values of the adaptive sets after the default (value); true marks a set in use.
        std::vector<std::pair<std::string, bool>> adaptiveSets;
        // Gates adaptiveSets: while this is false, GetParameter ignores that list and returns the
        // plain value alone.
        bool adaptive = false;
    };

    void AddModule(const dt_module_info& module) { m_Modules.push_back(module); }
    // One set number holds for the whole list. A second call with the same path replaces the list,
    // and an empty set number makes GetSetNumber return false although the entries can still be
    // walked.
    void AddEntryList(const std::string& menuPath, const std::string& setNumber,
                      const std::vector<std::string>& entries)
    {
        m_EntryLists[menuPath] = {setNumber, entries};
    }
    // A setting of every set ("*") or of one.
    void SetSetting(const std::string& path, const std::string& setNumber, const Setting& setting)
    {
        // The key is path and set together, so a "*" entry and one for set "2" exist side by side.
        // The same pair again overwrites the whole setting.
        m_Settings[{path, setNumber}] = setting;
    }
    // Starts from a fresh Setting, so a view, short text or adaptive sets stored earlier for the
    // same path and set are lost.
    void SetValue(const std::string& path, const std::string& value, const std::string& setNumber = "*")
    {
        Setting setting;
        setting.value = value;
        SetSetting(path, setNumber, setting);
    }
    void SetMultiSets(const std::string& multiSets) { m_MultiSets = multiSets; }
    // Counts the descriptor reads, for the benchmark.
    std::size_t GetParameterReads() const { return m_Reads; }

    bool GetFirstListEntry(std::string_view path, dt_parameter_info& descriptor) override
    {
        // The path is kept even if it has no list; the call then returns false, and so does each
        // GetNextListEntry for it.
        m_ListPath = path;
        m_ListIndex = 0;
        return ListEntry(descriptor);
    }
    bool GetNextListEntry(std::string_view path, dt_parameter_info& descriptor) override
    {
        // A different path is refused without moving the position, so the open walk can still go
        // on.
        if (path != m_ListPath)
            return false;
        ++m_ListIndex;
        return ListEntry(descriptor);
    }
    bool GetModuleInfo(std::string_view path, dt_module_info& info) override
    {
        for (const dt_module_info& module : m_Modules)
        {
            // The path must be the module itself or lie below it: "/root/Q1" matches "/root/Q1/Ir"
            // but not "/root/Q10", where the next character is no slash. The size test comes first
            // and keeps the index in range. With nested modules the one added first wins.
            if (path == module.path || (path.size() > module.path.size() && path.starts_with(module.path) &&
                                        path[module.path.size()] == '/'))
            {
                info = module;
                return true;
            }
        }
        return false;
    }
    void GetModules(std::string_view mdm, std::vector<dt_module_info>& modules) override
    {
        modules.clear();
        for (const dt_module_info& module : m_Modules)
        {
            if (module.mdm == mdm)
                modules.push_back(module);
        }
    }
    bool GetMainAttributes(dt_main_attributes& attributes) override
    {
        attributes.device = "KSR-T400";
        attributes.versionContent = "1.00";
        attributes.multiSets = m_MultiSets;
        attributes.versionSyntax = "12";
        return true;
    }
    bool GetParameter(std::string_view path, std::string_view setNumber,
                      dt_parameter_info& descriptor) override
    {
        // Counted before the lookup, so reads of unknown settings count too.
        ++m_Reads;
        const Setting* setting = Find(path, setNumber);
        if (setting == nullptr)
            return false;
        // The reset clears what a reused descriptor still holds; without it, adaptiveValues would
        // grow with each read, as the values are appended below.
        descriptor = dt_parameter_info();
        descriptor.modelPath = path;
        // The set asked for is reported, even when the setting came from the "*" entry.
        descriptor.setNumber = setNumber;
        descriptor.view = setting->view;
        // For a path without a slash, rfind gives npos, and adding 1 wraps to 0, so the whole path
        // becomes the text.
        descriptor.shortText =
            setting->shortText.empty() ? std::string(path.substr(path.rfind('/') + 1)) : setting->shortText;
        descriptor.value = setting->value;
        descriptor.adaptive = setting->adaptive;
        // The default goes first, then the further sets, and the texts are joined: value "100"
        // with sets "80" and "60" gives three adaptiveValues and the value "100 80 60".
        if (setting->adaptive)
        {
            dt_adaptive_value plain;
            plain.value = setting->value;
            descriptor.adaptiveValues.push_back(plain);
            for (const auto& [value, inUse] : setting->adaptiveSets)
            {
                dt_adaptive_value adaptive;
                adaptive.value = value;
                adaptive.switchActive = inUse;
                descriptor.adaptiveValues.push_back(adaptive);
                descriptor.value += " " + value;
            }
        }
        return true;
    }
    bool HasParameterValue(std::string_view path, std::string_view setNumber) override
    {
        // An undocumented setting gives false here while GetParameter still returns it. This check
        // does not raise the read count.
        const Setting* setting = Find(path, setNumber);
        return setting != nullptr && setting->documented;
    }
    bool GetSetNumber(std::string_view path, std::string& setNumber) override
    {
        const auto list = m_EntryLists.find(std::string(path));
        // Written in both cases, so a path without a list leaves the caller with an empty text,
        // not an old one.
        setNumber = list != m_EntryLists.end() ? list->second.first : "";
        return !setNumber.empty();
    }
    std::string GetModelRootPath() override { return "/root/MDM"; }

private:
    // With entries for "*" and "2", set "2" gets its own and set "3" the one of "*". The pointer
    // leads into the map and stays valid while the entry exists, but a later SetSetting for the
    // same key changes what it shows.
    const Setting* Find(std::string_view path, std::string_view setNumber) const
    {
        auto found = m_Settings.find({std::string(path), std::string(setNumber)});
        if (found == m_Settings.end())
            found = m_Settings.find({std::string(path), "*"});
        return found == m_Settings.end() ? nullptr : &found->second;
    }
    // Both list calls end here. Past the last entry it returns false and leaves the descriptor
    // alone. An entry without a setting is still listed, just without a view.
    bool ListEntry(dt_parameter_info& descriptor)
    {
        const auto list = m_EntryLists.find(m_ListPath);
        if (list == m_EntryLists.end() || m_ListIndex >= list->second.second.size())
            return false;
        const std::string& path = list->second.second[m_ListIndex];
        descriptor = dt_parameter_info();
        descriptor.modelPath = path;
        descriptor.setNumber = list->second.first;
        if (const Setting* setting = Find(path, list->second.first))
            descriptor.view = setting->view;
        return true;
    }

    std::vector<dt_module_info> m_Modules;
    std::map<std::string, std::pair<std::string, std::vector<std::string>>> m_EntryLists;
    std::map<std::pair<std::string, std::string>, Setting> m_Settings;
    std::string m_MultiSets = "4";
    std::string m_ListPath;
    std::size_t m_ListIndex = 0;
    std::size_t m_Reads = 0;
};
