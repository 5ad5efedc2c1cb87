/*
 * Prepares the texts for one event and steps through the list by moving the owner's selection.
 * OnNext and OnPrevious first change the selection and then call ShowSelectedRecord, which
 * rebuilds the details and both step flags from the row now selected.
 */
#include "recorders/CEventRecorderDetails.h"

#include "platform/Resources.h"
#include "platform/StringIds.h"
#include "recorders/CEventRecorderListCtrl.h"

CEventRecorderDetails::CEventRecorderDetails(CRecorderHost& host, CDeviceDataList& owner,
                                             CEventRecorderListCtrl& list)
    : m_Host(host), m_Refresh(host), m_Owner(owner), m_List(list)
{
}

bool CEventRecorderDetails::IsGridFaultHidden() const
{
    return m_List.IsGridFaultHidden();
}

void CEventRecorderDetails::ShowSelectedRecord()
{
    const int selected = m_Owner.GetSelectedRow();
    const CEventRecorderListCtrl::EventRecordInfo* event = m_List.GetRecord(m_Owner, selected);
    // Starting from an empty struct keeps texts of the event shown before, such as its help text,
    // from staying when the new one has none.
    m_Details = {};
    m_Details.title = LoadString(IDS_CAPTION_EVENT_DETAILS);
    if (event != nullptr)
    {
        m_Details.title += " " + event->RecordNumber;
        std::string name = event->ModuleText;
        // State only decides whether a suffix is added; the words come from StateText.
        if (!event->State.empty())
            name += " . " + event->StateText;
        m_Details.stateLabel = name + ":";
        m_Details.state = event->Info;
        m_Details.date = event->TimeText;
        m_Details.faultNumber = event->FaultNumber;
        m_Details.gridFaultNumber = event->NetNumber;
        // The signal's help text by its value key; an unknown signal has none.
        dt_parameter_info descriptor;
        if (m_Host.FindValueByKey(std::to_string(event->StateValue), descriptor))
            m_Details.helpText = descriptor.helpText;
    }
    // The older event has the higher row index. Of three rows, row 0 offers only Previous, row 1
    // both and row 2 only Next; with no selection (-1) both flags are false.
    m_bPrevious = selected >= 0 && selected + 1 < m_Owner.GetRowCount();
    m_bNext = selected > 0;
}

void CEventRecorderDetails::OnNext()
{
    const int selected = m_Owner.GetSelectedRow();
    if (selected <= 0)
        return;
    m_Owner.SelectItem(selected - 1);
    ShowSelectedRecord();
}

void CEventRecorderDetails::OnPrevious()
{
    const int selected = m_Owner.GetSelectedRow();
    // The limit is tested against the current row count, not against m_bPrevious, so a call on the
    // last row does nothing.
    if (selected < 0 || selected + 1 >= m_Owner.GetRowCount())
        return;
    m_Owner.SelectItem(selected + 1);
    ShowSelectedRecord();
}
