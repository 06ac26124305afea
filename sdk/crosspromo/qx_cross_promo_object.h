#pragma once

// Puts one house creative on the SDK's overlay camera: an interstitial with its cross over a dimmed background, a
// banner on the bottom edge or a screen ad. It opens the store on a click; choosing and downloading is not its job.

#include "sdk/crosspromo/qx_cross_promo_application.h"

namespace platform {
class Camera;
class Sprite;
}  // namespace platform

namespace sdk {

class ObserverColliderQXGUI;
class ObserverTouchQXGUI;

class QXCrossPromoObject : public Component {
public:
    /// The display's events carry the location and the creative's app.
    using DisplayEvent = Event<const std::string& /*location*/, QXCrossPromoApplication*>;

    static constexpr float kDistanceFromCamera = 5;
    static constexpr float kRectShare = 0.75f;   ///< Of the screen that a framed interstitial fits in.
    static constexpr float kBannerShare = 0.1f;  ///< Of the screen height, at most, for a banner.
    static constexpr float kCrossShare = 0.05f;  ///< Of the screen width, from the top right, to the cross's centre.
    static constexpr float kSizeWatchSeconds = 3;

    static Ref<QXCrossPromoObject> Instance();

    DisplayEvent InterstitialClickEvent, InterstitialCloseEvent, InterstitialFailEvent;
    DisplayEvent BannerClickEvent, BannerCloseEvent, BannerFailEvent, BannerHideEvent;
    DisplayEvent ScreenAdClickEvent, ScreenAdFailEvent, ScreenAdHideEvent;

    // Template references: each a flat part whose world size is its scale.
    Ref<ObserverColliderQXGUI> getItCollider;
    Ref<ObserverColliderQXGUI> closeCollider;
    Ref<ObserverColliderQXGUI> dimnessCollider;

    void Initialize();
    void ShowInterstitial(const CreativePtr& creative, const std::string& location, const TexturePtr& texture);
    /// A reload replaces a displayed banner; it is otherwise an ordinary show.
    void ShowBanner(const CreativePtr& creative, const std::string& location, const TexturePtr& texture, bool isReload);
    void ShowScreenAd(const CreativePtr& creative, const std::string& location, const TexturePtr& texture);
    void HideBanner();
    void HideScreenAd();
    /// Closes a displayed interstitial or screen ad as the close cross or the dimmed background does.
    void RegisterRedCrossClick();
    void RegisterDimnessClick();
    void UpdateSize();
    void SetConfiguration();

    bool IsDisplayed() const { return isDisplayed; }
    const CreativePtr& Creative() const { return creative; }
    /// The creative's world size and position, for tests and the layout.
    Vector3 CreativeScale() const;
    Vector3 CreativePosition() const;
    Vector3 ClosePosition() const;

private:
    void OnCreate() override;
    void OnFrame() override;

    void InitialCalculation();
    bool IsScreenSizeChange() const;
    void CalculateScales();
    void SetZeroSize();
    void SetCorrectObjectSizeAndPos();
    void SetCorrectClosePosition();
    Vector3 CloseAnchor() const;
    void ApplyDimness();
    void SetDimness(float alpha);
    void PutTexture(const TexturePtr& texture);
    void ClearMemory();
    void MarkDisplayed(const CreativePtr& shown, const std::string& at, const TexturePtr& texture);
    /// Takes the creative down; `event` is raised between the take-down and the release, as the mechanism expects.
    void EndCreative(DisplayEvent& event, bool releaseCamera = true);
    void RegisterCrossPromoClick();
    void DisplayStoreOrLink(const QXCrossPromoApplication& app) const;
    std::string GetCampaignOfClickedApp() const;
    Routine BackFromCrossPromo();
    Routine WaitBeforeUpdateSize();

    void OnCreativeTouchUp(ObserverTouchQXGUI&);
    void OnCloseTouchUp(ObserverTouchQXGUI&);
    void OnDimnessTouchUp(ObserverTouchQXGUI&);
    void OnTouchDown(ObserverTouchQXGUI&);
    void OnCloseTouchDown(ObserverTouchQXGUI&);
    void OnDimnessTouchDown(ObserverTouchQXGUI&);

    Vector3 closeColliderPosition;
    Ref<Camera> qxCamera;
    Vector3 interstitialScale, dimnessScale, redCrossScale;
    CreativePtr creative;
    TexturePtr texture_;
    std::string location;
    int kalderWidth = 0, kalderHeight = 0;
    float kalderAspect = 0;
    bool isDisplayed = false;
};

}  // namespace sdk
