// Building parameter descriptors, the value lookup and the descriptor cache.
#include "datamodel/CDataModelToHMI.h"

#include "datamodel/CDataModelDependency.h"
#include "datamodel/CParserUtilities.h"

#include <cstring>
#include <iterator>

// Measured values, direct-control values and application states are judged by the device, not by
// the limits of the model; a read-only value that the document does not hold has nothing to judge.
bool CDataModelToHMI::IsExemptFromCheck(const dt_parameter_info& descriptor, bool valueFound)
{
    return descriptor.mode == "value" || descriptor.mode == "directCtrl" ||
           descriptor.type == "appStateOut" || descriptor.type == "appStateIn" ||
           (descriptor.mode == "noEdit" && !valueFound);
}

pug::xml_node CDataModelToHMI::FindParameterElement(std::string_view path) const
{
    return m_ParameterPathIndex.Element(m_pParameterDocument.get(), path);
}

pug::xml_node CDataModelToHMI::FindElementInDocumentOf(pug::xml_node inDocument, std::string_view path) const
{
    const pug::xml_node document = inDocument.root();
    if (m_pDeviceModel && document == *m_pDeviceModel)
        return FindModelElement(path);
    if (m_pParameterDocument && document == *m_pParameterDocument)
        return FindParameterElement(path);
    return pug::first_element_by_path(inDocument, path);
}

pug::xml_node CDataModelToHMI::FindValueElement(pug::xml_node start, std::string_view path,
                                                std::string_view setNumber) const
{
    std::string buffer;
    std::string_view plain;
    const bool isPlain = CPathIndex::PlainPath(path, buffer, plain);
    return FindValueElement(start, path, isPlain ? &plain : nullptr, setNumber);
}

pug::xml_node CDataModelToHMI::FindValueElement(pug::xml_node start, std::string_view path,
                                                const std::string_view* plain, std::string_view setNumber,
                                                bool startIsFirst) const
{
    // The documents' indexes give the first element of a path inside a set copy directly.
    const pug::xml_node document = start.root();
    CPathIndex* index = nullptr;
    const pug::xml_document* indexed = nullptr;
    if (plain != nullptr && m_pParameterDocument && document == *m_pParameterDocument)
        index = &m_ParameterPathIndex, indexed = m_pParameterDocument.get();
    else if (plain != nullptr && m_pDeviceModel && document == *m_pDeviceModel)
        index = &m_ModelPathIndex, indexed = m_pDeviceModel.get();

    // Each step moves past the set node's subtree, so the walk ends.
    for (pug::xml_node current = start; current;)
    {
        pug::xml_node setNode;
        std::string number;
        FindSetNode(current, setNode, number);
        if (!setNode)
            return {};
        if (number == setNumber && index != nullptr)
        {
            // The set node of the path's first element holds that element: it is the first of the
            // path within the set node too. A set node above the element has a shorter path.
            const bool atFirst = startIsFirst && current == start;
            if (atFirst && setNode != start)
                return start;
            if (NodePathLength(setNode) < path.size())
            {
                if (atFirst)
                    return start;
                if (const pug::xml_node value = index->FirstWithin(*indexed, *plain, setNode))
                    return value;
            }
        }
        else if (number == setNumber)
        {
            const std::string setPath = NodePath(setNode);
            if (setPath.size() < path.size())
            {
                const std::string relative = "." + std::string(path.substr(setPath.size()));
                const pug::xml_node value = pug::element_by_path(setNode, relative);
                // The path search may give way to a same-named sibling: only an element of this
                // set copy is this set's value.
                for (pug::xml_node up = value; up; up = up.parent())
                {
                    if (up == setNode)
                        return value;
                }
            }
        }
        current = setNode.next_sibling();
    }
    return {};
}

pug::xml_node CDataModelToHMI::ValueNodeOf(pug::xml_node element)
{
    for (pug::xml_node child = element.first_child(); child; child = child.next_sibling())
    {
        if (child.type() == pug::node_pcdata || child.type() == pug::node_cdata)
            return child;
    }
    return {};
}

std::string CDataModelToHMI::LookupValue(pug::xml_node parameter, std::string_view path,
                                         std::string_view setNumber, std::string& valuePath,
                                         std::string& rawValue) const
{
    if (!FindValue(parameter, path, setNumber, valuePath, rawValue))
        return rawValue;
    return IsSelectionType(parameter) ? GetSelectionText(parameter, rawValue) : rawValue;
}

bool CDataModelToHMI::FindValue(pug::xml_node parameter, std::string_view path, std::string_view setNumber,
                                std::string& valuePath, std::string& rawValue) const
{
    const pug::xml_attribute defaultValue = parameter.attribute("default");
    return FindValue(defaultValue ? defaultValue.value() : nullptr, path, setNumber, valuePath, rawValue);
}

bool CDataModelToHMI::FindValue(const char* defaultValue, std::string_view path, std::string_view setNumber,
                                std::string& valuePath, std::string& rawValue) const
{
    if (!m_pParameterDocument)
    {
        rawValue = defaultValue != nullptr ? defaultValue : "";
        valuePath.clear();
        return false;
    }
    const std::string resolved = ResolveParameterPath(path);
    std::string buffer;
    std::string_view plain;
    const bool isPlain = CPathIndex::PlainPath(resolved, buffer, plain);
    return FindResolvedValue(defaultValue, resolved, isPlain ? &plain : nullptr, setNumber, valuePath,
                             rawValue);
}

bool CDataModelToHMI::FindResolvedValue(const char* defaultValue, std::string_view resolved,
                                        const std::string_view* plain, std::string_view setNumber,
                                        std::string& valuePath, std::string& rawValue) const
{
    rawValue = defaultValue != nullptr ? defaultValue : "";
    valuePath.clear();
    if (!m_pParameterDocument)
        return false;
    // The first element of a plain path is found by that path, which is then its node path too.
    const pug::xml_node element = plain != nullptr ? m_ParameterPathIndex.First(*m_pParameterDocument, *plain)
                                                   : FindParameterElement(resolved);
    if (!element)
        return false;
    const pug::xml_node value = FindValueElement(element, resolved, plain, setNumber, plain != nullptr);
    if (!value)
        return false;
    rawValue = ValueNodeOf(value).value();
    valuePath = plain != nullptr ? std::string(*plain) : NodePath(element);
    return true;
}

bool CDataModelToHMI::RootsShareTheirName() const
{
    const pug::xml_node model = GetModelRoot();
    const pug::xml_node parameters = GetParameterRoot();
    return model && parameters && *model.name() != '\0' && std::strcmp(model.name(), parameters.name()) == 0;
}

namespace
{

// The attributes of a parameter that its descriptor reads. The first ones are copied as they stand.
enum dt_parameter_attribute : std::size_t
{
    ATTRIBUTE_TYPE,
    ATTRIBUTE_MODE,
    ATTRIBUTE_DEFAULT,
    ATTRIBUTE_VIEW,
    ATTRIBUTE_MAX,
    ATTRIBUTE_MIN,
    ATTRIBUTE_LOCAL_ID,
    ATTRIBUTE_STEP,
    ATTRIBUTE_LENGTH,
    ATTRIBUTE_ACCESS_LEVEL,
    ATTRIBUTE_RAW_TYPE,
    COPIED_COUNT,
    ATTRIBUTE_MAX_DEFAULT_FLOAT = COPIED_COUNT,
    ATTRIBUTE_PROJECTED,
    ATTRIBUTE_LOCAL_SET,
    ATTRIBUTE_VIEW_EXTENSION,
    ATTRIBUTE_UNIT_REF,
    // Read with the others where the node a descriptor is built for is its parameter.
    ATTRIBUTE_STYLE,
    ATTRIBUTE_SET_NO,
    ATTRIBUTE_COUNT,
};

constexpr const char* PARAMETER_ATTRIBUTES[ATTRIBUTE_COUNT] = {
    "type",      "mode",     "default",       "view",        "max",     "min",
    "localId",   "step",     "length",        "accessLevel", "rawType", "_MaxDefaultFloat",
    "projected", "localSet", "viewExtension", "unitRef",     "style",   "setNo",
};
// A parameter's own attributes; a node that is its own parameter adds those the node is read for.
constexpr pug::attribute_names<ATTRIBUTE_STYLE> PARAMETER_ATTRIBUTE_NAMES(PARAMETER_ATTRIBUTES);
constexpr pug::attribute_names<ATTRIBUTE_COUNT> NODE_PARAMETER_ATTRIBUTE_NAMES(PARAMETER_ATTRIBUTES);

constexpr std::string dt_parameter_info::*COPIED_FIELDS[COPIED_COUNT] = {
    &dt_parameter_info::type,        &dt_parameter_info::mode,    &dt_parameter_info::defaultValue,
    &dt_parameter_info::view,        &dt_parameter_info::max,     &dt_parameter_info::min,
    &dt_parameter_info::localId,     &dt_parameter_info::step,    &dt_parameter_info::length,
    &dt_parameter_info::accessLevel, &dt_parameter_info::rawType,
};

// The values of a parameter's attributes that its descriptor reads, in one pass; null where the
// parameter has none. The first of a name counts, as for a lookup by name.
struct dt_parameter_attributes
{
    const char* values[ATTRIBUTE_COUNT] = {};

    dt_parameter_attributes() = default;
    // The parameter's own attributes; with those of the node, for a node that is its own parameter.
    explicit dt_parameter_attributes(pug::xml_node parameter, bool withNodeAttributes = false)
    {
        if (withNodeAttributes)
            pug::read_attributes(parameter, NODE_PARAMETER_ATTRIBUTE_NAMES, values);
        else
            pug::read_attributes(parameter, PARAMETER_ATTRIBUTE_NAMES, values);
    }

    const char* operator[](dt_parameter_attribute attribute) const { return values[attribute]; }
};

// The copied attributes, the decimals that the float limit gives and the projection mark.
void CopyParameterAttributes(const dt_parameter_attributes& attributes, dt_parameter_info& d)
{
    for (std::size_t i = 0; i < COPIED_COUNT; ++i)
    {
        const char* value = attributes.values[i];
        d.*COPIED_FIELDS[i] = value != nullptr ? value : "";
    }

    d.decimals = 0;
    if (d.type == "float")
    {
        const char* maxDefaultFloat = attributes[ATTRIBUTE_MAX_DEFAULT_FLOAT];
        const std::string_view limit = maxDefaultFloat != nullptr && *maxDefaultFloat != '\0'
                                           ? maxDefaultFloat
                                           : std::string_view(d.max);
        if (const std::size_t point = limit.find('.'); point != std::string_view::npos)
            d.decimals = static_cast<std::int32_t>(limit.size() - point - 1);
    }
    const char* projected = attributes[ATTRIBUTE_PROJECTED];
    d.projected = projected == nullptr || std::strcmp(projected, "false") != 0;
}

// Whether an element of this type takes its section and module from its parent: it is neither.
bool TakesFactsFromParent(const char* type)
{
    const std::string_view view = type != nullptr ? type : "";
    return !CDataModelToHMI::IsModuleType(view) && !CDataModelToHMI::IsSectionType(view);
}

// The attributes of the node a descriptor is built for, in one pass; the first of a name counts.
struct dt_node_attributes
{
    const char* type = "";
    const char* timeRef = "";
    const char* entryRef = "";
    const char* style = "";
    const char* setNo = "";
};

dt_node_attributes ReadNodeAttributes(pug::xml_node node)
{
    static constexpr const char* NAMES[] = {"type", "timeRef", "entryRef", "style", "setNo"};
    static constexpr pug::attribute_names ATTRIBUTE_NAMES(NAMES);
    const char* values[std::size(NAMES)];
    pug::read_attributes(node, ATTRIBUTE_NAMES, values);
    const auto text = [](const char* value) { return value != nullptr ? value : ""; };
    return {text(values[0]), text(values[1]), text(values[2]), text(values[3]), text(values[4])};
}

// The same of a node that is its own parameter, from the pass over the parameter's attributes; such
// a node's "timeRef" and "entryRef" are not read.
dt_node_attributes NodeAttributesOf(const dt_parameter_attributes& attributes)
{
    const auto text = [](const char* value) { return value != nullptr ? value : ""; };
    return {text(attributes[ATTRIBUTE_TYPE]), "", "", text(attributes[ATTRIBUTE_STYLE]),
            text(attributes[ATTRIBUTE_SET_NO])};
}

} // namespace

bool CDataModelToHMI::GetParameterProperties(pug::xml_node node, bool entry, std::string_view viewPath,
                                             dt_parameter_info& descriptor, std::string_view setNumber)
{
    dt_parameter_info& d = descriptor;
    // A node that is not an entry is its own parameter: one pass reads its attributes for both.
    dt_parameter_attributes attributesOfNode;
    if (!entry)
        attributesOfNode = dt_parameter_attributes(node, true);
    const dt_node_attributes attributes =
        entry ? ReadNodeAttributes(node) : NodeAttributesOf(attributesOfNode);
    d.nodeType = attributes.type;
    d.nodePath = NodePath(node);
    pug::xml_node parameter = node;
    // The entry's attribute, or the node path, which stays in place until the value is found.
    const std::string_view reference = entry ? std::string_view(attributes.entryRef) : d.nodePath;
    if (entry)
    {
        d.timeRef.clear();
        if (*attributes.timeRef != '\0')
            d.timeRef = ResolveModelPath(attributes.timeRef);
        d.entryRef = reference;
    }
    const std::string target = ResolveModelPath(reference);
    // The first element of a plain path is found by that path, which is then its node path too.
    std::string buffer;
    std::string_view plainTarget;
    const bool targetIsPlain = m_pDeviceModel && CPathIndex::PlainPath(target, buffer, plainTarget);
    const bool isPlain = entry && targetIsPlain;
    if (entry)
        parameter = isPlain ? m_ModelPathIndex.First(*m_pDeviceModel, plainTarget) : FindModelElement(target);
    d.style = attributes.style;
    if (!parameter)
        return false;

    d.viewPath = viewPath;
    d.elementName = parameter.name();
    dt_parameter_attributes attributesOfParameter =
        entry ? dt_parameter_attributes(parameter) : attributesOfNode;
    // A parameter of the model that is neither a module nor a section takes both from above it,
    // as its siblings do.
    const pug::xml_node parent = parameter.parent();
    const bool inModel = m_pDeviceModel && parameter.root() == *m_pDeviceModel && parent;
    bool sharesParentFacts = inModel && TakesFactsFromParent(attributesOfParameter[ATTRIBUTE_TYPE]);
    // The parameter's path serves its texts, the descriptor and the check: the plain target where
    // the parameter was found by it, else a text of its own.
    std::string ownModelPath;
    if (parameter == node)
        ownModelPath = d.nodePath;
    else if (!isPlain)
        ownModelPath = NodePath(parameter);
    const std::string_view modelPath =
        parameter != node && isPlain ? plainTarget : std::string_view(ownModelPath);

    std::string set(setNumber);
    if (set.empty())
        FindSetNumberInModel(node, attributes.setNo, set);
    std::string valuePath;
    std::string rawValue;
    // The target is resolved in the model already.
    if (RootsShareTheirName())
        FindResolvedValue(attributesOfParameter[ATTRIBUTE_DEFAULT], target,
                          targetIsPlain ? &plainTarget : nullptr, set, valuePath, rawValue);
    else
        FindValue(attributesOfParameter[ATTRIBUTE_DEFAULT], reference, set, valuePath, rawValue);
    const bool found = !valuePath.empty();
    // The entry list that shows the value, where the caller named none. A cached descriptor of the
    // same node brings the one it was described with, so it is looked up only where that is not so.
    const auto findViewPath = [&]
    {
        if (d.viewPath.empty())
            d.viewPath = GetParameterFilePath(valuePath, set);
    };

    const bool ddiEntry = d.nodeType == "ddiEntry";
    const std::string key = MakeValueKey(ddiEntry ? AppendDdiEntry(target) : target, set);
    // What the parameter alone gives; a cached descriptor already holds it and replaces it.
    const auto describe = [&]
    {
        GetLanguageTexts(parameter, modelPath, d.shortText, d.helpText);
        d.value = rawValue;
        d.setNumber = set;
        d.modelPath = modelPath;
        d.valuePath = found ? valuePath : ResolveParameterPath(d.modelPath);
        CopyParameterAttributes(attributesOfParameter, d);
        FillAdaptiveValues(attributesOfParameter[ATTRIBUTE_LOCAL_SET], d);
        if (sharesParentFacts)
            d.section = FactsBelow(parent).section;
        else
            GetSection(parameter, d.section);
    };
    dt_parameter_info* cached = m_ParameterCache.Find(key);
    const bool known = cached != nullptr;
    if (!known)
        describe();
    // The DDI lists of a cached descriptor come from the cache too; only the application-state
    // entries that the lists are made from are collected where none are kept.
    if (ddiEntry && (!known || m_AppStateEntries.empty()))
    {
        RefreshDdiLists(d);
        cached = m_ParameterCache.Find(key);
    }
    if (cached == nullptr)
    {
        if (known)
            describe();
        findViewPath();
        d.changed = false;
        d.implausible = false;
        cached = &m_ParameterCache.Insert(key, d);
    }
    else
    {
        // The cached copy wins, except for what depends on the entry through which the value is
        // reached. The selection list is made again below: the cached one is not copied only to be
        // dropped.
        dt_selection_list selection = std::move(cached->selection);
        if (cached->nodePath == d.nodePath)
            d = *cached;
        else
        {
            findViewPath();
            std::string nodePath = std::move(d.nodePath);
            std::string keptViewPath = std::move(d.viewPath);
            std::string timeRef = std::move(d.timeRef);
            std::string style = std::move(d.style);
            std::string nodeType = std::move(d.nodeType);
            d = *cached;
            d.nodePath = std::move(nodePath);
            d.viewPath = std::move(keptViewPath);
            d.timeRef = std::move(timeRef);
            d.style = std::move(style);
            d.nodeType = std::move(nodeType);
        }
        cached->selection = std::move(selection);
    }

    // The switches and the check blocks build other descriptors, whose check blocks may change
    // this parameter's attributes: what was read of them is read again after them.
    bool attributesMayChange = false;
    if (!m_LoadingAllSets)
    {
        attributesMayChange = d.adaptive;
        FillLocalSetSwitches(parameter, d);
    }

    // Most parameters own no check block: the evaluation would register no view.
    if (CDataModelDependency::HasWorkFor(parameter, m_DependencyDepth))
    {
        attributesMayChange = true;
        CDataModelDependency dependency(this, GetModelDocumentNode(),
                                        m_pParameterDocument ? pug::xml_node(*m_pParameterDocument)
                                                             : pug::xml_node(),
                                        parameter, m_ParameterOrigin);
        dependency.EvaluateDescriptor(d);
        for (const auto& [dependentKey, views] : d.dependentViews)
            m_ChangeRecords.AddKeyViews(dependentKey, views);
    }
    else
        d.dependentViews.clear();
    if (attributesMayChange)
    {
        attributesOfParameter = dt_parameter_attributes(parameter);
        sharesParentFacts = inModel && TakesFactsFromParent(attributesOfParameter[ATTRIBUTE_TYPE]);
    }

    const bool checked = !IsExemptFromCheck(d, found);
    d.valuePath = checked ? valuePath : d.modelPath;
    // The unit is that of the model's element at the value path. The parameter found by its plain
    // path is that element where the value path is the parameter's.
    const bool unitOfParameter =
        d.valuePath == modelPath && (isPlain || FindModelElement(modelPath) == parameter);
    d.unit =
        unitOfParameter ? GetUnitText(parameter, attributesOfParameter[ATTRIBUTE_UNIT_REF]) : GetUnitText(d);
    // The entry stays where it is while other descriptors join the cache.
    dt_parameter_info* const cachedEntry = IsValueKeyOf(key, d.modelPath, d.setNumber) ? cached : nullptr;
    FillSelectionList(parameter, d, cachedEntry);
    FillValueLabels(parameter, d.valueLabels);
    // A descriptor from the cache carries the cached value; the check judges the document's value.
    d.implausible =
        checked ? CheckPlausibility(rawValue, parameter, attributesOfParameter[ATTRIBUTE_VIEW_EXTENSION],
                                    modelPath, d, cachedEntry)
                : false;

    bool hasModule = false;
    if (sharesParentFacts)
    {
        const dt_parent_facts& facts = FactsBelow(parent);
        hasModule = facts.hasModule;
        if (hasModule)
        {
            d.moduleInstalled = facts.installed;
            d.moduleLicenced = facts.licenced;
            d.moduleProjected = facts.projected;
        }
    }
    else if (pug::xml_node module; FindEnclosingModule(parameter, module))
    {
        hasModule = true;
        GetModuleState(module, d.moduleInstalled, d.moduleLicenced, d.moduleProjected);
    }
    d.moduleAvailable = !hasModule || (d.moduleInstalled && d.moduleLicenced &&
                                       (d.moduleProjected || d.section == "sectionProjectSettings"));
    return true;
}

bool CDataModelToHMI::GetParameter(std::string_view path, bool absolute, dt_parameter_info& descriptor,
                                   std::string_view setNumber, std::string_view viewPath)
{
    const std::string madePath = absolute ? std::string() : MakeModelPath(path);
    const std::string_view fullPath = absolute ? path : std::string_view(madePath);
    return GetParameterProperties(FindModelElement(fullPath), false, viewPath, descriptor, setNumber);
}

bool CDataModelToHMI::GetParameterOfType(std::string_view path, dt_parameter_info& descriptor,
                                         std::string_view type)
{
    if (path.empty())
        return false;
    const pug::xml_node element = FindModelElement(path);
    if (!element || !element.first_child() || GetAttribute(element, "type") != type)
        return false;
    m_Cursor.Set(element.first_child());
    return GetParameterProperties(m_Cursor.Get(), true, path, descriptor, "");
}

bool CDataModelToHMI::GetParameterValue(std::string_view path, bool absolute, std::string& value,
                                        std::string_view setNumber) const
{
    const std::string fullPath = absolute ? std::string(path) : MakeModelPath(path);
    const pug::xml_node element = FindModelElement(fullPath);
    if (!element)
        return false;
    std::string valuePath;
    LookupValue(element, fullPath, setNumber, valuePath, value);
    return true;
}

bool CDataModelToHMI::GetParameterDefault(std::string_view path, int flag, std::string& value,
                                          std::string_view setNumber) const
{
    return GetParameterValue(path, flag != 0, value, setNumber);
}

bool CDataModelToHMI::GetMappedValues(std::string_view name, std::vector<dt_value_entry>& values) const
{
    values.clear();
    const std::string path = GetMappedPath(name);
    if (path.empty())
        return false;
    if (const pug::xml_node start = FindParameterElement(path))
    {
        CParserUtilities utilities;
        values = utilities.GetAllElements(start, GetParameterRoot(), true, "");
    }
    return !values.empty();
}

bool CDataModelToHMI::GetCachedParameter(std::string_view path, std::string_view setNumber,
                                         dt_parameter_info& descriptor) const
{
    const dt_parameter_info* cached = m_ParameterCache.Find(MakeValueKey(path, setNumber));
    if (cached == nullptr)
        return false;
    descriptor = *cached;
    return true;
}

dt_parameter_info* CDataModelToHMI::CachedEntry(std::string_view path, std::string_view setNumber)
{
    return m_ParameterCache.Find(MakeValueKey(path, setNumber));
}

bool CDataModelToHMI::SetCachedParameter(std::string_view path, std::string_view setNumber,
                                         const dt_parameter_info& descriptor)
{
    dt_parameter_info* cached = m_ParameterCache.Find(MakeValueKey(path, setNumber));
    if (cached == nullptr)
        return false;
    *cached = descriptor;
    return true;
}
