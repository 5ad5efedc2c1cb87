/*
 * Checks the records listed by a ScdDataWalker against the rules for one IED and reports findings
 * to m_status. The address checks also need the parsed SCD, where they select an IED element
 * before a SclAddressValidator resolves a reference below it, and each selection must be popped
 * again. CheckExtRefs does more than check: its matching records subscriptions in the walker, so
 * it has to run before CheckInternalAddresses. The checks differ in when they stop: some return at
 * the first finding, while the control block checks go through their whole list.
 */
#include "iec61850/LoggerEngine.h"
#include "iec61850/ScdConfigurator.h"
#include "iec61850/ScdDataWalker.h"
#include "iec61850/SclAddressValidator.h"
#include "iec61850/SclXmlDocument.h"

#include <algorithm>
#include <set>

using IEC61850::LoggerEngine;

namespace
{

constexpr int MAX_GOOSE_MEMBERS = 60;
constexpr unsigned MIN_GOOSE_TIME = 2;

void CountGroup(IEC61850::SummaryGroup group)
{
    LoggerEngine::GetInstance().CountGroup(group);
}

bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

} // namespace

void ScdConfigurator::CheckFcdaReferences(ScdDataWalker& walker, SclXmlDocument& document)
{
    m_status.Report(219);
    for (const auto& dataSet : walker.m_dataSets)
    {
        // Only data sets this IED publishes through a GOOSE control block are checked.
        if (dataSet->m_iedName != m_iedName || dataSet->m_gseControlName.empty())
            continue;
        if (!dataSet->HasMembers())
            return m_status.Report(108, {dataSet->m_name});
        if (HasBlank(dataSet->m_name))
            m_status.Report(110, {dataSet->m_name});
        for (const auto& fcda : dataSet->m_fcdas)
        {
            CountGroup(IEC61850::SG_FCDA_REFERENCES);
            if (!document.SelectWhere("/SCL/IED", "name", m_iedName, true))
                return ReportDocumentError(document);
            const std::string reference = fcda->GetReference();
            const SclAddressValidator validator(document, reference,
                                                FormatText("Invalid FCDA:'%s' : ", {reference}), 108);
            if (validator.m_status.HasError())
                m_status.ReportText(validator.m_status.Code(), validator.m_status.ErrorText());
            // Popped before the error test, so that the return below leaves the document's
            // selection balanced.
            document.Pop();
            if (m_status.HasError())
                return;
        }
        // Sixty members are still accepted, 61 are reported.
        if (dataSet->m_fcdas.size() > MAX_GOOSE_MEMBERS)
            m_status.Report(109, {dataSet->m_name});
        if (m_status.HasError())
            return;
    }
}

void ScdConfigurator::CheckExtRefs(ScdDataWalker& walker)
{
    m_status.Report(217);
    for (const auto& extRef : walker.m_extRefs)
    {
        CountGroup(IEC61850::SG_EXTREF_ENTRIES);
        // The address format is checked only for ExtRefs this IED owns, but the matching below
        // runs for the ExtRefs of all IEDs.
        if (extRef->m_ownerIed == m_iedName)
        {
            const std::string& address = extRef->m_intAddr;
            if (address.empty())
                return m_status.Report(135, {address, m_iedName});
            // The search is case-sensitive, so the two names do not overlap: "GOSINGGIO" does not
            // contain "InGGIO". An address with "GOSINGGIO" must also contain "$stVal" or it gets
            // 182; one with only "InGGIO" need not.
            if (!Contains(address, "GOSINGGIO") && !Contains(address, "InGGIO"))
                return m_status.Report(136, {address, m_iedName});
            if (Contains(address, "GOSINGGIO") && !Contains(address, "$stVal"))
                return m_status.Report(182, {address, m_iedName});
        }
        // A match also records the subscription at the published member. Returning at the first
        // failure leaves the remaining ExtRefs unrecorded, and the steps that read subscriptions
        // then see only those matched so far.
        if (!walker.MatchExtRef(*extRef))
            return m_status.Report(137, {extRef->m_sourceReference});
    }
}

void ScdConfigurator::CheckInternalAddresses(ScdDataWalker& walker, SclXmlDocument& document)
{
    m_status.Report(221);
    // Collected as copies, so sorting does not disturb the order kept by the members.
    std::vector<dt_subscription> subscriptions;
    for (const auto& dataSet : walker.m_dataSets)
        for (const auto& fcda : dataSet->m_fcdas)
        {
            const auto& own = fcda->GetSubscriptions(m_iedName);
            subscriptions.insert(subscriptions.end(), own.begin(), own.end());
        }
    // Sorting puts equal addresses side by side, which lets one pass over neighbours find a
    // duplicate: B, A, B becomes A, B, B and gives 134.
    std::sort(subscriptions.begin(), subscriptions.end(),
              [](const dt_subscription& a, const dt_subscription& b) { return a.m_intAddr < b.m_intAddr; });
    const auto twice = std::adjacent_find(subscriptions.begin(), subscriptions.end(),
                                          [](const dt_subscription& a, const dt_subscription& b)
                                          { return a.m_intAddr == b.m_intAddr; });
    if (twice != subscriptions.end())
        return m_status.Report(134, {m_iedName});

    // Stays selected for the whole loop. Destinations are resolved below this IED; for each source
    // the publishing IED is selected on top and popped again.
    if (!document.SelectWhere("/SCL/IED", "name", m_iedName, true))
        return ReportDocumentError(document);
    for (const dt_subscription& subscription : subscriptions)
    {
        // Leaves by break and not by return, because the Pop after the loop must still undo the
        // outer selection.
        if (m_status.HasError())
            break;
        const SclAddressValidator destination(document, subscription.m_intAddr, "Invalid IntAddr: ", 139);
        if (destination.m_status.HasError())
            m_status.ReportText(destination.m_status.Code(), destination.m_status.ErrorText());
        if (!document.SelectWhere("/SCL/IED", "name", subscription.m_sourceIed, true))
        {
            ReportDocumentError(document);
            break;
        }
        const SclAddressValidator source(document, subscription.m_sourceReference, "Invalid ExtRef: ", 138);
        if (source.m_status.HasError())
            m_status.ReportText(source.m_status.Code(), source.m_status.ErrorText());
        document.Pop();
        // Source and destination must have the same basic type; a BOOLEAN wired to an INT32 input
        // would give 140.
        if (destination.m_basicType != source.m_basicType)
            m_status.Report(140, {subscription.m_intAddr, destination.m_basicType, source.m_basicType});
    }
    document.Pop();
}

void ScdConfigurator::CheckReportControls(ScdDataWalker& walker)
{
    m_status.Report(222);
    std::set<std::string> dataSets;
    for (const auto& dataSet : walker.m_dataSets)
    {
        CountGroup(IEC61850::SG_DATA_SETS);
        // The IED name is part of the key, so a data set of another IED cannot satisfy a control
        // block: "IED2.ds1" does not help a block of IED1 that names ds1. All keys must be present
        // before the control blocks are looked at.
        dataSets.insert(dataSet->m_iedName + "." + dataSet->m_name);
    }
    for (const auto& control : walker.m_reportControls)
    {
        // Counted before the filter, so the summary covers the control blocks of all IEDs, not
        // just this one.
        CountGroup(IEC61850::SG_REPORT_CONTROL);
        if (control->m_iedName != m_iedName)
            continue;
        if (HasBlank(control->m_name))
            m_status.Report(111, {control->m_name});
        // An empty datSet is accepted as a control block without a data set.
        if (!control->m_datSet.empty() && dataSets.count(m_iedName + "." + control->m_datSet) == 0)
            m_status.Report(112, {control->m_datSet, control->m_name});
    }
}

void ScdConfigurator::CheckGseControls(ScdDataWalker& walker)
{
    m_status.Report(220);
    for (const auto& control : walker.m_gseControls)
    {
        CountGroup(IEC61850::SG_GSE_CONTROL);
        if (control->m_iedName != m_iedName)
            continue;
        // Both a missing value and "None" pass; every other value gives 184.
        if (!control->m_securityEnable.empty() && control->m_securityEnable != "None")
            m_status.Report(184, {control->m_securityEnable});
        if (HasBlank(control->m_name))
            m_status.Report(133, {control->m_name});
        const ScdGse* gse = walker.FindGse(m_iedName, control->m_name);
        // The null test comes first because the minimum time is read from the GSE entry. A time of
        // 2 passes and 1 gives 183, but only while m_status holds no error.
        if (gse == nullptr)
            m_status.Report(162, {control->m_name});
        else if (!m_status.HasError() && gse->m_minTime < MIN_GOOSE_TIME)
            m_status.Report(183, {gse->m_iedName, MIN_GOOSE_TIME, gse->m_minTime});
    }
}
