// Quarrow: the setting and evaluation program. With "quit" on its command line it runs its start-up
// and the batch actions without any window and ends with the batch's exit code.
#include "app/COmnivelApp.h"

#include <iostream>

int main(int argc, char** argv)
{
    COmnivelApp app;
    const bool windowed = app.InitInstance(argc, argv);
    if (windowed)
        std::cerr << "Quarrow: this build has no windows yet; give /quit to run the command line's actions "
                     "without them.\n";
    const int code = app.ExitInstance();
    // A run that wanted the windows and could not have them is never a success.
    return windowed && code == 0 ? 1 : code;
}
