#pragma once

#include "game/goals/level_list/base_level_list_manager.h"

namespace game {

/// The list of `MissionButton`s, which opens at the place of the garage's current vehicle.
class MissionListManager : public BaseLevelListManager {
public:
    static inline StaticEvent<> LevelListInitialized;

    /// Pictures to stand on the left of the pages. They are used only when there is an entry for every page.
    std::vector<Ref<Object>> images;

    void ClearList() override;
    /// Turns to the place of the garage's current vehicle.
    void Refresh();

    /// What a mission still pays: a quarter less for each star that has been won, and nothing after the third.
    static int RemainingReward(int fullReward, int stars);

protected:
    void OnFirstFrame() override;
    void InitList() override;
    void CreateListElements() override;
    void SetActiveElement() override { list->SetCurrentElement(currentActiveElement_); }
    void CreateElement(const std::string& name, Object& button, const LevelScoreData& data) override;

private:
    void SetCurrentElement();

    int currentActiveElement_ = -1;
};

}  // namespace game
