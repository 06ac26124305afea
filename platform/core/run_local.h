#pragma once

namespace platform {

/// The part of `RunLocal` that does not depend on the value's type.
class RunLocalBase {
public:
    /// Drops every run-local value, the last made first. The engine calls it when a run starts and when it ends.
    static void DropAll();

    /// Whether this run has used the value yet. Lets a destructor avoid making what it only wanted to leave.
    bool Exists() const { return value_ != nullptr; }

protected:
    void Make(void* (*create)(), void (*destroy)(void*));

    void* value_ = nullptr;

private:
    void (*destroy_)(void*) = nullptr;
    RunLocalBase* previous_ = nullptr;  ///< The value that was made before this one.
    bool making_ = false;
};

/// Run-wide state: a singleton, a static event, a cache. The value is made on first use and dropped with the engine, so
/// one process can boot the game many times. Declare it at namespace scope, as a static member or as a static local:
///
///     ScoreBoard& ScoreBoard::Instance() {
///         static RunLocal<ScoreBoard> instance;
///         return *instance;
///     }
template <class T>
class RunLocal : public RunLocalBase {
public:
    T& operator*() {
        if (!value_) Make([]() -> void* { return new T(); }, [](void* value) { delete static_cast<T*>(value); });
        return *static_cast<T*>(value_);
    }
    T* operator->() { return &**this; }
};

}  // namespace platform
