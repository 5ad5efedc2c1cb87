// Availability of model elements, the plausibility scan, module records, module lists, switchgear
// modules and the DDI assignments of application states.
#include "datamodel/CDataModelToHMI.h"

#include "datamodel/CDataModelDDI.h"
#include "datamodel/CParserUtilities.h"
#include "datamodel/CSearchPlausibilityRecursive.h"

// Answers are kept under the exact path text, including false for a path that leads to no element.
// Code that changes states or references has to drop this map and m_Availability, or old answers
// keep coming back.
bool CDataModelToHMI::IsAvailable(std::string_view path) const
{
    if (path.empty())
        return false;
    if (const auto known = m_AvailabilityByPath.find(path); known != m_AvailabilityByPath.end())
        return known->second;
    const bool available = IsAvailable(FindModelElement(path));
    m_AvailabilityByPath.emplace(path, available);
    return available;
}

bool CDataModelToHMI::IsAvailable(pug::xml_node element) const
{
    if (!element)
        return false;
    // Only nodes of the loaded device model are used as cache keys. An element of another document
    // is evaluated afresh on every call, because its lifetime is not tied to this model.
    const bool ownModel = m_pDeviceModel && element.root() == *m_pDeviceModel;
    if (!ownModel)
        return FindAvailability(element);
    if (const auto known = m_Availability.find(element); known != m_Availability.end())
        return known->second;
    const bool available = FindAvailability(element);
    m_Availability.emplace(element, available);
    return available;
}

// An element needs its own three states first. Without a "ref" that is enough; with one, the
// target must exist, must not be hidden and must lie in a module whose three states are set. The
// reference is followed one step: a "ref" on the target itself is not looked at.
bool CDataModelToHMI::FindAvailability(pug::xml_node element) const
{
    if (!AreStatesSet(element, {"installed", "licenced", "projected"}))
        return false;
    std::string ref;
    if (!GetAttribute(element, "ref", ref))
        return true;
    const pug::xml_node target = FindModelElement(ResolveModelPath(ref));
    if (HasAttributeValue(target, "view", "hidden"))
        return false;
    pug::xml_node module;
    if (!target || !FindEnclosingModule(target, module))
        return false;
    return IsStateSet(module, "installed") && IsStateSet(module, "licenced") &&
           IsStateSet(module, "projected");
}

namespace
{

// Keeps the scan flag set for as long as it lives.
class ScanFlagGuard
{
public:
    // The destructor sets the flag to false and does not bring back an earlier value, so guards on
    // the same flag must not be nested: the inner one would end the outer one's scan. Copying is
    // ruled out because a copy going away would clear the flag too early.
    ScanFlagGuard(bool& flag, bool value) : m_Flag(flag) { m_Flag = value; }
    ScanFlagGuard(const ScanFlagGuard&) = delete;
    ScanFlagGuard& operator=(const ScanFlagGuard&) = delete;
    ~ScanFlagGuard() { m_Flag = false; }

private:
    bool& m_Flag;
};

} // namespace

// Walks the whole model and collects its findings in m_ImplausibleValues, which SaveParameterFile
// later writes into the document. The output map is replaced only when something was found; on
// false it keeps the caller's content, so callers must test the return value.
bool CDataModelToHMI::FindImplausibleValues(std::map<std::string, std::vector<std::string>>& implausible,
                                            bool record, bool includeTypeCodeEntries)
{
    const pug::xml_node root = GetModelRoot();
    if (!root)
        return false;
    // The guard clears the flag on every way out, also when the traversal throws.
    const ScanFlagGuard scanning(m_HasImplausible, record);
    CSearchPlausibilityRecursive walker(this, includeTypeCodeEntries);
    // The caches and the previous findings go before the walk, so the result comes from this scan
    // alone and does not mix with an earlier one.
    m_SelectionCache.clear();
    m_AppStateEntries.clear();
    m_ImplausibleValues.clear();
    pug::traverse(root, walker);
    if (m_ImplausibleValues.empty())
        return false;
    implausible = m_ImplausibleValues;
    return true;
}

// Goes from the node to its module in steps: a view extension is replaced by its target, a text
// reference is resolved, then the enclosing module is sought. On false only path, text, mdm and
// active are sure to be blank; the other fields keep what the caller passed in.
bool CDataModelToHMI::FillModuleInfo(pug::xml_node node, dt_module_info& info, std::string_view suffix,
                                     bool parentOption, bool parentPathOption) const
{
    info.path.clear();
    info.text.clear();
    info.mdm.clear();
    info.active = false;
    const pug::xml_node root = GetModelRoot();
    // The suffix matters only for a view extension with a "ref": "A/B" with suffix "C" is looked
    // up as "A/B/C". For other nodes it is ignored.
    if (std::string ref; IsViewExtensionWithModuleNode(node) && GetAttribute(node, "ref", ref))
        node = FindModelElement(ResolvePath(root, ref + "/" + std::string(suffix)));
    node = ResolveTextRef(node);

    pug::xml_node module;
    if (!FindEnclosingModule(node, module))
        return false;
    info.mdm = GetAttribute(module, "mdm");
    info.versionDiagram = GetAttribute(module, "versionDiagram");
    info.docGroup = GetAttribute(module, "_docGroup");
    info.scadaProtocol = GetAttribute(module, "_scadaProtocol");
    info.scadaProtocolVersion = GetAttribute(module, "_scadaProtocolVersion");
    info.active =
        IsStateSet(module, "installed") && IsStateSet(module, "licenced") && IsStateSet(module, "projected");

    const std::string modulePath = pug::node_path(module);
    pug::xml_node parent;
    // The parent replaces only the text and, with parentPathOption, the path; mdm, the versions
    // and the active state stay those of the module itself. If "_parent" is missing or leads
    // nowhere, the module's own text and path are used.
    if (std::string parentRef; parentOption && GetAttribute(module, "_parent", parentRef))
        parent = FindModelElement(ResolvePath(root, MakeModelPath(parentRef)));
    if (parent)
    {
        const std::string parentPath = pug::node_path(parent);
        info.text = GetText(parentPath);
        info.path = parentPathOption ? parentPath : modulePath;
    }
    else
    {
        info.path = modulePath;
        info.text = GetText(modulePath);
    }
    return true;
}

namespace
{

// The module section: the first element whose type is "sectionMDM" (null without a model).
pug::xml_node ModuleSection(pug::xml_node document)
{
    return document ? FindElementByAttribute(document, "type", "sectionMDM") : pug::xml_node();
}

} // namespace

bool CDataModelToHMI::GetModuleInfo(std::string_view path, dt_module_info& info, bool parentOption,
                                    bool parentPathOption) const
{
    const pug::xml_node element = FindModelElement(path);
    // The element itself must lie in a module. FillModuleInfo would also accept one that reaches a
    // module only through its references, so this test comes first and leaves info untouched when
    // it fails.
    if (pug::xml_node module; !FindEnclosingModule(element, module))
        return false;
    return FillModuleInfo(element, info, "", parentOption, parentPathOption);
}

// The result of FillModuleInfo can be ignored because it blanks the text before anything can fail,
// so an unknown path gives an empty string. The parent's text is preferred to the module's own.
std::string CDataModelToHMI::GetModuleText(std::string_view path, std::string_view suffix) const
{
    dt_module_info info;
    FillModuleInfo(FindModelElement(path), info, suffix, true, true);
    return info.text;
}

// Text references are resolved first, so the path of an element that refers to a module counts as
// a module path too.
bool CDataModelToHMI::IsModulePath(std::string_view path) const
{
    const pug::xml_node element = FindModelElement(path);
    return element && IsModuleNode(ResolveTextRef(element));
}

// Looks at the direct children of the module section only. Inactive modules are listed as well,
// and callers have to read active. With these options an entry carries the parent's text but the
// module's own path. Without a section the loop does not run and the result is false.
bool CDataModelToHMI::GetModules(std::string_view kind, std::vector<dt_module_info>& modules) const
{
    modules.clear();
    const pug::xml_node section = ModuleSection(GetModelDocumentNode());
    for (pug::xml_node child = section.first_child(); child; child = child.next_sibling())
    {
        if (!HasAttributeValue(child, "mdm", kind))
            continue;
        dt_module_info info;
        if (FillModuleInfo(child, info, "", true, false))
            modules.push_back(std::move(info));
    }
    return !modules.empty();
}

// Without stateOption the mere existence of a module of the kind is enough. With it, a first
// module that is not projected gives false even if a second one of the same kind has all three
// states.
bool CDataModelToHMI::FindModule(std::string_view kind, bool stateOption) const
{
    const pug::xml_node section = ModuleSection(GetModelDocumentNode());
    for (pug::xml_node child = section.first_child(); child; child = child.next_sibling())
    {
        if (!HasAttributeValue(child, "mdm", kind))
            continue;
        // The first module of the kind decides, active or not.
        return !stateOption || (IsStateSet(child, "installed") && IsStateSet(child, "licenced") &&
                                IsStateSet(child, "projected"));
    }
    return false;
}

// False means an empty list, whether there is no model or nothing was found; the two cases cannot
// be told apart here.
bool CDataModelToHMI::GetAllMdmPathes(std::vector<std::string>& paths, bool fullPath) const
{
    paths.clear();
    if (const pug::xml_node root = GetModelRoot())
    {
        CParserUtilities search(root, this);
        paths = search.GetAllMdmPathes(root, fullPath);
    }
    return !paths.empty();
}

bool CDataModelToHMI::GetAllProjectedModules(std::vector<std::string>& paths, bool fullPath) const
{
    paths.clear();
    if (const pug::xml_node root = GetModelRoot())
    {
        CParserUtilities search(root, this);
        paths = search.GetAllProjectedModules(root, fullPath);
    }
    return !paths.empty();
}

// Covers nodes at any level below the root, not just modules, and leaves out the root itself. Both
// halves of a pair start with "/" and leave out the root path: a node "A/B" below the root with
// the parent "A/C" gives "/A/B" and "/A/C".
bool CDataModelToHMI::GetModuleParents(std::vector<std::pair<std::string, std::string>>& parents) const
{
    parents.clear();
    const pug::xml_node root = GetModelRoot();
    // Every node below the root in document order, without a path lookup per node.
    for (pug::xml_node node = root.first_child(); node; node = pug::next_in_subtree(node, root))
    {
        if (std::string parent; GetAttribute(node, "_parent", parent))
            parents.emplace_back("/" + StripRootPath(pug::node_path(node)), "/" + parent);
    }
    return !parents.empty();
}

// Pairs the name of each child of type viewObjectData with its resolved "ref". Only the first
// element with the mode startRecorder is read, and its other children are skipped.
bool CDataModelToHMI::GetStartRecorderObjects(std::vector<std::pair<std::string, std::string>>& objects) const
{
    objects.clear();
    const pug::xml_node document = GetModelDocumentNode();
    if (!document)
        return false;
    const pug::xml_node root = GetModelRoot();
    const pug::xml_node recorder = FindElementByAttribute(document, "mode", "startRecorder");
    for (pug::xml_node child = recorder.first_child(); child; child = child.next_sibling())
    {
        if (HasType(child, "viewObjectData"))
            objects.emplace_back(child.name(), ResolvePath(root, GetAttribute(child, "ref")));
    }
    return !objects.empty();
}

// Lists the modules that name a type parameter in slvp_SGTypeRef. A module whose parameter yields
// no list is still returned, with typeList as it was default-made.
bool CDataModelToHMI::GetSwitchgearModules(std::vector<dt_switchgear_data>& modules)
{
    modules.clear();
    // Starts a new round of selections: SetModuleSelections only appends to this list, so entries
    // of several modules gather until this call or the next model load.
    m_ModuleSelectionValues.clear();
    const pug::xml_node section = ModuleSection(GetModelDocumentNode());
    if (!section || !section.first_child())
        return false;
    const pug::xml_node root = GetModelRoot();
    for (pug::xml_node child = section.first_child(); child; child = child.next_sibling())
    {
        std::string typeRef;
        if (!GetAttribute(child, "slvp_SGTypeRef", typeRef))
            continue;
        dt_switchgear_data data;
        // The type reference is relative to the module, so the module's path is put in front of it
        // before the lookup.
        data.typeParameterPath = pug::node_path(child) + "/" + typeRef;
        data.moduleName = child.name();
        const pug::xml_node parameter = FindModelElement(data.typeParameterPath);
        // Without a "ref" the parameter would have to be a list itself; its check blocks are no items.
        if (std::string ref; GetAttribute(parameter, "ref", ref))
            GetSelectionList(ResolvePath(root, ref), data.typeList);
        else if (HasType(parameter, "dynamicSelectionList") || HasType(parameter, "staticSelectionList"))
            GetSelectionList(data.typeParameterPath, data.typeList);
        modules.push_back(std::move(data));
    }
    return !modules.empty();
}

// Sets selection parameters of one module to the first entry of their list and notes each one in
// m_ModuleSelectionValues. The parameter document decides which values are visited, while the
// model supplies their type, view and list. Without a document, a module or a single-set section
// with values nothing happens.
void CDataModelToHMI::SetModuleSelections(std::string_view moduleRef)
{
    if (!m_pParameterDocument)
        return;
    const pug::xml_node module = FindModelElement(MakeModelPath(moduleRef));
    if (!module)
        return;
    const bool projected = IsStateSet(module, "projected");
    const pug::xml_node singleSet = FindElementByAttribute(module, "type", "sectionSingleSet");
    const pug::xml_node values =
        singleSet ? FindParameterElement(pug::node_path(singleSet)) : pug::xml_node();
    if (!values)
        return;
    const pug::xml_node root = GetModelRoot();
    CParserUtilities search({}, this);
    for (const dt_value_entry& value : search.GetAllElements(values, {}, false, ""))
    {
        const pug::xml_node element = FindModelElement(StripTrailingSlash(value.path));
        // In a projected module only hidden elements are set, so visible selections keep their
        // value. In a module that is not projected, hidden and visible ones are both set.
        if (!element || (projected && !HasAttributeValue(element, "view", "hidden")))
            continue;
        std::string ref;
        if (!IsSelectionType(element) || !GetAttribute(element, "ref", ref))
            continue;
        const pug::xml_node list = FindModelElement(ResolvePath(root, ref));
        // Accepts a list only when it sits exactly two levels below the model root, as root,
        // section, list. A reference to something higher or deeper is passed over.
        if (!list || list.parent().parent() != root)
            continue;
        const std::string first = list.first_child().name();
        const std::string path = pug::node_path(element);
        SetParameter(first, path, "0", "", "");
        m_ModuleSelectionValues.push_back({path, first, "0"});
    }
}

// An empty string stands both for an unknown path and for an element that is the last of its
// siblings.
std::string CDataModelToHMI::GetNextSiblingPath(std::string_view path) const
{
    const pug::xml_node element = FindModelElement(path);
    return element && element.next_sibling() ? pug::node_path(element.next_sibling()) : std::string();
}

// Returns the first child of the first selection section, from which callers go on by
// next_sibling. If that section is empty the result is null, even if another such section follows.
pug::xml_node CDataModelToHMI::FirstSelectionList(pug::xml_node modelRoot)
{
    for (pug::xml_node child = modelRoot.first_child(); child; child = child.next_sibling())
        if (HasType(child, "sectionSelectionLists"))
            return child.first_child();
    return {};
}

// Maps an entry to the paths of the lists whose first item naming it is a direct child of the
// list. If that first item lies deeper in some list, the entry goes into nested, and
// FindDdiListPaths then leaves it to the caller's search. Example: two direct items for X in list
// L1 give X one path, L1; a deeper first item for X in L2 moves X to nested.
void CDataModelToHMI::BuildDdiListLookup(pug::xml_node modelRoot) const
{
    DdiListLookup& lookup = m_DdiListLookup;
    lookup.lists.clear();
    lookup.nested.clear();
    // Each list's first item of each entry, in document order, as a search of the list finds it.
    // Once an entry is searched as before, its later items do not matter.
    for (pug::xml_node list = FirstSelectionList(modelRoot); list; list = list.next_sibling())
    {
        // Stays empty until a direct item needs it, so lists without such items cost no path
        // lookup. An empty value also tells that this list has not named an entry yet.
        std::string listPath;
        // Pre-order within the list.
        for (pug::xml_node node = list.first_child(); node; node = pug::next_in_subtree(node, list))
        {
            if (const pug::xml_attribute textRef = node.attribute("textRef"))
            {
                const std::string_view entry = textRef.value();
                auto known = lookup.lists.find(entry);
                // The entry's lists end with this one once an item of this list has named it.
                const bool named =
                    !listPath.empty() && known != lookup.lists.end() && known->second.back() == listPath;
                if (!named && lookup.nested.find(entry) == lookup.nested.end())
                {
                    if (node.parent() != list)
                        lookup.nested.emplace(entry);
                    else
                    {
                        if (listPath.empty())
                            listPath = pug::node_path(list);
                        if (known == lookup.lists.end())
                            known = lookup.lists.emplace(entry, std::vector<std::string>()).first;
                        known->second.push_back(listPath);
                    }
                }
            }
        }
    }
    // Set last, so a build that was cut short by an exception is started again from empty maps on
    // the next call.
    lookup.built = true;
}

// The result has three meanings: null tells the caller to search the lists itself, a pointer to an
// empty vector says that no list names the entry, and otherwise the vector holds the paths. The
// pointer leads into the lookup and must not be kept across a model load.
const std::vector<std::string>* CDataModelToHMI::FindDdiListPaths(pug::xml_node modelRoot,
                                                                  std::string_view entryRef) const
{
    static const std::vector<std::string> NONE;
    // The lookup describes the loaded model only, so another root gets null and not an answer from
    // the wrong tree.
    if (!modelRoot || modelRoot != GetModelRoot())
        return nullptr;
    if (!m_DdiListLookup.built)
        BuildDdiListLookup(modelRoot);
    if (m_DdiListLookup.nested.find(entryRef) != m_DdiListLookup.nested.end())
        return nullptr;
    const auto lists = m_DdiListLookup.lists.find(entryRef);
    return lists == m_DdiListLookup.lists.end() ? &NONE : &lists->second;
}

// m_AppStateEntries belongs to the object and not to this call, which is why a new model and a
// plausibility scan have to clear it.
void CDataModelToHMI::RefreshDdiLists(dt_parameter_info& descriptor)
{
    CDataModelDDI ddi(this, GetModelRoot(), GetParameterRoot(), descriptor.entryRef);
    ddi.GetAssignmentLists(descriptor.ddiAll, descriptor.ddiFree, descriptor.ddiAssigned, m_AppStateEntries);
}

// Applies the assignments first and then brings a cached descriptor in line with them. Without a
// cached descriptor there is nothing to update. The result is true in either case and says nothing
// about what was applied.
bool CDataModelToHMI::SetDdiAssignment(std::string_view entryRef, const std::vector<dt_value_entry>& assign,
                                       const std::vector<dt_value_entry>& release)
{
    CDataModelDDI ddi(this, GetModelRoot(), GetParameterRoot(), entryRef);
    ddi.ApplyAssignments(assign, release, m_ChangeRecords);
    const std::string key = AppendDdiEntry(ResolveModelPath(entryRef));
    if (dt_parameter_info cached; GetCachedParameter(key, "0", cached))
    {
        // The descriptor is a local copy, so the mark and the new lists take effect only once it
        // is written back. The lists are read after ApplyAssignments and so show the new state.
        cached.changed = true;
        RefreshDdiLists(cached);
        SetCachedParameter(key, "0", cached);
    }
    return true;
}
