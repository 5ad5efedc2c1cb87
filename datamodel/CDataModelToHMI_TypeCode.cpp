// Type codes and identity values: the type-code text of the parameter set, setting the parameter
// set from a type code, and the values that identify a device.
#include "datamodel/CDataModelToHMI.h"

#include "datamodel/CParserUtilities.h"

#include <set>

std::string CDataModelToHMI::GetDevice() const
{
    return GetAttribute(GetModelRoot(), "device");
}

bool CDataModelToHMI::GetTypeCodeValues(std::vector<dt_value_entry>& values) const
{
    return GetMappedValues("pathTypeCode", values);
}

bool CDataModelToHMI::GetSignatureValues(std::vector<dt_value_entry>& values) const
{
    return GetMappedValues("pathSignature", values);
}

// Appends one code per entry to the device name, in the order of the entries. The code belongs to
// the list item named by the entry's value. With device "X1" and the codes A, none and C, the
// result is "X1A?C".
std::string CDataModelToHMI::BuildTypeCode(const std::vector<dt_value_entry>& values) const
{
    std::string typeCode = GetDevice();
    const pug::xml_node root = GetModelRoot();
    for (const dt_value_entry& entry : values)
    {
        std::string code;
        if (std::string ref; GetAttribute(FindModelElement(entry.path), "ref", ref))
            code = GetAttribute(FindModelElement(ResolvePath(root, ref) + "/" + entry.value), "code");
        // The question mark holds the place of a missing code, so that the codes behind it do not
        // move up.
        typeCode += code.empty() ? "?" : code;
    }
    return typeCode;
}

std::string CDataModelToHMI::GetTypeCode() const
{
    std::vector<dt_value_entry> values;
    GetTypeCodeValues(values);
    return BuildTypeCode(values);
}

// Compares by path alone, so value and set number play no part. Trailing slashes are stripped on
// both sides, as "a/b/" and "a/b" mean the same position.
std::vector<dt_value_entry>
CDataModelToHMI::GetValuesWithoutIdentity(const std::vector<dt_value_entry>& values) const
{
    std::set<std::string> identity;
    std::vector<dt_value_entry> listed;
    GetTypeCodeValues(listed);
    for (const dt_value_entry& entry : listed)
        identity.insert(StripTrailingSlash(entry.path));
    GetSignatureValues(listed);
    for (const dt_value_entry& entry : listed)
        identity.insert(StripTrailingSlash(entry.path));

    std::vector<dt_value_entry> result;
    for (const dt_value_entry& entry : values)
    {
        if (identity.count(StripTrailingSlash(entry.path)) == 0)
            result.push_back(entry);
    }
    return result;
}

std::string CDataModelToHMI::GetTypeCodePath() const
{
    const pug::xml_node document = GetModelDocumentNode();
    if (!document)
        return {};
    // In pugixml the child of an empty node is again an empty node, so this chain needs no check
    // until its end.
    const pug::xml_node page =
        FindElementByAttribute(document, "mode", "typeCode").first_child().first_child();
    return page ? pug::node_path(page) + "/" : std::string();
}

std::string CDataModelToHMI::GetFirstChildPath(std::string_view path) const
{
    const pug::xml_node element = FindModelElement(path);
    return element && element.first_child() ? pug::node_path(element.first_child()) : std::string();
}

namespace
{

// A position already set by a type code, with what it held before.
struct AppliedPosition
{
    std::string path;
    std::string previousValue;
    // Tells whether previousDescriptor was filled; if not, there is no earlier descriptor to put
    // back.
    bool cached = false;
    dt_parameter_info previousDescriptor;
};

} // namespace

// Each character behind the device name picks, for one position, the first list item whose code
// starts with it. Positions are siblings and advance in step with the characters. The result is
// true only if the last position handled was set and plausible.
bool CDataModelToHMI::ApplyTypeCode(std::string_view typeCode)
{
    const std::string device = GetDevice();
    // Only the common length is compared. For device "X12" the text "X1" passes here, but the loop
    // below is then not entered, set stays false and the result is false.
    if (typeCode.substr(0, device.size()) != std::string_view(device).substr(0, typeCode.size()))
        return false;
    const std::string mapped = GetMappedPath("pathTypeCode");
    if (mapped.empty())
        return false;
    const pug::xml_node root = GetModelRoot();
    const std::string page = GetTypeCodePath();

    // What the positions and the change records held, so that a refused position undoes the others.
    CChangeRecords::dt_snapshot records = m_ChangeRecords.Snapshot();
    std::vector<AppliedPosition> applied;

    bool set = false;
    bool plausible = false;
    std::string position = GetFirstChildPath(mapped);
    // Ends when characters or positions run out; positions behind a short type code keep their
    // values.
    for (std::size_t i = device.size(); i < typeCode.size() && !position.empty(); ++i)
    {
        const char character = typeCode[i];
        // A position without a list uses up its character and keeps the outcome of the one before.
        // As both flags start as false, the first position must have a list.
        if (std::string ref; GetAttribute(FindModelElement(position), "ref", ref))
        {
            set = false;
            const std::string listPath = ResolvePath(root, ref);
            std::string item = GetFirstChildPath(listPath);
            for (; !item.empty(); item = GetNextSiblingPath(item))
            {
                const std::string code = GetAttribute(FindModelElement(item), "code");
                if (!code.empty() && code.front() == character)
                    break;
            }
            if (!item.empty())
            {
                AppliedPosition before;
                // Value and descriptor must be read before SetParameter changes them.
                before.path = position;
                GetParameterValue(position, true, before.previousValue, "0");
                before.cached = GetCachedParameter(position, "0", before.previousDescriptor);
                const std::string value = FindModelElement(item).name();
                set = SetParameter(value, position, "0", page, "");
                // A refused value is not noted, but one that was set and then proves implausible
                // is, so it is undone as well.
                if (set)
                    applied.push_back(std::move(before));
                dt_parameter_info descriptor;
                // Asked after the value was set, so that the check sees the new value.
                GetParameterProperties(FindModelElement(position), false, page, descriptor, "0");
                plausible = !descriptor.implausible;
            }
        }
        if (!set || !plausible)
            break;
        position = GetNextSiblingPath(position);
    }

    if (set && plausible)
    {
        // Runs once, after all positions were accepted, not after each character.
        ApplyDependencies(true);
        return true;
    }
    // Last position first, so that the check blocks of each leave the state they had found.
    for (auto undo = applied.rbegin(); undo != applied.rend(); ++undo)
    {
        // The value goes back first and the descriptor second, since setting the value can change
        // the cached descriptor.
        SetParameter(undo->previousValue, undo->path, "0", page, "");
        if (undo->cached)
            SetCachedParameter(undo->path, "0", undo->previousDescriptor);
        else if (dt_parameter_info descriptor; GetCachedParameter(undo->path, "0", descriptor))
        {
            descriptor.changed = false;
            SetCachedParameter(undo->path, "0", descriptor);
        }
    }
    // Comes last, because the SetParameter calls of the undo may themselves record changes, which
    // the snapshot then replaces.
    m_ChangeRecords.Restore(std::move(records));
    return false;
}
