/*
 * Reads XML into a tree of XmlElement and writes it out again, with pugixml doing the parsing and
 * printing. Parse copies the pugixml tree through FromNode, and Dump builds one through AppendTo,
 * so that tree lives only as long as the call. An element's text is kept apart from its children;
 * textBefore remembers where each parsed child stood in it, which InnerText uses to put them back
 * together.
 */
#include "platform/core/xml.h"

#include <algorithm>

#include <pugixml.hpp>

namespace platform {
namespace {

XmlElement FromNode(pugi::xml_node node, int depth) {
    // The limit bounds this function's own recursion, which deep nesting could otherwise drive
    // until the stack runs out.
    if (depth > XmlElement::kMaxDepth) Fail("bad XML: nested more than {} deep", XmlElement::kMaxDepth);
    XmlElement element{node.name()};
    for (const pugi::xml_attribute attribute : node.attributes()) {
        element.attributes.Set(attribute.name(), attribute.value());
    }
    for (const pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_element) {
            element.children.push_back(FromNode(child, depth + 1));
            // With "x", a child and "y" in a row, the text ends as "xy" and the child gets 1.
            element.children.back().textBefore = element.text.size();
        } else {
            element.text += child.value();
        }
    }
    return element;
}

void AppendTo(pugi::xml_node parent, const XmlElement& element) {
    pugi::xml_node node = parent.append_child(element.name.c_str());
    for (const auto& [name, value] : element.attributes) node.append_attribute(name.c_str()).set_value(value.c_str());
    // Setting an empty text would still add a text node, and an element without children would no
    // longer be written as a self-closing tag.
    if (!element.text.empty()) node.text().set(element.text.c_str());
    for (const XmlElement& child : element.children) AppendTo(node, child);
}

struct TextWriter : pugi::xml_writer {
    std::string text;

    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

}  // namespace

XmlElement XmlElement::Parse(std::string_view document) {
    pugi::xml_document tree;
    const pugi::xml_parse_result result =
        tree.load_buffer(document.data(), document.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!result) {
        Fail("bad XML at line {}: {}", std::ranges::count(document.substr(0, result.offset), '\n') + 1,
             result.description());
    }
    return FromNode(tree.document_element(), 1);
}

std::optional<XmlElement> XmlElement::TryParse(std::string_view document) {
    try {
        return Parse(document);
    } catch (const Fault&) {
        return std::nullopt;
    }
}

std::string XmlElement::Dump() const {
    pugi::xml_document tree;
    AppendTo(tree, *this);
    TextWriter writer;
    tree.save(writer, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    if (writer.text.ends_with('\n')) writer.text.pop_back();
    // A member is not moved from by itself on return, so std::move saves a copy.
    return std::move(writer.text);
}

std::string XmlElement::DumpDocument() const { return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" + Dump(); }

// Gives the first match. The pointer leads into this element's own children, so it must not
// outlive the element.
const XmlElement* XmlElement::Child(std::string_view childName) const {
    const auto found = std::ranges::find(children, childName, &XmlElement::name);
    return found == children.end() ? nullptr : &*found;
}

std::vector<const XmlElement*> XmlElement::Children(std::string_view childName) const {
    std::vector<const XmlElement*> found;
    for (const XmlElement& child : children) {
        if (child.name == childName) found.push_back(&child);
    }
    return found;
}

std::string XmlElement::ChildTextOr(std::string_view childName, std::string_view fallback) const {
    // The fallback is for an absent child; one that is there but empty gives an empty text.
    const XmlElement* child = Child(childName);
    return child ? child->text : std::string(fallback);
}

std::string XmlElement::InnerText() const {
    std::string inner;
    size_t used = 0;
    for (const XmlElement& child : children) {
        // The clamp keeps the range valid even if the text was changed after parsing: `at` never
        // falls behind `used` or past the end.
        const size_t at = std::clamp(child.textBefore, used, text.size());
        inner.append(text, used, at - used);
        used = at;
        inner += child.InnerText();
    }
    return inner.append(text, used);
}

XmlElement& XmlElement::AddChild(std::string childName, std::string childText) {
    return children.emplace_back(XmlElement{.name = std::move(childName), .text = std::move(childText)});
}

}  // namespace platform
