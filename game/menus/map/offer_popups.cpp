#include "game/menus/map/offer_popups.h"

#include "game/menus/commands/list_commands.h"
#include "game/races/levels/level_utils.h"
#include "game/vehicles/catalogue/vehicle_utils.h"
#include "platform/sprites/sprite.h"

namespace game {

void NewTierUnlockedPopup::SetTier(CarTier tier) {
    tier_ = tier;
    if (openMenuAfterLoadingCommand) openMenuAfterLoadingCommand->itemIndex = static_cast<int>(tier) - 1;
    const Color color = LevelUtils::GetTierColor(tier);
    for (const Ref<Sprite>& sprite : spritesToColor)
        if (sprite) sprite->color = color;
}

void VehicleBuyOfferPopup::SetVehicleType(VehicleType type) {
    vehicleType_ = type;
    if (openMenuAfterLoadingCommand)
        openMenuAfterLoadingCommand->itemIndex = static_cast<int>(VehicleUtils::GetVehicleTier(type)) - 1;
    for (const Ref<Object>& icon : vehicleIcons)
        if (icon) icon->SetActive(icon->Name() == EnumName(type));
}

REGISTER(NewTierUnlockedPopup, MenuWindow) { FIELDS(spritesToColor, openMenuAfterLoadingCommand); }
REGISTER(VehicleBuyOfferPopup, MenuWindow) { FIELDS(vehicleIcons, openMenuAfterLoadingCommand); }

}  // namespace game
