#pragma once

// The parameter-file service and the application as the single-line diagram value dialog sees
// them.

#include "dialogs/CEditFileParameterLogic.h"

class COmnivelApp;

class CAppSingleLineHost : public CSingleLineHost
{
public:
    explicit CAppSingleLineHost(COmnivelApp& app) : m_App(app) {}

    CDataModelToHMI* GetModel() const override;
    bool GetSLVP(std::string& name, std::string& text) override;
    void SetEditedSLVP(std::string_view name, std::string_view text) override;
    void SetParametersModified() override;

private:
    COmnivelApp& m_App;
};
