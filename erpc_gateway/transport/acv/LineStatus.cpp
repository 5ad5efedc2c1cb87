/*
 * Maps a line status to a fixed string literal for the trace, so the caller has nothing to free.
 */
#include "erpc_gateway/transport/acv/LineStatus.h"

const char* LineStatusName(std::uint32_t status)
{
    switch (status)
    {
    case LINE_STATUS_OK:
        return "(ok)";
    case LINE_STATUS_IDLE:
        return "(Line idle...)";
    case LINE_STATUS_TRANSMIT_TIMEOUT:
        return "ERROR: transmit-link-timeout";
    case LINE_STATUS_RECEIVE_DATA:
        return "ERROR: Receive-data";
    case LINE_STATUS_TRANSMISSION_UNSUCCESSFUL:
        return "FAIL: Transmission unsuccessful";
    case LINE_STATUS_RECEPTION_UNSUCCESSFUL:
        return "FAIL: Reception unsuccessful";
    case LINE_STATUS_UNRECOVERABLE:
        return "FAIL: Unrecoverable IACV-Error-Condition";
    // Also taken by LINE_STATUS_FIRST_FATAL (0xFF00), a range limit without a case of its own.
    default:
        return "ERROR: IACV-unknown";
    }
}
