/*
 * Links the registry's types to the elements and names that documents use. Writing turns a type
 * into a kind of element and a name; reading turns the name back into a type and checks that it
 * fits the element's layout. A lookup spells out the name of each candidate with the same code
 * that writes names, so both directions follow one spelling. Nothing is kept between calls.
 */
#include "game/foundation/storage/document_tree.h"

namespace game::document {
namespace {

// Ends the name of a whole type and of each type argument inside it. ResolveType refuses a name
// without this ending, so changing it would make the type names in stored documents unreadable.
constexpr std::string_view kAssembly = ", KalderDrive, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

std::string BareName(const Type& type);

/// What stands between an array's square brackets: "*" for a multi array, the length for one of fixed length.
std::string ArrayShape(const Type& type) {
    if (type.container.dimensions) return "*";
    // A default-made array shows its length: one fixed at 3 already has 3 items and is named
    // "X[3]", while one that can grow has none and is named "X[]".
    const size_t fixedLength = type.container.size(Any::Box(type).Data());
    return fixedLength > 0 ? std::to_string(fixedLength) : "";
}

std::string Argument(const Type& type) { return fmt::format("[{}{}]", BareName(type), kAssembly); }

/// No two types have the same name, so a container in an any-value comes back as exactly what it was.
std::string BareName(const Type& type) {
    switch (type.kind) {
        case Kind::List: return fmt::format("platform.List`1[{}]", Argument(*type.element));
        case Kind::Map: return fmt::format("platform.Map`2[{},{}]", Argument(*type.key), Argument(*type.element));
        case Kind::Array: return fmt::format("{}[{}]", BareName(*type.element), ArrayShape(type));
        case Kind::Shared: return BareName(*type.element) + "&";
        case Kind::Optional: return BareName(*type.element) + "?";
        default: return type.name;
    }
}

/// Whether the type, and each that it is made of, has a name.
bool IsNameable(const Type& type) {
    if (!type.isRegistered || type.kind == Kind::Ref) return false;
    return (!type.element || IsNameable(*type.element)) && (!type.key || IsNameable(*type.key));
}

const Type* FindByBareName(std::string_view name) {
    const bool isContainer = name.ends_with(']');
    for (const Type* type : Registry::All()) {
        // A pointer or optional also has an element, but its name ends in "&" or "?", so it is
        // passed over here. It can be named inside a container, but not as the type of a value
        // itself.
        if (isContainer != (type->element != nullptr) || !IsNameable(*type)) continue;
        if (isContainer ? BareName(*type) == name : type->name == name) return type;
    }
    return nullptr;
}

}  // namespace

const Type* Expected(const Type* type) {
    while (type && (type->kind == Kind::Shared || type->kind == Kind::Optional)) type = type->element;
    return type;
}

ElementKind KindOf(const Type& type) {
    switch (type.kind) {
        case Kind::Class: return ElementKind::Complex;
        case Kind::List: return ElementKind::Collection;
        case Kind::Map: return ElementKind::Dictionary;
        case Kind::Array: return type.container.dimensions ? ElementKind::MultiArray : ElementKind::SingleArray;
        case Kind::Shared:
        case Kind::Optional:
        case Kind::Any:
        case Kind::Ref: Fail("no value in a document has the type {}", type.Describe());
        default: return ElementKind::Simple;
    }
}

const Member* FindStoredMember(const Type& owner, std::string_view name) {
    for (const Member* member : owner.Members()) {
        if (member->name == name && member->IsFor(Use::Stored)) return member;
    }
    return nullptr;
}

const Type* ExpectedOfProperty(const Type& owner, std::string_view name) {
    // The capacity is no member of the list, so its type has to be given before the members are
    // searched.
    if (owner.kind == Kind::List && name == kCapacityName) return &TypeOf<int>();
    const Member* member = FindStoredMember(owner, name);
    return member ? Expected(member->type) : nullptr;
}

void SetType(Element& element, const Type* type) {
    if (!type) Fail("the type of '{:.100}' cannot be known", element.name);
    // Builders choose their steps by the kind and then use the type's functions for it, so the two
    // must agree before the type is set.
    if (KindOf(*type) != element.kind) Fail("'{:.100}' is not laid out as a {}", element.name, type->Describe());
    element.type = type;
}

void CheckDepth(int depth) {
    if (depth > kMaxDepth) Fail("it is nested more than {} deep", kMaxDepth);
}

std::string TypeName(const Type* type) {
    if (!type) return {};
    if (!IsNameable(*type)) Fail("the type {} is not registered", type->Describe());
    return BareName(*type).append(kAssembly);
}

const Type* ResolveType(std::string_view name) {
    if (name.empty()) return nullptr;
    const Type* type =
        name.ends_with(kAssembly) ? FindByBareName(name.substr(0, name.size() - kAssembly.size())) : nullptr;
    if (!type) Fail("there is no type '{:.200}'", name);
    return type;
}

}  // namespace game::document
