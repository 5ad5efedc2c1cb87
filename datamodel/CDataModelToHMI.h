#pragma once

// The in-memory device model: the device model of one device type and firmware version, its
// optional language variant and the parameter document with the values of one device, each an XML
// tree, together with the caches of the value, text, dependency and plausibility functions.
// Everything else reads and writes device values through this object, by paths and set numbers.
//
// Short-lived helpers (walkers, evaluators) derive from it with empty documents of their own and
// reach the main model through node handles into its documents.

#include "datamodel/DataModelTypes.h"
#include "platform/XmlKit.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CDataModelToHMI
{
public:
    CDataModelToHMI();
    CDataModelToHMI(const CDataModelToHMI&) = delete;
    CDataModelToHMI& operator=(const CDataModelToHMI&) = delete;
    virtual ~CDataModelToHMI();

    // Paths and keys
    std::string MakeModelPath(std::string_view relativePath) const;
    std::string StripRootPath(std::string_view path) const;
    static std::string ResolvePath(pug::xml_node node, std::string_view path);
    static std::string StripTrailingSlash(std::string_view path);
    static std::string AppendDdiEntry(std::string_view path);
    static std::string MakeValueKey(std::string_view path, std::string_view set);
    static void SplitValueKey(std::string_view key, std::string& path, std::string& set);
    std::int32_t GetPathHash(std::string_view path) const;
    static std::string GetMD5(const void* bytes, std::size_t length);

    // Attribute access
    static bool GetAttribute(pug::xml_node node, const char* name, std::string& value);
    static std::string GetAttribute(pug::xml_node node, const char* name);
    static bool HasAttributeValue(pug::xml_node node, const char* name, std::string_view value);
    std::string GetAttributeOfPath(std::string_view path, const char* name) const;
    std::string GetType(std::string_view path) const { return GetAttributeOfPath(path, "type"); }
    std::string GetStyle(std::string_view path) const { return GetAttributeOfPath(path, "style"); }
    std::string GetMode(std::string_view path) const { return GetAttributeOfPath(path, "mode"); }
    std::string GetDiagramStyle(std::string_view path) const { return GetAttributeOfPath(path, "diagramStyle"); }
    std::string GetViewExtension(std::string_view path) const { return GetAttributeOfPath(path, "viewExtension"); }
    int GetSetNo(std::string_view path) const;

    // Node tests; each is false for a null handle
    static bool HasType(pug::xml_node node, std::string_view type);
    static bool IsEntry(pug::xml_node node);
    static bool IsModuleNode(pug::xml_node node);
    static bool IsSelectionType(pug::xml_node node);
    static bool IsBasedOnParameterSet(pug::xml_node node);
    bool IsInstalled(pug::xml_node node) const { return IsStateSet(node, "installed"); }
    bool IsLicenced(pug::xml_node node) const { return IsStateSet(node, "licenced"); }
    bool IsProjected(pug::xml_node node) const { return IsStateSet(node, "projected"); }
    bool IsMenuNode(std::string_view path) const;
    std::string GetLinkTarget(std::string_view path) const;
    std::string GetDiagramStructure(std::string_view path, std::string_view name) const;

    // The set node, the state test, sections and module state
    static void FindSetNode(pug::xml_node start, pug::xml_node& setNode, std::string& setNumber);
    bool IsStateSet(pug::xml_node node, const char* attribute) const;
    bool IsModuleEnabled(pug::xml_node node, bool licenceOnly) const;
    static bool FindEnclosingModule(pug::xml_node node, pug::xml_node& module);
    static bool GetModuleState(pug::xml_node node, bool& installed, bool& licenced, bool& projected);
    static bool GetSection(pug::xml_node node, std::string& section);
    bool GetSectionOfPath(std::string_view path, std::string& section) const;
    static bool IsViewExtensionWithModuleNode(pug::xml_node node);
    static bool GetRef(pug::xml_node node, std::string& ref);

    // Model-wide information
    bool GetMainAttributes(dt_main_attributes& attributes) const;
    bool GetParameterFileHeader(std::string& device, std::string& versionContent, std::string& versionSyntax) const;
    std::string GetMenuTreeRoot() const { return m_MenuTreeRoot; }
    void SetCurrentPath(std::string_view path) { m_CurrentPath = path; }
    std::map<std::string, std::vector<std::string>> GetImplausibleValues() const { return m_ImplausibleValues; }
    std::map<std::string, std::vector<std::string>> GetKeyIndex() const { return m_KeyIndex; }
    std::map<std::string, std::vector<std::string>> GetEntryListIndex() const { return m_EntryListIndex; }
    std::vector<dt_value_entry> GetValueList() const { return m_ValueList; }
    void ClearParameterCache();
    pug::xml_node GetModelRoot() const;
    pug::xml_node GetModelDocumentNode() const;
    pug::xml_node GetParameterRoot() const;
    pug::xml_node GetLanguageRoot() const;
    std::string GetModelRootPath() const { return m_ModelRootPath; }
    std::string GetModelRootName() const { return m_ModelRootName; }
    std::int32_t GetMultiSets() const { return m_MultiSets; }
    std::string GetProductLine() const { return m_ProductLine; }
    std::uint32_t GetParameterOrigin() const { return m_ParameterOrigin; }
    bool HasDeviceModel() const { return m_pDeviceModel != nullptr; }
    bool HasParameterDocument() const { return m_pParameterDocument != nullptr; }
    bool HasLanguageModel() const { return m_pLanguageModel != nullptr; }
    bool IsGridFaultCounterHidden() const { return m_GridFaultCounterHidden; }
    bool HasAnsiDeviceNumbers() const { return m_AnsiDeviceNumbers; }
    const dt_temperature_units& GetTemperatureUnits() const { return m_TemperatureUnits; }

    // Lookups
    std::string GetMappedPath(std::string_view name) const;
    bool GetPathByLocalId(std::string_view localId, std::string& path) const;
    bool GetSetNumber(std::string_view path, std::string& set) const;
    std::string GetParameterFilePath(std::string_view parameterPath, std::string_view set) const;

    // Menu tree and entry lists. GetFirstChild hands the caller a handle on the first child of the
    // current path; GetNextChild moves it on and releases it after the last sibling.
    std::string GetFirstChild(std::unique_ptr<pug::xml_node>& handle) const;
    std::string GetNextChild(std::unique_ptr<pug::xml_node>& handle) const;
    bool SelectEntryList(std::string_view path);
    bool GetFirstListEntry(std::string_view path, dt_parameter_info& descriptor);
    bool GetNextListEntry(std::string_view path, dt_parameter_info& descriptor);

    // Language texts
    bool GetLanguageText(pug::xml_node node, std::string& text, const char* attribute) const;

    // Loading
    bool LoadDeviceModel(std::string_view text, dt_load_result& result);
    dt_load_result LoadParameterFile(std::string_view text, std::string& device);
    bool LoadLanguageModel(std::string_view text);

    // Check blocks
    void ApplyDependencies(bool includeTypeCodeBlocks);

    // Descriptors
    bool GetParameterProperties(pug::xml_node node, bool entry, std::string_view viewPath,
                                dt_parameter_info& descriptor, std::string_view setNumber);

    // The deepest element nesting a loaded document may have.
    static constexpr int MAX_DOCUMENT_DEPTH = 1000;

protected:
    // Helpers run at the end of loading a device model.
    void FindModelRoot();
    bool ReadTemperatureUnits();
    void EvaluateGridFaultCounter();
    bool ParseDeviceModel(std::string_view text, dt_load_result& result);
    void ResetModelMembers();

    // The element at an absolute path in the device model (null without a model).
    pug::xml_node FindModelElement(std::string_view path) const;
    // The root element (top-level child [1]) of the document a node belongs to.
    static pug::xml_node RootElementOf(pug::xml_node node);

    bool m_LoadingAllSets = false;
    std::string m_CurrentPath;
    std::uint32_t m_RootPathLength = 0;
    std::uint32_t m_ParameterOrigin = 0;
    std::unique_ptr<pug::xml_document> m_pDeviceModel;
    std::unique_ptr<pug::xml_document> m_pParameterDocument;
    std::unique_ptr<pug::xml_document> m_pLanguageModel;
    pug::xml_node* m_pCursor;
    std::map<std::string, std::vector<std::string>> m_ImplausibleValues;
    std::map<std::string, std::vector<std::string>> m_EntryListIndex;
    std::vector<dt_value_entry> m_ValueList;
    std::map<std::string, dt_parameter_info> m_ParameterCache;
    std::map<std::string, std::vector<std::string>> m_KeyIndex;
    std::string m_MenuTreeRoot;
    std::string m_ModelRootPath;
    std::string m_ModelRootName;
    std::int32_t m_MultiSets = 0;
    std::string m_ProductLine;
    std::map<std::string, dt_selection_list> m_SelectionCache;
    std::vector<dt_value_entry> m_AppStateEntries;
    std::vector<dt_value_entry> m_ModuleSelectionValues;
    dt_temperature_units m_TemperatureUnits;
    std::vector<dt_value_entry> m_PendingTexts;
    bool m_HasImplausible = false;
    bool m_RecordChanges = true;
    bool m_AnsiDeviceNumbers = false;
    bool m_ShowAnsiDeviceNumbers = false;
    bool m_GridFaultCounterHidden = false;

private:
    bool BuildListEntry(std::string_view path, dt_parameter_info& descriptor);
};

// Leading decimal integer of an attribute text, the way atoi reads it.
int ReadLeadingInt(std::string_view text);
