#pragma once

#include "game/ui/controls/button_command.h"

namespace game {

class StoryManager;

/// Skips the rest of the dialog that plays.
class StorySkipButtonCommand : public ButtonCommand {
public:
    Ref<StoryManager> storyManager;  ///< None: the manager of the scene, when there is one.

protected:
    void HandlePressed(Button& pressed) override;
};

}  // namespace game
