/*
 * Runs coroutines in slices across frames on behalf of a component. Start wraps a routine in a
 * task and resumes it at once; if it is still alive when it pauses, the task moves into the queue
 * named by its until_ condition. Each co_await passes through await_transform, which records a
 * condition, adds a nested routine as a new innermost part, or lets the code run on. Run goes
 * through one queue, resumes the tasks whose conditions hold, and then drops those that ended and
 * moves those that now wait in another queue.
 */
#include "platform/scene/routine.h"

#include "platform/scene/engine_loop.h"
#include "platform/scene/routine_scheduler.h"
#include "platform/scene/time.h"

namespace platform {
namespace {

/// Lets sixty frames of a sixtieth of a second count as a whole one, whichever way they were rounded.
constexpr double kTimeTolerance = 1e-6;

RunLocal<RoutineScheduler> scheduler;

}  // namespace

void RoutineHandle::Stop() const {
    if (task_) task_->Stop();
}

// Kept for Resume, which reports it and stops the whole task. A routine that awaits the failed
// part is not resumed and cannot catch the exception.
void Routine::promise_type::unhandled_exception() { task->exception_ = std::current_exception(); }

Routine::Awaiter Routine::promise_type::await_transform(Wait wait) { return {!RoutineScheduler::Suspend(*task, wait)}; }

Routine::Awaiter Routine::promise_type::await_transform(Routine&& part) {
    task->Push(std::move(part));
    // Suspends the awaiting routine without setting waiting_, so the loop in Resume goes straight
    // on with the new part, in the same frame.
    return {false};
}

Routine::Awaiter Routine::promise_type::await_transform(const RoutineHandle& other) {
    // There is nothing to wait for, so the code runs on, unless this task has been stopped: then
    // it suspends here, and Resume can destroy its frames.
    if (!other.IsRunning()) return {task->IsAlive()};
    task->until_ = {.routine = other.task_.GetLifeline()};
    task->waiting_ = true;
    return {false};
}

Routine::Awaiter Routine::promise_type::await_transform(std::shared_ptr<const Operation> operation) {
    if (!operation || operation->IsDone()) return {task->IsAlive()};
    task->until_ = {.operation = std::move(operation)};
    task->waiting_ = true;
    return {false};
}

RoutineTask::RoutineTask(Component& host, Routine routine, std::string_view name) : host_(&host), name_(name) {
    host.routines_.push_back(this);
    Push(std::move(routine));
}

RoutineTask::~RoutineTask() { Unwind(0); }

void RoutineTask::Stop() {
    if (!IsAlive()) return;
    Retire();
    std::erase(host_->routines_, this);
    // Released now, because the stopped task itself may sit in its queue until the next Run.
    until_.operation = nullptr;
    // A frame that is executing cannot be destroyed. Resume does it once the routine has
    // suspended.
    if (!running_) Unwind(0);
}

void RoutineTask::Push(Routine routine) {
    if (!routine.frame_) return;
    routine.frame_.promise().task = this;
    parts_.push_back(std::move(routine));
}

void RoutineTask::Unwind(size_t depth) {
    while (parts_.size() > depth) {
        // Off the list before its locals are destroyed, in case one of them stops this task.
        const Routine innermost = std::move(parts_.back());
        parts_.pop_back();
    }
}

void RoutineTask::UnwindOrphans() {
    for (size_t depth = 0; depth < parts_.size(); ++depth) {
        const Routine::promise_type& promise = parts_[depth].frame_.promise();
        // Drops the outermost part whose object is gone, along with everything it awaits. If that
        // is part 1 of 0, 1 and 2, part 0 remains and carries on as if its await had finished.
        if (promise.hasSelf && !promise.self.IsAlive()) return Unwind(depth);
    }
}

void RoutineTask::Resume() {
    running_ = true;
    waiting_ = false;
    while (IsAlive() && !waiting_ && !exception_) {
        UnwindOrphans();
        if (parts_.empty()) break;
        // The handle is copied because resuming may push a part and move the elements of parts_.
        const auto frame = parts_.back().frame_;
        frame.resume();
        if (frame.done()) Unwind(parts_.size() - 1);
    }
    running_ = false;

    if (exception_) {
        try {
            std::rethrow_exception(exception_);
        } catch (...) {
            Engine::ReportFault(*host_);
        }
    }
    if (!waiting_) Stop();
    if (!IsAlive()) Unwind(0);
}

RoutineScheduler& RoutineScheduler::Current() { return *scheduler; }

RoutineHandle RoutineScheduler::Start(Component& host, Routine routine, std::string_view name) {
    auto task = std::make_unique<RoutineTask>(host, std::move(routine), name);
    const RoutineHandle handle(task.get());
    task->Resume();
    // A routine that ends in its first slice never joins a queue, and its task is destroyed on
    // return.
    if (task->IsAlive()) QueueOf(task->until_.queue).push_back(std::move(task));
    return handle;
}

bool RoutineScheduler::Suspend(RoutineTask& task, Wait wait) {
    const Time::State& time = *Time::state_;
    RoutineTask::Condition& until = task.until_ = {};
    switch (wait.what) {
        case Wait::For::Frames:
            // A stopped task takes the waiting path even for 0 frames, so that it suspends and can
            // be unwound.
            if (wait.amount <= 0 && task.IsAlive()) return false;
            until.frame = time.frame + static_cast<int>(wait.amount);
            break;
        case Wait::For::EndOfFrame: until.queue = RoutineQueue::EndOfFrame; break;
        case Wait::For::PhysicsStep: until.queue = RoutineQueue::PhysicsStep; break;
        case Wait::For::GameSeconds:
            until.frame = time.frame + 1;
            // Seconds(1) begun at time 10 is due from 10.999999, so a sum of frame times that
            // falls just short of 11 does not cost an extra frame.
            until.gameTime = time.now + wait.amount - kTimeTolerance;
            break;
        case Wait::For::RealSeconds:
            until.frame = time.frame + 1;
            until.realTime = time.realNow + wait.amount - kTimeTolerance;
            break;
    }
    return task.waiting_ = true;
}

void RoutineScheduler::Run(RoutineQueue which) {
    const Time::State& time = *Time::state_;
    const auto isDue = [&](const RoutineTask::Condition& until) {
        if (time.frame < until.frame || time.now < until.gameTime || time.realNow < until.realTime) return false;
        return !until.routine.IsAlive() && (!until.operation || until.operation->IsDone());
    };

    Queue& queue = QueueOf(which);
    // By index, because routines start others; those wait for the next run.
    for (size_t i = 0, count = queue.size(); i < count; ++i) {
        // Refers to the task and not to its slot, since a routine started during Resume may make
        // the queue reallocate.
        RoutineTask& task = *queue[i];
        if (task.IsAlive() && isDue(task.until_)) task.Resume();
        if (!task.IsAlive()) {
            // Emptied slots stay until the loop is over, so that the indexes and the order of the
            // remaining tasks hold.
            queue[i] = nullptr;
        } else if (task.until_.queue != which) {
            QueueOf(task.until_.queue).push_back(std::move(queue[i]));
        }
    }
    std::erase(queue, nullptr);
}

}  // namespace platform
