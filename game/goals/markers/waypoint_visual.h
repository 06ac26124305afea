#pragma once

#include "platform/engine.h"

namespace game {

/// A marker by which a waypoint or a parking place shows itself. It is on the root of its template.
class WaypointVisual : public Component {
public:
    /// How far above the ground a flat marker is laid.
    static constexpr float kGroundClearance = 0.05f;

    /// In world units.
    virtual Vector3 Size() const = 0;
    virtual void SetSize(Vector3 size) = 0;

    Vector3 Position() const { return Owner().Position(); }
    virtual void SetPosition(Vector3 position) { Owner().SetPosition(position + Vector3::Up() * kGroundClearance); }

    /// From 0 to 1.
    float Visibility() const { return visibility; }
    virtual void SetVisibility(float value) { visibility = Clamp01(value); }

    /// Whether the marker's object is shown.
    bool IsShown() const { return Owner().IsActive(); }
    virtual void SetShown(bool shown) { Owner().SetActive(shown); }

    Color GetColor() const { return color; }
    virtual void SetColor(Color value) { color = value; }
    /// The tint of a marker that is not the active one.
    virtual Color DefaultColor() const { return defaultColor; }

    // What a template starts with.
    float visibility = 1;
    Color color;
    Color defaultColor;
};

}  // namespace game
