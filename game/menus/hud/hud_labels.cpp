#include "game/menus/hud/hud_labels.h"

#include "game/cameras/camera_settings_manager.h"
#include "game/session/game_manager.h"
#include "game/ui/animation/object_animation.h"
#include "game/ui/widgets/label.h"
#include "game/vehicles/vehicle.h"
#include "platform/core/text.h"
#include "platform/render/camera.h"

namespace game {

// ---- PenaltyHUDPanel

void PenaltyHUDPanel::OnFirstFrame() {
    if (!objectAnimation) objectAnimation = Owner().Get<ObjectAnimation>();
    GameManager::WhenReady(this, [this](GameManager& session) {
        session.TimePenaltyApplied.Subscribe(this, &PenaltyHUDPanel::ShowPenalty);
    });
}

void PenaltyHUDPanel::ShowPenalty(float penalty) {
    if (Approximately(penalty, 0)) return;
    openTime = visibleTime;
    if (!isOpened) {
        panel_.Stop();
        if (objectAnimation) objectAnimation->Stop();
        panel_ = StartRoutine(Panel());
    }
    // The sum keeps its sign, so that penalties and bonuses are never added together.
    const bool bonus = penalty < 0;
    if (bonus != (penaltySum < 0) || std::abs(penaltySum) < std::numeric_limits<float>::min()) {
        penaltySum = 0;
        if (penaltyState) penaltyState->SetActive(!bonus);
        if (timeBonusState) timeBonusState->SetActive(bonus);
    }
    penaltySum += penalty;
    if (penaltyValueLabel) penaltyValueLabel->SetText((bonus ? "+ " : "- ") + ToText(std::abs(penaltySum)));
}

Routine PenaltyHUDPanel::Panel() {
    isOpened = true;
    if (objectAnimation) {
        objectAnimation->Stop();
        objectAnimation->Play();
        while (objectAnimation->IsPlaying()) co_await NextFrame();
    }
    while (openTime > 0) {
        co_await NextFrame();
        openTime -= Time::Delta();
    }
    isOpened = false;
    if (objectAnimation) objectAnimation->PlayReverse();
    penaltySum = 0;
}

// ---- TargetTime

void TargetTime::OnCreate() {
    label_ = Owner().Get<Label>();
    GameManager::WhenReady(
        this, [this](GameManager& session) { session.LevelLoaded.Subscribe(this, &TargetTime::HandleLevelLoaded); });
}

void TargetTime::HandleLevelLoaded() {
    if (label_) label_->SetText(TextUtils::TimeFormater(GameManager::Instance()->CurrentLevelSettings().targetTime));
}

// ---- TargetDirection

void TargetDirection::OnFrame() {
    const Ref<Camera> view = cam ? cam : CameraSettingsManager::Instance().GetCurrentCamera();
    if (!view || !target || !arrow) return;
    // Measured on the ground, from the player's car, against the way the screen's top faces. The target's depth in
    // the camera's space would do for a level view, but seen from above it holds mostly the camera's height, and every
    // goal on the ground, even one behind the car, would point up. The camera's forward meets the ground under a view
    // from straight above and its up lies flat under a level one; their sum lies along the screen's top at any pitch.
    const Object& eye = view->Owner();
    const Vector2 ahead = (eye.Forward() + eye.Up()).XZ().Normalized();
    const Vector2 right{ahead.y, -ahead.x};
    const Ref<Vehicle> car = GameManager::PlayerVehicle();
    const Vector3 from = car ? car->Owner().Position() : eye.Position();
    const Vector2 way = target->Position().XZ() - from.XZ();
    arrow->SetLocalRotation(Quaternion::Euler(0, 0, std::atan2(Dot(way, right), Dot(way, ahead)) * kRadToDeg));
}

REGISTER(PenaltyHUDPanel, Component) {
    FIELDS(objectAnimation, penaltyValueLabel, penaltyState, timeBonusState, visibleTime);
}
REGISTER(TargetTime, Component) {}
REGISTER(TargetDirection, Component) { FIELDS(cam, target, arrow); }

}  // namespace game
