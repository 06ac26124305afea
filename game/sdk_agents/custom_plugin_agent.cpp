/*
 * Reacts to opened windows, returns from the background and pause events to decide when a
 * full-screen ad, the rating window or a new session is due. Init ties the single instance to
 * those events and loads the remote intervals and stored counters, so it has to run before the
 * handlers can do anything. Each counter lives in a field and is written to the stored settings as
 * soon as it grows, and IntervalRuleHolds turns a count into a yes or no. The first-start launch
 * is separate: it is guarded by a stored mark and runs as a routine that picks a level and loads
 * the game scene.
 */
#include "game/sdk_agents/custom_plugin_agent.h"

#include "game/foundation/scenes/kalder_scene_manager.h"
#include "game/foundation/settings/game_settings.h"
#include "game/foundation/settings/pref_names.h"
#include "game/foundation/startup/routine_host.h"
#include "game/garage/config/garage_config.h"
#include "game/goals/scores/level_score_data_manager.h"
#include "game/menus/stack/menu_manager.h"
#include "game/sdk_agents/ad_manager.h"
#include "game/sdk_agents/quorix_util.h"
#include "game/session/config/game_config_data_manager.h"
#include "game/session/game_manager.h"
#include "game/session/levels/level_data_manager.h"
#include "game/ui/touch/drag_observer.h"
#include "platform/storage/stored_settings.h"
#include "sdk/facade/quorix.h"

namespace game {
namespace {

// These three are keys in the stored settings. Changing one makes its counter start again from 0
// on existing installations.
constexpr std::string_view kFinishSuccessKey = "Finish_Success";
constexpr std::string_view kFinishFailKey = "Finish_Fail";
constexpr std::string_view kMapInterstitialKey = "MapInterstitialCount";
constexpr std::string_view kEndScreenWindow = "EndScreen";
constexpr std::string_view kMapWindow = "Map";
constexpr std::string_view kLoadingWindow = "Loading";
constexpr std::string_view kRateWindow = "RatePopup";
constexpr double kHoursPerSession = 8;

// The enumerator's own name is the storage key, so renaming an enumerator loses the value saved
// under the old name.
std::string Key(PrefNamesInt name) { return std::string(EnumName(name)); }

void RequestInterstitial(AdManager::FullScreenVariant variant) {
    AdManager::ShowCachedFullScreenAdWithVariant(std::string(EnumName(variant)));
}

}  // namespace

CustomPluginAgent& CustomPluginAgent::Instance() {
    static RunLocal<CustomPluginAgent> instance;
    return *instance;
}

void CustomPluginAgent::Init() {
    CustomPluginAgent& self = Instance();
    // The flag is set and tested in one step, so a second call returns before it could subscribe
    // the handlers twice.
    if (std::exchange(self.initialized_, true)) return;
    sdk::Quorix::QuorixMakePauseEvent->Subscribe(&self, &CustomPluginAgent::HandleMakePause);
    sdk::Quorix::BackFromBackgroundEvent->Subscribe(&self, &CustomPluginAgent::CheckStartsCount);
    // The intervals are read only here. A configuration that arrives later does not change these
    // four fields.
    self.finishFailAd = QuorixUtil::GetRemoteParameterInt(RemoteParamName::FINISH_FAIL_AdInterval, 1);
    self.finishFailNoAd = QuorixUtil::GetRemoteParameterInt(RemoteParamName::FINISH_FAIL_NoAd, 5);
    self.mapInterstitialAd = QuorixUtil::GetRemoteParameterInt(RemoteParamName::INTERSTITIAL_MAP_ADINTERVAL, 1);
    self.mapInterstitialNoAd = QuorixUtil::GetRemoteParameterInt(RemoteParamName::INTERSTITIAL_MAP_NOAD, 5);
    MenuManager::Instance().MenuOpened.Subscribe(&self, &CustomPluginAgent::HandleMenuOpened);
    self.finishSuccessCount = StoredSettings::GetInt(kFinishSuccessKey, 0);
    self.finishFaiCount = StoredSettings::GetInt(kFinishFailKey, 0);
    self.mapInterstitialCount = StoredSettings::GetInt(kMapInterstitialKey, 0);
}

bool CustomPluginAgent::IntervalRuleHolds(int count, int skip, int step) {
    // With skip 5 and step 3 the rule holds at counts 6, 9 and 12: at 9, (9 - 5 - 1) % 3 is 0.
    // With step 1 it holds at every count from 6 on. A step below 1 turns the rule off and is
    // tested before the remainder, which would otherwise divide by zero.
    return count > skip && step >= 1 && (count - skip - 1) % step == 0;
}

int CustomPluginAgent::StartsCount() { return StoredSettings::GetInt(Key(PrefNamesInt::RunsCount), 0); }
void CustomPluginAgent::SetStartsCount(int count) { StoredSettings::SetInt(Key(PrefNamesInt::RunsCount), count); }

bool CustomPluginAgent::WasDirectLaunchExecuted() {
    return StoredSettings::GetInt(Key(PrefNamesInt::WasMenuSkipped), 0) != 0;
}

void CustomPluginAgent::SetWasDirectLaunchExecuted(bool executed) {
    StoredSettings::SetInt(Key(PrefNamesInt::WasMenuSkipped), executed ? 1 : 0);
}

// ---- Interstitials

void CustomPluginAgent::HandleMenuOpened(MenuWindow& window) {
    // The map window counts as a return only in the garage scene; opened in another scene it
    // leaves the counter alone.
    if (window.Name() == kMapWindow && KalderSceneManager::CurrentSceneEquals(KalderSceneManager::GarageSceneName()))
        TryShowingMapContent();
    if (window.Name() == kEndScreenWindow && MenuManager::Instance().WindowsInCycle() == 0)
        RoutineHost::HostRoutine(EndScreenContentAtEndOfFrame());
}

void CustomPluginAgent::TryShowingMapContent() {
    // The count goes up and is stored whether or not an ad follows, since the rule needs the
    // number of all returns.
    ++mapInterstitialCount;
    StoredSettings::SetInt(kMapInterstitialKey, mapInterstitialCount);
    if (IntervalRuleHolds(mapInterstitialCount, mapInterstitialNoAd, mapInterstitialAd))
        RequestInterstitial(AdManager::FullScreenVariant::BACK_TO_MAINMENU);
}

Routine CustomPluginAgent::EndScreenContentAtEndOfFrame() {
    // The end screen's handling waits for the end of the frame in which the window opened, so the
    // game result is read then and not inside the menu event.
    co_await EndOfFrame();
    TryShowingEndScreenContent();
}

void CustomPluginAgent::TryShowingEndScreenContent() {
    const Ref<GameManager> session = GameManager::Instance();
    // When ads are not allowed or no session exists, neither finish counter moves and no rating
    // window is offered.
    if (!AdManager::ShowAdsCheck() || !session) return;
    if (session->GetGameResult() == GameResult::Finished) {
        ++finishSuccessCount;
        StoredSettings::SetInt(kFinishSuccessKey, finishSuccessCount);
        // A finished level never leads to an interstitial here. The success count grows even after
        // the app has been rated; only the offer stops.
        if (StoredSettings::GetInt(Key(PrefNamesInt::WasAppRated), 0) == 0) ShowRatePopup();
        return;
    }
    ++finishFaiCount;
    StoredSettings::SetInt(kFinishFailKey, finishFaiCount);
    if (IntervalRuleHolds(finishFaiCount, finishFailNoAd, finishFailAd))
        RequestInterstitial(AdManager::FullScreenVariant::DEFAULT);
}

void CustomPluginAgent::ShowRatePopup() {
    const std::optional<std::vector<int>> levels = QuorixUtil::GetRemoteParamIntArray("SUCCESS_LEVELS_RATE_POPUP");
    // The list holds totals of finished levels, not level numbers, and the match is exact: with 3
    // and 10 listed, the window opens at the third and the tenth success. A missing list means it
    // never opens.
    if (!levels || std::find(levels->begin(), levels->end(), finishSuccessCount) == levels->end()) return;
    MenuManager::Instance().OpenMenu(kRateWindow, true);
}

void CustomPluginAgent::ShowCrossPromo() { RequestInterstitial(AdManager::FullScreenVariant::CROSS_PROMO); }

void CustomPluginAgent::ExecuteActionOnLevels(const std::string& remoteKey, std::string_view prefName,
                                              const std::function<void()>& action) {
    if (!action) return;
    const std::optional<std::vector<int>> levels = QuorixUtil::GetRemoteParamIntArray(remoteKey);
    if (!levels) return;
    const Ref<GameManager> session = GameManager::Instance();
    for (const int level : *levels) {
        // The mark is kept per prefix, game mode and level, so the same level number in another
        // mode has its own single run.
        const std::string key =
            fmt::format("{}{}{}", prefName, EnumName(GameSettings::Instance().levelSettings.GetGameMode()), level);
        // Listed levels count from 1 while LevelIndex counts from 0: index 4 matches a listed 5. A
        // level listed twice still runs the action once, because the second pass finds the mark.
        if (StoredSettings::GetInt(key, 0) != 0 || !session || session->LevelIndex() + 1 != level) continue;
        // The mark is stored before the action runs, so an action that throws or comes back here
        // does not run again for this level.
        StoredSettings::SetInt(key, 1);
        action();
    }
}

// ---- First start

void CustomPluginAgent::TryImmediateLaunch() {
    if (!WasDirectLaunchExecuted()) Instance().LoadFirstLevelImmediate();
}

void CustomPluginAgent::LoadFirstLevelImmediate() {
    // A missing remote value counts as true, so the launch happens unless the configuration turns
    // it off.
    if (QuorixUtil::GetRemoteParamBool(RemoteParamName::FIRST_START_MENUS_SKIP, true))
        RoutineHost::HostRoutine(LoadFirstLevelRoutine());
    // Set even when the switch is off or the routine later finds no level, so the decision is made
    // once per installation.
    SetWasDirectLaunchExecuted(true);
}

Routine CustomPluginAgent::LoadFirstLevelRoutine() {
    MenuManager::Instance().OpenMenu(kLoadingWindow, false);
    // Gives the loading window a frame before the lookups and the scene load below.
    co_await EndOfFrame();

    LevelSettings& choice = GameSettings::Instance().levelSettings;
    const GameMode mode = choice.GetGameMode();
    const VehicleType vehicle = GarageConfigDataManager::Instance().Config().CurrentVehicleType();
    const ScoreList scores = LevelScoreDataManager::Instance().LoadModeScores(mode, GameDifficulty::Normal, vehicle);
    const std::vector<std::string>& levels = LevelDataManager::Instance().GetLevelList(mode);
    const std::shared_ptr<GameModeConfig> config = GameConfigDataManager::Instance().LoadGameModeConfig(mode);

    std::optional<std::string> found;
    // Levels and scores are matched by index, so the shorter list sets the limit. A null config
    // keeps the loop from running at all and ends in the branch for nothing found.
    for (size_t i = 0; i < levels.size() && i < scores.size() && config && !found; ++i) {
        if (!config->levelsConfig.contains(levels[i]) || scores[i]->levelState == LevelState::Locked) continue;
        // The first unlocked level made for the current vehicle wins, and the found test in the
        // loop header ends the search.
        if (config->TryGetVehicleType(levels[i]) == vehicle) found = levels[i];
    }
    if (!found) {
        // Nothing to launch: the player stays in the menu.
        MenuManager::Instance().CloseMenu(kLoadingWindow, false);
        co_return;
    }
    // The choice has to be complete before the scene load is requested.
    choice.SetLevelName(*found);
    choice.SetGameDifficulty(GameDifficulty::Normal);
    choice.SetGameplayType(GameplayType::SinglePlayer);
    AdManager::HideBanner();
    KalderSceneManager::LoadSceneStatic(KalderSceneManager::GameSceneName());
    co_await EndOfFrame();
}

// ---- Sessions and pauses

void CustomPluginAgent::CheckStartsCount() {
    DateTime& lastActive = GameSettings::Instance().lastActive;
    const DateTime now = Calendar::Now();
    // The time is measured from the last counted session, because a shorter gap returns without
    // moving lastActive. With a session counted at 0:00, a return at 5:00 changes nothing and one
    // at 9:00 counts, 9 hours being past the limit of 8.
    if ((now - lastActive).TotalHours() < kHoursPerSession) return;
    SetStartsCount(StartsCount() + 1);
    lastActive = now;
}

void CustomPluginAgent::HandleMakePause() {
    // The observer may not exist in the current scene, so it is fetched at each pause and tested
    // first.
    if (const Ref<DragObserver> touches = DragObserver::Instance()) touches->EndAllTouches();
}

}  // namespace game
