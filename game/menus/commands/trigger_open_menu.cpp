/*
 * Turns a box collider in a level into a one-shot trigger for a window. The vehicle's entry sets a
 * flag and starts a routine that slows the game, waits and then opens the window; a reset clears
 * the flag only if canResetState allows it. The collider's size and the window's name travel with
 * the level as element parameters.
 */
#include "game/menus/commands/trigger_open_menu.h"

#include "game/menus/stack/menu_manager.h"
#include "game/session/game_manager.h"
#include "platform/physics/collider.h"

namespace game {
namespace {

constexpr float kSlowDownSeconds = 0.7f;

}  // namespace

void TriggerOpenMenu::OnCreate() {
    Obstacle::OnCreate();
    if (!trigger) trigger = Owner().Get<BoxCollider>();
}

void TriggerOpenMenu::ElementParametersSaving() {
    Obstacle::ElementParametersSaving();
    const Vector3 size = trigger->Size();
    SetParameter("TriggerSize", Array<float>{size.x, size.y, size.z});
    SetParameter("MenuName", menuName);
}

void TriggerOpenMenu::ElementParametersLoaded() {
    Obstacle::ElementParametersLoaded();
    // Read in the order in which saving wrote them: x, y, z.
    const auto size = Parameter<Array<float>>("TriggerSize");
    trigger->SetSize({At(size, 0), At(size, 1), At(size, 2)});
    menuName = Parameter<std::string>("MenuName");
}

void TriggerOpenMenu::ResetObjectState() {
    Obstacle::ResetObjectState();
    if (canResetState) wasTriggered_ = false;
}

void TriggerOpenMenu::OnTriggerEnter(Collider& other) {
    // The layer is tested first, so other objects that enter do not use up the trigger. The
    // exchange sets the flag and tells whether it was already set.
    if (other.Owner().Layer() != vehicleLayer_ || std::exchange(wasTriggered_, true)) return;
    StartRoutine(SlowDownAndOpen());
}

Routine TriggerOpenMenu::SlowDownAndOpen() {
    GameManager::Instance()->StartBulletTime(-kSlowDownSeconds);
    // Waits in real seconds, since a wait in game time would stretch as the game slows.
    co_await RealSeconds(kSlowDownSeconds);
    MenuManager::Instance().OpenMenu(menuName);
}

REGISTER(TriggerOpenMenu, Obstacle) { FIELDS(trigger, menuName, canResetState); }

}  // namespace game
