/*
 * Keeps a fixed pool of traffic cars and moves them between idle lists, one for each kind, and a
 * single active list. When the player's vehicle has loaded, it collects spawn points from the
 * routes, builds the pools once, fills the certain points and then the optional ones nearby. Two
 * routines carry on from there: one places cars in a ring round the player, the other takes back
 * those that are far off and out of sight. SpawnVehicle and DisableVehicle do the moving for both.
 * A restart stops the routines and empties the active list; a separate trigger object reports its
 * lane group through the manager's event.
 */
#include "game/traffic/traffic_manager.h"

#include "game/audio_performance/performance/device_performance.h"
#include "game/cameras/camera_settings_manager.h"
#include "game/cameras/car_cameras.h"
#include "game/foundation/startup/application_initialization.h"
#include "game/foundation/startup/component_singleton.h"
#include "game/rewind/game_state_recorder.h"
#include "game/rewind/recorders/new_traffic_car_state_recorder.h"
#include "game/session/game_manager.h"
#include "game/traffic/car_body.h"
#include "game/traffic/route_wrapper.h"
#include "game/traffic/traffic_car.h"
#include "game/vehicles/trailer.h"
#include "game/vehicles/vehicle.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/text.h"
#include "platform/render/camera.h"

namespace game {
namespace {

using SpawnPoints = std::vector<std::shared_ptr<SpawnPoint>>;

Ref<RouteWrapperTraffic_v2> LaneDriver(const TrafficCarBehaviour& car) {
    return car.RouteWrapper ? car.RouteWrapper.As<RouteWrapperTraffic_v2>() : nullptr;
}

/// Whether a point lies outside the rectangle of half extents (x, z) in an object's own axes.
bool IsOutsideRectangle(const Object& object, Vector3 point, float x, float z) {
    // Turning the offset back by the object's rotation gives its sideways and lengthwise parts;
    // height is ignored. With half extents of 5 and 20, a point 6 to the side is outside and one
    // 15 ahead is inside.
    const Vector3 local = object.Rotation().Inverse() * (point - object.Position());
    return std::abs(local.x) > x || std::abs(local.z) > z;
}

}  // namespace

Ref<TrafficManager> TrafficManager::Instance() { return SceneSingleton<TrafficManager>(); }

void TrafficManager::OnCreate() {
    // With the switch off nothing is subscribed, so no pool is built and no car is placed.
    if (!enabledNewTraffic) return;
    ApplicationInitialization::WhenInitialized(this, &TrafficManager::Initialize);
    // The city's scene may load before the session's.
    GameManager::WhenReady(this, [this](GameManager& session) {
        session.VehicleLoaded.Subscribe(this, &TrafficManager::HandleLevelLoaded);
    });
    totalLightsTimeCycle_ = greenLightTime + yellowLightTime + allRedLightTime;
}

void TrafficManager::OnDestroy() {
    // The events belong to other objects, so this manager's handlers are taken off before it is
    // gone. The session may have ended first, hence the test.
    ApplicationInitialization::InitializedEvent->UnsubscribeAll(this);
    if (const Ref<GameManager> session = GameManager::Instance()) {
        session->VehicleLoaded.UnsubscribeAll(this);
        session->GameRestart.UnsubscribeAll(this);
        session->LevelDataReloaded.UnsubscribeAll(this);
        session->GameFinished.UnsubscribeAll(this);
    }
    StopRoutines();
}

void TrafficManager::Initialize() { BuildLocalParams(); }

// Puts the pool sizes set on this object into the form of the remote settings, so that one reader
// serves both: for each performance class a table from the kind's name to its size as text, such
// as "Car0" to "6". It starts from an empty table, so repeated calls do not pile up.
void TrafficManager::BuildLocalParams() {
    localTrafficParams_ = {};
    localTrafficParams_.functionalityType = PerformanceFunctionality::TRAFFIC;
    for (const TrafficVehiclePoolData& data : vehicleData) {
        for (const VehiclePool& pool : data.vehiclePool) {
            auto entry = std::ranges::find(localTrafficParams_.classParams, pool.devicePerformance,
                                           &DisabledClassParam::performanceClass);
            // Several kinds share the entry of one class, so it is made only when first met.
            if (entry == localTrafficParams_.classParams.end()) {
                entry = localTrafficParams_.classParams.insert(
                    localTrafficParams_.classParams.end(),
                    DisabledClassParam{pool.devicePerformance, PerformanceParameters{}});
            }
            (*entry->parameters)[std::string(EnumName(data.vehicleType))] = fmt::format("{}", pool.vehiclePoolSize);
        }
    }
}

// The local table is rebuilt first, as it is the fallback. Remote settings take its place only if
// they define a class; the entry for the current device is then read from whichever table was
// chosen.
std::map<TrafficVehicleType, int> TrafficManager::GetVehiclePoolSizes() {
    BuildLocalParams();
    DevicePerformance& performance = DevicePerformance::Instance();
    DisabledFunctionalityParams* table = &localTrafficParams_;
    if (DisabledFunctionalityParams* remote = performance.GetRemoteSettings(PerformanceFunctionality::TRAFFIC);
        remote && remote->ClassDefined()) {
        table = remote;
    }
    const DisabledClassParam* entry = performance.GetValueForCurrentClass(table);
    return GetParameters(entry && entry->parameters ? &*entry->parameters : nullptr);
}

// Turns texts into numbers, matching kinds without regard to case. A value that is no number falls
// back to the kind's default, and so does a kind that the table leaves out; null or empty
// parameters therefore give the defaults throughout.
std::map<TrafficVehicleType, int> TrafficManager::GetParameters(const PerformanceParameters* parameters) const {
    std::map<TrafficVehicleType, int> sizes;
    const auto defaultOf = [&](TrafficVehicleType kind) -> std::optional<int> {
        const auto found = std::ranges::find(vehicleData, kind, &TrafficVehiclePoolData::vehicleType);
        return found == vehicleData.end() ? std::nullopt : std::optional<int>(found->defaultVehiclePool);
    };
    if (parameters && !parameters->empty()) {
        for (const TrafficVehicleType kind : EnumValues<TrafficVehicleType>()) {
            for (const auto& [key, value] : *parameters) {
                if (!EqualsIgnoringCase(key, EnumName(kind))) continue;
                if (const std::optional<int> number = TryParseInt(value)) {
                    sizes[kind] = *number;
                } else if (const std::optional<int> fallback = defaultOf(kind)) {
                    sizes[kind] = *fallback;
                }
            }
        }
    }
    for (const TrafficVehiclePoolData& data : vehicleData) {
        if (!sizes.contains(data.vehicleType)) sizes[data.vehicleType] = data.defaultVehiclePool;
    }
    return sizes;
}

// Picks the lowest class that is not below the device's: with pools for classes 1 and 3, a device
// of class 2 gets the pool for 3. If no class is high enough the size is 0.
int TrafficManager::GetPoolSizeForPerformance(const TrafficVehiclePoolData& data) const {
    const DevicePerformanceClass device = DevicePerformance::Instance().PerformanceClass();
    const VehiclePool* best = nullptr;
    for (const VehiclePool& pool : data.vehiclePool) {
        if (pool.devicePerformance < device) continue;
        if (!best || pool.devicePerformance < best->devicePerformance) best = &pool;
    }
    return best ? best->vehiclePoolSize : 0;
}

// Adds an empty list for a kind not met before. IdleCars gives null instead, and SpawnVehicle
// relies on that to refuse a kind that has no pool.
std::vector<Ref<TrafficCarBehaviour>>& TrafficManager::IdleList(TrafficVehicleType type) {
    for (auto& [kind, cars] : vehiclesInstances_) {
        if (kind == type) return cars;
    }
    return vehiclesInstances_.emplace_back(type, std::vector<Ref<TrafficCarBehaviour>>{}).second;
}

const std::vector<Ref<TrafficCarBehaviour>>* TrafficManager::IdleCars(TrafficVehicleType type) const {
    for (const auto& [kind, cars] : vehiclesInstances_) {
        if (kind == type) return &cars;
    }
    return nullptr;
}

// Clones each template as often as its kind's size says and leaves the clones switched off in the
// idle lists. Kinds without a size or a template are passed over.
void TrafficManager::CreatePools() {
    const std::map<TrafficVehicleType, int> sizes = GetVehiclePoolSizes();
    for (int k = 0; k < Count(vehicleData); ++k) {
        const TrafficVehiclePoolData& data = vehicleData[k];
        const auto size = sizes.find(data.vehicleType);
        if (size == sizes.end() || !data.vehicleTemplate) continue;
        for (int i = 0; i < size->second; ++i) {
            Object& made = data.vehicleTemplate->Clone(Owner());
            const Ref<TrafficCarBehaviour> car = made.GetInChildren<TrafficCarBehaviour>();
            if (!car) continue;
            IdleList(data.vehicleType).push_back(car);
            car->Owner().SetActive(false);
            // The name gains the kind's index and the car's own: the fourth car of the third kind
            // ends in " 23".
            made.SetName(made.Name() + fmt::format(" {}{}", k, i));
            // Subscribed here and not when spawning, because cars are reused: a subscription for
            // each trip would call the handler several times at one path's end.
            car->Owner().GetOrAdd<RouteWrapperTraffic_v2>().onPathEnd.Subscribe(this,
                                                                                &TrafficManager::HandlePathFinished);
        }
    }
    isPoolMade_ = true;
}

// Gathers the points of all routes and refreshes trafficGroups on the way. With
// makeAllPointsOptional, each traffic lane not yet handled also gets a route of its own, with its
// inner points as optional spawn points. Without a route container the result is empty.
SpawnPoints TrafficManager::CollectSpawnPoints() {
    trafficRoute = Find::First<TrafficRouteContainer>(Include::Inactive);
    if (!trafficRoute) return {};
    trafficRoute->CacheRoutes(trafficGroups);
    SpawnPoints points;
    for (const std::shared_ptr<TrafficRoute>& route : trafficRoute->routes) {
        if (route) points.insert(points.end(), route->SpawnPoints.begin(), route->SpawnPoints.end());
    }
    if (!makeAllPointsOptional) return points;
    for (const Ref<TrafficLineGroup>& lane : trafficGroups) {
        // CachedForOptional keeps a second call from adding another route for the same lane;
        // LevelDataReloaded clears it.
        if (!lane || lane->pointType != PointType::Traffic || lane->CachedForOptional) continue;
        auto route = std::make_shared<TrafficRoute>();
        route->groups = {lane};
        route->GroupsGUIDS = {lane->GUID};
        trafficRoute->routes.push_back(route);
        // The id is the index in routes, so it is taken after the route has been added: with four
        // routes before, the new one gets 4.
        const int routeId = Count(trafficRoute->routes) - 1;
        // The first and last points are left out: a lane of five points gives 1, 2 and 3, and a
        // lane of two gives none.
        for (int j = 1; j < Count(lane->points) - 1; ++j) {
            auto spawn = std::make_shared<SpawnPoint>();
            spawn->data = lane->points[j];
            spawn->PointId = j;
            spawn->SpawnType = SpawnType::Optional;
            spawn->RouteId = routeId;
            route->SpawnPoints.push_back(spawn);
            points.push_back(spawn);
        }
        lane->CachedForOptional = true;
    }
    return points;
}

// Serves only the first load. It unsubscribes itself and hands later loads to
// RespawnOnLevelLoaded, so the restart handlers are subscribed once and not again with each level.
void TrafficManager::HandleLevelLoaded() {
    const Ref<GameManager> session = GameManager::Instance();
    if (session) session->VehicleLoaded.Unsubscribe(this, &TrafficManager::HandleLevelLoaded);
    spawnPoints = CollectSpawnPoints();
    // The pools must exist before any spawning, since SpawnVehicle only takes cars from the idle
    // lists.
    if (!isPoolMade_) CreatePools();
    if (!spawnPoints.empty()) SpawnVehicles(spawnPoints);
    SeedRewindHistories();
    if (!session) return;
    session->VehicleLoaded.Subscribe(this, &TrafficManager::RespawnOnLevelLoaded);
    session->GameRestart.Subscribe(this, &TrafficManager::HandleGameRestart);
    session->LevelDataReloaded.Subscribe(this, &TrafficManager::HandleGameRestart);
    session->GameFinished.Subscribe(this, &TrafficManager::HandleGameRestart);
    session->LevelDataReloaded.Subscribe(this, &TrafficManager::LevelDataReloaded);
}

void TrafficManager::RespawnOnLevelLoaded() {
    spawnPoints = CollectSpawnPoints();
    if (!spawnPoints.empty()) SpawnVehicles(spawnPoints);
    SeedRewindHistories();
}

// Runs after spawning and includes inactive objects, so recorders on idle cars start afresh along
// with those on the road.
void TrafficManager::SeedRewindHistories() {
    for (const Ref<NewTrafficCarStateRecorder>& recorder :
         Owner().GetAllInChildren<NewTrafficCarStateRecorder>(Include::Inactive)) {
        recorder->RestartClear();
        recorder->InitVariables();
    }
}

// The routines stop first, so that no car is placed while the active ones are taken back. They
// start again only through SpawnVehicles.
void TrafficManager::HandleGameRestart() {
    StopRoutines();
    if (!activeTrafficCars.empty()) DisableAllVehicles();
}

// Reopens the lanes, so that the next collection builds their optional routes again.
void TrafficManager::LevelDataReloaded() {
    for (const Ref<TrafficLineGroup>& lane : trafficGroups) {
        if (lane) lane->CachedForOptional = false;
    }
}

void TrafficManager::StopRoutines() {
    StopRoutine("SpawnOptionalCars");
    StopRoutine("DespawnCars");
}

// The order counts: SpawnOnPoints removes the certain points from the list, and the optional steps
// work on what remains. Old routines are stopped before new ones start, or two sets would spawn
// and despawn side by side.
void TrafficManager::SpawnVehicles(SpawnPoints& points) {
    SpawnOnPoints(points, SpawnType::Certain);
    SpawnOptionalCarsInRange(points);
    StopRoutines();
    if (!Owner().IsActive()) return;
    // The routine's parameter is a copy, as it goes on running long after this call has returned.
    StartRoutine(SpawnOptionalCars(points), "SpawnOptionalCars");
    StartRoutine(DespawnCars(), "DespawnCars");
}

// Points that name a kind are served first, before random picks can use up the cars of that kind.
// A served point leaves the list even if no car was available. From a defined, a random and an
// optional point, a pass for certain ones leaves only the optional.
void TrafficManager::SpawnOnPoints(SpawnPoints& points, SpawnType type) {
    for (const PreferedVehicle preference : {PreferedVehicle::Defined, PreferedVehicle::Random}) {
        SpawnPoints left;
        for (const std::shared_ptr<SpawnPoint>& point : points) {
            if (point && point->SpawnType == type && point->PreferedVehicle == preference && point->data) {
                const TrafficVehicleType kind =
                    preference == PreferedVehicle::Defined ? point->VehicleType : GetRandomAvailableVehicleType();
                SpawnVehicle(kind, point);
            } else {
                left.push_back(point);
            }
        }
        points = std::move(left);
    }
}

// Counts the objects on the first lane of the point's route and on the lanes that follow it: 2 on
// the lane and 1 on a following one make 3. The callers refuse a point once this reaches
// maxCarsPerGroup. A point without a usable route counts as 0.
int TrafficManager::LoadOf(const SpawnPoint& point) const {
    if (!trafficRoute || point.RouteId < 0 || point.RouteId >= Count(trafficRoute->routes)) return 0;
    const TrafficRoute& route = *trafficRoute->routes[point.RouteId];
    if (route.groups.empty() || !route.groups[0]) return 0;
    int load = route.groups[0]->ObjectsOnGroup;
    for (const GroupConnection& next : route.groups[0]->NextGroups()) load += next.group->ObjectsOnGroup;
    return load;
}

// Compares squared lengths, which spares a square root for each active car.
bool TrafficManager::IsNearOtherCar(Vector3 position) const {
    const float limit = spawnDistanceToOtherCars * spawnDistanceToOtherCars;
    return std::ranges::any_of(activeTrafficCars, [&](const Ref<TrafficCarBehaviour>& car) {
        return car && (car->CarPosition - position).LengthSquared() < limit;
    });
}

// The first fill, done in one go. It uses the whole disc up to the ring's outer edge, less the
// rectangle round the player, and does not ask whether a point is in view; the routine that
// follows is stricter on both counts.
void TrafficManager::SpawnOptionalCarsInRange(const SpawnPoints& points) {
    const Ref<Vehicle> vehicle = GameManager::PlayerVehicle();
    if (!vehicle) return;
    const Object& player = vehicle->Owner();
    const float outer = spawnOptionalCarsFromDinstance + spawnOptionalCarsRange;
    SpawnPoints candidates;
    for (const std::shared_ptr<SpawnPoint>& point : points) {
        if (!point || point->SpawnType != SpawnType::Optional || !point->data) continue;
        const Vector3 at = point->data->cachedGlobalPosition;
        if ((at - player.Position()).LengthSquared() >= outer * outer) continue;
        if (IsOutsideRectangle(player, at, minXSpawnDistance, minZSpawnDistance)) candidates.push_back(point);
    }
    // Where the limits allow only some of the points, shuffling varies which of them get a car.
    TrafficUtils::ShuffleList(candidates);
    const auto& trailers = GameManager::Instance()->Trailers();
    for (const std::shared_ptr<SpawnPoint>& point : candidates) {
        if (LoadOf(*point) >= maxCarsPerGroup) continue;
        const Vector3 at = point->data->cachedGlobalPosition;
        // A trailer keeps free the rectangle about itself, as the vehicle does.
        const bool isOnTrailer = std::ranges::any_of(trailers, [&](const Ref<Trailer>& trailer) {
            return trailer && (at - trailer->Owner().Position()).LengthSquared() < outer * outer &&
                   !IsOutsideRectangle(trailer->Owner(), at, minXSpawnDistance, minZSpawnDistance);
        });
        // Cars placed earlier in this loop count too: SpawnVehicle lists them as active, and Init
        // sets their CarPosition at once.
        if (isOnTrailer || IsNearOtherCar(at)) continue;
        const TrafficVehicleType kind =
            point->PreferedVehicle == PreferedVehicle::Defined ? point->VehicleType : GetRandomAvailableVehicleType();
        // The first refusal ends the fill. When maxActiveCars is reached, for one, each later
        // candidate would be refused as well.
        if (!SpawnVehicle(kind, point)) break;
    }
}

// Runs until stopped, going through the shuffled optional points and placing a car wherever one
// lies in the ring and passes the checks. The many waits spread the work over frames.
Routine TrafficManager::SpawnOptionalCars(SpawnPoints points) {
    co_await NextFrame();
    SpawnPoints candidates;
    for (const std::shared_ptr<SpawnPoint>& point : points) {
        if (point && point->SpawnType == SpawnType::Optional && point->data) candidates.push_back(point);
    }
    // The loop below reads candidates by index without a further test, so an empty list must end
    // the routine here.
    if (candidates.empty()) co_return;
    TrafficUtils::ShuffleList(candidates);
    co_await NextFrame();
    const float inner = spawnOptionalCarsFromDinstance;
    const float outer = inner + spawnOptionalCarsRange;
    int i = 0;
    while (true) {
        while (IsRewinding() || !GameManager::PlayerVehicle()) co_await NextFrame();
        const std::shared_ptr<SpawnPoint> point = candidates[i];
        const Vector3 at = point->data->cachedGlobalPosition;
        // The player's vehicle can be used without a test because the wait above has just found it
        // and nothing suspends the routine in between.
        const Vector3 player = GameManager::PlayerVehicle()->Owner().Position();
        const float distance = (at - player).LengthSquared();
        const bool isKnownRoute = trafficRoute && point->RouteId >= 0 && point->RouteId < Count(trafficRoute->routes);
        // Squared distances against squared radii, both edges included. With an inner radius of
        // 100 and a range of 50, points from 100 to 150 units away qualify.
        if (distance >= inner * inner && distance <= outer * outer && isKnownRoute) {
            // A trailer keeps its own ring free, as the vehicle's rectangle is kept free at the start.
            const bool isNearTrailer =
                std::ranges::any_of(GameManager::Instance()->Trailers(), [&](const Ref<Trailer>& trailer) {
                    if (!trailer) return false;
                    const float fromTrailer = (at - trailer->Owner().Position()).LengthSquared();
                    return fromTrailer >= inner * inner && fromTrailer <= outer * outer;
                });
            // Any one reason is enough to refuse the point. The view test keeps cars from
            // appearing before the player's eyes, unless spawnCarsInView allows it.
            const bool isRejected = LoadOf(*point) >= maxCarsPerGroup ||
                                    (!spawnCarsInView && CheckIfCarIsInCamera(at)) || isNearTrailer ||
                                    IsNearOtherCar(at);
            if (!isRejected) {
                co_await NextFrame();
                const TrafficVehicleType kind = point->PreferedVehicle == PreferedVehicle::Defined
                                                    ? point->VehicleType
                                                    : GetRandomAvailableVehicleType();
                if (SpawnVehicle(kind, point)) {
                    co_await NextFrame();
                } else {
                    // A refusal often means that the limit is reached or the idle list is empty,
                    // which the next frame seldom changes, so it waits longer than after a
                    // success.
                    co_await Seconds(0.5f);
                }
            }
        }
        ++i;
        if (i < Count(candidates) - 1) {
            // With 10 the routine rests at 10, 20 and so on; with 0 it does not rest within a
            // pass.
            if (checkPointsPerFrame != 0 && i % checkPointsPerFrame == 0) co_await NextFrame();
        } else {
            i = 0;
            TrafficUtils::ShuffleList(candidates);
            // This wait is needed even when checkPointsPerFrame is 0: if no point qualified, the
            // loop would otherwise go round without giving control back, and the game would hang.
            co_await NextFrame();
        }
    }
}

// Returns at most one car in a pass and then starts over from the end of the list, since the
// return has changed it.
Routine TrafficManager::DespawnCars() {
    co_await NextFrame();
    while (true) {
        while (IsRewinding() || !GameManager::PlayerVehicle()) co_await NextFrame();
        bool isReturned = false;
        for (int j = Count(activeTrafficCars) - 1; j >= 0; --j) {
            // Other code may take cars away while this pass waits: the pass ends once its index has left the list.
            if (j >= Count(activeTrafficCars)) break;
            const Ref<TrafficCarBehaviour> car = activeTrafficCars[j];
            const Ref<RouteWrapperTraffic_v2> driver = car ? LaneDriver(*car) : nullptr;
            if (IsRewinding() || !car || !driver || !driver->StartingSpawnPoint) break;
            const Ref<Vehicle> vehicle = GameManager::PlayerVehicle();
            // Only cars from optional points are taken back by distance. A despawnDistance inside
            // the spawn ring would return unseen cars soon after they were placed.
            const bool isFar = vehicle && (car->CarPosition - vehicle->Owner().Position()).LengthSquared() >=
                                              despawnDistance * despawnDistance;
            if (driver->StartingSpawnPoint->SpawnType == SpawnType::Optional && isFar &&
                (!car->CarBody || !car->CarBody->visible)) {
                DisableVehicle(*car, true);
                isReturned = true;
                co_await Frames(2);
                break;
            }
            if (checkPointsPerFrame != 0 && j % checkPointsPerFrame == 0) co_await NextFrame();
        }
        // A pass that returned nothing, or found the list empty, must still give up a frame, or
        // the loop would never yield.
        if (!isReturned) co_await NextFrame();
    }
}

// Takes a car from the idle list, or the one passed in when a route loops, and sends it off from
// the point. All refusals come before the first change, so a null result means that no list and no
// car was touched.
Ref<TrafficCarBehaviour> TrafficManager::SpawnVehicle(TrafficVehicleType type, const std::shared_ptr<SpawnPoint>& point,
                                                      Ref<TrafficCarBehaviour> vehicle) {
    if (Count(activeTrafficCars) >= maxActiveCars) return nullptr;
    const auto* idle = IdleCars(type);
    if (!idle || !point) return nullptr;
    if (!vehicle && idle->empty()) return nullptr;
    if (!trafficRoute || point->RouteId < 0 || point->RouteId >= Count(trafficRoute->routes)) return nullptr;
    const std::shared_ptr<TrafficRoute>& route = trafficRoute->routes[point->RouteId];
    if (!route || route->groups.empty() || !route->groups[0]) return nullptr;
    // A point from a level file may name any index: one outside the lane, below or above, is refused.
    if (!point->FitsLane(Count(route->groups[0]->points)) || route->groups[0]->Disabled) return nullptr;

    std::vector<Ref<TrafficCarBehaviour>>& list = IdleList(type);
    // Takes the front, while returned cars join at the back, so the car that has been idle longest
    // goes first.
    const Ref<TrafficCarBehaviour> car = vehicle ? vehicle : list.front();
    std::erase(list, car);
    // A looping car is active already; listed twice, it would be counted twice against
    // maxActiveCars.
    if (!IsListed(activeTrafficCars, car)) activeTrafficCars.push_back(car);
    car->Owner().SetActive(true);
    if (const Ref<RouteWrapperTraffic_v2> driver = car->Owner().Get<RouteWrapperTraffic_v2>()) {
        // Must precede Init, which reads its start point from the wrapper.
        driver->InitRoute(point, route);
    }
    // On a triggered route the car is placed but stands still until it is triggered.
    car->Init(route->Triggered);
    return car;
}

// The reverse of SpawnVehicle. The car goes to the list of its own vehicleType, which must match
// the kind it was pooled under, or it would come back as another kind. Callers that empty the
// active list themselves pass false.
void TrafficManager::DisableVehicle(TrafficCarBehaviour& car, bool withRemoveFromActive) {
    std::vector<Ref<TrafficCarBehaviour>>& list = IdleList(car.vehicleType);
    car.DisableCar();
    if (const Ref<RouteWrapperTraffic_v2> driver = LaneDriver(car)) driver->LeaveCurrentGroup();
    const Ref<TrafficCarBehaviour> self(car);
    // A car listed twice as idle could be handed out for a second point while still driving from
    // the first.
    if (!IsListed(list, self)) list.push_back(self);
    if (withRemoveFromActive) std::erase(activeTrafficCars, self);
    car.Owner().SetActive(false);
}

void TrafficManager::DisableAllVehicles() {
    // Works on a copy and clears the real list in one step at the end, so the loop does not depend
    // on a list that changes under it.
    const std::vector<Ref<TrafficCarBehaviour>> cars = activeTrafficCars;
    for (const Ref<TrafficCarBehaviour>& car : cars) {
        if (car) DisableVehicle(*car, false);
    }
    activeTrafficCars.clear();
    for (const Ref<NewTrafficCarStateRecorder>& recorder :
         Owner().GetAllInChildren<NewTrafficCarStateRecorder>(Include::Inactive)) {
        recorder->RestartClear();
    }
}

// Moves a car between the lists without touching its route, state or object, and keeps it in
// exactly one of them. Calling it again with the same value changes nothing.
void TrafficManager::UpdateVehicleStatus(TrafficCarBehaviour& car, bool active) {
    const Ref<TrafficCarBehaviour> self(car);
    std::vector<Ref<TrafficCarBehaviour>>& list = IdleList(car.vehicleType);
    if (active) {
        if (!IsListed(activeTrafficCars, self)) activeTrafficCars.push_back(self);
        std::erase(list, self);
    } else {
        if (!IsListed(list, self)) list.push_back(self);
        std::erase(activeTrafficCars, self);
    }
}

// Called when a wrapper reports the end of its path. On a predefined route the car starts again
// from its spawn point for Loop and is left where it stands for Stay; in all other cases, a
// missing route among them, it goes back to the pool.
void TrafficManager::HandlePathFinished(TrafficCarBehaviour& vehicle, std::shared_ptr<TrafficRoute> route,
                                        std::shared_ptr<SpawnPoint> spawnPoint) {
    if (route && route->RouteType == RouteType::Predefined) {
        if (route->RoadEndAction == RoadEndAction::Loop) {
            SpawnVehicle(vehicle.vehicleType, spawnPoint, vehicle);
            return;
        }
        if (route->RoadEndAction == RoadEndAction::Stay) return;
    }
    DisableVehicle(vehicle, true);
}

int TrafficManager::QueuedCarCount() const {
    return static_cast<int>(std::ranges::count_if(activeTrafficCars, [](const Ref<TrafficCarBehaviour>& car) {
        return car && car->Initialized && car->WaitingOnCrossroad;
    }));
}

int TrafficManager::TurningCarCount() const {
    return static_cast<int>(std::ranges::count_if(activeTrafficCars, [](const Ref<TrafficCarBehaviour>& car) {
        return car && car->Initialized && car->OnCrossroad &&
               (car->CarTurnDirection == Direction::Left || car->CarTurnDirection == Direction::Right);
    }));
}

int TrafficManager::MovingCarCount() const {
    return static_cast<int>(std::ranges::count_if(activeTrafficCars, [](const Ref<TrafficCarBehaviour>& car) {
        return car && car->Initialized && car->Speed() > 1;
    }));
}

// Counts only cars on straight segments, since distance to a chord says little in a bend, and
// leaves out crashed ones. Measured in the ground plane, a car 4 units from its line counts and
// one 3 units away does not.
int TrafficManager::OffTheRoadCount() const {
    constexpr float kLaneWidth = 3.5f;
    return static_cast<int>(std::ranges::count_if(activeTrafficCars, [&](const Ref<TrafficCarBehaviour>& car) {
        if (!car || !car->Initialized || car->Crashed || car->Route.size() < 2) return false;
        if (car->Route[1]->transitionType != TransitionType::Line) return false;
        const Vector3 a = car->Route[0]->cachedGlobalPosition, b = car->Route[1]->cachedGlobalPosition;
        const Vector3 foot = TrafficUtils::ClosestPointOnLine(a, b, car->CarPosition);
        return Distance(foot.XZ(), car->CarPosition.XZ()) > kLaneWidth;
    }));
}

// Chooses the kind with the most idle cars, so the pools drain evenly; chance only settles ties.
// Counts of 3 and 5 give the second kind, while 4 and 4 let the later one win half the time. If
// all are empty the result is still a kind, and SpawnVehicle then refuses it.
TrafficVehicleType TrafficManager::GetRandomAvailableVehicleType() {
    TrafficVehicleType choice = TrafficVehicleType::Car0;
    int most = 0;
    for (const auto& [kind, cars] : vehiclesInstances_) {
        const int count = Count(cars);
        if (count > most || (count == most && Random::Range(0, 2) == 0)) {
            choice = kind;
            most = count;
        }
    }
    return choice;
}

std::shared_ptr<AudioClip> TrafficManager::GetRandomCarHornAudio() const {
    if (carHorn.empty()) return nullptr;
    return carHorn[Random::Range(0, Count(carHorn))];
}

// Tests the point alone, not the size of a car, against the camera in use: the cabin's, or else
// the one on the car's rig. With no camera nothing counts as in view.
bool TrafficManager::CheckIfCarIsInCamera(Vector3 position) const {
    CameraSettingsManager& cameras = CameraSettingsManager::Instance();
    Ref<Camera> camera;
    if (cameras.CurrentCamType() == CameraType::Cabin) {
        camera = cameras.CabCamera();
    } else if (const Ref<CarCameras> rig = cameras.CarCamera()) {
        camera = rig->camera;
    }
    if (!camera) return false;
    const Vector3 viewport = camera->WorldToViewportPoint(position);
    // A point behind the camera projects into the picture too, mirrored: it is not in view.
    return viewport.z > 0 && viewport.x > 0 && viewport.x < 1 && viewport.y > 0 && viewport.y < 1;
}

void TrafficGroupTrigger::OnCreate() {
    LevelElement::OnCreate();
    vehicleLayer = Layers::Find("Vehicle");
}

// Makes the trigger ready to fire once more after a reset.
void TrafficGroupTrigger::ResetObjectState() {
    LevelElement::ResetObjectState();
    wasVisited = false;
}

void TrafficGroupTrigger::ElementParametersSaving() {
    LevelElement::ElementParametersSaving();
    // The key must stay the same as the one read in ElementParametersLoaded, or a saved group id
    // would not be found again.
    SetParameter("trafficGroupId", trafficGroupID);
}

void TrafficGroupTrigger::ElementParametersLoaded() {
    LevelElement::ElementParametersLoaded();
    TryGetParameter("trafficGroupId", trafficGroupID);
}

// Fires once until the next reset, however many colliders of the vehicle pass through. It counts
// as visited even when nobody listens to the event.
void TrafficGroupTrigger::OnTriggerEnter(Collider& other) {
    if (other.Owner().Layer() != vehicleLayer || wasVisited) return;
    if (const Ref<TrafficManager> manager = TrafficManager::Instance();
        manager && manager->GroupTriggered.HasHandlers()) {
        manager->GroupTriggered.Raise(trafficGroupID);
    }
    wasVisited = true;
}

REGISTER(VehiclePool) { FIELDS(devicePerformance, vehiclePoolSize); }
REGISTER(TrafficVehiclePoolData) { FIELDS(vehicleType, vehicleTemplate, defaultVehiclePool, vehiclePool); }
REGISTER(PedestrianPool) { FIELDS(devicePerformance, pedestrianPoolSize); }
REGISTER(PedestrianPoolData) { FIELDS(pedestrianTemplate, defaultPedestrianPool, pedestrianPool); }
REGISTER(TrafficManager, Component) {
    FIELDS(vehicleData, enabledNewTraffic, spawnOptionalCarsFromDinstance, spawnOptionalCarsRange,
           spawnDistanceToOtherCars, despawnDistance, spawnCarsInView, makeAllPointsOptional, allowsGoRightOnRed,
           minXSpawnDistance, minZSpawnDistance, checkPointsPerFrame, maxCarsPerGroup, maxActiveCars, carHorn,
           greenLightTime, yellowLightTime, allRedLightTime)
        .Probe("activeCars", &TrafficManager::ActiveCarCount)
        .Probe("queuedCars", &TrafficManager::QueuedCarCount)
        .Probe("turningCars", &TrafficManager::TurningCarCount)
        .Probe("movingCars", &TrafficManager::MovingCarCount)
        .Probe("carsOffTheRoad", &TrafficManager::OffTheRoadCount)
        .Probe("redLightRuns", &TrafficManager::RedLightRuns);
}
REGISTER(TrafficGroupTrigger, LevelElement) { FIELDS(trafficGroupID); }

}  // namespace game
