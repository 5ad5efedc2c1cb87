#pragma once

// The relay's capability description as the library works with it: a master ICD (one SCL
// document) with the logical devices and logical nodes of its first Server, each node tied by the
// maker's "-InstanceKey" Private to a module of the device model and optionally narrowed by
// "-Selector" Privates to parameter values. Reduced to what a device model projects it is the
// device's IID, and the start of the example SCD.

#include "iec61850/SclNode.h"
#include "iec61850/SclResult.h"
#include "iec61850/SclXmlDocument.h"

#include <memory>
#include <string>
#include <vector>

class CDataModelToHMI;

class SclSelectorNode : public SclNode
{
public:
    // The Private element is current; its text is "group|path|value".
    explicit SclSelectorNode(SclXmlDocument& document);

    // The model's value of the path (set "0") equals the value.
    bool Matches(const CDataModelToHMI& model) const;

    std::string m_path;
    std::string m_value;
    int m_group = 0;
};

class SclLnNode : public SclNode
{
public:
    // The LN or LN0 element is current.
    SclLnNode(SclXmlDocument& document, const std::string& manufacturer);

    bool IsLn0() const;
    // Whether the selectors let the node stay with this device model.
    bool SelectorsKeep(const CDataModelToHMI& model) const;

    std::string m_typeKey;
    std::string m_instanceKey;
    std::vector<std::unique_ptr<SclSelectorNode>> m_selectors;
};

class SclLDeviceNode : public SclNode
{
public:
    // The LDevice element is current.
    SclLDeviceNode(SclXmlDocument& document, const std::string& manufacturer);

    std::string m_inst;
    std::vector<std::unique_ptr<SclLnNode>> m_logicalNodes;
};

class IcdModel : public SclPayload
{
public:
    explicit IcdModel(const std::string& text);
    IcdModel(const IcdModel& other);
    IcdModel& operator=(const IcdModel&) = delete;
    ~IcdModel() override;

    std::string Text() const override { return m_document.DocumentText(); }
    // A copy reduced to the modules the device model projects.
    std::unique_ptr<IcdModel> ReduceToDeviceModel(const CDataModelToHMI& model) const;
    // An example SCD for the relay: this model with a small substation, the device's addresses and
    // an IED named after the serial number; empty when the model failed or a step failed.
    std::string CreateScdExample(const std::string& ipAddress, const std::string& subnetMask,
                                 const std::string& serialNumber) const;

    const SclXmlDocument& Document() const { return m_document; }
    const std::vector<std::unique_ptr<SclLDeviceNode>>& LogicalDevices() const { return m_logicalDevices; }

    SclResult m_status;

private:
    void Build();

    SclXmlDocument m_document;
    std::vector<std::unique_ptr<SclLDeviceNode>> m_logicalDevices;
};
