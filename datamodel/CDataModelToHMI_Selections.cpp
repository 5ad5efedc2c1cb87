// Adaptive values, local-set switches, selection lists and value labels.
#include "datamodel/CDataModelToHMI.h"

#include "datamodel/CParserUtilities.h"

#include <algorithm>
#include <cstring>

namespace
{

// Marks a value key as having its local-set switches filled for as long as it lives.
class SwitchKeyGuard
{
public:
    // The key goes to the back of the vector and the destructor takes the back off again, so
    // guards on one vector must end in the reverse order of their creation, as scoped locals do.
    SwitchKeyGuard(std::vector<std::string>& keys, std::string key) : m_Keys(keys)
    {
        m_Keys.push_back(std::move(key));
    }
    // A copy would pop a key that it had never pushed.
    SwitchKeyGuard(const SwitchKeyGuard&) = delete;
    SwitchKeyGuard& operator=(const SwitchKeyGuard&) = delete;
    ~SwitchKeyGuard() { m_Keys.pop_back(); }

private:
    // Only a reference is held, so the vector must outlive the guard.
    std::vector<std::string>& m_Keys;
};

} // namespace

// A missing attribute is passed on as null and gives the same result as any text other than
// exactly "true": the parameter is not adaptive.
void CDataModelToHMI::FillAdaptiveValues(pug::xml_node parameter, dt_parameter_info& descriptor)
{
    const pug::xml_attribute localSet = parameter.attribute("localSet");
    FillAdaptiveValues(localSet ? localSet.value() : nullptr, descriptor);
}

// Value, min and max must be in the descriptor before this call. A value "10 20 30" with min 0 and
// max 50 gives three entries, each with the limits 0 and 50.
void CDataModelToHMI::FillAdaptiveValues(const char* localSet, dt_parameter_info& descriptor)
{
    descriptor.adaptive = localSet != nullptr && std::strcmp(localSet, "true") == 0;
    // Cleared before the check, so that a reused descriptor keeps no entries when its new
    // parameter is not adaptive.
    descriptor.adaptiveValues.clear();
    if (!descriptor.adaptive)
        return;
    for (std::string& piece : SplitAtBlanks(descriptor.value))
    {
        dt_adaptive_value value;
        value.value = std::move(piece);
        value.min = descriptor.min;
        value.max = descriptor.max;
        descriptor.adaptiveValues.push_back(std::move(value));
    }
}

// Pairs the children of the module's sectionLocalSet element with the adaptive values by position.
// FillAdaptiveValues must have run before, since this reads its flag and writes into its entries.
void CDataModelToHMI::FillLocalSetSwitches(pug::xml_node parameter, dt_parameter_info& descriptor)
{
    if (!descriptor.adaptive)
        return;
    pug::xml_node module;
    if (!FindEnclosingModule(parameter, module))
        return;
    const pug::xml_node localSets = FindElementByAttribute(module, "type", "sectionLocalSet");
    if (!localSets)
        return;
    // A switch may lead back to this parameter (under another spelling of its path): building the
    // switch's descriptor then must not fill this parameter's switches again.
    std::string key = MakeValueKey(NodePath(parameter), descriptor.setNumber);
    if (std::find(m_SwitchKeysInProgress.begin(), m_SwitchKeysInProgress.end(), key) !=
        m_SwitchKeysInProgress.end())
        return;
    // Held until the function returns, so that it covers the GetParameter calls in the loop. The
    // key is moved from here on and must not be read again.
    const SwitchKeyGuard guard(m_SwitchKeysInProgress, std::move(key));

    const pug::xml_node root = GetModelRoot();
    // Entry 0 gets no switch, as the first child belongs to entry 1. With four values and two
    // children, entries 1 and 2 are filled and entry 3 stays as it was.
    std::size_t index = 1;
    for (pug::xml_node child = localSets.first_child(); child && index < descriptor.adaptiveValues.size();
         child = child.next_sibling(), ++index)
    {
        const std::string switchPath = ResolvePath(root, GetAttribute(child, "ref"));
        // A cached switch is read where it stands: only its value, items and path are needed.
        dt_parameter_info built;
        // The pointer leads either into the cache or to the local descriptor above, which is
        // declared outside the if so that it lives until the end of the pass.
        const dt_parameter_info* switchDescriptor = CachedEntry(switchPath, "0");
        if (switchDescriptor == nullptr)
        {
            GetParameter(switchPath, true, built, "0", GetParameterFilePath(switchPath, "0"));
            switchDescriptor = &built;
        }
        dt_adaptive_value& value = descriptor.adaptiveValues[index];
        value.switchPath = switchPath;
        // A switch without selectable items has no "off" item to compare with: its set counts as off.
        const std::vector<dt_selection_item>& items = switchDescriptor->selection.items;
        // The first item is the "off" state: with the items "off" and "on", the value "on" makes
        // the switch active.
        value.switchActive = !items.empty() && switchDescriptor->value != items.front().value;
        // Files this parameter's view path under the switch's value path, so that the index leads
        // from a switch to the parameters that depend on it.
        AddToKeyIndex(switchDescriptor->valuePath, descriptor.viewPath, descriptor.setNumber,
                      m_ChangeRecords);
    }
}

// Narrows the full list from SelectionListAt to the range of the parameter and to the items shown.
// Type, min and max must be filled before; with a null cached, modelPath and setNumber are needed
// too, as they find the cache entry.
void CDataModelToHMI::FillSelectionList(pug::xml_node parameter, dt_parameter_info& descriptor,
                                        dt_parameter_info* cached)
{
    dt_selection_list& selection = descriptor.selection;
    selection = dt_selection_list();
    // A bool shown as a list is a selection too: without its items every value would be out of range.
    if (descriptor.type != "selection" && !IsSelectionType(parameter))
        return;
    if (std::string ref; GetAttribute(parameter, "ref", ref))
    {
        selection.listPath = ResolveModelPath(ref);
        const dt_selection_list& list = SelectionListAt(selection.listPath);
        if (m_ProductLine == "Zu_Line_V2")
            selection.allItems = list.items;
        // The items from the one of the minimum up to the one of the maximum, where shown.
        const std::vector<dt_selection_item>& all = list.items;
        // The list size stands for "not found". With the items a, b, c, d, min b and max c give
        // first 1 and end 3, which leaves b and c. An unknown maximum keeps everything from the
        // minimum on; an unknown minimum, or one that comes after the maximum, leaves nothing.
        std::size_t first = all.size();
        std::size_t end = all.size();
        for (std::size_t i = 0; i < all.size(); ++i)
        {
            if (first == all.size() && all[i].value == descriptor.min)
                first = i;
            if (all[i].value == descriptor.max)
            {
                end = i + 1;
                break;
            }
        }
        // An item without a module path depends on no module, so only its hidden flag counts.
        const auto shown = [this](const dt_selection_item& item)
        { return (item.modulePath.empty() || IsAvailable(item.modulePath)) && !item.hidden; };
        // Most parameters show the whole list: they share its items.
        if (first == 0 && end == all.size() && std::all_of(all.begin(), all.end(), shown))
            selection.items = list.items;
        else if (first < end)
        {
            // The selection was reset above, so this starts empty and receives copies; the list in
            // the selection cache stays complete for other parameters.
            std::vector<dt_selection_item>& items = selection.items.Edit();
            for (std::size_t i = first; i < end; ++i)
                if (shown(all[i]))
                    items.push_back(all[i]);
        }
    }
    // An empty result is not passed on: the cached descriptor keeps the list it holds.
    if (selection.items.empty())
        return;
    // The cached descriptor takes the list in place, where it does not hold that list already.
    if (cached == nullptr)
        cached = CachedEntry(descriptor.modelPath, descriptor.setNumber);
    if (cached != nullptr && cached->selection != selection)
        cached->selection = selection;
}

// Labels are read only where a valueLabel block is the sole child of the parameter. A second child
// node of whatever kind leaves the list empty.
void CDataModelToHMI::FillValueLabels(pug::xml_node parameter, std::vector<dt_value_label>& labels) const
{
    labels.clear();
    const pug::xml_node block = parameter.first_child();
    if (!block || block.next_sibling() || !HasType(block, "valueLabel"))
        return;
    for (pug::xml_node label = block.first_child(); label; label = label.next_sibling())
    {
        if (label.type() != pug::node_element)
            continue;
        dt_value_label entry;
        entry.value = GetAttribute(label, "valueRef");
        GetLanguageText(label, entry.text, "shortText");
        labels.push_back(std::move(entry));
    }
}

// Reads the list element directly, without the selection cache. The result is empty when the
// parameter has no ref, the list is not found or no item matches.
std::string CDataModelToHMI::GetSelectionText(pug::xml_node parameter, std::string_view value) const
{
    std::string ref;
    if (!GetAttribute(parameter, "ref", ref))
        return {};
    const pug::xml_node list = FindModelElement(ResolveModelPath(ref));
    if (!list)
        return {};
    const bool dynamic = HasType(list, "dynamicSelectionList");
    const bool showsValue = IsViewExtensionWithModuleNode(list);
    for (pug::xml_node item = list.first_child(); item; item = item.next_sibling())
    {
        // The value of an item is its element name, so an element named "on" matches the value
        // "on".
        if (value != item.name())
            continue;
        if (showsValue)
            return std::string(value);
        std::string text;
        GetLanguageText(dynamic ? ResolveTextRef(item) : item, text, "shortText");
        return text;
    }
    return {};
}

void CDataModelToHMI::AddToKeyIndex(std::string_view path, std::string_view text, std::string_view setNumber,
                                    CChangeRecords& records)
{
    records.AddToKeyIndex(MakeValueKey(path, setNumber), text);
}

void CDataModelToHMI::GetSelectionList(std::string_view listPath, dt_selection_list& list)
{
    if (const auto cached = m_SelectionCache.find(listPath); cached != m_SelectionCache.end())
    {
        list = cached->second;
        return;
    }
    const dt_selection_list& read = SelectionListAt(listPath);
    if (list.items.empty())
        list.items = read.items;
    else
    {
        std::vector<dt_selection_item>& items = list.items.Edit();
        items.insert(items.end(), read.items.begin(), read.items.end());
    }
}

// Reads a list from the model once and then serves it from the cache. An unknown path is not
// cached, so a later call searches again, while an element without children is stored as an empty
// list.
const dt_selection_list& CDataModelToHMI::SelectionListAt(std::string_view listPath)
{
    // Static, so that the returned reference stays valid after the call.
    static const dt_selection_list NONE;
    if (const auto cached = m_SelectionCache.find(listPath); cached != m_SelectionCache.end())
        return cached->second;
    const pug::xml_node element = FindModelElement(listPath);
    if (!element)
        return NONE;
    dt_selection_list list;
    // Only in these two list types is a child's textRef followed for its texts; elsewhere a child
    // carries its own.
    const bool declared = HasType(element, "dynamicSelectionList") || HasType(element, "staticSelectionList");
    for (pug::xml_node child = element.first_child(); child; child = child.next_sibling())
    {
        if (child.type() != pug::node_element)
            continue;
        dt_selection_item item;
        item.value = child.name();
        const pug::xml_node textNode = declared ? ResolveTextRef(child) : child;
        if (HasType(child, "item") && !GetAttribute(child, "textRef").empty())
        {
            // Where textNode is still the child itself, its textRef is followed only here.
            // FillSelectionList later drops the item if this module is not available.
            if (pug::xml_node module; FindEnclosingModule(ResolveTextRef(textNode), module))
                item.modulePath = pug::node_path(module);
        }
        // Path, visibility and texts come from the element that holds the text, while the value is
        // the child's own name.
        item.path = pug::node_path(textNode);
        item.hidden = HasAttributeValue(textNode, "view", "hidden");
        GetLanguageText(textNode, item.shortText, "shortText");
        GetLanguageText(textNode, item.helpText, "helpText");
        list.items.push_back(std::move(item));
    }
    return m_SelectionCache.emplace(std::string(listPath), std::move(list)).first->second;
}
