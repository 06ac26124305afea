#pragma once

#include "game/foundation/settings/game_types.h"
#include "platform/engine.h"

namespace game {

/// The coins that a race pays: a base by the vehicle's tier, shared out by the place and raised by the difficulty and a
/// remote factor. Also the multiplier that a rewarded video can put on the end screen's reward.
class RewardsManager {
public:
    static constexpr std::array<float, 5> TierBaseReward{0, 2000, 4000, 6000, 10000};  ///< By `CarTier`.
    static constexpr std::array<float, 5> StandingMultiplier{1, 1, 0.75f, 0.5f, 0};    ///< By place; 0 is none.
    static constexpr std::array<float, 3> DifficultyMultiplier{1, 1.2f, 1.5f};         ///< By `RaceDifficulty`.

    /// Raised by every write of `RewardMultiplier`, also when the value stays.
    static inline StaticEvent<> RewardMultiplierChanged;

    /// "REWARDS_MULTIPLIER" of the remote configuration, read once a run; 1 when it is missing.
    static float RemoteRewardMultiplier();
    /// 0 until the first end screen sets it.
    static float RewardMultiplier();
    static void SetRewardMultiplier(float multiplier);

    /// Places beyond 4 count as 4, difficulties beyond Hard as Hard.
    static float GetReward(CarTier tier, RaceDifficulty difficulty, int standing);
    static float GetReward(VehicleType vehicleType, RaceDifficulty difficulty, int standing);
};

}  // namespace game
