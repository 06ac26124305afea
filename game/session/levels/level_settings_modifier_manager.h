#pragma once

#include "game/foundation/settings/game_types.h"
#include "game/session/levels/level_data.h"

namespace game {

/// Scales a level's target time for the difficulty and for the bought extra time.
class LevelSettingsModifierManager {
public:
    static constexpr std::string_view iapMoreTimeName = "iap_more_time";
    static constexpr float kidsTimeMultiplier = 2;
    static constexpr float funTimeMultiplier = 1.25f;
    /// Negative, because a negative target time means that there is no time limit.
    static constexpr float babyTimeMultiplier = -4;

    static LevelSettingsModifierManager& Instance();

    /// A copy with the target time scaled. Its parameter `DefaultTimeLimit` is the time scaled for the difficulty
    /// alone.
    levels::LevelSettings ModifySettings(const levels::LevelSettings& settings, GameDifficulty mode);
    /// An unknown difficulty leaves the last multiplier in place.
    void InitMultiplier(GameDifficulty mode);

    /// What the more-time item multiplies the target time by.
    static float GetIAPTimeMultiplier();
    /// Whether the store has `iap_more_time`, or an item that includes it, as bought.
    static bool IsMoreTimeOwned();

private:
    float modeTimeMultiplier_ = 0;
};

}  // namespace game
