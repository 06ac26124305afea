/*
 * Connects the garage's car list and objects in the scene to the tutorial's step number. Both
 * buttons bring the garage's current vehicle type in line with the car on show; the choosing
 * button also saves it and moves the tutorial on to its next step. The component decides once, a
 * frame after its first, whether its object is active, and does not follow later steps.
 */
#include "game/races/tutorial/tutorial_buttons.h"

#include "game/foundation/settings/game_settings.h"
#include "game/garage/config/garage_config.h"
#include "game/garage/showroom/garage_vehicles_list.h"
#include "game/garage/store/store_manager.h"
#include "game/menus/stack/menu_manager.h"
#include "game/menus/stack/menu_window.h"
#include "game/races/tutorial/tutorial_manager.h"

namespace game {

namespace {

/// The lessons before this step hide what would distract from driving.
constexpr int kLastEarlyStep = 3;

}  // namespace

void TutorialChooseVehicleButton::OnButtonUp() {
    Button::OnButtonUp();
    GarageConfigDataManager& garage = GarageConfigDataManager::Instance();
    const Ref<GarageVehiclesList> list = GarageVehiclesList::Instance();
    const Ref<GarageVehicle> shown = list ? list->CurrentGarageVehicle() : Ref<GarageVehicle>{};
    // With no list, or no car on show, the garage's current car is taken as the choice.
    const VehicleType vehicle = shown ? shown->vehicleType : garage.Config().CurrentVehicleType();
    Log::Error("{}", EnumName(vehicle));
    if (const IAPItemID* item = IAPStoreData::Get().vehiclesToIAPsMap.Find(vehicle)) {
        StoreManager& store = StoreManager::Instance();
        if (!store.ItemPurchuaseCheck(*item)) store.ForceUnlockIAP(std::string(EnumName(*item)));
    }
    // Stored before CompleteTutorialState, which goes on to select the next step: the lesson
    // loaded there copies CurrentVehicleType into its level settings.
    garage.Config().SetCurrentVehicleType(vehicle);
    garage.SaveGarageConfig();
    GameSettings::Instance().levelSettings.SetVehicleType(vehicle);
    if (const Ref<MenuWindow> window = Owner().GetInParents<MenuWindow>())
        MenuManager::Instance().CloseMenu(window, false);
    if (TutorialManager* tutorial = TutorialManager::Instance()) tutorial->CompleteTutorialState();
}

void SwitchGarageListVehicleButton::OnButtonUp() {
    Button::OnButtonUp();
    const Ref<GarageVehiclesList> list = GarageVehiclesList::Instance();
    if (!list) return;
    if (isNextButton)
        list->ShowNext();
    else
        list->ShowPrevious();
    if (const Ref<GarageVehicle> shown = list->CurrentGarageVehicle())
        GarageConfigDataManager::Instance().Config().SetCurrentVehicleType(shown->vehicleType);
}

void DisableElementOnTutorial::OnFirstFrame() { StartRoutine(Decide()); }

Routine DisableElementOnTutorial::Decide() {
    co_await NextFrame();
    // Steps 0, 1 and 2 count as early; 3 no longer does. With a tutorial at step 2, an object
    // whose stateWithTutorial is false is hidden and one with true is shown; at step 3, or without
    // a tutorial manager, it is the other way round.
    const bool early = TutorialManager::Instance() && TutorialManager::TutorialState() < kLastEarlyStep;
    Owner().SetActive(early == stateWithTutorial);
}

REGISTER(TutorialChooseVehicleButton, Button) {}
REGISTER(SwitchGarageListVehicleButton, Button) { FIELDS(isNextButton); }
REGISTER(DisableElementOnTutorial, Component) { FIELDS(stateWithTutorial); }

}  // namespace game
