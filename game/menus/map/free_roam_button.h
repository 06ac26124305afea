#pragma once

#include "game/ui/controls/button_command.h"

namespace game {

/// Launches free roaming in the city with the vehicle chosen in the garage: no time limit, and a crash does not end it.
class FreeRoamButton : public ButtonCommand {
public:
    static constexpr std::string_view kLevelName = "FreeRoam";

protected:
    void HandlePressed(Button&) override;
};

}  // namespace game
