// Making a new parameter document and saving the parameter document.
#include "datamodel/CDataModelToHMI.h"

#include "datamodel/CDataModelToParameter.h"
#include "datamodel/ChecksummedXml.h"
#include "platform/Log.h"

#include <algorithm>

namespace
{

// Overwrites an existing attribute, so repeated saves do not pile up duplicates. The value is
// copied into a string because a string_view need not end in a null character, which set_value
// relies on.
void SetRootAttribute(pug::xml_node root, const char* name, std::string_view value)
{
    pug::xml_attribute attribute = root.attribute(name);
    if (!attribute)
        attribute = root.append_attribute(name);
    attribute.set_value(std::string(value).c_str());
}

} // namespace

// Builds a parameter document by walking the device model. Failed checks and exceptions during the
// build return false and leave the current document, product line and origin as they were.
bool CDataModelToHMI::GenerateParameterFile(std::string_view generator, std::string_view created,
                                            std::uint32_t origin)
{
    // The new document replaces the current one only when it is complete.
    const pug::xml_node modelRoot = GetModelRoot();
    if (!modelRoot)
    {
        LOG_ERROR << "No device model to make a parameter document from";
        return false;
    }
    std::string device;
    std::string versionContent;
    std::string versionSyntax;
    if (!GetAttribute(modelRoot, "device", device) ||
        !GetAttribute(modelRoot, "versionContent", versionContent) ||
        !GetAttribute(modelRoot, "versionSyntax", versionSyntax))
    {
        LOG_ERROR << "The device model lacks device, versionContent or versionSyntax";
        return false;
    }
    // Checked before the walk, so an excessive number from the model never reaches
    // ExpandParameterSets. A count equal to the maximum is still accepted.
    if (m_MultiSets > MAX_PARAMETER_SETS)
    {
        LOG_ERROR << "The device model names " << m_MultiSets << " parameter sets, more than "
                  << MAX_PARAMETER_SETS;
        return false;
    }
    try
    {
        auto document = std::make_unique<pug::xml_document>();
        const std::string handoff = GetAttribute(modelRoot, "handoff");
        {
            // The walk has to be complete before the sets are expanded, as the expansion works on
            // the document it filled. The inner block ends the walker before the document changes
            // hands.
            CDataModelToParameter walker(*document, m_MultiSets, device, versionContent, handoff, generator,
                                         created, versionSyntax);
            pug::traverse(modelRoot, walker);
            walker.ExpandParameterSets(*document);
        }
        // This assignment destroys the old document, so the index into it is cleared before
        // anything can look up a path.
        m_pParameterDocument = std::move(document);
        m_ParameterPathIndex.Clear();
        m_ProductLine = GetAttribute(modelRoot, "productLine");
        m_ParameterOrigin = origin;
        return true;
    }
    catch (const std::exception& e)
    {
        LOG_ERROR << "Exception thrown! " << e.what();
    }
    return false;
}

// Only produces the text; storing it is up to the caller, who can call RestoreUnsavedChanges if
// that fails. On success the change marks are already cleared. Without a parameter document it
// returns false and changes nothing.
bool CDataModelToHMI::SaveParameterFile(std::string& text, std::string_view changedBy,
                                        std::string_view changed)
{
    pug::xml_node root = GetParameterRoot();
    if (!root)
        return false;

    // The list of implausible values is written anew: the document's elements change.
    m_ParameterPathIndex.Clear();
    if (m_pParameterDocument->find_node([](pug::xml_node node)
                                        { return std::string_view(node.name()) == "ImplausibleValues"; }))
        root.remove_child("ImplausibleValues");

    // The marks and records cleared here stay aside until the next save or a restore.
    std::vector<dt_parameter_info> changedDescriptors;
    GetParameterInfos(changedDescriptors);
    std::vector<dt_parameter_info> clearedMarks;
    for (const dt_parameter_info& descriptor : changedDescriptors)
    {
        // The copy without marks goes back into the cache, while the original with its marks is
        // set aside. A descriptor the cache does not take back is left out, since its marks were
        // not cleared.
        dt_parameter_info copy = descriptor;
        for (dt_adaptive_value& value : copy.adaptiveValues)
            value.changed = false;
        copy.changed = false;
        if (SetCachedParameter(copy.modelPath, copy.setNumber, copy))
            clearedMarks.push_back(descriptor);
    }
    m_ChangeRecords.SetAside(std::move(clearedMarks));

    if (!m_ImplausibleValues.empty())
    {
        m_ParameterPathIndex.Clear();
        pug::xml_node list = root.append_child("ImplausibleValues");
        // The number runs on across the view paths to keep the element names distinct: a view with
        // two values followed by one with a single value gives Value1, Value2 and Value3.
        int number = 1;
        for (const auto& [viewPath, valuePaths] : m_ImplausibleValues)
        {
            for (const std::string& valuePath : valuePaths)
            {
                pug::xml_node value = list.append_child(("Value" + std::to_string(number++)).c_str());
                value.append_attribute("viewRef").set_value(viewPath.c_str());
                value.append_attribute("valueRef").set_value(valuePath.c_str());
            }
        }
    }

    SetRootAttribute(root, "changedby", changedBy);
    SetRootAttribute(root, "changed", changed);
    const pug::xml_node modelRoot = GetModelRoot();
    SetRootAttribute(root, "changedWithDmHandoff", GetAttribute(modelRoot, "handoff"));
    // A model without a product line leaves the document's attribute alone, whereas the handoff
    // above is written even when it is empty.
    if (const std::string productLine = GetAttribute(modelRoot, "productLine"); !productLine.empty())
        SetRootAttribute(root, "productLine", productLine);

    text = ChecksummedXml::WriteDocument(*m_pParameterDocument);
    if (text.empty())
    {
        LOG_ERROR << "The parameter document has no place for its checksum";
        // Brings back the marks and records only. The list and the root attributes written above
        // stay in the document, and the next save writes them anew.
        RestoreUnsavedChanges();
        return false;
    }
    return true;
}

void CDataModelToHMI::RestoreUnsavedChanges()
{
    // Changes made since the save are kept; the cleared ones come back in front of them.
    for (const dt_parameter_info& marked : m_ChangeRecords.PutBackSetAside())
    {
        // A descriptor that has left the cache since the save is skipped, as there is nothing to
        // mark.
        dt_parameter_info cached;
        if (!GetCachedParameter(marked.modelPath, marked.setNumber, cached))
            continue;
        // Old and new marks are joined by "or", so a change made before the save and one made
        // after it both survive. Plain assignment would lose a mark set in between.
        cached.changed = cached.changed || marked.changed;
        // Stops at the shorter list, because the cached descriptor may by now hold a different
        // number of adaptive values.
        for (std::size_t i = 0; i < cached.adaptiveValues.size() && i < marked.adaptiveValues.size(); ++i)
            cached.adaptiveValues[i].changed =
                cached.adaptiveValues[i].changed || marked.adaptiveValues[i].changed;
        SetCachedParameter(marked.modelPath, marked.setNumber, cached);
    }
}
