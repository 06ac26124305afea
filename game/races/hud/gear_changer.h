#pragma once

#include "game/ui/controls/button_command.h"

namespace game {

/// An on-screen gear button of the drag race.
class GearChanger : public ButtonCommand {
public:
    enum class gearDefinition { none, gearUp, gearDown };

    gearDefinition gearType = gearDefinition::none;  ///< None does nothing.

private:
    void HandlePressed(Button&) override;
};

}  // namespace game
