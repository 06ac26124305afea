#pragma once

#include "game/ui/touch/touch_surface.h"

namespace game {

class ObjectAnimation;

/// How a button shows that it is pressed.
enum class ButtonAnimationType { ObjectAnimation, ObjectEnabling, None };

enum class ButtonState { Up, Down };

/// The two looks of a button. Either may be left out.
struct StateObjects {
    Ref<Object> stateUp;
    Ref<Object> stateDown;
};

/// A touch button. It handles the finger and the look; a `ButtonCommand` beside it does the deed.
class Button : public GUIMember {
public:
    ButtonAnimationType buttonAnimationType = ButtonAnimationType::ObjectAnimation;
    Ref<ObjectAnimation> objectAnimation;  ///< Played forward by a press, and rewound after the release.
    StateObjects buttonStates;             ///< Swapped by `ObjectEnabling`.

    ButtonState buttonState = ButtonState::Up;  ///< Whether a finger holds it.

    Event<Button&> ButtonDown, ButtonUp, ButtonCancel;

    /// The component's enabled flag. A button that is not interactable ignores touches.
    bool Interactable() const { return IsEnabled(); }
    void SetInteractable(bool interactable) { SetEnabled(interactable); }

    /// Shows one of `buttonStates` and hides the other.
    void EnableState(bool isButtonDown);
    /// The tween that gives the press feedback; absent for the other kinds of feedback.
    Ref<ObjectAnimation> PressTween() const;

    /// Act as if a finger had lifted from the button, or slid off it.
    void Release();
    void Cancel();

    void HandleColliderTouchDown(ObserverTouch& touch) override;
    void HandleColliderTouchUp(ObserverTouch& touch) override;
    void HandleColliderTouchCancel(ObserverTouch& touch) override;

protected:
    void OnFirstFrame() override;
    void OnEnable() override;

    virtual void AnimateDown();
    virtual void AnimateUp();
    virtual void AnimateCancel();

    /// These raise their events, while the button is interactable.
    virtual void OnButtonDown();
    virtual void OnButtonUp();
    virtual void OnButtonCancel();

private:
    void HandleAnimationFinished(ObjectAnimation& tween);
    void ShowStateIfEnabling(bool isButtonDown);
};

}  // namespace game
