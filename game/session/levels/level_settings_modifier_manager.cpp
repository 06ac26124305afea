/*
 * Derives the settings that a level is played with from its stored settings, the difficulty and
 * the purchased extra time. ModifySettings first sets the multiplier for the difficulty, then
 * works on a copy, so the settings passed in stay as they were.
 */
#include "game/session/levels/level_settings_modifier_manager.h"

#include "game/garage/store/store_manager.h"
#include "game/sdk_agents/quorix_util.h"

namespace game {
namespace {

constexpr float kDefaultMoreTimeIncrease = 0.5f;

}  // namespace

LevelSettingsModifierManager& LevelSettingsModifierManager::Instance() {
    static RunLocal<LevelSettingsModifierManager> instance;
    return *instance;
}

void LevelSettingsModifierManager::InitMultiplier(GameDifficulty mode) {
    switch (mode) {
        case GameDifficulty::Normal: modeTimeMultiplier_ = 1; break;
        case GameDifficulty::Kids: modeTimeMultiplier_ = kidsTimeMultiplier; break;
        case GameDifficulty::Fun: modeTimeMultiplier_ = funTimeMultiplier; break;
        case GameDifficulty::Baby: modeTimeMultiplier_ = babyTimeMultiplier; break;
    }
}

float LevelSettingsModifierManager::GetIAPTimeMultiplier() {
    // The remote value is an increase, not a factor: 0.5 gives a multiplier of 1.5.
    return 1 + QuorixUtil::GetRemoteParameterFloat(RemoteParamName::MORE_TIME_IAP_INCREASE, kDefaultMoreTimeIncrease);
}

bool LevelSettingsModifierManager::IsMoreTimeOwned() {
    return StoreManager::Instance().ItemOrDependenciesPurchaseCheck(std::string(iapMoreTimeName));
}

levels::LevelSettings LevelSettingsModifierManager::ModifySettings(const levels::LevelSettings& settings,
                                                                   GameDifficulty mode) {
    InitMultiplier(mode);
    // Two minus signs must not make a limit of a level that has none.
    const float scaled =
        settings.targetTime * (settings.targetTime < 0 ? std::abs(modeTimeMultiplier_) : modeTimeMultiplier_);

    levels::LevelSettings copy = settings;
    copy.lastSelectedIntroCameraAnim = 0;
    // Copying the settings copies only the pointer to the map. Without a new map, the Set below
    // would write into the caller's level.
    copy.levelParameters =
        std::make_shared<ParameterMap>(settings.levelParameters ? *settings.levelParameters : ParameterMap());
    // For a target of 90.5 in Fun mode, scaled is 113.125 and this limit is 114. The target below
    // starts from the truncated 113: it stays 113, or becomes 170 with an extra-time multiplier of
    // 1.5. In Baby mode a target of 60 gives a limit of 240 here and a target of -240, which means
    // no limit.
    copy.levelParameters->Set(LevelSettingsParameters::DefaultTimeLimit, std::abs(std::ceil(scaled)));
    copy.targetTime = std::ceil((IsMoreTimeOwned() ? GetIAPTimeMultiplier() : 1) * std::trunc(scaled));
    return copy;
}

}  // namespace game
