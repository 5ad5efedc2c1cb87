#pragma once

// The records in which the single-line page decoder hands out a page: its switchgears, matched
// with the device model's switchgear modules, and the outcome of the checks.

#include "datamodel/DataModelTypes.h"

#include <string>
#include <utility>
#include <vector>

// A switchgear of the page as the page names it.
struct dt_element_ref
{
    std::string name;   // the name the page gives it
    std::string ref;    // the switchgear module of the model, with or without one leading "/"
    std::string sgType; // a value of the module's switchgear-type list
    std::string type;
    // Text overrides of the switchgear: the short text at `first` becomes the name of `second`.
    std::vector<std::pair<std::string, std::string>> overloads;
};

// A switchgear of the page after matching it with the device model.
struct dt_page_element
{
    dt_element_ref element;
    std::string typeText;          // the display text of sgType, or sgType itself when not found
    std::string typeParameterPath; // the module's switchgear-type parameter; set when the type was found
    bool instanceFound = false;
    bool reserved = false; // never set by the decoder
    std::string message; // empty, "Type not found for this switchgear" or "Instance not found in DeviceModel"
};

struct dt_slvp_data
{
    bool valid = false;
    // The messages of the checks, each ending in "\r\n" where several can come.
    std::string errorText;
    std::vector<dt_page_element> switchgears;
    std::vector<dt_switchgear_data> modules;
};

// What applying a page to the parameter document achieved.
struct dt_slvp_resolve_result
{
    bool complete = true;
    // One line for every step that did not apply.
    std::vector<std::string> failedSteps;
};
