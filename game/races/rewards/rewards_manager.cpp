/*
 * Multiplies a tier's base coins by a remote, a place and a difficulty factor; the vehicle
 * overload only looks up the tier first. The multiplier that is set and read separately lives in
 * the same run state but takes no part in GetReward.
 */
#include "game/races/rewards/rewards_manager.h"

#include "game/sdk_agents/quorix_util.h"
#include "game/vehicles/catalogue/vehicle_utils.h"

namespace game {

namespace {

struct RewardState {
    std::optional<float> remoteMultiplier;
    float multiplier = 0;
};

RunLocal<RewardState> state;

}  // namespace

float RewardsManager::RemoteRewardMultiplier() {
    if (!state->remoteMultiplier)
        state->remoteMultiplier = QuorixUtil::GetRemoteParameterFloat("REWARDS_MULTIPLIER", 1);
    return *state->remoteMultiplier;
}

float RewardsManager::RewardMultiplier() { return state->multiplier; }

void RewardsManager::SetRewardMultiplier(float multiplier) {
    state->multiplier = multiplier;
    RewardMultiplierChanged->Raise();
}

float RewardsManager::GetReward(CarTier tier, RaceDifficulty difficulty, int standing) {
    const float place = StandingMultiplier[std::clamp(standing, 0, 4)];
    const float raise = DifficultyMultiplier[std::clamp(static_cast<int>(difficulty), 0, 2)];
    // Tier index 2, place 2 and difficulty index 1 with a remote factor of 1 give 4000 * 0.75 *
    // 1.2 = 3600.
    return At(TierBaseReward, static_cast<int>(tier)) * ((RemoteRewardMultiplier() * place) * raise);
}

float RewardsManager::GetReward(VehicleType vehicleType, RaceDifficulty difficulty, int standing) {
    return GetReward(VehicleUtils::GetVehicleTier(vehicleType), difficulty, standing);
}

}  // namespace game
