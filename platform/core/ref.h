#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace platform {

/// Tells whether one `Referable` is still there. It can be asked for ever, also after the object's memory is gone.
class Lifeline {
public:
    bool IsAlive() const { return *cell_ == generation_; }
    bool operator==(const Lifeline&) const = default;

private:
    friend class Referable;
    static constexpr uint64_t kNobody = 0;

    const uint64_t* cell_ = &kNobody;  ///< Counts up whenever the object that holds it ends.
    uint64_t generation_ = 1;
};

/// Base of whatever a `Ref` can point to and an `Event` can call: objects, components, and plain classes such as
/// managers. Interfaces do not derive from it; the classes that implement them do. Main thread only.
class Referable {
public:
    Referable();
    Referable(const Referable&) : Referable() {}  ///< A copy is somebody else.
    Referable& operator=(const Referable&) { return *this; }
    virtual ~Referable() { Retire(); }

    /// False once destroyed. A scene object's memory outlasts that until the frame ends, so it is safe to ask `this`.
    bool IsAlive() const { return lifeline_.IsAlive(); }
    const Lifeline& GetLifeline() const { return lifeline_; }

protected:
    /// Makes every `Ref` to this read as absent.
    void Retire();

private:
    Lifeline lifeline_;
};

/// The `Referable` behind a pointer, also when the pointer is to one of its interfaces.
template <class T>
const Referable* AsReferable(const T* target) {
    if constexpr (std::is_convertible_v<const T*, const Referable*>) {
        return target;
    } else {
        return dynamic_cast<const Referable*>(target);
    }
}

[[noreturn]] void FailAbsent(const std::type_info& pointerType);
[[noreturn]] void FailNotReferable(const std::type_info& type);

/// A handle that reads as absent once its target is destroyed. Using an absent one is a fault, never a crash.
/// `T` is a `Referable` or an interface of one, and may be only declared where the handle is.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}

    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(U* target) : target_(target) {
        if (!target) return;
        const Referable* referable = AsReferable(target);
        if (!referable) FailNotReferable(typeid(U));
        lifeline_ = referable->GetLifeline();
    }

    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(U& target) : Ref(&target) {}

    template <class U, class = std::enable_if_t<!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : target_(other.Get()), lifeline_(other.GetLifeline()) {}

    /// The target, or null when it is absent.
    T* Get() const { return lifeline_.IsAlive() ? target_ : nullptr; }
    explicit operator bool() const { return lifeline_.IsAlive(); }

    T* operator->() const {
        if (!lifeline_.IsAlive()) FailAbsent(typeid(T*));
        return target_;
    }
    T& operator*() const { return *operator->(); }

    /// The same target as another class or interface; absent when it is not one.
    template <class U>
    Ref<U> As() const {
        return dynamic_cast<U*>(Get());
    }

    const Lifeline& GetLifeline() const { return lifeline_; }

    /// All absent handles are equal.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return *this ? lifeline_ == other.GetLifeline() : !other;
    }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* target_ = nullptr;
    Lifeline lifeline_;
};

/// Wraps a callback that somebody else keeps, so that it does nothing once `owner` is gone.
template <class Function>
auto WhileAlive(const Referable* owner, Function function) {
    return [lifeline = owner->GetLifeline(), function = std::move(function)](auto&&... args) mutable {
        if (lifeline.IsAlive()) function(std::forward<decltype(args)>(args)...);
    };
}

}  // namespace platform
