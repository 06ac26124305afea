#pragma once

#include "platform/engine.h"

namespace game {

class Car;
class CarDynamics;

/// One setting that a processor may apply.
struct CarSetting {
    std::string settingName;
    Ref<CarDynamics> carDynamics;
};

/// Applies one setup text to one car, through a `Setup` that lives only for that.
class KalderCarSettingsProcessor {
public:
    std::string defaultSettingsPath = "Assets/CarSettings/";
    std::vector<CarSetting> settings;

    void LoadSetting(std::string_view data, CarDynamics& carDynamics);
};

/// Applies setup texts to the session's car and, when the level has one, to its trailer. The garage hands it the
/// texts of the chosen upgrade; texts may also be downloaded by car name and kept for later.
class SettingsLoader : public Component {
public:
    static constexpr std::string_view trailerAppendix = "_trailer";
    /// Where the car texts are downloaded from: a car's is this followed by its name and ".txt".
    std::string levelURL = "https://cars.kalder.invalid/AdManager/CarSettings/";

    /// The session's car, looked up again once it is gone.
    static Ref<Car> GetCar();
    /// Does nothing with no car text.
    static void LoadCar(const std::optional<std::string>& carData, const std::optional<std::string>& trailerData);
    /// Applies the downloaded texts, if there are any and no reload is asked for.
    static void LoadCar(std::string_view name, bool forceSettingsReload);
    static std::string GetTrailerFileName(std::string_view name) { return std::string(name).append(trailerAppendix); }
    /// Downloads the texts of a car, and of its trailer when the level has one. The callback gets none on success
    /// and "CAR SETTING\nNOT FOUND" when either failed; then the texts held before stay.
    static void LoadCarWWW(std::string name, std::function<void(std::optional<std::string>)> downloadCallback);

    void LoadFromData(const std::optional<std::string>& carData, const std::optional<std::string>& trailerData);
    void LoadFromData() { LoadFromData(SettingsData(), SettingsDataTrailer()); }

    static std::optional<std::string>& SettingsData();
    static std::optional<std::string>& SettingsDataTrailer();

private:
    void OnCreate() override;
    Routine LoadCarSettingsWWW(std::string carName, std::function<void(std::optional<std::string>)> downloadCallback);
};

}  // namespace game
