/*
 * Opens the share panel, the store and the social pages, and pays coins once for a like, a follow
 * or a rating. For a page, a routine opens the link and notes the time, and the pause handler
 * judges on return whether the stay was long enough. Both routines share leftApp and
 * waitForLikeFollowTime, so only the latest opening is timed. Init must have run for returns and
 * ratings to be noticed.
 */
#include "game/sdk_agents/social_agent.h"

#include "game/foundation/settings/pref_names.h"
#include "game/foundation/settings/settings_asset.h"
#include "game/foundation/startup/routine_host.h"
#include "game/garage/store/money.h"
#include "game/garage/store/store_manager.h"
#include "game/sdk_agents/quorix_util.h"
#include "game/sdk_agents/remote_prefs_agent.h"
#include "game/session/messages/message_style.h"
#include "game/ui/touch/drag_observer.h"
#include "platform/render/camera.h"
#include "platform/services/device.h"
#include "sdk/facade/quorix.h"

namespace game {
namespace {

/// The game's accounts on the social sites.
struct SocialSettings : SettingsAsset {
    std::string twitterAccountId;
    std::string twitterScreenName;
    std::string facebookPageId;
    std::string facebookPageUrl;
};

int StoredFlag(PrefNamesInt key) { return RemotePrefsAgent::GetInt(PrefKey(key)); }

}  // namespace

SocialAgent& SocialAgent::Instance() {
    static RunLocal<SocialAgent> instance;
    static RunLocal<bool> loaded;
    // The flag is set before loading, so the settings are tried once; if they are missing, the
    // page links stay empty.
    if (!std::exchange(*loaded, true)) {
        SocialAgent& agent = *instance;
        if (const auto settings = SettingsAsset::LoadSettingsResource<SocialSettings>("SocialSettings", "SdkAgents/")) {
            agent.twitterAppUrl = "twitter://user?id=" + settings->twitterAccountId;
            agent.twitterPageUrl = "https://twitter.com/intent/follow?screen_name=" + settings->twitterScreenName;
            agent.facebookAppId = settings->facebookPageId;
            agent.facebookPageUrl = settings->facebookPageUrl;
        }
    }
    return *instance;
}

void SocialAgent::Init() {
    SocialAgent& agent = Instance();
    // A repeated call returns here; a second subscription would handle each pause and rating
    // twice.
    if (std::exchange(agent.initialized_, true)) return;
    RoutineHost::ApplicationPause->Subscribe(&agent, &SocialAgent::HandleApplicationPause);
    sdk::Quorix::RateThisAppSuccessEvent->Subscribe(&agent, &SocialAgent::RateThisAppSuccess);
}

void SocialAgent::OpenSharePanel(Vector3 buttonPosition) {
    const std::string appId = sdk::Quorix::GetLocalParameter("appId");
    sdk::StringList items{std::string(MiscTexts::socialShareMessage)};
    // Without an app id there is no store link to build, so the message is shared alone.
    if (!appId.empty()) items.push_back(Instance().appstoreURL + appId);
    const std::string title(MiscTexts::socialMailTitle);
    const Ref<DragObserver> observer = DragObserver::Instance();
    if (const Ref<Camera> camera = observer ? observer->Cam() : nullptr) {
        const Vector3 point = camera->WorldToScreenPoint(buttonPosition);
        sdk::Quorix::OpenSharePanel(items, title, Vector2(point.x, point.y));
    } else {
        sdk::Quorix::OpenSharePanel(items, title);
    }
    OpeningSharePanel->Raise();
}

void SocialAgent::RateThisApp() {
    sdk::Quorix::DisplayAppInStore(sdk::Quorix::GetLocalParameter("appId"));
    OpeningRateThisApp->Raise();
}

void SocialAgent::LikeFacebook() {
    SocialAgent& agent = Instance();
    agent.openFacebook.Stop();
    agent.openFacebook = RoutineHost::HostRoutine(agent.OpenFacebook());
}

void SocialAgent::FollowTwitter() {
    SocialAgent& agent = Instance();
    agent.openTwitter.Stop();
    agent.openTwitter = RoutineHost::HostRoutine(agent.OpenTwitter());
}

// These flags are set when the reward is paid, so a like or follow that earned nothing still reads
// as false.
bool SocialAgent::IsFacebookLiked() { return StoredFlag(PrefNamesInt::IsFacebookLiked) != 0; }
bool SocialAgent::IsTwitterFollowed() { return StoredFlag(PrefNamesInt::IsTwitterFollowed) != 0; }

bool SocialAgent::IsFacebookBribeEnabled() {
    // The default of 0 means no reward is offered unless the remote configuration sets one.
    return QuorixUtil::GetRemoteParameterInt(RemoteParamName::REWARD_FACEBOOK, 0) > 0;
}

bool SocialAgent::IsTwitterBribeEnabled() {
    return QuorixUtil::GetRemoteParameterInt(RemoteParamName::REWARD_TWITTER, 0) > 0;
}

// By default the web page opens directly and the routine ends. With the remote switch off, the app
// link is tried first and the web page follows if the game is still in front.
Routine SocialAgent::OpenFacebook() {
    if (QuorixUtil::GetRemoteParamBool("QX_FB_LIKE_SAFARI", true)) {
        waitForLike = true;
        waitForLikeFollowTime = Time::RealNowExact();
        Device::OpenUrl(facebookPageUrl + "?ref=0");
        co_return;
    }
    // Cleared before the link opens, or an earlier trip to the background would pass for this one.
    leftApp = false;
    waitForLike = true;
    waitForLikeFollowTime = Time::RealNowExact();
    Device::OpenUrl(fmt::format("fb://page/{0}", facebookAppId));
    co_await RealSeconds(kAppLinkSeconds);
    if (std::exchange(leftApp, false)) co_return;
    // No app took the link: the game is still in front, so the web page opens instead.
    waitForLike = true;
    // The stay is timed again from the web page: with the link opened at 100.0 and the page at
    // 100.5, the player must return after 105.5.
    waitForLikeFollowTime = Time::RealNowExact();
    Device::OpenUrl(facebookPageUrl);
}

Routine SocialAgent::OpenTwitter() {
    waitForFollow = true;
    leftApp = false;
    waitForLikeFollowTime = Time::RealNowExact();
    Device::OpenUrl(twitterAppUrl);
    co_await RealSeconds(kAppLinkSeconds);
    if (std::exchange(leftApp, false)) co_return;
    waitForFollow = true;
    waitForLikeFollowTime = Time::RealNowExact();
    Device::OpenUrl(twitterPageUrl);
}

void SocialAgent::StopRoutines() {
    openFacebook.Stop();
    openTwitter.Stop();
}

// Leaving the game also stops the routines, which cancels the web page that would otherwise follow
// an app link that worked.
void SocialAgent::HandleApplicationPause(bool paused) {
    if (paused) leftApp = true;
    if (!paused && (waitForLike || waitForFollow)) {
        leftApp = true;
        // The limit is exclusive: for a page opened at 100, a return at 105.0 earns nothing and
        // one at 105.1 counts.
        if (Time::RealNowExact() > waitForLikeFollowTime + kRewardAwaySeconds) {
            // One return pays for one page; if both are awaited, the like goes first.
            if (waitForLike) {
                Like();
            } else {
                Follow();
            }
        }
        // Cleared even after too short a stay, so the player has to open the page again for
        // another try.
        waitForLike = waitForFollow = false;
    }
    StopRoutines();
}

// The done flag is written only after the coins are added. Being offline or having no amount
// configured returns before that, so the reward can still be earned later.
bool SocialAgent::GiveReward(std::string_view rewardKey, std::string_view doneKey) {
    if (RemotePrefsAgent::GetInt(doneKey) != 0 || !Device::IsOnline()) return false;
    const int amount = QuorixUtil::GetRemoteParameterInt(std::string(rewardKey), 0);
    if (amount < 1) return false;
    StoreManager& store = StoreManager::Instance();
    store.SetCurrencyCount(AddMoney(store.CurrencyCount(), amount));
    RemotePrefsAgent::SetInt(doneKey, 1);
    return true;
}

void SocialAgent::Like() {
    // The event is raised only when coins were paid, so a repeated like stays silent.
    if (GiveReward(EnumName(RemoteParamName::REWARD_FACEBOOK), PrefKey(PrefNamesInt::IsFacebookLiked)))
        FacebookLiked->Raise();
}

void SocialAgent::Follow() {
    if (GiveReward(EnumName(RemoteParamName::REWARD_TWITTER), PrefKey(PrefNamesInt::IsTwitterFollowed)))
        TwitterFollowed->Raise();
}

// The result is dropped, as no event announces a rating reward.
void SocialAgent::RateThisAppSuccess() {
    GiveReward(EnumName(RemoteParamName::REWARD_RATE_ME), PrefKey(PrefNamesInt::RateMeCompleted));
}

REGISTER(SocialSettings, SettingsAsset) {
    FIELDS(twitterAccountId, twitterScreenName, facebookPageId, facebookPageUrl);
}

}  // namespace game
