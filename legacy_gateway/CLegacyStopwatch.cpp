/*
 * Measures elapsed milliseconds on the steady clock, which a change of the system time does not
 * move, and sleeps in poll.
 */
#include "legacy_gateway/CLegacyStopwatch.h"

#include <poll.h>

#include <chrono>

std::int64_t CLegacyStopwatch::Now()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void CLegacyStopwatch::Start()
{
    m_Start = Now();
}

std::int64_t CLegacyStopwatch::Elapsed() const
{
    const std::int64_t difference = Now() - m_Start;
    return difference < 0 ? -difference : difference;
}

void CLegacyStopwatch::Wait(int milliseconds)
{
    const std::int64_t end = Now() + milliseconds;
    // A signal can end poll early, so the rest is worked out from the fixed end and slept again.
    for (std::int64_t left = milliseconds; left > 0; left = end - Now())
        ::poll(nullptr, 0, static_cast<int>(left));
}
