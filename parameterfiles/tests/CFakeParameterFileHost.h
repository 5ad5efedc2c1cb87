#pragma once

// The application as the parameter-file code sees it, with the answers a test sets. It records the
// product lines asked for, so that a test can tell which line a kind used.

#include "parameterfiles/CParameterFileHost.h"
#include "parameterfiles/ProductLines.h"

#include <cstdint>
#include <string>
#include <vector>

class CFakeParameterFileHost : public CParameterFileHost
{
public:
    std::string GetProductLineName(int line) const override
    {
        m_LinesAsked.push_back(line);
        return ProductLineName(line, m_ModelFamily, m_ProductName);
    }
    int GetModelFamily() const override { return m_ModelFamily; }
    bool IsTml3SlModbusUsed() const override { return m_ModbusUsed; }

    std::string m_ProductName = "Kestrion";
    int m_ModelFamily = 0;
    bool m_ModbusUsed = false;
    mutable std::vector<int> m_LinesAsked;
};
