/*
 * Builds and checks the configuration of one device, with all work done in the constructor and the
 * results left in the public members. One parsed copy of the SCD feeds the information rows and a
 * ScdDataWalker, whose record lists serve the checks and the extension. The order of calls
 * matters: CheckExtRefs records the subscriptions that BuildExtension and CheckInternalAddresses
 * read, and ExtractConfiguration produces the text that the IID and ICD comparisons parse again.
 * Findings go to m_status, and the constructor goes on after them unless the device key is
 * unknown.
 */
#include "iec61850/ScdConfigurator.h"

#include "iec61850/ICDTree.h"
#include "iec61850/MetaDataCollector.h"
#include "iec61850/ScdDataWalker.h"
#include "iec61850/ScdFile.h"
#include "iec61850/SclDoTypePatcher.h"
#include "iec61850/SclXmlDocument.h"
#include "iec61850/_LN0_AttributePatcher.h"
#include "iec61850/_LogicalNodeTypesRefFinder.h"

#include <cstring>
#include <memory>

using IEC61850_ICD_TREE_COMPARE::ICDTree;

namespace
{

constexpr const char* KSN_EXT_TEMPLATE = "<?xml version=\"1.0\" encoding=\"utf-8\"?><KsnExt>  <version "
                                         "versionSyntax=\"1\" />  <iedInfo /></KsnExt>";
constexpr std::string_view IED_NAME_CHARACTERS =
    "ABCDEFGHIJLKMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789._!?";

bool IsAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

void SetAttribute(pug::xml_node node, const char* name, const std::string& value)
{
    // append_attribute does not look for an existing attribute of that name, so a second call with
    // the same name on one element would write it twice. Use this on newly made elements.
    node.append_attribute(name).set_value(value.c_str());
}

} // namespace

ScdConfigurator::ScdConfigurator(const ScdFile& scd, std::string deviceKey, const std::string& iidText,
                                 const std::string& icdText, int containerFlag)
    : m_status(IEC61850::VC_DEVICE_CONFIG_INTERNAL, SclResult::Kind::internalHolder),
      m_iedName(scd.GetIedName(deviceKey)), m_rows(MetaDataCollector::EmptyRows())
{
    m_status.Report(210);
    m_status.Report(0);
    // The IED name was already looked up in the initializer list and is empty for an unknown key.
    // On this return both texts stay empty and the rows keep their empty values.
    if (!scd.Contains(deviceKey))
    {
        m_status.Report(100, {deviceKey});
        return;
    }
    // A private copy of the whole SCD, which the checks may select in.
    const std::string scdText = scd.GetDocumentText();
    SclXmlDocument working;
    working.ParseTree(scdText);

    // A temporary is enough, because the collector finishes its walk in its constructor and writes
    // straight into m_rows.
    MetaDataCollector(m_iedName, working, m_rows);
    // The first row is "Name". A ConnectedAP can name an IED that has no IED element; the row then
    // stays empty and 132 is reported.
    if (working.HasError())
        ReportDocumentError(working);
    else if (m_rows.front().second != m_iedName)
        m_status.Report(132);
    CheckIedName();
    if (working.HasError())
        ReportDocumentError(working);
    // Takes the text and not the working tree, because it removes the other IEDs, whose data sets
    // the walker and the later checks still need.
    ExtractConfiguration(scdText, containerFlag);

    ScdDataWalker walker(working);
    if (working.HasError())
        ReportDocumentError(working);
    CheckFcdaReferences(walker, working);
    CheckExtRefs(walker);
    BuildExtension(walker);
    CheckInternalAddresses(walker, working);
    CheckReportControls(walker);
    CheckGseControls(walker);
    if (working.HasError())
        ReportDocumentError(working);

    if (!iidText.empty())
        CompareWithIid(iidText, containerFlag);
    if (!icdText.empty())
    {
        CompareWithIcd(icdText, containerFlag);
        m_status.Report(218);
    }
}

ScdConfigurator::~ScdConfigurator() = default;

void ScdConfigurator::ReportDocumentError(const SclXmlDocument& document)
{
    m_status.ReportText(document.GetErrorCode(), document.GetErrorText());
}

void ScdConfigurator::CheckIedName()
{
    m_status.Report(216);
    // The two tests are independent: "1-A" gives 106 and 107, "1A" gives only 107, and an empty
    // name passes this test but fails the next.
    if (m_iedName.find_first_not_of(IED_NAME_CHARACTERS) != std::string::npos)
        m_status.Report(106, {m_iedName});
    if (m_iedName.empty() || !IsAsciiLetter(m_iedName.front()))
        m_status.Report(107, {m_iedName});
}

// Cuts a separate parse of the SCD down to what concerns this IED. A wrong number of IEDs or
// access points is reported but does not stop the cut; a document error does keep
// m_configurationText empty.
void ScdConfigurator::ExtractConfiguration(const std::string& scdText, int containerFlag)
{
    m_status.Report(212);
    SclXmlDocument document;
    document.ParseTree(scdText);
    if (document.Select("/SCL", true))
    {
        _LN0_AttributePatcher patcher;
        pug::traverse(document.Current(), patcher);
        document.Pop();
    }
    // KeepChildren gives the number of elements kept, so both a missing IED and a duplicate one
    // lead to 125.
    if (document.KeepChildren("/SCL", "IED", "name", m_iedName) != 1 && !document.HasError())
        m_status.Report(125, {m_iedName});
    if (document.Select("/SCL/Communication", true))
    {
        // Summed over all subnetworks, since the IED must be connected exactly once in the whole
        // SCD. One ConnectedAP in each of two subnetworks gives 2 and is reported with 126.
        int kept = 0;
        for (pug::xml_node subNetwork = document.Current().first_child(); subNetwork && !document.HasError();
             subNetwork = subNetwork.next_sibling())
        {
            if (!pug::is_element(subNetwork) || std::strcmp(subNetwork.name(), "SubNetwork") != 0)
                continue;
            // The empty path in the next call means the current element, so the subnetwork has to
            // be pushed first.
            document.Push(subNetwork);
            kept += document.KeepChildren("", "ConnectedAP", "iedName", m_iedName);
            document.Pop();
        }
        document.Pop();
        if (kept != 1 && !document.HasError())
            m_status.Report(126, {m_iedName});
    }
    document.KeepChildren("/SCL", "Substation", "", "");
    PatchDoTypes(document, containerFlag, m_status, m_iedName);
    // The types every logical node of the IED uses, of whichever of its access points.
    _LogicalNodeTypesRefFinder finder;
    // Has to follow the removal of the other IEDs; otherwise their logical node types would be
    // collected too and survive the filter below.
    if (document.Select("/SCL", true))
    {
        for (pug::xml_node ied = document.Current().child("IED"); ied; ied = ied.next_sibling("IED"))
            pug::traverse(ied, finder);
        document.Pop();
    }
    if (!document.HasError())
        document.KeepChildrenInSet("/SCL/DataTypeTemplates", "LNodeType", "id", finder.m_types);
    if (document.HasError())
        ReportDocumentError(document);
    else
        m_configurationText = document.DocumentText();
}

// Writes one gooseMessage for each foreign data set with at least one member this IED subscribes
// to. It relies on CheckExtRefs having recorded the subscriptions; without them no message is
// written. An early return leaves m_extensionText empty.
void ScdConfigurator::BuildExtension(const ScdDataWalker& walker)
{
    m_status.Report(213);
    const std::string accessPoint = walker.GetAccessPointName(m_iedName);
    if (accessPoint.empty())
    {
        m_status.Report(130, {m_iedName});
        return;
    }
    SclXmlDocument document;
    document.ParseTree(KSN_EXT_TEMPLATE);
    if (document.Select("/KsnExt/iedInfo", true))
    {
        SetAttribute(document.Current(), "IedName", m_iedName);
        SetAttribute(document.Current(), "AccessPoint", accessPoint);
        document.Pop();
    }
    if (!document.Select("/KsnExt", true))
        return ReportDocumentError(document);
    const pug::xml_node root = document.Current();
    for (const auto& dataSet : walker.m_dataSets)
    {
        if (dataSet->m_iedName == m_iedName)
            continue;
        bool subscribed = false;
        for (const auto& fcda : dataSet->m_fcdas)
            subscribed = subscribed || !fcda->GetSubscriptions(m_iedName).empty();
        if (!subscribed)
            continue;
        pug::xml_node message = SclXmlDocument::AppendElement(root, "gooseMessage");
        const ScdGse* gse = walker.FindGse(dataSet->m_iedName, dataSet->m_gseControlName);
        // A message without its GSE entry would lack the MAC address, so the whole extension is
        // given up, including the messages already built.
        if (gse == nullptr)
        {
            m_status.Report(131, {dataSet->m_gseControlName});
            return;
        }
        SetAttribute(message, "MAC-Address", gse->m_macAddress);
        SetAttribute(message, "appID", dataSet->m_appId);
        SetAttribute(message, "confRev", dataSet->m_confRev);
        SetAttribute(message, "datSet", dataSet->GetReference());
        SetAttribute(message, "cbName", gse->GetReference(dataSet->m_ldInst, dataSet->m_lnName));
        long count = 0;
        for (const auto& fcda : dataSet->m_fcdas)
        {
            // Counts every member of the data set, not only the subscribed ones: with 8 members of
            // which 2 are subscribed once each, numFCDA_Entries is 8 and there are 2 entries. A
            // member with two subscriptions gives two entries with the same position.
            ++count;
            for (const dt_subscription& subscription : fcda->GetSubscriptions(m_iedName))
            {
                pug::xml_node entry = SclXmlDocument::AppendElement(message, "entry");
                SclXmlDocument::SetAttributeInt(entry, "position", fcda->m_index);
                SetAttribute(entry, "destination", subscription.m_intAddr);
            }
        }
        SclXmlDocument::SetAttributeInt(message, "numFCDA_Entries", count);
    }
    document.Pop();
    m_extensionText = document.DocumentText();
}

// The device's document (ICD or IID) and the configuration, each read into its comparison tree.
struct ScdConfigurator::dt_trees
{
    // The documents are declared before the trees built from them, so they are destroyed after
    // them.
    SclXmlDocument device;
    SclXmlDocument configuration;
    std::unique_ptr<ICDTree> deviceTree;
    std::unique_ptr<ICDTree> configurationTree;
};

bool ScdConfigurator::ReadTrees(const std::string& deviceText, int containerFlag, bool deviceSide,
                                dt_trees& trees)
{
    trees.device.ParseTree(deviceText);
    // Only the device side is patched here; the configuration text already went through
    // PatchDoTypes in ExtractConfiguration.
    PatchDoTypes(trees.device, containerFlag, m_status, m_iedName);
    trees.deviceTree = std::make_unique<ICDTree>(trees.device, deviceSide);
    if (trees.device.HasError())
    {
        ReportDocumentError(trees.device);
        return false;
    }
    trees.configuration.ParseTree(m_configurationText);
    trees.configurationTree = std::make_unique<ICDTree>(trees.configuration, false);
    if (trees.configuration.HasError())
    {
        ReportDocumentError(trees.configuration);
        return false;
    }
    return true;
}

void ScdConfigurator::CompareWithIid(const std::string& iidText, int containerFlag)
{
    m_status.Report(215);
    dt_trees trees;
    if (!ReadTrees(iidText, containerFlag, false, trees))
        return;
    if (std::string text; !trees.deviceTree->Compare(*trees.configurationTree, text))
        m_status.ReportText(2, text);
}

void ScdConfigurator::CompareWithIcd(const std::string& icdText, int containerFlag)
{
    m_status.Report(214);
    dt_trees trees;
    if (!ReadTrees(icdText, containerFlag, true, trees))
        return;
    int code = 0;
    std::string text;
    // The tests form a chain, so at most one finding is reported and capacities are looked at only
    // when references and content agree. CheckReferences supplies its own code, while the other
    // two have fixed ones.
    if (!trees.configurationTree->CheckReferences(code, text))
        m_status.ReportText(code, text);
    else if (!trees.deviceTree->Compare(*trees.configurationTree, text))
        m_status.ReportText(105, text);
    else if (!trees.deviceTree->CheckCapacities(*trees.configurationTree, text))
        m_status.ReportText(114, text);
}
