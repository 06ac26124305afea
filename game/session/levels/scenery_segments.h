#pragma once

#include "game/foundation/settings/game_types.h"
#include "platform/engine.h"

// Small components that stand in a scenery's scene.

namespace game {

/// A trigger zone that adds a further scene of scenery when the player's vehicle enters. The scene stays loaded.
class LoadLevelAdditiveTrigger : public Component {
public:
    /// The segment that any trigger loaded last; empty when there is none.
    static inline RunLocal<std::string> lastLoadedLevel;

    std::string levelToLoad;

private:
    void OnTriggerEnter(Collider& other) override;
    Routine LoadSegment();

    std::shared_ptr<Operation> loadingOperation;  ///< The scene load under way; none between loads.
    RoutineHandle loadingRoutine_;
};

/// Forgets the last loaded segment whenever the game changes its scene.
class ScenerySegmentConnectorElement : public Component {
public:
    std::vector<Ref<LoadLevelAdditiveTrigger>> loadLevelTriggers;

private:
    void OnCreate() override;
};

struct LevelToDisable {
    GameMode mode = GameMode::Template;
    int level = 0;  ///< Counted from 0: "level01" is 0.

    bool operator==(const LevelToDisable&) const = default;
};

/// Hides its object in the listed levels.
class SceneryElementDisable : public Component {
public:
    std::vector<LevelToDisable> levelsToDisable;

    void ResetLevelList() { levelsToDisable.clear(); }
    void AddLevelToList(GameMode mode, int level) { levelsToDisable.push_back({mode, level}); }
    void RemoveLevelFromList(const LevelToDisable& entry) { std::erase(levelsToDisable, entry); }
    void CheckAndDisable(GameMode mode, int levelIndex);

private:
    void OnFirstFrame() override;
    void HandleVehicleLoaded();
};

}  // namespace game
