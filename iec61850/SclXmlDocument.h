#pragma once

// An SCL document (SCD, ICD, IID, CID, the versioned master ICD container, the private extension
// document) as the SCL library reads and changes it: one tree of the XML kit, a stack of selected
// elements whose top is the current node, and one sticky error. The first failure stores a code
// and a text; from then on every operation does nothing and reports failure, so a caller runs a
// sequence of operations and looks at the error once at the end.
//
// Paths are element names joined by "/": a leading "/" starts at the document, ".." steps to the
// parent, "." stays. A relative path without ".." looks only inside the current element.

#include "platform/XmlKit.h"

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class SclXmlDocument
{
public:
    // The code of an error that has a text of its own but no catalogue text (a second parse, an
    // element out of its context, an ExtRef's structure).
    static constexpr int TEXT_ERROR_CODE = 161;
    // The size above which an SCL text is refused.
    static constexpr std::size_t DEFAULT_TEXT_LIMIT = std::size_t(256) << 20;
    static void SetTextLimit(std::size_t bytes);
    static std::size_t TextLimit();

    SclXmlDocument() = default;
    SclXmlDocument(const SclXmlDocument&) = delete;
    SclXmlDocument& operator=(const SclXmlDocument&) = delete;

    // Parses the text once; a second call is an error that leaves the first tree in use.
    bool ParseTree(std::string_view text);

    bool Select(std::string_view path, bool required);
    // The first element at the path, or among its following siblings of the same name, whose
    // attribute has the value. A miss pushes nothing.
    bool SelectWhere(std::string_view path, std::string_view attribute, std::string_view value,
                     bool required);
    bool Pop();
    void Push(pug::xml_node node);
    // The current element, or the root when nothing is selected.
    pug::xml_node Current() const;
    pug::xml_node Root() const { return m_root; }
    std::size_t Depth() const { return m_stack.size(); }

    std::string CurrentName() const;
    std::string RootName() const;
    bool GetAttribute(std::string_view name, std::string& value, bool required);
    bool GetAttributeInt(std::string_view name, int& value, bool required);
    // The text of the current element; a missing text is an error.
    std::string GetText();
    bool GetTextUInt(unsigned& value);
    bool RemoveAttribute(std::string_view name);
    // On the current element when it is named element: adds the attribute unless it is there.
    bool EnsureAttribute(std::string_view element, std::string_view attribute, std::string_view value);
    bool HasChild(std::string_view name) const;
    // Keeps of the children named element of the element at path (the current one when empty)
    // those whose attribute has the value, removing the others (all of them for an empty attribute
    // name); the number kept.
    int KeepChildren(std::string_view path, std::string_view element, std::string_view attribute,
                     std::string_view value);
    int KeepChildrenInSet(std::string_view path, std::string_view element, std::string_view attribute,
                          const std::set<std::string>& values);

    // The root element or the current node serialised; empty while the document holds an error.
    std::string DocumentText() const;
    std::string CurrentNodeText() const;

    bool HasError() const { return !m_errorText.empty(); }
    const std::string& GetErrorText() const { return m_errorText; }
    int GetErrorCode() const { return m_errorCode; }
    // Stores the first error; later ones are dropped.
    void SetError(int code, std::string text);
    void SetErrorText(std::string text) { SetError(TEXT_ERROR_CODE, std::move(text)); }

    static pug::xml_node AppendElement(pug::xml_node parent, std::string_view name);
    static void SetAttributeInt(pug::xml_node node, std::string_view name, long value);

private:
    pug::xml_node Find(std::string_view path) const;
    int Keep(std::string_view element, std::string_view attribute, const std::set<std::string>* values,
             std::string_view value);

    std::string m_text;
    std::string m_errorText;
    int m_errorCode = 0;
    pug::xml_document m_document;
    pug::xml_node m_root;
    // The selected elements; empty means the root is the starting point.
    std::vector<pug::xml_node> m_stack;
};
