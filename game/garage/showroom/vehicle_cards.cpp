/*
 * Links a slide list of vehicle cards with the garage configuration's current vehicle, in both
 * directions. Focusing a card writes its type to the configuration; a change there, or the list
 * being created, moves the list to the first card of that type. The two components never call each
 * other: they share only the configuration and the list.
 */
#include "game/garage/showroom/vehicle_cards.h"

#include "game/garage/config/garage_config.h"

namespace game {
namespace {

GarageConfig& Config() { return GarageConfigDataManager::Instance().Config(); }

}  // namespace

void CurrentGarageVehicleTypeOnSlideListElementChangeCommand::OnFirstFrame() {
    slideList = Owner().Get<SlideList>();
    if (slideList)
        slideList->FocusChange.Subscribe(this, &CurrentGarageVehicleTypeOnSlideListElementChangeCommand::HandleFocus);
}

void CurrentGarageVehicleTypeOnSlideListElementChangeCommand::HandleFocus(ListElement& element) {
    // An element without a vehicle marker leaves the current vehicle as it is. The search includes
    // inactive objects, so a switched-off marker still counts.
    if (const Ref<GarageVehicleTypeID> card = element.Owner().GetInChildren<GarageVehicleTypeID>(Include::Inactive))
        Config().SetCurrentVehicleType(card->vehicleType);
}

void RefreshCurrentGarageVehicleOnSlideListWhenItWasChangedOutside::OnCreate() {
    if (!slideList) slideList = Owner().Get<SlideList>();
    if (slideList)
        slideList->ListCreated.Subscribe(this, &RefreshCurrentGarageVehicleOnSlideListWhenItWasChangedOutside::Select);
    // A lambda drops the event's argument, because Select reads the type from the configuration
    // itself and so can serve ListCreated as well.
    Config().CurrentGarageVehicleTypeChanged.Subscribe(this, [this](VehicleType) { Select(); });
}

void RefreshCurrentGarageVehicleOnSlideListWhenItWasChangedOutside::OnDestroy() {
    // The subscription was made with a lambda, so there is no method to name here; it is removed
    // by its owner instead.
    Config().CurrentGarageVehicleTypeChanged.UnsubscribeAll(this);
}

void RefreshCurrentGarageVehicleOnSlideListWhenItWasChangedOutside::Select() {
    const VehicleType current = Config().CurrentVehicleType();
    if (!slideList || !IsDefined(current)) return;
    for (int index = 0; index < int(slideList->elements.size()); ++index) {
        const Ref<ListElement>& element = slideList->elements[index];
        const Ref<GarageVehicleTypeID> card =
            element ? element->Owner().GetInChildren<GarageVehicleTypeID>(Include::Inactive)
                    : Ref<GarageVehicleTypeID>();
        // Empty slots and unmarked elements are passed over. If no card matches, the list stays
        // where it is.
        if (!card || card->vehicleType != current) continue;
        slideList->SetCurrentElement(index);
        return;
    }
}

REGISTER(GarageVehicleTypeID, Component) { FIELDS(vehicleType); }
REGISTER(CurrentGarageVehicleTypeOnSlideListElementChangeCommand, Component) { FIELDS(slideList); }
REGISTER(RefreshCurrentGarageVehicleOnSlideListWhenItWasChangedOutside, Component) { FIELDS(slideList); }

}  // namespace game
