#include "game/audio_performance/developer/debug_mode.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/debug_gui/debug_gui.h"
#include "platform/render/quality.h"
#include "platform/render/screen.h"
#include "sdk/debug/tester_gui.h"

namespace game {
namespace {

constexpr int kShadowsLevel = 4, kNoShadowsLevel = 5;
constexpr int kReadoutFontSize = 20;

}  // namespace

void DebugMode::OnFirstFrame() {
    sdk::TesterGUI::WasShownEvent->Subscribe(this, &DebugMode::TesterGUIShown);
    subscribed = true;
    showDebug = sdk::TesterGUI::WasShown();
    SetupCameraView();
    SetUpDebugCanvas();
}

void DebugMode::OnDestroy() {
    if (subscribed) sdk::TesterGUI::WasShownEvent->Unsubscribe(this, &DebugMode::TesterGUIShown);
}

void DebugMode::TesterGUIShown() {
    showDebug = sdk::TesterGUI::WasShown();
    SetUpDebugCanvas();
}

void DebugMode::SetUpDebugCanvas() {
    if (debugCanvas) debugCanvas->SetActive(showDebug);
}

void DebugMode::SetupCameraView() {
    if (carCamera) cameraFarClipPlane = carCamera->farClip;
    if (cameraSlider) cameraSlider->SetValue(cameraFarClipPlane);
}

void DebugMode::OnFrame() {
    if (carCamera && carCamera->farClip != cameraFarClipPlane) SetupCameraView();
}

void DebugMode::OnDebugGui() {
    if (!showDebug) return;
    DebugGui::Skin().label.fontSize = kReadoutFontSize;
    GuiStyle style = DebugGui::Skin().label;
    style.textColor = Color::Red();
    if (carCamera) DebugGui::Label(fmt::format("{:g}", carCamera->farClip), Rect(10, 10, 50, 25), style);
    DebugGui::Label(std::to_string(Quality::Level()), Rect(10, 40, 50, 25), style);
}

void DebugMode::ShadowToogle() {
    shadowToogle = !shadowToogle;
    ShdowChange();
}

void DebugMode::ShdowChange() {
    Quality::SetLevel(shadowToogle ? kShadowsLevel : kNoShadowsLevel);
    ShadowRange(shadowRange);
}

void DebugMode::ShadowRange(int range) {
    shadowRange = range;
    Quality::SetShadowDistance(static_cast<float>(range));
}

void DebugMode::UpdateSkidmark() {
    showSkidmarks = !showSkidmarks;
    Screen::SetVSyncCount(showSkidmarks ? 0 : 1);
}

void DebugMode::ShadowRangeChange() {
    if (slider) ShadowRange(static_cast<int>(std::lround(slider->Value())));
}

void DebugMode::UpdateShadowSlider() {
    if (!slider) return;
    slider->SetValue(static_cast<float>(shadowRange));
    ShadowRange(shadowRange);
}

void DebugMode::CameraVievChange() {
    if (!cameraSlider) return;
    cameraFarClipPlane = cameraSlider->Value();
    const float farClip = std::round(cameraFarClipPlane);
    if (carCamera) carCamera->farClip = farClip;
    if (interiorCamera) interiorCamera->farClip = farClip;
}

REGISTER(DebugMode, Component) {
    FIELDS(slider, cameraSlider, carCamera, interiorCamera, debugCanvas, showDebug);
    METHODS(ShadowToogle, ShdowChange, UpdateSkidmark, ShadowRangeChange, UpdateShadowSlider, SetupCameraView,
            CameraVievChange);
}

}  // namespace game
