#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/run_local.h"

namespace platform {

/// The part of `Event` that does not depend on its arguments.
class EventBase {
public:
    /// How many handlers would be called now.
    int HandlerCount() const;
    bool HasHandlers() const { return HandlerCount() > 0; }

    /// Removes every handler of one subscriber, lambdas included.
    void UnsubscribeAll(const Referable* subscriber);
    void Clear() { handlers_.reset(); }

protected:
    /// The bytes of a function or member pointer; all zero for a lambda.
    using Key = std::array<std::byte, 2 * sizeof(void*)>;

    struct Handler {
        Lifeline owner;
        void* target = nullptr;  ///< Null for a plain function, which has no owner either.
        Key key{};
        void (*thunk)() = nullptr;
        std::shared_ptr<void> lambda;

        bool IsLive() const { return !target || owner.IsAlive(); }
    };

    template <class Pointer>
    static Key KeyOf(Pointer pointer) {
        static_assert(sizeof(Pointer) <= sizeof(Key));
        Key key{};
        std::memcpy(key.data(), &pointer, sizeof(pointer));
        return key;
    }

    template <class Pointer>
    static Pointer FromKey(const Key& key) {
        Pointer pointer;
        std::memcpy(&pointer, key.data(), sizeof(pointer));
        return pointer;
    }

    void Add(const Referable* owner, void* target, const Key& key, void (*thunk)(), std::shared_ptr<void> lambda = {});
    void Remove(const Referable* owner, const Key& key);
    bool Has(const Referable* owner, const Key& key) const;

    /// Shared with the raises under way, and copied before a change while there is one.
    std::shared_ptr<std::vector<Handler>> handlers_;

private:
    std::vector<Handler>& Edit();
};

/// A multicast event. Handlers are called in subscription order, over a snapshot: subscribing or unsubscribing from a
/// handler counts from the next raise. Inactive subscribers are called; **destroyed ones drop out by themselves**, so
/// nobody needs to unsubscribe in `OnDestroy`. The same handler may be subscribed twice. A handler takes the event's
/// arguments, or none.
template <class... Args>
class Event : public EventBase {
public:
    /// Subscribes a member function of `subscriber`, or a lambda that is dropped with it.
    template <class T, class Function>
    void Subscribe(T* subscriber, Function function) {
        static_assert(std::is_convertible_v<T*, const Referable*>, "A subscriber derives from Referable.");
        if constexpr (std::is_member_function_pointer_v<Function>) {
            Add(subscriber, subscriber, KeyOf(function), Erase([](const Handler& handler, Args&... args) {
                    T* self = static_cast<T*>(handler.target);
                    if constexpr (std::is_invocable_v<Function, T*, Args&...>) {
                        (self->*FromKey<Function>(handler.key))(args...);
                    } else {
                        (self->*FromKey<Function>(handler.key))();
                        (static_cast<void>(args), ...);
                    }
                }));
        } else {
            const auto thunk = Erase([](const Handler& handler, Args&... args) {
                Call(*static_cast<Function*>(handler.lambda.get()), args...);
            });
            Add(subscriber, subscriber, Key{}, thunk, std::make_shared<Function>(std::move(function)));
        }
    }

    /// Subscribes a static or free function.
    template <class... Params>
    void Subscribe(void (*function)(Params...)) {
        Add(nullptr, nullptr, KeyOf(function), Erase([](const Handler& handler, Args&... args) {
                Call(*FromKey<void (*)(Params...)>(handler.key), args...);
            }));
    }

    /// Removes one copy of a handler, the one subscribed last. Does nothing when there is none.
    template <class Member>
    void Unsubscribe(const Referable* subscriber, Member member) {
        static_assert(std::is_member_function_pointer_v<Member>, "A lambda is removed by UnsubscribeAll.");
        Remove(subscriber, KeyOf(member));
    }

    template <class... Params>
    void Unsubscribe(void (*function)(Params...)) {
        Remove(nullptr, KeyOf(function));
    }

    /// Subscribes a member function unless it is subscribed already.
    template <class T, class Member>
    void SubscribeUnique(T* subscriber, Member member) {
        if (!Has(subscriber, KeyOf(member))) Subscribe(subscriber, member);
    }

    /// Calls the handlers. A handler may raise the event again or destroy it; a fault in one ends the raise.
    void Raise(Args... args) const {
        const auto snapshot = handlers_;
        if (!snapshot) return;
        for (const Handler& handler : *snapshot) {
            if (handler.IsLive()) reinterpret_cast<Thunk>(handler.thunk)(handler, args...);
        }
    }

private:
    using Thunk = void (*)(const Handler&, Args&...);

    static auto Erase(Thunk thunk) { return reinterpret_cast<void (*)()>(thunk); }

    template <class Function>
    static void Call(Function& function, [[maybe_unused]] Args&... args) {
        if constexpr (std::is_invocable_v<Function&, Args&...>) {
            function(args...);
        } else {
            function();
        }
    }
};

/// An event of the whole run: `static inline StaticEvent<int> Scored;`, then `Scored->Subscribe(...)`.
template <class... Args>
using StaticEvent = RunLocal<Event<Args...>>;

}  // namespace platform
