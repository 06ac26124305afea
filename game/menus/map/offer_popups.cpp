/*
 * Aims two popups at a page of the dealer: each setter gives the same page index to both menu
 * commands, where present, and then updates the popup's own pictures.
 */
#include "game/menus/map/offer_popups.h"

#include "game/menus/commands/list_commands.h"
#include "game/races/levels/level_utils.h"
#include "game/vehicles/catalogue/vehicle_utils.h"
#include "platform/sprites/sprite.h"

namespace game {

void NewTierUnlockedPopup::SetTier(CarTier tier) {
    tier_ = tier;
    // Pages count from 0 and tiers from 1, so the tier of value 2 opens page 1.
    const int page = static_cast<int>(tier) - 1;
    if (openMenuAfterLoadingCommand) openMenuAfterLoadingCommand->itemIndex = page;
    if (openMenuCommand) openMenuCommand->slideListIndex = page;
    const Color color = LevelUtils::GetTierColor(tier);
    for (const Ref<Sprite>& sprite : spritesToColor)
        if (sprite) sprite->color = color;
}

void VehicleBuyOfferPopup::SetVehicleType(VehicleType type) {
    vehicleType_ = type;
    // The page is that of the car's tier, so cars of one tier share it.
    const int page = static_cast<int>(VehicleUtils::GetVehicleTier(type)) - 1;
    if (openMenuAfterLoadingCommand) openMenuAfterLoadingCommand->itemIndex = page;
    if (openMenuCommand) openMenuCommand->slideListIndex = page;
    for (const Ref<Object>& icon : vehicleIcons)
        if (icon) icon->SetActive(icon->Name() == EnumName(type));
}

REGISTER(NewTierUnlockedPopup, MenuWindow) { FIELDS(spritesToColor, openMenuAfterLoadingCommand, openMenuCommand); }
REGISTER(VehicleBuyOfferPopup, MenuWindow) { FIELDS(vehicleIcons, openMenuAfterLoadingCommand, openMenuCommand); }

}  // namespace game
