/*
 * Drives one run of the game: a single Engine at a time owns the run's start, its frames and its
 * teardown. RunFrame moves the clocks first, then alternates between phase events, to which
 * services subscribe through On, and the World's passes over the components, with routines run at
 * three points. Work that raises events goes through Guard, so an exception becomes a logged,
 * counted fault instead of ending the frame. The static functions reach the running engine through
 * `current`, and most of them fail without one.
 */
#include "platform/scene/engine_loop.h"

#include <algorithm>

#include "platform/core/random.h"
#include "platform/scene/routine_scheduler.h"
#include "platform/scene/scene_loads.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"

namespace platform {
namespace {

/// How much of each frame's time goes into the smoothed frame time.
constexpr float kDeltaSmoothing = 0.2f;
/// Keeps a step that falls exactly on a frame from slipping into the next one through rounding.
constexpr double kStepTolerance = 1e-7;

Engine* current = nullptr;
// One event for each phase, indexed by its number; the size holds only while FrameEnd stays the
// last phase.
RunLocal<std::array<Event<>, static_cast<size_t>(Phase::FrameEnd) + 1>> phases;

Engine& Current() {
    if (!current) Fail("no engine is running");
    return *current;
}

void RunPhase(Phase phase) {
    Engine::Guard("engine service", [&] { Engine::On(phase).Raise(); });
}

// Rethrows the exception being handled to learn its type, so it may only be called from inside a
// catch block; elsewhere the bare throw would terminate the program.
std::string CurrentExceptionText() {
    try {
        throw;
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
    // Checked before anything is dropped, so a refused second engine leaves the running one's
    // state alone.
    if (current) Fail("an engine is running already");
    RunLocalBase::DropAll();
    current = this;

    // Made first, so that they are dropped last.
    Time::state_->startTicks = options_.startUtc.ticks;
    Time::state_->utcOffsetTicks = options_.utcOffset.ticks;
    World::Current();
    Random::Seed(options_.seed);
    Log::SetSink([](const LogEntry& entry) { Logged->Raise(entry); });
}

Engine::~Engine() {
    // Objects go first, while the run-local state that their hooks use still exists. `current` is
    // cleared last, so the static queries keep working during the teardown.
    Shutdown();
    RunLocalBase::DropAll();
    current = nullptr;
}

void Engine::RunFrame(double realSeconds) {
    if (quitting_) return;
    World& world = World::Current();
    RoutineScheduler& routines = RoutineScheduler::Current();

    AdvanceClocks(realSeconds);
    RunPhase(Phase::Input);
    RunPhase(Phase::Deliver);
    RunNextSceneLoad();
    RunPhysicsSteps();
    RunPhase(Phase::AfterPhysics);

    world.RunFirstFrames();
    world.RunPass(Pass::Frame);
    routines.Run(RoutineQueue::Frame);
    RunPhase(Phase::Animate);

    // What this frame has made so far gets to place itself before it is first drawn.
    world.RunFirstFrames();
    world.RunPass(Pass::AfterFrame);
    world.RunPass(Pass::DebugGui);
    RunPhase(Phase::Late);
    RunPhase(Phase::Draw);

    routines.Run(RoutineQueue::EndOfFrame);
    world.FinishFrame();
    RunPhase(Phase::FrameEnd);
}

void Engine::AdvanceClocks(double realSeconds) {
    Time::State& time = *Time::state_;
    // The frame is capped before it is scaled: 0.5 real seconds with a cap of 0.1 and a scale of 2
    // give 0.2 game seconds. The real clock below takes the full 0.5.
    const double gameSeconds = paused_ ? 0 : std::min<double>(realSeconds, time.maxDelta) * time.scale;
    time.realDelta = static_cast<float>(realSeconds);
    time.realNow += realSeconds;
    time.delta = static_cast<float>(gameSeconds);
    time.now += gameSeconds;
    // The first frame sets the average outright, as there is nothing to blend with. Later, an
    // average of 0.020 and a frame of 0.030 give 0.022.
    time.smoothDelta += (time.delta - time.smoothDelta) * (time.frame == 0 ? 1 : kDeltaSmoothing);
    ++time.frame;
}

void Engine::RunPhysicsSteps() {
    Time::State& time = *Time::state_;
    World& world = World::Current();
    // Catches up in whole steps and leaves the rest for later frames: with a step of 0.02, physics
    // at 1.00 and the game at 1.05, it runs to 1.02 and 1.04. The scale is read again each time,
    // so a hook that sets it to 0 stops the remaining steps.
    while (time.scale > 0 && time.physicsNow + time.fixedStep <= time.now + kStepTolerance) {
        world.RunFirstFrames();
        time.physicsNow += time.fixedStep;
        time.inStep = true;
        world.RunPass(Pass::PhysicsStep);
        RunPhase(Phase::PhysicsStep);
        RoutineScheduler::Current().Run(RoutineQueue::PhysicsStep);
        time.inStep = false;
    }
}

void Engine::Shutdown() {
    // The flag is set before any hook runs, so a nested call, or the destructor's after an
    // explicit one, returns here.
    if (std::exchange(quitting_, true)) return;
    World::Current().NotifyQuit();
    // Raised before the objects are destroyed, so listeners can still read them.
    Guard("quit", [] { Quitting->Raise(); });
    World::Current().DestroyEverything();
}

bool Engine::IsRunning() { return current != nullptr; }
const EngineOptions& Engine::Options() { return Current().options_; }
Event<>& Engine::On(Phase phase) { return (*phases)[static_cast<size_t>(phase)]; }

void Engine::RequestQuit() { Current().quitRequested_ = true; }
bool Engine::IsQuitRequested() { return Current().quitRequested_; }
bool Engine::IsQuitting() { return Current().quitting_; }
bool Engine::IsPaused() { return Current().paused_; }
bool Engine::IsFocused() { return Current().focused_; }
int Engine::FaultCount() { return Current().faults_; }

void Engine::SetPaused(bool paused) {
    if (std::exchange(Current().paused_, paused) == paused) return;
    World::Current().NotifyPause(paused);
    Guard("pause", [&] { PauseChanged->Raise(paused); });
}

void Engine::SetFocused(bool focused) {
    if (std::exchange(Current().focused_, focused) == focused) return;
    World::Current().NotifyFocus(focused);
    Guard("focus", [&] { FocusChanged->Raise(focused); });
}

void Engine::ReportFault(std::string_view where) {
    // Without a running engine the fault is still logged, just not counted.
    if (current) ++current->faults_;
    try {
        Log::Write(LogLevel::Fault, fmt::format("{}: {}", where, CurrentExceptionText()));
    } catch (...) {
        // A listener of the log has failed too. The fault is counted and echoed, and there is nobody else to tell.
    }
}

void Engine::ReportFault(const Component& where) {
    ReportFault(fmt::format("{} on '{}'", where.GetType().shortName, where.Owner().Path()));
}

}  // namespace platform
