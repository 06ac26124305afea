#pragma once

#include "game/foundation/settings/game_types.h"
#include "game/ui/lists/slide_list.h"

namespace game {

/// Marks a card of a vehicle list with its vehicle.
class GarageVehicleTypeID : public Component {
public:
    VehicleType vehicleType = VehicleType::Car0;
};

/// Makes the vehicle of the card that a list comes to rest on the current one, without saving.
class CurrentGarageVehicleTypeOnSlideListElementChangeCommand : public Component {
public:
    Ref<SlideList> slideList;

private:
    void OnFirstFrame() override;
    void HandleFocus(ListElement& element);
};

/// Brings a list of vehicle cards to the card of the current vehicle when that changes elsewhere.
class RefreshCurrentGarageVehicleOnSlideListWhenItWasChangedOutside : public Component {
public:
    Ref<SlideList> slideList;  ///< None: the one on this object.

private:
    void OnCreate() override;
    void OnDestroy() override;
    void Select();
};

}  // namespace game
