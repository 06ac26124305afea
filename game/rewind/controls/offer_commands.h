#pragma once

#include "game/ui/controls/button_command.h"

namespace game {

/// A button of a crash or time-out offer: the player's answer, taken only while a crash is being handled.
class FinishCrashHandlingCommand : public ButtonCommand {
public:
    enum class CrashHandlingResult { Continue, EndGame };

    CrashHandlingResult result = CrashHandlingResult::Continue;
    bool closeMenu = true;  ///< Closes the offer, which the crash handling leaves open.

protected:
    void HandlePressed(Button& pressed) override;
};

}  // namespace game
