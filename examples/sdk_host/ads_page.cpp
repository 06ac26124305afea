#include "examples/sdk_host/page.h"
#include "sdk/crosspromo/qx_interactive_icons_manager.h"
#include "sdk/debug/counters.h"

namespace example {

/// Asks for each kind of ad, and tells how the last request ended.
class AdsPage : public Page {
public:
    std::string Title() const override { return "Ads"; }

    void Draw() override {
        // Without a server the remote configuration is read from the copy that ships in the app.
        const std::string& server = Engine::Options().server;
        DebugGui::Label(!Quorix::IsConfigDownloaded() ? "The configuration could not be read: an earlier copy stands"
                        : server.empty()              ? "Configured by the copy in the app"
                                                      : "Configured by " + server);
        DebugGui::Label(cachedBy_.empty() ? "No interstitial cached" : "An interstitial is cached by " + cachedBy_);
        DebugGui::Row([this] {
            // Shown before its networks have loaded, the sequence would end at its empty entry with nothing shown.
            if (DebugGui::Button("Cache an interstitial")) Quorix::CacheAdWithVariant("STANDARD");
            if (DebugGui::Button("Show it")) {
                cachedBy_.clear();
                Quorix::ShowCachedAdWithVariant("STANDARD");
            }
            if (DebugGui::Button("Rewarded video")) Quorix::ShowVideoForCoin("default");
            if (DebugGui::Button("Show banner")) Quorix::ShowBanner();
            if (DebugGui::Button("Hide banner")) Quorix::HideBanner();
        });
        if (DebugGui::Button(FPSCounter::IsFpsShown() ? "Hide frame rate" : "Show frame rate")) {
            FPSCounter::IsFpsShown() ? FPSCounter::HideFPS() : FPSCounter::ShowFPS();
        }
        // With debug logging on: what the icons manager holds, when a place shows no icon.
        if (const Ref<QXInteractiveIconsManager> icons = QXInteractiveIconsManager::Instance();
            icons && DebugGui::Button("Log the icons")) {
            icons->ShowCollections();
            icons->ShowUsedIconsDict();
        }
        DebugGui::Label(lastOutcome_);
    }

private:
    void OnCreate() override {
        Quorix::InterstitialAvailableEvent->Subscribe(this,
                                                      [this](const std::string& provider) { cachedBy_ = provider; });
        Quorix::EndOfAdEvent->Subscribe(this, [this] { lastOutcome_ = "The interstitial ended."; });
        Quorix::AdFailEvent->Subscribe(this, [this] { lastOutcome_ = "No interstitial could be shown."; });
        Quorix::VideoWatchedWithSuccessEvent->Subscribe(
            this, [this](int points) { lastOutcome_ = fmt::format("The video was watched: {} points.", points); });
        Quorix::VideoWatchingCancelledEvent->Subscribe(this, [this] { lastOutcome_ = "The video was cancelled."; });
        Quorix::FailWhileWathchingVideoEvent->Subscribe(this, [this] { lastOutcome_ = "No video could be shown."; });
    }

    std::string lastOutcome_;
    std::string cachedBy_;  ///< The network that has an interstitial ready, as far as the SDK has said.
};

REGISTER(AdsPage, Page) {}

}  // namespace example
