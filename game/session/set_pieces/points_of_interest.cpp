/*
 * Runs the zones that the vehicle has to visit. A point that is entered marks itself visited,
 * fades its marker and reports to the manager, which changes the time limit, recounts, raises its
 * event, and then either ends the game or announces the bonus. The visited flags live in the
 * points, and the manager's counters are derived from them by recounting. A point registers from
 * its OnCreate, so the manager has to exist by then.
 */
#include "game/session/set_pieces/points_of_interest.h"

#include <algorithm>

#include "game/audio_performance/audio_manager.h"
#include "game/foundation/settings/game_settings.h"
#include "game/rewind/crash_handling.h"
#include "game/session/game_manager.h"
#include "game/session/messages/message_display_manager.h"
#include "game/session/triggers/vehicle_action_trigger.h"
#include "platform/physics/collider.h"
#include "platform/render/renderer.h"

namespace game {
namespace {

// Saving writes under these keys and loading reads them back, so a changed name would no longer
// match existing level files.
constexpr const char* kBoxCenterKey = "boxCenter";
constexpr const char* kBoxSizeKey = "boxSize";
constexpr const char* kTimeBonusKey = "timeBonus";
constexpr float kBonusTextAnimationTime = 0.5f;
constexpr float kBonusDisplayTime = 0.25f;

RunLocal<Ref<PointsOfInterestManager>> managerInstance;

Vector3 ToVector(const Array<float>& floats) {
    // A list of any other length is stopped here, before its entries are read by index.
    if (floats.size() != 3) Fail("three numbers are needed, not {}", floats.size());
    return {floats[0], floats[1], floats[2]};
}

}  // namespace

void PointOfInterest::OnCreate() {
    LevelElement::OnCreate();
    // A collider assigned beforehand is kept. It has to be known before ScaleMarker, which does
    // nothing without one.
    if (!collider) collider = Owner().Get<BoxCollider>();
    ScaleMarker();
    // The material starts at the very alpha that SetVisuals then aims for, so a new point appears
    // without a fade.
    if (visualRenderer) visualRenderer->OwnMaterial()->SetColor(materialColorPropertyName, visualsColor);
    isVisited_ = false;
    SetVisuals();
    if (const Ref<PointsOfInterestManager> manager = PointsOfInterestManager::Instance()) manager->RegisterPoint(*this);
}

void PointOfInterest::OnDestroy() {
    LevelElement::OnDestroy();
    if (const Ref<PointsOfInterestManager> manager = PointsOfInterestManager::Instance())
        manager->DeregisterPoint(*this);
}

void PointOfInterest::ScaleMarker() {
    // A zone of 4 by 2 by 6 with a factor of 0.5 gives the marker a scale of 2, 1, 3.
    if (marker && collider) marker->SetLocalScale(collider->Size() * visualToCollidrScaleFactor);
}

void PointOfInterest::SetIsVisited(bool visited) {
    // Setting the same state twice stops here, so the time bonus is not granted or taken back a
    // second time.
    if (visited == isVisited_) return;
    // Has to change before the manager is told, because its recount reads this flag.
    isVisited_ = visited;
    SetVisuals();
    if (const Ref<PointsOfInterestManager> manager = PointsOfInterestManager::Instance())
        manager->PointVisited(*this, visited ? timeBonus : -timeBonus);
}

void PointOfInterest::SetVisuals() {
    // A fade that is still running would go on writing the same color and pull against the new
    // one.
    activeCourtine_.Stop();
    activeCourtine_ = StartRoutine(AnimateMaterialAplha(isVisited_ ? 0 : visualsColor.a));
}

Routine PointOfInterest::AnimateMaterialAplha(float alpha) {
    if (!visualRenderer) co_return;
    Material& material = *visualRenderer->OwnMaterial();
    Color color = material.GetColor(materialColorPropertyName);
    // The direction is fixed once from the starting alpha; the clamping below makes sure that the
    // target is not passed.
    const float direction = alpha - color.a >= 0 ? 1.0f : -1.0f;
    while (!Approximately(color.a, alpha)) {
        // The speed is alpha per second: at 2, a fade from 1 to 0 takes about half a second.
        color.a += Time::RealDelta() * colorChangeSpeed * direction;
        // Without the clamp the loop might not end: from 0.05 towards 0, a step of 0.1 would reach
        // -0.05 and go on falling.
        color.a = direction > 0 ? Clamp(color.a, 0.0f, alpha) : Clamp(color.a, alpha, 1.0f);
        material.SetColor(materialColorPropertyName, color);
        co_await NextFrame();
    }
}

void PointOfInterest::OnTriggerEnter(Collider& other) {
    if (!isVisited_ && IsVehicleCollider(other)) SetIsVisited(true);
}

void PointOfInterest::ResetObjectState() {
    LevelElement::ResetObjectState();
    // Cleared directly and not through SetIsVisited, which would take the bonus off the time limit
    // and raise the visit event during a reset.
    isVisited_ = false;
    SetVisuals();
}

void PointOfInterest::ElementParametersSaving() {
    LevelElement::ElementParametersSaving();
    if (!collider) collider = Owner().Get<BoxCollider>();
    const Vector3 center = collider->Center(), size = collider->Size();
    SetParameter(kBoxCenterKey, Array<float>{center.x, center.y, center.z});
    SetParameter(kBoxSizeKey, Array<float>{size.x, size.y, size.z});
    SetParameter(kTimeBonusKey, timeBonus);
}

void PointOfInterest::ElementParametersLoaded() {
    LevelElement::ElementParametersLoaded();
    // Without parameters the point keeps the zone and the bonus that it already has.
    if (!elementParameters) return;
    if (!collider) collider = Owner().Get<BoxCollider>();
    collider->SetCenter(ToVector(Parameter<Array<float>>(kBoxCenterKey)));
    collider->SetSize(ToVector(Parameter<Array<float>>(kBoxSizeKey)));
    // The marker shows the zone that the level file gives, not the template's.
    ScaleMarker();
    timeBonus = Parameter<float>(kTimeBonusKey);
}

Ref<PointsOfInterestManager> PointsOfInterestManager::Instance() { return *managerInstance; }

void PointsOfInterestManager::OnCreate() {
    *managerInstance = *this;
    points_.clear();
    Init();
}

void PointsOfInterestManager::OnFirstFrame() {
    // The session and the crash handling are looked up once, here; neither is followed if it
    // appears after this frame.
    if (const Ref<GameManager> session = GameManager::Instance()) {
        session->LevelLoaded.Subscribe(this, &PointsOfInterestManager::HandleLevelLoaded);
        session->LevelPreload.Subscribe(this, &PointsOfInterestManager::HandleLevelPreload);
    }
    if (const Ref<CrashHandling> crashes = CrashHandling::Instance())
        crashes->ShouldGameEnd.Subscribe(this, &PointsOfInterestManager::HandleShouldGameEnd);
}

void PointsOfInterestManager::OnDestroy() {
    if (const Ref<GameManager> session = GameManager::Instance()) {
        session->LevelLoaded.Unsubscribe(this, &PointsOfInterestManager::HandleLevelLoaded);
        session->LevelPreload.Unsubscribe(this, &PointsOfInterestManager::HandleLevelPreload);
    }
    if (const Ref<CrashHandling> crashes = CrashHandling::Instance())
        crashes->ShouldGameEnd.Unsubscribe(this, &PointsOfInterestManager::HandleShouldGameEnd);
    // Another manager may have taken the place in its own OnCreate, and its entry must then stay.
    if (*managerInstance == this) *managerInstance = nullptr;
}

void PointsOfInterestManager::Init() {
    // Zeroes the counters but leaves points_ alone, so a caller that keeps its points has to
    // recount afterwards, as HandleLevelLoaded does.
    visitedPoints = remainingPoints = pointsCount = 0;
    canShowMassage = GameSettings::Instance().loadedLevelSettings.GetGameDifficulty() != GameDifficulty::Baby;
}

void PointsOfInterestManager::RegisterPoint(PointOfInterest& point) {
    // A point that registers twice is held once, or it would be counted twice and its visit would
    // weigh double.
    if (std::ranges::find(points_, &point) == points_.end()) points_.emplace_back(point);
    UpdatePointsOfInterest();
}

void PointsOfInterestManager::DeregisterPoint(PointOfInterest& point) {
    if (std::erase(points_, &point) > 0) UpdatePointsOfInterest();
}

void PointsOfInterestManager::PointVisited(PointOfInterest& point, float bonus) {
    const Ref<GameManager> session = GameManager::Instance();
    if (session) session->IncreaseTimeLimit(bonus);
    // Comes before the event and the test below, so that listeners and the check for the last
    // point see the new numbers: the third visit of three leaves 0 remaining.
    UpdatePointsOfInterest();
    PointOfInterestVisited.Raise(point);
    // Where the last point ends the game, its bonus message and sound are left out; with the
    // option off they play as for the others.
    if (remainingPoints == 0 && allowGameFinishOnLastPoint) {
        if (session) session->PlayEndGameAnimation(GameResult::Finished);
        return;
    }
    // A withdrawn visit has changed the time limit and raised the event, but it gets no bonus
    // message and no sound.
    if (!point.IsVisited()) return;
    if (const Ref<MessageDisplayManager> messages = MessageDisplayManager::Instance()) {
        messages->DisplayMessage(fmt::format("Bonus time: +{} sec.", point.timeBonus), kBonusTextAnimationTime,
                                 kBonusDisplayTime);
    }
    if (const Ref<AudioManager> audio = AudioManager::Instance()) audio->Play(Sound::Bong, true);
}

void PointsOfInterestManager::UpdatePointsOfInterest() {
    visitedPoints = remainingPoints = 0;
    pointsCount = Count(points_);
    // The condition picks the counter that goes up, one for each point, so visited and remaining
    // together make pointsCount.
    for (const Ref<PointOfInterest>& point : points_) ++(point->IsVisited() ? visitedPoints : remainingPoints);
}

void PointsOfInterestManager::HandleLevelPreload() {
    const Ref<GameManager> session = GameManager::Instance();
    // A restart keeps the registered points. In other cases the list is emptied, so that points of
    // the level before do not count in the next.
    if (!session || session->GetGameState() != GameState::RestartingLevel) points_.clear();
}

void PointsOfInterestManager::HandleLevelLoaded() {
    Init();
    // Points reset themselves without telling the manager, so the counters are brought up to date
    // here.
    UpdatePointsOfInterest();
}

void PointsOfInterestManager::HandleShouldGameEnd(CrashHandlingResult result) {
    // Steps in only for a canceled crash handling in a level with points. One visited point out of
    // five is then enough for Finished; none gives Failed.
    if (result != CrashHandlingResult::CrashHandlingCanceled || points_.empty()) return;
    if (const Ref<GameManager> session = GameManager::Instance())
        session->PlayEndGameAnimation(visitedPoints == 0 ? GameResult::Failed : GameResult::Finished);
}

REGISTER(PointOfInterest, LevelElement) {
    FIELDS(timeBonus, collider, marker, visualRenderer, visualsColor, materialColorPropertyName, colorChangeSpeed,
           visualToCollidrScaleFactor);
    type.Probe("isVisited", &PointOfInterest::IsVisited);
}

REGISTER(PointsOfInterestManager, Component) {
    FIELDS(allowGameFinishOnLastPoint, visitedPoints, remainingPoints, pointsCount, canShowMassage);
}

}  // namespace game
