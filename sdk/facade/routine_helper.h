#pragma once

#include "platform/engine.h"

namespace sdk {

/// Hosts the routines of managers that are no components, and tells them of pauses. See `AbstractManager`.
class RoutineHelper : public Component {
public:
    /// True when the app pauses, false when it resumes.
    Event<bool> onApplicationPausedEvent;

private:
    void OnApplicationPause(bool paused) override;
};

}  // namespace sdk
