#pragma once

#include "game/cameras/cabin/cabin_camera.h"
#include "game/cameras/car_cameras.h"
#include "game/ui/touch/touch_surface.h"

namespace game {

/// The touch surface behind the driving controls. One finger swings the outside camera round the vehicle, or turns the
/// driver's head until it lets go; two fingers zoom.
class CameraFreeMove : public TouchSurface {
public:
    /// Absent outside the game scene.
    static Ref<CameraFreeMove> Instance();

    Ref<CarCameras> carCamera;             ///< None: the registered one.
    Ref<CabinCamera> cabinCamera;          ///< None: the one in the loaded scenes, if any.
    float maxCameraRotationIncrease = 30;  ///< The most GUI pixels that count of one step of a drag.

    // Shared by every surface. How far the driver can turn the head, in degrees.
    static inline float cabinPanXMax = 35;
    static inline float cabinPanXMin = -15;
    static inline float cabinPanYMax = 40;
    static inline float cabinPanYMin = -40;
    static inline float distanceChangeSpeed = 0.8f;  ///< Of the pinch, per second.
    // Settings of their own that the drag does not read: it turns the camera by the finger's movement.
    static inline float pitchAngleChangeSpeed = 2;
    static inline float angleChangeSpeed = 6;

    /// A drag has ended.
    Event<> CameraMoved;

    void HandleColliderBeginMove(ObserverTouch& touch) override;
    void HandleColliderMoving(ObserverTouch& touch) override;
    void HandleColliderEndMove(ObserverTouch& touch) override;
    void HandleColliderTouchCancel(ObserverTouch& touch) override;
    void OnCameraMoved() { CameraMoved.Raise(); }

private:
    /// A touch that is dragging. The pointer only tells it from the others.
    struct Finger {
        const ObserverTouch* touch;
        Vector3 position;
    };

    void OnFirstFrame() override;
    Vector2 StepOf(const ObserverTouch& touch) const;
    float SquaredSpread() const { return (touches_[1].position - touches_[0].position).LengthSquared(); }
    void Pinch();

    std::vector<Finger> touches_;  ///< In the order in which they began.
    float lastSqrMagnitude_ = 0;
};

}  // namespace game
