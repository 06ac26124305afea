#pragma once

#include <optional>

#include "platform/core/text.h"
#include "platform/core/xml.h"
#include "platform/engine.h"

namespace sdk::YarvoExtension {

struct ArrayExtensions {
    /// "[1,2,3]", or "null" for no array.
    template <class T>
    static std::string ToDetailedString(const std::vector<T>* array) {
        return array ? "[" + Join(*array, ",") + "]" : "null";
    }
};

struct StringExtensions {
    static std::vector<std::string> SplitWithoutEmpty(std::string_view text, char separator) {
        return platform::Split(text, separator, EmptyParts::Drop);
    }
    static std::vector<std::string> Split(std::string_view text, std::string_view separator) {
        return platform::Split(text, separator, EmptyParts::Keep);
    }
};

struct XmlExtensions {
    static bool HasAttribute(const XmlElement& node, std::string_view atr) { return node.Attribute(atr) != nullptr; }
    static const std::string* GetAttribute(const XmlElement& node, std::string_view atr) { return node.Attribute(atr); }
    static const XmlElement* GetChild(const XmlElement& node, std::string_view child) { return node.Child(child); }
    static std::vector<const XmlElement*> GetChildsWithName(const XmlElement& node, std::string_view child) {
        return node.Children(child);
    }
};

}  // namespace sdk::YarvoExtension
