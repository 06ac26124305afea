/*
 * Runs one four-way junction: it cycles the lights and decides which cars may enter. Cars ask
 * through IsCrossroadFree, which puts them either on the junction list or in a queue, both indexed
 * by side and by line. Queued cars are let in later, when their side turns green, when another car
 * leaves the junction, or by the periodic check for right turns on red. CanDrive is the common
 * test on all these ways in. OnFirstFrame must have sorted the lanes and sized the lists before a
 * line index means anything, and after a rewind the lists are rebuilt from the flags on the cars.
 */
#include "game/traffic/crossing.h"

#include "game/rewind/game_state_recorder.h"
#include "game/session/game_manager.h"
#include "game/traffic/route_wrapper.h"
#include "game/traffic/traffic_car.h"
#include "game/traffic/traffic_manager.h"
#include "game/vehicles/vehicle.h"
#include "platform/physics/collider.h"
#include "platform/render/renderer.h"

namespace game {
namespace {

// About 63 units, squared to spare a square root.
constexpr float kFrozenDistanceSquared = 4000;

// Sides are numbered bottom 0, right 1, top 2, left 3, so neighbours are found by stepping round
// modulo 4: the right of left (3) is bottom (0). Adding 3 instead of subtracting 1 keeps the value
// from going negative.
int Right(int side) { return (side + 1) % 4; }
int Opposite(int side) { return (side + 2) % 4; }
int LeftOf(int side) { return (side + 3) % 4; }

Ref<TrafficLineGroup> CurrentLane(const TrafficCarBehaviour& car) {
    return car.RouteWrapper ? car.RouteWrapper->GetCurrentGroup() : nullptr;
}

}  // namespace

// True also for a junction with lights once the player's vehicle is far away. OnFrame then skips
// the cycle, so the lights freeze in their last state and are not turned green. Without a player
// vehicle the cycle keeps running.
bool TrafficCrossing::AllwaysGreen() const {
    if (allwaysGreen) return true;
    const Ref<Vehicle> vehicle = GameManager::PlayerVehicle();
    if (!vehicle) return false;
    return (crossingPosition_ - vehicle->Owner().Position()).LengthSquared() > kFrozenDistanceSquared;
}

std::vector<Ref<TrafficLineGroup>>& TrafficCrossing::IncommingGroups(int side) {
    switch (static_cast<CrossroadSide>(side)) {
        case CrossroadSide::Right: return rightSideIncomming;
        case CrossroadSide::Top: return topSideIncomming;
        case CrossroadSide::Left: return leftSideIncomming;
        default: return bottomSideIncomming;
    }
}

std::vector<Ref<TrafficLineGroup>>& TrafficCrossing::OutgoingGroups(int side) {
    switch (static_cast<CrossroadSide>(side)) {
        case CrossroadSide::Right: return rightSideOutgoing;
        case CrossroadSide::Top: return topSideOutgoing;
        case CrossroadSide::Left: return leftSideOutgoing;
        default: return bottomSideOutgoing;
    }
}

// Reads the stored state, not AllwaysGreen(), so a frozen junction keeps answering with its last
// colours. An unknown side, or an empty list, counts as green.
LightState TrafficCrossing::StateOf(int side) const {
    return side >= 0 && side < Count(lightsStates) ? static_cast<LightState>(lightsStates[side]) : LightState::Green;
}

// The index is the lane's place in the sorted list of its side, the same one that carQueue_ and
// carsOnCrossroad_ use. A null group, or one that is not listed there, gives -1, which callers
// must test before indexing.
int TrafficCrossing::LineIndex(const Ref<TrafficLineGroup>& group) {
    if (!group) return -1;
    const auto& lanes = IncommingGroups(static_cast<int>(group->incomingSide));
    const auto found = std::ranges::find(lanes, group);
    return found == lanes.end() ? -1 : static_cast<int>(found - lanes.begin());
}

void TrafficCrossing::OnCreate() {
    // The random offset keeps junctions from all switching at the same moment, and the random
    // frame count spreads their right-on-red checks over different frames.
    timeOffset_ = Random::Range(0, 5);
    framesCount_ = Random::Range(0, framesDelay_);
    crossingPosition_ = Owner().Position();
    const std::array<Ref<Object>, 4> heads{bottomLights, rightLights, topLights, leftLights};
    for (int side = 0; side < 4; ++side) {
        if (!heads[side]) continue;
        for (const Ref<Renderer>& lamp : heads[side]->GetAllInChildren<Renderer>(Include::Inactive)) {
            // Lamps are told apart by exact object name; a renderer with another name is left
            // alone by SetLights. Inactive ones are collected too.
            const std::string& name = lamp->Owner().Name();
            if (name == "GREEN") greenLights_[side].push_back(lamp);
            if (name == "ORANGE") yellowLights_[side].push_back(lamp);
            if (name == "RED") redLights_[side].push_back(lamp);
        }
    }
    if (const Ref<BoxCollider> box = Owner().Get<BoxCollider>()) box->SetSize(box->Size() * 0.65f);
    if (allwaysGreen) {
        for (const Ref<Object>& head : heads) {
            if (head) head->SetActive(false);
        }
    }
}

void TrafficCrossing::OnFirstFrame() {
    for (int side = 0; side < 4; ++side) {
        auto& lanes = IncommingGroups(side);
        // Empty entries must go first, since the sort key below reads through each lane.
        std::erase_if(lanes, [](const Ref<TrafficLineGroup>& lane) { return !lane; });
        // Ordering by groupType makes the list index follow the lane order that IsBlocked relies
        // on when it compares indices with groupType. The sizes of the two car lists are taken
        // after this, one slot per remaining lane.
        std::ranges::stable_sort(lanes, {}, [](const Ref<TrafficLineGroup>& lane) { return lane->groupType; });
        carQueue_[side].assign(lanes.size(), {});
        carsOnCrossroad_[side].assign(lanes.size(), {});
    }
    lightsStates.assign(4, static_cast<int>(allwaysGreen ? LightState::Green : LightState::Red));
    if (const Ref<GameStateRecorder> recorder = GameStateRecorder::Instance()) {
        recorder->StateChanged.Subscribe(this, &TrafficCrossing::OnStopRewind);
    }
    if (const Ref<GameManager> session = GameManager::Instance()) {
        session->VehicleLoaded.Subscribe(this, &TrafficCrossing::Clear);
    }
}

// The events hold `this`, so the subscriptions from OnFirstFrame must end with the junction.
void TrafficCrossing::OnDestroy() {
    if (const Ref<GameStateRecorder> recorder = GameStateRecorder::Instance())
        recorder->StateChanged.UnsubscribeAll(this);
    if (const Ref<GameManager> session = GameManager::Instance()) session->VehicleLoaded.UnsubscribeAll(this);
}

void TrafficCrossing::OnFrame() {
    if (!AllwaysGreen()) UpdateLights();
}

// The state is worked out from the session clock and not from a timer of its own, so it follows
// the clock wherever that is set. Lamps change only when the mode does, while the right-on-red
// check runs in between.
void TrafficCrossing::UpdateLights() {
    const Ref<TrafficManager> manager = TrafficManager::Instance();
    const Ref<GameManager> session = GameManager::Instance();
    // With traffic switched off there is no cycle to divide by: the lights stay as they are.
    if (!manager || !session || manager->TotalLightsTimeCycle() <= 0) return;
    const float cycle = manager->TotalLightsTimeCycle();
    const float green = manager->greenLightTime;
    const float yellow = manager->yellowLightTime;
    const float elapsed = session->ElapsedTime() + static_cast<float>(timeOffset_);
    const float phase = std::fmod(elapsed, cycle);
    const bool isEven = static_cast<int64_t>(elapsed / cycle) % 2 == 0;
    // Mode 2 is green, 1 is yellow, and 0 is the rest of the cycle, when the other axis gets
    // ready. With green 10, yellow 3 and a cycle of 15, an elapsed time of 27 gives phase 12 in
    // cycle 1: mode 1 with isEven false, so right and left show yellow. At 29 the phase is 14 and
    // bottom and top show yellow and red, and at 30 they turn green.
    const int mode = phase > green + yellow ? 0 : phase > green ? 1 : 2;

    if (mode != currentMode_) {
        currentMode_ = mode;
        // True gives the cycle to bottom and top, false to right and left.
        whichLine_ = isEven;
        if (mode == 0) {
            notify_ = true;
            SetLights(!whichLine_, LightState::YellowAndRed);
        } else if (mode == 1) {
            notify_ = true;
            SetLights(whichLine_, LightState::Yellow);
        } else {
            // The lights must change before the cars are told, because NotifyWaitingCars lets cars
            // in only while StateOf says green.
            SetLights(whichLine_, LightState::Green);
            // notify_ is raised by the two modes before green and lowered here, so each change to
            // green wakes the queues at most once.
            if (notify_ && !IsRewinding()) {
                NotifyWaitingCars(whichLine_ ? 0 : 1);
                NotifyWaitingCars(whichLine_ ? 2 : 3);
            }
            notify_ = false;
        }
    }
    if (IsRewinding()) return;
    // These are the sides of the axis that does not own this cycle. In mode 0 they show yellow and
    // red, which NotifyWaitingCarsGoRight does not accept as red, so nobody is let in just before
    // the change.
    if (++framesCount_ % framesDelay_ == 0 && manager->allowsGoRightOnRed) {
        NotifyWaitingCarsGoRight(whichLine_ ? 1 : 0);
        NotifyWaitingCarsGoRight(whichLine_ ? 3 : 2);
    }
}

void TrafficCrossing::SetLights(bool bottomTopAxis, LightState state, LightState otherAxis) {
    lightsStates.resize(4);
    for (int side = 0; side < 4; ++side) {
        // Even sides are bottom and top. With bottomTopAxis false the comparison picks sides 1 and
        // 3.
        const bool isOnAxis = (side % 2 == 0) == bottomTopAxis;
        const LightState shown = isOnAxis ? state : otherAxis;
        lightsStates[side] = static_cast<int>(shown);
        const auto light = [](const std::vector<Ref<Renderer>>& lamps, bool isLit) {
            for (const Ref<Renderer>& lamp : lamps) {
                if (lamp) lamp->SetEnabled(isLit);
            }
        };
        light(redLights_[side], shown == LightState::Red || shown == LightState::YellowAndRed);
        light(greenLights_[side], shown == LightState::Green);
        light(yellowLights_[side], shown == LightState::Yellow || shown == LightState::YellowAndRed);
    }
}

// Asked by a car that wants to enter; true means it has been put on the junction list. A car that
// is already queued is refused even on green, because only the Notify methods take cars out of a
// queue, and that keeps their order. Asking again is harmless, as AddCarToQueue ignores cars it
// already knows.
bool TrafficCrossing::IsCrossroadFree(const Ref<TrafficLineGroup>& group, TrafficCarBehaviour& car) {
    if (!group) return false;
    const int side = static_cast<int>(group->incomingSide);
    const int line = LineIndex(group);
    if (line < 0 || line >= Count(carQueue_[side])) return false;
    const bool isQueued = IsListed(carQueue_[side][line], Ref<TrafficCarBehaviour>(car));
    if (StateOf(side) == LightState::Green && !isQueued && CanDrive(car, line, side, true)) {
        AddCarToCrossRoad(car, line, side);
        return true;
    }
    AddCarToQueue(car, line, side);
    return false;
}

// Tests whether a car may enter, without putting it on any list. A car already inside its line
// passes at once. The exit is checked before the right of way, and a car with no turn direction
// needs only the exit. `line` and `side` must be valid indices.
bool TrafficCrossing::CanDrive(TrafficCarBehaviour& car, int line, int side, bool registerCar) {
    if (car.OnCrossroad && IsListed(carsOnCrossroad_[side][line], Ref<TrafficCarBehaviour>(car))) return true;
    if (!IsExitFree(car, line, side, registerCar)) return false;
    if (car.CarTurnDirection == Direction::None) return true;
    const bool isBlocked = IsBlocked(car, line, side);
    // Drops a car noted by an earlier refusal, so that nobody keeps waiting for one that has gone.
    if (!isBlocked) car.WaitingFor = nullptr;
    return !isBlocked;
}

// Looks for a car from another line that is already on the lane this car wants. With registerCar
// the car is still on its way in, so its target is the next group; otherwise it is the current
// group. Without a target nothing can be in the way and the exit counts as free.
bool TrafficCrossing::IsExitFree(TrafficCarBehaviour& car, int line, int side, bool registerCar) {
    const Ref<TrafficLineGroup> target = !car.RouteWrapper ? nullptr
                                         : registerCar     ? car.RouteWrapper->GetNextGroup()
                                                           : car.RouteWrapper->GetCurrentGroup();
    for (int s = 0; s < 4; ++s) {
        for (int l = 0; l < Count(carsOnCrossroad_[s]); ++l) {
            if (s == side && l == line) continue;
            for (const Ref<TrafficCarBehaviour>& other : carsOnCrossroad_[s][l]) {
                if (other && other.Get() != &car && target && CurrentLane(*other) == target) return false;
            }
        }
    }
    car.WaitingFor = nullptr;
    return true;
}

// Applies the right of way for the car's turn direction. The scans run in order and stop at the
// first match, which becomes car.WaitingFor, so their order decides whom the car waits for. `line`
// is the index in the junction's lists, while `g` is the lane's groupType; the tests compare `k`
// with one or the other.
bool TrafficCrossing::IsBlocked(TrafficCarBehaviour& car, int line, int side) {
    const int right = Right(side), opposite = Opposite(side), left = LeftOf(side);
    const Ref<TrafficLineGroup> lane = CurrentLane(car);
    const int g = lane ? lane->groupType : 0;
    const Direction turn = car.CarTurnDirection;
    using Test = std::function<bool(const TrafficCarBehaviour&, int)>;
    // Scans one side's junction or queue lists; the first car that passes the test is the one to wait for.
    const auto blockedBy = [&](const std::array<std::vector<Cars>, 4>& lists, int scanned, const Test& test) {
        for (int k = 0; k < Count(lists[scanned]); ++k) {
            for (const Ref<TrafficCarBehaviour>& other : lists[scanned][k]) {
                if (other && other.Get() != &car && test(*other, k)) {
                    car.WaitingFor = other;
                    return true;
                }
            }
        }
        return false;
    };
    const auto isGoing = [](const TrafficCarBehaviour& other, Direction direction) {
        return other.CarTurnDirection == direction;
    };
    // Only the first occupied line on the right is looked at, and only its first car. If that
    // entry is empty or is the asking car, the answer is no, without going on to further lines.
    const auto firstInsideFromRight = [&] {
        for (const Cars& cars : carsOnCrossroad_[right]) {
            if (cars.empty()) continue;
            if (cars.front() && cars.front().Get() != &car) {
                car.WaitingFor = cars.front();
                return true;
            }
            return false;
        }
        return false;
    };
    // Applies only to junctions without lights, where cars still queued on the right go first
    // unless they turn left. With lights, the colours settle that instead.
    const auto rightQueueHeadsNotTurningLeft = [&] {
        if (!allwaysGreen) return false;
        for (const Cars& cars : carQueue_[right]) {
            if (!cars.empty() && cars.front() && !isGoing(*cars.front(), Direction::Left)) {
                car.WaitingFor = cars.front();
                return true;
            }
        }
        return false;
    };
    const auto straight = Direction::Straight, toLeft = Direction::Left, toRight = Direction::Right;

    if (turn == Direction::Left) {
        return firstInsideFromRight() || rightQueueHeadsNotTurningLeft() ||
               blockedBy(carsOnCrossroad_, opposite,
                         [&](const auto& o, int k) {
                             return isGoing(o, straight) || isGoing(o, toLeft) || (isGoing(o, toRight) && k >= line);
                         }) ||
               blockedBy(carQueue_, opposite,
                         [&](const auto& o, int) { return isGoing(o, straight) || isGoing(o, toRight); }) ||
               blockedBy(carsOnCrossroad_, left,
                         [&](const auto& o, int) { return isGoing(o, straight) || isGoing(o, toLeft); }) ||
               blockedBy(carsOnCrossroad_, side, [&](const auto& o, int k) {
                   return (isGoing(o, toLeft) && k < g) || ((isGoing(o, toRight) || isGoing(o, straight)) && k > g);
               });
    }
    // Oncoming cars matter here only if they are inside and turning left, since only those cross
    // the path. On the car's own side, left-turners in lower lines and right-turners in higher
    // lines block it.
    if (turn == Direction::Straight) {
        return firstInsideFromRight() || rightQueueHeadsNotTurningLeft() ||
               blockedBy(carsOnCrossroad_, opposite, [&](const auto& o, int) { return isGoing(o, toLeft); }) ||
               blockedBy(carsOnCrossroad_, left,
                         [&](const auto& o, int) { return isGoing(o, straight) || isGoing(o, toLeft); }) ||
               blockedBy(carsOnCrossroad_, side, [&](const auto& o, int k) {
                   return (isGoing(o, toLeft) && k < g) || (isGoing(o, toRight) && k > g);
               });
    }
    // A right turn looks neither at the right side nor at any queue. Oncoming left-turners count
    // only up to its own groupType, and cars going straight from the left only up to its own line.
    return blockedBy(carsOnCrossroad_, side, [&](const auto& o, int k) { return k < g && isGoing(o, straight); }) ||
           blockedBy(carsOnCrossroad_, opposite, [&](const auto& o, int k) { return k <= g && isGoing(o, toLeft); }) ||
           blockedBy(carsOnCrossroad_, left, [&](const auto& o, int k) { return k <= line && isGoing(o, straight); }) ||
           blockedBy(carsOnCrossroad_, side, [&](const auto& o, int k) {
               return ((isGoing(o, toLeft) || isGoing(o, straight)) && k < g) || (isGoing(o, toRight) && k > g);
           });
}

// A car is either inside or waiting, not both: the list test stops double entries, and the two
// flags are set as a pair.
void TrafficCrossing::AddCarToQueue(TrafficCarBehaviour& car, int line, int side) {
    const Ref<TrafficCarBehaviour> self(car);
    if (IsListed(carsOnCrossroad_[side][line], self) || IsListed(carQueue_[side][line], self)) return;
    carQueue_[side][line].push_back(self);
    car.WaitingOnCrossroad = true;
    car.OnCrossroad = false;
}

// Does not take the car out of its queue; the Notify methods do that after calling it.
void TrafficCrossing::AddCarToCrossRoad(TrafficCarBehaviour& car, int line, int side) {
    const Ref<TrafficCarBehaviour> self(car);
    if (IsListed(carsOnCrossroad_[side][line], self)) return;
    carsOnCrossroad_[side][line].push_back(self);
    // Turning right on red is allowed; going straight on or left on red is a fault of the rules above.
    if (!allwaysGreen && StateOf(side) == LightState::Red && car.CarTurnDirection != Direction::Right) {
        if (const Ref<TrafficManager> manager = TrafficManager::Instance()) ++manager->redLightRuns;
    }
    car.OnCrossroad = true;
    car.WaitingOnCrossroad = false;
}

void TrafficCrossing::RemoveCarFromCrossRoad(TrafficCarBehaviour& car) {
    if (!car.OnCrossroad) return;
    const Ref<TrafficCarBehaviour> self(car);
    bool isRemoved = false;
    // The search ends at the first hit, because AddCarToCrossRoad does not enter a car twice in a
    // line.
    for (int side = 0; side < 4 && !isRemoved; ++side) {
        for (Cars& cars : carsOnCrossroad_[side]) {
            if (const auto found = std::ranges::find(cars, self); found != cars.end()) {
                cars.erase(found);
                isRemoved = true;
                break;
            }
        }
    }
    car.OnCrossroad = false;
    // Runs after the car is off the list, or it would still block the cars tested here. Each green
    // side gets a chance, since the space left behind may free cars from more than one direction.
    for (int side = 0; side < 4; ++side) {
        if (StateOf(side) == LightState::Green) NotifyWaitingCars(side);
    }
}

void TrafficCrossing::RemoveCarFromWaiting(TrafficCarBehaviour& car) {
    if (!car.WaitingOnCrossroad) return;
    const Ref<TrafficCarBehaviour> self(car);
    for (auto& side : carQueue_) {
        for (Cars& cars : side) {
            if (const auto found = std::ranges::find(cars, self); found != cars.end()) {
                cars.erase(found);
                car.WaitingOnCrossroad = false;
                return;
            }
        }
    }
    // The flag is cleared even when no queue holds the car, so it cannot stay stuck as waiting.
    car.WaitingOnCrossroad = false;
}

// Lets in as many waiting cars as the rules allow, from the highest line down. Each car let in
// joins the junction list at once and so counts as a possible obstacle for those tested after it.
void TrafficCrossing::NotifyWaitingCars(int side) {
    for (int lane = Count(carQueue_[side]) - 1; lane >= 0; --lane) {
        // The loop walks a copy, so changes to the live queue meanwhile cannot upset it.
        const Cars queue = carQueue_[side][lane];
        for (const Ref<TrafficCarBehaviour>& car : queue) {
            // Stops at the first car that cannot go, so nobody overtakes within a line. From a
            // queue of three where the third is blocked, two enter and one stays.
            if (StateOf(side) != LightState::Green || !car || !CanDrive(*car, lane, side, false)) break;
            AddCarToCrossRoad(*car, lane, side);
            car->NotifyIsGreenLight();
        }
        // Now the cars that got in leave the live queue; until here they were on both lists.
        for (const Ref<TrafficCarBehaviour>& inside : carsOnCrossroad_[side][lane]) {
            if (!inside) continue;
            std::erase(carQueue_[side][lane], inside);
            inside->WaitingOnCrossroad = false;
        }
    }
}

// Takes at most one car per line on each call, and only the head of the queue: if it wants to go
// another way, those behind it wait as well.
void TrafficCrossing::NotifyWaitingCarsGoRight(int side) {
    for (int lane = Count(carQueue_[side]) - 1; lane >= 0; --lane) {
        Cars& queue = carQueue_[side][lane];
        if (queue.empty() || !queue.front()) continue;
        TrafficCarBehaviour& head = *queue.front();
        if (StateOf(side) != LightState::Red || head.CarTurnDirection != Direction::Right ||
            !CanDrive(head, lane, side, false)) {
            continue;
        }
        AddCarToCrossRoad(head, lane, side);
        head.NotifyIsGreenLight();
        head.WaitingOnCrossroad = false;
        // The entry goes last, after the final use of `head`, which was reached through it.
        queue.erase(queue.begin());
    }
}

Color TrafficCrossing::GetLightColor(int id) const {
    // Full green stands for a side without a known state, a brighter shade than the 0.7 of a real
    // green light.
    if (lightsStates.empty() || id < 0 || id >= Count(lightsStates)) return Color(0, 1, 0, 1);
    switch (static_cast<LightState>(lightsStates[id])) {
        case LightState::Green: return Color(0, 0.7f, 0, 1);
        case LightState::Yellow: return Color(1, 0.92f, 0.016f, 1);
        case LightState::Red:
        case LightState::YellowAndRed: return Color(1, 0, 0, 1);
    }
    // Reached only if the stored integer is none of the LightState values; magenta makes that
    // stand out.
    return Color(1, 0, 1, 1);
}

// Empties the lists but keeps one slot per line, so line indices stay valid. The flags on the cars
// are not touched.
void TrafficCrossing::Clear() {
    for (int side = 0; side < 4; ++side) {
        for (Cars& cars : carQueue_[side]) cars.clear();
        for (Cars& cars : carsOnCrossroad_[side]) cars.clear();
    }
    // No mode has the value -1, so the next UpdateLights sets the lamps again even if the mode is
    // the same as before.
    currentMode_ = -1;
}

void TrafficCrossing::OnStopRewind(RecorderState state) {
    // The cars have been put back where they were; the queues are rebuilt from what each car says of itself.
    if (state != RecorderState::Recording) return;
    Clear();
    const Ref<TrafficManager> manager = TrafficManager::Instance();
    if (!manager) return;
    for (const Ref<TrafficCarBehaviour>& car : manager->activeTrafficCars) {
        if (!car || car->Route.empty() || !car->Route.front() || !car->RouteWrapper) continue;
        // A car belongs to the junction it last dealt with; the others rebuild their own lists
        // from the same event.
        if (car->RouteWrapper->lastCrossing.Get() != this) continue;
        const int groupId = car->Route.front()->groupId;
        if (groupId < 0 || groupId >= Count(manager->trafficGroups)) continue;
        const Ref<TrafficLineGroup>& lane = manager->trafficGroups[groupId];
        const int line = LineIndex(lane);
        if (line < 0) continue;
        const int side = static_cast<int>(lane->incomingSide);
        if (line >= Count(carQueue_[side])) continue;
        // Being inside wins over waiting if a car carries both flags, which keeps it off the
        // queue.
        if (car->OnCrossroad) {
            carsOnCrossroad_[side][line].push_back(car);
            car->WaitingOnCrossroad = false;
        } else if (car->WaitingOnCrossroad) {
            carQueue_[side][line].push_back(car);
        }
    }
    // The manager's list says nothing about who came first, so queues are ordered by distance to
    // the middle of the junction: cars 6 and 12 units away compare as 36 and 144, and the nearer
    // one becomes the head.
    const auto distance = [this](const Ref<TrafficCarBehaviour>& car) {
        return car ? (car->CarPosition - crossingPosition_).LengthSquared() : 0.0f;
    };
    for (auto& side : carQueue_) {
        for (Cars& queue : side) std::ranges::stable_sort(queue, {}, distance);
    }
    currentMode_ = -1;
}

REGISTER_ENUM(LightState, Red, Green, Yellow, YellowAndRed);
REGISTER(TrafficCrossing, Component) {
    FIELDS(bottomLights, rightLights, topLights, leftLights, allwaysGreen, connectionRange, curvePointMultipler,
           gizmoColor, allowGPSPathTurnAround, lightsStates, bottomSideIncomming, rightSideIncomming, topSideIncomming,
           leftSideIncomming, bottomSideOutgoing, rightSideOutgoing, topSideOutgoing, leftSideOutgoing, outgoingPoints,
           pavementConnections, pavementConnectionType);
}

}  // namespace game
