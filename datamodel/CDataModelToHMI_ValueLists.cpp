// The values of the parameter document as lists, the menu entry list of a value and copying a
// parameter set.
#include "datamodel/CDataModelToHMI.h"

#include "datamodel/CParserUtilities.h"

#include <algorithm>
#include <set>
#include <unordered_map>

// Collects the members of changed entry lists first and the single changed values after them.
// Without changes the list is empty and the result is false.
bool CDataModelToHMI::GetParameterInfos(std::vector<dt_parameter_info>& descriptors)
{
    descriptors.clear();
    if (m_ChangeRecords.HasNoChanges())
        return false;

    // A copy: building descriptors may record further changes.
    const std::map<std::string, std::vector<std::string>> entryLists = m_ChangeRecords.GetEntryListIndex();
    for (const auto& [viewPath, valuePaths] : entryLists)
    {
        // Counts how often each value path was recorded for this view; the matching descriptor is
        // added that many times, so a path recorded twice appears twice.
        std::unordered_map<std::string, int> recorded;
        for (const std::string& path : valuePaths)
            ++recorded[path];
        dt_parameter_info descriptor;
        for (bool built = GetFirstListEntry(viewPath, descriptor); built;
             built = GetNextListEntry(viewPath, descriptor))
        {
            const auto found = recorded.find(descriptor.valuePath);
            if (found != recorded.end())
                descriptors.insert(descriptors.end(), static_cast<std::size_t>(found->second), descriptor);
            // Runs before GetNextListEntry in the loop header, so that nothing of one entry is
            // left in the descriptor of the next.
            descriptor = dt_parameter_info();
        }
    }
    const std::vector<dt_value_entry> values = m_ChangeRecords.GetValueList();
    for (const dt_value_entry& entry : values)
    {
        dt_parameter_info descriptor;
        // A value whose descriptor cannot be built is left out of the list.
        if (GetParameter(entry.path, true, descriptor, entry.set, ""))
            descriptors.push_back(std::move(descriptor));
    }
    return !descriptors.empty();
}

// Keeps the order and the repetitions of GetParameterInfos, so one key can occur more than once.
bool CDataModelToHMI::GetAllParameterKeys(std::vector<dt_value_entry>& keys)
{
    keys.clear();
    std::vector<dt_parameter_info> descriptors;
    GetParameterInfos(descriptors);
    for (const dt_parameter_info& descriptor : descriptors)
        keys.push_back({descriptor.valuePath, descriptor.value, descriptor.setNumber});
    return !keys.empty();
}

bool CDataModelToHMI::GetAllValues(std::vector<dt_value_entry>& values, int setNumber) const
{
    values.clear();
    const pug::xml_node root = GetParameterRoot();
    if (!root)
        return false;
    CParserUtilities search({}, this);
    // A number from 1 on is passed as text, 3 as "3"; for 0 or less no set is named.
    values =
        search.GetAllElements(root, GetModelRoot(), true, setNumber >= 1 ? std::to_string(setNumber) : "");
    return !values.empty();
}

bool CDataModelToHMI::GetAllValuesWithoutSignature(std::vector<dt_value_entry>& values,
                                                   bool withoutSignature) const
{
    values.clear();
    const pug::xml_node root = GetParameterRoot();
    if (!root)
        return false;
    CParserUtilities search({}, this);
    std::vector<dt_value_entry> all = search.GetAllElements(root, {}, false, "");
    std::vector<dt_value_entry> signature;
    // The signature is looked up only when it is to be left out. If the lookup reports none, the
    // full list is handed over unfiltered.
    if (!withoutSignature || !GetMappedValues("pathSignature", signature))
    {
        values = std::move(all);
        return !values.empty();
    }
    std::set<std::string> excluded;
    for (const dt_value_entry& entry : signature)
        excluded.insert(StripTrailingSlash(entry.path));
    // Moves the remaining entries over in their old order; the comparison is by path, with
    // trailing slashes removed on both sides.
    for (dt_value_entry& entry : all)
        if (excluded.count(StripTrailingSlash(entry.path)) == 0)
            values.push_back(std::move(entry));
    return !values.empty();
}

// A missing attribute and an empty one look the same to the caller: the text is empty and the
// result false.
bool CDataModelToHMI::GetConvertOnceNA(std::string_view path, std::string& text) const
{
    text.clear();
    const pug::xml_node element = FindModelElement(path);
    if (element)
        text = GetAttribute(element, "convertOnceNA");
    return !text.empty();
}

// valuePath and setNumber must be filled before the call, as they form the key under which the
// view path is recorded.
void CDataModelToHMI::SetEntryRef(std::string_view entryRef, dt_parameter_info& descriptor)
{
    descriptor.entryRef = entryRef;
    RefreshDdiLists(descriptor);
    AddToKeyIndex(descriptor.valuePath, descriptor.viewPath, descriptor.setNumber, m_ChangeRecords);
}

namespace
{

// Skips text and other nodes that are not elements, so that positions in the entry list lookup
// count elements only.
pug::xml_node FirstElementChild(pug::xml_node node)
{
    pug::xml_node child = node.first_child();
    while (child && child.type() != pug::node_element)
        child = child.next_sibling();
    return child;
}

pug::xml_node NextElementSibling(pug::xml_node node)
{
    pug::xml_node next = node.next_sibling();
    while (next && next.type() != pug::node_element)
        next = next.next_sibling();
    return next;
}

} // namespace

// Walks the tree without recursion: down to the first child while there is one, then up the open
// stack to an element with a next sibling. For A with the children B and C, followed by D, the
// positions are 0 to 3 and the subtree ends 2, 1, 2 and 3. The root itself gets no position.
void CDataModelToHMI::BuildEntryListLookup(pug::xml_node modelRoot) const
{
    EntryListLookup& lookup = m_EntryListLookup;
    lookup.nodes.clear();
    lookup.subtreeEnds.clear();
    lookup.firstOfSet.clear();
    lookup.entries.clear();
    // The elements below the root in document order, each with the last position of its subtree.
    std::vector<std::size_t> open;
    pug::xml_node node = FirstElementChild(modelRoot);
    while (node)
    {
        const std::size_t position = lookup.nodes.size();
        lookup.nodes.push_back(node);
        lookup.subtreeEnds.push_back(position);
        // emplace does not overwrite, so of several elements with the same setNo the first in
        // document order stays.
        if (const pug::xml_attribute set = node.attribute("setNo"))
            lookup.firstOfSet.emplace(set.value(), position);
        // Positions are added in rising order, which the binary search in FindEntryListPath relies
        // on.
        if (const pug::xml_attribute entry = node.attribute("entryRef"))
            lookup.entries[entry.value()].push_back(position);
        open.push_back(position);
        if (const pug::xml_node child = FirstElementChild(node))
        {
            node = child;
            continue;
        }
        // Stays empty unless the climb finds a sibling, and an empty node ends the outer loop.
        node = pug::xml_node();
        while (!open.empty())
        {
            const std::size_t done = open.back();
            open.pop_back();
            // At this moment all descendants of the element have been added and nothing behind
            // them, so the last position so far closes its subtree.
            lookup.subtreeEnds[done] = lookup.nodes.size() - 1;
            if (const pug::xml_node next = NextElementSibling(lookup.nodes[done]))
            {
                node = next;
                break;
            }
        }
    }
    // Nodes and positions describe the tree as it is now; an element added later is not found
    // until the lookup is built again.
    lookup.built = true;
}

// Gives the path of the parent of the entry whose entryRef equals the model path without its root
// part. The text is both stored in path and returned; empty means that nothing was found.
std::string CDataModelToHMI::FindEntryListPath(std::string& path, pug::xml_node modelRoot,
                                               pug::xml_node parameterRoot, std::string_view modelPath,
                                               std::string_view setNumber) const
{
    path.clear();
    // The extra one is the slash behind the root path. With the root "/root" the cut is 6, and
    // "/root/a/b/" becomes "a/b" once the trailing slash is gone.
    const std::size_t cut = NodePathLength(parameterRoot) + 1;
    // The root path itself, with or without its slash, leaves nothing to search for. The check
    // also keeps substr from starting behind the end.
    if (modelPath.size() <= cut)
        return path;
    std::string_view relative = modelPath.substr(cut);
    if (relative.back() == '/')
        relative.remove_suffix(1);
    if (relative.empty())
        return path;

    if (m_EntryListLookup.active && modelRoot && modelRoot == GetModelRoot())
    {
        // The same first matches in document order as the searches below, without a walk per call.
        if (!m_EntryListLookup.built)
            BuildEntryListLookup(modelRoot);
        const EntryListLookup& lookup = m_EntryListLookup;
        std::size_t first = 0;
        std::size_t last = lookup.nodes.size();
        // Set "0" searches the whole tree, another number only below the element of that set.
        if (setNumber != "0")
        {
            const auto set = lookup.firstOfSet.find(setNumber);
            if (set == lookup.firstOfSet.end())
                return path;
            // The set element itself is left out. If it stands at 4 and its subtree ends at 9,
            // first is 5 and last is 10, with last excluded.
            first = set->second + 1;
            last = lookup.subtreeEnds[set->second] + 1;
        }
        const auto entries = lookup.entries.find(relative);
        if (entries == lookup.entries.end())
            return path;
        // Finds the first entry at or behind the start of the range; if that one lies at or behind
        // last, it belongs to another part of the tree and the set has no such entry.
        const auto found = std::lower_bound(entries->second.begin(), entries->second.end(), first);
        if (found != entries->second.end() && *found < last)
            path = NodePath(lookup.nodes[*found].parent());
        return path;
    }

    pug::xml_node start = modelRoot;
    if (setNumber != "0")
    {
        start = FindElementByAttribute(modelRoot, "setNo", setNumber);
        if (!start)
            return path;
    }
    const pug::xml_node entry = FindElementByAttribute(start, "entryRef", relative);
    if (entry)
        path = NodePath(entry.parent());
    return path;
}

// Returns the number of values written, with each piece of an adaptive value counted singly.
// Values that are already equal are neither written nor counted.
int CDataModelToHMI::CopyParameterSet(int sourceSet, const std::vector<int>& targetSets)
{
    const pug::xml_node root = GetParameterRoot();
    if (!root)
        return 0;
    const pug::xml_node modelRoot = GetModelRoot();
    CParserUtilities search({}, this);
    const std::vector<dt_value_entry> source =
        search.GetAllElements(root, modelRoot, true, std::to_string(sourceSet));

    int written = 0;
    for (const int targetSet : targetSets)
    {
        const std::string set = std::to_string(targetSet);
        // The set copies are siblings of one name, so a value has the same path text in every set;
        // the n-th value of a path in the source pairs with the n-th value of that path in the target.
        std::unordered_map<std::string, std::vector<const dt_value_entry*>> targets;
        // The pairing table keeps pointers into this vector, so it must not change until the pass
        // for this set is done.
        const std::vector<dt_value_entry> target = search.GetAllElements(root, modelRoot, true, set);
        for (const dt_value_entry& entry : target)
            targets[entry.path].push_back(&entry);
        std::unordered_map<std::string, std::size_t> used;

        for (const dt_value_entry& from : source)
        {
            const auto candidates = targets.find(from.path);
            if (candidates == targets.end())
                continue;
            std::size_t& next = used[from.path];
            // A source value without a partner in the target is skipped, so the copy adds no
            // entries.
            if (next >= candidates->second.size())
                continue;
            // The counter moves on before the values are compared, so an equal pair uses up its
            // place too: source values 1, 2 against target values 1, 5 pair 2 with 5.
            const dt_value_entry& to = *candidates->second[next++];
            if (from.value == to.value)
                continue;

            const std::string path = StripTrailingSlash(from.path);
            const std::string viewPath = GetParameterFilePath(path, set);
            dt_parameter_info sourceDescriptor;
            dt_parameter_info targetDescriptor;
            // The path text is the same on both sides, so only the set number of each entry tells
            // source and target apart.
            GetParameter(path, true, sourceDescriptor, from.set, "");
            GetParameter(StripTrailingSlash(to.path), true, targetDescriptor, to.set, "");
            if (sourceDescriptor.adaptive)
            {
                // Only pieces present on both sides are compared. Copying "10 20 30" onto "10 25"
                // writes just 20 at index 1 and counts one.
                const std::size_t count =
                    std::min(sourceDescriptor.adaptiveValues.size(), targetDescriptor.adaptiveValues.size());
                for (std::size_t i = 0; i < count; ++i)
                {
                    const std::string& value = sourceDescriptor.adaptiveValues[i].value;
                    if (value != targetDescriptor.adaptiveValues[i].value &&
                        SetParameterAt(value, i, path, set, viewPath))
                        ++written;
                }
            }
            else if (SetParameter(from.value, path, set, viewPath, ""))
                ++written;
        }
    }
    return written;
}
