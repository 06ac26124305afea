/*
 * Chooses cars for computer drivers and puts them on a level's spawn points. When the handler's
 * switch is on, the spawner subscribes to the session: a loaded vehicle brings a fresh group of
 * bots, while a restart, a level preload or the spawner's own end removes them. SpawnBots fills
 * carsList first, because the bot sequences look car names up in it by index. The vehicle sets
 * offer separate ways to choose cars and wheels by chance, with default entries to fall back on.
 */
#include "game/traffic/ai/ai_spawner.h"

#include "game/foundation/settings/game_settings.h"
#include "game/foundation/utils/list_utils.h"
#include "game/goals/props/level_props.h"
#include "game/session/game_manager.h"
#include "game/traffic/ai/ai_config.h"

namespace game {
namespace {

using CarsSet = AIVehiclesSetConfig::CarsSet;
using CarID = CarsSet::CarID;

/// An index from [0, count - 1): the last one only when it is the only one.
int DrawIndex(int count) { return Random::Range(0, std::max(count - 1, 0)); }

}  // namespace

// ---- Vehicle sets

std::shared_ptr<AIVehiclesSetConfig> AIVehiclesSetConfig::Instance() {
    return LoadSettingsResource<AIVehiclesSetConfig>("AIVehiclesSetConfig", AIConfig::kSubdirectory);
}

CarsSet CarsSet::Default() {
    CarsSet set;
    // The counter moves on with each call, so fallback sets made in one run get different names.
    set.name = fmt::format("Default{}", defaultSets_++);
    set.cars.assign(4, CarID::Default());
    return set;
}

std::string CarID::DefaultWheels() {
    const std::shared_ptr<AIVehiclesSetConfig> config = AIVehiclesSetConfig::Instance();
    const std::string wheels = config ? config->defaultWheels : std::string();
    Log::Info("DEFAULT WHEELS: " + wheels);
    return wheels;
}

std::string CarID::SelectedWheels() {
    // Keeps the first draw that isn't empty, so this car gives the same wheels from then on; a
    // copy taken earlier draws for itself.
    if (w.empty()) w = SelectWheelsID();
    return w;
}

std::string CarID::SelectWheelsID() {
    if (wheels.empty()) return DefaultWheels();
    std::vector<WheelsSet> sorted = wheels;
    std::ranges::stable_sort(sorted, &WheelsSet::Before);
    // The first entry to pass its own draw wins, so order matters as well as occurrence. Two
    // entries at 0.5 each win a first pass with chances 0.5 and 0.25, and over all passes about
    // two thirds and one third. The limit ends the search when every occurrence is 0.
    for (int pass = 0; pass < 100; ++pass) {
        for (const WheelsSet& choice : sorted) {
            if (Probability(choice.occurrence)) return choice.wheels;
        }
    }
    return DefaultWheels();
}

CarsSet AIVehiclesSetConfig::GetSetByName(std::string_view setName) const {
    const auto found = std::ranges::find(carsSets, setName, &CarsSet::name);
    return found != carsSets.end() ? *found : CarsSet::Default();
}

std::vector<std::string> AIVehiclesSetConfig::GetSetsNames() const {
    std::vector<std::string> names;
    for (const CarsSet& set : carsSets) names.push_back(set.name);
    return names;
}

CarsSet AIVehiclesSetConfig::DefaultSet() const {
    if (!carsSets.empty()) return carsSets.front();
    Log::Error("Default set not found. there are no sets");
    return CarsSet::Default();
}

bool AIVehiclesSetConfig::Probability(float probability) { return Random::Range(0.0f, 1.0f) < Clamp01(probability); }

const CarsSet& AIVehiclesSetConfig::GetSetWithProbability(const CarsSet& aimSet, const CarsSet& defaultSet,
                                                          float probability) {
    // The result refers to one of the arguments, so both have to outlive its use.
    return Probability(probability) ? aimSet : defaultSet;
}

// Draws from a copy of the set and removes each car it takes, so no entry is chosen twice. If A,
// B, C and D all pass their draws and four are wanted, the first pass takes A and C, the second B
// and the third D. When the pool or the passes run out, default cars fill the list up to `count`.
std::vector<CarID> AIVehiclesSetConfig::PrepareCarsList(const CarsSet& set, int count) const {
    std::vector<CarID> pool = set.cars;
    std::ranges::stable_sort(pool, &CarID::Before);
    Log::Info("END");
    std::vector<CarID> chosen;
    for (int pass = 0; pass < 100 && Count(chosen) < count && !pool.empty(); ++pass) {
        for (int i = 0; i < Count(pool); ++i) {
            if (Count(chosen) >= count) break;
            if (!Probability(pool[i].occurrence)) continue;
            // The walk goes on at the same position: the car that moves up into it waits for the next pass.
            chosen.push_back(pool[i]);
            pool.erase(pool.begin() + i);
        }
    }
    while (Count(chosen) < count) chosen.push_back(CarID::Default());
    return chosen;
}

void AIVehiclesSetConfig::DebugSets() const {
    for (int run = 0; run < 100; ++run) {
        const std::vector<CarID> cars = PrepareCarsList(GetSetByName("Random"), 4);
        for (int i = 0; i < Count(cars); ++i) {
            // Unnamed cars are left out of the comparison, so several of them don't count as a
            // repeat.
            for (int j = i + 1; j < Count(cars); ++j) {
                if (!cars[i].name.empty() && cars[i].name == cars[j].name) Log::Error("Twice: " + cars[i].name);
            }
        }
    }
    Log::Info("Completed Debug");
}

AIDeathMatchVehicleSet AIVehiclesSetConfig::GetDeathMatchSet(int carsCount) {
    return AIDeathMatchVehicleSet(carsCount);
}

AIDeathMatchVehicleSet::AIDeathMatchVehicleSet(int setCount) {
    const std::shared_ptr<AIVehiclesSetConfig> sets = AIVehiclesSetConfig::Instance();
    const std::shared_ptr<AIConfig> config = Config();
    if (!sets) return;
    std::vector<CarID> pool = sets->GetSetByName(config ? config->setName : std::string()).cars;
    // Draws without putting back, so a pool of three gives at most three cars whatever `setCount`
    // is. The last listed car is drawn only once the others are gone.
    for (int k = 0; k < setCount && !pool.empty(); ++k) {
        const int at = DrawIndex(Count(pool));
        cars.push_back(pool[at]);
        pool.erase(pool.begin() + at);
    }
}

CarID AIDeathMatchVehicleSet::GetCar() {
    // Moves on before reading, so successive calls walk through the drawn cars. Past the end, each
    // call gives the first car of the default set.
    ++index;
    if (index < Count(cars)) return cars[index];
    const std::shared_ptr<AIVehiclesSetConfig> sets = AIVehiclesSetConfig::Instance();
    const CarsSet fallback = sets ? sets->DefaultSet() : CarsSet::Default();
    return fallback.cars.empty() ? CarID::Default() : fallback.cars.front();
}

std::shared_ptr<AIConfig> AIDeathMatchVehicleSet::Config() { return AIManagerHandler::Config(); }

// ---- The spawner

AISpawner::BotSequence::BotSequence(int carCount, std::vector<int>* possibleCars) {
    // The list holds indices into carsList, which must be filled by now. It is shuffled in place
    // and nothing is removed, so later sequences built from the same list can pick the same car.
    if (possibleCars) {
        ListUtils::Shuffle(*possibleCars);
        for (int k = 0; k < carCount && k < Count(*possibleCars); ++k) {
            CarID car;
            car.name = carsList[(*possibleCars)[k]];
            cars.push_back(std::move(car));
        }
        return;
    }
    // Without a list, cars are drawn from carsList itself and erased from it, so it has to hold
    // enough; otherwise the sequence stays empty.
    if (Count(carsList) < carCount) {
        Log::Error("Cars less than sequence");
        return;
    }
    for (int k = 0; k < carCount; ++k) {
        const int at = DrawIndex(Count(carsList));
        CarID car;
        car.name = carsList[at];
        cars.push_back(std::move(car));
        carsList.erase(carsList.begin() + at);
    }
}

// The names follow the enum's order, and SpawnBots uses the enum's number as an index, so the
// vehicle types must count up from 0 without gaps.
std::vector<std::string> AISpawner::GetCars() {
    std::vector<std::string> names;
    for (const VehicleType type : EnumValues<VehicleType>()) names.push_back(std::string(EnumName(type)));
    return names;
}

// Collects vehicle indices near the seeds, widening step by step until the spread is covered and
// at least seven are found. Seed 5 with a spread of 2 among 20 types gives 6, 4, 3, 7, 2, 8, 1, 9;
// a single seed is never in its own result.
std::vector<int> AISpawner::GetCarPossibilities(std::vector<int> seeds, int minMaxSpread) {
    std::vector<int> possible;
    if (seeds.empty()) return possible;
    std::ranges::sort(seeds);
    const int a = seeds.front(), b = seeds.back();
    const int n = Count(EnumValues<VehicleType>());
    if (a + 1 < b - 1) {
        for (int i = a + 1; i <= b - 2; ++i) possible.push_back(i);
    }
    if (b < n - 1) possible.push_back(b + 1);
    for (int r = 1; r <= minMaxSpread || Count(possible) < 7; ++r) {
        // Both sides have left the range. Without this stop, a game with too few types to reach
        // seven would loop forever.
        if (a - r < 0 && b + r >= n) break;
        if (a - r >= 0 && std::ranges::find(possible, a - r) == possible.end()) possible.push_back(a - r);
        if (b + r < n && std::ranges::find(possible, b + r) == possible.end()) possible.push_back(b + r);
    }
    return possible;
}

// Clones one unit above the spawn point and returns the last clone made, or null if no template
// was found. SpawnBots passes one car per sequence, so it gets hold of every bot.
Ref<Object> AISpawner::SpawnAIEntity(BotSequence& botSequence, const Object& spawnPoint) {
    Ref<Object> made;
    for (const CarID& car : botSequence.cars) {
        const Ref<Object> shape = Templates::Load("Prefabs/PerLevel/Vehicles/" + car.name + "/Normal/Car");
        if (!shape) continue;
        made = shape->Clone(spawnPoint.Position() + Vector3(0, 1, 0), spawnPoint.Rotation());
    }
    return made;
}

void AISpawner::OnCreate() { Instance = this; }

void AISpawner::OnFirstFrame() {
    AIManagerHandler& handler = AIManagerHandler::Instance();
    // With the switch off nothing is subscribed, and the level stays without bots.
    if (!handler.UseAI) return;
    if (handler.OverrideAllLevels) {
        _botsCount = AIManagerHandler::MaxPlayers();
        _carSetName = handler.CarSetName;
    } else {
        _botsCount = maxPlayers;
        _carSetName = carSetName;
    }
    GameManager::WhenReady(this, [this](GameManager& session) {
        eventAdded = true;
        session.VehicleLoaded.Subscribe(this, &AISpawner::SpawnBots);
        // A restart or the next level brings its own bots: these go before the session looks for the player's car.
        session.GameRestart.Subscribe(this, &AISpawner::RemoveBots);
        session.LevelPreload.Subscribe(this, &AISpawner::RemoveBots);
    });
}

void AISpawner::OnDestroy() {
    if (const Ref<GameManager> session = GameManager::Instance()) {
        session->VehicleLoaded.UnsubscribeAll(this);
        session->GameRestart.UnsubscribeAll(this);
        session->LevelPreload.UnsubscribeAll(this);
    }
    RemoveBots();
}

void AISpawner::RemoveBots() {
    for (const Ref<Object>& bot : bots_) {
        // A bot may have been destroyed elsewhere, which leaves an empty reference in the list.
        if (bot) bot->DestroyNow();
    }
    bots_.clear();
}

void AISpawner::SpawnBots() {
    // Clears the earlier bots first, so a second VehicleLoaded without a restart doesn't double
    // them.
    RemoveBots();
    carsList = GetCars();
    if (const std::shared_ptr<AIVehiclesSetConfig> sets = AIVehiclesSetConfig::Instance()) {
        sets->GetSetByName(_carSetName);
    }
    const int players = 0;
    const std::vector<Ref<MultiplayerSpawnPointVoxel>> points = Find::All<MultiplayerSpawnPointVoxel>();
    if (Count(points) < 2) {
        Log::Error("Not enough spawn points or not enough spots for bots.");
        return;
    }
    // The player's vehicle type is the only seed, so no bot drives that type.
    std::vector<int> seeds{static_cast<int>(GameSettings::Instance().loadedLevelSettings.GetVehicleType())};
    std::vector<int> possibleCars = GetCarPossibilities(seeds, 2);
    botSequences.clear();
    // One single-car sequence for each spawn point but one: four points give three sequences,
    // matched to the points with index 0, 1 and 2. An index that no point has costs only that bot.
    for (int i = 1; i < Count(points); ++i) botSequences.emplace_back(1, &possibleCars);
    for (int i = 0; i < Count(botSequences); ++i) {
        const auto point = std::ranges::find_if(
            points, [&](const Ref<MultiplayerSpawnPointVoxel>& spot) { return spot->index == players + i; });
        if (point == points.end()) {
            Log::Error(fmt::format("Didn't find SpawnPoint of index: {}, skipping spawning.", players + i));
            continue;
        }
        if (const Ref<Object> bot = SpawnAIEntity(botSequences[i], (*point)->Owner())) bots_.push_back(bot);
    }
}

void AISpawner::ElementParametersSaving() {
    LevelElement::ElementParametersSaving();
    // The bot count is stored from maxPlayers under another name, and the loader must read the
    // same key.
    SetParameter("botsCount", maxPlayers);
    SetParameter("carSetName", carSetName);
}

void AISpawner::ElementParametersLoaded() {
    LevelElement::ElementParametersLoaded();
    if (!elementParameters) return;
    TryGetParameter("botsCount", maxPlayers);
    TryGetParameter("carSetName", carSetName);
}

REGISTER(AIVehiclesSetConfig::CarsSet::WheelsSet) { FIELDS(wheels, occurrence); }
REGISTER(AIVehiclesSetConfig::CarsSet::CarID) { FIELDS(name, occurrence, useAllWheels, wheels); }
REGISTER(AIVehiclesSetConfig::CarsSet) { FIELDS(id, name, cars); }
REGISTER(AIVehiclesSetConfig, SettingsAsset) { FIELDS(defaultWheels, carsSets); }
REGISTER(AISpawner, LevelElement) { FIELDS(maxPlayers, carSetName); }

}  // namespace game
