#pragma once

#include "game/foundation/utils/storing_component.h"

namespace game {

/// Marks the road surface of a scene.
class Road : public StoringComponent {
public:
    /// Absent when the loaded scenes have none.
    static Ref<Road> Instance();
};

/// An aid for laying out levels: stands its object on the road.
class MovementHelper : public Component {
public:
    static constexpr float rotationStep = 1;  ///< Degrees.

    std::string parentTagName;
    bool setInHierarchy = true;
    bool snapRotation = true;
    bool snapHeight = true;
    Vector3 rendererAnchorOffset;  ///< Its y lifts the object above the road.
    float gridSizeLocal = 0.01f;

    float GridSize() const { return gridSizeLocal; }
    void SetGridSize(float size) { gridSizeLocal = size; }
    float RotationY() const { return rotationY_; }
    /// Replaces the object's local yaw.
    void SetRotationY(float degrees);

    /// Sets the object's local height to `CalculateGroundOffset`.
    void Snap();
    /// The height at which its renderer rests on the road; its present height when there is no road.
    virtual float CalculateGroundOffset();

    /// To the nearest multiple of `step`, halves to the even one; 0 for a step of 0.
    static float Round(float input, float step) { return step == 0 ? 0 : platform::Round(input / step) * step; }

private:
    float rotationY_ = 0;
};

}  // namespace game
