#pragma once

#include <exception>
#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace platform {

/// The points of a frame at which routines resume.
enum class RoutineQueue : uint8_t { Frame, PhysicsStep, EndOfFrame };

/// A started routine, with the routines that it is awaiting as its parts. Private to this folder.
class RoutineTask : public Referable {
public:
    RoutineTask(Component& host, Routine routine, std::string_view name);
    ~RoutineTask() override;

    const std::string& Name() const { return name_; }
    /// Ends the task. Its frames are destroyed at once, or, when it is running, as soon as it waits.
    void Stop();

private:
    friend class RoutineScheduler;
    friend struct Routine::promise_type;

    /// What must all hold before the task resumes.
    struct Condition {
        RoutineQueue queue = RoutineQueue::Frame;
        int frame = 0;
        double gameTime = 0;
        double realTime = 0;
        Lifeline routine;  ///< Another task, which must have ended.
        std::shared_ptr<const Operation> operation;
    };

    void Push(Routine routine);
    /// Runs until the task waits or ends.
    void Resume();
    /// Drops the parts from `depth` inwards, the innermost first.
    void Unwind(size_t depth);
    void UnwindOrphans();

    Condition until_;
    Component* host_;
    std::vector<Routine> parts_;  ///< The routine that was started, then the one it awaits, and so on.
    std::string name_;
    std::exception_ptr exception_;
    bool running_ = false;
    bool waiting_ = false;
};

/// Holds the waiting routines and resumes them, in the order in which they joined their queue.
class RoutineScheduler {
public:
    static RoutineScheduler& Current();

    RoutineHandle Start(Component& host, Routine routine, std::string_view name);
    void Run(RoutineQueue queue);

    /// Makes a task wait; false when there is nothing to wait for.
    static bool Suspend(RoutineTask& task, Wait wait);

private:
    using Queue = std::vector<std::unique_ptr<RoutineTask>>;

    Queue& QueueOf(RoutineQueue queue) { return queues_[static_cast<size_t>(queue)]; }

    std::array<Queue, 3> queues_;
};

}  // namespace platform
