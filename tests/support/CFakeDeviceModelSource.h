/*
 * Serves model texts, a page, a master ICD and an access control configuration out of public
 * members that a test fills first. The transfer methods enter their call in m_Calls before they
 * decide on success, so refused requests can be checked too. Mostly a missing text is what makes a
 * request fail; the model transfers and the master ICD also have a switch of their own.
 * Configurations handed over for loading are collected separately, until a reset empties that
 * list.
 */
#pragma once

// The connected device as the parameter-file service sees it: the device information, the model
// texts and companion data a test gives it, failures on request, and a record of every call and of
// what reached the access manager.

#include "datamodel/ZlibHelpers.h"
#include "parameterfiles/CDeviceModelSource.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class CFakeDeviceModelSource : public CDeviceModelSource
{
public:
    DeviceInfo GetCachedDeviceInfo() const override { return m_Info; }

    bool TransferDeviceModel(const std::string& languageCode, std::string& text, bool decompress) override
    {
        // An empty code is written as "model", so the main model asked for in plain form gives
        // "TransferDeviceModel model inflated".
        m_Calls.push_back("TransferDeviceModel " +
                          (languageCode.empty() ? std::string("model") : languageCode) +
                          (decompress ? " inflated" : " compressed"));
        const auto found = m_Models.find(languageCode);
        // A code listed as failing is refused even if its text exists. The caller's text stays as
        // it was.
        if (found == m_Models.end() || m_FailingTransfers.count(languageCode) != 0)
            return false;
        if (decompress)
            text = found->second;
        else if (!ZlibCompress(found->second, text))
            return false;
        return true;
    }
    bool GetSLVP(std::string& fileName, std::string& text, std::string& errorDetails, bool) override
    {
        m_Calls.push_back("GetSLVP");
        if (m_SlvpText.empty())
        {
            errorDetails = "no page";
            return false;
        }
        fileName = m_SlvpName;
        text = m_SlvpText;
        return true;
    }
    bool GetMasterICD(std::string& text, bool decompress) override
    {
        m_Calls.push_back(std::string("GetMasterICD") + (decompress ? " inflated" : " compressed"));
        if (!m_MasterICDDelivered)
            return false;
        // An empty text skips the compression, so the caller receives zero bytes in either mode.
        if (decompress || m_MasterICD.empty())
            text = m_MasterICD;
        else
            ZlibCompress(m_MasterICD, text);
        return true;
    }
    bool GetAccessControlConfig(std::string& name, std::string& text, bool) override
    {
        m_Calls.push_back("GetAccessControlConfig");
        if (m_AccessControlText.empty())
            return false;
        name = m_AccessControlName;
        text = m_AccessControlText;
        return true;
    }
    void ResetAccessControl() override
    {
        m_Calls.push_back("ResetAccessControl");
        // What the list holds afterwards was loaded since the last reset.
        m_LoadedAccessControl.clear();
    }
    // Leaves no entry in m_Calls, so Called cannot find it; check m_LoadedAccessControl instead.
    void LoadAccessControlConfig(const std::string& text) override { m_LoadedAccessControl.push_back(text); }

    // Compares the whole entry with its suffix: "GetMasterICD" finds nothing, "GetMasterICD
    // inflated" does.
    bool Called(const std::string& call) const
    {
        for (const std::string& made : m_Calls)
            if (made == call)
                return true;
        return false;
    }

    DeviceInfo m_Info;
    // The model under "" and its language variants under their codes, as plain texts.
    std::map<std::string, std::string> m_Models;
    // Language codes as in m_Models; the empty code makes the main model fail.
    std::set<std::string> m_FailingTransfers;
    std::string m_SlvpName;
    std::string m_SlvpText;
    // Tells a failed call from an empty delivery: false refuses the request, while true with an
    // empty m_MasterICD succeeds with an empty text.
    bool m_MasterICDDelivered = true;
    std::string m_MasterICD;
    std::string m_AccessControlName;
    std::string m_AccessControlText;
    std::vector<std::string> m_LoadedAccessControl;
    std::vector<std::string> m_Calls;
};
