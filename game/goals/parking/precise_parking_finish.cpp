/*
 * Decides whether the player has parked at the finish, and how precisely. Trigger events from the
 * vehicle and its trailers keep track of which parts are in the end zone. Each frame combines that
 * with the route's progress, the approach angle and the speed, and computes the precision while
 * the vehicle is in place. The base monitor's frame runs after these results are set.
 */
#include "game/goals/parking/precise_parking_finish.h"

#include <algorithm>

#include "game/goals/route/waypoint_manager.h"
#include "game/session/game_manager.h"
#include "game/vehicles/trailer.h"
#include "game/vehicles/vehicle.h"

namespace game {

void PreciseParkingFinish::OnCreate() {
    GameFinishMonitor::OnCreate();
    GameManager::WhenReady(this, [this](GameManager& session) {
        session.VehicleLoaded.Subscribe(this, &PreciseParkingFinish::FollowVehicle);
        if (session.GetVehicle()) FollowVehicle();
    });
}

void PreciseParkingFinish::ResetObjectState() {
    GameFinishMonitor::ResetObjectState();
    isCarInEndZone_ = false;
    trailersInEndZone_ = 0;
}

void PreciseParkingFinish::FollowVehicle() {
    const GameManager& session = *GameManager::Instance();
    session.GetVehicle()->EndGameTriggerEntered.Subscribe(this, [this] { isCarInEndZone_ = true; });
    // The vehicle reports leaving a checkpoint in the same way.
    session.GetVehicle()->EndGameTriggerExited.Subscribe(this, [this](Object& zone) {
        if (zone.Tag() != "Checkpoint") isCarInEndZone_ = false;
    });
    for (const Ref<Trailer>& trailer : session.Trailers()) {
        // Trailers are counted, as several can be inside at once. Each entry has to be matched by
        // an exit for the count to stay right.
        trailer->EndGameTriggerEntered.Subscribe(this, [this] { ++trailersInEndZone_; });
        trailer->EndGameTriggerExited.Subscribe(this, [this] { --trailersInEndZone_; });
    }
}

float PreciseParkingFinish::RequiredPrecision() const {
    constexpr float kFullPrecision = 0.7f, kBeginnersAllowance = 0.1f;
    constexpr int kEasierLevels = 10;
    const Ref<GameManager> session = GameManager::Instance();
    // The cap stops the demand from rising after level index 10. Index 0 asks for 0.6, index 5 for
    // 0.65, and 10 or more for 0.7. Without a session the index is -1, which gives 0.59.
    const int level = Min(session ? session->LevelIndex() : -1, kEasierLevels);
    return kFullPrecision - kBeginnersAllowance * (1 - static_cast<float>(level) / kEasierLevels);
}

bool PreciseParkingFinish::IsVehicleInEndZone() const {
    if (!requireAllPartsInEndZone) return isCarInEndZone_ || trailersInEndZone_ > 0;
    // With no trailers both counts are zero, and the cab alone decides.
    return isCarInEndZone_ && trailersInEndZone_ == Count(GameManager::Instance()->Trailers());
}

void PreciseParkingFinish::OnFrame() {
    const Ref<Vehicle> vehicle = GameManager::PlayerVehicle();
    const Ref<WaypointManager> route = WaypointManager::Instance();
    // This reads the zone flag before it is updated below, so the vehicle must already have been
    // in place on the previous frame.
    isStoppedInZone_ = vehicle && isInFinishZone_ && vehicle->Velocity() < kStoppedSpeed;
    const bool inPlace = vehicle && IsVehicleInEndZone() && (!route || route->VisitedAll());
    // A true inPlace implies that there is a vehicle, which is what allows the dereferences here
    // and in the next line.
    isInFinishZone_ = inPlace && vehicle->CorrectApproachAngle();
    isStoppedFacingAway_ = inPlace && !vehicle->CorrectApproachAngle() && vehicle->Velocity() < kStoppedSpeed;
    if (const Ref<GameManager> session = GameManager::Instance(); session && session->IsGameStarted()) {
        // Outside the zone the precision drops to 0. Before the game has started the last value is
        // left alone.
        parkingPrecision_ = isInFinishZone_ ? CalculatePrecisionMultiplayer() : 0;
    }
    GameFinishMonitor::OnFrame();
}

ParkingError PreciseParkingFinish::MeasureError() {
    // The places are looked up at the first measurement, since they exist only once a vehicle has
    // been loaded, and are kept from then on. The tags are the defaults of ParkingPlace's cabinTag
    // and trailerTag and have to match them.
    if (!truckPlacement_) {
        truckPlacement_ = Find::Tagged("TruckPlacement");
        trailerPlacement_ = Find::AllTagged("TrailerPlacement");
        // Measuring pairs places with trailers by index. The outlines' names carry a two-digit
        // number, so sorting by name restores the trailers' order: TrailerOutline02 comes before
        // TrailerOutline10.
        std::ranges::sort(trailerPlacement_, {}, [](const Ref<Object>& place) { return place->Name(); });
    }
    return ParkingError::Measure(*truckPlacement_, trailerPlacement_);
}

float PreciseParkingFinish::CalculatePrecisionMultiplayer() {
    // Passing no angle limit leaves the angle out of the precision, which then depends on distance
    // alone.
    return TakePrecision(MeasureError(), maxRewardedDistance,
                         includeAngleInCalculation ? std::optional(maxApproachAngle) : std::nullopt);
}

void PreciseParkingFinish::EndGame() {
    GameFinishMonitor::EndGame();
    if (const Ref<Vehicle> vehicle = GameManager::PlayerVehicle()) vehicle->StopEngine();
}

REGISTER(PreciseParkingFinish, GameFinishMonitor) {
    FIELDS(maxRewardedDistance, includeAngleInCalculation, maxApproachAngle, requireAllPartsInEndZone);
    type.Probe("precision", &PreciseParkingFinish::ParkingPrecision)
        .Probe("requiredPrecision", &PreciseParkingFinish::RequiredPrecision)
        .Probe("inZone", &PreciseParkingFinish::IsInFinishZone)
        .Probe("facingAway", &PreciseParkingFinish::IsStoppedFacingAway);
}

}  // namespace game
