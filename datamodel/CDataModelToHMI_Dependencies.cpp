// Evaluating the check blocks of the device model.
#include "datamodel/CDataModelToHMI.h"

#include "datamodel/CDataModelDependency.h"

// Runs the dependency walker over the device model, then reads each parameter listed as
// implausible again, under the view that lists it, so that it is judged after the walk.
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
        // The walk starts at the second top-level node; without one it is skipped, but the
        // implausible values are still read again.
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
        // Left empty when the view is not found; GetParameterProperties then looks for the set
        // number from the parameter's node.
        std::string set;
        if (const pug::xml_node view = FindModelElement(viewPath))
        {
            pug::xml_node setNode;
            FindSetNode(view, setNode, set);
        }
        for (const std::string& valuePath : valuePaths)
        {
            dt_parameter_info descriptor;
            // The descriptor is dropped afterwards: the call matters for its plausibility check.
            GetParameter(valuePath, true, descriptor, set, viewPath);
        }
    }
}
