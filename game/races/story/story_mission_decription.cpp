/*
 * Looks up a text that the configuration holds for a level's game mode and name, and writes it
 * into a label at each load. It reads loadedLevelSettings and not levelSettings, because the
 * latter can already hold the choice for the next level.
 */
#include "game/races/story/story_mission_decription.h"

#include "game/foundation/settings/game_settings.h"
#include "game/session/config/game_config_data_manager.h"
#include "game/session/game_manager.h"
#include "game/ui/widgets/label.h"

namespace game {

std::string StoryMissionDecription::LevelParameter(std::string_view name) {
    const LevelSettings& level = GameSettings::Instance().loadedLevelSettings;
    const Any value =
        GameConfigDataManager::Instance().config->TryGetCustomParameter(level.GetGameMode(), level.LevelName(), name);
    // A parameter of another type counts as absent and gives an empty string.
    return value.Is<std::string>() ? value.As<std::string>() : std::string();
}

void LevelParameterLabel::OnCreate() {
    if (!label) label = Owner().Get<Label>();
    GameManager::WhenReady(this, [this](GameManager& session) {
        session.LevelLoaded.Subscribe(this, &LevelParameterLabel::HandleLevelLoaded);
        // The label can appear when the level has already loaded and the event has passed, so it
        // catches up here.
        if (session.IsLevelLoaded()) HandleLevelLoaded();
    });
}

void LevelParameterLabel::OnDestroy() {
    if (const Ref<GameManager> session = GameManager::Instance()) session->LevelLoaded.UnsubscribeAll(this);
}

void LevelParameterLabel::HandleLevelLoaded() { label->SetText(StoryMissionDecription::LevelParameter(parameterName)); }

REGISTER(StoryMissionDecription, Component) { METHODS(OnMissionDescriptionClosed); }
REGISTER(LevelParameterLabel, Component) { FIELDS(parameterName, label); }

}  // namespace game
