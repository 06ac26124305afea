#pragma once

#include "game/session/levels/level_data_manager.h"
#include "game/ui/controls/button_command.h"
#include "game/ui/widgets/label.h"

namespace game {

/// Launches free roaming in the city with the vehicle chosen in the garage: no time limit, and a crash does not end it.
class FreeRoamButton : public ButtonCommand {
public:
    static constexpr std::string_view kLevelName = LevelDataManager::freeRoamLevelName;

protected:
    void HandlePressed(Button&) override;
};

/// The free-roam button of the map: open once the player owns enough cars, and then only in a car the player may drive.
class PlayFreeRoam : public Component {
public:
    Ref<Button> button;
    Ref<Object> stateUnlocked, stateLocked;
    Ref<Label> remainingCount;
    bool isLocked = true;

    void CheckUnlock();

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;
    void HandleButtonUp(Button&);
    void HandlePurchase(const std::string&) { CheckUnlock(); }
};

}  // namespace game
