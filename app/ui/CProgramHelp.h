#pragma once

// The program's help: its help file in the language of the user interface, opened with the
// desktop's opener; where there is no help file, a message says so.

class COmnivelApp;
class QWidget;

class CProgramHelp
{
public:
    static void Show(const COmnivelApp& app);
};
