#pragma once

#include "game/foundation/settings/game_types.h"
#include "game/foundation/settings/settings_commands.h"
#include "game/ui/controls/button_command.h"
#include "game/ui/widgets/label.h"

namespace game {

class GarageVehicle;
class OpenCurrencyCommonMenu;
class PurchaseItemCommand;
class MenuWindow;

/// The showroom's controller: steps through the vehicles and keeps the one on show and the player's current vehicle
/// in step both ways.
class GarageManager : public Component {
public:
    Ref<Object> backgroundObject;  ///< None: the object named "Backgrounds".
    Ref<Button> switchCarNextButton;
    Ref<Button> switchCarPreviousButton;
    bool cyclicList = true;  ///< Otherwise the list stops at its ends, whose buttons hide.
    bool colorPicker = false;

    /// The vehicle on show has changed, or the garage has started.
    Event<GarageVehicle&> GarageVehicleChanged;
    static inline StaticEvent<> GarageManagerInitialized;

    /// The manager of the loaded scenes; absent when no garage is loaded.
    static Ref<GarageManager> Instance();

private:
    void OnFirstFrame() override;
    void Initialize();
    void VehicleChanged(GarageVehicle& vehicle);
    void UpdateEndButtons();
    void HandleNext(Button&);
    void HandlePrevious(Button&);
    void ChooseShown(Ref<GarageVehicle> vehicle);
    void HandleMenuOpened(MenuWindow& window);
    void HandleMenuClosed(MenuWindow& window);
    void HandleNextOpened(MenuWindow& window);
    void HandleChangedOutside(VehicleType type);
    void HandleCurrentChangedOutside(VehicleType type);
    void WarnAbsent(VehicleType type) const;

    /// The vehicle that leaving the "Play" window last made the player's own. Browsing makes the vehicle on show the
    /// current one at once, but only leaving that window settles it.
    VehicleType playChoice_{};
};

/// Offers to buy the current vehicle when it is not owned, and to choose it when it is.
class GarageVehicleSelectionButton : public Component {
public:
    Ref<Object> buyButtonObject;
    Ref<Object> selectButtonObject;
    Ref<Object> changeSkinButton;
    Ref<OpenCurrencyCommonMenu> openCurrencyCommonMenu;  ///< Told which vehicle to offer.
    Ref<PurchaseItemCommand> purchaseWithMoney;          ///< Given the item of a vehicle sold only for money.
    Ref<Label> priceLabel;                               ///< Shows what the vehicle costs, in its currency.
    Ref<Object> coinIcon, crystalIcon;
    /// The select button's command; it plays the mode whose default vehicle is the one on show, where a mode has it.
    Ref<SetGameModeAndTryStartGameCommand> setGameModeCommand;

    void SetState(VehicleType type);

private:
    void OnFirstFrame() override;
    void Refresh();
};

/// Makes a fixed vehicle the current one, without saving.
class SetGarageVehicleType : public ButtonCommand {
public:
    VehicleType vehicleType = VehicleType::Car0;

protected:
    void HandlePressed(Button&) override;
};

/// Makes the garage's current vehicle, which must be owned, the one that is driven, and keeps the choice.
class SelectGarageVehicleCommand : public ButtonCommand {
protected:
    void HandlePressed(Button&) override;
};

/// Chooses the vehicle on show when its window closes, if it is owned, and otherwise the one that was driven before.
/// Its own pages, such as the paint shop, work on the vehicle on show: going into one keeps it on show until the last
/// of them is left for another window.
class KeepOwnedVehicleOnClose : public Component {
public:
    std::string menuName = "Garage";
    std::vector<std::string> pages;  ///< Windows opened from it that keep its vehicle on show.

private:
    void OnFirstFrame() override;
    void HandleClose(MenuWindow& window);
    void HandleOpen(MenuWindow& window);
    bool Watches(const std::string& name) const;
    Routine SettleAtEndOfFrame();

    bool leaving_ = false;  ///< A watched window has closed and the next one has not said where the player went.
};

/// Makes a vehicle the one that is driven and keeps the choice.
void ChooseVehicle(VehicleType type);
/// Whether the player owns a vehicle.
bool IsVehicleOwned(VehicleType type);

}  // namespace game
