/*
 * Turns one finger into two axes. PositionControls works out the radii and the rectangle in
 * pixels, at creation and again after a change of screen size, handedness or rectangle. OnFrame
 * waits for a touch that begins inside the rectangle, and on later frames sends its position
 * through FollowFinger, Deflection and Styled into axes_. OnAfterFrame draws that state and
 * changes none of it.
 */
#include "game/input/widgets/dynamic_dpad.h"

#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/screen.h"

namespace game {
namespace {

// Pixels.
constexpr float minDeadZoneScaled = 5;
constexpr float minRadiusScaled = 10;
constexpr float minInputRectScaled = 100;
constexpr float kKnobCross = 30;
constexpr float kTouchCross = 10;

constexpr int kCircleSegments = 9;
constexpr float kPastNearClip = 0.0001f;

/// Gathers thin lines between points of the screen.
struct DebugLines {
    // Adds a quad one pixel wide. A line from (0, 0) to (10, 0) has the side (0, 0.5), so its
    // corners lie half a pixel above and below it. The y is flipped because the overlay counts
    // from the top of the screen.
    void Line(Vector2 from, Vector2 to) {
        const Vector2 along = (to - from).Normalized();
        const Vector2 side = Vector2(-along.y, along.x) / 2;
        const auto first = static_cast<uint32_t>(batch.vertices.size());
        for (Vector2 corner : {from - side, from + side, to + side, to - side}) {
            batch.vertices.push_back({corner.WithY(Screen::Size().y - corner.y), {}, color});
        }
        // The batch holds the vertices of all lines, so the indices start at this line's first
        // one. The two triangles share the diagonal from 0 to 2.
        for (uint32_t index : {0, 1, 2, 0, 2, 3}) batch.indices.push_back(first + index);
    }

    void Loop(const std::vector<Vector2>& points) {
        for (size_t i = 0; i < points.size(); ++i) Line(points[i], points[(i + 1) % points.size()]);
    }

    void Cross(Vector2 centre, float reach) {
        for (Vector2 arm : {Vector2(reach, 0), Vector2(0, reach)}) Line(centre - arm, centre + arm);
    }

    Color color;
    OverlayBatch batch{};
};

}  // namespace

void DynamicDpad::OnCreate() {
    PositionControls();
    Screen::Resized->Subscribe(this, &DynamicDpad::PositionControls);
    for (const Ref<Camera>& camera : Camera::All()) {
        // The test inside the loop keeps a camera that was set in the field, and otherwise stops
        // at the first orthographic one.
        if (!guiCamera && camera->orthographic) guiCamera = camera;
    }
    if (!guiCamera) guiCamera = Camera::Main();
}

void DynamicDpad::PositionControls() {
    const float scale = Screen::Size().y / baseScreenHeight;
    const float dpi = Screen::Dpi();
    // A density of 0 counts as unknown, and the pixel sizes apply. With the default sizes, a
    // screen 1536 high has scale 2, a dead zone of 10 and a radius of 80.
    const float deadZone = dpi > 0 ? dpi * deadZoneRadiusInches : scale * deadZoneRadiusPixels;
    deadZone_ = Max(deadZone, minDeadZoneScaled);
    radius_ = Max(dpi > 0 ? dpi * radiusInches : scale * radiusPixels, minRadiusScaled);
    // Twice the dead zone, but at most halfway between the dead zone and the rim, so that a wide
    // dead zone does not push it out of reach. With 10 and 80 it is 20, below the halfway 45.
    outerDeadzone_ = Min(Max(2 * deadZone, minDeadZoneScaled), (deadZone_ + radius_) / 2);

    const Vector2 size = Max(inputScreenRect.Size() * scale, Vector2::One() * minInputRectScaled);
    // A rectangle from SetInputScreenRect is taken as it is, without scale or minimum size. Both
    // kinds are mirrored below, and since rect_ is built anew each time, repeated calls do not
    // flip it back.
    rect_ = dynamicInputScreenRect_.value_or(Rect(inputScreenRect.Min() * scale, size));
    if (leftHanded) rect_.x = Screen::Size().x - rect_.XMax();
}

void DynamicDpad::Reset() {
    touchPos_ = startPos_ = knobPos_ = axes_ = Vector2::Zero();
    // OnFrame takes only touches that have just begun, so a finger that is still down must lift
    // and land again.
    fingerId_.reset();
}

void DynamicDpad::SetLeftHanded(bool left) {
    leftHanded = left;
    PositionControls();
    Reset();
}

void DynamicDpad::SetInputScreenRect(Rect rect) {
    dynamicInputScreenRect_ = rect;
    PositionControls();
    Reset();
}

void DynamicDpad::OnFrame() {
    const std::vector<Touch>& touches = Input::Touches();
    if (!fingerId_) {
        const auto landed = std::ranges::find_if(touches, [&](const Touch& touch) {
            // Clamping to the rectangle leaves a point unchanged only if it lies inside, edges
            // included.
            return touch.phase == TouchPhase::Began &&
                   Min(Max(touch.position, rect_.Min()), rect_.Max()) == touch.position;
        });
        if (landed == touches.end()) return;
        fingerId_ = landed->fingerId;
        // The centre starts under the finger. The axes are left alone, as letting go has already
        // zeroed them.
        touchPos_ = startPos_ = knobPos_ = landed->position;
        return;
    }
    const auto held = std::ranges::find(touches, *fingerId_, &Touch::fingerId);
    // A touch that begins under the held id is a new finger with a reused id. The pad lets go
    // then, since following it would measure from the old centre.
    if (held != touches.end() && held->IsDown() && held->phase != TouchPhase::Began)
        return FollowFinger(held->position);
    fingerId_.reset();
    axes_ = Vector2::Zero();
}

void DynamicDpad::FollowFinger(Vector2 position) {
    touchPos_ = position;
    const Vector2 delta = ClampLength(position - startPos_, radius_);
    // With a radius of 40, a centre at x 100 and a finger at 160, the delta is cut to 40. The
    // centre moves to 120 and the knob stays under the finger; without dragging, the knob stops at
    // 140.
    if (allowDraggingCentre) startPos_ = position - delta;
    knobPos_ = startPos_ + delta;
    axes_ = Styled(Deflection(delta));
}

// Gives the offset as a share of the radius, 1 at the rim. With the bias each axis has its own
// dead zone, which widens once the other axis is large. For zones of 10 and 20 and a radius of 80,
// (60, 15) gives (0.75, 0), but (5, 15) gives (0, 0.1875).
Vector2 DynamicDpad::Deflection(Vector2 delta) const {
    if (!useAxesBias) return delta.Length() < deadZone_ ? Vector2::Zero() : delta / radius_;
    const auto biased = [&](float own, float other) {
        const float deadZone = std::abs(other) >= outerDeadzone_ ? Max(outerDeadzone_, deadZone_) : deadZone_;
        return std::abs(own) < deadZone ? 0 : own / radius_;
    };
    return {biased(delta.x, delta.y), biased(delta.y, delta.x)};
}

// Absolute values take precedence over precision. The threshold is the dead zone in units of the
// axes, so 10 of 80 pixels make 0.125, and (0.9, 0.1) becomes (1, 0).
Vector2 DynamicDpad::Styled(Vector2 axes) const {
    if (!useAbsoluteValues) return usePrecision ? axes : axes.Normalized();
    const auto step = [&](float axis) { return std::abs(axis) >= deadZone_ / radius_ ? Sign(axis) : 0; };
    return {step(axes.x), step(axes.y)};
}

Vector2 DynamicDpad::InvertY(Vector2 point) { return point.WithY(Screen::Size().y - point.y); }

Vector3 DynamicDpad::ToWorld(Vector2 point, float z) const {
    if (!guiCamera) return Vector3::Zero();
    // The point is unprojected just past the near plane, and only then is its z replaced by the
    // caller's.
    return guiCamera->ScreenToWorldPoint(Vector3(point, guiCamera->nearClip + kPastNearClip)).WithZ(z);
}

void DynamicDpad::OnAfterFrame() {
    if (!displayDebug) return;
    DebugLines lines{displayDebugColour};
    lines.Loop({rect_.Min(), {rect_.XMax(), rect_.y}, rect_.Max(), {rect_.x, rect_.YMax()}});
    if (HasTouch()) {
        lines.Cross(knobPos_, kKnobCross);
        lines.Cross(touchPos_, kTouchCross);
        std::vector<Vector2> rim;
        for (int i = 0; i < kCircleSegments; ++i) {
            const Quaternion turn = Quaternion::Euler(0, 0, 360.0f * static_cast<float>(i) / kCircleSegments);
            rim.push_back(startPos_ + (turn * Vector3::Up()).XY() * radius_);
        }
        lines.Loop(rim);
    }
    lines.batch.clip = Rect(Vector2::Zero(), Screen::Size());
    Graphics::Instance().DrawOverlay(std::move(lines.batch));
}

REGISTER(DynamicDpad, Component) {
    FIELDS(displayDebug, displayDebugColour, guiCamera, baseScreenHeight, deadZoneRadiusPixels, deadZoneRadiusInches,
           radiusPixels, radiusInches, inputScreenRect, leftHanded, allowDraggingCentre, usePrecision,
           useAbsoluteValues, useAxesBias);
}

}  // namespace game
