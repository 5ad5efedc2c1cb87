#include "datamodel/CDataModelDependency.h"

CDataModelDependency::CDataModelDependency(CDataModelToHMI* model, pug::xml_node modelDocument,
                                           pug::xml_node parameterDocument, pug::xml_node owner,
                                           std::uint32_t origin)
    : m_pModel(model), m_ModelDocument(modelDocument), m_ParameterDocument(parameterDocument), m_CurrentOwner(owner),
      m_DocumentOrigin(origin), m_IncludeTypeCodeBlocks(true)
{
}

CDataModelDependency::CDataModelDependency(CDataModelToHMI* model, pug::xml_node modelDocument,
                                           pug::xml_node parameterDocument, std::uint32_t origin,
                                           bool includeTypeCodeBlocks)
    : m_pModel(model), m_ModelDocument(modelDocument), m_ParameterDocument(parameterDocument),
      m_DocumentOrigin(origin), m_IncludeTypeCodeBlocks(includeTypeCodeBlocks)
{
}

bool CDataModelDependency::for_each(pug::xml_node)
{
    // Check blocks are not evaluated yet.
    return true;
}

void CDataModelDependency::EvaluateDescriptor(dt_parameter_info& descriptor)
{
    descriptor.dependentViews = m_DependentViews;
}
