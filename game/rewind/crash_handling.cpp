/*
 * Takes a crash through early refusals, then free second chances, then one offer menu, and ends
 * the game when nothing is granted; a time-out goes to the offers without the free chances. The
 * verdict leaves through ShouldGameEnd, either inside the asking call or later, when a rewind
 * finishes or the player chooses in a menu. isHandlingCrash_ covers those waits and turns further
 * crashes away, while endGameEvent_ and currentCrashContext_ keep what the late verdict is about.
 * crashBlocksCount decides which free chance comes next and starts over when a level is loaded.
 */
#include "game/rewind/crash_handling.h"

#include "game/foundation/settings/game_settings.h"
#include "game/foundation/startup/component_singleton.h"
#include "game/garage/store/store_manager.h"
#include "game/menus/stack/menu_manager.h"
#include "game/rewind/game_state_recorder.h"
#include "game/sdk_agents/quorix_util.h"
#include "game/sdk_agents/video_ad_request.h"
#include "game/session/config/game_config_data_manager.h"
#include "game/session/game_manager.h"
#include "game/session/messages/message_display_manager.h"
#include "game/session/messages/message_manager.h"
#include "platform/storage/stored_settings.h"

namespace game {

namespace {

/// Units above the middle of the screen: under the arrow below the time bar and over the car's roof. At half the
/// label's size a banner of two words keeps within 16 units of the middle, clear of the race standings on the left
/// and of the map's buttons on the right of a 4:3 screen.
constexpr float kMessageRaise = 12, kMessageScale = 0.5f;
constexpr float kMessageAnimation = 0.25f, kMessageHold = 2.5f;
constexpr std::string_view kUseAdPopupInterval = "UseAdPopupInterval";
constexpr std::string_view kUnlimitedChances = "iap_unlimited_chances", kMoreTime = "iap_more_time";

const LevelSettings& Chosen() { return GameSettings::Instance().levelSettings; }
GameDifficulty Difficulty() { return Chosen().GetGameDifficulty(); }

void PauseLevel(bool pause) {
    if (const Ref<GameManager> session = GameManager::Instance()) session->PauseLevel(pause);
}

float Now() { return Time::Now(); }

}  // namespace

Ref<CrashHandling> CrashHandling::Instance() { return SceneSingleton<CrashHandling>(); }

void CrashHandling::OnFirstFrame() {
    // Crashes and time-outs share the interval parameters but count in stored values of their own,
    // so a time-out does not use up the crash count. The intervals exist only from the first frame
    // on, which is why the offers test each optional before asking it.
    crashAdPopupInterval_.emplace(PrefNamesInt::CrashCountSinceAdPopup, RemoteParamName::CRASH_AD_POPUP_INTERVAL, 1);
    crashIAPPopupInterval_.emplace(PrefNamesInt::CrashCountSincePopup, RemoteParamName::GAME_PROTECTION_POPUP_INTERVAL,
                                   1);
    outOfTimeAdPopupInterval_.emplace(PrefNamesInt::OutOfTimeCountSinceAd, RemoteParamName::CRASH_AD_POPUP_INTERVAL, 1);
    outOfTimeIAPInterval_.emplace(PrefNamesInt::OutOfTimeCountSincePopup,
                                  RemoteParamName::GAME_PROTECTION_POPUP_INTERVAL, 1);
    if (const Ref<GameManager> session = GameManager::Instance()) {
        session->LevelLoaded.Subscribe(this, &CrashHandling::HandleLevelLoaded);
        session->GameRestart.Subscribe(this, &CrashHandling::HandleGameRestart);
        session->EndGameAnimationStarted.Subscribe(this, &CrashHandling::CancelProtection);
    }
}

void CrashHandling::OnDestroy() {
    if (const Ref<GameManager> session = GameManager::Instance()) {
        session->LevelLoaded.UnsubscribeAll(this);
        session->GameRestart.UnsubscribeAll(this);
        session->EndGameAnimationStarted.UnsubscribeAll(this);
    }
    if (const Ref<GameStateRecorder> recorder = GameStateRecorder::Instance())
        recorder->StateChanged.UnsubscribeAll(this);
    if (const Ref<MessageManager> messages = MessageManager::Instance()) {
        messages->CountdownFinished.UnsubscribeAll(this);
        messages->CountdownCanceled.UnsubscribeAll(this);
    }
}

void CrashHandling::HandleLevelLoaded() {
    // A subscription left by an unfinished rewind would take a later Recording state for the end
    // of that rewind and raise an answer nobody asked for.
    if (const Ref<GameStateRecorder> recorder = GameStateRecorder::Instance())
        recorder->StateChanged.UnsubscribeAll(this);
    crashBlocksCount = 0;
    invulStartTime = 0;
}

void CrashHandling::HandleGameRestart() {
    // Drops a delayed handling that has not run yet, which would otherwise judge the old crash in
    // the new run. ShouldGameEnd is not raised here; a caller still waiting for its answer learns
    // of the restart from CrashHandlingCanceled.
    StopAllRoutines();
    isHandlingCrash_ = false;
    CrashHandlingCanceled.Raise();
}

// ---- Entries

void CrashHandling::HandleCrash(CrashContext crashContext, float startHandlingDelay) {
    if (isHandlingCrash_) return Answer(CrashHandlingResult::CrashHandlingCanceled);
    // A cruel crash passes over the configuration and the sandbox, but not over the started-game
    // test or running protection.
    const bool cruel = crashContext == CrashContext::CruelCrash;
    if (!cruel && !GameConfigDataManager::Instance().config->endGameAtCrash) {
        return Answer(CrashHandlingResult::ContinueGame);
    }
    if (!cruel && Chosen().IsModeSandbox()) return Answer(CrashHandlingResult::ContinueGame);
    const Ref<GameManager> session = GameManager::Instance();
    if (!session || !session->IsGameStarted()) return Answer(CrashHandlingResult::ContinueGame);
    // Protection swallows a crash by answering ContinueGame. Leaving the level is the one context
    // it does not cover: the protection is cancelled and the crash handled as usual.
    if (CrashProtectionActive()) {
        if (crashContext != CrashContext::EndAreaCrash) return Answer(CrashHandlingResult::ContinueGame);
        CancelProtection();
    }
    currentCrashContext_ = crashContext;
    CrashHandlingStarted.Raise();
    if (startHandlingDelay <= 0) return HandlingStep();
    // Fixes the landing point at the impact, not at the end of the delay. For a crash at 42.0 s
    // with forcedTimeRewind at 0.2 the limit is 41.8, so a rewind starting one second later, at
    // 43.0, still jumps to just before the crash. The flag refuses other crashes during the wait.
    if (Recording()) {
        isHandlingCrash_ = true;
        const Ref<GameStateRecorder> recorder = GameStateRecorder::Instance();
        recorder->SetTimeEndLimit(session->ElapsedTime() - recorder->forcedTimeRewind);
    }
    CallAfter(
        startHandlingDelay,
        [this] {
            // Must be cleared before the step: OpenOfferMenu takes a set flag to mean that a
            // handling is already under way and would open nothing.
            isHandlingCrash_ = false;
            HandlingStep();
        },
        "DelayedHandling");
}

void CrashHandling::HandlingStep() {
    // The count goes up after the grant, because TryFreeSecondChances decides by the number
    // granted before this crash.
    if (TryFreeSecondChances()) {
        ++crashBlocksCount;
        return;
    }
    // Set before the offers, since EndGame and ContinueGame read it when the menu closes to tell a
    // crash from a time-out.
    endGameEvent_ = EndGameEvent::Crash;
    TryCrashOffers();
}

void CrashHandling::HandleContinue() {
    if (isHandlingCrash_) return;
    const TimeSettings& time = *GameConfigDataManager::Instance().config->timeSettings;
    // Running out of time can end the level only if the clock counts down and the configuration
    // makes that the end; with either one different, play simply continues.
    if (time.timeFlow != TimeFlow::Decrease || time.timeoutBehaviour != TimeoutBehaviour::EndGame) {
        return Answer(CrashHandlingResult::ContinueGame);
    }
    endGameEvent_ = EndGameEvent::OutOfTime;
    TryTimeoutOffers();
}

// ---- Second chances

bool CrashHandling::TryFreeSecondChances() {
    // Grants a chance without counting it; HandlingStep does that. Take Fun while recording,
    // outside a tournament and without unlimited chances. With the protection product defined, the
    // first crash gets a countdown (count 0), the second a rewind (count 1) and the third nothing
    // (count 2), so offers follow. Without the product, the first crash gets the rewind and the
    // second goes to the offers.
    const bool recording = Recording();
    const GameDifficulty difficulty = Difficulty();
    const bool baby = difficulty == GameDifficulty::Baby;
    const CrashContext context = currentCrashContext_;
    if (recording) {
        if (Chosen().GetGameplayType() == GameplayType::AsyncMultiplayerTournament ||
            (baby && context == CrashContext::EndAreaCrash)) {
            // No answer is raised here, unlike in the countdown and offer cases:
            // HandleRecorderStateChanged gives it once the rewind is over.
            StartTimeRewind();
            return true;
        }
        // Together with the end-area case above, this test and the next cover all four contexts,
        // so while recording Baby does not reach the product tests below.
        if (baby && context == CrashContext::RegularCrash) {
            StartCountdownWithProtection();
            Answer(CrashHandlingResult::ContinueGame);
            return true;
        }
        if (baby && (context == CrashContext::StuckCrash || context == CrashContext::CruelCrash)) {
            OfferRewind();
            Answer(CrashHandlingResult::ContinueGame);
            return true;
        }
        const bool defined = ProtectionProductDefined();
        const bool funOrKids = difficulty == GameDifficulty::Fun || difficulty == GameDifficulty::Kids;
        if ((funOrKids && crashBlocksCount == 0 && !defined) ||
            (difficulty == GameDifficulty::Fun && crashBlocksCount == 1 && defined) || Owned(kUnlimitedChances)) {
            StartTimeRewind();
            return true;
        }
    } else if (baby) {
        StartCountdownWithProtection();
        Answer(CrashHandlingResult::ContinueGame);
        return true;
    }
    // The countdown fallback holds with or without recording, but only for the first chance of a
    // level and only if the product is defined. Normal must also own it, while Fun and Kids get it
    // free.
    const bool protectedDifficulty = (difficulty == GameDifficulty::Normal && Owned(iapProtectionName)) ||
                                     difficulty == GameDifficulty::Fun || difficulty == GameDifficulty::Kids;
    if (crashBlocksCount == 0 && ProtectionProductDefined() && protectedDifficulty) {
        StartCountdownWithProtection();
        Answer(CrashHandlingResult::ContinueGame);
        return true;
    }
    return false;
}

void CrashHandling::StartTimeRewind() {
    ShowMessage("Rewind available!");
    isHandlingCrash_ = true;
    const Ref<GameStateRecorder> recorder = GameStateRecorder::Instance();
    // Subscribed before the rewind starts, so that the end of even a very short one is noticed.
    // The flag stays set until then.
    recorder->StateChanged.Subscribe(this, &CrashHandling::HandleRecorderStateChanged);
    recorder->StartRewind();
}

void CrashHandling::HandleRecorderStateChanged(RecorderState state) {
    Log::Info("==== RECORDER STATE CHANGED AND DETATCHED {}", EnumName(state));
    // The recorder passes through Rewinding, and through ForcingRewind for a forced jump, before
    // it returns to Recording. Only that last state means that the player has resumed, so the
    // subscription is kept until it comes.
    if (state != RecorderState::Recording) return;
    GameStateRecorder::Instance()->StateChanged.Unsubscribe(this, &CrashHandling::HandleRecorderStateChanged);
    if (const Ref<GameManager> session = GameManager::Instance()) {
        const GameState now = session->GetGameState();
        if (now == GameState::Playing || now == GameState::CheckingContinue) StartProtection();
    }
    isHandlingCrash_ = false;
    Answer(CrashHandlingResult::ContinueGame);
}

void CrashHandling::StartCountdownWithProtection() {
    const Ref<MessageManager> messages = MessageManager::Instance();
    if (!messages) return StartProtection();
    if (messages->CountDownRunning()) messages->StopCountDown();
    // Clears what an earlier countdown may have left, so that one ending is not handled twice.
    // Finishing and cancelling share a handler: protection starts either way.
    messages->CountdownFinished.UnsubscribeAll(this);
    messages->CountdownCanceled.UnsubscribeAll(this);
    messages->CountdownFinished.Subscribe(this, &CrashHandling::HandleCountdownEnded);
    messages->CountdownCanceled.Subscribe(this, &CrashHandling::HandleCountdownEnded);
    messages->PlayCountDown();
}

void CrashHandling::HandleCountdownEnded() {
    if (const Ref<MessageManager> messages = MessageManager::Instance()) {
        messages->CountdownFinished.Unsubscribe(this, &CrashHandling::HandleCountdownEnded);
        messages->CountdownCanceled.Unsubscribe(this, &CrashHandling::HandleCountdownEnded);
    }
    ShowMessage("Have another go!");
    // After an offer menu the level is still paused, because ContinueGame, unlike EndGame, does
    // not resume it. The end of the countdown does so here.
    if (const Ref<GameManager> session = GameManager::Instance(); session && session->IsPaused()) {
        session->PauseLevel(false);
    }
    StartProtection();
}

void CrashHandling::StartProtection() {
    // A duration of zero or less switches protection off altogether: no start is stored and no
    // event raised.
    if (invulnerabilityDuration <= 0) return;
    invulStartTime = Now();
    InvulnerabilityStarted.Raise(invulnerabilityDuration);
}

void CrashHandling::CancelProtection() {
    // Negated only once: a second cancel must not make a cancelled start positive, and so active, again.
    invulStartTime = -std::abs(invulStartTime);
    // Raised even if no protection was running, for instance when the end-of-game animation
    // starts, so listeners must accept it without a matching start.
    InvulnerabilityCanceled.Raise();
}

void CrashHandling::StopInvulnerability() { CancelProtection(); }

bool CrashHandling::CrashProtectionActive() const {
    // With a start of 100 and a duration of 6, protection holds until just before 106. A cancel
    // stores -100, which fails the first test at once.
    return invulStartTime > 0 && Now() - invulStartTime < invulnerabilityDuration;
}

void CrashHandling::OfferRewind() {
    ShowMessage("Want to rewind?");
    // Protects the player for as long as the offer stands, but without InvulnerabilityStarted, so
    // listeners to that event do not hear of it.
    invulStartTime = Now();
    GameStateRecorder::Instance()->SetRewindOnDemandActive(true);
    // A second offer must stop the first one's timer, or that timer would withdraw the new offer
    // too early.
    StopRoutine("RewindOffer");
    CallAfter(
        invulnerabilityDuration,
        [] {
            if (const Ref<GameStateRecorder> recorder = GameStateRecorder::Instance()) {
                recorder->SetRewindOnDemandActive(false);
            }
        },
        "RewindOffer");
}

// ---- Offers

void CrashHandling::TryCrashOffers() {
    // HandleCrash lets only a cruel crash come this far in the sandbox; it ends the game without
    // an offer and without the crash message.
    if (Chosen().IsModeSandbox()) return Answer(CrashHandlingResult::EndGame);
    const bool currencyOffers = !QuorixUtil::GetRemoteParamBool(RemoteParamName::DISABLE_CURRENCY_CRASH_POPUP);
    // The branches exclude each other: the first kind of offer at hand decides alone. If a video
    // is available but its interval refuses, the IAP menu is not tried and the game ends.
    if (currencyOffers && MenuExists(currencyMenuName) && HoldsContinueItem()) {
        if (OpenOfferMenu(currencyMenuName)) return;
    } else if (VideoAdRequest::IsVideoAdAvailable(VideoAdRequest::VideoAdVariant::CRASH) &&
               MenuExists(videosMenuName)) {
        if (crashAdPopupInterval_ && crashAdPopupInterval_->CanDoAction() && OpenOfferMenu(videosMenuName)) return;
    } else if (MenuExists(iapMenuName) && ProtectionOfferPossible() && crashIAPPopupInterval_ &&
               crashIAPPopupInterval_->CanDoAction()) {
        if (OpenOfferMenu(iapMenuName)) return;
    }
    Crash();
    Answer(CrashHandlingResult::EndGame);
}

void CrashHandling::TryTimeoutOffers() {
    // Same order as for crashes, currency before video before IAP, with menus and counters of its
    // own. Here the IAP offer depends on the difficulty and on the more-time product, not on
    // protection.
    const bool currencyOffers = !QuorixUtil::GetRemoteParamBool(RemoteParamName::DISABLE_CURRENCY_CRASH_POPUP);
    if (currencyOffers && MenuExists(continueCurrencyMenuName) && HoldsContinueItem()) {
        if (OpenOfferMenu(continueCurrencyMenuName)) return;
    } else if (VideoAdRequest::IsVideoAdAvailable(VideoAdRequest::VideoAdVariant::MORE_TIME) &&
               MenuExists(continueVideoAdMenuName)) {
        if (outOfTimeAdPopupInterval_ && outOfTimeAdPopupInterval_->CanDoAction() &&
            OpenOfferMenu(continueVideoAdMenuName)) {
            return;
        }
    } else if (MenuExists(continueIAPMenuName) && Difficulty() != GameDifficulty::Baby && !Owned(kMoreTime)) {
        Log::Info("CHECKING INTERVAL");
        if (outOfTimeIAPInterval_ && outOfTimeIAPInterval_->CanDoAction() && OpenOfferMenu(continueIAPMenuName)) return;
    }
    ShowMessage("Out of time!");
    Answer(CrashHandlingResult::EndGame);
}

bool CrashHandling::OpenOfferMenu(const std::string& name) {
    // True tells the caller that an answer is still to come, so it must not raise EndGame itself.
    if (isHandlingCrash_) return true;
    currentMenuName_ = name;
    isHandlingCrash_ = true;
    PauseLevel(true);
    MenuManager::Instance().OpenMenu(name, true);
    return true;
}

bool CrashHandling::MenuExists(const std::string& name) {
    return static_cast<bool>(MenuManager::Instance().GetMenu(name));
}

void CrashHandling::EndGame() {
    if (!isHandlingCrash_) return;
    // Remembers the choice made in the crash video menu across runs: 1 after ending, 0 after
    // continuing. Other menus leave the stored value alone.
    if (currentMenuName_ == videosMenuName) StoredSettings::SetInt(kUseAdPopupInterval, 1);
    isHandlingCrash_ = false;
    PauseLevel(false);
    if (endGameEvent_ == EndGameEvent::Crash) ShowMessage("Crash!");
    Answer(CrashHandlingResult::EndGame);
}

void CrashHandling::ContinueGame() {
    if (!isHandlingCrash_) return;
    if (currentMenuName_ == videosMenuName) StoredSettings::SetInt(kUseAdPopupInterval, 0);
    isHandlingCrash_ = false;
    // A time-out resumes with a countdown and leaves crashBlocksCount alone. After a crash the
    // free chances are asked again, since a purchase made in the menu can change what the player
    // owns; failing that, the accepted offer itself earns a rewind, or a countdown when nothing is
    // recorded.
    if (endGameEvent_ == EndGameEvent::OutOfTime) {
        StartCountdownWithProtection();
    } else if (!TryFreeSecondChances()) {
        if (Recording()) {
            StartTimeRewind();
        } else {
            StartCountdownWithProtection();
        }
        ++crashBlocksCount;
    }
    Answer(CrashHandlingResult::ContinueGame);
}

// ---- Conditions

bool CrashHandling::Recording() const { return GameStateRecorder::Instance() && GameStateRecorder::RecordingEnabled(); }

bool CrashHandling::ProtectionProductDefined() const {
    return !iapProtectionName.empty() && StoreManager::InappDefined(iapProtectionName);
}

bool CrashHandling::Owned(std::string_view product) {
    return StoreManager::Instance().ItemOrDependenciesPurchaseCheck(std::string(product));
}

bool CrashHandling::HoldsContinueItem() {
    return StoreManager::Instance().GetGameItemCount(GameItemID::continue_level) > 0;
}

bool CrashHandling::ProtectionOfferPossible() const {
    const GameDifficulty difficulty = Difficulty();
    // Two products can be on offer. A Normal player who already owns the protection fails this
    // test, but still gets the offer while recording as long as unlimited chances are not owned.
    if (difficulty == GameDifficulty::Normal && ProtectionProductDefined() && !Owned(iapProtectionName)) return true;
    if (difficulty != GameDifficulty::Baby && Recording()) return !Owned(kUnlimitedChances);
    return false;
}

bool CrashHandling::WeHaveCrashProtection() const {
    // Repeats the difficulty, count and product tests of the rewind branch in TryFreeSecondChances
    // without granting anything; change the two together.
    if (!Recording()) return false;
    if (Difficulty() == GameDifficulty::Baby || Owned(kUnlimitedChances)) return true;
    const GameDifficulty difficulty = Difficulty();
    const bool defined = ProtectionProductDefined();
    return ((difficulty == GameDifficulty::Fun || difficulty == GameDifficulty::Kids) && crashBlocksCount == 0 &&
            !defined) ||
           (difficulty == GameDifficulty::Fun && crashBlocksCount == 1 && defined);
}

bool CrashHandling::UseAdPopupInterval() const { return StoredSettings::GetInt(kUseAdPopupInterval) != 0; }

void CrashHandling::ShowMessage(std::string_view text) {
    const Ref<MessageDisplayManager> messages = MessageDisplayManager::Instance();
    if (!messages) return;
    // All stand in one place, where the newest replaces the one before rather than being refused by it.
    if (static_cast<float>(Time::RealNowExact() - lastMessageShown_) < 2 * kMessageAnimation + kMessageHold) {
        messages->StopMessageDisplay(lastMessageId_);
    }
    MessageStyle style = MessageStyle::Warning();
    style.scale = kMessageScale;
    const Vector3 position = messages->DefaultPosition() + Vector3(0, kMessageRaise, 0);
    lastMessageId_ = messages->DisplayMessage(text, style, position, kMessageAnimation, kMessageHold);
    lastMessageShown_ = Time::RealNowExact();
}

REGISTER_ENUM(CrashContext, RegularCrash, StuckCrash, EndAreaCrash, CruelCrash);
REGISTER_ENUM(EndGameEvent, Crash, OutOfTime);
REGISTER(CrashHandling, Component) {
    FIELDS(invulnerabilityDuration, videosMenuName, iapMenuName, currencyMenuName, continueVideoAdMenuName,
           continueIAPMenuName, continueCurrencyMenuName, iapProtectionName);
    METHODS(EndGame, ContinueGame);
    FIELDS(invulStartTime, crashBlocksCount);
    type.Probe("IsHandlingCrash", &CrashHandling::IsHandlingCrash)
        .Probe("CrashProtectionActive", &CrashHandling::CrashProtectionActive);
}

}  // namespace game
