/*
 * Writes the current comfort points to the HUD each frame while a level is loaded, and shows or
 * hides its own object by the level's scoring mode whenever a vehicle has loaded.
 */
#include "game/races/hud/comfort_bar.h"

#include "game/goals/scores/comfort_points.h"
#include "game/session/config/game_config_data_manager.h"
#include "game/session/game_manager.h"
#include "platform/sprites/sprite_font.h"

namespace game {

void ComfortBar::OnCreate() {
    GameManager::WhenReady(this, [this](GameManager& session) {
        session.VehicleLoaded.Subscribe(this, &ComfortBar::HandleVehicleLoaded);
    });
}

void ComfortBar::HandleVehicleLoaded() {
    Owner().SetActive(GameConfigDataManager::Instance().config->scoringMode == ScoringMode::Comfort);
}

void ComfortBar::OnFrame() {
    const Ref<GameManager> session = GameManager::Instance();
    const Ref<ComfortPoints> comfort = ComfortPoints::Instance();
    // If one of these is missing, the text last written stays.
    if (!session || !session->IsLevelLoaded() || !comfort || !scores) return;
    scores->text = fmt::format("{}", comfort->currentPoints);
}

REGISTER(ComfortBar, Component) { FIELDS(scores); }

}  // namespace game
