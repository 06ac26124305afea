#pragma once

#include <cstdint>

#include "platform/core/date_time.h"
#include "platform/core/run_local.h"

namespace platform {

/// The clocks of a run, in seconds. They move only between frames, by what the engine is given, so a run replays
/// exactly. Game time follows the time scale; real time does not.
class Time {
public:
    /// Game time since the last frame; inside a physics step, the step.
    static float Delta() { return state_->inStep ? state_->fixedStep : state_->delta; }
    /// `Delta()` averaged over the last few frames.
    static float SmoothDelta() { return state_->smoothDelta; }
    /// Game time since the run began; inside a physics step, the time of that step.
    static float Now() { return static_cast<float>(state_->inStep ? state_->physicsNow : state_->now); }
    /// Game time since a scene was last loaded.
    static float SinceSceneLoad() { return static_cast<float>(state_->now - state_->sceneLoadedAt); }

    static float RealDelta() { return state_->realDelta; }
    /// Real time since the run began.
    static float RealNow() { return static_cast<float>(state_->realNow); }
    /// The same, unrounded, to measure spans of real time on a long run.
    static double RealNowExact() { return state_->realNow; }

    /// 0 until the first frame begins.
    static int FrameCount() { return state_->frame; }

    /// Game seconds per real second; 0 stops game time and physics. A change counts from the next frame.
    static float Scale() { return state_->scale; }
    static void SetScale(float scale);

    /// The length of a physics step in game time.
    static float FixedStep() { return state_->fixedStep; }
    static void SetFixedStep(float seconds);
    /// Game time at the last physics step.
    static float PhysicsNow() { return static_cast<float>(state_->physicsNow); }
    static bool InPhysicsStep() { return state_->inStep; }
    /// How far game time has got from the last physics step towards the next, from 0 to 1.
    static float StepFraction();

    /// The most real time that one frame passes on to game time, so that a hitch is not made up in endless steps.
    static float MaxDelta() { return state_->maxDelta; }
    static void SetMaxDelta(float seconds) { state_->maxDelta = seconds; }

private:
    friend class Calendar;
    friend class Engine;
    friend class RoutineScheduler;
    friend class World;

    struct State {
        double now = 0, realNow = 0, physicsNow = 0, sceneLoadedAt = 0;
        float delta = 0, smoothDelta = 0, realDelta = 0;
        float scale = 1, fixedStep = 0.02f, maxDelta = 1.0f / 3;
        int frame = 0;
        bool inStep = false;
        int64_t startTicks = 0;  ///< The calendar, in UTC, at real time 0.
        int64_t utcOffsetTicks = 0;
    };

    static RunLocal<State> state_;
};

/// The date and the time of day. It moves with the real clock.
class Calendar {
public:
    static DateTime UtcNow();
    /// Local time.
    static DateTime Now();
    /// Moves the calendar and no clock, as when the device has slept or its date is changed.
    static void Shift(TimeSpan by);
};

}  // namespace platform
