/*
 * Shows tier progress as text and tints sprites by the tier of the player's car. The progress text
 * is written once, on the first frame, from the statistics and the tier settings. The tint waits
 * for the session's `VehicleLoaded` event, since the tier is read from the car itself, and is
 * applied again whenever that event comes.
 */
#include "game/races/levels/tier_displays.h"

#include "game/goals/statistics/statistics_manager.h"
#include "game/races/levels/level_utils.h"
#include "game/session/game_manager.h"
#include "game/ui/widgets/label.h"
#include "game/vehicles/vehicle.h"
#include "platform/sprites/sprite.h"

namespace game {

void DisplayFinishedTierRaces::OnFirstFrame() {
    if (!label) label = Owner().Get<Label>();
    if (!label) return;
    // The number of races needed is stored with the tier that they open, so it is read from the
    // tier above. Without settings for that tier it reads 0.
    const auto next = static_cast<CarTier>(static_cast<int>(tier) + 1);
    label->SetText(fmt::format("{}/{}", StatisticsManager::Instance().Stats().GetTotalTierRaces(tier),
                               LevelUtils::GetRequiredTierRaces(next)));
}

void SetTierColor::OnFirstFrame() {
    // Without a session there is nothing to subscribe to, and the sprites keep their own colours.
    if (const Ref<GameManager> session = GameManager::Instance())
        session->VehicleLoaded.Subscribe(this, &SetTierColor::HandleVehicleLoaded);
}

void SetTierColor::OnDestroy() {
    if (const Ref<GameManager> session = GameManager::Instance()) session->VehicleLoaded.UnsubscribeAll(this);
}

void SetTierColor::HandleVehicleLoaded() {
    const Ref<Vehicle> vehicle = GameManager::PlayerVehicle();
    if (!vehicle) return;
    // A tier without settings gives a colour that is zero in all channels, alpha included.
    const Color color = LevelUtils::GetTierColor(vehicle->carTier);
    for (const Ref<Sprite>& sprite : sprites)
        if (sprite) sprite->color = color;
}

REGISTER(DisplayFinishedTierRaces, Component) { FIELDS(tier, label); }
REGISTER(SetTierColor, Component) { FIELDS(sprites); }

}  // namespace game
