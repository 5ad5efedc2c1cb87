/*
 * Prints one integer through snprintf into a fixed buffer, which is left holding an empty string
 * on failure.
 */
#include "tls_proxy/FormatIpAddress.h"

#include <cstdio>

int FormatIpAddress(char (&buffer)[IP_ADDRESS_BUFFER], const char* format, int value)
{
    const int written = std::snprintf(buffer, IP_ADDRESS_BUFFER, format, value);
    if (written < 0 || static_cast<std::size_t>(written) >= IP_ADDRESS_BUFFER)
    {
        buffer[0] = '\0';
        return -1;
    }
    return written;
}
