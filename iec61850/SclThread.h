#pragma once

// The SCL library keeps process-wide state without locks (the message log, libxml2's error
// handlers): it belongs to the thread that used it first, the user-interface thread.

// Asserts that the calling thread is the one that first called it.
void AssertSclThread();
