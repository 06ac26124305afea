#pragma once

#include "platform/engine.h"

namespace game {

class Button;
class DragSlider;
class Poping;

/// A button of the rewind. Held, it scrubs the recorded time at `moveSpeed` recorded seconds per real second; in
/// replay mode one press plays the recording forward to its end with the GUI hidden and the sound on.
class MoveRecordingCommand : public Component {
public:
    enum class Direction : int32_t { Increasing = 1, Decreasing = -1 };

    Direction direction = Direction::Decreasing;
    Ref<DragSlider> dragSlider;  ///< The timeline that follows the time; may be left out.
    float moveSpeed = 2;
    Ref<Button> button;               ///< None: the one on this object.
    Ref<Poping> buttonToPop;          ///< A pulsing hint that stops at the first scrub.
    bool PlayWithDisableGUI = false;  ///< Replay mode.

    bool running = false;
    double lastTime = 0;  ///< Real seconds of the last step.
    float CameraFarClipTMP = 0;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void HandleDown(Button&);
    void HandleUp(Button&);

    Routine ChangeValue();
    Routine IncreaseValue();
    void FollowTimeline() const;
    /// Brings back what the replay hid, on every way out of it.
    void EndReplay();

    RoutineHandle routine_;
    bool replayHidGui_ = false;
};

}  // namespace game
