#pragma once

// The check of one reference (IED name, LD instance, "/", LN name, "$", functional constraint, "$",
// data object path, "$", data attribute path) against an IED of an SCD: the IED's name, its logical
// device, the logical node in that device, and the data type templates down to the attribute,
// whose basic type it keeps. Findings go to its own status, filed under "SCL Address Validator",
// each with the caller's message prefix and code.

#include "iec61850/SclResult.h"

#include <string>
#include <vector>

class SclXmlDocument;

class SclAddressValidator
{
public:
    // The document has the IED element current; prefix is written in front of every finding.
    SclAddressValidator(SclXmlDocument& document, std::string reference, std::string prefix, int code);

    SclResult m_status;
    // The bType of the attribute the reference resolved to.
    std::string m_basicType;

private:
    void Fail(int messageCode, std::initializer_list<SclArg> args);
    void FailWithDocumentError();
    bool CheckName();
    bool CheckLogicalDevice(std::string& ldInst);
    void CheckAttributePath();
    // The type of a DO or SDO of the template with the id; empty when a lookup failed.
    std::string TypeOfMember(const char* templates, const std::string& id, const char* member,
                             const std::string& name);

    SclXmlDocument& m_document;
    std::string m_reference;
    std::string m_prefix;
    int m_code;
    std::string m_iedName;
};
