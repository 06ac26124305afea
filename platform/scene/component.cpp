/*
 * Runs a component's life: its switch, its routines and the order of its hooks. `Reconcile`
 * compares what should run with what does, and calls the create, enable and disable hooks;
 * `SetEnabled` and `Finish` change a flag and then go through it. Hooks may call back into these
 * methods, so the flags are set before the hooks run.
 */
#include "platform/scene/component.h"

#include <algorithm>

#include "platform/reflect/register.h"
#include "platform/scene/engine_loop.h"
#include "platform/scene/routine_scheduler.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"

namespace platform {
namespace {

Routine CallOnce(float delay, std::function<void()> function) {
    co_await Seconds(delay);
    function();
}

Routine CallRepeatedly(float delay, float period, std::function<void()> function) {
    // Counting from the due times, not from the calls, keeps the frame rate from stretching the period.
    for (float due = Time::Now() + delay;; due = std::max(due + period, Time::Now())) {
        // Due at 11 with a period of 0.5 but called at 11.02, it is next due at 11.5 and waits
        // 0.48 seconds. Called as late as 13, it is next due at 13, so missed calls are not made
        // up one by one.
        co_await Seconds(due - Time::Now());
        function();
    }
}

}  // namespace

void Component::SetEnabled(bool enabled) {
    if (std::exchange(enabled_, enabled) != enabled && created_) Reconcile();
}

void Component::DestroyComponent() { World::Current().DestroyLater(*this); }
void Component::DestroyComponentNow() { World::Current().DestroyNow(*this); }

RoutineHandle Component::StartRoutine(Routine routine, std::string_view name) {
    if (owner_->IsActive() && !finishing_) return RoutineScheduler::Current().Start(*this, std::move(routine), name);
    Log::Error("{} cannot start a routine: '{}' is inactive", type_->shortName, owner_->Path());
    return {};
}

void Component::StopRoutine(std::string_view name) {
    // Searches anew each time, because `Stop` takes the task out of `routines_`, which invalidates
    // the iterator.
    for (auto found = routines_.end();
         (found = std::ranges::find(routines_, name, &RoutineTask::Name)) != routines_.end();) {
        (*found)->Stop();
    }
}

void Component::StopAllRoutines() {
    while (!routines_.empty()) routines_.back()->Stop();
}

bool Component::IsRoutineRunning(std::string_view name) const {
    return std::ranges::find(routines_, name, &RoutineTask::Name) != routines_.end();
}

RoutineHandle Component::CallAfter(float seconds, std::function<void()> function, std::string_view name) {
    return StartRoutine(CallOnce(seconds, std::move(function)), name);
}

RoutineHandle Component::CallEvery(float delay, float period, std::function<void()> function, std::string_view name) {
    return StartRoutine(CallRepeatedly(delay, period, std::move(function)), name);
}

void Component::OnPhysicsStep() { World::Current().MarkIdle(*this, Pass::PhysicsStep); }
void Component::OnFrame() { World::Current().MarkIdle(*this, Pass::Frame); }
void Component::OnAfterFrame() { World::Current().MarkIdle(*this, Pass::AfterFrame); }
void Component::OnDebugGui() { World::Current().MarkIdle(*this, Pass::DebugGui); }

void Component::CallHook(void (Component::*hook)()) {
    // What a hook throws is reported and goes no further, so the rest of `Reconcile` or `Finish`
    // still runs.
    try {
        (this->*hook)();
    } catch (...) {
        Engine::ReportFault(*this);
    }
}

void Component::Reconcile() {
    if (!created_ && !finishing_ && owner_->IsActive()) {
        // Set before the hook, so that a `SetEnabled` inside `OnCreate`, which comes back here,
        // does not create a second time.
        created_ = true;
        CallHook(&Component::OnCreate);
    }
    // Asked only now, because the create hook may have switched anything off.
    const bool shouldRun = created_ && enabled_ && !finishing_ && owner_->IsActive();
    if (std::exchange(running_, shouldRun) == shouldRun) return;
    if (shouldRun) {
        // Enrolled before the hook: if `OnEnable` disables the component again, the nested call
        // withdraws it, and nothing enrolls it afterwards.
        World::Current().Enroll(*this);
        CallHook(&Component::OnEnable);
    } else {
        World::Current().Withdraw(*this);
        CallHook(&Component::OnDisable);
    }
}

void Component::Finish() {
    // Set first, so that `Reconcile` can only switch off, and no hook can start a routine after
    // the others were stopped.
    if (std::exchange(finishing_, true)) return;
    Reconcile();
    StopAllRoutines();
    if (created_) CallHook(&Component::OnDestroy);
}

int Hooks::DebugGuiTurn() { return World::Current().DebugGuiTurn(); }

REGISTER(Component) { type.Property("enabled", &Component::IsEnabled, &Component::SetEnabled); }

}  // namespace platform
