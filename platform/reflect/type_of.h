#pragma once

#include <deque>
#include <optional>

#include "platform/core/ordered_map.h"
#include "platform/core/ref.h"
#include "platform/reflect/type.h"

namespace platform {

/// A list that documents store as an array. In every other way it is a `std::vector`.
template <class T>
struct Array : std::vector<T> {
    using std::vector<T>::vector;
    Array(std::vector<T> items) : std::vector<T>(std::move(items)) {}
};

/// A vector of flags packs them into bits, which the registry cannot point at.
template <>
struct Array<bool> : std::deque<bool> {
    using std::deque<bool>::deque;
};

/// An array of two or more dimensions, as one list in which the last index counts fastest.
template <class T>
struct MultiArray : Array<T> {
    std::vector<ArrayDimension> dimensions;
};

template <class T>
const Type& TypeOf();

/// An object together with its most derived class.
template <class T>
Instance InstanceOf(T& object) {
    using Plain = std::remove_const_t<T>;
    Plain* pointer = const_cast<Plain*>(&object);
    if constexpr (std::is_polymorphic_v<T>) {
        return {dynamic_cast<void*>(pointer), &Registry::Slot(typeid(object))};
    } else {
        return {pointer, &TypeOf<Plain>()};
    }
}

namespace type_detail {

template <class T>
void SetLifetime(Type& type) {
    if constexpr (std::is_default_constructible_v<T>) {
        type.create = []() -> void* { return new T(); };
        type.destroy = [](void* value) { std::default_delete<T>()(static_cast<T*>(value)); };
    }
    if constexpr (!std::is_base_of_v<Referable, T> && std::is_copy_assignable_v<T>) {
        type.assign = [](void* to, const void* from) { *static_cast<T*>(to) = *static_cast<const T*>(from); };
    }
}

template <class T>
Type& Begin(Kind kind, const Type& element) {
    Type& type = Registry::Slot(typeid(T));
    type.kind = kind;
    type.element = &element;
    type.isRegistered = true;
    SetLifetime<T>(type);
    return type;
}

template <class List>
Type& DescribeList(Kind kind) {
    using Item = typename List::value_type;
    static_assert(!std::is_same_v<List, std::vector<bool>>, "A vector of bool has no items to point at: use Array.");
    Type& type = Begin<List>(kind, TypeOf<Item>());
    type.container.size = [](const void* list) { return static_cast<const List*>(list)->size(); };
    type.container.item = [](void* list, size_t index) -> void* { return &(*static_cast<List*>(list))[index]; };
    type.container.resize = [](void* list, size_t size) {
        if constexpr (requires(List & items) { items.resize(0); }) static_cast<List*>(list)->resize(size);
        static_cast<void>(list), static_cast<void>(size);
    };
    return type;
}

/// Simple types, classes and enumerations are described where they are registered.
template <class T>
Type& Describe(T*) {
    return Registry::Slot(typeid(T));
}

inline Type& Describe(std::vector<uint8_t>*) { return Registry::Slot(typeid(std::vector<uint8_t>)); }

template <class T>
Type& Describe(std::vector<T>*) {
    return DescribeList<std::vector<T>>(Kind::List);
}

template <class T>
Type& Describe(Array<T>*) {
    return DescribeList<Array<T>>(Kind::Array);
}

template <class T>
Type& Describe(MultiArray<T>*) {
    Type& type = DescribeList<MultiArray<T>>(Kind::Array);
    type.container.dimensions = [](void* array) -> auto& { return static_cast<MultiArray<T>*>(array)->dimensions; };
    return type;
}

template <class T, size_t Size>
Type& Describe(std::array<T, Size>*) {
    return DescribeList<std::array<T, Size>>(Kind::Array);
}

template <class T>
Type& Describe(std::optional<T>*) {
    using Optional = std::optional<T>;
    Type& type = Begin<Optional>(Kind::Optional, TypeOf<T>());
    type.container.size = [](const void* slot) -> size_t { return static_cast<const Optional*>(slot)->has_value(); };
    type.container.item = [](void* slot, size_t) -> void* { return &**static_cast<Optional*>(slot); };
    type.container.resize = [](void* slot, size_t size) {
        Optional& optional = *static_cast<Optional*>(slot);
        if (size == 0) optional.reset();
        if (size > 0 && !optional) optional = T();
    };
    return type;
}

template <class K, class V>
Type& Describe(OrderedMap<K, V>*) {
    using Map = OrderedMap<K, V>;
    Type& type = Begin<Map>(Kind::Map, TypeOf<V>());
    type.key = &TypeOf<K>();
    type.container.size = [](const void* map) -> size_t { return static_cast<const Map*>(map)->size(); };
    type.container.item = [](void* map, size_t i) -> void* { return &(static_cast<Map*>(map)->begin() + i)->second; };
    type.container.resize = [](void* map, size_t) { static_cast<Map*>(map)->clear(); };
    type.container.key = [](const void* map, size_t i) -> const void* {
        return &(static_cast<const Map*>(map)->begin() + i)->first;
    };
    type.container.insert = [](void* map, const void* key) -> void* {
        return &(*static_cast<Map*>(map))[*static_cast<const K*>(key)];
    };
    return type;
}

template <class T>
Type& Describe(std::shared_ptr<T>*) {
    using Pointer = std::shared_ptr<T>;
    using Plain = std::remove_const_t<T>;
    Type& type = Begin<Pointer>(Kind::Shared, TypeOf<Plain>());
    type.shared.get = [](const void* slot) {
        const Pointer& pointer = *static_cast<const Pointer*>(slot);
        return pointer ? InstanceOf(*pointer) : Instance{};
    };
    type.shared.share = [](const void* slot) -> std::shared_ptr<void> {
        return std::const_pointer_cast<Plain>(*static_cast<const Pointer*>(slot));
    };
    type.shared.set = [](void* slot, std::shared_ptr<void> target) {
        *static_cast<Pointer*>(slot) = std::static_pointer_cast<T>(std::move(target));
    };
    return type;
}

template <class T>
Type& Describe(Ref<T>*) {
    Type& type = Begin<Ref<T>>(Kind::Ref, TypeOf<T>());
    type.ref.get = [](const void* slot) {
        return const_cast<Referable*>(AsReferable(static_cast<const Ref<T>*>(slot)->Get()));
    };
    type.ref.set = [](void* slot, Referable* target) {
        T* typed = dynamic_cast<T*>(target);
        *static_cast<Ref<T>*>(slot) = typed;
        return typed != nullptr;
    };
    return type;
}

}  // namespace type_detail

/// The run-time information on `T`.
template <class T>
const Type& TypeOf() {
    static const Type& type = type_detail::Describe(static_cast<T*>(nullptr));
    return type;
}

/// The name of an enumerator listed by `REGISTER_ENUM`; an undefined value gives its number.
template <class E>
std::string EnumName(E value) {
    return TypeOf<E>().EnumText(static_cast<int64_t>(value));
}

/// The enumerator with a name, or the value written as a number.
template <class E>
std::optional<E> TryParseEnum(std::string_view text, bool ignoreCase = false) {
    int64_t value = 0;
    if (!TypeOf<E>().TryParseEnum(text, value, ignoreCase)) return std::nullopt;
    return static_cast<E>(value);
}

/// All the enumerators, in the order they were registered.
template <class E>
std::vector<E> EnumValues() {
    std::vector<E> values;
    for (const Enumerator& enumerator : TypeOf<E>().enumerators) values.push_back(static_cast<E>(enumerator.value));
    return values;
}

}  // namespace platform
