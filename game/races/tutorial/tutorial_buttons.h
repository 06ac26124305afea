#pragma once

#include "game/ui/controls/button.h"

namespace game {

/// Takes the car that is on show as the player's first, and ends the tutorial's choice of a car.
class TutorialChooseVehicleButton : public Button {
protected:
    void OnButtonUp() override;
};

/// Steps the garage's list of cars on show forwards or back, and makes the car now shown the current one.
class SwitchGarageListVehicleButton : public Button {
public:
    bool isNextButton = false;

protected:
    void OnButtonUp() override;
};

/// Shows its object only during the first tutorial lessons, or only outside them.
class DisableElementOnTutorial : public Component {
public:
    bool stateWithTutorial = false;

private:
    void OnFirstFrame() override;
    Routine Decide();
};

}  // namespace game
