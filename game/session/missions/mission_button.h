#pragma once

#include "game/goals/level_list/base_level_list_manager.h"
#include "game/ui/controls/button.h"

namespace game {

class Label;

/// A level in the mission list. It starts the level, or while that is locked offers the vehicle that it needs.
class MissionButton : public Button, public ILevelButton {
public:
    std::vector<Ref<Object>> stars;        ///< One is shown: entry i pictures i + 1 stars.
    std::vector<Ref<Object>> stateParent;  ///< One is shown, by `LevelState`.
    Ref<Object> tick;                      ///< Stands in for a reward of nothing.
    /// All but the first may be left out.
    Ref<Label> levelNumber, levelScore, levelTime, description, distance, reward;

    void SetState(LevelState state);
    void SetLevelName(std::string name);
    /// A locked level shows none.
    void SetStarCount(int count);
    // Each of these hides its label when there is nothing to show.
    void SetScore(int score);
    void SetTime(float seconds);
    void SetDescription(std::string_view text);
    void SetReward(int amount);
    void SetDistance(float value);

    void LoadLevel() override;
    /// The vehicle that the level or the present mode imposes, or else `fallback`.
    static VehicleType GetVehicleType(std::string_view levelName, VehicleType fallback);

protected:
    void OnButtonUp() override;

private:
    std::string levelName_;
    LevelState state_ = LevelState::Locked;
};

}  // namespace game
