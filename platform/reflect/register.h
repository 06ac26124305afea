#pragma once

#include <bit>
#include <cstring>
#include <initializer_list>

#include "platform/reflect/any.h"

/// Registers a class, once, at the foot of its own .cpp file and inside its namespace. The base is optional; the body
/// gets a `TypeBuilder` named `type`:
///
///     REGISTER(CrashLamp, Component) { FIELDS(lamp, period); }
///     REGISTER(Score) { type.Storable().Stored("Points", &Score::points); }
///
/// Name the nearest base that is registered itself.
#define REGISTER(...) KALDER_REGISTER(KALDER_JOIN(Register, __LINE__), __VA_ARGS__)

/// Inside `REGISTER`: lists public fields as authored, under their own names.
#define FIELDS(...) type KALDER_FOR_EACH(KALDER_FIELD, __VA_ARGS__)

/// Inside `REGISTER`: lists public member functions that messages can call, under their own names.
#define METHODS(...) type KALDER_FOR_EACH(KALDER_METHOD, __VA_ARGS__)

/// Registers an enumeration with its enumerators, in a .cpp file: `REGISTER_ENUM(Gear, Reverse, Neutral, Drive);`
#define REGISTER_ENUM(Enum, ...) KALDER_REGISTER_ENUM(false, Enum, __VA_ARGS__)

/// The same for an enumeration whose values combine as bits.
#define REGISTER_FLAGS(Enum, ...) KALDER_REGISTER_ENUM(true, Enum, __VA_ARGS__)

/// Makes a container type known before any code has used it, so that a document can name it for an any-value.
#define REGISTER_CONTAINER(...) \
    [[maybe_unused]] static const ::platform::Type& KALDER_JOIN(container, __LINE__) = ::platform::TypeOf<__VA_ARGS__>()

namespace platform {

namespace type_detail {

void AddField(Type& owner, const char* name, const Type& type, std::ptrdiff_t offset, Use use);
void AddProperty(Type& owner, const char* name, const Type& type, Use use, MethodPointer getter, MethodPointer setter,
                 decltype(Member::get) get, decltype(Member::set) set);
void AddMethod(Type& owner, const char* name, MethodPointer pointer, decltype(Method::call) call);
void AddEnumerators(Type& type, std::string_view names, const int64_t* values);

template <class Pointer>
MethodPointer Pack(Pointer pointer) {
    MethodPointer bytes{};
    std::memcpy(bytes.data(), &pointer, sizeof(pointer));
    return bytes;
}

template <class Pointer>
Pointer Unpack(const MethodPointer& bytes) {
    Pointer pointer;
    std::memcpy(&pointer, bytes.data(), sizeof(pointer));
    return pointer;
}

}  // namespace type_detail

/// Describes the class `T` to the registry. Members keep the order in which they are listed.
template <class T>
class TypeBuilder {
public:
    using Class = T;

    explicit TypeBuilder(Type& type) : type_(type) {}

    /// A field that scenes, templates and settings write directly, and that a copy takes over.
    template <class Value, class Owner>
    TypeBuilder& Field(const char* name, Value Owner::*field, Use use = Use::Authored) {
        static_assert(!std::is_function_v<Value>, "A property is listed with its getter and its setter.");
        // On every ABI that we build for, a pointer to a data member is that member's offset.
        const auto offset = std::bit_cast<std::ptrdiff_t>(static_cast<Value T::*>(field));
        type_detail::AddField(type_, name, TypeOf<Value>(), offset, use);
        return *this;
    }

    /// An authored value behind a getter and a setter. The setter runs before the component's `OnCreate`.
    template <class Getter, class Setter>
    TypeBuilder& Property(const char* name, Getter getter, Setter setter, Use use = Use::Authored) {
        const auto set = [](const Member& member, void* owner, const void* value) {
            const auto setter = type_detail::Unpack<Setter>(member.setter);
            (static_cast<T*>(owner)->*setter)(*static_cast<const ValueOf<Getter>*>(value));
        };
        type_detail::AddProperty(type_, name, TypeOf<ValueOf<Getter>>(), use, type_detail::Pack(getter),
                                 type_detail::Pack(setter), &Get<Getter>, set);
        return *this;
    }

    /// A field that documents keep.
    template <class Value, class Owner>
    TypeBuilder& Stored(const char* name, Value Owner::*field) {
        return Field(name, field, Use::Stored);
    }

    /// A property that documents keep; reading one calls the setter.
    template <class Getter, class Setter>
    TypeBuilder& Stored(const char* name, Getter getter, Setter setter) {
        return Property(name, getter, setter, Use::Stored);
    }

    /// A read-only value that play scripts can look at by name.
    template <class Getter>
    TypeBuilder& Probe(const char* name, Getter getter) {
        type_detail::AddProperty(type_, name, TypeOf<ValueOf<Getter>>(), Use::None, type_detail::Pack(getter), {},
                                 &Get<Getter>, nullptr);
        return *this;
    }

    /// A member function that messages can call.
    template <class Result, class Owner, class... Params>
    TypeBuilder& Method(const char* name, Result (Owner::*method)(Params...)) {
        static_assert(sizeof...(Params) <= 1, "A message carries at most one argument.");
        const auto call = [](const platform::Method& self, void* owner, [[maybe_unused]] const Any& argument) {
            const auto pointer = type_detail::Unpack<Result (Owner::*)(Params...)>(self.pointer);
            (static_cast<T*>(owner)->*pointer)(Unbox<std::remove_cvref_t<Params>>(argument)...);
        };
        type_detail::AddMethod(type_, name, type_detail::Pack(method), call);
        return *this;
    }

    /// Gives the class another qualified name than the one that its namespace and C++ name make.
    TypeBuilder& Named(const char* qualifiedName) {
        type_.name = qualifiedName;
        type_.shortName = type_.name.substr(type_.name.find_last_of(".+") + 1);
        return *this;
    }

    /// Lets documents create the class.
    TypeBuilder& Storable() {
        type_.isStorable = true;
        type_.sharedType = &TypeOf<std::shared_ptr<T>>();
        return *this;
    }

    /// The class has no identity: two with equal members are the same.
    TypeBuilder& ByValue() {
        type_.isValue = true;
        return *this;
    }

    /// The class compares by its own `operator==`.
    TypeBuilder& Equality() {
        type_.equals = [](const void* a, const void* b) {
            return *static_cast<const T*>(a) == *static_cast<const T*>(b);
        };
        return *this;
    }

    /// Among components that become active together, these (and derived classes) are created and enabled before the
    /// others. For the engine's own components, which game code uses in its `OnCreate`.
    TypeBuilder& CreatedFirst() {
        type_.isCreatedFirst = true;
        return *this;
    }

    /// Lets authors write the value in a short form, such as [1, 2, 3]. `Read` answers false for JSON that is not in
    /// that form, which is then read member by member.
    template <bool (*Read)(T&, const Json&)>
    TypeBuilder& ShortForm() {
        type_.fromJson = [](void* value, const Json& json) { return Read(*static_cast<T*>(value), json); };
        return *this;
    }

    /// How `Resources` loads an asset that is not a JSON file. `load` answers null when there is none at the path.
    TypeBuilder& Loader(std::shared_ptr<T> (*load)(const std::string& path)) {
        type_.loader = reinterpret_cast<void (*)()>(load);
        type_.load = [](const Type& type, const std::string& path) -> std::shared_ptr<void> {
            return reinterpret_cast<std::shared_ptr<T> (*)(const std::string&)>(type.loader)(path);
        };
        return *this;
    }

private:
    template <class Getter>
    using ValueOf = std::remove_cvref_t<std::invoke_result_t<Getter, T&>>;

    template <class Getter>
    static Any Get(const Member& member, void* owner) {
        const ValueOf<Getter>& value = (static_cast<T*>(owner)->*type_detail::Unpack<Getter>(member.getter))();
        return Any::Box(*member.type, &value);
    }

    template <class Param>
    static Param Unbox(const Any& argument) {
        if constexpr (std::is_same_v<Param, Any>) {
            return argument;
        } else {
            return argument.As<std::conditional_t<std::is_same_v<Param, std::string_view>, std::string, Param>>();
        }
    }

    Type& type_;
};

namespace type_detail {

template <class T, class Base = void>
struct Registration {
    using Builder = TypeBuilder<T>;

    explicit Registration(void (*describe)(Builder&)) {
        Type& type = Registry::Slot(typeid(T));
        SetLifetime<T>(type);
        if constexpr (std::is_convertible_v<T*, Asset*>) {
            type.isAsset = true;
            type.toAsset = [](void* object) -> Asset* { return static_cast<T*>(object); };
        }
        if constexpr (!std::is_void_v<Base>) {
            type.base = &TypeOf<Base>();
            type.toBase = [](void* object) -> void* { return static_cast<Base*>(static_cast<T*>(object)); };
        }
        Builder builder(type);
        describe(builder);
        Registry::Publish(type);
    }
};

template <class E, size_t Size>
bool RegisterEnum(bool isFlags, std::string_view names, const E (&values)[Size]) {
    Type& type = Registry::Slot(typeid(E));
    SetLifetime<E>(type);
    type.isFlags = isFlags;
    type.toNumber = [](const void* value) { return static_cast<int64_t>(*static_cast<const E*>(value)); };
    type.fromNumber = [](void* value, int64_t number) { *static_cast<E*>(value) = static_cast<E>(number); };
    int64_t numbers[Size];
    for (size_t i = 0; i < Size; ++i) numbers[i] = static_cast<int64_t>(values[i]);
    AddEnumerators(type, names, numbers);
    return true;
}

}  // namespace type_detail
}  // namespace platform

// clang-format off
#define KALDER_JOIN(a, b) KALDER_JOIN_NOW(a, b)
#define KALDER_JOIN_NOW(a, b) a##b

#define KALDER_REGISTER(function, ...)                                                                      \
    static void function(::platform::type_detail::Registration<__VA_ARGS__>::Builder&);                     \
    static const ::platform::type_detail::Registration<__VA_ARGS__> KALDER_JOIN(function, Done)(&function); \
    static void function([[maybe_unused]] ::platform::type_detail::Registration<__VA_ARGS__>::Builder& type)

#define KALDER_REGISTER_ENUM(isFlags, Enum, ...)                                                  \
    [[maybe_unused]] static const bool KALDER_JOIN(enumeration, __LINE__) = [] {                  \
        using enum Enum;                                                                          \
        return ::platform::type_detail::RegisterEnum<Enum>(isFlags, #__VA_ARGS__, {__VA_ARGS__}); \
    }()

#define KALDER_FIELD(name) .Field(#name, &std::remove_reference_t<decltype(type)>::Class::name)
#define KALDER_METHOD(name) .Method(#name, &std::remove_reference_t<decltype(type)>::Class::name)

// Applies a macro to each of up to 80 arguments: every rescan lets the recursion take one more step.
#define KALDER_FOR_EACH(macro, ...) KALDER_RESCAN(KALDER_EACH(macro, __VA_ARGS__))
#define KALDER_EACH(macro, first, ...) macro(first) __VA_OPT__(KALDER_EACH_AGAIN KALDER_PARENS(macro, __VA_ARGS__))
#define KALDER_EACH_AGAIN() KALDER_EACH
#define KALDER_PARENS ()
#define KALDER_RESCAN(...) KALDER_RESCAN_16(KALDER_RESCAN_16(KALDER_RESCAN_16(KALDER_RESCAN_16(__VA_ARGS__))))
#define KALDER_RESCAN_16(...) KALDER_RESCAN_4(KALDER_RESCAN_4(KALDER_RESCAN_4(KALDER_RESCAN_4(__VA_ARGS__))))
#define KALDER_RESCAN_4(...) KALDER_RESCAN_1(KALDER_RESCAN_1(KALDER_RESCAN_1(KALDER_RESCAN_1(__VA_ARGS__))))
#define KALDER_RESCAN_1(...) __VA_ARGS__
// clang-format on
