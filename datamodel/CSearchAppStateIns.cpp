/*
 * Runs the walker over the model from its root; the walker keeps its results, so a second Collect
 * would list the inputs again.
 */
#include "datamodel/CSearchAppStateIns.h"

CSearchAppStateIns::CSearchAppStateIns(pug::xml_node modelRoot, pug::xml_node parameterRoot,
                                       const CDataModelToHMI* mainModel)
    : m_ModelRoot(modelRoot), m_Walker(modelRoot, parameterRoot, mainModel)
{
}

CSearchAppStateIns::~CSearchAppStateIns() = default;

std::vector<dt_value_entry> CSearchAppStateIns::Collect()
{
    if (m_ModelRoot)
        pug::traverse(m_ModelRoot, m_Walker);
    return m_Walker.Result();
}
