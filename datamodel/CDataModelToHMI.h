#pragma once

// The in-memory device model: the device model of one device type and firmware version, its
// optional language variant and the parameter document with the values of one device, each an XML
// tree, together with the caches of the value, text, dependency and plausibility functions.
// Everything else reads and writes device values through this object, by paths and set numbers.
//
// Short-lived helpers (walkers, evaluators) derive from it with empty documents of their own and
// reach the main model through node handles into its documents.
//
// The sections below follow the source files, in their order: CDataModelToHMI.cpp first, then
// CDataModelToHMI_<section>.cpp. The data members close the class.

#include "datamodel/CChangeRecords.h"
#include "datamodel/CDescriptorCache.h"
#include "datamodel/CModelCursor.h"
#include "datamodel/CPathIndex.h"
#include "datamodel/DataModelTypes.h"
#include "datamodel/LoadResult.h"
#include "platform/XmlKit.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class CDataModelToHMI
{
public:
    CDataModelToHMI();
    CDataModelToHMI(const CDataModelToHMI&) = delete;
    CDataModelToHMI& operator=(const CDataModelToHMI&) = delete;
    virtual ~CDataModelToHMI();

    // ---- Paths, attributes, node tests, model-wide information, lookups, menu tree and entry
    // lists, language texts (CDataModelToHMI.cpp) ----

    // Paths and keys
    std::string MakeModelPath(std::string_view relativePath) const;
    std::string StripRootPath(std::string_view path) const;
    static std::string ResolvePath(pug::xml_node node, std::string_view path);
    // ResolvePath against the root element of the model or of the parameter document, whose path
    // the document's index keeps.
    std::string ResolveModelPath(std::string_view path) const;
    std::string ResolveParameterPath(std::string_view path) const;
    static std::string StripTrailingSlash(std::string_view path);
    static std::string AppendDdiEntry(std::string_view path);
    static std::string MakeValueKey(std::string_view path, std::string_view set);
    // Whether the key is MakeValueKey of the path and set, without making it.
    static bool IsValueKeyOf(std::string_view key, std::string_view path, std::string_view set);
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
    std::string GetDiagramStyle(std::string_view path) const
    {
        return GetAttributeOfPath(path, "diagramStyle");
    }
    std::string GetViewExtension(std::string_view path) const
    {
        return GetAttributeOfPath(path, "viewExtension");
    }
    int GetSetNo(std::string_view path) const;

    // Node tests; each is false for a null handle
    static bool HasType(pug::xml_node node, std::string_view type);
    static bool IsEntry(pug::xml_node node);
    static bool IsModuleNode(pug::xml_node node);
    // The element types that make a module, and those that make a section for GetSection.
    static bool IsModuleType(std::string_view type);
    static bool IsSectionType(std::string_view type);
    static bool IsSelectionType(pug::xml_node node);
    // The same for a node whose type the caller has read already.
    static bool IsSelectionType(pug::xml_node node, std::string_view type);
    static bool IsBasedOnParameterSet(pug::xml_node node);
    bool IsInstalled(pug::xml_node node) const { return IsStateSet(node, "installed"); }
    bool IsLicenced(pug::xml_node node) const { return IsStateSet(node, "licenced"); }
    bool IsProjected(pug::xml_node node) const { return IsStateSet(node, "projected"); }
    bool IsMenuNode(std::string_view path) const;
    static bool IsMenuNode(pug::xml_node element);
    std::string GetLinkTarget(std::string_view path) const;
    std::string GetDiagramStructure(std::string_view path, std::string_view name) const;

    // The set node, the state test, sections and module state
    static void FindSetNode(pug::xml_node start, pug::xml_node& setNode, std::string& setNumber);
    bool IsStateSet(pug::xml_node node, const char* attribute) const;
    // IsStateSet of each attribute (up to four), with one walk over a menu node's entries.
    bool AreStatesSet(pug::xml_node node, std::initializer_list<const char*> attributes) const;
    // Drops the modules found for the menu nodes' entries (a check block changed an entry reference
    // or a type of the model), and the availability found with them.
    void ForgetEntryModules();
    // Drops the availability found for the model's elements (a check block wrote an attribute of
    // the model, such as a module's state).
    void ForgetAvailability();
    bool IsModuleEnabled(pug::xml_node node, bool licenceOnly) const;
    static bool FindEnclosingModule(pug::xml_node node, pug::xml_node& module);
    static bool GetModuleState(pug::xml_node node, bool& installed, bool& licenced, bool& projected);
    static bool GetSection(pug::xml_node node, std::string& section);
    bool GetSectionOfPath(std::string_view path, std::string& section) const;
    static bool IsViewExtensionWithModuleNode(pug::xml_node node);
    static bool GetRef(pug::xml_node node, std::string& ref);

    // Model-wide information
    bool GetMainAttributes(dt_main_attributes& attributes) const;
    bool GetParameterFileHeader(std::string& device, std::string& versionContent,
                                std::string& versionSyntax) const;
    void ClearParameterCache();
    pug::xml_node GetModelRoot() const;
    pug::xml_node GetModelDocumentNode() const;
    pug::xml_node GetParameterRoot() const;
    pug::xml_node GetLanguageRoot() const;
    const std::string& GetMenuTreeRoot() const { return m_MenuTreeRoot; }
    void SetCurrentPath(std::string_view path) { m_CurrentPath = path; }
    const std::map<std::string, std::vector<std::string>>& GetImplausibleValues() const
    {
        return m_ImplausibleValues;
    }
    const std::map<std::string, std::vector<std::string>>& GetKeyIndex() const
    {
        return m_ChangeRecords.GetKeyIndex();
    }
    const std::map<std::string, std::vector<std::string>>& GetEntryListIndex() const
    {
        return m_ChangeRecords.GetEntryListIndex();
    }
    const std::vector<dt_value_entry>& GetValueList() const { return m_ChangeRecords.GetValueList(); }
    const std::string& GetModelRootPath() const { return m_ModelRootPath; }
    const std::string& GetModelRootName() const { return m_ModelRootName; }
    std::int32_t GetMultiSets() const { return m_MultiSets; }
    const std::string& GetProductLine() const { return m_ProductLine; }
    std::uint32_t GetParameterOrigin() const { return m_ParameterOrigin; }
    // Where the parameter document came from: 0 new, 1 loaded from a file, 2 received from the device.
    void SetParameterOrigin(std::uint32_t origin) { m_ParameterOrigin = origin; }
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

    // Menu tree and entry lists. GetFirstChild puts the caller's handle on the first child of the
    // current path; GetNextChild moves it on and leaves it null after the last sibling.
    std::string GetFirstChild(pug::xml_node& handle) const;
    std::string GetNextChild(pug::xml_node& handle) const;
    bool SelectEntryList(std::string_view path);
    // SelectEntryList of the model element a caller already holds (false for a null handle).
    bool SelectEntryList(pug::xml_node list);
    bool GetFirstListEntry(std::string_view path, dt_parameter_info& descriptor);
    // GetFirstListEntry of the list element a caller holds for the path, found without the path.
    bool GetFirstListEntry(pug::xml_node list, std::string_view path, dt_parameter_info& descriptor);
    bool GetNextListEntry(std::string_view path, dt_parameter_info& descriptor);

    // Language texts
    bool GetLanguageText(pug::xml_node node, std::string& text, const char* attribute) const;
    // The short and the help text of a node whose node path the caller holds, with one lookup in the
    // language variant.
    void GetLanguageTexts(pug::xml_node node, std::string_view nodePath, std::string& shortText,
                          std::string& helpText) const;

protected:
    // The element at an absolute path in the device model (null without a model).
    pug::xml_node FindModelElement(std::string_view path) const;
    // pug::node_path of a node, from the path index of its document where it is an element of the
    // model, the parameter document or the language model.
    std::string NodePath(pug::xml_node node) const;
    // The element at an absolute path in the language variant (null without one).
    pug::xml_node FindLanguageElement(std::string_view path) const;
    // The root element (top-level child [1]) of the document a node belongs to.
    static pug::xml_node RootElementOf(pug::xml_node node);
    // The length of pug::node_path of a node, without making the path.
    static std::size_t NodePathLength(pug::xml_node node);

private:
    // ResolvePath against the node path `base`.
    static std::string ResolveAgainst(std::string_view base, std::string_view path);
    // The first mapping element of the loaded model, found once per load (reset with the model).
    pug::xml_node FirstMapping() const;
    // The text of a node's attribute in its element of the language variant (null when it has none),
    // or the bracketed name that marks the gap.
    bool LanguageTextOf(pug::xml_node node, pug::xml_node element, std::string& text,
                        const char* attribute) const;
    // The element of the language variant at a node's path (null when it has none).
    pug::xml_node LanguageElementOf(pug::xml_node node) const;
    // The modules that the entries of a menu node reach, each once, in the order of the entries.
    const std::vector<pug::xml_node>& EntryModulesOf(pug::xml_node node) const;
    bool BuildListEntry(std::string_view path, dt_parameter_info& descriptor);

public:
    // ---- Descriptors: building them, the value lookup and the descriptor cache
    // (CDataModelToHMI_Descriptor.cpp) ----
    bool GetParameterProperties(pug::xml_node node, bool entry, std::string_view viewPath,
                                dt_parameter_info& descriptor, std::string_view setNumber);
    bool GetParameter(std::string_view path, bool absolute, dt_parameter_info& descriptor,
                      std::string_view setNumber, std::string_view viewPath);
    bool GetParameterOfType(std::string_view path, dt_parameter_info& descriptor, std::string_view type);
    bool GetParameterValue(std::string_view path, bool absolute, std::string& value,
                           std::string_view setNumber) const;
    // The value the model gives for the parameter at the path and set number: with flag 0 the path
    // is relative to the model root, with any other it is absolute.
    bool GetParameterDefault(std::string_view path, int flag, std::string& value,
                             std::string_view setNumber) const;
    bool GetMappedValues(std::string_view name, std::vector<dt_value_entry>& values) const;
    bool GetCachedParameter(std::string_view path, std::string_view setNumber,
                            dt_parameter_info& descriptor) const;
    bool SetCachedParameter(std::string_view path, std::string_view setNumber,
                            const dt_parameter_info& descriptor);
    std::string LookupValue(pug::xml_node parameter, std::string_view path, std::string_view setNumber,
                            std::string& valuePath, std::string& rawValue) const;
    // The value LookupValue finds, without its selection text: false when the document holds none
    // (the raw value is the model's default then).
    bool FindValue(pug::xml_node parameter, std::string_view path, std::string_view setNumber,
                   std::string& valuePath, std::string& rawValue) const;
    // The same with the parameter's "default", which the caller has read (null where it has none).
    bool FindValue(const char* defaultValue, std::string_view path, std::string_view setNumber,
                   std::string& valuePath, std::string& rawValue) const;
    // The same at a path that is already the value's parameter path; `plain` is its plain form where
    // it has one (CPathIndex::PlainPath), else null.
    bool FindResolvedValue(const char* defaultValue, std::string_view resolved, const std::string_view* plain,
                           std::string_view setNumber, std::string& valuePath, std::string& rawValue) const;
    // Whether the model's and the parameter document's root elements have one name, as in a document
    // made for the model: a path resolved in the one is then resolved in the other too.
    bool RootsShareTheirName() const;
    // The first element at an absolute path in the document that holds `inDocument`: through the
    // index of the model or of the parameter document when it is one of them, else the kit's search.
    pug::xml_node FindElementInDocumentOf(pug::xml_node inDocument, std::string_view path) const;

protected:
    // The element at an absolute path in the parameter document (null without one).
    pug::xml_node FindParameterElement(std::string_view path) const;
    // From an element of the first set copy that a path names, the element of the requested set:
    // the copies of a set's elements are siblings that differ in their setNo.
    pug::xml_node FindValueElement(pug::xml_node start, std::string_view path,
                                   std::string_view setNumber) const;
    // The same with the path's plain form already made (null when the path is not plain);
    // `startIsFirst` when `start` is the first element the document's index holds for it.
    pug::xml_node FindValueElement(pug::xml_node start, std::string_view path, const std::string_view* plain,
                                   std::string_view setNumber, bool startIsFirst = false) const;
    // The text or CDATA child that holds an element's value (null when it has none).
    static pug::xml_node ValueNodeOf(pug::xml_node element);
    // Whether a descriptor's value is left out of the plausibility check (measured, direct-control
    // and application-state values, and read-only values the document does not hold).
    static bool IsExemptFromCheck(const dt_parameter_info& descriptor, bool valueFound);

public:
    // ---- Loading the device model, its language variant and a parameter document
    // (CDataModelToHMI_Load.cpp) ----
    bool LoadDeviceModel(std::string_view text, dt_load_result& result);
    dt_load_result LoadParameterFile(std::string_view text, std::string& device);
    dt_load_result LoadLanguageModel(std::string_view text);

    // The deepest element nesting a loaded document may have.
    static constexpr int MAX_DOCUMENT_DEPTH = 1000;

protected:
    // Helpers run at the end of loading a device model.
    bool ParseDeviceModel(std::string_view text, dt_load_result& result);
    void FindModelRoot();
    bool ReadTemperatureUnits();
    void EvaluateGridFaultCounter();
    void ResetModelMembers();

public:
    // ---- Availability, the plausibility scan, modules, switchgear modules and DDI assignments
    // (CDataModelToHMI_Modules.cpp) ----
    bool IsAvailable(std::string_view path) const;
    // IsAvailable of the model element a caller already holds (false for a null handle).
    bool IsAvailable(pug::xml_node element) const;
    // The plausibility scan: the descriptor of every menu entry, so that the check fills the
    // implausible-values map; with `record` values of unavailable modules go back to their defaults.
    bool FindImplausibleValues(std::map<std::string, std::vector<std::string>>& implausible, bool record,
                               bool includeTypeCodeEntries);
    bool FillModuleInfo(pug::xml_node node, dt_module_info& info, std::string_view suffix, bool parentOption,
                        bool parentPathOption) const;
    bool GetModuleInfo(std::string_view path, dt_module_info& info, bool parentOption,
                       bool parentPathOption) const;
    std::string GetModuleText(std::string_view path, std::string_view suffix) const;
    bool IsModulePath(std::string_view path) const;
    bool GetModules(std::string_view kind, std::vector<dt_module_info>& modules) const;
    bool FindModule(std::string_view kind, bool stateOption) const;
    bool GetAllMdmPathes(std::vector<std::string>& paths, bool fullPath) const;
    bool GetAllProjectedModules(std::vector<std::string>& paths, bool fullPath) const;
    bool GetModuleParents(std::vector<std::pair<std::string, std::string>>& parents) const;
    bool GetStartRecorderObjects(std::vector<std::pair<std::string, std::string>>& objects) const;
    bool GetSwitchgearModules(std::vector<dt_switchgear_data>& modules);
    void SetModuleSelections(std::string_view moduleRef);
    std::string GetNextSiblingPath(std::string_view path) const;
    // Refills the three DDI lists of a DDI entry's descriptor (from the application-state entries).
    void RefreshDdiLists(dt_parameter_info& descriptor);
    // Writes the related parameters of the inputs to assign and to release; false when the model
    // refused them. Virtual so that a stand-in model can refuse.
    virtual bool SetDdiAssignment(std::string_view entryRef, const std::vector<dt_value_entry>& assign,
                                  const std::vector<dt_value_entry>& release);

    // ---- A new parameter document and saving it (CDataModelToHMI_Save.cpp) ----

    // A new parameter document with the defaults of the model; false, with the previous document kept,
    // when the model lacks a root element, "device", "versionContent" or "versionSyntax".
    bool GenerateParameterFile(std::string_view generator, std::string_view created, std::uint32_t origin);

    // The text of the parameter document with its change information and checksum. The records of
    // changed values and the change marks it clears are kept aside: a caller that cannot store the
    // text calls RestoreUnsavedChanges, which puts them back (the next save forgets them).
    bool SaveParameterFile(std::string& text, std::string_view changedBy, std::string_view changed);
    void RestoreUnsavedChanges();

    // The most parameter sets a model may name: a new document is refused beyond it, and the check
    // blocks change no more sets of a target, so that a damaged "multiSets" cannot exhaust memory.
    static constexpr int MAX_PARAMETER_SETS = 64;

    // ---- Adaptive values, local-set switches, selection lists and value labels
    // (CDataModelToHMI_Selections.cpp) ----
    static void FillAdaptiveValues(pug::xml_node parameter, dt_parameter_info& descriptor);
    // The same for a parameter whose "localSet" the caller has read: `localSet` is its value, null
    // where the parameter has none.
    static void FillAdaptiveValues(const char* localSet, dt_parameter_info& descriptor);
    void FillLocalSetSwitches(pug::xml_node parameter, dt_parameter_info& descriptor);
    // `cached`: the descriptor's entry in the descriptor cache where the caller holds it; without
    // it the entry is looked up by the descriptor's value key.
    void FillSelectionList(pug::xml_node parameter, dt_parameter_info& descriptor,
                           dt_parameter_info* cached = nullptr);
    void FillValueLabels(pug::xml_node parameter, std::vector<dt_value_label>& labels) const;
    std::string GetSelectionText(pug::xml_node parameter, std::string_view value) const;
    static void AddToKeyIndex(std::string_view path, std::string_view text, std::string_view setNumber,
                              CChangeRecords& records);
    // The items of the selection list at a list path, appended to the list; cached per path.
    void GetSelectionList(std::string_view listPath, dt_selection_list& list);
    // The cached items of the selection list at a list path (empty when there is no list).
    const dt_selection_list& SelectionListAt(std::string_view listPath);

    // ---- Display texts, units and temperature (CDataModelToHMI_Texts.cpp) ----
    pug::xml_node ResolveTextRef(pug::xml_node node) const;
    std::string GetText(std::string_view path) const;
    // GetText of the model element a caller already holds (empty for a null handle).
    std::string GetText(pug::xml_node element) const;
    bool GetShortTextPath(std::string_view path, bool absolute, std::string& text) const;
    std::string GetUnitText(const dt_parameter_info& descriptor) const;
    // The same with the model element at the descriptor's value path, which the caller holds.
    std::string GetUnitText(pug::xml_node element) const;
    // The same with the element's "unitRef", which the caller has read (null where it has none).
    std::string GetUnitText(pug::xml_node element, const char* unitRef) const;
    bool IsTemperatureValue(const dt_parameter_info& descriptor) const;
    // Whether a model element with the unit at the path is a temperature setting in degrees Celsius.
    bool IsTemperatureSetting(pug::xml_node element, std::string_view unitPath) const;
    bool IsFahrenheitSelected() const;
    std::string ConvertTemperature(std::string_view value, bool toFahrenheit) const;
    bool SetShortText(std::string_view path, bool absolute, std::string_view text,
                      std::string_view attribute);
    void RestoreShortTexts();
    static bool SetAttribute(pug::xml_node node, const char* name, std::string_view value);
    void SetShowAnsiDeviceNumbers(bool show) { m_ShowAnsiDeviceNumbers = show; }
    bool IsShowingAnsiDeviceNumbers() const { return m_ShowAnsiDeviceNumbers; }
    const std::vector<dt_value_entry>& GetPendingTexts() const { return m_PendingTexts; }

    // ---- Type codes and identity values (CDataModelToHMI_TypeCode.cpp) ----
    std::string GetDevice() const;
    bool GetTypeCodeValues(std::vector<dt_value_entry>& values) const;
    bool GetSignatureValues(std::vector<dt_value_entry>& values) const;
    std::string BuildTypeCode(const std::vector<dt_value_entry>& values) const;
    std::string GetTypeCode() const;
    std::vector<dt_value_entry> GetValuesWithoutIdentity(const std::vector<dt_value_entry>& values) const;
    std::string GetTypeCodePath() const;
    std::string GetFirstChildPath(std::string_view path) const;
    // Sets every type-code position from the text. A position that is refused puts the positions
    // already set back to their values before the call, with their change records: false then.
    bool ApplyTypeCode(std::string_view typeCode);

    // ---- Value lists, the entry list of a value and copying a parameter set
    // (CDataModelToHMI_ValueLists.cpp) ----
    bool GetParameterInfos(std::vector<dt_parameter_info>& descriptors);
    bool GetAllParameterKeys(std::vector<dt_value_entry>& keys);
    bool GetAllValues(std::vector<dt_value_entry>& values, int setNumber) const;
    bool GetAllValuesWithoutSignature(std::vector<dt_value_entry>& values, bool withoutSignature) const;
    bool GetConvertOnceNA(std::string_view path, std::string& text) const;
    void SetEntryRef(std::string_view entryRef, dt_parameter_info& descriptor);
    std::string FindEntryListPath(std::string& path, pug::xml_node modelRoot, pug::xml_node parameterRoot,
                                  std::string_view modelPath, std::string_view setNumber) const;
    // Values are paired by their path within the set; the result counts the writes the setter accepted.
    int CopyParameterSet(int sourceSet, const std::vector<int>& targetSets);

    // The paths of the selection lists whose items offer a DDI entry, in the order of the lists, for
    // the main model's own root. Null where the lists are to be searched: another root, or an entry
    // whose first item in some list is not a direct child of that list.
    const std::vector<std::string>* FindDdiListPaths(pug::xml_node modelRoot,
                                                     std::string_view entryRef) const;
    // The first child of the model's selection-list section, the first of the lists.
    static pug::xml_node FirstSelectionList(pug::xml_node modelRoot);

protected:
    void BuildEntryListLookup(pug::xml_node modelRoot) const;
    void BuildDdiListLookup(pug::xml_node modelRoot) const;

public:
    // ---- Setting values, the change records, the plausibility check and the check blocks
    // (CDataModelToHMI_Values.cpp) ----
    bool SetParameter(std::string_view value, std::string_view path, std::string_view setNumber,
                      std::string_view entryListPath, std::string_view mode);
    bool SetParameterAt(std::string_view value, std::size_t index, std::string_view path,
                        std::string_view setNumber, std::string_view entryListPath);
    bool PlausibilityCheck(std::string_view value, pug::xml_node parameter, dt_parameter_info& descriptor);
    // PlausibilityCheck of a parameter whose node path the caller holds; `cached` as for
    // FillSelectionList.
    bool CheckPlausibility(std::string_view value, pug::xml_node parameter, const std::string& parameterPath,
                           dt_parameter_info& descriptor, dt_parameter_info* cached = nullptr);
    // The same for a parameter whose "viewExtension" the caller has read (null where it has none).
    bool CheckPlausibility(std::string_view value, pug::xml_node parameter, const char* viewExtension,
                           std::string_view parameterPath, dt_parameter_info& descriptor,
                           dt_parameter_info* cached);
    bool IsValueImplausible(std::string_view path, std::string_view setNumber, std::string_view viewPath);
    void RefreshSelectionAndPlausibility(dt_parameter_info& descriptor);
    static bool CompareValues(std::string_view first, std::string_view second, std::string_view type);
    static std::vector<std::string> SplitAtBlanks(std::string_view text);
    bool IsModuleSelectionValue(const dt_parameter_info& descriptor) const;
    void RecordChange(std::string_view value, std::string_view path, std::string_view setNumber);
    void SetRecordChanges(bool record) { m_RecordChanges = record; }
    bool IsRecordingChanges() const { return m_RecordChanges; }
    // Runs every check block of the model (with or without the type-code blocks), then re-reads the
    // descriptors of the values marked implausible.
    void ApplyDependencies(bool includeTypeCodeBlocks);
    // How the check blocks treat the values they set: 0 for a new file, 1 once a device
    // configuration was applied (the line of relays with a serial link sets it for new files too).
    void SetDependencyMode(int mode) { m_DependencyMode = mode; }
    int GetDependencyMode() const { return m_DependencyMode; }

protected:
    // Writes a value into a parameter-document element, giving it a text node when it has none.
    static void WriteValueText(pug::xml_node element, std::string_view value);
    // Lets the check blocks of a model element run with a value just written (through the
    // dependency walker).
    void EvaluateValueDependencies(pug::xml_node modelElement, std::string_view value,
                                   std::string_view setNumber);

    // ---- Data members ----
    friend class CDataModelDependency;

    // The documents and what loading them found
    std::unique_ptr<pug::xml_document> m_pDeviceModel;
    std::unique_ptr<pug::xml_document> m_pParameterDocument;
    std::unique_ptr<pug::xml_document> m_pLanguageModel;
    std::string m_MenuTreeRoot;
    std::string m_ModelRootPath;
    std::string m_ModelRootName;
    std::uint32_t m_RootPathLength = 0;
    std::int32_t m_MultiSets = 0;
    std::string m_ProductLine;
    std::uint32_t m_ParameterOrigin = 0;
    dt_temperature_units m_TemperatureUnits;
    bool m_AnsiDeviceNumbers = false;
    bool m_ShowAnsiDeviceNumbers = false;
    bool m_GridFaultCounterHidden = false;

    // Navigation: the menu path of GetFirstChild and the cursor the whole process shares.
    std::string m_CurrentPath;
    CModelCursor& m_Cursor;

    // Caches and records of values
    CDescriptorCache m_ParameterCache;
    // By list path; looked up by a view of the path, without a copy of it.
    std::map<std::string, dt_selection_list, std::less<>> m_SelectionCache;
    std::map<std::string, std::vector<std::string>> m_ImplausibleValues;
    CChangeRecords m_ChangeRecords;
    bool m_RecordChanges = true;
    bool m_HasImplausible = false;
    bool m_LoadingAllSets = false;
    std::vector<dt_value_entry> m_AppStateEntries;
    std::vector<dt_value_entry> m_ModuleSelectionValues;
    std::vector<dt_value_entry> m_PendingTexts;
    // The value keys whose local-set switches are being filled: a switch that leads back to a
    // parameter already in progress is not followed again.
    std::vector<std::string> m_SwitchKeysInProgress;

    // Nesting of check-block evaluations over all walkers of this model, and the cascade cycles
    // already reported since the last model-wide evaluation.
    int m_DependencyDepth = 0;
    int m_DependencyMode = 0;
    std::vector<std::string> m_ReportedDependencyCycles;

    // The model's elements in document order for the entry-list lookups: the first element of each
    // set number and the elements of each entry reference. Built on first use after a load and
    // dropped whenever a check block changes a "setNo" or "entryRef" of the model. Switched off, the
    // lookups search the model (the tests compare the two).
    struct EntryListLookup
    {
        bool active = true;
        bool built = false;
        std::vector<pug::xml_node> nodes;
        std::vector<std::size_t> subtreeEnds;
        // Both maps are searched with views of the caller's texts.
        struct dt_text_hash
        {
            using is_transparent = void;
            std::size_t operator()(std::string_view text) const
            {
                return std::hash<std::string_view>()(text);
            }
        };
        std::map<std::string, std::size_t, std::less<>> firstOfSet;
        std::unordered_map<std::string, std::vector<std::size_t>, dt_text_hash, std::equal_to<>> entries;
    };
    mutable EntryListLookup m_EntryListLookup;

    // The set number of a node of the model as FindSetNode gives it. The entries of one list share
    // their list's set: the last list asked for is kept with its number, until a "setNo" of the
    // model changes or another model loads (ForgetMenuSet).
    // `ownSetNumber` is the node's own "setNo", which the caller has read ("" where it has none).
    void FindSetNumberInModel(pug::xml_node node, const char* ownSetNumber, std::string& setNumber) const;
    void ForgetMenuSet() const { m_LastSetParent = {}; }
    mutable pug::xml_node m_LastSetParent;
    mutable std::string m_LastSetNumber;

    // What the model says above a parameter, which its siblings share: the section (GetSection)
    // and the enclosing module with its states (FindEnclosingModule, GetModuleState). The last
    // parent asked for is kept until a check block writes an attribute of the model or another
    // model loads (ForgetAvailability).
    struct dt_parent_facts
    {
        pug::xml_node parent;
        std::string section;
        bool hasModule = false;
        bool installed = false;
        bool licenced = false;
        bool projected = false;
    };
    const dt_parent_facts& FactsBelow(pug::xml_node parent) const;
    mutable dt_parent_facts m_LastParentFacts;

    // For each "textRef" that items of the selection lists carry, the lists that offer it, found in
    // one walk over the lists on first use after a load; dropped whenever a check block changes a
    // "textRef" of the model.
    struct DdiListLookup
    {
        bool built = false;
        std::unordered_map<std::string, std::vector<std::string>, EntryListLookup::dt_text_hash,
                           std::equal_to<>>
            lists;
        std::unordered_set<std::string, EntryListLookup::dt_text_hash, std::equal_to<>> nested;
    };
    mutable DdiListLookup m_DdiListLookup;

private:
    struct dt_node_hash
    {
        std::size_t operator()(pug::xml_node node) const { return node.hash_value(); }
    };
    // The modules of the menu nodes of the model by EntryModulesOf; those of a node of another
    // document are not kept.
    mutable std::unordered_map<pug::xml_node, std::vector<pug::xml_node>, dt_node_hash> m_EntryModules;
    // IsAvailable of the model's elements: it reads only the model's attributes, and the entry list
    // of a value list asks it for every row.
    mutable std::unordered_map<pug::xml_node, bool, dt_node_hash> m_Availability;
    // The same by the path a caller names, found without resolving the path again.
    struct dt_path_hash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view path) const { return std::hash<std::string_view>()(path); }
    };
    mutable std::unordered_map<std::string, bool, dt_path_hash, std::equal_to<>> m_AvailabilityByPath;
    // The unit element a "unitRef" names, with its resolved path. The model's elements never change
    // after loading, and a list's rows share a few units: each reference is resolved once a model.
    struct dt_unit_element
    {
        std::string path;
        pug::xml_node element;
    };
    const dt_unit_element& UnitElementOf(std::string_view unitRef) const;
    mutable std::unordered_map<std::string, dt_unit_element, dt_path_hash, std::equal_to<>> m_UnitElements;
    // The descriptor cache's entry of a value (MakeValueKey of path and set); null when none.
    dt_parameter_info* CachedEntry(std::string_view path, std::string_view setNumber);
    // IsAvailable worked out, not taken from what was found before.
    bool FindAvailability(pug::xml_node element) const;
    mutable std::vector<pug::xml_node> m_ForeignEntryModules;

    mutable const pug::xml_document* m_MappingDocument = nullptr;
    mutable pug::xml_node m_FirstMapping;

    // Element lookups by path without scanning siblings. The elements of the model and of its
    // language variant never change after loading; the parameter document's index is cleared
    // wherever its elements are replaced.
    mutable CPathIndex m_ModelPathIndex;
    mutable CPathIndex m_ParameterPathIndex;
    mutable CPathIndex m_LanguagePathIndex;
    // RootElementOf a document, kept with the document's path index.
    static pug::xml_node RootKeptWith(const std::unique_ptr<pug::xml_document>& document, CPathIndex& index);
};

// Leading decimal integer of an attribute text, the way atoi reads it.
int ReadLeadingInt(std::string_view text);
