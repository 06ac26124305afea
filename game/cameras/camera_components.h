#pragma once

#include "game/ui/controls/button_command.h"
#include "platform/render/camera.h"

// The small components round the cameras.

namespace game {

class Vehicle;

/// On a vehicle: swings the outside camera between back and front so that it looks the way the vehicle goes.
class VehicleAutomaticCamera : public Component {
public:
    float switchBuffer = 1.1f;  ///< Metres a second below which the view stays as it is.

private:
    void OnCreate() override;
    void OnFrame() override;

    Ref<Vehicle> vehicle_;
};

/// Keeps a sign turned the way the driving camera looks, but only stirs when it is well out of line.
class SmartRotateToCamera : public Component {
public:
    float startRotationAngle = 20;  ///< Degrees.
    float rotationDampening = 5;    ///< Per real second.

private:
    void OnCreate() override;
    void OnFrame() override;
    void Snap();

    float lastAngle_ = 0;
    bool isRotating_ = false;
};

/// Lets the mirrored view flip the picture of the camera on its object.
class InvertCamera : public Component {
public:
    bool invert = false;  ///< The picture is flipped.

    /// A second call restores the picture. Nothing before the component is first enabled, when it takes its camera.
    void Invert();

private:
    void OnEnable() override;

    Ref<Camera> camera_;
    bool enabledBefore_ = false;
};

/// The button of the mirrored view, which flips the picture and the steering.
class InverseCameraCommand : public ButtonCommand {
public:
    static inline StaticEvent<> OnInvert;

private:
    void OnCreate() override;
    void HandlePressed(Button&) override;

    std::vector<Ref<InvertCamera>> camerasToInvert_;
};

/// A plain follow camera, for scenes without the orbit rig. It moves in physics steps.
class CameraSmoothFollow : public Component {
public:
    Ref<Object> target;
    float distance = 6;
    float height = 6;
    float damping = 5;  ///< Per second.
    bool followBehind = true;
    // Settings that the follow does not read: it turns the camera by looking at the target.
    bool smoothRotation = true;
    float rotationDamping = 10;

private:
    void OnPhysicsStep() override;
};

/// On a camera: sets the screen's frame rate to the device's.
class CameraQualitySettings : public Component {
public:
    bool checkForTestSlowDevice = false;  ///< Also gives the camera the far plane of a slow device.

    bool IsDevideSlow() const { return checkForTestSlowDevice; }

private:
    void OnCreate() override;
};

}  // namespace game
