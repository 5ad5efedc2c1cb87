#pragma once

// The recorder lists as the value lists' delegates: one list object of the node's kind for each
// value list that shows a recorder node, made with the application's host and dialogs.

#include "recorders/CRecorderHost.h"
#include "views/CRecorderListDelegate.h"

class CRecorderDelegates : public CRecorderDelegateFactory
{
public:
    CRecorderDelegates(CRecorderHost& host, CRecorderDialogs* dialogs) : m_Host(host), m_pDialogs(dialogs) {}

    std::unique_ptr<CRecorderListDelegate> CreateDelegate(RecorderKind kind) override;

private:
    CRecorderHost& m_Host;
    CRecorderDialogs* m_pDialogs;
};
