/*
 * Declares the adapter through which the edit dialogs reach the application; it holds no state
 * besides the reference, so edits and refreshes act directly on the application.
 */
#pragma once

// The application as the edit dialogs see it.

#include "dialogs/CValueEditHost.h"

class COmnivelApp;

class CAppValueEditHost : public CValueEditHost
{
public:
    explicit CAppValueEditHost(COmnivelApp& app) : m_App(app) {}

    bool IsConnected() const override;
    bool IsConnectionTypeTML3SL() const override;
    bool IsOlderLineData() const override;
    bool BeginRefresh() override;
    void EndRefresh() override;
    void SetParametersModified() override;
    std::string GetAccessLevelName(const std::string& level) const override;
    bool RequestAccess(const std::string& level) override;
    bool SetValue(const std::string& key, const std::string& value) override;
    void MarkImplausibleItems() override;
    std::string GetValuePathInfo(const std::string& path) const override;

private:
    // Not owned; the application must outlive this host and the dialogs using it.
    COmnivelApp& m_App;
};
