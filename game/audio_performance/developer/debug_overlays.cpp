#include "game/audio_performance/developer/debug_overlays.h"

#include "game/audio_performance/performance/device_performance.h"
#include "game/cameras/camera_settings_manager.h"
#include "game/foundation/settings/game_settings.h"
#include "game/foundation/splines/spline_iterator.h"
#include "game/goals/markers/frame_visual.h"
#include "game/input/player_input.h"
#include "game/session/levels/transform_value.h"
#include "platform/core/text.h"
#include "platform/debug_gui/debug_gui.h"
#include "platform/input/input.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/scene/scenes.h"
#include "platform/sprites/sprite_font.h"

namespace game {
namespace {

constexpr float kKmhPerMs = 3.6f;
constexpr float kObjectButtonHeight = 35;
constexpr const char* kDemoMenuScene = "Demo Menu";

std::string F2(float value) { return fmt::format("{:.2f}", value); }

}  // namespace

GUIStyles::GUIStyles() {
    warningText.textColor = Color(1, 0.92f, 0.016f);
    errorText.textColor = Color(1, 0, 0);
    normalText.textColor = Color::White();
}

const GUIStyles& GUIStyles::Instance() {
    static const GUIStyles styles;
    return styles;
}

// ---- Controls

void GUICameraFarClipPlane::OnFirstFrame() {
    camera_ = Owner().Get<Camera>();
    if (camera_) fcl = F2(camera_->farClip);
}

void GUICameraFarClipPlane::OnDebugGui() {
    if (!camera_) return;
    if (!DebugGui::HoldsPointer()) fcl = F2(camera_->farClip);
    if (DebugGui::TextField(fcl)) {
        if (const std::optional<float> value = TryParseFloat(Trim(fcl))) camera_->farClip = *value;
    }
}

void GUITimeScale::OnDebugGui() {
    if (!DebugGui::HoldsPointer()) text_ = F2(Time::Scale());
    if (DebugGui::TextArea(text_)) {
        if (const std::optional<float> value = TryParseFloat(Trim(text_))) Time::SetScale(*value);
    }
}

void GUIDebugLabel::OnDebugGui() { DebugGui::Label(*labelContent); }

void GUIObjectEnabler::OnDebugGui() {
    DebugGui::Space(Screen::Height() / 4.0f);
    for (const Ref<Object>& target : targetObjects) {
        if (!target) continue;
        if (DebugGui::Button(target->Name(), GuiSize{.height = kObjectButtonHeight}))
            target->SetActive(!target->IsActive());
    }
}

void GUISetShaders::OnDebugGui() {
    if (DebugGui::Button("SET SHADER", GuiSize{.height = Screen::Height() / 10.0f}))
        DevicePerformance::Instance().SetShaders(true);
}

void LoadSceneGUI::OnDebugGui() {
    const GuiSize size{.width = Screen::Width() / 10.0f, .height = Screen::Height() / 10.0f};
    for (const std::string& name : sceneName) {
        if (DebugGui::Button("LOAD " + name, size)) Scenes::Load(name);
    }
}

void MenuButtonDemo::OnDebugGui() {
    if (DebugGui::Button("Menu", Rect(Screen::Width() / 2.0f - 30, 1, 60, 45))) Scenes::Load(kDemoMenuScene);
}

void GUIDisplayLevelSettings::OnDebugGui() {
    LevelSettings& chosen = GameSettings::Instance().levelSettings;
    std::string scenery = chosen.SceneryName();
    const GuiSize size{.width = std::floor(Screen::Width() / 10.0f), .height = std::floor(Screen::Height() / 10.0f)};
    if (DebugGui::TextField(scenery, size)) chosen.SetSceneryName(scenery);
}

void WWWLoadingWindow::KalderCarPanel() {
    DebugGui::Row([this] {
        DebugGui::TextField(carName, GuiSize{.width = style.buttonSize.x, .height = style.buttonSize.y});
        DebugGui::Toggle(autoLoad, "AutoLoad", GuiSize{.width = style.buttonSize.x});
    });
}

// ---- Read-outs

Vector4 ExposeLightmapIndex::RendererScaleOffset() const {
    return renderer_ ? renderer_->lightmapScaleOffset : Vector4();
}

void ExposeLightmapIndex::SetRendererScaleOffset(Vector4 offset) {
    if (renderer_) renderer_->lightmapScaleOffset = offset;
}

void ExposeLightmapIndex::OnFirstFrame() {
    renderer_ = Owner().Get<Renderer>();
    if (!renderer_) return;
    lightmapIndex = renderer_->lightmapIndex;
    lightmapOffset = renderer_->lightmapScaleOffset;
}

void ExposeLightmapIndex::OnFrame() {
    if (!renderer_) return;
    if (lightmapIndex != renderer_->lightmapIndex) renderer_->lightmapIndex = lightmapIndex;
    if (lightmapOffset != RendererScaleOffset()) {
        SetRendererScaleOffset(lightmapOffset);
    } else {
        lightmapOffset = RendererScaleOffset();
    }
}

void ExposeRendererBounds::OnFrame() {
    if (const Ref<Renderer> renderer = Owner().Get<Renderer>()) bounds = renderer->WorldBounds();
}

void ExposeRigidbodyVelocity::OnFrame() {
    if (const Ref<RigidBody> body = Owner().Get<RigidBody>()) velo = body->Velocity();
}

void MeshSizeDisplay::OnFrame() {
    if (const Ref<Renderer> renderer = Owner().Get<Renderer>()) rendererBounds = renderer->WorldBounds();
}

void ShowMeshColors::OnFirstFrame() {
    if (const Ref<MeshRenderer> renderer = Owner().Get<MeshRenderer>(); renderer && renderer->mesh)
        cols = renderer->mesh->Data().colors;
}

void ShowMeshColors::OnFrame() {
    const Ref<MeshRenderer> renderer = Owner().Get<MeshRenderer>();
    if (renderer && renderer->mesh) renderer->mesh->Edit().colors = cols;
}

// ---- Text overlays

void ShowVelocity::OnFrame() {
    const Ref<RigidBody> body = Owner().Get<RigidBody>();
    if (!font || !body) return;
    const Vector3 velocity = body->Velocity();
    font->text = ToUpper(fmt::format("v = {}\n vmag = {:.2f}\nang={:.2f}", velocity, velocity.Length() * kKmhPerMs,
                                     body->AngularVelocity()));
}

Vector4 FontLightmapDebug::RendererScaleOffset() const {
    return renderer_ ? renderer_->lightmapScaleOffset : Vector4();
}

void FontLightmapDebug::OnFirstFrame() { renderer_ = Owner().Get<Renderer>(); }

void FontLightmapDebug::OnFrame() {
    if (!font || !renderer_) return;
    const Vector4 offset = RendererScaleOffset();
    font->text = fmt::format("{}\noffset:\nx={}\ny={}\nz={}\nw={}", renderer_->lightmapIndex, offset.x, offset.y,
                             offset.z, offset.w);
    if (!font->multiLine) font->multiLine = true;
    const Ref<CameraSettingsManager> cameras = CameraSettingsManager::Instance();
    if (fontPivot && cameras && cameras->CarCamera()) fontPivot->LookAt(cameras->CarCamera()->Owner().Position());
}

// ---- The editor's drawing

void DrawAIWaypoint::ShowPointsOnSpline(const BezierSplineSerializable& spline) {
    positions.clear();
    directions.clear();
    SplineIterator steps(spline);
    for (Vector3 position, direction; steps.Iterate(position, direction);) {
        positions.push_back(position);
        directions.push_back(direction);
    }
}

Bounds DrawBounds::WorldBounds() const {
    Bounds world = bounds;
    world.center = Owner().Position() + bounds.center * Owner().WorldScale();
    world.extents = bounds.extents * Owner().WorldScale();
    return world;
}

void DrawBounds::OnFirstFrame() {
    if (const Ref<Renderer> renderer = Owner().Get<Renderer>()) bounds = renderer->WorldBounds();
}

// ---- Test vehicles

void FrameTest::OnFirstFrame() {
    constexpr Vector3 kSize{2, 2, 2};
    if (!frame) return;
    Object& made = frame->Owner().Clone(Owner());
    if (const Ref<FrameVisual> visual = made.Get<FrameVisual>()) visual->SetSize(kSize);
}

void TransformValueTest::OnFirstFrame() {
    constexpr float kHeight = 10.345f;
    const TransformValue v1(Vector3::Up() * kHeight, Quaternion::Identity(), Vector3::One());
    const TransformValue v2(Vector3::Up() * kHeight, Quaternion::Identity(), Vector3::One());
    const TransformValue v3(Owner());
    const auto yes = [](bool value) { return value ? "True" : "False"; };
    Log::Info("v1 == v2{} v2 == v3 {}", yes(v1 == v2), yes(v1 == v3));
    const std::vector<TransformValue> dic = {v1};
    const auto has = [&](const TransformValue& value) { return yes(std::ranges::find(dic, value) != dic.end()); };
    Log::Info("dic has v1 {} dic contains v2 {} dic contains random {}", has(v1), has(v2), has(TransformValue()));
}

void CarTest::OnFrame() {
    if (!body) return;
    currentVelo = body->Velocity().Length();
    const float torque = velo > currentVelo && !startbreak ? motor : 0;
    for (int wheel = 0; wheel < std::ssize(wheelColliders); ++wheel) {
        if (!wheelColliders[wheel]) continue;
        if (wheel < 2) wheelColliders[wheel]->motorTorque = torque;
        wheelColliders[wheel]->brakeTorque = startbreak ? brake : 0;
    }
    distance = startbreak ? distance + Distance(lastPos, Owner().Position()) : 0;
    lastPos = Owner().Position();
}

void CubeCarController::OnFrame() {
    PlayerInput& input = PlayerInput::Instance();
    throttle = input.Throttle();
    breaks = input.Brakes();
    steer = input.Steer();
}

void CubeCar::OnFirstFrame() {
    body_ = Owner().Get<RigidBody>();
    controller_ = Owner().Get<CubeCarController>();
}

void CubeCar::OnPhysicsStep() {
    if (!body_ || !controller_) return;
    body_->AddForce(Owner().Forward() * maxForwardForce * (controller_->throttle - controller_->breaks));
    body_->SetAngularVelocity({0, maxSteerForce * controller_->steer, 0});
}

void FlyThrough::OnFrame() {
    constexpr float kMaxPitch = 90;
    rotationX += Input::Axis("Mouse X") * lookSpeed;
    rotationY = std::clamp(rotationY + Input::Axis("Mouse Y") * lookSpeed, -kMaxPitch, kMaxPitch);
    Owner().SetLocalRotation(Quaternion::AngleAxis(rotationX, Vector3::Up()) *
                             Quaternion::AngleAxis(rotationY, Vector3::Left()));
    Owner().SetPosition(Owner().Position() + Owner().Forward() * moveSpeed * Input::Axis("Vertical") +
                        Owner().Right() * moveSpeed * Input::Axis("Horizontal"));
}

REGISTER(GUICameraFarClipPlane, Component) {}
REGISTER(GUITimeScale, Component) {}
REGISTER(GUIDebugLabel, Component) {}
REGISTER(GUIObjectEnabler, Component) { FIELDS(targetObjects); }
REGISTER(GUISetShaders, Component) {}
REGISTER(LoadSceneGUI, Component) { FIELDS(sceneName); }
REGISTER(MenuButtonDemo, Component) {}
REGISTER(GUITestController, Component) {}
REGISTER(ExposeLightmapIndex, Component) { FIELDS(lightmapIndex, lightmapOffset); }
REGISTER(ExposeRendererBounds, Component) { FIELDS(bounds); }
REGISTER(ExposeRigidbodyVelocity, Component) { FIELDS(velo); }
REGISTER(MeshSizeDisplay, Component) { FIELDS(rendererBounds); }
REGISTER(ShowVelocity, Component) { FIELDS(font); }
REGISTER(CarTest, Component) { FIELDS(body, wheelColliders, motor, brake, velo, startbreak, currentVelo, distance); }
REGISTER(CubeCarController, Component) { FIELDS(throttle, breaks, steer); }
REGISTER(CubeCar, Component) { FIELDS(maxForwardForce, maxSteerForce); }
REGISTER(FlyThrough, Component) { FIELDS(lookSpeed, moveSpeed); }
REGISTER(GUIDisplayLevelSettings, Component) {}
REGISTER(UnitCarSettingsWindow, DebugGUIWindow) { FIELDS(stressTest, carsNumber, gridWidth, gridHeight); }
REGISTER(VehicleUpgradesGUIWindow, DebugGUIWindow) {}
REGISTER(WWWLoadingWindow, DebugGUIWindow) { FIELDS(carName, autoLoad); }
REGISTER(ShowMeshColors, Component) {}
REGISTER(FontLightmapDebug, Component) { FIELDS(font, fontPivot); }
REGISTER(DrawAIWaypoint, Component) { FIELDS(positions, directions); }
REGISTER(DrawBounds, Component) { FIELDS(bounds, drawOnPlay, gizmoColorBase, boundSizeMultiplier); }
REGISTER(DrawGizmoIcon, Component) { FIELDS(iconFileName, gizmoColorBase); }
REGISTER(FrameTest, Component) { FIELDS(frame); }
REGISTER(TransformValueTest, Component) {}

}  // namespace game
