#include "charts/CDataModelChartAccess.h"

#include "datamodel/CDataModelToHMI.h"

bool CDataModelChartAccess::GetFirstListEntry(std::string_view path, dt_parameter_info& descriptor)
{
    return m_Model.GetFirstListEntry(path, descriptor);
}

bool CDataModelChartAccess::GetNextListEntry(std::string_view path, dt_parameter_info& descriptor)
{
    return m_Model.GetNextListEntry(path, descriptor);
}

bool CDataModelChartAccess::GetModuleInfo(std::string_view path, dt_module_info& info)
{
    // The record keeps the module's own path; a module with a parent shows the parent's text.
    return m_Model.GetModuleInfo(path, info, true, false);
}

void CDataModelChartAccess::GetModules(std::string_view mdm, std::vector<dt_module_info>& modules)
{
    m_Model.GetModules(mdm, modules);
}

bool CDataModelChartAccess::GetMainAttributes(dt_main_attributes& attributes)
{
    return m_Model.GetMainAttributes(attributes);
}

bool CDataModelChartAccess::GetParameter(std::string_view path, std::string_view setNumber,
                                         dt_parameter_info& descriptor)
{
    return m_Model.GetParameter(path, true, descriptor, setNumber, "");
}

bool CDataModelChartAccess::HasParameterValue(std::string_view path, std::string_view setNumber)
{
    // A checked parameter's descriptor carries the document path of its value only when the
    // document holds one for the set.
    dt_parameter_info descriptor;
    return m_Model.GetParameter(path, true, descriptor, setNumber, "") && !descriptor.valuePath.empty();
}

bool CDataModelChartAccess::GetSetNumber(std::string_view path, std::string& setNumber)
{
    return m_Model.GetSetNumber(path, setNumber);
}

std::string CDataModelChartAccess::GetModelRootPath()
{
    return m_Model.GetModelRootPath();
}
