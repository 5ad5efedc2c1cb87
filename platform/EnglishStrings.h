#pragma once

// The program's own resources: the English texts and the images compiled into the program.

#include "platform/ResourceTable.h"

#include <span>

std::span<const dt_resource_string> EnglishStrings();
std::span<const dt_resource_image> EnglishImages();
