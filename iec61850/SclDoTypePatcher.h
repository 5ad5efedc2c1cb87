#pragma once

// Adds the trigger options the relay needs on measured and metered values to the first DOType of
// each class MV, CMV and BCR of a document; for an ICD taken from a versioned container the counter
// value also gets the 64-bit type. Each attribute is looked up inside its own DOType.

class SclResult;
class SclXmlDocument;

#include <string_view>

// False when the chain of steps did not end with an ensured dchg; the caller's status then gets
// message 161 with the IED name. A lookup that missed stays in the document's error.
bool PatchDoTypes(SclXmlDocument& document, int containerFlag, SclResult& status, std::string_view iedName);
