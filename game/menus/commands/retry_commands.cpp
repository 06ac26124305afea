/*
 * Runs the retry buttons and the button that detaches the follow camera. A retry swaps the open
 * windows for the loading window and restarts the session; the variant with the mode menu first
 * counts the press in the prefs and, once the count reaches the configured interval, opens its
 * window instead. The camera component hooks its handlers up in OnCreate, and they meet in
 * SetConnected, which keeps isConnected and the camera manager's lock opposite to each other.
 */
#include "game/menus/commands/retry_commands.h"

#include <algorithm>
#include <array>

#include "game/cameras/camera_settings_manager.h"
#include "game/cameras/car_cameras.h"
#include "game/foundation/settings/game_settings.h"
#include "game/foundation/settings/pref_names.h"
#include "game/foundation/startup/application_initialization.h"
#include "game/garage/store/store_manager.h"
#include "game/menus/stack/menu_manager.h"
#include "game/rewind/game_state_recorder.h"
#include "game/sdk_agents/quorix_util.h"
#include "game/sdk_agents/remote_prefs_agent.h"
#include "game/session/game_manager.h"
#include "game/session/levels/level_loader.h"
#include "game/ui/controls/button.h"
#include "platform/core/text.h"
#include "platform/services/device.h"

namespace game {
namespace {

// Asks for the loading window before the restart. Without a session the window changes still
// happen and only the restart is skipped.
void Restart(bool animateMenu) {
    MenuManager& menus = MenuManager::Instance();
    menus.GoBack(animateMenu);
    menus.CloseMenu("BackgroundMenu", false);
    menus.OpenMenu(LevelLoader::kLoadingMenu, false);
    if (const Ref<GameManager> session = GameManager::Instance()) session->RestartLevel();
}

// The count lives in the prefs and not in the command, so it does not depend on how long this
// button's object exists.
int RetryCount() { return RemotePrefsAgent::GetInt(PrefKey(PrefNamesInt::RetryCountSinceModePopup)); }
void SetRetryCount(int count) { RemotePrefsAgent::SetInt(PrefKey(PrefNamesInt::RetryCountSinceModePopup), count); }

}  // namespace

void RetryLevelCommand::HandlePressed(Button&) { Restart(false); }

void RetryLevelWithModeMenuCommand::OnCreate() {
    ButtonCommand::OnCreate();
    MenuManager& menus = MenuManager::Instance();
    // Or-ing keeps the flag set when some other window opens later; a plain assignment would clear
    // it.
    menus.MenuOpened.Subscribe(this, [this](const MenuWindow& window) { wasOpened_ |= window.Name() == menuName; });
    menus.MenuClosed.Subscribe(this, &RetryLevelWithModeMenuCommand::HandleMenuClosed);
}

void RetryLevelWithModeMenuCommand::HandlePressed(Button&) {
    if (!IsModeMenuDue()) return Restart(true);
    MenuManager::Instance().OpenMenu(menuName);
    SetRetryCount(0);
}

// Writes the stored count although it is const, so it must run just once per press. The early
// returns come before the counting: retries in an excluded mode, or by an owner of the items,
// leave the count as it was.
bool RetryLevelWithModeMenuCommand::IsModeMenuDue() const {
    if (std::ranges::count(noModeMenu, GameSettings::Instance().levelSettings.GetGameMode()) > 0) return false;
    // The menu offers the other modes for sale: not to a player who owns them.
    const StoreManager& store = StoreManager::Instance();
    if (store.ItemRealPurchuaseCheck("iap_deluxe", false)) return false;
    // All three items must be owned to stop the offer; a player with two of them still gets it.
    if (std::ranges::all_of(std::array{"iap_level_Baby", "iap_level_Fun", "iap_level_Kids"},
                            [&](const char* item) { return store.ItemRealPurchuaseCheck(item, false); })) {
        return false;
    }
    const std::optional<int> interval =
        TryParseInt(QuorixUtil::GetRemoteParameter(RemoteParamName::MODE_POPUP_INTERVAL));
    // A parameter that does not parse as a number means no offer, and the press is not counted
    // either.
    if (!interval) return false;
    SetRetryCount(RetryCount() + 1);
    // With an interval of 3 and a stored count of 0, the first two presses give 1 and 2 and
    // restart the level, and the third gives 3 and opens the menu. An interval of zero or less
    // turns the offer off, though presses are still counted.
    return *interval > 0 && RetryCount() >= *interval;
}

void RetryLevelWithModeMenuCommand::HandleMenuClosed(MenuWindow& window) {
    if (!wasOpened_ || window.Name() != menuName) return;
    GameSettings::Instance().ResetLevelSettingsToLoaded();
    SetRetryCount(RetryCount() - 1);
}

void DisconnectCameraTargetCommand::OnCreate() {
    // Returning here or on the next line leaves every handler unsubscribed, so none of them can
    // run without the parked target that the last line creates.
    if (!ApplicationInitialization::IsInitialized()) return;
    if (!Device::IsOnline()) return Owner().SetActive(false);
    Owner().SetActive(QuorixUtil::GetRemoteParamBool("CAN_DISABLE_GUI"));

    if (const Ref<GameManager> session = GameManager::Instance()) {
        session->GameRestart.Subscribe(this, &DisconnectCameraTargetCommand::HandleRestart);
    }
    if (!button) button = Owner().Get<Button>();
    if (button) button->ButtonUp.Subscribe(this, &DisconnectCameraTargetCommand::HandleButtonUp);
    if (const Ref<GameStateRecorder> recorder = GameStateRecorder::Instance()) {
        recorder->StateChanged.Subscribe(this, &DisconnectCameraTargetCommand::HandleRecorderState);
    }
    tmpTransform = &Object::Create("TMPDisconnectTarget");
}

void DisconnectCameraTargetCommand::HandleButtonUp() {
    // Flips the state first: the lines below read the new isConnected, and the state changes even
    // when there is no camera.
    SetConnected(!isConnected);
    const Ref<CarCameras> camera = CameraSettingsManager::Instance().CarCamera();
    if (!camera) return;
    // Skipped while the camera is on the parked object; otherwise attaching again would store that
    // object as the target to return to.
    if (camera->target != tmpTransform) lastTarget = camera->target;
    if (const Ref<Object> current = camera->target) tmpTransform->SetPose(current->Position(), current->Rotation());
    camera->target = isConnected ? lastTarget : tmpTransform;
}

void DisconnectCameraTargetCommand::HandleRecorderState(RecorderState state) {
    if (state != RecorderState::Recording) return;
    const Ref<CarCameras> camera = CameraSettingsManager::Instance().CarCamera();
    // Acts only if the camera is still on the parked object, so a target set elsewhere in the
    // meantime is kept.
    if (!camera || camera->target != tmpTransform) return;
    camera->target = lastTarget;
    SetConnected(true);
}

void DisconnectCameraTargetCommand::HandleRestart() { SetConnected(true); }

void DisconnectCameraTargetCommand::SetConnected(bool connected) {
    isConnected = connected;
    CameraSettingsManager::Instance().isInLockedState = !connected;
    if (connected && button) button->buttonState = ButtonState::Up;
}

REGISTER(RetryLevelCommand, ButtonCommand) {}
REGISTER(RetryLevelWithModeMenuCommand, ButtonCommand) { FIELDS(noModeMenu, menuName); }
REGISTER(DisconnectCameraTargetCommand, Component) { FIELDS(button, isConnected); }

}  // namespace game
