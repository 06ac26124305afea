#pragma once
// One configuration of the computer drivers for the whole run: whether levels bring them at all, and how they tune the
// cars that they take over.

#include "game/foundation/settings/settings_asset.h"

namespace game {

class CarController;

/// The car-controller tuning of computer-driven cars.
class AISettings : public SettingsAsset {
public:
    struct CarControllerSettings {
        float brake = 0, throttle = 0.1f, steering = 0;
        float maxThrottleInForward = 1;
        float throttleTime = 0.1f, throttleReleaseTime = 0.1f;
        float maxThrottleInReverse = 0.6f;
        float brakesTime = 0.1f, brakesReleaseTime = 0.1f;
        float steerTime = 0.1f, steerReleaseTime = 0.35f;
        float veloSteerTime = 0.02f, veloSteerReleaseTime = 0.01f;  ///< Kept here; the drivers' cars keep their own.
        float steerCorrectionFactor = 1;
        float steerAssistanceMinVelo = 1;
        float tcsThreshold = 0, tcsMinVelocity = 0;
        float absThreshold = 0, absMinVelocity = 20;
        float espStrength = 0, espMinVelocity = 0;  ///< Kept here; the drivers' cars keep their own.
        float force = 10;
        float angle = 0.16f;
        float driftFixedSteerMinVelo = 5;
        float driftHelperFactor = 0.2f;
        float optimalAngle = 25;
        float slipDirInput = 1;
        bool reverse = false;
        bool smoothInput = true;
        bool steerAssistance = true;
        bool abs = true;
        bool esp = false;

        /// Copies the tuning into a car's controller.
        void ApplyCarController(CarController& controller) const;
    };

    CarControllerSettings carControllerSettings;
};

/// Whether levels spawn computer drivers, and with which cars, from Configuration/AI/AIConfig.
class AIConfig : public SettingsAsset {
public:
    enum class Difficulty { Easy, Medium, Hard };

    static constexpr std::string_view kFileName = "AIConfig";
    static constexpr std::string_view kSubdirectory = "AI/";

    bool useAI = false;
    int maxPlayers = 4;  ///< Kept with the asset: the spawner's limit is `AIManagerHandler::MaxPlayers`.
    bool useNitro = false;
    bool overrideOnAllLevels = false;  ///< Every level takes the bot count and `setName` from here.
    std::string setName;
    bool useDifficulties = false;
    Difficulty difficulty = Difficulty::Easy;
    std::shared_ptr<AISettings> settings;

    /// Null when the asset is missing.
    static std::shared_ptr<AIConfig> LoadSettings();
};

/// Offers the configuration's switches for the run. Made, and the configuration read, on first use.
class AIManagerHandler : public Referable {
public:
    bool UseAI = false;
    bool OverrideAllLevels = false;
    std::string CarSetName;
    bool UseDifficulties = false;
    int Difficulty = 0;

    static AIManagerHandler& Instance();
    /// The loaded configuration, or null when it is missing.
    static std::shared_ptr<AIConfig> Config();
    static bool UseNitro();
    static constexpr int MaxPlayers() { return 4; }
    /// A uniform draw from [0, 1] falls below `probability`.
    static bool Probability(float probability);

    AIManagerHandler();

private:
    void HandlePerformanceInitialized();

    std::shared_ptr<AIConfig> config_;
};

}  // namespace game
