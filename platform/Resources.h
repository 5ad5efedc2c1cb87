#pragma once

// The one way a string id reaches its text: LoadString looks in the active resource module (the
// language library chosen at start-up, or for a moment the OEM library) and falls back to the
// English text compiled into the program; an id known to neither gives an empty text. Every text is
// UTF-8. The active module is process-wide and may be read from any thread.

#include "platform/ResourceModule.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

std::string LoadString(std::uint32_t id);

// The bytes of an icon or bitmap, the same way; empty when neither module has it.
std::vector<std::uint8_t> LoadImage(std::uint32_t kind, std::uint32_t id);

// The module LoadString reads first; the English module when none was set.
std::shared_ptr<const CResourceModule> GetResourceModule();

// Makes module the active one (null: the English module again) and returns the one it replaces.
std::shared_ptr<const CResourceModule> SetResourceModule(std::shared_ptr<const CResourceModule> module);
