// The font configuration library keeps allocations for the life of the process; the leak check at
// the end of a window test is about our own memory.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
