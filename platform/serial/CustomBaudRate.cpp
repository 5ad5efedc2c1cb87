/*
 * Reads the device's current settings, replaces only the speed in both directions and writes them
 * back.
 */
#include "platform/serial/CustomBaudRate.h"

#include <asm/ioctls.h>
#include <asm/termbits.h>

#include <cerrno>

// The C library's <sys/ioctl.h> would bring its own termios declarations along.
extern "C" int ioctl(int descriptor, unsigned long request, ...);

int SetCustomBaudRate(int descriptor, unsigned baudRate)
{
    termios2 settings{};
    if (ioctl(descriptor, TCGETS2, &settings) != 0)
        return errno;
    settings.c_cflag &= ~static_cast<tcflag_t>(CBAUD | (CBAUD << IBSHIFT));
    // BOTHER tells the kernel to take the speed from the numeric fields below, not from a code.
    settings.c_cflag |= BOTHER | (BOTHER << IBSHIFT);
    settings.c_ispeed = baudRate;
    settings.c_ospeed = baudRate;
    if (ioctl(descriptor, TCSETS2, &settings) != 0)
        return errno;
    return 0;
}
