#pragma once

// The program's help: its help file in the language of the user interface, opened with the
// desktop's opener; where there is no help file, a message says so.

#include <cstdint>

class COmnivelApp;
class QWidget;

class CProgramHelp
{
public:
    static void Show(const COmnivelApp& app);
    // The help at a topic. The desktop opens the help file at its start; the topic goes to the
    // log, so that a service engineer can find it.
    static void Show(const COmnivelApp& app, std::uint32_t contextId);
};
