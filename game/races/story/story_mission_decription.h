#pragma once

#include "game/foundation/startup/component_singleton.h"

namespace game {

/// Tells when the player has closed the description of a story mission.
class StoryMissionDecription : public Component {
public:
    Event<> MissionDescriptionClosed;

    static Ref<StoryMissionDecription> Instance() { return SceneSingleton<StoryMissionDecription>(); }

    void OnMissionDescriptionClosed() { MissionDescriptionClosed.Raise(); }
};

}  // namespace game
