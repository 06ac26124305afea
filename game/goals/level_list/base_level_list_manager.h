#pragma once

#include "game/goals/scores/level_score_data_manager.h"
#include "game/ui/lists/list_manager.h"

namespace game {

class ILevelButton {
public:
    virtual ~ILevelButton() = default;
    /// Chooses its level and starts it.
    virtual void LoadLevel() = 0;
};

/// Base of the paged lists with one button for each level of the chosen mode. It is built again whenever what it shows
/// may have changed, from a pool of buttons that is made once.
class BaseLevelListManager : public GridListManager {
public:
    Ref<Object> listElement;  ///< The button to copy: an `ILevelButton` with a `BoundsObject`.
    int maxElementCount = 0;  ///< The size of the pool; it is raised to the largest number of levels.

    void Init() override;
    void ClearList() override;
    void UpdateList();
    void ReloadList();

protected:
    void OnFirstFrame() override;
    virtual void InitList();
    std::vector<Ref<Object>> CreateElementsForList() override;
    Bounds GetBounds() override;
    /// Turns to the page of the last level before the first locked one.
    virtual void SetActiveElement();
    /// Makes a button of the pool show a level.
    virtual void CreateElement(const std::string& name, Object& button, const LevelScoreData& data) = 0;

private:
    static ScoreList ChosenScores();
    void UpdateAllLevelData();
    void LoadLevelData(GameMode mode, GameDifficulty difficulty, VehicleType vehicleType);
    void HandleLevelsUnlocked();
    void HandleDifficultyChanged();

    std::vector<Ref<Object>> listElements_;
};

}  // namespace game
