#pragma once

#include "game/rewind/game_state_recorder.h"
#include "game/ui/controls/button_command.h"

namespace game {

class DragSlider;
class ToggleView;

/// The unstuck button: jumps the game back `RewindTime` seconds and resumes after the 3-2-1 countdown.
class ForceRewindCommand : public ButtonCommand {
public:
    /// Seconds; from the remote "UNSTUCK_REWIND_TIME" whenever a button is made. The session offers the button only
    /// when the clock is past it.
    static float RewindTime();

protected:
    void OnCreate() override;
    void HandleButtonUp(Button& released) override;

private:
    void OnDestroy() override;
    void HandleStateChanged(RecorderState state);
    void HandleCountdownEnded();
};

/// Starts winding the game back through the recorded window.
class StartRewindCommand : public ButtonCommand {
protected:
    void HandlePressed(Button& pressed) override;
};

/// Ends a rewind where the player has scrubbed to, and turns the camera to the way the car goes.
class StopRewindCommand : public ButtonCommand {
public:
    StopRewindMethod stopMethod = StopRewindMethod::Regular;
    Ref<ToggleView> toggleViewInstance;

protected:
    void HandlePressed(Button&) override;
};

/// The timeline with which the player scrubs through the recorded window.
class GameRewindSliderBinding : public Component {
public:
    Ref<DragSlider> slider;  ///< None: the one on this object.

private:
    void OnCreate() override;
    void OnDestroy() override;
    void HandleStateChanged(RecorderState state);
    void HandleValueChanged(float value);
};

/// Opens the rewind's window while the recorder is in `enabledState`, and closes it otherwise.
class RewindMenuController : public Component {
public:
    RecorderState enabledState = RecorderState::Rewinding;
    std::string menuName = "TimeRewind";

    /// Closes the window without animation.
    void HandleAnimationFinished();

private:
    void OnCreate() override;
    void OnDestroy() override;
    void HandleStateChanged(RecorderState state);
};

}  // namespace game
