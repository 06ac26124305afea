#pragma once

#include "platform/reflect/type_of.h"

namespace platform {

/// Holds one value of any known type, or nothing, and keeps its exact type: an `int` never reads back as a `float`.
/// It compares by value, so it can be the key of an `OrderedMap`.
class Any {
public:
    Any() = default;
    Any(std::nullptr_t) {}
    Any(const char* text) : Any(std::string(text)) {}
    Any(std::string_view text) : Any(std::string(text)) {}

    template <class T, class = std::enable_if_t<!std::is_same_v<T, Any> && !std::is_array_v<T>>>
    Any(const T& value) : Any(Box(TypeOf<T>(), &value)) {}

    Any(const Any& other);
    Any(Any&& other) noexcept;
    Any& operator=(Any other) noexcept;
    ~Any();

    /// A copy of the `type` that `value` points to, or that type's default when `value` is null.
    static Any Box(const Type& type, const void* value = nullptr);

    bool HasValue() const { return type_ != nullptr; }
    const Type* GetType() const { return type_; }
    void* Data() const { return value_; }

    template <class T>
    bool Is() const {
        return type_ == &TypeOf<T>();
    }

    /// The value, or null when it has another type.
    template <class T>
    T* TryAs() const {
        return Is<T>() ? static_cast<T*>(value_) : nullptr;
    }

    /// The value. Asking for another type is a fault.
    template <class T>
    T& As() const {
        if (!Is<T>()) FailNot(TypeOf<T>());
        return *static_cast<T*>(value_);
    }

    /// The shared record held, as its own class or any base; null when there is no such record.
    template <class T>
    std::shared_ptr<T> AsShared() const {
        return std::static_pointer_cast<T>(Share(TypeOf<T>()));
    }

    /// The value as people read it: "True", "2.5", an enumerator's name. Empty when there is none.
    std::string ToText() const;

    friend bool operator==(const Any& a, const Any& b) { return a.Equals(b); }

private:
    bool Equals(const Any& other) const;
    std::shared_ptr<void> Share(const Type& as) const;
    [[noreturn]] void FailNot(const Type& wanted) const;

    const Type* type_ = nullptr;
    void* value_ = nullptr;
};

}  // namespace platform
