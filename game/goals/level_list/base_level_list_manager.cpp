/*
 * Shows the levels of the chosen mode as buttons from a pool and refills the pages when scores,
 * unlocks, purchases or the difficulty change. `InitList` sizes the pool, clones its buttons and
 * lays out the first pages, for which `CreateElementsForList` supplies the buttons. Later changes
 * go through `ReloadList`, which takes the buttons back into the pool before laying them out
 * again. The pool must be at least as long as the list of levels being shown.
 */
#include "game/goals/level_list/base_level_list_manager.h"

#include "game/foundation/settings/game_settings.h"
#include "game/foundation/startup/application_initialization.h"
#include "game/garage/economy/currency_menus.h"
#include "game/session/game_manager.h"
#include "game/session/levels/level_data_manager.h"
#include "game/ui/layout/bounds_object.h"
#include "game/ui/touch/observer_collider.h"

namespace game {
namespace {

LevelSettings& Chosen() { return GameSettings::Instance().levelSettings; }

}  // namespace

void BaseLevelListManager::OnFirstFrame() {
    ApplicationInitialization::WhenInitialized(this, &BaseLevelListManager::InitList);
}

void BaseLevelListManager::InitList() {
    LevelScoreDataManager::Instance().AllLevelsUnlocked.Subscribe(this, &BaseLevelListManager::HandleLevelsUnlocked);
    LevelScoreDataManager::Instance().LevelUnlocked.Subscribe(this, &BaseLevelListManager::HandleLevelsUnlocked);
    // The size has to be known before the clones are made. With `maxElementCount` at 0 and score
    // lists of 12, 30 and 20 levels it becomes 30; a larger number set beforehand is kept.
    UpdateAllLevelData();
    for (int i = 0; i < maxElementCount; ++i) {
        Object& button = listElement->Clone(Owner());
        button.SetLocalPosition({});
        button.SetActive(false);
        listElements_.emplace_back(button);
    }
    Init();
    Chosen().GameDifficultyChanged.Subscribe(this, &BaseLevelListManager::HandleDifficultyChanged);
    CurrencyMenus::SpecificGarageVehicleBought->Subscribe(this, &BaseLevelListManager::ReloadList);
    CurrencyMenus::CurrencyPackContainingSpecificGarageVehicleBought->Subscribe(this,
                                                                                &BaseLevelListManager::ReloadList);
    // Without a session there is no finished game to listen for, and the list relies on the other
    // events.
    if (const Ref<GameManager> session = GameManager::Instance()) {
        session->GameFinished.Subscribe(this, &BaseLevelListManager::UpdateList);
    }
}

ScoreList BaseLevelListManager::ChosenScores() {
    return LevelScoreDataManager::Instance().LoadModeScores(Chosen().GetGameMode(), Chosen().GetGameDifficulty(),
                                                            Chosen().GetVehicleType());
}

void BaseLevelListManager::UpdateAllLevelData() {
    for (const GameMode mode : EnumValues<GameMode>()) {
        for (const GameDifficulty difficulty : EnumValues<GameDifficulty>()) {
            for (const VehicleType vehicle : EnumValues<VehicleType>()) LoadLevelData(mode, difficulty, vehicle);
        }
    }
}

void BaseLevelListManager::LoadLevelData(GameMode mode, GameDifficulty difficulty, VehicleType vehicleType) {
    maxElementCount =
        Max(maxElementCount, Count(LevelScoreDataManager::Instance().LoadModeScores(mode, difficulty, vehicleType)));
}

void BaseLevelListManager::Init() {
    GridListManager::Init();
    SetActiveElement();
}

void BaseLevelListManager::ClearList() {
    for (const Ref<Object>& button : listElements_) {
        // The buttons give up their touch events and leave the pages before the base class clears
        // those, so that clearing does not reach the pool, which is filled only once.
        if (const auto touches = button->GetInChildren<ObserverCollider>()) list->RemoveColliderEvents(*touches);
        button->SetParent(Owner(), Keep::LocalPose);
        button->SetLocalPosition({});
        button->SetActive(false);
    }
    GridListManager::ClearList();
}

void BaseLevelListManager::UpdateList() {
    LoadLevelData(Chosen().GetGameMode(), Chosen().GetGameDifficulty(), Chosen().GetVehicleType());
    ReloadList();
}

void BaseLevelListManager::ReloadList() {
    ClearList();
    Init();
}

std::vector<Ref<Object>> BaseLevelListManager::CreateElementsForList() {
    const std::vector<std::string>& names = LevelDataManager::Instance().GetLevelList(Chosen().GetGameMode());
    const ScoreList scores = ChosenScores();
    std::vector<Ref<Object>> buttons;
    // Name i, pool button i and score i describe the same level, so the names and the scores must
    // be in the same order. Buttons past the last name stay inactive, as cloning or `ClearList`
    // left them.
    for (int i = 0; i < Count(names); ++i) {
        Object& button = *buttons.emplace_back(At(listElements_, i));
        button.SetActive(true);
        CreateElement(names[i], button, *At(scores, i));
    }
    return buttons;
}

Bounds BaseLevelListManager::GetBounds() {
    // While the pool is empty, the template itself is measured.
    return (listElements_.empty() ? listElement : listElements_.front())->Get<BoundsObject>()->GetBounds();
}

void BaseLevelListManager::SetActiveElement() {
    const ScoreList scores = ChosenScores();
    // The search starts at 1 because the page is that of the level before the locked one. With 12
    // buttons to a page, a first locked index of 12 gives 11 / 12 = page 0, and 13 gives 12 / 12 =
    // page 1.
    for (int level = 1; level < Count(scores); ++level) {
        if (scores[level]->levelState != LevelState::Locked) continue;
        const int capacity = grids.empty() ? 0 : grids.front()->GridCapacity();
        // A capacity of 0 means that there are no pages or that they hold nothing; the list then
        // stays where it is and the division is skipped.
        if (capacity > 0) list->SetCurrentElement((level - 1) / capacity, false);
        return;
    }
    list->SetCurrentElement(0, false);
}

void BaseLevelListManager::HandleLevelsUnlocked() {
    UpdateAllLevelData();
    ReloadList();
}

void BaseLevelListManager::HandleDifficultyChanged() {
    ReloadList();
    // A lone level leaves nothing to choose, so it starts at once. This must follow the reload,
    // which gives button 0 the level of the new difficulty.
    if (ChosenScores().size() == 1) At(listElements_, 0)->Get<ILevelButton>()->LoadLevel();
}

REGISTER(BaseLevelListManager, GridListManager) { FIELDS(listElement, maxElementCount); }

}  // namespace game
