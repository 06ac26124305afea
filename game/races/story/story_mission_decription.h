#pragma once

#include <string>

#include "game/foundation/startup/component_singleton.h"

namespace game {

class Label;

/// Tells when the player has closed the description of a story mission.
class StoryMissionDecription : public Component {
public:
    Event<> MissionDescriptionClosed;

    static Ref<StoryMissionDecription> Instance() { return SceneSingleton<StoryMissionDecription>(); }

    void OnMissionDescriptionClosed() { MissionDescriptionClosed.Raise(); }
    /// A text parameter of the level being played, such as its "title" or "description"; empty when it has none.
    static std::string LevelParameter(std::string_view name);
};

/// Writes a text parameter of the level being played into the label beside it, at each load.
class LevelParameterLabel : public Component {
public:
    std::string parameterName = "description";
    Ref<Label> label;  ///< None: the one on this object.

private:
    void OnCreate() override;
    void OnDestroy() override;
    void HandleLevelLoaded();
};

}  // namespace game
