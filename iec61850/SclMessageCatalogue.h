#pragma once

// The fixed texts of the SCL library's message codes. A code's range gives its level: 1 to 99
// Warning, 100 to 199 Error, 200 to 299 Debug (progress), 300 to 399 Info (summary).

#include <cstddef>
#include <string_view>

inline constexpr const char* SCL_NO_CATALOGUE_TEXT = "No error message available for ErrorCode!";

// The text of a code, or SCL_NO_CATALOGUE_TEXT for a code the catalogue does not hold.
std::string_view SclCatalogueText(int code);
bool SclCatalogueHas(int code);
std::size_t SclCatalogueSize();
