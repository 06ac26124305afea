#pragma once

#include "game/ui/controls/button_command.h"

namespace game {

/// Goes to a scene behind the loading screen.
class LoadLevelCommand : public ButtonCommand {
public:
    std::string levelName;  ///< The scene's name; the game scene plays the chosen level.

protected:
    void HandlePressed(Button&) override;
};

}  // namespace game
