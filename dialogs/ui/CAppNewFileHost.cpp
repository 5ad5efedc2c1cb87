/*
 * Passes the calls of the new-file sheet and the configuration dialogs on to the application
 * object, its settings, its command line and its parameter-file service. Nothing is cached here,
 * so an answer reflects the application's state at the moment of the call. RunNewFileConfiguration
 * is the exception to the forwarding: it runs the function handed to the constructor.
 */
#include "dialogs/ui/CAppNewFileHost.h"

#include "app/COmnivelApp.h"
#include "parameterfiles/CDeviceModelRepository.h"

bool CAppNewFileHost::IsProductLineEnabled(int line) const
{
    return m_App.IsProductLineEnabled(line);
}

std::filesystem::path CAppNewFileHost::GetDeviceModelFolder() const
{
    return m_App.GetDeviceModelFolder();
}

// The caller names only the product; the maker name comes from the OEM resources, so the
// repository looks the folder up by both.
std::filesystem::path CAppNewFileHost::GetModelsFolder(std::string_view product)
{
    return m_App.GetParameterfileUtilities().GetRepository().GetModelsFolder(
        m_App.GetOemResources().m_strMakerName, product);
}

std::string CAppNewFileHost::GetCommandLineModelFolder(const std::string& defaultFolder) const
{
    return m_App.GetCommandLine().GetDeviceModelFolder(defaultFolder);
}

bool CAppNewFileHost::ListModels(const std::filesystem::path& folder, int family,
                                 std::vector<dt_device_model_file>& list) const
{
    return m_App.GetParameterfileUtilities().GetRepository().ListModels(folder, family, list);
}

void CAppNewFileHost::ReleaseDocumentData()
{
    m_App.ReleaseDocumentData();
}

bool CAppNewFileHost::NewParameterData(const dt_device_model_file& file)
{
    // Version, type and path are taken from the same list entry and so belong together.
    return m_App.GetParameterfileUtilities().NewParameterData(file.version, file.type, false, file.fullPath);
}

bool CAppNewFileHost::RunNewFileConfiguration()
{
    // Calling an empty std::function throws, so it is tested first. With none set the result is
    // false, the same as for a dialog that was not accepted.
    return m_RunConfiguration && m_RunConfiguration();
}

CDataModelToHMI* CAppNewFileHost::GetModel() const
{
    return m_App.GetModel();
}

bool CAppNewFileHost::IsNumericModelVersion() const
{
    // A numeric version of 0 counts as not numeric; any other value, such as 3, gives true.
    return m_App.GetParameterfileUtilities().GetNumericVersion() != 0;
}

void CAppNewFileHost::SetTransferAllRequired()
{
    m_App.SetTransferAllRequired();
}

void CAppNewFileHost::SetRecentDeviceModelFile(const std::string& path)
{
    m_App.GetSettings().SetRecentDeviceModelFile(path);
}

int CAppNewFileHost::GetDataOrigin() const
{
    return m_App.GetDataOrigin();
}

void CAppNewFileHost::SetDataOrigin(int origin)
{
    m_App.SetDataOrigin(origin);
}

void CAppNewFileHost::RebuildTree()
{
    m_App.RebuildTree();
    // The title is renewed along with the tree, so callers need no second call for it.
    m_App.UpdateTitle(m_App.GetParameterfileUtilities().GetTitle());
}

void CAppNewFileHost::CloseAllDocuments()
{
    m_App.CloseAllDocuments();
}

bool CAppNewFileHost::HasImplausibleValues() const
{
    return m_App.HasImplausibleValues();
}

void CAppNewFileHost::SearchImplausibleValues(bool fromCommandLine, bool typeCodeGiven)
{
    m_App.SearchImplausibleValues(fromCommandLine, typeCodeGiven);
}

void CAppNewFileHost::SetParametersModified()
{
    m_App.SetParametersModified();
}
