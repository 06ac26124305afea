#pragma once

#include "game/ui/controls/state_controll.h"
#include "game/ui/controls/switch_button.h"

namespace game {

/// Base of what switches do. It also hears the state that its switch starts in.
class SwitchButtonCommand : public Component {
public:
    Ref<SwitchButton> button;  ///< None: the first on this object or below it.

protected:
    /// A class that overrides it calls it first.
    void OnCreate() override;
    virtual void HandleButtonStateChange(bool /*state*/, SwitchButton&) {}
};

/// Shows one object while its switch is on and another while it is off.
class SwitchObjectCommand : public SwitchButtonCommand {
public:
    Ref<Object> stateOn;
    Ref<Object> stateOff;

protected:
    void HandleButtonStateChange(bool state, SwitchButton&) override;
};

/// Base of what state controls do. It also hears the state that its control starts in.
class StateControlCommand : public Component {
public:
    Ref<StateControll> controll;  ///< Always the one on this object.

protected:
    /// A class that overrides it calls it first.
    void OnCreate() override;
    virtual void HandleControllStateChange(int /*state*/, int /*lastState*/) {}
};

}  // namespace game
