#pragma once

// The "MetaData" entry of a zip container: an XML document whose element carries the container's
// syntax version, its writer and time, companion names and the digest over the other entries,
// protected by a checksum comment as its last node. The kinds of container differ only in the
// constants of dt_metadata_kind; each kind is a small class on top of this one.

#include "platform/XmlKit.h"

#include <cstddef>
#include <string>
#include <string_view>

struct dt_metadata_kind
{
    const char* className;     // for log lines
    const char* writtenSyntax; // versionSyntax that Init writes
    const char* minimumSyntax; // accepted range, read the way atoi reads
    const char* maximumSyntax;
    const char* syntaxPrefix;    // start of the unsupported-syntax message
    std::size_t tail;            // bytes after the digested span
    std::size_t elementPosition; // top-level position of the element; the comment follows it
    bool settersUpdateChecksum;  // the name setters renew the comment (else only SetChecksumContainerData)
    bool logExceptions;
};

class CContainerMetaData
{
public:
    CContainerMetaData(const CContainerMetaData&) = delete;
    CContainerMetaData& operator=(const CContainerMetaData&) = delete;
    virtual ~CContainerMetaData() = default;

    bool SetAttributeValue(std::string_view name, std::string_view value);
    // True exactly when the value is not empty; an attribute with an empty value counts as absent.
    bool GetAttributeValue(std::string_view name, std::string& value) const;

    bool SetNameSLVP(std::string_view value);
    bool SetNameAccessControlConfig(std::string_view value);
    bool SetChecksumContainerData(std::string_view value);
    void SetGeneratorAndCreated(std::string_view generator, std::string_view created);
    bool GetNameSLVP(std::string& value) const { return GetAttributeValue("nameSLVP", value); }
    bool GetNameAccessControlConfig(std::string& value) const
    {
        return GetAttributeValue("nameAccessControlConfig", value);
    }

    void UpdateChecksum();
    // The stored text of the whole document; false when there is none.
    bool ToText(std::string& text) const;

    const std::string& GetErrorText() const { return m_ErrorText; }
    const std::string& GetRawText() const { return m_RawText; }

protected:
    explicit CContainerMetaData(const dt_metadata_kind& kind) : m_Kind(kind) {}

    // A new document: declaration, element, versionSyntax.
    void BuildNew();
    // Parses text and checks its checksum comment; the element is then the node at the kind's position.
    bool VerifyDocument(std::string_view text);
    // versionSyntax present (else missingText, or the error text untouched when missingText is null)
    // and in the kind's range (else the syntax message).
    bool CheckVersionSyntax(const char* missingText);
    void SetError(std::string text) { m_ErrorText = std::move(text); }
    pug::xml_node Element() const { return m_Element; }

private:
    const dt_metadata_kind& m_Kind;
    pug::xml_document m_Document;
    bool m_HasDocument = false;
    pug::xml_node m_Element;
    std::string m_ErrorText;
    std::string m_RawText;
};
