#pragma once

// The strip of app banners at the top of the more-games window: it shows one banner at a time and slides in the next
// every refresh period.

#include "sdk/crosspromo/yarvo_more_games_window_manager.h"

namespace sdk {

class AppBanner : public AppButton {
public:
    static constexpr float kDefaultRefreshRate = 20;
    static constexpr float kSlideSeconds = 0.3f;

    Ref<Sprite> bannerImgRoot;
    float bannerTargetHeight = 100;  ///< In the window's units.
    bool isSetUp = false;

    std::string appId() const override { return currentBanner_ < 0 ? "" : banners_[currentBanner_].appId; }

    /// Seconds between two banners: "QX_MG_REFRESH_RATE", or 20 when it is missing or does not read.
    static float bannerRefreshRate();
    void StartBannerSequence(std::vector<QXMGAppInfo> banners);
    /// Gives back every banner picture.
    void StopBannerSequence();
    int BannerCount() const { return static_cast<int>(banners_.size()); }

private:
    Routine Cycle();
    void RequestBannerResource(int index);
    void OnBannerLoaded(const std::string& tag, const TexturePtr& texture);
    void OnBannerFailed(const std::string& tag);
    void SetBannerTexture(int index);

    std::vector<QXMGAppInfo> banners_;
    std::map<int, TexturePtr> loaded_;
    std::set<std::string> registeredResources;
    int currentBanner_ = -1;
    int requested_ = -1;
};

}  // namespace sdk
