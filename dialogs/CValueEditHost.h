#pragma once

// What the edit dialogs need of the application: the connection, the hold on the automatic
// refresh, the modified mark, access to the device by level and the device call that sends a
// direct-control value, the older-line flag of the loaded data, the tree marks of implausible
// values and the service information of a selection item. The application implements it
// (dialogs/ui over COmnivelApp); tests hand in a fake.

#include <string>

class CValueEditHost
{
public:
    virtual ~CValueEditHost() = default;

    virtual bool IsConnected() const = 0;
    // The connection runs over the older serial line.
    virtual bool IsConnectionTypeTML3SL() const = 0;
    // The loaded parameter data are of the older relay line.
    virtual bool IsOlderLineData() const = 0;

    // Holds the automatic refresh; true when it was held already (by someone else).
    virtual bool BeginRefresh() = 0;
    virtual void EndRefresh() = 0;
    virtual void SetParametersModified() = 0;

    // The name of an access level; asks for its password when it is not granted yet (false when
    // refused).
    virtual std::string GetAccessLevelName(const std::string& level) const = 0;
    virtual bool RequestAccess(const std::string& level) = 0;
    // Sends a value to the device (the key without the model's root), making the device client
    // when there is none; false when the device did not take it (the client told the user).
    virtual bool SetValue(const std::string& key, const std::string& value) = 0;

    // Marks the tree items of the model's implausible values.
    virtual void MarkImplausibleItems() = 0;
    // The service information of a value path; empty while its mode is off.
    virtual std::string GetValuePathInfo(const std::string& path) const = 0;

protected:
    CValueEditHost() = default;
    CValueEditHost(const CValueEditHost&) = default;
    CValueEditHost& operator=(const CValueEditHost&) = default;
};
