/*
 * Ties EndWait to the end of a scope, so early returns end the wait too.
 */
#pragma once

// Shows the host's wait indicator for its lifetime.

#include "parameterfiles/CParameterFileHost.h"

#include <string_view>

class CWaitIndicator
{
public:
    explicit CWaitIndicator(CParameterFileHost& host, std::string_view statusText = {}) : m_Host(host)
    {
        m_Host.BeginWait(statusText);
    }
    ~CWaitIndicator() { m_Host.EndWait(); }
    // A copy would call EndWait a second time for one BeginWait.
    CWaitIndicator(const CWaitIndicator&) = delete;
    CWaitIndicator& operator=(const CWaitIndicator&) = delete;

private:
    CParameterFileHost& m_Host;
};
