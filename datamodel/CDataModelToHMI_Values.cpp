// Setting values, the change records, the plausibility check and the evaluation of the check blocks.
#include "datamodel/CDataModelToHMI.h"

#include "datamodel/CDataModelDependency.h"
#include "datamodel/CDataModelPlausibility.h"
#include "platform/Log.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace
{

// Each adaptive value takes the piece of the value text at its position; their number stays.
void SpreadAdaptiveValues(std::string_view value, dt_parameter_info& descriptor)
{
    const std::vector<std::string> pieces = CDataModelToHMI::SplitAtBlanks(value);
    // The shorter side sets the limit: "1 2" spread over three values changes the first two and
    // leaves the third as it was, and surplus pieces are dropped.
    const std::size_t count = std::min(pieces.size(), descriptor.adaptiveValues.size());
    for (std::size_t i = 0; i < count; ++i)
        descriptor.adaptiveValues[i].value = pieces[i];
}

} // namespace

// The result tells whether a value element was found for the path, not whether the value was new
// or plausible. Even when it is false for want of an element, the cached descriptor may have taken
// the value.
bool CDataModelToHMI::SetParameter(std::string_view value, std::string_view path, std::string_view setNumber,
                                   std::string_view entryListPath, std::string_view mode)
{
    if (!m_pParameterDocument)
        return false;
    // Direct-control values live in the model itself.
    const pug::xml_node start = mode == "directCtrl" ? FindModelElement(path) : FindParameterElement(path);
    pug::xml_node valueElement = start ? FindValueElement(start, path, setNumber) : pug::xml_node();

    const bool written = static_cast<bool>(valueElement);
    if (written)
    {
        // Texts are compared, not numbers: "1.0" over "1" is written and recorded as a change,
        // while the same text again leaves no record.
        if (value != ValueNodeOf(valueElement).value())
        {
            LOG_DEBUG << "Set setting value: " << path << "Value: " << value;
            WriteValueText(valueElement, value);
            if (m_RecordChanges)
            {
                // With an entry list path, the change is filed under that list by the parameter's
                // path alone; without one, the value itself is recorded with path and set.
                if (!entryListPath.empty())
                    m_ChangeRecords.RecordInEntryList(entryListPath, path);
                else
                    RecordChange(value, path, setNumber);
            }
        }
    }

    // The cache takes the value even when the document holds none: values the device sends for
    // the model's own elements are shown from there.
    if (dt_parameter_info cached; GetCachedParameter(path, setNumber, cached) && cached.value != value)
    {
        // The changes from here on go to a local copy and reach the cache as a whole only through
        // SetCachedParameter below.
        cached.value = value;
        if (cached.adaptive)
            SpreadAdaptiveValues(value, cached);
        if (m_RecordChanges)
            cached.changed = true;
        if (cached.section == "sectionProjectSettings")
        {
            // A changed project setting drops these stored results before the check below runs, so
            // that nothing kept under the old setting is used again.
            m_SelectionCache.clear();
            m_AppStateEntries.clear();
        }
        // The model element carries the type and limits; the document's element carries none.
        const pug::xml_node parameter = FindModelElement(cached.modelPath);
        if (IsExemptFromCheck(cached, written))
            cached.implausible = false;
        else
        {
            // The labels have to be filled before the check, which accepts a labelled value
            // outside the range.
            FillValueLabels(parameter, cached.valueLabels);
            cached.implausible = PlausibilityCheck(value, parameter, cached);
        }
        // The check may already have put its verdict into the cache entry; this store adds the new
        // value, the changed flag and the labels.
        SetCachedParameter(path, setNumber, cached);
    }

    // Dependencies come last, when document and cache both hold the new value. They are evaluated
    // even if the text was the same as before.
    if (written)
    {
        if (const pug::xml_node modelElement = FindModelElement(path))
            EvaluateValueDependencies(modelElement, value, setNumber);
    }
    return written;
}

void CDataModelToHMI::WriteValueText(pug::xml_node element, std::string_view value)
{
    pug::xml_node text = ValueNodeOf(element);
    if (!text)
    {
        // A value element written without a value (an empty default) gets its text now; an element
        // that holds other elements is no value and keeps its content.
        if (element.find_child([](pug::xml_node child) { return child.type() == pug::node_element; }))
            return;
        text = element.prepend_child(pug::node_pcdata);
    }
    // A string_view need not end in a null character, but pugixml expects a terminated text, hence
    // the std::string in between.
    text.set_value(std::string(value).c_str());
}

// Replaces one piece of an adaptive value and sends the whole joined text through SetParameter:
// index 1 with "5" turns "1 2 3" into "1 5 3". The descriptor must be cached already and the index
// must lie within its values, otherwise nothing changes and the result is false. The new piece
// must hold no blank, since blanks separate the pieces.
bool CDataModelToHMI::SetParameterAt(std::string_view value, std::size_t index, std::string_view path,
                                     std::string_view setNumber, std::string_view entryListPath)
{
    dt_parameter_info cached;
    if (!GetCachedParameter(path, setNumber, cached))
        return false;
    if (index >= cached.adaptiveValues.size())
        return false;
    dt_adaptive_value& adaptive = cached.adaptiveValues[index];
    adaptive.changed = true;
    adaptive.value = value;
    // The descriptor's own value still holds the old joined text here, so SetParameter sees a
    // difference and runs its cache update and check.
    SetCachedParameter(path, setNumber, cached);

    std::string joined;
    for (const dt_adaptive_value& each : cached.adaptiveValues)
    {
        // The blank depends on the position and not on joined being empty: an empty first piece
        // followed by "5" gives " 5", which SplitAtBlanks takes apart into the same two pieces.
        if (&each != &cached.adaptiveValues.front())
            joined += ' ';
        joined += each.value;
    }
    return SetParameter(joined, path, setNumber, entryListPath, "");
}

bool CDataModelToHMI::PlausibilityCheck(std::string_view value, pug::xml_node parameter,
                                        dt_parameter_info& descriptor)
{
    // The node's path becomes the name under which the value is listed in m_ImplausibleValues.
    return CheckPlausibility(value, parameter, NodePath(parameter), descriptor);
}

bool CDataModelToHMI::CheckPlausibility(std::string_view value, pug::xml_node parameter,
                                        const std::string& parameterPath, dt_parameter_info& descriptor,
                                        dt_parameter_info* cached)
{
    const pug::xml_attribute viewExtension = parameter.attribute("viewExtension");
    return CheckPlausibility(value, parameter, viewExtension ? viewExtension.value() : nullptr, parameterPath,
                             descriptor, cached);
}

// Returns true when the value is implausible. On the way it may reset a value of an unavailable
// module to its default, and it keeps m_ImplausibleValues and the cached descriptor in step with
// the verdict. The descriptor is input and output: its value and adaptive values can change here.
bool CDataModelToHMI::CheckPlausibility(std::string_view value, pug::xml_node parameter,
                                        const char* viewExtension, std::string_view parameterPath,
                                        dt_parameter_info& descriptor, dt_parameter_info* cached)
{
    dt_parameter_info& d = descriptor;
    // A descriptor without a view path counts as available. For "withModuleNode", the active state
    // of the module found for the value replaces this answer.
    bool moduleAvailable = d.viewPath.empty() || IsAvailable(d.viewPath);
    if (viewExtension != nullptr && std::strcmp(viewExtension, "withModuleNode") == 0)
    {
        LOG_INFO << "IsViewExtensionWithModuleNode is true:" << d.valuePath;
        dt_module_info module;
        FillModuleInfo(parameter, module, value, true, true);
        moduleAvailable = module.active;
    }

    if (m_HasImplausible)
    {
        // Kept apart from moduleAvailable because the view's module decides only about the reset
        // below; the range check goes on with the first answer.
        bool availableForScan = moduleAvailable;
        if (const pug::xml_node view = d.viewPath.empty() ? pug::xml_node() : FindModelElement(d.viewPath);
            view && GetAttribute(view, "style") != "projectEngineering" &&
            IsViewExtensionWithModuleNode(view))
        {
            dt_module_info module;
            FillModuleInfo(parameter, module, value, true, true);
            availableForScan = module.active;
            LOG_INFO << "IsViewExtensionWithModuleNode_AndStyle_NotProjectEngineering:" << d.viewPath << ", "
                     << d.valuePath;
        }
        // Equal texts count as equal here even when empty, or resetting an empty default would
        // start over for ever.
        if (!availableForScan && d.value != d.defaultValue &&
            !CompareValues(d.value, d.defaultValue, d.type) && !IsModuleSelectionValue(d))
        {
            // If SetParameter comes back into this check for the same parameter, the value there
            // equals the default, so the reset condition fails and the recursion ends. The
            // caller's descriptor is a separate object and has to take the default by itself.
            if (SetParameter(d.defaultValue, d.valuePath, d.setNumber, d.viewPath, ""))
            {
                d.value = d.defaultValue;
                if (d.adaptive)
                    SpreadAdaptiveValues(d.defaultValue, d);
            }
        }
    }

    bool implausible = false;
    // Values in "directCtrl" mode skip the range check and so are not reported as implausible.
    if (d.mode != "directCtrl")
    {
        if (!d.adaptive)
        {
            implausible = CDataModelPlausibility::IsOutOfRange(value, parameter, moduleAvailable, d.min,
                                                               d.max, d.selection.items);
            // A labelled value is allowed outside the range.
            if (implausible && std::any_of(d.valueLabels.begin(), d.valueLabels.end(),
                                           [&](const dt_value_label& label)
                                           { return CompareValues(label.value, value, d.type); }))
                implausible = false;
        }
        else
        {
            // The loop runs to the end even after a hit, because each adaptive value has its own
            // limits and its own flag. One implausible piece makes the whole value implausible.
            for (dt_adaptive_value& adaptive : d.adaptiveValues)
            {
                adaptive.implausible =
                    CDataModelPlausibility::IsOutOfRange(adaptive.value, parameter, moduleAvailable,
                                                         adaptive.min, adaptive.max, d.selection.items);
                implausible = implausible || adaptive.implausible;
            }
        }
    }

    // Declared outside the condition because the reference view below may refer to it until the
    // end of the function. Without a view path, the value is listed under its parameter file path.
    std::string fileView;
    if (d.viewPath.empty())
        fileView = GetParameterFilePath(d.valuePath, d.setNumber);
    const std::string& view = d.viewPath.empty() ? fileView : d.viewPath;
    // A path is listed once per view, and only while its module is available. In every other case
    // it is taken out, and a view left without paths is erased, so an empty map means that no
    // value is listed; ApplyDependencies relies on that.
    if (implausible && moduleAvailable && !view.empty())
    {
        std::vector<std::string>& paths = m_ImplausibleValues[view];
        if (std::find(paths.begin(), paths.end(), parameterPath) == paths.end())
            paths.emplace_back(parameterPath);
    }
    else if (const auto listed = m_ImplausibleValues.find(view); listed != m_ImplausibleValues.end())
    {
        std::vector<std::string>& paths = listed->second;
        paths.erase(std::remove(paths.begin(), paths.end(), parameterPath), paths.end());
        if (paths.empty())
            m_ImplausibleValues.erase(listed);
    }

    // The cached descriptor takes the verdict in place.
    if (cached == nullptr)
        cached = CachedEntry(d.modelPath, d.setNumber);
    // The descriptor passed in has the adaptive flags by now, but not the overall verdict: callers
    // such as RefreshSelectionAndPlausibility assign that from the result.
    if (cached != nullptr)
    {
        cached->implausible = implausible;
        cached->adaptiveValues = d.adaptiveValues;
    }
    return implausible;
}

bool CDataModelToHMI::IsValueImplausible(std::string_view path, std::string_view setNumber,
                                         std::string_view viewPath)
{
    dt_parameter_info descriptor;
    GetParameterProperties(FindModelElement(path), false, viewPath, descriptor, setNumber);
    return descriptor.implausible;
}

void CDataModelToHMI::RefreshSelectionAndPlausibility(dt_parameter_info& descriptor)
{
    if (descriptor.modelPath.empty())
        return;
    const pug::xml_node parameter = FindModelElement(descriptor.modelPath);
    // The list has to be filled first, because the range check is given the selection items.
    FillSelectionList(parameter, descriptor);
    descriptor.implausible = PlausibilityCheck(descriptor.value, parameter, descriptor);
}

// Compares piece by piece, for "float" as numbers: "1.50 2" equals "1.5 2.0" there, but not for
// any other type. Two empty texts count as different, so a caller that wants them equal must
// compare the texts itself, as CheckPlausibility does.
bool CDataModelToHMI::CompareValues(std::string_view first, std::string_view second, std::string_view type)
{
    const std::vector<std::string> a = SplitAtBlanks(first);
    const std::vector<std::string> b = SplitAtBlanks(second);
    if (a.empty() || a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        const bool equal = type == "float"
                               ? std::strtod(a[i].c_str(), nullptr) == std::strtod(b[i].c_str(), nullptr)
                               : a[i] == b[i];
        if (!equal)
            return false;
    }
    return true;
}

// Every single blank separates, so two blanks in a row give an empty piece between them. A blank
// at the end adds no piece, and an empty text gives none at all.
std::vector<std::string> CDataModelToHMI::SplitAtBlanks(std::string_view text)
{
    std::vector<std::string> pieces;
    std::size_t begin = 0;
    while (begin < text.size())
    {
        const std::size_t blank = text.find(' ', begin);
        if (blank == std::string_view::npos)
        {
            pieces.emplace_back(text.substr(begin));
            break;
        }
        pieces.emplace_back(text.substr(begin, blank - begin));
        begin = blank + 1;
    }
    return pieces;
}

// CheckPlausibility does not reset such a value to its default. Path and set must both match, so
// the same path in another set is not covered.
bool CDataModelToHMI::IsModuleSelectionValue(const dt_parameter_info& descriptor) const
{
    return std::any_of(m_ModuleSelectionValues.begin(), m_ModuleSelectionValues.end(),
                       [&](const dt_value_entry& entry)
                       { return entry.path == descriptor.valuePath && entry.set == descriptor.setNumber; });
}

void CDataModelToHMI::RecordChange(std::string_view value, std::string_view path, std::string_view setNumber)
{
    // Records without asking m_RecordChanges; SetParameter tests that before it calls.
    m_ChangeRecords.RecordValue(value, path, setNumber);
}

void CDataModelToHMI::EvaluateValueDependencies(pug::xml_node modelElement, std::string_view value,
                                                std::string_view setNumber)
{
    // The dependency object lives for this one evaluation. A missing parameter document is handed
    // over as a null node.
    CDataModelDependency dependency(this, GetModelDocumentNode(),
                                    m_pParameterDocument ? pug::xml_node(*m_pParameterDocument)
                                                         : pug::xml_node(),
                                    modelElement, m_ParameterOrigin);
    std::string section;
    GetSection(modelElement, section);
    dependency.EvaluateValue(modelElement, value, setNumber, section == "sectionMultiSet", m_ParameterOrigin);
}

// Evaluates the check blocks of the whole model in one walk and then reads every value listed as
// implausible again, since its verdict may have changed with them.
void CDataModelToHMI::ApplyDependencies(bool includeTypeCodeBlocks)
{
    if (!m_pDeviceModel)
        return;
    m_ReportedDependencyCycles.clear();
    {
        const pug::xml_node parameterDocument =
            m_pParameterDocument ? pug::xml_node(*m_pParameterDocument) : pug::xml_node();
        CDataModelDependency walker(this, *m_pDeviceModel, parameterDocument, m_ParameterOrigin,
                                    includeTypeCodeBlocks);
        // The walk starts at the document's second top-level node; a document with only one is not
        // walked.
        const pug::xml_node root = m_pDeviceModel->first_child().next_sibling();
        if (root)
            pug::traverse(root, walker);
    }

    if (m_ImplausibleValues.empty())
        return;
    // Re-reading the descriptors changes the map.
    const std::map<std::string, std::vector<std::string>> implausible = m_ImplausibleValues;
    for (const auto& [viewPath, valuePaths] : implausible)
    {
        // Some keys are parameter file paths and not views (see CheckPlausibility). Where no view
        // element is found, the set stays empty.
        std::string set;
        if (const pug::xml_node view = FindModelElement(viewPath))
        {
            pug::xml_node setNode;
            FindSetNode(view, setNode, set);
        }
        for (const std::string& valuePath : valuePaths)
        {
            // The descriptor is thrown away: the call is made for its effect on
            // m_ImplausibleValues.
            dt_parameter_info descriptor;
            GetParameter(valuePath, true, descriptor, set, viewPath);
        }
    }
}
