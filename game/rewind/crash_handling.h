#pragma once

#include <optional>

#include "game/garage/economy/interval_action.h"
#include "game/rewind/crash_context.h"
#include "platform/engine.h"

namespace game {

enum class RecorderState;

/// What the handling in progress is about.
enum class EndGameEvent { Crash, OutOfTime };

/// Decides after a crash or a time-out whether the level ends or play goes on, and which second chance the player
/// gets: a time rewind, a rewind offer, a 3-2-1 countdown under protection, or an offer menu that continues for a
/// continue item, a video or a product.
class CrashHandling : public Component {
public:
    float invulnerabilityDuration = 6;  ///< Seconds of protection, and of a rewind offer.
    float invulStartTime = 0;           ///< Game clock when protection began; 0 never; negative: cancelled.
    std::string videosMenuName = "CrashVideoAdMenu";
    std::string iapMenuName = "CrashIAPMenu";
    std::string currencyMenuName = "CrashCurrencyMenu";
    std::string continueVideoAdMenuName = "ContinueVideoAdMenu";
    std::string continueIAPMenuName = "ContinueIAPMenu";
    std::string continueCurrencyMenuName = "ContinueCurrencyMenu";
    std::string iapProtectionName = "iap_game_over_protection";
    int crashBlocksCount = 0;  ///< Second chances granted since the level was loaded.

    /// The answer, which may come inside the call that asks. Subscribe before asking.
    Event<CrashHandlingResult> ShouldGameEnd;
    Event<float> InvulnerabilityStarted;  ///< With its length in seconds.
    Event<> InvulnerabilityCanceled;
    Event<> CrashHandlingStarted;
    Event<> CrashHandlingCanceled;

    /// Absent outside the game scene.
    static Ref<CrashHandling> Instance();

    /// The delay is in seconds of game time.
    void HandleCrash(CrashContext crashContext, float startHandlingDelay = 0);
    /// For a time-out. While a crash is being handled, the answer to that one serves.
    void HandleContinue();
    /// The player's choice in an offer menu; both do nothing unless a crash is being handled.
    void EndGame();
    void ContinueGame();
    void StopInvulnerability();
    bool CrashProtectionActive() const;
    bool WeHaveCrashProtection() const;
    bool UseAdPopupInterval() const;
    void Crash() { ShowMessage("Crash!"); }

    bool IsHandlingCrash() const { return isHandlingCrash_; }
    CrashContext CurrentCrashContext() const { return currentCrashContext_; }
    const std::string& CurrentMenuName() const { return currentMenuName_; }

private:
    void OnFirstFrame() override;
    void OnDestroy() override;

    void HandleLevelLoaded();
    void HandleGameRestart();
    void Answer(CrashHandlingResult result) { ShouldGameEnd.Raise(result); }
    void HandlingStep();
    /// Whether a free second chance was granted.
    bool TryFreeSecondChances();
    void TryCrashOffers();
    void TryTimeoutOffers();
    bool OpenOfferMenu(const std::string& name);
    static bool MenuExists(const std::string& name);

    void StartTimeRewind();
    void HandleRecorderStateChanged(RecorderState state);
    void StartCountdownWithProtection();
    void HandleCountdownEnded();
    void StartProtection();
    void CancelProtection();
    void OfferRewind();
    void ShowMessage(std::string_view text);

    bool Recording() const;
    bool ProtectionProductDefined() const;
    static bool Owned(std::string_view product);
    static bool HoldsContinueItem();
    bool ProtectionOfferPossible() const;

    bool isHandlingCrash_ = false;
    int lastMessageId_ = -1;        ///< As the message display answered it; -1 for none.
    double lastMessageShown_ = -1;  ///< Real seconds; its label may be another's after it has ended.
    CrashContext currentCrashContext_ = CrashContext::RegularCrash;
    EndGameEvent endGameEvent_ = EndGameEvent::Crash;
    std::string currentMenuName_;
    std::optional<IntervalAction> crashAdPopupInterval_, crashIAPPopupInterval_, outOfTimeAdPopupInterval_,
        outOfTimeIAPInterval_;
};

}  // namespace game
