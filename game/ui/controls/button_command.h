#pragma once

#include "game/ui/controls/button.h"

namespace game {

/// Base of what buttons do. Put a command beside a `Button` and override `HandlePressed`.
class ButtonCommand : public Component {
public:
    Ref<Button> button;  ///< None: the first on this object or below it.

protected:
    /// A class that overrides it calls it first.
    void OnCreate() override;

    /// Hears every release, and drops those that follow the last accepted one within the length of the press tween.
    virtual void HandleButtonUp(Button& released);
    /// An accepted release.
    virtual void HandlePressed(Button&) {}

private:
    double actionTime_ = 0;  ///< The real time of the last accepted release.
};

}  // namespace game
