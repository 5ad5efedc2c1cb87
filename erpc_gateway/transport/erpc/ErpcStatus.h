#pragma once

// The status of every operation of the eRPC runtime and the fragmenting transport; 0 is success.

#include <cstdint>

using erpc_status_t = std::uint32_t;

namespace erpc
{

inline constexpr erpc_status_t ERPC_STATUS_SUCCESS = 0;
inline constexpr erpc_status_t ERPC_STATUS_FAIL = 1;
inline constexpr erpc_status_t ERPC_STATUS_INVALID_ARGUMENT = 4;
inline constexpr erpc_status_t ERPC_STATUS_TIMEOUT = 5;
inline constexpr erpc_status_t ERPC_STATUS_INVALID_MESSAGE_VERSION = 6;
inline constexpr erpc_status_t ERPC_STATUS_UNEXPECTED_MESSAGE_TYPE = 7;
inline constexpr erpc_status_t ERPC_STATUS_INTERFACE_HASH_MISMATCH = 8;
inline constexpr erpc_status_t ERPC_STATUS_BUFFER_OVERRUN = 9;
inline constexpr erpc_status_t ERPC_STATUS_CONNECTION_FAILURE = 10;
inline constexpr erpc_status_t ERPC_STATUS_CONNECTION_CLOSED = 11;
inline constexpr erpc_status_t ERPC_STATUS_MEMORY_ERROR = 12;
inline constexpr erpc_status_t ERPC_STATUS_INIT_FAILED = 13;
inline constexpr erpc_status_t ERPC_STATUS_RECEIVE_FAILED = 14;
inline constexpr erpc_status_t ERPC_STATUS_BAD_ADDRESS_SCALE = 15;
inline constexpr erpc_status_t ERPC_STATUS_SERVER_IDLE = 16;
inline constexpr erpc_status_t ERPC_STATUS_SERVER_RETURNED_FALSE = 17;
inline constexpr erpc_status_t ERPC_STATUS_UNSUPPORTED_SERVICE = 18;
inline constexpr erpc_status_t ERPC_STATUS_NO_CLIENT_ID = 19;

// The name the trace prints for a status ("ok.", "time-out", ..., "ERROR: unknown").
const char* StatusName(erpc_status_t status);

} // namespace erpc
