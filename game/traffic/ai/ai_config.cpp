/*
 * Turns the loaded AI configuration into switches for the rest of the game, and copies a tuning
 * set into a car's controller. The handler is built on the first call of Instance, or of Config or
 * UseNitro, which go through it; it loads the asset once and copies the main switches into public
 * fields. A missing asset leaves those fields at their defaults, with computer drivers off.
 */
#include "game/traffic/ai/ai_config.h"

#include "game/audio_performance/performance/device_performance.h"
#include "game/vehicles/carkit/car_controller.h"
#include "platform/core/random.h"

namespace game {

// The copy is written out by hand, so a new setting needs a line here as well as in the struct and
// in FIELDS. The current inputs are overwritten too: with the default tuning, brake and steering
// become 0 and throttle 0.1.
void AISettings::CarControllerSettings::ApplyCarController(CarController& controller) const {
    controller.brake = brake;
    controller.throttle = throttle;
    controller.steering = steering;
    controller.maxThrottleInForward = maxThrottleInForward;
    controller.throttleTime = throttleTime;
    controller.throttleReleaseTime = throttleReleaseTime;
    controller.maxThrottleInReverse = maxThrottleInReverse;
    controller.brakesTime = brakesTime;
    controller.brakesReleaseTime = brakesReleaseTime;
    controller.steerTime = steerTime;
    controller.steerReleaseTime = steerReleaseTime;
    controller.steerCorrectionFactor = steerCorrectionFactor;
    controller.SteerAssistanceMinVelocity = steerAssistanceMinVelo;
    controller.TCSThreshold = tcsThreshold;
    controller.TCSMinVelocity = tcsMinVelocity;
    controller.ABSThreshold = absThreshold;
    controller.ABSMinVelocity = absMinVelocity;
    controller.force = force;
    controller.angle = angle;
    controller.driftFixedSteerMinVelo = driftFixedSteerMinVelo;
    controller.driftHelperFactor = driftHelperFactor;
    controller.optimalAngle = optimalAngle;
    controller.slipDirInput = slipDirInput;
    controller.reverse = reverse;
    controller.smoothInput = smoothInput;
    controller.steerAssistance = steerAssistance;
    controller.ABS = abs;
    controller.ESP = esp;
}

std::shared_ptr<AIConfig> AIConfig::LoadSettings() { return LoadSettingsResource<AIConfig>(kFileName, kSubdirectory); }

// The handler lasts until the program ends, so a load that failed is not tried again.
AIManagerHandler& AIManagerHandler::Instance() {
    static AIManagerHandler handler;
    return handler;
}

AIManagerHandler::AIManagerHandler() : config_(AIConfig::LoadSettings()) {
    if (!config_) {
        Log::Info("Deserialization error");
        return;
    }
    DevicePerformance::Instance().PerformanceInitialized.Subscribe(this,
                                                                   &AIManagerHandler::HandlePerformanceInitialized);
    // These are copies: a later change to the configuration object doesn't reach them, while
    // UseNitro reads the object itself. Difficulty becomes its position in the enum, so Medium is
    // stored as 1.
    UseAI = config_->useAI;
    OverrideAllLevels = config_->overrideOnAllLevels;
    CarSetName = config_->setName;
    UseDifficulties = config_->useDifficulties;
    Difficulty = static_cast<int>(config_->difficulty);
}

void AIManagerHandler::HandlePerformanceInitialized() {
    DevicePerformance::Instance().PerformanceInitialized.Unsubscribe(this,
                                                                     &AIManagerHandler::HandlePerformanceInitialized);
}

std::shared_ptr<AIConfig> AIManagerHandler::Config() { return Instance().config_; }

bool AIManagerHandler::UseNitro() {
    const std::shared_ptr<AIConfig> config = Config();
    return config && config->useNitro;
}

// The comparison is strict, so 0 never succeeds; 0.25 succeeds in about a quarter of the draws.
bool AIManagerHandler::Probability(float probability) { return Random::Range(0.0f, 1.0f) < probability; }

REGISTER(AISettings::CarControllerSettings) {
    FIELDS(brake, throttle, steering, maxThrottleInForward, throttleTime, throttleReleaseTime, maxThrottleInReverse,
           brakesTime, brakesReleaseTime, steerTime, steerReleaseTime, veloSteerTime, veloSteerReleaseTime,
           steerCorrectionFactor, steerAssistanceMinVelo, tcsThreshold, tcsMinVelocity, absThreshold, absMinVelocity,
           espStrength, espMinVelocity, force, angle, driftFixedSteerMinVelo, driftHelperFactor, optimalAngle,
           slipDirInput, reverse, smoothInput, steerAssistance, abs, esp);
}
REGISTER(AISettings, SettingsAsset) { FIELDS(carControllerSettings); }
REGISTER_ENUM(AIConfig::Difficulty, Easy, Medium, Hard);
REGISTER(AIConfig, SettingsAsset) {
    FIELDS(useAI, maxPlayers, useNitro, overrideOnAllLevels, setName, useDifficulties, difficulty, settings);
}

}  // namespace game
