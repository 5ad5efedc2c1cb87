#pragma once

// What the parameter-file code asks of the application object: the names of the product lines,
// the model family of the loaded parameter file, one setting, and the texts of the application's
// string table (translated by the language library, replaced by the OEM library). The application
// implements it and hands it down at start-up; tests hand down a fake.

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
    // The text of a string-table entry (StringIds), empty when the table has none.
    virtual std::string LoadString(std::uint32_t id) const = 0;

protected:
    CParameterFileHost() = default;
    CParameterFileHost(const CParameterFileHost&) = default;
    CParameterFileHost& operator=(const CParameterFileHost&) = default;
};
