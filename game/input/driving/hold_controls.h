#pragma once

// Controls that read 1 while a finger holds them and 0 otherwise. A press reaches the vehicles with the next frame.

#include "game/input/input_controll.h"

namespace game {

class ObserverTouch;

/// Base of them: follows the touch collider on its object. Lifting, sliding off and a cancel all let go.
class HoldControll : public InputControll {
public:
    void HandleColliderTouchDown(ObserverTouch&) { Hold(true); }
    void HandleColliderTouchUp(ObserverTouch&) { Hold(false); }

protected:
    void OnFirstFrame() override;
    /// Publishes the held state.
    void OnFrame() override { SetValue(targetValue_); }
    virtual void Hold(bool held);

    float targetValue_ = 0;  ///< 1 while held.

private:
    virtual void Show(bool held) = 0;
};

/// Lets go at once, and eases an inner value towards the held state; each frame that value is not yet the published
/// one, the held state is published.
class Pedal : public HoldControll {
public:
    Ref<Object> modelOff;  ///< The released and the pressed picture. Either may be left out.
    Ref<Object> modelOn;
    float increaseSpeed = 2;  ///< Of the inner value, per real second.

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    void Hold(bool held) override;
    void Show(bool held) override;

    float animationValue_ = 0;
    double lastTime_ = 0;  ///< Real time of the last frame.
};

/// A lever that tilts while it is pulled.
class HandBrake : public HoldControll {
public:
    Ref<Object> model;
    Vector3 targetRotation;  ///< Euler angles while pulled.

private:
    void OnFirstFrame() override;
    void Show(bool held) override;

    Vector3 startRotation_;
};

/// A lit button that also keeps the remote throttle at full, for levels that drive by the remote values.
class DriftButton : public HoldControll {
public:
    Ref<Object> indicator;  ///< Shown while held.

private:
    void OnFrame() override;
    void Show(bool held) override { indicator->SetActive(held); }
};

}  // namespace game
