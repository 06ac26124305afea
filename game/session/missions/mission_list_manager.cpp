/*
 * Fills the mission buttons from score data and configured parameters, and keeps the list turned
 * to the place of the garage's current vehicle. That place is worked out on the first frame,
 * before the base class does its own start, and again whenever a session finishes or restarts.
 * Clearing the list during a session keeps the page that the list had reached instead. The place
 * is held in currentActiveElement_, which SetActiveElement hands to the list.
 */
#include "game/session/missions/mission_list_manager.h"

#include <algorithm>

#include "game/foundation/settings/game_settings.h"
#include "game/foundation/utils/util.h"
#include "game/garage/config/garage_config.h"
#include "game/session/config/game_config_data_manager.h"
#include "game/session/game_manager.h"
#include "game/session/missions/mission_button.h"

namespace game {
namespace {

constexpr float kRewardLostPerStar = 0.25f;
constexpr int kAllStars = 3;

// A value that does not hold a T gives the fallback, so the type of the fallback decides what is
// accepted: 0 asks for an int, 0.0f for a float.
template <class T>
T MissionParameter(std::string_view levelName, std::string_view name, T fallback) {
    const Any value =
        GameConfigDataManager::Instance().config->TryGetCustomParameter(GameMode::Template, levelName, name);
    return value.Is<T>() ? value.As<T>() : fallback;
}

}  // namespace

int MissionListManager::RemainingReward(int fullReward, int stars) {
    // A full reward of 50 pays 50 without stars, 37 with one (37.5 cut down) and 25 with two.
    // Three stars need the separate case, as the formula would still leave a quarter.
    return stars < kAllStars ? TruncateToInt(fullReward * (1 - kRewardLostPerStar * stars)) : 0;
}

void MissionListManager::OnFirstFrame() {
    SetCurrentElement();
    BaseLevelListManager::OnFirstFrame();
    if (const Ref<GameManager> session = GameManager::Instance()) {
        session->GameFinished.Subscribe(this, &MissionListManager::Refresh);
        session->GameRestart.Subscribe(this, &MissionListManager::Refresh);
    }
}

void MissionListManager::InitList() {
    BaseLevelListManager::InitList();
    LevelListInitialized->Raise();
}

void MissionListManager::CreateElement(const std::string& name, Object& button, const LevelScoreData& data) {
    using Names = MissionConfigurationParameters;
    MissionButton& mission = *button.Get<MissionButton>();
    button.SetName(name);
    // The state goes first: a button starts as Locked, and SetStarCount shows no stars in that
    // state.
    mission.SetState(data.levelState);
    mission.SetLevelName(name);
    mission.SetScore(data.scoreBest);
    mission.SetStarCount(data.starCount);
    mission.SetTime(data.timeBest);
    // The button hides only an empty description, so a mission without one shows "N/A".
    mission.SetDescription(MissionParameter<std::string>(name, Names::Description, "N/A"));
    mission.SetReward(RemainingReward(MissionParameter(name, Names::Reward, 0), data.starCount));
    mission.SetDistance(MissionParameter(name, Names::Distance, 0.0f));
}

void MissionListManager::CreateListElements() {
    BaseLevelListManager::CreateListElements();
    if (images.size() < elements.size()) return;
    for (int i = 0; i < Count(elements); ++i) {
        if (!images[i]) continue;
        Object& page = elements[i]->Owner();
        // Half the view plus half the picture puts the picture just outside the view of a centred
        // page: a view 800 wide and a picture 200 wide give 400 + 100 = 500.
        const float offset = list->VisibleArea().x / 2 + Util::CalculateObjectBounds(*images[i]).extents.x;
        images[i]->SetParent(page);
        images[i]->SetPosition(page.Position() - Vector3::Right() * offset);
    }
}

void MissionListManager::ClearList() {
    // With a session the list's own position is kept for the rebuilt list; without one the
    // garage's vehicle decides again.
    if (GameManager::Instance()) {
        currentActiveElement_ = list->CurrentIndex();
    } else {
        SetCurrentElement();
    }
    BaseLevelListManager::ClearList();
}

void MissionListManager::Refresh() {
    SetCurrentElement();
    SetActiveElement();
}

void MissionListManager::SetCurrentElement() {
    const std::vector<VehicleType> order = GameConfigDataManager::Instance().config->VehicleTypesOrder(
        GameSettings::Instance().levelSettings.GetGameMode());
    const auto found = std::ranges::find(order, GarageConfigDataManager::Instance().Config().CurrentVehicleType());
    // A vehicle that is not in the order of the current game mode gives -1, which is passed on to
    // the list as it is.
    currentActiveElement_ = found == order.end() ? -1 : static_cast<int>(found - order.begin());
}

REGISTER(MissionListManager, BaseLevelListManager) { FIELDS(images); }

}  // namespace game
