#pragma once

// An element of an SCL document that a record of the library stands for, and whether the record
// could be built from it.

#include "platform/XmlKit.h"

class SclNode
{
public:
    SclNode() = default;
    explicit SclNode(pug::xml_node element) : m_element(element), m_valid(true) {}
    virtual ~SclNode() = default;

    pug::xml_node Element() const { return m_element; }
    bool IsValid() const { return m_valid; }
    void SetValid(bool valid) { m_valid = valid; }
    // The element's position among its parent's children counted from the end (the number of
    // children minus its index), which stays right while earlier siblings are removed.
    int Position() const;
    // Removes the element with its subtree from the document; the record is then invalid.
    void RemoveElement();

protected:
    pug::xml_node m_element;
    bool m_valid = false;
};
