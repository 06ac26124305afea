/*
 * Stateless helpers, grouped by the kind of value they take. The queue calls work on a list from
 * its front, and taking an element goes through the same emptiness check as looking at it. The
 * others are thin wrappers over the platform's text and XML functions.
 */
#pragma once

#include <optional>

#include "platform/core/fault.h"
#include "platform/core/text.h"
#include "platform/core/type_name.h"
#include "platform/core/xml.h"
#include "platform/engine.h"

namespace sdk::YarvoExtension {

/// A list used as a queue: first in, first out. Taking from an empty one is a fault that names the element type.
struct ListExtensions {
    template <class List, class T>
    static void Enqueue(List& list, T&& item) {
        list.push_back(std::forward<T>(item));
    }
    template <class List>
    static typename List::value_type Dequeue(List& list) {
        // The element is moved out before the erase, which destroys the slot that the reference
        // from `Peek` points to.
        typename List::value_type first = std::move(Peek(list));
        // On a vector this shifts all later elements down, so the cost grows with the queue.
        list.erase(list.begin());
        return first;
    }
    template <class List>
    static typename List::value_type& Peek(List& list) {
        if (list.empty()) Fail("The Queue<{}> is empty.", TypeName(typeid(typename List::value_type)));
        return list.front();
    }
};

struct ArrayExtensions {
    /// "[1,2,3]", or "null" for no array.
    template <class T>
    static std::string ToDetailedString(const std::vector<T>* array) {
        // Only a null pointer gives "null"; an empty array gives "[]".
        return array ? "[" + Join(*array, ",") + "]" : "null";
    }
};

struct StringExtensions {
    static std::vector<std::string> SplitWithoutEmpty(std::string_view text, char separator) {
        // "a,,b" cut at ',' gives "a" and "b", where `Split` gives "a", "" and "b".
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
