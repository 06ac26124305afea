#pragma once

#include "sdk/ads/provider_contracts.h"

// The full-screen providers that need no network of their own, or only a fixed timer to end their ads.

namespace sdk {

/// The AdBuddiz plug-in's calls.
class AdBuddizBinding {
public:
    static void cacheAds();
    static void showAd();
    static void showToast(const std::string& text);
};

/// Pre-loads the network's ads once it is made, and shows the cause of a failed load as a toast.
class AdBuddizListener : public Component {
public:
    void failToLoadAd(const std::string& cause) { AdBuddizBinding::showToast(cause); }

private:
    void OnEnable() override { AdBuddizBinding::cacheAds(); }
};

/// AdBuddiz: full-screen ads, each of which counts as ended five seconds of real time after its show.
class AndroidAdbuddizProvider : public Component, public IProvider, public IAdsProvider {
public:
    /// How long a shown ad counts as on screen, in real seconds.
    static constexpr float kAdSeconds = 5;

    void Initialize(Ref<Object> parent, const StringList& ids) override;

    bool IsAdShowed() const override { return isAdShow; }
    bool ShowAd(const std::string& variant) override;
    bool ShowMoreGames(const std::string& variant) override;

private:
    Routine instantFinish();

    bool isAdShow = false;
    float startAdTime = 0;
    float endAdTime = 0;
};

/// Everbadge: the network's more-games page for this app, opened in the browser.
class AndroidEverbadgeProvider : public Component, public IProvider, public IAdsProvider {
public:
    /// `ids`: the app's id with the network, when given.
    void Initialize(Ref<Object> parent, const StringList& ids) override;

    bool IsAdShowed() const override { return false; }
    bool IsBannerShowed() const { return false; }
    bool ShowAd(const std::string&) override { return false; }
    bool ShowMoreGames(const std::string& variant) override;

    /// The page address, with the id and the app's name escaped.
    std::string PageAddress() const;

private:
    Routine EndOfAdAfterDelay();

    std::string everbadgeId;
};

/// A native pop-up with a title, a text and a link from the remote configuration, shown as a full-screen ad. Accepting
/// it opens the link.
class AndroidLinkPopupProvider : public Component, public IProvider, public IAdsProvider {
public:
    void Initialize(Ref<Object> parent, const StringList& ids) override;

    bool IsAdShowed() const override { return isAdShow; }
    bool ShowAd(const std::string& variant) override;
    bool ShowMoreGames(const std::string&) override { return false; }

    bool HaveContent() const { return haveContent; }

private:
    void CheckPopupContent();
    void ClickButton(const std::string& button);

    bool isAdShow = false;
    bool haveContent = false;
    StringList buttons{"No, thanks", "Get it now!"};
};

}  // namespace sdk
