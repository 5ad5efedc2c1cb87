#include "parameterfiles/ProductLines.h"

std::string ProductLineName(int line, int modelFamily, std::string_view productName)
{
    switch (line)
    {
    case 1:
        return "TML3/SL";
    case 2:
        return "Tormalyn";
    case 3:
        return "ZU";
    case 7:
        if (modelFamily == 5)
            return "Tormalyn";
        break;
    default:
        break;
    }
    return std::string(productName);
}
