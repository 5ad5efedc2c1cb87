/*
 * A function-local static captures the first caller's id; with NDEBUG defined nothing is checked.
 */
#include "iec61850/SclThread.h"

#include <cassert>
#include <thread>

void AssertSclThread()
{
    static const std::thread::id owner = std::this_thread::get_id();
    assert(owner == std::this_thread::get_id() && "the SCL library is used from one thread only");
    (void)owner;
}
