#pragma once

#include <coroutine>
#include <memory>

#include "platform/core/ref.h"

namespace platform {

class Routine;
class RoutineTask;

/// Work that ends in a later frame, such as a download or a scene load. A routine can await a shared pointer to one.
class Operation {
public:
    virtual ~Operation() = default;
    virtual bool IsDone() const = 0;
    /// From 0 to 1.
    virtual float Progress() const { return IsDone() ? 1.0f : 0.0f; }
};

/// Something for a routine to await. Made by the functions below.
struct Wait {
    enum class For : uint8_t { Frames, EndOfFrame, PhysicsStep, GameSeconds, RealSeconds };
    For what;
    float amount = 0;
};

/// Resumes in the next frame, after every `OnFrame`.
inline Wait NextFrame() { return {Wait::For::Frames, 1}; }
/// Resumes that many frames later; with 0 or less it does not wait.
inline Wait Frames(int count) { return {Wait::For::Frames, static_cast<float>(count)}; }
/// Resumes when this frame has been drawn.
inline Wait EndOfFrame() { return {Wait::For::EndOfFrame}; }
/// Resumes after the next physics step and its callbacks.
inline Wait NextPhysicsStep() { return {Wait::For::PhysicsStep}; }
/// Resumes after that much game time, and never before the next frame.
inline Wait Seconds(float seconds) { return {Wait::For::GameSeconds, seconds}; }
/// Resumes after that much real time, also at time scale 0, and never before the next frame.
inline Wait RealSeconds(float seconds) { return {Wait::For::RealSeconds, seconds}; }

/// A started routine. It may be kept after the routine has ended, and may be empty.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(Ref<RoutineTask> task) : task_(task) {}

    bool IsRunning() const { return static_cast<bool>(task_); }
    /// Ends the routine. One that stops itself runs on to its next `co_await`.
    void Stop() const;

private:
    friend class Routine;

    Ref<RoutineTask> task_;
};

/// A function that can wait: a C++20 coroutine, started with `Component::StartRoutine`. It can `co_await`
///  - a `Wait`: `NextFrame()`, `Seconds(2)` and so on;
///  - a shared pointer to an `Operation`;
///  - another `Routine`, which runs as a part of this one and stops with it;
///  - a `RoutineHandle`, to wait for a routine that runs on its own.
///
/// **Take arguments by value, and never write a routine as a capturing lambda**: references and captures are gone
/// after the first wait. Keep lambdas and braced temporaries out of a `co_await` expression (g++ 12 destroys them
/// twice); name them on the line before. A member routine of a `Referable` ends with its object, whoever hosts it.
class [[nodiscard]] Routine {
public:
    struct Awaiter {
        bool ready;
        bool await_ready() const noexcept { return ready; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };

    struct promise_type {
        promise_type() = default;

        template <class Self, class... Args,
                  class = std::enable_if_t<std::is_convertible_v<std::remove_reference_t<Self>*, const Referable*>>>
        promise_type(Self& object, Args&...) : self(object.GetLifeline()), hasSelf(true) {}

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        Awaiter await_transform(Wait wait);
        Awaiter await_transform(Routine&& part);
        Awaiter await_transform(const RoutineHandle& other);
        Awaiter await_transform(std::shared_ptr<const Operation> operation);

        RoutineTask* task = nullptr;
        Lifeline self;  ///< The object whose member function this is.
        bool hasSelf = false;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept {
        std::swap(frame_, other.frame_);
        return *this;
    }
    ~Routine() {
        if (frame_) frame_.destroy();
    }

private:
    friend class RoutineTask;
    explicit Routine(std::coroutine_handle<promise_type> frame) : frame_(frame) {}

    std::coroutine_handle<promise_type> frame_;
};

}  // namespace platform
