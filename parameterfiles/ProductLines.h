#pragma once

// The names of the product lines as the application shows them in file dialogs and titles.

#include <string>
#include <string_view>

// 1 "TML3/SL", 2 "Tormalyn", 3 "ZU", 7 "Tormalyn" when the loaded parameter file is of model family
// 5; every other line (0 included) the application's product name.
std::string ProductLineName(int line, int modelFamily, std::string_view productName);
