// The SDK's main services in the order that an app meets them. docs/sdk.md walks through this file.

#include "examples/sdk_quickstart/quickstart.h"

#include "platform/core/text.h"
#include "platform/scene/time.h"
#include "sdk/consent_analytics/consent_manager.h"
#include "sdk/foundation/qx_providers_manager.h"

namespace quickstart {
namespace {

/// Real seconds that a step waits for the SDK's answer before it counts as failed.
constexpr float kPatience = 30;

}  // namespace

void Quickstart::OnCreate() {
    // Subscribe first: the ready event is raised once, and whoever subscribes later must ask IsQuorixReady().
    Quorix::QuorixIsReadyEvent->Subscribe(this, &Quickstart::HandleReady);
    SubscribeToAds();
    Quorix::StartQuorix();
}

void Quickstart::SubscribeToAds() {
    Quorix::InterstitialAvailableEvent->Subscribe(this, [this](const std::string& provider) { cachedBy_ = provider; });
    Quorix::InterstitialDisplayedEvent->Subscribe(this,
                                                  [this](const std::string& provider) { displayedBy_ = provider; });
    Quorix::EndOfAdEvent->Subscribe(this, [this] { adEnded_ = true; });
    Quorix::AdFailEvent->Subscribe(this, [this] { adFailed_ = true; });

    Quorix::VideoWatchedWithSuccessEvent->Subscribe(this, [this](int points) { videoPoints_ = points; });
    Quorix::VideoWatchingCancelledEvent->Subscribe(this, [this] { videoCancelled_ = true; });
    Quorix::FailWhileWathchingVideoEvent->Subscribe(this, [this] { videoFailed_ = true; });
}

void Quickstart::HandleReady() {
    // Without a server the remote configuration is read from the copy that ships in the app.
    const std::string& server = Engine::Options().server;
    if (!Quorix::IsConfigDownloaded()) {
        Report(false, "Ready, but the remote configuration could not be read: an earlier run's copy stands, if any");
    } else {
        Report(true, server.empty() ? "Ready, configured by the copy in the app" : "Ready, configured by " + server);
    }
    StartRoutine(Walk());
}

Routine Quickstart::Walk() {
    co_await LearnConsent();
    co_await ShowInterstitial();
    co_await ShowRewardedVideo();
    LogAnalytics();
    ReadRemoteValues();
    co_await LetEveryNetworkStart();
    step_.clear();
    Engine::RequestQuit();
}

void Quickstart::Report(bool ok, const std::string& line) {
    fmt::print("{} {}\n", ok ? "-" : "!", line);
    if (!ok) problems_.push_back(line);
}

Routine Quickstart::LearnConsent() {
    step_ = "the player's consent";
    // The SDK asks by itself at the first start, in the EU only; elsewhere every answer is yes.
    const Ref<ConsentManager> consents = ConsentManager::Instance();
    while (!consents->ConsentsReady()) co_await NextFrame();
    analyticsAllowed_ = consents->HasConsent(ConsentType::analytics);
    adsAllowed_ = consents->HasConsent(ConsentType::advertisements);
    answeredAt_ = Time::RealNow();
    Report(true, fmt::format("Consent: analytics {}, ads {}", analyticsAllowed_ ? "allowed" : "refused",
                             adsAllowed_ ? "allowed" : "refused"));
}

Routine Quickstart::ShowInterstitial() {
    step_ = "an interstitial";
    // Cache first: asked while its networks are still loading, a sequence falls through to its "Empty" entry, which
    // ends with EndOfAdEvent and nothing shown, and then the delay between ads refuses the next one. The networks
    // start a moment after the consent is known, so ask each second until one of them has an ad.
    for (const float until = Time::RealNow() + kPatience; cachedBy_.empty() && Time::RealNow() < until;) {
        Quorix::CacheAdWithVariant("STANDARD");
        co_await RealSeconds(1);
    }
    if (cachedBy_.empty()) co_return Report(false, "No interstitial was cached");

    Quorix::ShowCachedAdWithVariant("STANDARD");
    while (!adEnded_ && !adFailed_) co_await NextFrame();
    Report(adEnded_ && !displayedBy_.empty(),
           adEnded_ ? fmt::format("Interstitial shown by {}", displayedBy_) : "The interstitial failed");

    // The next one within the server's DELAY_BETWEEN_ADS seconds is refused.
    adEnded_ = adFailed_ = false;
    Quorix::ShowAdIfPossible();
    while (!adEnded_ && !adFailed_) co_await NextFrame();
    Report(adFailed_, "A second interstitial at once is refused by the delay between ads");
}

Routine Quickstart::ShowRewardedVideo() {
    step_ = "a rewarded video";
    // "default" is the variant that the configurations carry: VIDEO_VARIANT_default. Another name falls back to it.
    Quorix::CacheVideo("default");
    for (const float until = Time::RealNow() + kPatience;
         !Quorix::IsAnyVideoAdAvaileable("default", false) && Time::RealNow() < until;) {
        co_await NextFrame();
    }
    Quorix::ShowVideoForCoin("default");
    while (!videoPoints_ && !videoCancelled_ && !videoFailed_) co_await NextFrame();

    if (videoPoints_) {
        // The network's own count: one for each video watched to its end. What that is worth is the app's choice.
        Report(adsAllowed_, fmt::format("Video watched to the end: {} points", *videoPoints_));
    } else {
        // Without consent for ads a video asks for it again, and a refusal ends in FailWhileWathchingVideoEvent.
        Report(!adsAllowed_, videoCancelled_ ? "The video was cancelled" : "No video could be shown");
    }
}

void Quickstart::LogAnalytics() {
    // To the social network's app events and the ad network that tracks events.
    Quorix::LogEvent("quickstart_level_done", StringMap{{"level", "1"}});
    // To the game-analytics service, as the design event "quickstart:level:done".
    Quorix::LogGAEvent({"quickstart", "level", "done"});
    Report(true, analyticsAllowed_ ? "Analytics events logged" : "Analytics events held back: the player refused");
}

void Quickstart::ReadRemoteValues() {
    const std::string delay = Quorix::GetRemoteParameter("DELAY_BETWEEN_ADS");
    // A key that the configuration lacks reads as "", as does every key before the configuration has been read.
    const std::string missing = Quorix::GetRemoteParameter("QUICKSTART_NO_SUCH_KEY");
    Report(!delay.empty() && missing.empty(),
           fmt::format("Remote values: DELAY_BETWEEN_ADS is \"{}\", a missing key is \"{}\"", delay, missing));
}

Routine Quickstart::LetEveryNetworkStart() {
    step_ = "every network of the configuration to start";
    // The SDK starts its networks one by one, outside gameplay, once the consent is known: the last of them some
    // seconds after the answer. Only then has the whole run had its say.
    const Ref<QXProvidersManager> providers = QXProvidersManager::Instance();
    while (providers && providers->HasWaiting()) co_await RealSeconds(1);
    Report(true, fmt::format("Every network of the configuration has started, {:.0f} s after the answer: {}",
                             Time::RealNow() - answeredAt_,
                             providers ? Join(providers->RunningTags(), ", ") : std::string("none")));
}

REGISTER(Quickstart, Component) {}

}  // namespace quickstart
