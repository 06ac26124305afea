#pragma once

#include "game/ui/controls/button.h"

namespace game {

/// Takes the car that is on show as the player's first, and ends the tutorial's choice of a car.
class TutorialChooseVehicleButton : public Button {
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
