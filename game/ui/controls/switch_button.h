#pragma once

#include "game/ui/controls/button.h"

namespace game {

/// A button that each tap turns on or off. On shows the pressed look; a finger alone changes nothing.
class SwitchButton : public Button {
public:
    bool defaultState = false;

    /// Raised once, on the first frame, after the first `StateChange`.
    Event<SwitchButton&> Init;
    /// Also raised on the first frame. A handler that changes the state again raises the new report from inside the
    /// one under way, so the handlers after it hear the new state before the old one.
    Event<bool, SwitchButton&> StateChange;

    bool State() const { return state_; }
    /// Raises `StateChange`, also when the state is the same.
    void SetState(bool state);
    void SetStateWithoutEvent(bool state);

    void HandleColliderTouchUp(ObserverTouch& touch) override;

protected:
    void OnFirstFrame() override;
    void OnEnable() override {}

    void AnimateDown() override {}
    void AnimateUp() override {}
    void AnimateCancel() override {}

    virtual void SetButtonVisualState();
    virtual void OnInit() { Init.Raise(*this); }
    virtual void OnStateChange();

private:
    bool state_ = false;
};

/// Makes radio buttons of switches: turning one on turns the other off, without that one's `StateChange`.
class SwitchButtonGroup : public Component {
public:
    std::vector<Ref<SwitchButton>> buttons;  ///< None: the active ones on this object and below it.
    bool allowButtonDisabling = false;       ///< Whether a tap may turn the current one off.

    Ref<SwitchButton> CurrentButton() const { return currentButton_; }

private:
    void OnCreate() override;
    void HandleInit(SwitchButton& button);
    void HandleStateChange(bool state, SwitchButton& button);

    Ref<SwitchButton> currentButton_;
};

}  // namespace game
