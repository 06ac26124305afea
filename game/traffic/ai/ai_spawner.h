#pragma once
// Brings computer drivers into a level, with cars drawn from named vehicle sets.

#include "game/foundation/settings/settings_asset.h"
#include "game/session/levels/level_element.h"

namespace game {

class AIConfig;
class AIDeathMatchVehicleSet;

/// Named sets of cars for computer drivers, each car with a weight and weighted wheel choices.
class AIVehiclesSetConfig : public SettingsAsset {
public:
    struct CarsSet {
        struct WheelsSet {
            std::string wheels;
            float occurrence = 1;

            /// Higher occurrence first.
            static bool Before(const WheelsSet& a, const WheelsSet& b) { return a.occurrence > b.occurrence; }
        };

        struct CarID {
            std::string name;  ///< A vehicle type's name.
            float occurrence = 1;
            bool useAllWheels = false;
            std::vector<WheelsSet> wheels;
            std::string w;  ///< The wheel set chosen, once it is.

            static CarID Default() { return {}; }
            /// Higher occurrence first.
            static bool Before(const CarID& a, const CarID& b) { return a.occurrence > b.occurrence; }
            std::string SelectedWheels();
            void SetSelectedWheels(std::string wheelsName) { w = std::move(wheelsName); }
            static std::string DefaultWheels();

        private:
            std::string SelectWheelsID();
        };

        int id = 0;
        std::string name;
        std::vector<CarID> cars;

        /// A set named "Default" and a running number, with four default cars.
        static CarsSet Default();
        const std::vector<CarID>& Cars() const { return cars; }
        const std::string& Name() const { return name; }
    };

    std::string defaultWheels;
    std::vector<CarsSet> carsSets;

    /// Null when the asset is missing.
    static std::shared_ptr<AIVehiclesSetConfig> Instance();
    CarsSet GetSetByName(std::string_view setName) const;
    const std::vector<CarsSet>& CarsSets() const { return carsSets; }
    std::vector<std::string> GetSetsNames() const;
    CarsSet DefaultSet() const;
    static bool Probability(float probability);
    static const CarsSet& GetSetWithProbability(const CarsSet& aimSet, const CarsSet& defaultSet, float probability);
    std::vector<CarsSet::CarID> PrepareCarsList(const CarsSet& set, int count) const;
    void DebugSets() const;
    static AIDeathMatchVehicleSet GetDeathMatchSet(int carsCount);

private:
    static inline int defaultSets_ = 0;
};

/// A line-up of distinct cars drawn from the configuration's vehicle set, handed out one after the other.
class AIDeathMatchVehicleSet {
public:
    int index = -1;
    std::vector<AIVehiclesSetConfig::CarsSet::CarID> cars;

    explicit AIDeathMatchVehicleSet(int setCount);
    /// The next car of the line-up; once it is used up, the first car of the default set.
    AIVehiclesSetConfig::CarsSet::CarID GetCar();
    /// The computer drivers' configuration, loaded on first use; null when it is missing.
    static std::shared_ptr<AIConfig> Config();
};

/// Where a level's computer drivers come from: one car for each multiplayer spawn point but the first, once the
/// player's vehicle is there.
class AISpawner : public LevelElement {
public:
    struct BotSequence {
        std::vector<AIVehiclesSetConfig::CarsSet::CarID> cars;
        int index = -1;

        BotSequence() = default;
        BotSequence(int carCount, std::vector<int>* possibleCars);
        std::vector<std::string> GetWheels() const { return {}; }
    };

    static inline Ref<AISpawner> Instance;
    static inline std::vector<std::string> carsList;

    int maxPlayers = 4;
    std::string carSetName;
    int _botsCount = 0;
    std::string _carSetName;
    bool eventAdded = false;
    std::vector<BotSequence> botSequences;

    void SpawnBots();
    /// The bots made for the level so far.
    const std::vector<Ref<Object>>& Bots() const { return bots_; }
    static Ref<Object> SpawnAIEntity(BotSequence& botSequence, const Object& spawnPoint);
    /// Vehicle-type indexes around the ones in play, at least `minMaxSpread` either side.
    static std::vector<int> GetCarPossibilities(std::vector<int> seeds, int minMaxSpread);
    static std::vector<std::string> GetCars();

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;
    void ElementParametersSaving() override;
    void ElementParametersLoaded() override;
    void RemoveBots();

    std::vector<Ref<Object>> bots_;
};

}  // namespace game
