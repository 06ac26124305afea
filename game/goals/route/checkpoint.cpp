/*
 * Runs a parking checkpoint from the vehicle's entry to the reported visit. The first vehicle
 * collider in the trigger leads to `VisitWaypoint`, which marks the vehicle as in the zone. From
 * then on `OnFrame` picks one of two steps: `AwaitStop` measures the parking and holds the clock
 * at its start, and `CountDown` runs while the vehicle stands still with enough precision. At 0,
 * `Complete` raises `WaypointVisited`. The floating label, the HUD's counter and the tinted frame
 * show the player which of these states holds.
 */
#include "game/goals/route/checkpoint.h"

#include "game/goals/markers/particle_markers.h"
#include "game/goals/parking/parking_place.h"
#include "game/races/hud/check_point_counter.h"
#include "game/session/game_manager.h"
#include "game/session/triggers/vehicle_action_trigger.h"
#include "game/ui/animation/world_markers.h"
#include "game/vehicles/vehicle.h"
#include "platform/core/text.h"
#include "platform/sprites/sprite_font.h"

namespace game {
namespace {

constexpr float kGoSeconds = 2;
constexpr float kFrameChangeSeconds = 0.5f;
constexpr Color kActiveFrameColor{0, 1, 0, 0.75f};
/// From this many degrees on, the vehicle faces the wrong way.
constexpr float kWrongWay = 90;

}  // namespace

// For a `length` of 9, "3" shows from 6 seconds up, "2" from 3 up to just under 6, and "1" for
// what remains above 0.
std::string_view Checkpoint::SetTextBasedOnTime(float timeLeft, float length) {
    if (timeLeft <= 0) return "GO!";
    if (timeLeft >= length * 2 / 3) return "3";
    return timeLeft >= length / 3 ? "2" : "1";
}

// The texts compared here are fixed keys. `goText` is a field and may differ from "GO!", so
// callers pass the key and the counter is given the field.
void Checkpoint::SetColorOnCheckpointCounter(std::string_view text) {
    if (!counter) return;
    if (text == "1") counter->SetColor(Color::Green());
    if (text == "2") counter->SetColor(kRouteYellow);
    if (text == "3" || text == "STOP!") counter->SetColor(Color::Red());
    if (text == "GO!") counter->SetMessage(Color::Green(), goText, kGoSeconds);
}

void Checkpoint::OnFirstFrame() {
    Waypoint::OnFirstFrame();
    checkpointTimeLeft = tmpCheckpoint = checkpointTime;
    if (!counter) counter = CheckPointCounter::Instance();
    GameManager::WhenReady(this, [this](GameManager& session) {
        // Without a vehicle the label is left to `HandleLevelLoaded`, whose check of
        // `timerObjectInstance_` prevents a second one.
        if (session.GetVehicle() && timerObj) InitTextObject();
        session.LevelLoaded.Subscribe(this, &Checkpoint::HandleLevelLoaded);
    });
}

void Checkpoint::HandleLevelLoaded() {
    if (timerObj && !timerObjectInstance_) InitTextObject();
    SetVehiclePlacementFrameColor(0);
}

void Checkpoint::OnDestroy() {
    // The label is a clone that is not made a child of the checkpoint here, so it is destroyed
    // explicitly.
    if (timerObjectInstance_) timerObjectInstance_->Destroy();
    Waypoint::OnDestroy();
}

void Checkpoint::ResetObjectState() {
    Waypoint::ResetObjectState();
    SetLabel({});
    SetVehiclePlacementFrameColor(0);
    collidersCount_ = 0;
    isBusIndicator_ = isInFinishZone_ = false;
    checkpointTimeLeft = checkpointTime;
    // Has to come after the base's reset, which calls `SetActive(0)` and can thereby disable the
    // component. A completed checkpoint is disabled as well, and could not be played again without
    // this.
    SetEnabled(true);
}

void Checkpoint::ElementParametersSaving() {
    Waypoint::ElementParametersSaving();
    SetParameter("checkpointTime", checkpointTime);
    SetParameter("requiredPrecision", requiredPrecision);
    SetParameter("textOffset", Array<float>{textOffset.x, textOffset.y, textOffset.z});
}

void Checkpoint::ElementParametersLoaded() {
    Waypoint::ElementParametersLoaded();
    checkpointTime = Parameter<float>("checkpointTime");
    requiredPrecision = Parameter<float>("requiredPrecision");
    // The offset is optional in the stored parameters; when it is absent, `textOffset` keeps its
    // value.
    if (Array<float> offset; TryGetParameter("textOffset", offset)) {
        textOffset = {At(offset, 0), At(offset, 1), At(offset, 2)};
    }
}

// ---- Parking

VehicleVisualPlacement& Checkpoint::Place() const { return *Owner().Get<VehicleVisualPlacement>(); }
Ref<Object> Checkpoint::GetTruckPlacement() const { return Place().CabOutline(); }
const std::vector<Ref<Object>>& Checkpoint::GetTrailerPlacement() const { return Place().TrailerOutlines(); }

// Needs the truck's outline, which is absent before the first vehicle is loaded. `OnFrame` gets
// here only with a player vehicle; other callers have to make sure of it themselves.
ParkingError Checkpoint::MeasureError() const {
    return ParkingError::Measure(*GetTruckPlacement(), GetTrailerPlacement());
}

float Checkpoint::CalculatePrecisionMultiplayer() {
    // An empty angle limit, unlike a limit of 0, leaves the angle out of the precision.
    return TakePrecision(MeasureError(), maxRewardedDistance,
                         includeAngleInCalculation ? std::optional(maxApproachAngle) : std::nullopt);
}

void Checkpoint::OnTriggerEnter(Collider& other) {
    // Several colliders of one vehicle may enter. Each is counted, even when the method then
    // returns, since `OnTriggerExit` counts them down again. With two, the count goes 0, 1, 2 and
    // only the first starts the parking.
    if (!IsVehicleCollider(other) || collidersCount_++ > 0) return;
    SetEnabled(true);
    VisitWaypoint();
}

void Checkpoint::OnTriggerExit(Collider& other) {
    if (!IsVehicleCollider(other)) return;
    // Compares the count from before the decrement: of two colliders inside, the first to leave
    // finds 2 and changes nothing, and the second finds 1 and ends the stay in the zone.
    if (collidersCount_-- == 1) isInFinishZone_ = false;
    if (timer_ && timer_->text == goText) SetLabel({});
    // A counter that shows `goText` is left on, so the message outlasts the vehicle's driving off.
    if (counter && counter->GetText() != goText) counter->SetFontActive(false);
    if (IsVisited()) SetVehiclePlacementFrameColor(0);
}

void Checkpoint::VisitWaypoint() {
    Log::Info("VISIT WAYPOINT {}", ToText(IsVisited()));
    if (IsVisited() || !IsActiveWaypoint()) return;
    isInFinishZone_ = true;
    if (!GameManager::Instance()->IsPaused()) checkpointTimeLeft = checkpointTime;
    ParkingStarted.Raise(*this);
}

void Checkpoint::OnFrame() {
    const Ref<Vehicle> vehicle = GameManager::PlayerVehicle();
    if (!vehicle || !GameManager::Instance()->IsGameStarted()) return;
    if (!IsActiveWaypoint()) return SetLabel({});
    if (!isInFinishZone_) return SetLabel(stopText);
    CalculateEndZone();
    // The precision compared here is the one that `AwaitStop` last measured, so it stays fixed
    // during a count-down. A vehicle standing at 0.65 when 0.7 is required stays in `AwaitStop`
    // and is measured each frame. The second condition catches a clock above `checkpointTime`,
    // which `AwaitStop` then sets back.
    EndZone() && checkpointTimeLeft <= checkpointTime ? CountDown() : AwaitStop();
}

void Checkpoint::CalculateEndZone() {
    const Ref<Vehicle> vehicle = GameManager::PlayerVehicle();
    isInFinishZoneStopped_ = vehicle && vehicle->Velocity() < kStoppedSpeed;
}

void Checkpoint::CalculateParkingPrecision() { parkingPrecision_ = CalculatePrecisionMultiplayer(); }

void Checkpoint::AwaitStop() {
    // Comes first because the label below depends on `alignment`, one of the parts kept by the
    // measuring. At 89 degrees the label still asks for a stop; at 90 it asks for a turn.
    CalculateParkingPrecision();
    if (timer_) {
        if (counter && !counter->GetText().empty()) counter->SetText({});
        SetLabel(alignment < kWrongWay ? stopText : "TURN AROUND!");
    }
    SetBusIndicator(false);
    if (counter && counter->GetFontActive()) counter->SetFontActive(false);
    // The start moves along with each waiting frame. A count-down therefore begins at its full
    // length, and moving off in the middle of one loses all its progress.
    checkpointTimeStart_ = GameManager::Instance()->ElapsedTime();
    checkpointTimeLeft = checkpointTime;
}

// Without the HUD's counter or the floating label the count-down runs unseen, and still ends in the visit.
void Checkpoint::CountDown() {
    // Taken from the session's clock instead of summed over frames: begun at 40 with 10 seconds to
    // run, it has 6.5 left at 43.5, which shows as "2".
    checkpointTimeLeft = checkpointTime - (GameManager::Instance()->ElapsedTime() - checkpointTimeStart_);
    if (counter && timer_) {
        SetLabel({});
        const std::string_view text = SetTextBasedOnTime(checkpointTimeLeft, tmpCheckpoint);
        // Written only on a change, so each step sets its text and colour once.
        if (counter->GetText() != text) {
            counter->SetText(text);
            SetColorOnCheckpointCounter(text);
        }
        if (!counter->GetFontActive()) counter->SetFontActive(true);
    }
    if (checkpointTimeLeft <= 0) Complete();
    SetBusIndicator(true);
}

void Checkpoint::Complete() {
    SetColorOnCheckpointCounter("GO!");
    SetVehiclePlacementFrameColor(0);
    // Disabled before the event is raised. No further frame can then complete it again, and a
    // handler that resets the checkpoint is not overruled by a later disabling.
    SetEnabled(false);
    WaypointVisited.Raise(*this);
}

void Checkpoint::SetBusIndicator(bool shown) {
    // `std::exchange` stores the new state and hands back the old one, so the repeated calls from
    // each frame raise an event only when the state flips. Handlers already see the new value in
    // `IsBusIndicator`.
    if (std::exchange(isBusIndicator_, shown) != shown) (shown ? ShowBusIndicator : HideBusIndicator).Raise(*this);
}

// ---- Its looks

void Checkpoint::InitTextObject() {
    // The template needs a first child, since that is where the text is looked up.
    timerObjectInstance_ = timerObj->Clone();
    timer_ = timerObjectInstance_->Child(0).Get<SpriteFont>();
    SetLabel({});

    // A marker 10 long puts the label 12 ahead of the checkpoint.
    const float ahead = waypointVisualInstance ? 1.2f * waypointVisualInstance->Size().z : 6;
    TranslatePosition& follower = timerObjectInstance_->GetOrAdd<TranslatePosition>();
    follower.worldTarget = Owner();
    // Both offsets are worked out once, from the way the checkpoint faces at this moment.
    // `textOffset` is added unturned, so it runs along the world's axes.
    follower.targetOffsetCabCam = Owner().Forward() * ahead + Owner().Up() * 3 + textOffset;
    follower.targetOffsetOutsideCam = Owner().Up() * 4 + textOffset;
    follower.scaleWithDistance = true;
    follower.guiCamDepthOffset = 32;
}

void Checkpoint::SetLabel(std::string_view text) {
    if (timer_) timer_->text = text;
}

void Checkpoint::SetActive(float visibility) {
    const Ref<Object> outline = GetTruckPlacement();
    // Before the first vehicle there is no outline, and the call then leaves the marker and the
    // enabled state alone too.
    if (!outline) return;
    if (visibility == 0) {
        SetEnabled(false);
        if (waypointVisualInstance) waypointVisualInstance->SetShown(false);
        outline->SetActive(false);
        SetVehiclePlacementFrameColor(0);
        return;
    }
    if (waypointVisualInstance && !waypointVisualInstance->IsShown()) {
        waypointVisualInstance->SetShown(true);
        waypointVisualInstance->SetVisibility(visibility);
    }
    SetVehiclePlacementFrameColor(1);
}

void Checkpoint::SetVehiclePlacementFrameColor(float visibility) {
    const Ref<FrameVisual> frame = Owner().GetInChildren<FrameVisual>();
    if (!frame) return;
    // Only the alpha is scaled: visibility 0 makes the frame transparent in its own colour, and 1
    // restores its default look.
    const Color resting = frame->DefaultColor().WithAlpha(frame->DefaultColor().a * visibility);
    // Every call starts a change of its own; the one started last is the last to land.
    StartRoutine(ChangeFrameColor(frame, visibility == 1 && IsActiveWaypoint() ? kActiveFrameColor : resting));
}

// A coroutine outlives the call that starts it, so it takes its parameters by value and holds its
// own reference to the frame.
Routine Checkpoint::ChangeFrameColor(Ref<WaypointVisual> frame, Color target) {
    const Color from = frame->GetColor();
    const double start = Time::RealNowExact();
    for (;;) {
        // The times are subtracted as doubles and only the small difference is narrowed to float.
        // After 0.25 seconds `done` is 0.5, halfway between the colours.
        const float done = (static_cast<float>(Time::RealNowExact() - start)) / kFrameChangeSeconds;
        const Color color = Lerp(from, target, done);
        // In this order, because a change of visibility takes the tint off.
        frame->SetVisibility(color.a);
        frame->SetColor(color);
        if (done >= 1) co_return;
        co_await NextFrame();
    }
}

REGISTER(Checkpoint, Waypoint) {
    FIELDS(checkpointTime, requiredPrecision, includeAngleInCalculation, maxRewardedDistance, maxApproachAngle);
    FIELDS(timerObj, textOffset, goText, stopText, counter);
    type.Probe("precision", &Checkpoint::ParkingPrecision).Probe("inZone", &Checkpoint::IsInFinishZone);
}

}  // namespace game
