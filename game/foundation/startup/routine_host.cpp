/*
 * Starts and stops routines on the one shared host, and does nothing when that host has been
 * destroyed.
 */
#include "game/foundation/startup/routine_host.h"

namespace game {

RoutineHandle RoutineHost::HostRoutine(Routine routine) {
    const Ref<RoutineHost> host = Instance();
    return host ? host->StartRoutine(std::move(routine)) : RoutineHandle();
}

void RoutineHost::StopHostedRoutines() {
    if (const Ref<RoutineHost> host = Instance()) host->StopAllRoutines();
}

REGISTER(RoutineHost, Component) {}

}  // namespace game
