#pragma once

// One walk over an SCD that lists what the extraction of a device configuration needs: the data
// sets with their members, the complete ExtRef subscriptions of every IED, the GSE entries, the
// report and GOOSE control blocks and the access point of each IED. The walk stops at the first
// document error. Subscriptions are matched to published members and GSE entries found through
// indexes built once.

#include "iec61850/ScdRecords.h"
#include "platform/XmlKit.h"

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

class SclXmlDocument;

class ScdDataWalker : public pug::xml_tree_walker
{
public:
    explicit ScdDataWalker(SclXmlDocument& document);
    ~ScdDataWalker() override;
    bool for_each(pug::xml_node node) override;

    std::string GetAccessPointName(const std::string& iedName) const;
    // Finds the first published member the ExtRef names, in walk order, and records the
    // subscription there; false when none does.
    bool MatchExtRef(const ScdExtRef& extRef);
    // The first GSE of the IED for the control block, or null.
    const ScdGse* FindGse(const std::string& iedName, const std::string& cbName) const;

    std::string m_currentIed;
    SclXmlDocument& m_document;
    std::vector<std::unique_ptr<ScdExtRef>> m_extRefs;
    std::vector<std::unique_ptr<ScdDataSet>> m_dataSets;
    std::vector<std::unique_ptr<ScdGse>> m_gses;
    std::vector<std::unique_ptr<ScdReportControl>> m_reportControls;
    std::vector<std::unique_ptr<ScdGseControl>> m_gseControls;
    std::map<std::string, std::string> m_accessPoints;

private:
    using dt_member_key = std::tuple<std::string, std::string, std::string, std::string, std::string>;
    std::map<dt_member_key, std::vector<ScdFcda*>> m_members;
    std::map<std::pair<std::string, std::string>, const ScdGse*> m_gseIndex;
};
