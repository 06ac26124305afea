#pragma once

// The strip of app banners at the top of the more-games window: it fetches the banners one at a time, slides each new
// one in from the right, holds it for the refresh period and grows open the first time it shows one. A tap opens the
// shown banner's app and brings the next banner at once.

#include "sdk/crosspromo/yarvo_more_games_window_manager.h"

namespace sdk {

class AppBanner : public AppButton {
public:
    static constexpr float kDefaultRefreshRate = 20;
    static constexpr float kSlideSeconds = 0.3f;

    /// The minimum size its parent gives the strip; the height is what shows of it.
    struct LayoutElement {
        float minWidth = 0, minHeight = 0;
    };

    Ref<Object> bannerImgRoot;  ///< Its first child: the root that slides, holding the two images.
    LayoutElement parentLayoutElement;
    Vector2 thisRectTransform{640, 100};  ///< The strip's size in GUI pixels; its width is the banners' width.
    Vector2 canvasRectTransform;

    std::vector<QXMGAppInfo> apps;  ///< Still to fetch, in order.
    std::vector<TexturePtr> bannersTexture;
    std::vector<std::string> loadedBanners;        ///< App ids, in step with `bannersTexture`.
    std::vector<std::string> registeredResources;  ///< Cache tags, in step with `bannersTexture`.
    std::string currentRequestedResource, currentRequestedBannerId;
    std::vector<Ref<Sprite>> bannerChildObjectsImages;
    Vector2 bannerTextureSize;
    float bannerTargetHeight = 0;

    bool isSetUp = false;
    bool isWaitingForBannerToLoad = false;
    bool settingBannerGraphic = false;
    bool isBannerCollapsed = true;
    bool animatingBanner = false;
    bool bannerClicked = false;
    bool enableBannerStartAnimation = true;
    int bannerExpandAnimFrames = 5;

    std::string appId() const override { return appId_; }

    /// Seconds between two banners: "QX_MG_REFRESH_RATE", or 20 when it is missing or does not read.
    static float bannerRefreshRate();
    /// The index of the banner on show; -1 before the first.
    int currentBanner();
    void setCurrentBanner(int index);

    void StartBannerSequence(std::vector<QXMGAppInfo> banners, Vector2 canvasSize);
    /// Stops the loop and gives every banner picture back to the cache.
    void StopBannerSequence();
    /// The strip's height for the banner on show.
    float CalculateBannerTargetHeight() const;
    /// Banners fetched or still to come.
    int BannerCount() const {
        return static_cast<int>(apps.size() + bannersTexture.size()) + (isWaitingForBannerToLoad ? 1 : 0);
    }

    void OnPointerClick() override;

private:
    void OnCreate() override;
    void CreateBannerObjects();
    Routine MainLoop();
    void RequestBannerResource();
    void OnBannerLoaded(const std::string& tag, const TexturePtr& texture);
    void OnBannerFailed(const std::string& tag);
    void StopListening();
    void SetBannerTexture();
    Routine SlideInNextBanner();
    void ShowBannerTexture();
    Routine WaitBeforeLoadNextBanner();
    void UpdateBannerSize();
    Routine AnimateExpandBanner();

    std::string appId_;
    int currentBanner_ = -1;
};

}  // namespace sdk
