#pragma once

// The two checks an SCD passes before it is read: the XML syntax (libxml2 must parse the text) and
// the SCL schema of the current version. Every problem libxml2 reports becomes an entry of the
// message log, in the contexts "XML Syntax Validation" and "XML Schema Validation", with the line
// and element libxml2 names. libxml2's error handlers are process-wide: validation runs on the
// user-interface thread only and restores the handlers it found.
//
// libxml2 never loads a network resource or a file outside the schema's own folder here: the
// library installs its entity loader once, and the documents are read without entity substitution
// and without loading or validating a DTD.

#include <filesystem>
#include <string>
#include <string_view>

class SclSchemaValidator
{
public:
    SclSchemaValidator(const std::string& text, const std::string& schemaLocation);
    SclSchemaValidator(const SclSchemaValidator&) = delete;
    SclSchemaValidator& operator=(const SclSchemaValidator&) = delete;
    ~SclSchemaValidator();

    // Both stages; true when errors occurred.
    bool Validate();

    // What the libxml2 callbacks hand on; public so that the tests can feed them.
    // One fragment of a syntax message; six make one Error entry.
    static void HandleSyntaxFragment(std::string_view fragment);
    // Logs the fragments collected so far as one Error entry.
    static void FlushSyntaxFragments();
    // One schema message: libxml2's error code and level (1 warning, 2 error, 3 fatal), the place
    // it names ("line 12: element IED: Schemas validity error : ") and its message.
    static void HandleSchemaMessage(int code, int level, std::string_view place, std::string_view message);

    // The file a URL or path names, when it is a local file (no scheme, or "file:").
    static bool LocalPathOf(std::string_view url, std::filesystem::path& path);
    // Whether the entity loader lets libxml2 read url while the schema folder is root.
    static bool IsLoadAllowed(std::string_view url, const std::filesystem::path& root);

private:
    void Finish();

    const std::string& m_text;
    const std::string& m_schemaLocation;
    bool m_finished = false;
};
