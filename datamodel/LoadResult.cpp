/*
 * Translates load codes into the user's message and into a log name, using one switch for each.
 * Neither switch has a default label, so a compiler that warns about unhandled enumerators points
 * to a code added without its text. Values outside the enumeration drop to the last return.
 */
#include "datamodel/LoadResult.h"

std::string LoadCodeMessage(LoadCode code, std::string_view syntax)
{
    switch (code)
    {
    case LoadCode::invalid_checksum:
    case LoadCode::document_invalid_checksum:
        return "Missing or invalid checksum";
    case LoadCode::unsupported_syntax:
        // The only message that uses the syntax argument; it is quoted as passed, even when empty.
        return "Device model syntax format '" + std::string(syntax) +
               "' not supported with this application.";
    case LoadCode::missing_main_attributes:
        return "Missing necessary main attributes";
    case LoadCode::no_menu_tree:
        return std::string("None necessary element found with attribute name '") + "mode" +
               "' and value = '" + "menuTree" + "'";
    case LoadCode::no_menu_root:
        return std::string("None attribute value '") + "root" + "' in HMI menu tree found!";
    case LoadCode::parse_error:
        return "Any other parsing error";
    // Listed by name although they give no text, to keep the switch complete.
    case LoadCode::ok:
    case LoadCode::document_of_device:
    case LoadCode::document_without_device:
        break;
    }
    return {};
}

const char* LoadCodeName(LoadCode code)
{
    switch (code)
    {
    case LoadCode::ok:
        return "ok";
    case LoadCode::invalid_checksum:
        return "invalid_checksum";
    case LoadCode::unsupported_syntax:
        return "unsupported_syntax";
    case LoadCode::missing_main_attributes:
        return "missing_main_attributes";
    case LoadCode::no_menu_tree:
        return "no_menu_tree";
    case LoadCode::no_menu_root:
        return "no_menu_root";
    case LoadCode::parse_error:
        return "parse_error";
    case LoadCode::document_of_device:
        return "document_of_device";
    case LoadCode::document_without_device:
        return "document_without_device";
    case LoadCode::document_invalid_checksum:
        return "document_invalid_checksum";
    }
    // Reached only by a number cast to LoadCode that matches no enumerator; streaming 42 prints
    // "unknown (42)".
    return "unknown";
}
