/*
 * Relays the engine's pause callback to the subscribers of its event.
 */
#include "sdk/facade/routine_helper.h"

namespace sdk {

void RoutineHelper::OnApplicationPause(bool paused) { onApplicationPausedEvent.Raise(paused); }

REGISTER(RoutineHelper, Component) {}

}  // namespace sdk
