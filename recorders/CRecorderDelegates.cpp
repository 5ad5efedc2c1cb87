/*
 * Turns the kind of a recorder node into a new list object, which the caller owns through the base
 * class. The objects share the host and dialogs the factory was given. System and security nodes
 * use one class, told apart by its last argument, 0 or 1.
 */
#include "recorders/CRecorderDelegates.h"

#include "recorders/CDisturbanceRecorderListCtrl.h"
#include "recorders/CEventRecorderListCtrl.h"
#include "recorders/CFaultRecorderListCtrl.h"
#include "recorders/CStartRecorderListCtrl.h"
#include "recorders/CStatisticRecorderListCtrl.h"
#include "recorders/CSystemRecorderListCtrl.h"
#include "recorders/CTrendRecorderListCtrl.h"

std::unique_ptr<CRecorderListDelegate> CRecorderDelegates::CreateDelegate(RecorderKind kind)
{
    switch (kind)
    {
    case RecorderKind::disturbance:
        return std::make_unique<CDisturbanceRecorderListCtrl>(m_Host, m_pDialogs);
    case RecorderKind::event:
        return std::make_unique<CEventRecorderListCtrl>(m_Host, m_pDialogs);
    case RecorderKind::fault:
        return std::make_unique<CFaultRecorderListCtrl>(m_Host, m_pDialogs);
    case RecorderKind::start:
        return std::make_unique<CStartRecorderListCtrl>(m_Host, m_pDialogs);
    case RecorderKind::statistic:
        return std::make_unique<CStatisticRecorderListCtrl>(m_Host, m_pDialogs);
    case RecorderKind::trend:
        return std::make_unique<CTrendRecorderListCtrl>(m_Host, m_pDialogs);
    case RecorderKind::system:
        return std::make_unique<CSystemRecorderListCtrl>(m_Host, m_pDialogs, 0);
    case RecorderKind::security:
        return std::make_unique<CSystemRecorderListCtrl>(m_Host, m_pDialogs, 1);
    }
    // A kind without a case of its own ends here, so callers have to expect null.
    return nullptr;
}
