/*
 * Maps a status number to fixed text for display. The case labels repeat the values of the
 * ERPC_STATUS constants as plain numbers, so a new constant needs its own case here.
 */
#include "erpc_gateway/transport/erpc/ErpcStatus.h"

namespace erpc
{

// The results are string literals: they stay valid for the whole run and must not be freed.
const char* StatusName(erpc_status_t status)
{
    switch (status)
    {
    case 0:
        return "ok.";
    case 1:
        return "ERROR: Generic failure";
    case 4:
        return "ERROR: invalid argument";
    case 5:
        return "time-out";
    case 6:
        return "ERROR: invalid message-version";
    case 7:
        return "ERROR: Unexpected message-type";
    case 8:
        return "ERROR: Interface-hash-mismatch";
    case 9:
        return "ERROR: Buffer overrun";
    case 10:
        return "ERROR: Connection failure";
    case 11:
        return "ERROR: Connection closed";
    case 12:
        return "ERROR: Memory-error";
    case 13:
        return "ERROR: Init failed";
    case 14:
        return "ERROR: Receive failed";
    case 15:
        return "ERROR: Bad address scale";
    case 16:
        return "(server idle)";
    case 17:
        return "(server-side-call returned false)";
    case 18:
        return "ERROR: Unsupported service";
    case 19:
        return "No client-ID available";
    // Values without a constant, such as 2, 3 or 20, end here.
    default:
        return "ERROR: unknown";
    }
}

} // namespace erpc
