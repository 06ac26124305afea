#pragma once

#include "platform/engine.h"

// Components that size their object to the GUI camera's view, once: on the first frame or when the camera comes.

namespace platform {
class BoxCollider;
class SpriteBorder;
}  // namespace platform

namespace game {

/// Base of them all.
class StretchToScreen : public Component {
protected:
    void OnFirstFrame() override;
    /// `view` is the camera's width and height in units.
    virtual void Fit(Vector2 view) = 0;
};

/// Base of those that fit each axis by itself.
class StretchAxesToScreen : public StretchToScreen {
public:
    Vector2 margin;  ///< Kept free on each side, in units.
    bool axisX = true;
    bool axisY = true;

protected:
    /// `fitted` on the axes that are switched on, `present` on the others.
    Vector2 Choose(Vector2 fitted, Vector2 present) const;
};

/// Enlarges a background that is narrower than the view, or lower than half of it.
class StretchBackgroundToScreen : public StretchToScreen {
private:
    void OnFirstFrame() override;
    void Fit(Vector2 view) override;

    Vector2 realSize;             ///< The background's own size, measured once.
    float screenWorldWidth = 0;   ///< The view's last width, in units.
    float screenWorldHeigth = 0;  ///< The height that the background must cover: half of the view's.
};

/// Gives a nine-slice sprite the size of the view.
class StretchBorderToScreen : public StretchAxesToScreen {
public:
    Ref<SpriteBorder> boxCollider;  ///< The sprite. None: the one on this object.

private:
    void Fit(Vector2 view) override;
};

/// Gives a box collider the size of the view, and no depth.
class StretchBoxColliderToScreen : public StretchAxesToScreen {
public:
    Ref<BoxCollider> boxCollider;  ///< None: the one on this object.

private:
    void Fit(Vector2 view) override;
};

/// Gives its object's box collider the width of the view and **half** its height. It keeps no margin.
class StretchColliderToScreen : public StretchAxesToScreen {
private:
    void Fit(Vector2 view) override;
};

/// Scales its object until the renderer has the width of the view and **half** its height.
class StretchScaleToScreen : public StretchAxesToScreen {
private:
    void Fit(Vector2 view) override;
};

}  // namespace game
