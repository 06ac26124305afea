#pragma once

#include "game/ui/controls/button_command.h"

namespace game {

/// An on-screen gear button of the drag race.
class GearChanger : public ButtonCommand {
public:
    enum class GearType { gearUp = 1, gearDown = 2 };

    GearType gearType = GearType::gearUp;

private:
    void HandlePressed(Button&) override;
};

}  // namespace game
