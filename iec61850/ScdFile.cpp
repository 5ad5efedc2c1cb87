/*
 * Parses an SCD, optionally validates it against the schema, and builds the index from IP address
 * to IED name that the lookups read. All of this happens in the constructor. A failed schema check
 * returns before the index is built, so every later lookup finds nothing.
 */
#include "iec61850/ScdFile.h"

#include "iec61850/LoggerEngine.h"
#include "iec61850/SclSchemaValidator.h"

#include <algorithm>
#include <cstring>

using IEC61850::LoggerEngine;

ScdFile::ScdFile(const std::string& text, bool checkSchema, const std::string& schemaLocation)
    : m_status(IEC61850::VC_SCD_FILE_INTERNAL, SclResult::Kind::internalHolder)
{
    m_document.ParseTree(text);
    m_status.Report(0);
    if (checkSchema)
    {
        const LoggerEngine& log = LoggerEngine::GetInstance();
        // Marks where the entries of this validation begin: with 12 entries before and 15 after,
        // indexes 12 to 14 are examined. The std::min below covers a log that has become shorter,
        // in which case nothing is examined.
        const std::size_t before = log.Entries().size();
        m_schemaErrors = SclSchemaValidator(text, schemaLocation).Validate();
        if (m_schemaErrors)
        {
            // The findings of this check are in the log; what failed was the schema or the syntax.
            int code = 186;
            std::string detail;
            const std::vector<SclLogEntry>& entries = log.Entries();
            for (std::size_t i = std::min(before, entries.size()); i < entries.size(); ++i)
            {
                const SclLogEntry& entry = entries[i];
                if (entry.m_level != IEC61850::ML_ERROR)
                    continue;
                // A schema error outranks a syntax error, and within one kind the last entry wins.
                // The sequence syntax, schema, syntax therefore ends with 185 and the text of the
                // schema entry, because syntax entries count only while the code is still 186.
                if (entry.m_context == IEC61850::VC_XML_SCHEMA ||
                    (code == 186 && entry.m_context == IEC61850::VC_XML_SYNTAX))
                {
                    code = entry.m_context == IEC61850::VC_XML_SCHEMA ? 185 : 186;
                    detail = entry.m_text;
                }
            }
            m_status.ReportText(code,
                                detail.empty() ? "  The SCD is not valid against the SCL schema!" : detail);
            return;
        }
    }
    m_status.Report(207);
    BuildDeviceIndex();
    // Carries an error raised while the index was built over into m_status, where callers look for
    // it.
    if (m_document.HasError())
        m_status.ReportText(m_document.GetErrorCode(), m_document.GetErrorText());
    else
        m_status.Report(0);
}

void ScdFile::BuildDeviceIndex()
{
    if (!m_document.Select("/SCL/Communication", true))
        return;
    for (pug::xml_node subNetwork = m_document.Current().first_child(); subNetwork && !m_document.HasError();
         subNetwork = subNetwork.next_sibling())
    {
        if (!pug::is_element(subNetwork) || std::strcmp(subNetwork.name(), "SubNetwork") != 0)
            continue;
        for (pug::xml_node ap = subNetwork.first_child(); ap && !m_document.HasError();
             ap = ap.next_sibling())
        {
            if (!pug::is_element(ap) || std::strcmp(ap.name(), "ConnectedAP") != 0)
                continue;
            m_document.Push(ap);
            std::string iedName;
            std::string address;
            const bool named = m_document.GetAttribute("iedName", iedName, true);
            // Only this ConnectedAP's own Address counts; one without an address is reported.
            if (named && !iedName.empty() && m_document.SelectWhere("Address/P", "type", "IP", false))
            {
                // A successful SelectWhere adds a selection of its own, so it is popped here, in
                // addition to the Pop for the ConnectedAP below.
                address = m_document.Current().child_value();
                m_document.Pop();
            }
            m_document.Pop();
            // Tested after the Pop so that the break leaves the selection balanced.
            if (!named)
                break;
            // None of these findings ends the loop. emplace keeps the first entry, so if IED1 and
            // IED2 give the same IP address, it stays with IED1 and 128 is reported.
            if (iedName.empty())
                m_status.Report(127, {"iedName"});
            else if (address.empty())
                m_status.Report(129, {iedName});
            else if (!m_deviceIndex.emplace(address, iedName).second)
                m_status.Report(128, {address});
        }
    }
    m_document.Pop();
}

std::string ScdFile::GetIedName(const std::string& deviceKey) const
{
    // An unknown key gives an empty name and no error; ScdConfigurator relies on this, as it asks
    // for the name before it calls Contains.
    const auto found = m_deviceIndex.find(deviceKey);
    return found == m_deviceIndex.end() ? std::string() : found->second;
}

bool ScdFile::Contains(const std::string& deviceKey) const
{
    return m_deviceIndex.count(deviceKey) != 0;
}
