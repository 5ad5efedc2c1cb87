/*
 * Hands the single-line dialog's calls on to the application and its parameter-file service;
 * GetSLVP passes both strings by non-const reference, so the service can write to either.
 */
#include "dialogs/ui/CAppSingleLineHost.h"

#include "app/COmnivelApp.h"

CDataModelToHMI* CAppSingleLineHost::GetModel() const
{
    return m_App.GetModel();
}

bool CAppSingleLineHost::GetSLVP(std::string& name, std::string& text)
{
    return m_App.GetParameterfileUtilities().GetSLVP(name, text);
}

void CAppSingleLineHost::SetEditedSLVP(std::string_view name, std::string_view text)
{
    m_App.GetParameterfileUtilities().SetEditedSLVP(name, text);
}

void CAppSingleLineHost::SetParametersModified()
{
    m_App.SetParametersModified();
}
