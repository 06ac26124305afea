#include "game/races/tutorial/tutorial_buttons.h"

#include "game/foundation/settings/game_settings.h"
#include "game/garage/config/garage_config.h"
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
    const VehicleType vehicle = garage.Config().CurrentVehicleType();
    Log::Error("{}", EnumName(vehicle));
    garage.Config().SetCurrentVehicleType(vehicle);
    garage.SaveGarageConfig();
    GameSettings::Instance().levelSettings.SetVehicleType(vehicle);
    if (const Ref<MenuWindow> window = Owner().GetInParents<MenuWindow>())
        MenuManager::Instance().CloseMenu(window, false);
    if (TutorialManager* tutorial = TutorialManager::Instance()) tutorial->CompleteTutorialState();
}

void DisableElementOnTutorial::OnFirstFrame() { StartRoutine(Decide()); }

Routine DisableElementOnTutorial::Decide() {
    co_await NextFrame();
    const bool early = TutorialManager::Instance() && TutorialManager::TutorialState() < kLastEarlyStep;
    Owner().SetActive(early == stateWithTutorial);
}

REGISTER(TutorialChooseVehicleButton, Button) {}
REGISTER(DisableElementOnTutorial, Component) { FIELDS(stateWithTutorial); }

}  // namespace game
