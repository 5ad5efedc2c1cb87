/*
 * Reads device values for the diagram views and walks the model's entries for them. ReadValues
 * hands m_ValueKeys to ReadKeys, where the device call is made. The view can be destroyed during
 * that call, so afterwards ReadKeys uses only locals until the shared alive flag shows that the
 * members still exist.
 */
#include "views/CDiagramViewLogic.h"

#include "datamodel/CDataModelToHMI.h"
#include "platform/Log.h"
#include "views/CViewHost.h"

CDiagramViewLogic::CDiagramViewLogic(CViewHost& host) : m_Host(host) {}

CDiagramViewLogic::~CDiagramViewLogic()
{
    *m_pAlive = false;
}

CDiagramViewLogic::ReadResult CDiagramViewLogic::ReadValues(std::vector<std::string>& values)
{
    return ReadKeys(m_ValueKeys, values);
}

CDiagramViewLogic::ReadResult CDiagramViewLogic::ReadKeys(const std::vector<std::string>& keys,
                                                          std::vector<std::string>& values)
{
    values.clear();
    if (keys.empty())
        return ReadResult::noKeys;
    // A read never starts inside the wait of another device operation, this view's included.
    if (m_bReading || !m_Host.BeginDeviceRead())
    {
        // The caller still gets one text per key, so it can index the values after a refusal too.
        values.assign(keys.size(), "?");
        return ReadResult::failed;
    }
    // The host reference, the flag and the keys are held in locals because this object may be gone
    // after the wait, and keys may be m_ValueKeys itself. For the same reason the caller's values
    // must not be a member of the view.
    CViewHost& host = m_Host;
    const std::shared_ptr<bool> alive = m_pAlive;
    const std::vector<std::string> asked = keys;
    m_bReading = true;
    bool read = false;
    try
    {
        read = host.ReadDeviceValues(asked, values, false);
    }
    catch (const std::exception& e)
    {
        LOG_ERROR << e.what();
        read = false;
    }
    // Ends the read before the alive test, so that the host is released even when the view is
    // gone.
    host.EndDeviceRead();
    if (!*alive)
        return ReadResult::gone;
    m_bReading = false;
    // A wrong count is a failure as a whole: two texts for three keys give three "?".
    if (!read || values.size() != asked.size())
    {
        values.assign(asked.size(), "?");
        return ReadResult::failed;
    }
    return ReadResult::read;
}

std::string CDiagramViewLogic::GetEntryElement(const CDataModelToHMI& model, const std::string& nodePath,
                                               std::string_view child, std::string& type)
{
    std::string element = model.GetDiagramStructure(nodePath, child);
    if (!element.empty())
    {
        type = "diaStruct";
        return element;
    }
    type = "entryList";
    return nodePath;
}

std::vector<dt_parameter_info>
CDiagramViewLogic::GetKeptEntries(CDataModelToHMI& model, const std::string& element, std::string_view type)
{
    std::vector<dt_parameter_info> entries;
    dt_parameter_info descriptor;
    for (bool more = model.GetParameterOfType(element, descriptor, type); more;
         more = model.GetNextListEntry(element, descriptor))
    {
        if (descriptor.view != "hidden")
            entries.push_back(descriptor);
        // The next call gets a blank descriptor, so a field it does not fill cannot carry over
        // from the entry before.
        descriptor = dt_parameter_info();
    }
    return entries;
}

std::vector<std::string> CDiagramViewLogic::GetKeptListNames(CDataModelToHMI& model,
                                                             const std::string& nodePath)
{
    std::vector<std::string> names;
    dt_parameter_info descriptor;
    for (bool more = model.GetFirstListEntry(nodePath, descriptor); more;
         more = model.GetNextListEntry(nodePath, descriptor))
    {
        if (descriptor.view != "hidden")
            names.push_back(descriptor.elementName);
        descriptor = dt_parameter_info();
    }
    return names;
}
