#pragma once

#include "game/ui/controls/debug_gui_window.h"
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

class BezierSplineSerializable;
class FrameVisual;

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

/// A field with the scenery of the level that is to be played next.
class GUIDisplayLevelSettings : public Component {
private:
    void OnDebugGui() override;
};

/// The settings of the cars in a stress test.
class UnitCarSettingsWindow : public DebugGUIWindow {
public:
    bool stressTest = false;
    int carsNumber = 0;
    int gridWidth = 354, gridHeight = 262;
    GuiStyle powerStyle, torqueStyle;

    /// Lays out no grid: the test places its cars itself.
    void LoadGrid() {}
};

/// A window for a vehicle's upgrades, with no content of its own.
class VehicleUpgradesGUIWindow : public DebugGUIWindow {};

/// Which car a download test fetches, and whether it does so at once.
class WWWLoadingWindow : public DebugGUIWindow {
public:
    std::string carName = "truck01";
    bool autoLoad = true;

    void KalderCarPanel();
};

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

/// Shows the vertex colours of its mesh, and writes edited ones back.
class ShowMeshColors : public Component {
public:
    std::vector<Color32> cols;

private:
    void OnFirstFrame() override;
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

/// Writes the lightmap of the renderer on its object on a sprite text that faces the car's camera.
class FontLightmapDebug : public Component {
public:
    Ref<SpriteFont> font;
    Ref<Object> fontPivot;

    Vector4 RendererScaleOffset() const;

private:
    void OnFirstFrame() override;
    void OnFrame() override;

    Ref<Renderer> renderer_;
};

// ---- The editor's drawing, which the game keeps the data of

/// The points of an AI spline, for the editor to mark.
class DrawAIWaypoint : public Component {
public:
    std::vector<Vector3> positions, directions;

    void ShowPointsOnSpline(const BezierSplineSerializable& spline);
};

/// The bounds of its object's renderer, for the editor to draw as a box.
class DrawBounds : public Component {
public:
    Bounds bounds;
    bool drawOnPlay = false;
    Color gizmoColorBase{1, 1, 1, 0.5f};
    float boundSizeMultiplier = 1.05f;

    /// The box in world units: `bounds` is in the object's own units, around its origin.
    Bounds WorldBounds() const;

private:
    void OnFirstFrame() override;
};

/// An icon that the editor draws at its object.
class DrawGizmoIcon : public Component {
public:
    std::string iconFileName;
    Color gizmoColorBase{1, 1, 1, 0.5f};
};

/// Warnings that the editor shows in a pop-up.
struct EditorWarningsPopup {
    /// The game has no editor to show them in.
    static void DisplayWarning(const std::string& /*warningMessage*/) {}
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

/// Lays a parking frame of size 2 at its object.
class FrameTest : public Component {
public:
    Ref<FrameVisual> frame;

private:
    void OnFirstFrame() override;
};

/// Logs whether placements compare and look up as they should.
class TransformValueTest : public Component {
private:
    void OnFirstFrame() override;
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
