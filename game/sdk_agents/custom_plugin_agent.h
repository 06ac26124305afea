#pragma once

#include "platform/engine.h"

namespace game {

class MenuWindow;

/// Paces the interstitials that the ad policy does not place itself (after failed levels and on returns to the map),
/// offers the rating window after chosen finished levels, launches the first level straight away on the very first
/// start, and counts sessions. Its counters live for the whole installation.
class CustomPluginAgent : public Referable {
public:
    int finishSuccessCount = 0;
    int finishFaiCount = 0;
    int finishFailAd = 1;    ///< Failures between two interstitials.
    int finishFailNoAd = 5;  ///< Failures before the first one.
    int mapInterstitialCount = 0;
    int mapInterstitialAd = 1;
    int mapInterstitialNoAd = 5;

    static CustomPluginAgent& Instance();
    static void Init();

    /// Runs the first-start launch unless it has run in this installation.
    static void TryImmediateLaunch();
    /// A return to the level map: counts it and may show an interstitial.
    static void TryShowingMapContentStatic() { Instance().TryShowingMapContent(); }
    void ShowCrossPromo();
    /// Runs `action` once per installation for each listed level, when that level is the one being played.
    void ExecuteActionOnLevels(const std::string& remoteKey, std::string_view prefName,
                               const std::function<void()>& action);

    /// Sessions counted so far.
    static int StartsCount();
    static void SetStartsCount(int count);
    static bool WasDirectLaunchExecuted();
    static void SetWasDirectLaunchExecuted(bool executed);

    /// After `count` occasions, of which the first `skip` never show one and then one in every `step` does.
    static bool IntervalRuleHolds(int count, int skip, int step);

private:
    void TryShowingMapContent();
    void TryShowingEndScreenContent();
    void ShowRatePopup();
    void LoadFirstLevelImmediate();
    void CheckStartsCount();
    void HandleMenuOpened(MenuWindow& window);
    void HandleMakePause();

    Routine EndScreenContentAtEndOfFrame();
    Routine LoadFirstLevelRoutine();

    bool initialized_ = false;
};

}  // namespace game
