#pragma once

#include <functional>

#include "platform/engine.h"

namespace sdk {

template <class TKey, class TValue>
struct QXPair {
    QXPair() = default;
    QXPair(TKey key, TValue value) : key(std::move(key)), value(std::move(value)) {}

    TKey& Key() { return key; }
    const TKey& Key() const { return key; }
    TValue& Value() { return value; }
    const TValue& Value() const { return value; }

    TKey key{};
    TValue value{};
};

/// A callback that can hold several targets, which are called in the order they were added.
template <class... Args>
using QXNAction = Event<Args...>;

struct ActionExtension {
    /// Calls a callback unless it is absent.
    template <class... Params, class... Args>
    static void fire(const std::function<void(Params...)>& handler, Args&&... args) {
        if (handler) handler(std::forward<Args>(args)...);
    }
};

/// A counting lock: blocked until every `Block` has had its `Unblock`.
class QXSemafor {
public:
    QXSemafor() = default;
    explicit QXSemafor(std::string name) : name_(std::move(name)) {}

    void Block() { ++semafor_; }
    /// Does nothing when it is not blocked.
    void Unblock() {
        if (IsBlocked()) --semafor_;
    }
    bool IsBlocked() const { return semafor_ > 0; }
    const std::string& Name() const { return name_; }

private:
    int semafor_ = 0;
    std::string name_ = "default";
};

}  // namespace sdk
