#pragma once

// What the parameter-file code asks of the application object: the names of the product lines,
// the model family of the loaded parameter file and one setting. The application implements it and
// hands it down at start-up; tests hand down a fake. Texts by string id come from LoadString.

#include <cstdint>
#include <string>

class CParameterFileHost
{
public:
    virtual ~CParameterFileHost() = default;

    // The name of a product line: "TML3/SL", "Tormalyn", "ZU" or the application's product name
    // (ProductLineName gives the rule).
    virtual std::string GetProductLineName(int line) const = 0;
    // The model family of the loaded parameter file (0 when none is loaded).
    virtual int GetModelFamily() const = 0;
    // Whether the older serial line is reached through Modbus ("TML3SL ModbusUsed").
    virtual bool IsTml3SlModbusUsed() const = 0;

protected:
    CParameterFileHost() = default;
    CParameterFileHost(const CParameterFileHost&) = default;
    CParameterFileHost& operator=(const CParameterFileHost&) = default;
};
