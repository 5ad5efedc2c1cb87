#pragma once

// The records of an SCD that the extraction of a device configuration reads, one element each:
// ExtRef subscriptions, data sets with their FCDA members, the GSE entries of the communication
// section, report and GOOSE control blocks. Each is read from the document with its element current
// and is valid when the document holds no error afterwards.

#include "iec61850/SclNode.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class SclXmlDocument;

class ScdExtRef : public SclNode
{
public:
    ScdExtRef(SclXmlDocument& document, std::string ownerIed);

    // All five parts of the reference are there.
    bool IsComplete() const;

    std::string m_ownerIed;
    std::string m_iedName;
    std::string m_lnName;
    std::string m_ldInst;
    std::string m_doName;
    std::string m_daName;
    std::string m_intAddr;
    std::string m_sourceIed;
    std::string m_sourceReference;

private:
    void NormaliseIntAddr(SclXmlDocument& document);
    void CheckEmptyAttributes(SclXmlDocument& document, bool hasIedName, bool hasOthers);
};

// One subscription of a published value: where it goes in the subscriber, and where it comes from.
struct dt_subscription
{
    std::string m_intAddr;
    std::string m_sourceIed;
    std::string m_sourceReference;
};

class ScdFcda : public SclNode
{
public:
    ScdFcda(SclXmlDocument& document, int index, std::string iedName);

    std::string GetReference() const;
    // Whether the ExtRef names this member (LN, ldInst, doName and daName equal).
    bool Matches(const ScdExtRef& extRef) const;
    // Matches, and on a match the subscription of the ExtRef's owner is recorded.
    bool MatchExtRef(const ScdExtRef& extRef);
    const std::vector<dt_subscription>& GetSubscriptions(const std::string& subscriber) const;

    int m_index = 0;
    std::string m_iedName;
    std::string m_ldInst;
    std::string m_lnName;
    std::string m_doName;
    std::string m_fc;
    std::string m_prefix;
    std::string m_lnClass;
    std::string m_lnInst;
    std::string m_daName;
    std::map<std::string, std::vector<dt_subscription>> m_subscriptions;
};

class ScdDataSet : public SclNode
{
public:
    ScdDataSet(SclXmlDocument& document, std::string iedName);

    std::string GetReference() const;
    bool HasMembers() const { return !m_fcdas.empty(); }

    std::vector<std::unique_ptr<ScdFcda>> m_fcdas;
    std::string m_name;
    std::string m_lnName;
    std::string m_ldInst;
    std::string m_iedName;
    std::string m_gseControlName;
    std::string m_appId;
    std::string m_confRev;
};

class ScdGse : public SclNode
{
public:
    explicit ScdGse(SclXmlDocument& document);

    std::string GetReference(const std::string& ldInst, const std::string& lnName) const;
    bool Matches(const std::string& iedName, const std::string& cbName) const;

    std::string m_macAddress;
    std::string m_cbName;
    std::string m_iedName;
    unsigned m_minTime = 2;
};

class ScdReportControl : public SclNode
{
public:
    ScdReportControl(SclXmlDocument& document, std::string iedName);

    std::string m_name;
    std::string m_datSet;
    std::string m_iedName;
};

class ScdGseControl : public SclNode
{
public:
    ScdGseControl(SclXmlDocument& document, std::string iedName);

    std::string m_name;
    std::string m_iedName;
    std::string m_securityEnable;
};
