// The application as the device tree and the value lists see it: their device reads, the
// single-line page, the service information of rows and items, and what heads their prints.
#include "app/COmnivelApp.h"

#include "datamodel/CDataModelToHMI.h"

bool COmnivelApp::BeginDeviceRead()
{
    if (IsDeviceOperationRunning())
        return false;
    BeginRefresh();
    return true;
}

void COmnivelApp::EndDeviceRead()
{
    EndRefresh();
}

bool COmnivelApp::ReadDeviceValues(const std::vector<std::string>& keys, std::vector<std::string>& values,
                                   bool full)
{
    values.clear();
    const bool read = GetRpcServices().GetValue(keys, values, full);
    // One text per key whatever came back, so that no row takes another's value.
    if (values.size() != keys.size())
        values.assign(keys.size(), "?");
    return read && values.size() == keys.size();
}

bool COmnivelApp::GetSinglelinePageName(std::string& name)
{
    std::string text;
    return m_ParameterfileUtilities.GetSLVP(name, text) && !name.empty();
}

std::string COmnivelApp::GetListItemInfo(const dt_parameter_info& descriptor) const
{
    return m_ServiceInfo.GetListItemInfo(descriptor);
}

std::string COmnivelApp::GetTreeItemInfo(const std::string& path) const
{
    return m_ServiceInfo.GetTreeItemInfo(GetModel(), &path);
}

bool COmnivelApp::CopyParameterInfo(const std::vector<dt_parameter_info>& rows,
                                    const std::string& treePathText, const dt_parameter_info& selected,
                                    int adaptiveSet)
{
    return m_ServiceInfo.GetSelectedParameterInfo(GetServiceContext(), rows, treePathText, selected,
                                                  adaptiveSet);
}

CDeviceDataList* COmnivelApp::GetActiveListCtrl() const
{
    return m_pWindows != nullptr ? m_pWindows->GetActiveList() : nullptr;
}

std::string COmnivelApp::GetParameterFileName() const
{
    return m_ParameterfileUtilities.GetFilePath().empty() ? std::string()
                                                          : m_ParameterfileUtilities.GetTitle();
}
