#pragma once

// Sets a line speed that has no B... constant of its own (14400) through the kernel's termios2.
// Kept apart because the kernel's termios header cannot share a file with the C library's.

// 0, or the errno of the refusal.
int SetCustomBaudRate(int descriptor, unsigned baudRate);
