/*
 * Parses an SCL text with libxml2, then checks the tree against a schema, and turns what libxml2
 * reports into log entries. Validate drives both stages; the C callbacks hand messages to static
 * methods, which answer it only through the globals for the error flag and the collected
 * fragments. Those globals and libxml2's handlers are process-wide, so two validators must not
 * overlap. The constructor pushes a log context that Finish pops once. The entity loader lets
 * files through only while a schema is being parsed, when the allowed folder is set.
 */
#include "iec61850/SclSchemaValidator.h"

#include "iec61850/LoggerEngine.h"
#include "iec61850/SclMessageCatalogue.h"
#include "iec61850/SclThread.h"
#include "iec61850/SclXmlDocument.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/uri.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <mutex>

using IEC61850::LoggerEngine;

namespace
{

// Shared with the callbacks; reset by each validator.
bool g_schemaErrors = false;
int g_fragmentCount = 0;
std::string g_fragmentText;
// The folder libxml2 may read from while a schema is parsed; empty at any other time.
std::filesystem::path g_allowedRoot;

constexpr std::string_view SCL_NAMESPACE = "{http://www.iec.ch/61850/2003/SCL}";
constexpr std::string_view HEADER_ID_MISSING =
    "Element 'Header': The attribute 'id' is required but missing.";
constexpr int XML_ERROR_ATTRIBUTE_NOT_DECLARED = 1867;
constexpr int XML_ERROR_ATTRIBUTE_MISSING = 1868;

// Stays installed for the life of the process, so while the folder is empty it refuses every load
// that libxml2 makes through it, whoever starts it.
xmlParserInputPtr RestrictedEntityLoader(const char* url, const char* id, xmlParserCtxtPtr context)
{
    if (url == nullptr || !SclSchemaValidator::IsLoadAllowed(url, g_allowedRoot))
        return nullptr;
    return xmlNoNetExternalEntityLoader(url, id, context);
}

void SetUpLibxml2()
{
    static std::once_flag once;
    std::call_once(once,
                   []
                   {
                       xmlInitParser();
                       xmlSetExternalEntityLoader(RestrictedEntityLoader);
                   });
}

void GenericErrorCallback(void*, const char* format, ...)
{
    char buffer[500];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    SclSchemaValidator::HandleSyntaxFragment(buffer);
}

void SchemaErrorCallback(void*, xmlErrorPtr error)
{
    if (error == nullptr)
        return;
    std::string place;
    const char* stage = error->domain == XML_FROM_SCHEMASP ? "parser" : "validity";
    const char* level = error->level == XML_ERR_WARNING ? "warning" : "error";
    if (error->file != nullptr)
        place = FormatText("%s:%d: ", {error->file, error->line});
    else if (error->line > 0)
        place = FormatText("line %d: ", {error->line});
    const auto* node = static_cast<const xmlNode*>(error->node);
    if (node != nullptr && node->type == XML_ELEMENT_NODE && node->name != nullptr)
        place += FormatText("element %s: ", {reinterpret_cast<const char*>(node->name)});
    place += FormatText("Schemas %s %s : ", {stage, level});
    SclSchemaValidator::HandleSchemaMessage(error->code, error->level, place,
                                            error->message != nullptr ? error->message : "");
}

// The folder of the schema file a location names.
std::filesystem::path SchemaFolder(const std::string& location)
{
    std::filesystem::path path;
    if (!SclSchemaValidator::LocalPathOf(location, path))
        return {};
    // Links and ".." are resolved here as in IsLoadAllowed, so that the two paths can be compared
    // as text. Without links, "/SCL/SCL.XSD" gives "/SCL"; a failure gives an empty folder, with
    // which the loader refuses even the schema itself.
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
    return error ? std::filesystem::path() : canonical.parent_path();
}

// The line of the first entity reference in element content, 0 when there is none. libxml2's schema
// check cannot follow one: it gives up (and loses memory on the way), so the check is not started.
long FirstEntityReference(const xmlDoc* doc)
{
    // Walks the tree in document order along the nodes' links, without recursion, so deep nesting
    // costs no stack. A null document has no root and gives 0.
    const xmlNode* node = xmlDocGetRootElement(doc);
    while (node != nullptr)
    {
        // The line given is that of the enclosing element, raised to at least 1 because 0 means
        // that nothing was found.
        if (node->type == XML_ENTITY_REF_NODE)
            return std::max(1L,
                            static_cast<long>(xmlGetLineNo(node->parent != nullptr ? node->parent : node)));
        if (node->type == XML_ELEMENT_NODE && node->children != nullptr)
        {
            node = node->children;
            continue;
        }
        while (node != nullptr && node->next == nullptr)
        {
            node = node->parent;
            if (node == nullptr || node->type == XML_DOCUMENT_NODE)
                return 0;
        }
        if (node != nullptr)
            node = node->next;
    }
    return 0;
}

// Keeps libxml2's process-wide handlers of the caller and gives them back.
class CHandlerScope
{
public:
    // The old handlers are read in the initialisers, before the body replaces them.
    // xmlLineNumbersDefault(1) switches line numbers on and returns the former setting for the
    // destructor.
    CHandlerScope()
        : m_genericContext(xmlGenericErrorContext), m_generic(xmlGenericError),
          m_structuredContext(xmlStructuredErrorContext), m_structured(xmlStructuredError),
          m_lineNumbers(xmlLineNumbersDefault(1))
    {
        // A structured handler would take the parser's messages from the generic one.
        xmlSetStructuredErrorFunc(nullptr, nullptr);
        xmlSetGenericErrorFunc(nullptr, GenericErrorCallback);
    }
    CHandlerScope(const CHandlerScope&) = delete;
    CHandlerScope& operator=(const CHandlerScope&) = delete;
    ~CHandlerScope()
    {
        xmlSetGenericErrorFunc(m_genericContext, m_generic);
        xmlSetStructuredErrorFunc(m_structuredContext, m_structured);
        xmlLineNumbersDefault(m_lineNumbers);
        // Covers a scope left early, by an exception for instance, while the folder was still set.
        g_allowedRoot.clear();
    }

private:
    void* m_genericContext;
    xmlGenericErrorFunc m_generic;
    void* m_structuredContext;
    xmlStructuredErrorFunc m_structured;
    int m_lineNumbers;
};

struct DocFree
{
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
struct SchemaFree
{
    void operator()(xmlSchema* schema) const { xmlSchemaFree(schema); }
};
struct ParserContextFree
{
    void operator()(xmlSchemaParserCtxt* context) const { xmlSchemaFreeParserCtxt(context); }
};
struct ValidContextFree
{
    void operator()(xmlSchemaValidCtxt* context) const { xmlSchemaFreeValidCtxt(context); }
};

} // namespace

// Keeps references to both strings, so they must outlive the validator.
SclSchemaValidator::SclSchemaValidator(const std::string& text, const std::string& schemaLocation)
    : m_text(text), m_schemaLocation(schemaLocation)
{
    AssertSclThread();
    SetUpLibxml2();
    LoggerEngine& log = LoggerEngine::GetInstance();
    log.PushContext(IEC61850::VC_XML_SYNTAX);
    if (m_text.empty())
        log.LogDebug(200, "%s", {SclCatalogueText(200)});
    g_schemaErrors = false;
}

SclSchemaValidator::~SclSchemaValidator()
{
    Finish();
}

void SclSchemaValidator::Finish()
{
    if (!m_finished)
        LoggerEngine::GetInstance().PopContext();
    m_finished = true;
}

// Tabs become four spaces and a closing newline becomes CR LF, so "ab\n" is stored as "ab\r\n".
void SclSchemaValidator::HandleSyntaxFragment(std::string_view fragment)
{
    std::string text;
    for (const char c : fragment)
    {
        if (c == '\t')
            text += "    ";
        else
            text += c;
    }
    if (text.find('\n') != std::string::npos)
    {
        text.pop_back();
        text += "\r\n";
    }
    g_fragmentText += text;
    if (++g_fragmentCount == 6)
        FlushSyntaxFragments();
}

// Whatever arrives through the generic handler counts as an error, a parser warning too, since
// fragments carry no level.
void SclSchemaValidator::FlushSyntaxFragments()
{
    if (g_fragmentCount == 0)
        return;
    LoggerEngine::GetInstance().LogError(186, "%s", {g_fragmentText});
    g_schemaErrors = true;
    g_fragmentCount = 0;
    g_fragmentText.clear();
}

void SclSchemaValidator::HandleSchemaMessage(int code, int level, std::string_view place,
                                             std::string_view message)
{
    std::string text(message);
    // The namespace has to go first, since the comparison with HEADER_ID_MISSING below expects
    // 'Header' without it.
    for (std::size_t at; (at = text.find(SCL_NAMESPACE)) != std::string::npos;)
        text.erase(at, SCL_NAMESPACE.size());
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    LoggerEngine& log = LoggerEngine::GetInstance();
    const std::string entry = std::string(place) + text;
    // A missing or undeclared attribute is a warning, but the Header must have its id.
    const bool headerId = text.compare(0, HEADER_ID_MISSING.size(), HEADER_ID_MISSING) == 0;
    // Returns without touching the error flag, so a document with only these still passes.
    if (!headerId && (code == XML_ERROR_ATTRIBUTE_NOT_DECLARED || code == XML_ERROR_ATTRIBUTE_MISSING))
    {
        log.LogWarning(1, "%s", {entry});
        return;
    }
    if (level > XML_ERR_WARNING)
    {
        log.LogError(185, "%s", {entry});
        g_schemaErrors = true;
    }
    else
        log.LogWarning(1, "%s", {entry});
}

// Sets path only on success. Plain paths are taken as they stand; only file URIs have their
// percent escapes decoded, so host localhost with path "/SCL/a%20b.xsd" gives "/SCL/a b.xsd".
bool SclSchemaValidator::LocalPathOf(std::string_view url, std::filesystem::path& path)
{
    const std::string text(url);
    const std::size_t colon = text.find(':');
    const std::size_t slash = text.find('/');
    // A colon at index 1 is a drive letter, as in "C:/SCL/SCL.XSD", and one after a slash belongs
    // to the path; neither makes a scheme.
    const bool hasScheme =
        colon != std::string::npos && colon > 1 && (slash == std::string::npos || colon < slash);
    std::string local = text;
    if (hasScheme)
    {
        std::string scheme = text.substr(0, colon);
        for (char& c : scheme)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (scheme != "file")
            return false;
        local = text.substr(colon + 1);
        if (local.compare(0, 2, "//") == 0)
        {
            // file://host/path: only the local host.
            const std::size_t end = local.find('/', 2);
            const std::string host = local.substr(2, end == std::string::npos ? std::string::npos : end - 2);
            if (!host.empty() && host != "localhost")
                return false;
            local = end == std::string::npos ? std::string("/") : local.substr(end);
        }
        std::unique_ptr<char, void (*)(void*)> unescaped(xmlURIUnescapeString(local.c_str(), 0, nullptr),
                                                         [](void* p) { xmlFree(p); });
        if (!unescaped)
            return false;
        local = unescaped.get();
    }
    if (local.empty())
        return false;
    path = local;
    return true;
}

// A path that can't be resolved is refused. Links and ".." are resolved before the comparison, so
// with root "/SCL" the url "/SCL/../x.xsd" becomes "/x.xsd" and is refused.
bool SclSchemaValidator::IsLoadAllowed(std::string_view url, const std::filesystem::path& root)
{
    std::filesystem::path path;
    if (root.empty() || !LocalPathOf(url, path))
        return false;
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
    if (error)
        return false;
    const std::string inside = canonical.string();
    std::string folder = root.string();
    // The closing slash keeps a sibling folder out: "/SCL2/a.xsd" starts with "/SCL" but not with
    // "/SCL/".
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return inside.compare(0, folder.size(), folder) == 0;
}

// Works once per validator: the error flag is reset only in the constructor, and Finish has popped
// the log context by the end. Syntax errors end the check before the schema is even read.
bool SclSchemaValidator::Validate()
{
    AssertSclThread();
    LoggerEngine& log = LoggerEngine::GetInstance();
    CHandlerScope handlers;
    log.LogDebug(205, "%s", {SclCatalogueText(205)});

    std::unique_ptr<xmlDoc, DocFree> doc;
    // xmlReadMemory takes the size as an int, hence the second bound.
    if (m_text.size() > SclXmlDocument::TextLimit() || m_text.size() > static_cast<std::size_t>(INT_MAX))
    {
        log.LogError(186, "  The SCL text of %s bytes is larger than the limit of %s bytes!",
                     {static_cast<unsigned long>(m_text.size()),
                      static_cast<unsigned long>(SclXmlDocument::TextLimit())});
        g_schemaErrors = true;
    }
    else
    {
        g_fragmentCount = 0;
        g_fragmentText.clear();
        // XML_PARSE_RECOVER can return a tree for malformed text, so the error flag and not the
        // tree tells whether parsing succeeded. Entities are not substituted, which leaves in
        // place the reference nodes that FirstEntityReference looks for.
        doc.reset(xmlReadMemory(m_text.data(), static_cast<int>(m_text.size()), nullptr, nullptr,
                                XML_PARSE_RECOVER | XML_PARSE_NONET));
        FlushSyntaxFragments();
        // No tree and no message must still fail, or a null document would go on to the schema
        // stage.
        if (!doc && !g_schemaErrors)
        {
            log.LogError(186, "%s", {SclCatalogueText(120)});
            g_schemaErrors = true;
        }
    }
    if (g_schemaErrors)
    {
        log.LogInfo(301, "%s", {SclCatalogueText(301)});
        Finish();
        return true;
    }

    log.LogDebug(206, "%s", {SclCatalogueText(206)});
    log.SetContext(IEC61850::VC_XML_SCHEMA);
    log.LogDebug(203, "%s", {SclCatalogueText(203)});

    // Must be set before xmlSchemaParse, which fetches the schema and its includes through the
    // entity loader. It is emptied right after, so that validation can load nothing that way.
    g_allowedRoot = SchemaFolder(m_schemaLocation);
    std::unique_ptr<xmlSchema, SchemaFree> schema;
    {
        std::unique_ptr<xmlSchemaParserCtxt, ParserContextFree> parser(
            xmlSchemaNewParserCtxt(m_schemaLocation.c_str()));
        if (parser)
        {
            xmlSchemaSetParserStructuredErrors(parser.get(), SchemaErrorCallback, nullptr);
            schema.reset(xmlSchemaParse(parser.get()));
        }
    }
    g_allowedRoot.clear();
    FlushSyntaxFragments();
    if (!schema)
    {
        log.LogError(185, "  Couldn't read the SCL schema '%s'", {m_schemaLocation});
        g_schemaErrors = true;
    }
    else
    {
        std::unique_ptr<xmlSchemaValidCtxt, ValidContextFree> validation(xmlSchemaNewValidCtxt(schema.get()));
        // Stays -1 when no validation context could be made, which is then reported below as an
        // unfinished check.
        int result = -1;
        const long entityLine = FirstEntityReference(doc.get());
        if (entityLine > 0)
        {
            log.LogError(185, "line %ld: The schema validation cannot follow an entity reference",
                         {entityLine});
            g_schemaErrors = true;
        }
        else if (validation)
        {
            xmlSchemaSetValidStructuredErrors(validation.get(), SchemaErrorCallback, nullptr);
            // A positive result is not taken as a failure by itself: it also arises from the
            // attribute errors that HandleSchemaMessage lowers to warnings. The error flag
            // decides, and only a negative result adds to it.
            result = xmlSchemaValidateDoc(validation.get(), doc.get());
        }
        // Fragments of messages that reached the generic handler on the way.
        FlushSyntaxFragments();
        // libxml2 gave up (an entity reference, for one): that is no pass.
        if (result < 0 && entityLine == 0)
        {
            log.LogError(185, "  The schema validation could not be finished (libxml2 result %d)", {result});
            g_schemaErrors = true;
        }
    }
    if (g_schemaErrors)
        log.LogInfo(301, "%s", {SclCatalogueText(301)});
    else
        log.LogDebug(204, "%s", {SclCatalogueText(204)});
    Finish();
    return g_schemaErrors;
}
