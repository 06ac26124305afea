#pragma once

#include "platform/engine.h"

namespace game {

/// Undoes its parent's horizontal scale each frame.
class IgnorParentScale : public Component {
public:
    Vector3 localScale;  ///< A note for authors; the scale is worked out afresh each frame.

private:
    void OnFrame() override;
};

/// On its first frame, puts its object at the world's origin, unturned and unscaled, under the parent that it has.
class ResetTransformAtStart : public Component {
private:
    void OnFirstFrame() override;
};

/// Shifts its object on devices whose screen is not big.
class MoveObjectOnDevice : public Component {
public:
    Vector3 positionChangeVector;

private:
    void OnCreate() override;
};

/// Tells the game when the screen's size in pixels has changed.
class ScreenChangeHandler : public Component {
public:
    static inline StaticEvent<> ScreenSizeChanged;
    /// Raised second, when the layout has followed.
    static inline StaticEvent<> ScreenSizeChangedForAnimation;

protected:
    virtual void OnSizeChange() { ScreenSizeChanged->Raise(); }
    virtual void ScreenSizeChangeForAnimation() { ScreenSizeChangedForAnimation->Raise(); }

private:
    void OnCreate() override;
    void OnFrame() override;

    int screenX = 0;  ///< The screen's width in pixels when it was last looked at.
    int screenY = 0;
};

/// Finds the object that its own is laid out against.
class AnchorToOtherObject : public Component {
public:
    std::string anchorTag;
    bool individualRotation = false;

    /// The first object with the tag. It is looked for again for as long as there is none.
    Ref<Object> AnchorTransform();

private:
    Ref<Object> anchorTransform_;
};

}  // namespace game
