/*
 * Fills the pooled buttons with level data and acts on their presses. A press on a locked level
 * announces its number and opens the unlock menu, while any other press goes to `LoadLevel`. That
 * pays for the start, stores the chosen level, sets the shared game configuration to the rules for
 * this level and only then loads the game scene. The configuration outlives a single drive, which
 * is why its rules are set again at each start.
 */
#include "game/goals/level_list/level_list_manager.h"

#include "game/foundation/scenes/kalder_scene_manager.h"
#include "game/foundation/settings/game_settings.h"
#include "game/garage/economy/fuel_manager.h"
#include "game/menus/stack/menu_manager.h"
#include "game/session/config/game_config_data_manager.h"
#include "game/session/levels/level_loader.h"
#include "game/ui/widgets/label.h"
#include "platform/core/text.h"
#include "platform/sprites/sprite_font.h"

namespace game {

namespace {

void ShowLabel(const Ref<Label>& label, std::string_view text, bool isShown) {
    if (!label) return;
    label->SetText(text);
    label->Owner().SetActive(isShown);
}

}  // namespace

void LevelButton::SetState(LevelState state) {
    state_ = state;
    for (int i = 0; i < Count(stateParent); ++i) {
        // Entry i stands for the state with the value i, so the order of `stateParent` must follow
        // `LevelState`. Empty entries are skipped.
        if (stateParent[i]) stateParent[i]->SetActive(i == static_cast<int>(state));
    }
    if (state == LevelState::Locked) {
        for (const Ref<Object>& star : stars) star->SetActive(false);
    }
}

void LevelButton::SetLevelName(std::string name) {
    // The name is stored first because the icon and title below are looked up by it. A name that
    // gives the number 7 shows "7" and sets the id to 7; one without a number sets -1, which also
    // replaces the id of the level that this pooled button showed before.
    levelName_ = std::move(name);
    const std::optional<int> number = LevelLoader::LevelNumber(levelName_);
    levelID_ = number.value_or(-1);
    levelNumber->SetText(number ? ToText(*number) : levelName_);
    ShowVehicleIcon();
    ShowTitle();
    if (levelNumberSmall) levelNumberSmall->SetText(levelNumber->Text());
}

void LevelButton::SetScore(int score) {
    score_ = score;
    // A best score of 0 counts as none and hides the label, as a time of 0 does in `SetTime`.
    ShowLabel(levelScore, TextUtils::IntFormater(static_cast<float>(score)), score != 0);
}

void LevelButton::SetTime(float seconds) { ShowLabel(levelTime, TextUtils::TimeFormater(seconds), seconds != 0); }

void LevelButton::SetStarCount(int count) {
    starCount_ = count;
    // A count of 2 with three stars shows stars 0 and 1; a count above the number of stars shows
    // them all.
    for (int i = 0; i < Count(stars); ++i) stars[i]->SetActive(i < count);
}

VehicleType LevelButton::LevelVehicleType(std::string_view levelName) {
    const VehicleType chosen = GameSettings::Instance().levelSettings.GetVehicleType();
    const std::shared_ptr<GameModeConfig> mode = GameConfigDataManager::Instance().modeConfig;
    return mode ? mode->TryGetVehicleType(levelName).value_or(chosen) : chosen;
}

void LevelButton::ShowVehicleIcon() {
    const VehicleType vehicle = LevelVehicleType(levelName_);
    for (const CarIcon& icon : icons) {
        // A vehicle without an entry leaves all the icons hidden.
        if (icon.icon) icon.icon->SetActive(icon.vehicle == vehicle);
    }
}

void LevelButton::ShowTitle() {
    if (!levelTitle) return;
    const GameMode mode = GameSettings::Instance().levelSettings.GetGameMode();
    const Any named = GameConfigDataManager::Instance().config->TryGetCustomParameter(
        mode, levelName_, MissionConfigurationParameters::Title);
    // A title stored as anything but text counts as none, and the label is hidden.
    const std::string* title = named.TryAs<std::string>();
    ShowLabel(levelTitle, title ? *title : "", title && !title->empty());
}

void LevelButton::OnButtonUp() {
    if (state_ == LevelState::Locked) {
        // Raised before the menu opens, so listeners already know which level was pressed.
        LockedLevelPressed->Raise(levelID_);
        return MenuManager::Instance().OpenMenu(unlockMenuName);
    }
    LoadLevel();
    // The base handler runs for an unlocked level even when the start was not paid for, since
    // `LoadLevel` then simply returns.
    Button::OnButtonUp();
}

void LevelButton::LoadLevel() {
    // Payment comes first, so a refusal leaves the chosen level and the rules as they were.
    if (!StartGame::PayForStart()) return;
    GameSettings::Instance().levelSettings.SetLevelName(levelName_);
    ApplyMissionRules();
    LevelLoader::LoadLevel(KalderSceneManager::GameSceneName());
}

void LevelButton::ApplyMissionRules() const {
    // Free roaming changes the rules for its own drive; a mission starts again from those of the document.
    const GameConfig document = *GameConfigDataManager().config;
    GameConfig& config = *GameConfigDataManager::Instance().config;
    // The time settings are copied by value through the pointer, so the shared configuration keeps
    // its own object instead of sharing that of `document`.
    config.endGameAtCrash = document.endGameAtCrash;
    *config.timeSettings = *document.timeSettings;
    const GameMode mode = GameSettings::Instance().levelSettings.GetGameMode();
    const Any named = config.TryGetCustomParameter(mode, levelName_, kScoringModeParameter);
    const std::string* scoring = named.TryAs<std::string>();
    // Text that names no `ScoringMode` falls back to the document's mode, so the mode of an
    // earlier mission does not carry over.
    config.scoringMode = TryParseEnum<ScoringMode>(scoring ? *scoring : "").value_or(document.scoringMode);
}

void LevelListManager::InitList() {
    BaseLevelListManager::InitList();
    // Raised after the base has filled the pool and laid out the first pages.
    LevelListInitialized->Raise();
}

void LevelListManager::CreateElement(const std::string& name, Object& button, const LevelScoreData& data) {
    LevelButton& level = *button.Get<LevelButton>();
    level.SetState(data.levelState);
    level.SetLevelName(name);
    level.SetScore(data.scoreBest);
    level.SetStarCount(data.starCount);
    button.SetName(name);
    level.SetTime(data.timeBest);
}

REGISTER(LevelButton::CarIcon) { FIELDS(vehicle, icon); }
REGISTER(LevelButton, Button) {
    FIELDS(stars, stateParent, icons, levelNumber, levelNumberSmall, levelScore, levelTime, levelTitle);
    type.Probe("levelID", &LevelButton::LevelID)
        .Probe("starCount", &LevelButton::StarCount)
        .Probe("score", &LevelButton::Score);
}
REGISTER(LevelListManager, BaseLevelListManager) {}

}  // namespace game
