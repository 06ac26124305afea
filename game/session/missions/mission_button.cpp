/*
 * Fills in one entry of the mission list and handles a press on it. The level name is kept as well
 * as shown, since a later press needs it to find the vehicle or to load the level. SetState has to
 * come before SetStarCount, which judges the count by the state held at that moment. A press on a
 * locked entry opens the vehicle offer; any other press stores the level name in the settings and
 * loads the game scene.
 */
#include "game/session/missions/mission_button.h"

#include "game/foundation/scenes/kalder_scene_manager.h"
#include "game/foundation/settings/game_settings.h"
#include "game/garage/economy/currency_menus.h"
#include "game/session/config/game_config_data_manager.h"
#include "game/session/levels/level_loader.h"
#include "game/ui/widgets/label.h"
#include "platform/core/text.h"

namespace game {
namespace {

// An index outside the list, such as -1, hides every object. Empty entries are skipped but keep
// their place in the count.
void ShowOnly(const std::vector<Ref<Object>>& objects, int index) {
    for (int i = 0; i < Count(objects); ++i) {
        if (objects[i]) objects[i]->SetActive(i == index);
    }
}

void Show(const Ref<Label>& label, std::string_view text, bool isShown) {
    if (!label) return;
    label->Owner().SetActive(isShown);
    label->SetText(text);
}

}  // namespace

void MissionButton::SetState(LevelState state) {
    state_ = state;
    ShowOnly(stateParent, static_cast<int>(state));
    // Stars shown before the lock would otherwise stay visible.
    if (state == LevelState::Locked) SetStarCount(0);
}

void MissionButton::SetLevelName(std::string name) {
    levelName_ = std::move(name);
    const std::optional<int> number = LevelLoader::LevelNumber(levelName_);
    levelNumber->SetText(number ? ToText(*number) : levelName_);
}

// Two stars give index 1, so only the second picture shows; a count of 0 gives -1 and hides them
// all.
void MissionButton::SetStarCount(int count) { ShowOnly(stars, state_ == LevelState::Locked ? -1 : count - 1); }
void MissionButton::SetScore(int score) { Show(levelScore, TextUtils::IntFormater(score), score != 0); }
void MissionButton::SetTime(float seconds) { Show(levelTime, TextUtils::TimeFormater(seconds), seconds != 0); }
void MissionButton::SetDescription(std::string_view text) { Show(description, text, !text.empty()); }
void MissionButton::SetDistance(float value) { Show(distance, FormatNumber(value, "F2"), true); }

void MissionButton::SetReward(int amount) {
    Show(reward, TextUtils::IntFormater(amount), amount > 0);
    if (reward && tick) tick->SetActive(amount <= 0);
}

VehicleType MissionButton::GetVehicleType(std::string_view levelName, VehicleType fallback) {
    // The configured vehicle wins; without a mode configuration, or without a vehicle in it for
    // this level, the caller's fallback comes back.
    const std::shared_ptr<GameModeConfig> mode = GameConfigDataManager::Instance().modeConfig;
    return mode ? mode->TryGetVehicleType(levelName).value_or(fallback) : fallback;
}

void MissionButton::OnButtonUp() {
    // Returning here skips the base class's handling of the press as well as the load.
    if (state_ == LevelState::Locked) return CurrencyMenus::OpenCommon(GetVehicleType(levelName_, kNoVehicleType));
    LoadLevel();
    Button::OnButtonUp();
}

void MissionButton::LoadLevel() {
    // Must come before the load, which is given only the name of the scene and not that of the
    // level.
    GameSettings::Instance().levelSettings.SetLevelName(levelName_);
    LevelLoader::LoadLevel(KalderSceneManager::GameSceneName());
}

REGISTER(MissionButton, Button) {
    FIELDS(stars, stateParent, tick, levelNumber, levelScore, levelTime, description, distance, reward);
}

}  // namespace game
