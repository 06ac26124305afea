#pragma once

#include "game/foundation/startup/component_singleton.h"

namespace game {

/// Runs routines for code that has no active component of its own, and tells plain objects of pauses.
class RoutineHost : public ComponentSingleton<RoutineHost> {
public:
    /// True when the application goes to the background, false when it is back. Raised while a host exists.
    static inline StaticEvent<bool> ApplicationPause;

    /// The routine outlives its caller's scene. Nothing starts, and the handle is empty, once the host is destroyed.
    static RoutineHandle HostRoutine(Routine routine);
    static void StopHostedRoutine(const RoutineHandle& routine) { routine.Stop(); }
    static void StopHostedRoutines();

private:
    void OnApplicationPause(bool paused) override { ApplicationPause->Raise(paused); }
};

}  // namespace game
