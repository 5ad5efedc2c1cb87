#pragma once

// One output of the trace: its level (0 prints nothing, 1 to 3 ever more) and its event counters.
// The endpoints of a manipulator form a chain; the first enabled one prints.

#include <array>
#include <cstdint>
#include <memory>

class eRPC_LoggerEndpoint
{
public:
    static constexpr std::size_t TRACE_POINTS = 51;

    virtual ~eRPC_LoggerEndpoint() = default;
    virtual char GetMarker() const { return '-'; }
    virtual bool IsEnabled() const { return true; }

    int GetLevel() const { return m_Level; }
    void SetLevel(int level) { m_Level = level; }
    void Count(std::size_t point) { ++m_Counters[point]; }
    std::uint32_t GetCount(std::size_t point) const { return m_Counters[point]; }
    void ResetCounters() { m_Counters.fill(0); }

    std::unique_ptr<eRPC_LoggerEndpoint> m_Next;

private:
    int m_Level = 0;
    std::array<std::uint32_t, TRACE_POINTS> m_Counters{};
};

// The endpoint the gateway uses.
class SingleLoggerEndpoint : public eRPC_LoggerEndpoint
{
public:
    char GetMarker() const override { return 'x'; }
};
