#pragma once

#include "platform/core/simple_values.h"
#include "platform/engine.h"

/// The inside of the serializer. An object graph is described as a tree of elements, which each form encodes in its own
/// way; reading goes back through the same tree. Whatever goes wrong here is a fault.
namespace game::document {

/// Deeper documents are neither written nor read.
inline constexpr int kMaxDepth = 128;
inline constexpr std::string_view kRootName = "Root";
/// The one property of a list. It is written as the number of items, and never trusted.
inline constexpr std::string_view kCapacityName = "Capacity";

enum class ElementKind { Null, Simple, Reference, Complex, Collection, Dictionary, SingleArray, MultiArray };

struct Element {
    ElementKind kind = ElementKind::Null;
    int id = 0;                  ///< Above 0 on a target that is shared, and on the references to it.
    std::string name;            ///< Empty for an item.
    const Type* type = nullptr;  ///< The value's own type; null for `Null` and `Reference`.
    bool carriesType = false;    ///< For writing: the type is not the one that the element's place declares.
    Any value;                   ///< Of a simple element, unless it is absent.
    std::vector<Element> properties;
    std::vector<Element> items;              ///< A dictionary's keys and values take turns.
    std::vector<ArrayDimension> dimensions;  ///< Of a multi array.
    std::vector<int> indexes;                ///< Of an item of a multi array.
};

Element DescribeGraph(Instance root);
/// Builds the tree's objects into the `type` that `value` points to.
void BuildGraph(const Element& root, const Type& type, void* value);

Bytes WriteBinary(const Element& root);
Element ReadBinary(ByteView document);
Bytes WriteXml(const Element& root);
Element ReadXml(ByteView document);

/// What a place declared as `type` expects: documents see through shared pointers and optionals. Null stays null.
const Type* Expected(const Type* type);
/// The kind of element that holds a value of the type.
ElementKind KindOf(const Type& type);
/// The stored member of that name, or null.
const Member* FindStoredMember(const Type& owner, std::string_view name);
/// What a property of `owner` expects; null when it has none of that name.
const Type* ExpectedOfProperty(const Type& owner, std::string_view name);
/// Gives an element that is being read its type, which must be known and must fit its kind.
void SetType(Element& element, const Type* type);
void CheckDepth(int depth);

/// The name by which documents know a type; empty for none.
std::string TypeName(const Type* type);
/// The type that `TypeName` gives this name; null for the empty name.
const Type* ResolveType(std::string_view name);

}  // namespace game::document
