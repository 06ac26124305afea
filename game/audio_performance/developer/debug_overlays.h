#pragma once

#include "platform/debug_gui/gui_style.h"
#include "platform/engine.h"

// Small tools that scene content puts where a developer needs them: controls for tuning values while the game runs,
// read-outs of live values, text overlays and test vehicles. Nothing else calls them.

namespace platform {
class Camera;
class Renderer;
class RigidBody;
class SpriteFont;
class WheelCollider;
}  // namespace platform

namespace game {

/// Text styles of the debug GUI's messages.
class GUIStyles {
public:
    static const GuiStyle& WarningText() { return Instance().warningText; }
    static const GuiStyle& ErrorText() { return Instance().errorText; }
    static const GuiStyle& NormalText() { return Instance().normalText; }

private:
    GUIStyles();
    static const GUIStyles& Instance();

    GuiStyle warningText, errorText, normalText;
};

// ---- Controls

/// A field that holds and sets the far clip plane of the camera on its object.
class GUICameraFarClipPlane : public Component {
private:
    void OnFirstFrame() override;
    void OnDebugGui() override;

    Ref<Camera> camera_;
    std::string fcl;
};

/// A field that holds and sets the game's time scale.
class GUITimeScale : public Component {
private:
    void OnDebugGui() override;
    std::string text_;
};

/// Shows `labelContent`, which anything may set.
class GUIDebugLabel : public Component {
public:
    static inline RunLocal<std::string> labelContent;

private:
    void OnDebugGui() override;
};

/// A button for each object that switches it on and off.
class GUIObjectEnabler : public Component {
public:
    std::vector<Ref<Object>> targetObjects;

private:
    void OnDebugGui() override;
};

/// A button that sets the device's shaders up again.
class GUISetShaders : public Component {
private:
    void OnDebugGui() override;
};

/// A button for each scene, which loads it.
class LoadSceneGUI : public Component {
public:
    std::vector<std::string> sceneName;

private:
    void OnDebugGui() override;
};

/// A button that goes to the scene "Demo Menu".
class MenuButtonDemo : public Component {
private:
    void OnDebugGui() override;
};

/// Marks the object that holds a test's controls.
class GUITestController : public Component {};

// ---- Read-outs

/// Shows the lightmap of the renderer on its object, and applies an edited one.
class ExposeLightmapIndex : public Component {
public:
    int lightmapIndex = -1;
    Vector4 lightmapOffset;

    Vector4 RendererScaleOffset() const;
    void SetRendererScaleOffset(Vector4 offset);

private:
    void OnFirstFrame() override;
    void OnFrame() override;

    Ref<Renderer> renderer_;
};

class ExposeRendererBounds : public Component {
public:
    Bounds bounds;

private:
    void OnFrame() override;
};

class ExposeRigidbodyVelocity : public Component {
public:
    Vector3 velo;

private:
    void OnFrame() override;
};

class MeshSizeDisplay : public Component {
public:
    Bounds rendererBounds;

private:
    void OnFirstFrame() override { OnFrame(); }
    void OnFrame() override;
};

// ---- Text overlays

/// Writes the rigid body's velocity, speed and spin on a sprite text.
class ShowVelocity : public Component {
public:
    Ref<SpriteFont> font;

private:
    void OnFrame() override;
};

// ---- Test vehicles

/// Drives a car up to a speed, then brakes it and measures how far it goes.
class CarTest : public Component {
public:
    Ref<RigidBody> body;
    std::vector<Ref<WheelCollider>> wheelColliders;  ///< The first two drive.
    float motor = 400, brake = 4000;                 ///< Newton-metres.
    float velo = 15;                                 ///< Metres a second to reach before braking.
    bool startbreak = false;
    float currentVelo = 0;
    float distance = 0;  ///< Metres since the brakes came on.

private:
    void OnFirstFrame() override { lastPos = Owner().Position(); }
    void OnFrame() override;

    Vector3 lastPos;
};

/// Copies the player's controls for a `CubeCar`.
class CubeCarController : public Component {
public:
    float throttle = 0, breaks = 0, steer = 0;

private:
    void OnFrame() override;
};

/// A box that the player's controls push and turn.
class CubeCar : public Component {
public:
    float maxForwardForce = 100;  ///< Newtons.
    float maxSteerForce = 3;      ///< Radians a second.

private:
    void OnFirstFrame() override;
    void OnPhysicsStep() override;

    Ref<RigidBody> body_;
    Ref<CubeCarController> controller_;
};

/// A camera that flies where the mouse looks and the arrow keys push it.
class FlyThrough : public Component {
public:
    float lookSpeed = 15;  ///< Degrees for each unit of the mouse axes.
    float moveSpeed = 15;  ///< Metres a frame at full tilt.

private:
    void OnFrame() override;

    float rotationX = 0, rotationY = 0;
};

}  // namespace game
