#pragma once

#include "common/layout_bounds.h"

namespace game {

/// Room round a layout box, in world units.
struct Margin {
    float marginTop = 0;
    float marginBottom = 0;
    float marginLeft = 0;   ///< Widens the box towards +x, which is the screen's right.
    float marginRight = 0;  ///< Widens it towards -x.
};

/// The layout box of an object of the game's GUI.
class BoundsObject : public LayoutBounds {
public:
    Bounds bounds;  ///< For `BoundsRelative`: its centre is an offset in the world, and its size takes the scale.
    Margin margin;

    Ref<Renderer> GetRenderer() const;
    Ref<Collider> GetCollider() const;

protected:
    std::optional<Bounds> Measure() const override;

private:
    // The object's own, looked up again when gone or when the component was copied to another object.
    mutable Ref<Renderer> rendererThis;
    mutable Ref<Collider> colliderThis;
};

/// Notes the box round its object's renderers, for an author to read.
class CalculateBoundsUpdate : public Component {
public:
    Bounds bounds;

private:
    void OnFirstFrame() override;
};

}  // namespace game
