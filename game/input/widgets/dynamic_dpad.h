#pragma once

#include "platform/engine.h"

namespace game {

/// A floating direction pad without pictures. A finger that lands in its rectangle fixes the centre there, and
/// dragging away gives two axes from -1 to 1. It reads the screen's touches itself, past the GUI's colliders.
/// Positions are screen pixels from the bottom left.
class DynamicDpad : public Component {
public:
    bool displayDebug = true;  ///< Outlines the rectangle, the pad and the finger.
    Color displayDebugColour = Color::White();
    Ref<Camera> guiCamera;           ///< None: the first orthographic camera, or else the main one.
    float baseScreenHeight = 768;    ///< The sizes in pixels hold at this height, and scale with the screen.
    float deadZoneRadiusPixels = 5;  ///< The inches are used instead when the screen's density is known.
    float deadZoneRadiusInches = 0.08f;
    float radiusPixels = 40;
    float radiusInches = 0.39f;
    Rect inputScreenRect{0, 0, 512, 768};  ///< Where a finger may land.
    bool leftHanded = false;               ///< Mirrors the rectangle.
    bool allowDraggingCentre = true;       ///< The centre follows a finger that goes past the rim.
    bool usePrecision = false;             ///< Keeps the length of the axes, which is otherwise 1.
    bool useAbsoluteValues = false;        ///< Each axis is -1, 0 or 1.
    bool useAxesBias = false;              ///< A small movement across a large one counts as none.

    float X() const { return axes_.x; }
    float Y() const { return axes_.y; }
    Vector2 Axes() const { return axes_; }
    bool HasTouch() const { return fingerId_.has_value(); }
    bool HasNonZeroInput() const { return HasTouch() && axes_ != Vector2::Zero(); }
    float Radius() const { return radius_; }
    float DeadZone() const { return deadZone_; }

    void Reset();
    /// Move the centre under the finger, on one axis.
    void ResetStartX() { startPos_.x = touchPos_.x; }
    void ResetStartY() { startPos_.y = touchPos_.y; }
    void SetLeftHanded(bool left);
    /// Replaces `inputScreenRect` with one that is not scaled.
    void SetInputScreenRect(Rect rect);

    /// The centre and the knob.
    Vector2 GetScreen() const { return startPos_; }
    Vector2 GetKnobScreen() const { return knobPos_; }
    /// The same from the top of the screen.
    Vector2 GetScreenInvertY() const { return InvertY(startPos_); }
    Vector2 GetKnobScreenInvertY() const { return InvertY(knobPos_); }
    /// The same in the world, at a depth of the caller's. Zero without a camera.
    Vector3 GetWorld(float z) const { return ToWorld(startPos_, z); }
    Vector3 GetKnobWorld(float z) const { return ToWorld(knobPos_, z); }

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnAfterFrame() override;

    void PositionControls();
    void FollowFinger(Vector2 position);
    Vector2 Deflection(Vector2 delta) const;
    Vector2 Styled(Vector2 axes) const;
    Vector3 ToWorld(Vector2 point, float z) const;
    static Vector2 InvertY(Vector2 point);

    std::optional<int> fingerId_;
    Vector2 touchPos_, startPos_, knobPos_;
    Vector2 axes_;
    float deadZone_ = 0, outerDeadzone_ = 0, radius_ = 0;
    Rect rect_;
    std::optional<Rect> dynamicInputScreenRect_;
};

}  // namespace game
