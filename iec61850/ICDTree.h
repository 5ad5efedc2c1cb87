#pragma once

// One SCL document read into keyed tables, so that a configuration can be held against what the
// device offers: logical devices with their logical nodes, logical-node, DO and DA types (with
// enumerations), the data sets and control blocks used and, on the device side, the capacities of
// its Services. A comparison looks every item of the other tree up in this one and lists the
// differences.

#include "platform/XmlKit.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

class SclXmlDocument;

namespace IEC61850_ICD_TREE_COMPARE
{

struct dt_logical_device
{
    std::string m_inst;
    // Logical node name to its lnType.
    std::map<std::string, std::string> m_logicalNodes;
    std::string Text() const;
};

// A DO or an SDO.
struct dt_data_object
{
    std::string m_name;
    std::string m_type;
    std::string Text() const;
};

struct dt_ln_type
{
    std::string m_id;
    std::string m_lnClass;
    std::map<std::string, dt_data_object> m_dataObjects;
    std::string Text() const;
};

struct dt_data_attribute
{
    std::string m_name;
    std::string m_bType;
    std::string m_fc;
    std::string m_type;
    std::string m_dchg;
    std::string m_qchg;
    std::string m_dupd;
    std::string Text() const;
};

struct dt_do_type
{
    std::string m_id;
    std::string m_cdc;
    std::map<std::string, dt_data_attribute> m_attributes;
    std::map<std::string, dt_data_object> m_subObjects;
    std::string Text() const;
};

struct dt_basic_attribute
{
    std::string m_name;
    std::string m_bType;
    bool operator==(const dt_basic_attribute&) const = default;
};

// A DAType or an EnumType.
struct dt_da_type
{
    std::string m_id;
    std::vector<dt_basic_attribute> m_basicAttributes;
    std::vector<std::string> m_enumValues;
    std::string Text() const;
};

// The types a comparison does not follow into the DA types.
bool IsBasicTypeName(const std::string& type);

class ICDTree : public pug::xml_tree_walker
{
public:
    // Walks the document's /SCL; a document error stops the walk and stays in the document.
    ICDTree(SclXmlDocument& document, bool deviceSide);
    ~ICDTree() override = default;
    bool for_each(pug::xml_node node) override;

    // True when every item of other is found and equal here; otherwise text lists the findings.
    bool Compare(const ICDTree& other, std::string& text) const;
    // False, with the code of the last kind and the texts, when a type is referenced but not defined.
    bool CheckReferences(int& code, std::string& text) const;
    // Whether the other tree's control blocks and data sets fit this (device) tree's capacities.
    bool CheckCapacities(const ICDTree& other, std::string& text) const;

    const std::map<std::string, dt_logical_device>& LogicalDevices() const { return m_logicalDevices; }
    const std::map<std::string, int>& Capacities() const { return m_capacities; }
    const std::map<std::string, int>& Usage() const { return m_usage; }

private:
    void ReadCapacities();
    bool CompareLogicalNodes(const dt_logical_device& mine, const ICDTree& other,
                             const dt_logical_device& theirs, std::string& detail) const;
    bool CompareLnTypes(const std::string& mine, const ICDTree& other, const std::string& theirs,
                        std::string& detail) const;
    bool CompareDataObjects(const std::map<std::string, dt_data_object>& mine, const ICDTree& other,
                            const std::map<std::string, dt_data_object>& theirs, std::string& detail) const;
    bool CompareDoTypes(const std::string& mine, const ICDTree& other, const std::string& theirs,
                        std::string& detail) const;
    bool CompareAttributes(const std::map<std::string, dt_data_attribute>& mine, const ICDTree& other,
                           const std::map<std::string, dt_data_attribute>& theirs, std::string& detail) const;
    bool CompareDaTypes(const std::string& mine, const ICDTree& other, const std::string& theirs,
                        std::string& detail) const;

    bool m_deviceSide;
    SclXmlDocument& m_document;
    std::map<std::string, dt_logical_device> m_logicalDevices;
    std::map<std::string, dt_ln_type> m_lnTypes;
    std::map<std::string, dt_do_type> m_doTypes;
    std::map<std::string, dt_da_type> m_daTypes;
    std::set<std::string> m_unresolvedLnTypes;
    std::set<std::string> m_unresolvedDoTypes;
    std::set<std::string> m_unresolvedDaTypes;
    std::set<std::string> m_dataSetNames;
    // Every data set with the number of its FCDA members.
    std::vector<std::pair<std::string, int>> m_dataSetSizes;
    dt_logical_device* m_currentDevice = nullptr;
    dt_ln_type* m_currentLnType = nullptr;
    dt_do_type* m_currentDoType = nullptr;
    dt_da_type* m_currentDaType = nullptr;
    std::map<std::string, int> m_capacities;
    std::map<std::string, int> m_usage;
};

} // namespace IEC61850_ICD_TREE_COMPARE
