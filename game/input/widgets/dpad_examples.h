#pragma once

// Small components that show a `DynamicDpad` in use.

#include "game/input/widgets/dynamic_dpad.h"

namespace game {

/// Gives a d-pad pictures, which show while it is touched. Each keeps its own depth.
class ExampleDpadRendering : public Component {
public:
    Ref<DynamicDpad> dpad;
    Ref<Object> baseObject;
    Ref<Object> knobObject;

private:
    void OnFrame() override;
};

/// Walks its object over the ground by the d-pad on it, with the clips "run" and "idle" if it has them.
class SideScrollerController : public Component {
public:
    float movementSpeed = 10;  ///< Metres a second.
    float turnSpeed = 10;      ///< Per second.

private:
    void OnFirstFrame() override { FadeTo("idle"); }
    void OnFrame() override;
    void OnDebugGui() override;

    void FadeTo(std::string_view clip);

    bool isMoving_ = false;
};

/// Looks at a target from behind and above.
class SideScrollerCamera : public Component {
public:
    Ref<Object> target;
    float distance = 10;
    float height = 10;

private:
    void OnFirstFrame() override { OnAfterFrame(); }
    void OnAfterFrame() override;
};

}  // namespace game
