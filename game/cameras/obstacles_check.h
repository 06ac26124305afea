#pragma once

#include "game/cameras/car_cameras.h"
#include "game/cameras/object_transparency_controller.h"

namespace game {

/// Keeps the outside camera in front of walls. While something is in the way it takes over the camera's distance and
/// limits; when that brings the camera too near the vehicle, the vehicle turns see-through.
class ObstaclesCheck : public Component {
public:
    LayerMask collisionLayerMask;
    /// Children of the rig. A ray goes from the target towards each, and the further back one is, the longer its ray.
    std::vector<Ref<Object>> cameraColliders;
    bool disableRenderers = true;       ///< Allows the transparency, and coming nearer than `distanceMin`.
    float distanceDampeningSpeed = 10;  ///< The camera's `distanceDamping` meanwhile.
    float bufferExtraOffset = 0.1f;     ///< The gap kept in front of a hit.
    /// The camera aims nearer still, by the larger of this and the probes' depth, times `maxLerpDistanceRatio`.
    float maxLerpDistance = 0;
    float maxLerpDistanceRatio = 0.3f;
    Ref<CarCameras> carCamera;  ///< None: the one on this object.

    bool IsForcingDistance() const { return isForcingDistance_; }
    /// The distance that the camera is sent to while something is in the way.
    float GetLimitedDistance() const;

private:
    void OnCreate() override;
    void OnFrame() override;
    /// Switched off, it lets the camera go (see the session's events in `OnCreate`).
    void OnDisable() override { Release(); }

    void SetUpTransparency();
    void HandleVehicleLoaded();
    void HandleDistanceChanged(bool allowIncrease);
    bool FindFreeDistance();
    void TakeOver();
    void HoldInFront();
    void Release();
    void SetTransparency(bool isTransparent);

    Ref<ObjectTransparencyController> transparencyController_;  ///< Absent on slow devices.
    bool isForcingDistance_ = false;
    float bufferDistance_ = 0;  ///< How far the way is free.

    // The camera's own values, to be given back.
    float preferedDistance_ = 0;
    float preferedMinDistance_ = 0;
    float preferedMaxDistance_ = 0;
    float preferedDistanceDampeningSpeed_ = 0;
};

}  // namespace game
