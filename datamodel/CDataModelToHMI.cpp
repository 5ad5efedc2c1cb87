/*
 * Answers questions about three XML documents: the device model, the parameter file and the
 * language file. Paths are turned into full, relative or hashed form and looked up through a path
 * index for each document, and most facts about a node, such as its set number, section or module,
 * come from walking up its ancestors. Answers that siblings share are kept in members, so whoever
 * changes the model's entries, sections or module states must drop them through ForgetEntryModules
 * or ForgetAvailability. Entry lists are iterated with a cursor: GetFirstListEntry has to place it
 * before GetNextListEntry can advance it.
 */
#include "datamodel/CDataModelToHMI.h"

#include "datamodel/CMD5.h"
#include "datamodel/CParserUtilities.h"
#include "objectid/AppObjectId.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace
{

// A value key: the path without its closing "/", this, the set number.
constexpr std::string_view VALUE_KEY_SEPARATOR = "@Set#";

// An empty prefix matches every text; ResolveAgainst relies on this when it has no base.
bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

bool CDataModelToHMI::IsModuleType(std::string_view type)
{
    return type == "mdm" || type == "mdmAppFrame" || type == "mdmDevice";
}

bool CDataModelToHMI::IsSectionType(std::string_view type)
{
    return type == "sectionProjectSettings" || type == "sectionMultiSet" || type == "sectionSingleSet" ||
           type == "sectionDDI" || type == "sectionValues";
}

// Reads up to the first character that is no digit, so "12abc" gives 12 and "8.1" gives 8; empty
// or non-numeric text gives 0. The copy supplies the terminating zero that atoi needs and a
// string_view does not promise.
int ReadLeadingInt(std::string_view text)
{
    return std::atoi(std::string(text).c_str());
}

CDataModelToHMI::CDataModelToHMI() : m_Cursor(CModelCursor::Shared()) {}

CDataModelToHMI::~CDataModelToHMI() = default;

// Both "A/B" and "/A/B" end up below the root with a single slash between: with root "/M" each
// gives "/M/A/B".
std::string CDataModelToHMI::MakeModelPath(std::string_view relativePath) const
{
    std::string path = m_ModelRootPath;
    if (!StartsWith(relativePath, "/"))
        path += '/';
    path += relativePath;
    return path;
}

// Cuts by length alone and does not compare the text, so the path must already lie below the model
// root. With a root length of 2, "/M/A/B" loses its first three characters and gives "A/B"; "/M"
// itself is shorter than the cut and gives an empty string.
std::string CDataModelToHMI::StripRootPath(std::string_view path) const
{
    const std::size_t cut = m_RootPathLength + 1;
    if (path.size() < cut)
        return {};
    return std::string(path.substr(cut));
}

std::string CDataModelToHMI::ResolvePath(pug::xml_node node, std::string_view path)
{
    return ResolveAgainst(pug::node_path(node), path);
}

// A path that already begins with the base is taken as complete: with base "/M", both "A/B" and
// "/M/A/B" give "/M/A/B". With an empty base a non-empty path comes back unchanged. An empty path
// is never taken as complete and gives the base plus "/".
std::string CDataModelToHMI::ResolveAgainst(std::string_view base, std::string_view path)
{
    if (StartsWith(path, base) && !path.empty())
        return std::string(path);
    std::string result;
    result.reserve(base.size() + 1 + path.size());
    result += base;
    result += '/';
    result += path;
    return result;
}

// The root's path is taken from the index to avoid building it again; if the index has none for an
// existing root, it is computed from the node. Without a model the base stays empty, so a
// non-empty path is returned as it came.
std::string CDataModelToHMI::ResolveModelPath(std::string_view path) const
{
    const pug::xml_node root = GetModelRoot();
    const std::string_view base = root ? m_ModelPathIndex.PathOf(*m_pDeviceModel, root) : std::string_view();
    return root && base.empty() ? ResolvePath(root, path) : ResolveAgainst(base, path);
}

std::string CDataModelToHMI::ResolveParameterPath(std::string_view path) const
{
    const pug::xml_node root = GetParameterRoot();
    const std::string_view base =
        root ? m_ParameterPathIndex.PathOf(*m_pParameterDocument, root) : std::string_view();
    return root && base.empty() ? ResolvePath(root, path) : ResolveAgainst(base, path);
}

// Removes one slash at most: "A//" becomes "A/".
std::string CDataModelToHMI::StripTrailingSlash(std::string_view path)
{
    if (!path.empty() && path.back() == '/')
        path.remove_suffix(1);
    return std::string(path);
}

// Adds no separator, so the path has to end with "/" already.
std::string CDataModelToHMI::AppendDdiEntry(std::string_view path)
{
    return std::string(path) + "ddiEntry";
}

// The closing slash is dropped so that both spellings of a path share one key: "/M/A/" and "/M/A"
// with set "2" give "/M/A@Set#2". IsValueKeyOf and SplitValueKey depend on this layout and must
// change with it.
std::string CDataModelToHMI::MakeValueKey(std::string_view path, std::string_view set)
{
    if (!path.empty() && path.back() == '/')
        path.remove_suffix(1);
    std::string key;
    key.reserve(path.size() + VALUE_KEY_SEPARATOR.size() + set.size());
    key += path;
    key += VALUE_KEY_SEPARATOR;
    key += set;
    return key;
}

// Gives the same answer as comparing with MakeValueKey, but builds no string. The length test has
// to come first: it ensures that the three parts cannot overlap and that substr starts inside the
// key.
bool CDataModelToHMI::IsValueKeyOf(std::string_view key, std::string_view path, std::string_view set)
{
    if (!path.empty() && path.back() == '/')
        path.remove_suffix(1);
    return key.size() == path.size() + VALUE_KEY_SEPARATOR.size() + set.size() && key.starts_with(path) &&
           key.substr(path.size(), VALUE_KEY_SEPARATOR.size()) == VALUE_KEY_SEPARATOR && key.ends_with(set);
}

// Reverses MakeValueKey by cutting at the first "@" and after the first "#", so "/M/A@Set#2" gives
// "/M/A" and "2". The path itself must contain neither character. A text without "@" becomes the
// path as a whole, and one without "#" gives an empty set.
void CDataModelToHMI::SplitValueKey(std::string_view key, std::string& path, std::string& set)
{
    const std::size_t at = key.find('@');
    path = std::string(key.substr(0, at));
    const std::size_t hash = key.find('#');
    set = hash == std::string_view::npos ? std::string() : std::string(key.substr(hash + 1));
}

// Gives one hash for all spellings of a model path: with root "/M", the texts "/M/A", "/A" and "A"
// are all hashed as "/A", and the root itself as "/". The character after the root must be a slash
// or the end, so that "/M2/A" is not mistaken for a path below "/M".
std::int32_t CDataModelToHMI::GetPathHash(std::string_view path) const
{
    std::string relative(path);
    // Only a leading model root is removed: the same text further on is part of the path.
    if (!m_ModelRootPath.empty() && StartsWith(path, m_ModelRootPath) &&
        (path.size() == m_ModelRootPath.size() || path[m_ModelRootPath.size()] == '/'))
        relative =
            path.size() > m_RootPathLength ? std::string(path.substr(m_RootPathLength + 1)) : std::string();
    if (!StartsWith(relative, "/"))
        relative.insert(relative.begin(), '/');
    return Ostrel::CalculateAppObjectIdHash(relative);
}

std::string CDataModelToHMI::GetMD5(const void* bytes, std::size_t length)
{
    // The leading "::" selects the free function; without it the name would find this class's own
    // member.
    return ::GetMD5(bytes, length);
}

// False for a missing attribute as well as for an empty one. The output is overwritten in both
// cases, so a previous value does not survive a failed read.
bool CDataModelToHMI::GetAttribute(pug::xml_node node, const char* name, std::string& value)
{
    value = node.attribute(name).value();
    return !value.empty();
}

std::string CDataModelToHMI::GetAttribute(pug::xml_node node, const char* name)
{
    return node.attribute(name).value();
}

// The attribute must exist: a missing one reads as empty text and would otherwise match an empty
// value.
bool CDataModelToHMI::HasAttributeValue(pug::xml_node node, const char* name, std::string_view value)
{
    const pug::xml_attribute attribute = node.attribute(name);
    return attribute && value == attribute.value();
}

pug::xml_node CDataModelToHMI::FindModelElement(std::string_view path) const
{
    return m_ModelPathIndex.Element(m_pDeviceModel.get(), path);
}

// The node's document decides which index is asked. Nodes that are no elements, belong to none of
// the three documents or are unknown to the index get their path computed from their ancestors.
std::string CDataModelToHMI::NodePath(pug::xml_node node) const
{
    if (node.type() == pug::node_element)
    {
        const pug::xml_node document = node.root();
        std::string_view path;
        if (m_pDeviceModel && document == *m_pDeviceModel)
            path = m_ModelPathIndex.PathOf(*m_pDeviceModel, node);
        else if (m_pParameterDocument && document == *m_pParameterDocument)
            path = m_ParameterPathIndex.PathOf(*m_pParameterDocument, node);
        else if (m_pLanguageModel && document == *m_pLanguageModel)
            path = m_LanguagePathIndex.PathOf(*m_pLanguageModel, node);
        if (!path.empty())
            return std::string(path);
    }
    return pug::node_path(node);
}

// Counts what node_path would produce without building it, so the two must stay in step. An
// element B inside A has "/A/B", length 4; a text node inside A has "/A/", length 3. A null node
// has length 0.
std::size_t CDataModelToHMI::NodePathLength(pug::xml_node node)
{
    if (!node)
        return 0;
    // A node without a name ends its parent's path with a "/".
    const bool nameless = node.type() != pug::node_element;
    std::size_t length = nameless ? 1 : 0;
    for (pug::xml_node up = nameless ? node.parent() : node; up && up.type() == pug::node_element;
         up = up.parent())
        length += 1 + std::strlen(up.name());
    return length;
}

pug::xml_node CDataModelToHMI::FindLanguageElement(std::string_view path) const
{
    return m_LanguagePathIndex.Element(m_pLanguageModel.get(), path);
}

pug::xml_node CDataModelToHMI::RootElementOf(pug::xml_node node)
{
    // The root element is the document's second top-level node, after the declaration.
    const pug::xml_node document = node.root();
    // Position decides, not the name: if the second top-level node is missing or is no element,
    // the result is a null node, which callers have to expect.
    const pug::xml_node second = document.first_child().next_sibling();
    return second.type() == pug::node_element ? second : pug::xml_node();
}

std::string CDataModelToHMI::GetAttributeOfPath(std::string_view path, const char* name) const
{
    return GetAttribute(FindModelElement(path), name);
}

// A path that leads nowhere and a missing "setNo" both give 0.
int CDataModelToHMI::GetSetNo(std::string_view path) const
{
    return ReadLeadingInt(GetAttributeOfPath(path, "setNo"));
}

bool CDataModelToHMI::HasType(pug::xml_node node, std::string_view type)
{
    return node && HasAttributeValue(node, "type", type);
}

bool CDataModelToHMI::IsEntry(pug::xml_node node)
{
    return HasType(node, "entry");
}

bool CDataModelToHMI::IsModuleNode(pug::xml_node node)
{
    if (!node)
        return false;
    return IsModuleType(node.attribute("type").value());
}

bool CDataModelToHMI::IsSelectionType(pug::xml_node node)
{
    // A null node has no type.
    return IsSelectionType(node, node.attribute("type").value());
}

// A bool shown as a list counts as a selection too. Callers that have already read the type pass
// it in to save a second attribute search.
bool CDataModelToHMI::IsSelectionType(pug::xml_node node, std::string_view type)
{
    return type == "selection" || (type == "bool" && HasAttributeValue(node, "style", "list"));
}

bool CDataModelToHMI::IsBasedOnParameterSet(pug::xml_node node)
{
    return node && HasAttributeValue(node, "based", "paraSet");
}

bool CDataModelToHMI::IsMenuNode(std::string_view path) const
{
    return IsMenuNode(FindModelElement(path));
}

bool CDataModelToHMI::IsMenuNode(pug::xml_node element)
{
    if (!element)
        return false;
    const std::string_view type = element.attribute("type").value();
    return type == "folder" || type == "root" || type == "entryList" || type == "diagram" ||
           type == "viewObject";
}

// The result is not empty when the link is missing: the empty reference resolves to the model
// root's path with a closing "/".
std::string CDataModelToHMI::GetLinkTarget(std::string_view path) const
{
    return ResolveModelPath(GetAttributeOfPath(path, "_link"));
}

std::string CDataModelToHMI::GetDiagramStructure(std::string_view path, std::string_view name) const
{
    const pug::xml_node start = FindModelElement(path);
    if (!start)
        return {};
    // Depth first, document order, without recursion.
    for (pug::xml_node node = start.first_child(); node; node = pug::next_in_subtree(node, start))
    {
        // The first element with the name decides. If it has no children or is not a "diaStruct",
        // the search ends with an empty result, even if a later element of that name would fit.
        if (node.type() == pug::node_element && name == node.name())
        {
            if (node.first_child() && HasType(node, "diaStruct"))
                return pug::node_path(node);
            return {};
        }
    }
    return {};
}

// Takes the nearest set number, beginning with the node itself. If there is none, both outputs are
// cleared, so callers can test either of them.
void CDataModelToHMI::FindSetNode(pug::xml_node start, pug::xml_node& setNode, std::string& setNumber)
{
    for (pug::xml_node node = start; node && node.type() != pug::node_document; node = node.parent())
    {
        if (node.type() != pug::node_element)
            continue;
        const char* set = node.attribute("setNo").value();
        // An empty "setNo" counts as none, and the walk goes on to the parent.
        if (*set != '\0')
        {
            setNode = node;
            setNumber = set;
            return;
        }
    }
    setNode = pug::xml_node();
    setNumber.clear();
}

// Gives the same set number as FindSetNode for a caller that has already read the node's own
// "setNo" and passes it in, empty if there is none. Siblings without their own number share the
// parent's answer, so a run over many children walks up the tree once.
void CDataModelToHMI::FindSetNumberInModel(pug::xml_node node, const char* ownSetNumber,
                                           std::string& setNumber) const
{
    const pug::xml_node parent = node.parent();
    // The kept answer serves elements of the loaded device model below a parent; any other node
    // takes the full walk and leaves that answer alone.
    if (!m_pDeviceModel || node.root() != *m_pDeviceModel || !parent || node.type() != pug::node_element)
    {
        pug::xml_node setNode;
        FindSetNode(node, setNode, setNumber);
        return;
    }
    if (*ownSetNumber != '\0')
    {
        setNumber = ownSetNumber;
        return;
    }
    // What is kept is the parent's number, not the node's own, so a sibling that carries its own
    // "setNo" cannot spoil it for the next one.
    if (parent != m_LastSetParent)
    {
        pug::xml_node setNode;
        FindSetNode(parent, setNode, m_LastSetNumber);
        m_LastSetParent = parent;
    }
    setNumber = m_LastSetNumber;
}

// Remembers the facts of the last parent only. The returned reference points to that single
// record, so the next call with another parent overwrites it; copy what must last longer.
const CDataModelToHMI::dt_parent_facts& CDataModelToHMI::FactsBelow(pug::xml_node parent) const
{
    dt_parent_facts& facts = m_LastParentFacts;
    if (facts.parent == parent)
        return facts;
    facts.parent = parent;
    GetSection(parent, facts.section);
    pug::xml_node module;
    facts.hasModule = FindEnclosingModule(parent, module);
    // The three states are written only if a module was found; otherwise they still hold those of
    // an earlier parent. Test hasModule before reading them.
    if (facts.hasModule)
        GetModuleState(module, facts.installed, facts.licenced, facts.projected);
    return facts;
}

bool CDataModelToHMI::IsStateSet(pug::xml_node node, const char* attribute) const
{
    return AreStatesSet(node, {attribute});
}

// Collects the distinct modules that the node's entries lead to: each entry's reference is
// resolved to its target, and the walk up from there stops at the first module.
const std::vector<pug::xml_node>& CDataModelToHMI::EntryModulesOf(pug::xml_node node) const
{
    // The modules of a node of our own model are found once: its entries, their targets and the
    // sections above them do not change while it is loaded, except through check blocks, which drop
    // what was found.
    const bool ownModel = m_pDeviceModel && node.root() == *m_pDeviceModel;
    if (ownModel)
    {
        if (const auto known = m_EntryModules.find(node); known != m_EntryModules.end())
            return known->second;
    }
    std::vector<pug::xml_node> modules;
    const pug::xml_node root = RootElementOf(node);
    // Each entry's target as ResolvePath gives it, in one buffer for all entries.
    const std::string base = pug::node_path(root);
    std::string target;
    for (pug::xml_node child = node.first_child(); child; child = child.next_sibling())
    {
        if (!IsEntry(child))
            continue;
        const std::string_view reference = child.attribute("entryRef").value();
        if (!reference.empty() && StartsWith(reference, base))
            target.assign(reference);
        else
            target.assign(base).append("/").append(reference);
        pug::xml_node module;
        for (pug::xml_node up = ownModel ? FindModelElement(target)
                                         : pug::first_element_by_path(root.root(), target);
             up && up.type() == pug::node_element; up = up.parent())
        {
            // Project settings end the walk before any module above them, so an entry that leads
            // there contributes no module and cannot disable the menu node.
            if (HasType(up, "sectionProjectSettings"))
                break;
            if (IsModuleNode(up))
            {
                module = up;
                break;
            }
        }
        // A module met again decides nothing new.
        if (module && std::find(modules.begin(), modules.end(), module) == modules.end())
            modules.push_back(module);
    }
    // Lists of nodes outside our model share one member: the returned reference is valid until the
    // next such call.
    if (!ownModel)
    {
        m_ForeignEntryModules = std::move(modules);
        return m_ForeignEntryModules;
    }
    return m_EntryModules.emplace(node, std::move(modules)).first->second;
}

// Availability is dropped along with the modules, while ForgetAvailability alone keeps the
// modules. Use this one when entries, their targets or the sections above them change.
void CDataModelToHMI::ForgetEntryModules()
{
    m_EntryModules.clear();
    ForgetAvailability();
}

void CDataModelToHMI::ForgetAvailability()
{
    m_LastParentFacts = {};
    m_Availability.clear();
    m_AvailabilityByPath.clear();
}

bool CDataModelToHMI::AreStatesSet(pug::xml_node node, std::initializer_list<const char*> attributes) const
{
    // A null node has no state that could be "false", so it passes. IsModuleEnabled has to reject
    // it beforehand.
    if (!node)
        return true;
    // Only an explicit "false" fails; a module without the attribute passes.
    if (IsModuleNode(node))
        return std::none_of(attributes.begin(), attributes.end(),
                            [&](const char* attribute)
                            { return HasAttributeValue(node, attribute, "false"); });

    // A menu node is judged by the modules of the entries it shows: a state passes when an entry's
    // module has it set to anything but "false", or when none has it "false".
    constexpr std::size_t MOST = 4;
    // Attributes beyond the fourth are not examined, so MOST has to grow before a caller may pass
    // more.
    const std::size_t count = std::min(attributes.size(), MOST);
    bool set[MOST] = {};
    bool cleared[MOST] = {};
    std::size_t decided = 0;
    // Each state is judged on its own, across all modules. If module A is installed but has
    // licenced="false", and module B is licenced but has installed="false", both states pass. With
    // A alone "licenced" is cleared and never set, and the result is false. Without any modules
    // nothing is cleared and the result is true.
    for (const pug::xml_node module : EntryModulesOf(node))
    {
        // A state once set cannot be cleared by a later module, so the remaining modules no longer
        // matter when all states are set.
        if (decided == count)
            break;
        std::size_t i = 0;
        for (const char* attribute : attributes)
        {
            if (i == count)
                break;
            const std::string_view state = module.attribute(attribute).value();
            if (!set[i] && !state.empty())
            {
                if (state == "false")
                    cleared[i] = true;
                else
                {
                    set[i] = true;
                    ++decided;
                }
            }
            ++i;
        }
    }
    for (std::size_t i = 0; i < count; ++i)
        if (!set[i] && cleared[i])
            return false;
    return true;
}

// With licenceOnly the "projected" state is ignored. A null node is not enabled, unlike in
// AreStatesSet, where it passes.
bool CDataModelToHMI::IsModuleEnabled(pug::xml_node node, bool licenceOnly) const
{
    if (!node)
        return false;
    return licenceOnly ? AreStatesSet(node, {"installed", "licenced"})
                       : AreStatesSet(node, {"installed", "licenced", "projected"});
}

// The node itself may be the module. On false the output is left untouched.
bool CDataModelToHMI::FindEnclosingModule(pug::xml_node node, pug::xml_node& module)
{
    for (pug::xml_node up = node; up && up.type() != pug::node_document; up = up.parent())
    {
        if (IsModuleNode(up))
        {
            module = up;
            return true;
        }
    }
    return false;
}

// Stricter than AreStatesSet: only the exact text "true" counts, so a missing attribute is false
// here but passes there. Without an enclosing module the three outputs keep their old values.
bool CDataModelToHMI::GetModuleState(pug::xml_node node, bool& installed, bool& licenced, bool& projected)
{
    pug::xml_node module;
    if (!FindEnclosingModule(node, module))
        return false;
    // A module carries its states among its first attributes: one pass reads all three.
    static constexpr const char* STATES[] = {"installed", "licenced", "projected"};
    static constexpr pug::attribute_names STATE_NAMES(STATES);
    const char* states[std::size(STATES)];
    pug::read_attributes(module, STATE_NAMES, states);
    const auto isTrue = [](const char* state) { return state != nullptr && std::strcmp(state, "true") == 0; };
    installed = isTrue(states[0]);
    licenced = isTrue(states[1]);
    projected = isTrue(states[2]);
    return true;
}

bool CDataModelToHMI::GetSection(pug::xml_node node, std::string& section)
{
    for (pug::xml_node up = node; up && up.type() != pug::node_document; up = up.parent())
    {
        // The type read once serves both tests: a module ends the search.
        const std::string_view type = up.attribute("type").value();
        // A section outside the nearest module does not apply to nodes inside it, so the search
        // must test for a module before it tests for a section and must not climb past it.
        if (IsModuleType(type))
            break;
        if (IsSectionType(type))
        {
            section = type;
            return true;
        }
    }
    section.clear();
    return false;
}

bool CDataModelToHMI::GetSectionOfPath(std::string_view path, std::string& section) const
{
    return GetSection(FindModelElement(ResolveModelPath(path)), section);
}

bool CDataModelToHMI::IsViewExtensionWithModuleNode(pug::xml_node node)
{
    return HasAttributeValue(node, "viewExtension", "withModuleNode");
}

bool CDataModelToHMI::GetRef(pug::xml_node node, std::string& ref)
{
    return GetAttribute(node, "ref", ref);
}

// The four attributes of the first test are mandatory. On false the structure may be partly
// filled, because the reads stop at the first one that fails. The texts, the SLVP syntax version
// and the product line are optional, and their results are ignored.
bool CDataModelToHMI::GetMainAttributes(dt_main_attributes& attributes) const
{
    const pug::xml_node root = GetModelRoot();
    if (!root)
        return false;
    if (!GetAttribute(root, "device", attributes.device) ||
        !GetAttribute(root, "versionContent", attributes.versionContent) ||
        !GetAttribute(root, "multiSets", attributes.multiSets) ||
        !GetAttribute(root, "versionSyntax", attributes.versionSyntax))
        return false;

    const pug::xml_node device = FindElementByAttribute(root, "type", "mdmDevice");
    GetLanguageText(device, attributes.shortText, "shortText");
    GetLanguageText(device, attributes.helpText, "helpText");
    GetAttribute(root, "versionSyntaxSLVP", attributes.versionSyntaxSLVP);
    GetAttribute(root, "productLine", attributes.productLine);
    // Compared as a number, since as text "10" would sort before "7": "7" is not newer, "8" and
    // "10" are.
    attributes.newerSyntax = ReadLeadingInt(attributes.versionSyntax) > 7;
    return true;
}

// Stops at the first missing attribute; the outputs after it keep their old values.
bool CDataModelToHMI::GetParameterFileHeader(std::string& device, std::string& versionContent,
                                             std::string& versionSyntax) const
{
    const pug::xml_node root = GetParameterRoot();
    return root && GetAttribute(root, "device", device) &&
           GetAttribute(root, "versionContent", versionContent) &&
           GetAttribute(root, "versionSyntax", versionSyntax);
}

void CDataModelToHMI::ClearParameterCache()
{
    m_ParameterCache.Clear();
    m_ChangeRecords.ClearKeyIndex();
}

// The kept root is returned without comparing it with the document, so the index passed in must
// belong to that document. A null root is not remembered in effect: the next call searches again.
pug::xml_node CDataModelToHMI::RootKeptWith(const std::unique_ptr<pug::xml_document>& document,
                                            CPathIndex& index)
{
    if (!document)
        return {};
    if (const pug::xml_node kept = index.KeptRoot())
        return kept;
    const pug::xml_node root = CDataModelToHMI::RootElementOf(*document);
    index.KeepRoot(root);
    return root;
}

pug::xml_node CDataModelToHMI::GetModelRoot() const
{
    return RootKeptWith(m_pDeviceModel, m_ModelPathIndex);
}

pug::xml_node CDataModelToHMI::GetModelDocumentNode() const
{
    return m_pDeviceModel ? pug::xml_node(*m_pDeviceModel) : pug::xml_node();
}

pug::xml_node CDataModelToHMI::GetParameterRoot() const
{
    return RootKeptWith(m_pParameterDocument, m_ParameterPathIndex);
}

pug::xml_node CDataModelToHMI::GetLanguageRoot() const
{
    return m_pLanguageModel ? RootElementOf(*m_pLanguageModel) : pug::xml_node();
}

// The document's address marks the search as done, not the mapping found, so a model without
// mappings is not searched again either.
pug::xml_node CDataModelToHMI::FirstMapping() const
{
    if (!m_pDeviceModel)
        return {};
    // The mappings are looked up many times while a model loads: the search runs once per model.
    if (m_MappingDocument != m_pDeviceModel.get())
    {
        m_FirstMapping = FindElementByAttribute(*m_pDeviceModel, "type", "mapping");
        m_MappingDocument = m_pDeviceModel.get();
    }
    return m_FirstMapping;
}

std::string CDataModelToHMI::GetMappedPath(std::string_view name) const
{
    // A cursor of its own: a lookup inside an entry-list iteration must not move the shared one.
    const pug::xml_node root = GetModelRoot();
    for (pug::xml_node mapping = FirstMapping(); mapping; mapping = mapping.next_sibling())
    {
        const std::string_view ref = mapping.attribute("ref").value();
        const std::string_view with = mapping.attribute("with").value();
        // The mappings are a run of siblings, and the first node without both attributes ends it;
        // mappings behind such a node are not seen.
        if (ref.empty() || with.empty())
            return {};
        if (with == name)
            return ResolvePath(root, ref);
    }
    return {};
}

// The path is returned relative to the model root, not as a full path, and stays untouched if the
// id is not found.
bool CDataModelToHMI::GetPathByLocalId(std::string_view localId, std::string& path) const
{
    if (!m_pDeviceModel)
        return false;
    const pug::xml_node found = FindElementByAttribute(*m_pDeviceModel, "localId", localId);
    if (!found)
        return false;
    path = StripRootPath(pug::node_path(found));
    return true;
}

bool CDataModelToHMI::GetSetNumber(std::string_view path, std::string& set) const
{
    pug::xml_node setNode;
    FindSetNode(FindModelElement(path), setNode, set);
    return !set.empty();
}

// Finds the model path of the list that shows a value of the parameter file for one set. Set "0",
// or a model whose "multiSets" is "1", searches the whole model under set "0".
std::string CDataModelToHMI::GetParameterFilePath(std::string_view parameterPath, std::string_view set) const
{
    const pug::xml_node parameterRoot = GetParameterRoot();
    if (!parameterRoot)
        return {};
    const pug::xml_node root = GetModelRoot();
    const bool wholeModel = set == "0" || HasAttributeValue(root, "multiSets", "1");
    std::string path;
    if (m_ProductLine != "Zu_Line_V2" || wholeModel)
        return FindEntryListPath(path, root, parameterRoot, parameterPath, wholeModel ? "0" : set);

    // This line keeps its set copies as siblings: the first that refers to the value wins.
    const std::size_t cut = pug::node_path(parameterRoot).size() + 1;
    if (parameterPath.size() <= cut)
        return {};
    const std::string relative = StripTrailingSlash(parameterPath.substr(cut));
    if (relative.empty())
        return {};
    pug::xml_node section = FindElementByAttribute(root, "setNo", set);
    if (!section)
        return {};
    // Begins with the section itself. If no candidate refers to the value, section keeps its first
    // value and the search below finds nothing, which gives an empty path.
    for (pug::xml_node candidate = section; candidate; candidate = candidate.next_sibling())
    {
        if (FindElementByAttribute(candidate, "entryRef", relative))
        {
            section = candidate;
            break;
        }
    }
    const pug::xml_node entry = FindElementByAttribute(section, "entryRef", relative);
    return entry ? pug::node_path(entry.parent()) : std::string();
}

// Starts an iteration over the children of the current path. The caller keeps the handle and
// passes it to GetNextChild; an empty result means there are no more children.
std::string CDataModelToHMI::GetFirstChild(pug::xml_node& handle) const
{
    const pug::xml_node element = FindModelElement(m_CurrentPath);
    handle = element ? element.first_child() : pug::xml_node();
    return handle ? pug::node_path(handle) : std::string();
}

std::string CDataModelToHMI::GetNextChild(pug::xml_node& handle) const
{
    if (!handle)
        return {};
    // Behind the last child the handle becomes null, so further calls keep returning an empty
    // path.
    handle = handle.next_sibling();
    return handle ? pug::node_path(handle) : std::string();
}

bool CDataModelToHMI::SelectEntryList(std::string_view path)
{
    if (path.empty())
        return false;
    return SelectEntryList(FindModelElement(path));
}

// The cursor moves only after all tests have passed, so a refused list leaves a running iteration
// where it was. A list without children is refused, since the cursor would have nothing to stand
// on.
bool CDataModelToHMI::SelectEntryList(pug::xml_node list)
{
    if (!list || !list.first_child() || !HasType(list, "entryList"))
        return false;
    m_Cursor.Set(list.first_child());
    return true;
}

bool CDataModelToHMI::BuildListEntry(std::string_view path, dt_parameter_info& descriptor)
{
    // Building a descriptor may run lookups that move the shared cursor: the iteration keeps its
    // own position.
    const pug::xml_node position = m_Cursor.Get();
    const bool built = GetParameterProperties(position, true, path, descriptor, "");
    m_Cursor.Set(position);
    return built;
}

bool CDataModelToHMI::GetFirstListEntry(std::string_view path, dt_parameter_info& descriptor)
{
    return SelectEntryList(path) && BuildListEntry(path, descriptor);
}

bool CDataModelToHMI::GetFirstListEntry(pug::xml_node list, std::string_view path,
                                        dt_parameter_info& descriptor)
{
    return !path.empty() && SelectEntryList(list) && BuildListEntry(path, descriptor);
}

// Continues from the position left by GetFirstListEntry, so no other list may be selected in
// between. False can mean a failed move as well as a descriptor that could not be built.
bool CDataModelToHMI::GetNextListEntry(std::string_view path, dt_parameter_info& descriptor)
{
    return m_Cursor.MoveNext() && BuildListEntry(path, descriptor);
}

bool CDataModelToHMI::GetLanguageText(pug::xml_node node, std::string& text, const char* attribute) const
{
    const pug::xml_node element = m_pLanguageModel && node ? LanguageElementOf(node) : pug::xml_node();
    return LanguageTextOf(node, element, text, attribute);
}

// A language element is found under the same path as its model node, so the two documents must
// have the same structure for a text to be found.
pug::xml_node CDataModelToHMI::LanguageElementOf(pug::xml_node node) const
{
    // The path of an element of the model is read from its index without making a copy.
    if (m_pDeviceModel && node.type() == pug::node_element && node.root() == *m_pDeviceModel)
    {
        if (const std::string_view path = m_ModelPathIndex.PathOf(*m_pDeviceModel, node); !path.empty())
            return FindLanguageElement(path);
    }
    return FindLanguageElement(NodePath(node));
}

// Looks the element up once for both texts. The path must be that of the node, because the node
// itself supplies only the name for the placeholders.
void CDataModelToHMI::GetLanguageTexts(pug::xml_node node, std::string_view nodePath, std::string& shortText,
                                       std::string& helpText) const
{
    const pug::xml_node element = m_pLanguageModel && node ? FindLanguageElement(nodePath) : pug::xml_node();
    LanguageTextOf(node, element, shortText, "shortText");
    LanguageTextOf(node, element, helpText, "helpText");
}

// Always writes a text; on false it is a placeholder whose brackets tell the cause. For a node
// "Speed", "[Speed]" means no language document, "{Speed}" no element at its path, and "(Speed)"
// an element without the attribute. A null node gives "[]". An attribute that exists but is empty
// counts as found and gives an empty text.
bool CDataModelToHMI::LanguageTextOf(pug::xml_node node, pug::xml_node element, std::string& text,
                                     const char* attribute) const
{
    const char* name = node ? node.name() : "";
    if (m_pLanguageModel && node)
    {
        if (element)
        {
            const pug::xml_attribute found = element.attribute(attribute);
            if (found)
            {
                text = found.value();
                return true;
            }
            text.assign("(").append(name).append(")");
            return false;
        }
        text.assign("{").append(name).append("}");
        return false;
    }
    text.assign("[").append(name).append("]");
    return false;
}
