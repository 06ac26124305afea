#pragma once

#include "game/ui/controls/state_controll.h"

namespace platform {
class Sprite;
}

namespace game {

/// The stick that chooses the driving direction: `minState` is reverse and `maxState` forward. Any tap or drag flips
/// it. All sticks of a run show the same gear.
class GearStick : public StateControll {
public:
    Ref<Sprite> stickModel;       ///< The knob; may be left out.
    Ref<Sprite> backgroundModel;  ///< The slot.
    bool lockWhileCarMoving = false;
    float maximumVelocityForShift = 7;      ///< Metres a second, for the lock.
    float rendererSizeNultiplier = 0.925f;  ///< The share of the slot that the knob may use.

    /// A hidden stick stays active, so that each level still opens in a forward gear, but cannot be worked: the pad's
    /// brake button is also its gear button, and would swing the camera round at each press.
    void SetShown(bool shown);
    /// Changes the direction, and turns the outside camera to look that way.
    void Flip();

    void SetStateWithoutEvent(int state) override;
    void HandleColliderTouchUp(ObserverTouch&) override { Flip(); }
    void HandleColliderTouchCancel(ObserverTouch&) override { PlaceKnob(); }
    void HandleColliderMoving(ObserverTouch& touch) override;
    void HandleColliderEndMove(ObserverTouch&) override {}

private:
    void OnFirstFrame() override;
    void OnEnable() override;
    void OnStateChange() override;

    void HandleLevelLoaded();
    bool MayShift() const;
    void PlaceKnob();
    /// The knob's world coordinates along the axis, at reverse and at forward.
    std::pair<float, float> Travel() const;
    void MoveKnobTo(float coordinate);

    bool isStarted_ = false;
    bool isShown_ = true;
};

/// Shows which way a gear stick stands.
class GearIndicator : public Component {
public:
    Ref<GearStick> gearStick;
    std::vector<Ref<Object>> states;  ///< The object for reverse, and that for forward.

private:
    void OnCreate() override { gearStick->StateChange.Subscribe(this, &GearIndicator::Show); }
    void OnEnable() override { Show(); }

    void Show();
};

}  // namespace game
