/*
 * Keeps the enabled cameras in the stage's list and converts points between world, viewport and
 * screen. OnEnable and OnDisable maintain that list, and All hands out a sorted copy of it.
 * PixelRect feeds Aspect, which feeds both Projection and HalfViewAt, so pictures and conversions
 * follow the current screen or target size. The conversions never invert a matrix, so HalfViewAt
 * must treat field of view, orthographic and mirrored just as Projection does.
 */
#include "platform/render/camera.h"

#include "platform/reflect/register.h"
#include "platform/render/internal/stage.h"
#include "platform/render/screen.h"

namespace platform {

std::vector<Ref<Camera>> Camera::All() {
    const std::vector<Camera*>& enabled = Stage::Instance().cameras;
    std::vector<Ref<Camera>> cameras(enabled.begin(), enabled.end());
    std::ranges::sort(cameras, {}, [](const Ref<Camera>& camera) {
        // False sorts before true, so cameras with a target lead. The instance id settles equal
        // depths, which keeps the order independent of when each camera was enabled.
        return std::tuple(camera->target == nullptr, camera->depth, camera->InstanceId());
    });
    return cameras;
}

Ref<Camera> Camera::Main() {
    for (const Ref<Camera>& camera : All()) {
        if (camera->Owner().Tag() == "MainCamera") return camera;
    }
    return nullptr;
}

Rect Camera::PixelRect() const {
    const Vector2 size = target ? target->Size() : Screen::Size();
    // At least one pixel each way, since Aspect and ScreenToViewportPoint divide by this size.
    return {viewport.Min() * size, Max(viewport.Size() * size, Vector2::One())};
}

float Camera::Aspect() const {
    const Rect pixels = PixelRect();
    return fixedAspect > 0 ? fixedAspect : pixels.width / pixels.height;
}

Matrix4 Camera::WorldToView() const {
    const Quaternion back = Owner().Rotation().Inverse();
    return Trs(back * -Owner().Position(), back);
}

Matrix4 Camera::Projection() const {
    const Vector2 half(orthographicSize * Aspect(), orthographicSize);
    Matrix4 projection = orthographic ? Orthographic(-half.x, half.x, -half.y, half.y, nearClip, farClip)
                                      : Perspective(fieldOfView, Aspect(), nearClip, farClip);
    if (mirrored) projection[0] = -projection[0];
    return projection;
}

Vector2 Camera::HalfViewAt(float viewDepth) const {
    // At 60 degrees and depth 10 this is 10 * tan(30 degrees), about 5.77. An orthographic view
    // ignores the depth.
    const float halfHeight = orthographic ? orthographicSize : viewDepth * std::tan(fieldOfView * kDegToRad / 2);
    return {halfHeight * (mirrored ? -Aspect() : Aspect()), halfHeight};
}

Vector3 Camera::WorldToViewportPoint(Vector3 point) const {
    const Vector3 local = Owner().InverseTransformDirection(point - Owner().Position());
    const Vector2 half = HalfViewAt(local.z);
    // A perspective view has no extent at depth 0, so the division is skipped there. Behind the
    // camera half is negative and x and y come out flipped: test z before using them.
    return Vector3(half.y == 0 ? Vector2() : (local.XY() / half + Vector2::One()) / 2, local.z);
}

Vector3 Camera::ViewportToWorldPoint(Vector3 point) const {
    // Undoes WorldToViewportPoint: 0.75 across becomes 0.5 of the half width.
    const Vector3 local((point.XY() * 2 - Vector2::One()) * HalfViewAt(point.z), point.z);
    return Owner().Position() + Owner().TransformDirection(local);
}

Vector3 Camera::ScreenToViewportPoint(Vector3 point) const {
    const Rect pixels = PixelRect();
    return Vector3((point.XY() - pixels.Min()) / pixels.Size(), point.z);
}

Vector3 Camera::ViewportToScreenPoint(Vector3 point) const {
    const Rect pixels = PixelRect();
    return Vector3(pixels.Min() + point.XY() * pixels.Size(), point.z);
}

Ray Camera::ScreenPointToRay(Vector2 point) const {
    const Vector3 start = ScreenToWorldPoint(Vector3(point, nearClip));
    if (orthographic) return {start, Owner().Forward()};
    return {start, ScreenToWorldPoint(Vector3(point, farClip)) - start};
}

// The list holds a bare pointer, so OnDisable must take it out before the camera is gone.
void Camera::OnEnable() { Stage::Instance().cameras.push_back(this); }

void Camera::OnDisable() { std::erase(Stage::Instance().cameras, this); }

REGISTER_ENUM(ClearMode, Sky, SolidColor, DepthOnly, Nothing);

REGISTER(Camera, Component) {
    FIELDS(fieldOfView, orthographic, orthographicSize, nearClip, farClip, fixedAspect, mirrored, depth, clearMode,
           backgroundColor, cullingMask, layerCullDistances, shadows, viewport, target);
    type.CreatedFirst();
}

}  // namespace platform
