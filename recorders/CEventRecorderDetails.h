#pragma once

// What the event details dialog shows for the owner's selected row: its title, the signal's
// name and new state, date, fault and grid-fault numbers, and the help text of the signal (empty
// when the model has none for it); Next selects the newer event above, Previous the older one
// below. The refresh mark is held while the details exist, so the rows do not change under them.

#include "recorders/CRecorderListCtrl.h"

#include <string>

class CEventRecorderListCtrl;

struct dt_event_details
{
    std::string title;
    std::string stateLabel; // the signal's name and ":"
    std::string state;
    std::string date;
    std::string faultNumber;
    std::string gridFaultNumber;
    std::string helpText;
};

class CEventRecorderDetails
{
public:
    CEventRecorderDetails(CRecorderHost& host, CDeviceDataList& owner, CEventRecorderListCtrl& list);

    void ShowSelectedRecord();
    void OnNext();
    void OnPrevious();

    const dt_event_details& GetDetails() const { return m_Details; }
    bool IsGridFaultHidden() const;
    bool CanGoNext() const { return m_bNext; }
    bool CanGoPrevious() const { return m_bPrevious; }

private:
    CRecorderHost& m_Host;
    CRefreshBracket m_Refresh;
    CDeviceDataList& m_Owner;
    CEventRecorderListCtrl& m_List;
    dt_event_details m_Details;
    bool m_bNext = false;
    bool m_bPrevious = false;
};
