#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ordered_map.h"

namespace platform {

/// An XML element with everything inside it. Comments and processing instructions are not kept.
struct XmlElement {
    /// Elements nested deeper than this are refused by the parser.
    static constexpr int kMaxDepth = 512;

    std::string name;
    OrderedMap<std::string, std::string> attributes;
    std::vector<XmlElement> children;
    std::string text;  ///< The element's own text, without that of its children.
    /// How much of the parent's `text` stands before this element in the document; all of it for an element that
    /// was not read from one.
    size_t textBefore = std::string::npos;

    /// Reads a document and gives its root. A bad one is a fault that gives the line.
    static XmlElement Parse(std::string_view document);
    static std::optional<XmlElement> TryParse(std::string_view document);

    /// Writes this element, one to a line and indented by two spaces, with no line end after the last.
    std::string Dump() const;
    /// `Dump` after an XML declaration for UTF-8.
    std::string DumpDocument() const;

    /// All the text inside this element, its own and its children's, in document order.
    std::string InnerText() const;

    /// An attribute's value, or null.
    const std::string* Attribute(std::string_view attribute) const { return attributes.Find(attribute); }
    /// The first child of that name, or null.
    const XmlElement* Child(std::string_view childName) const;
    std::vector<const XmlElement*> Children(std::string_view childName) const;
    /// The text of the first child of that name.
    std::string ChildTextOr(std::string_view childName, std::string_view fallback) const;

    /// Adds a child. The reference holds until the next one is added.
    XmlElement& AddChild(std::string childName, std::string childText = {});
};

}  // namespace platform
