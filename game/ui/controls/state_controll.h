#pragma once

#include "game/ui/touch/touch_surface.h"

namespace game {

/// Holds a whole number that each gesture steps by one: a slide in its direction, a tap towards the side that was
/// tapped. It reacts also while disabled.
class StateControll : public TouchSurface {
public:
    enum class Axis { x, y, z };

    int maxState = 0;  ///< Both ends are included.
    int minState = 0;
    Axis axis = Axis::x;  ///< Of the screen.
    int defaultState = 0;
    bool allowRotateState = false;   ///< A step past one end leads to the other.
    float minimumSlideDistance = 5;  ///< In screen pixels. A shorter gesture is a tap.

    /// Carries the new state and the last. Also raised on the first frame.
    Event<int, int> StateChange;

    int State() const { return state_; }
    int LastState() const { return lastState_; }
    /// These two only store the value.
    void SetState(int state) { state_ = state; }
    void SetLastState(int state) { lastState_ = state; }

    void IncreaseState();
    void DecreaseState();
    /// Back to `defaultState`, with the event.
    void ResetState();
    /// The state is not checked against the range.
    virtual void SetStateWithoutEvent(int state) { lastState_ = std::exchange(state_, state); }

    /// Where the control is on the screen, in pixels.
    Vector3 GetRelativePosition() const;

    void HandleColliderTouchDown(ObserverTouch& touch) override;
    void HandleColliderTouchUp(ObserverTouch& touch) override;
    void HandleColliderEndMove(ObserverTouch& touch) override;

protected:
    void OnFirstFrame() override;
    virtual void OnStateChange() { StateChange.Raise(state_, lastState_); }

private:
    void Step(const ObserverTouch& touch);
    void ChangeTo(int state);

    int state_ = 0;
    int lastState_ = 0;
    bool wasMoving_ = false;
    Vector3 touchDownPosition_;
};

/// Shows one object for each state.
class EnablingStateControll : public StateControll {
public:
    std::vector<Ref<Object>> states;  ///< By state, from 0.

protected:
    void OnStateChange() override;
};

}  // namespace game
