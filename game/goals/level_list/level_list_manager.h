#pragma once

#include "game/goals/level_list/base_level_list_manager.h"
#include "game/ui/controls/button.h"

namespace game {

class Label;

/// A level of the level list: its number, whether it is locked, playable or won with all stars, its stars, best score
/// and best time, and the vehicle that it is made for. A press plays it, or offers to unlock it.
class LevelButton : public Button, public ILevelButton {
public:
    static constexpr std::string_view unlockMenuName = "UnlockLevel";
    /// A level's typed parameter that names its `ScoringMode`, for a mission scored otherwise than the document says.
    static constexpr std::string_view kScoringModeParameter = "scoringMode";

    struct CarIcon {
        VehicleType vehicle = VehicleType::Car0;
        Ref<Object> icon;
    };

    std::vector<Ref<Object>> stars;        ///< Star i is shown while the level has more than i.
    std::vector<Ref<Object>> stateParent;  ///< One is shown, by `LevelState`.
    std::vector<CarIcon> icons;
    Ref<Label> levelNumber;
    // These may be left out.
    Ref<Label> levelNumberSmall;
    Ref<Label> levelScore;
    Ref<Label> levelTime;
    Ref<Label> levelTitle;  ///< The level's title; hidden for a level without one.

    /// -1 until a number is read from the level's name.
    int LevelID() const { return levelID_; }
    LevelState State() const { return state_; }
    void SetState(LevelState state);
    const std::string& LevelName() const { return levelName_; }
    /// Its number is what is left of the name without "level"; a name without one is shown whole.
    void SetLevelName(std::string name);
    int Score() const { return score_; }
    void SetScore(int score);
    void SetTime(float seconds);
    int StarCount() const { return starCount_; }
    void SetStarCount(int count);

    void LoadLevel() override;
    /// The level's own vehicle, else its mode's, else the chosen one.
    static VehicleType LevelVehicleType(std::string_view levelName);

    /// Raised by a press on a locked level, with its number.
    static inline StaticEvent<int> LockedLevelPressed;

protected:
    void OnButtonUp() override;

private:
    void ShowVehicleIcon();
    void ShowTitle();
    /// The game configuration's rules of play as the document gives them, with the level's scoring mode.
    void ApplyMissionRules() const;

    std::string levelName_;
    int levelID_ = -1;
    int score_ = 0;
    LevelState state_ = LevelState::Locked;
    int starCount_ = 0;
};

/// The paged grid of the chosen mode's levels.
class LevelListManager : public BaseLevelListManager {
public:
    static inline StaticEvent<> LevelListInitialized;

protected:
    void InitList() override;
    void CreateElement(const std::string& name, Object& button, const LevelScoreData& data) override;
};

}  // namespace game
