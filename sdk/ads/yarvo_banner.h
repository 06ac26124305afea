#pragma once

#include "platform/engine.h"

namespace sdk {

/// The maker's own full-screen banner and small banner, drawn by a camera of their own. There is one for the run; it
/// comes from the template "Quorix/YarvoBannerAll". A tap on a banner only closes it.
class YarvoBanner : public Component {
public:
    /// The networks it can stand in for.
    enum class InterestitialProvider { YM, RM, CB, PH, IA, MP, MM, BP, AL, whatever };
    /// The screens whose layouts it knows. Small-banner places are given in the size of the type's screen.
    enum class DeviceType { IPAD2, IPAD3, IPHONE3GS, IPHONE4 };

    /// Raised when the full-screen banner is closed by a tap.
    Event<> EndOfFullscreenAdEvent;

    /// The network the full-screen banner is being shown for.
    InterestitialProvider interestitialProvider = InterestitialProvider::whatever;
    DeviceType actDeviceType = DeviceType::IPAD2;
    bool landscapeOrientation = true;
    float actWidth = 480, actHeight = 320;

    /// The banner of the run; absent while none exists.
    static Ref<YarvoBanner> Instance();

    void ShowFullScreen();
    /// The rectangle is in `actWidth` by `actHeight`, from the top left.
    void ShowSmallBannerWithSpecificPosition(float left, float top, float width, float height);
    void HideSmallBanner();
    /// Hides both banners; `status` only records whether banners are wanted.
    void SetBanners(bool status);
    void CloseButtonClicked();
    void BannerClicked();
    /// Fits the camera and the screen quad to the device type and orientation.
    void SetScreenSize();

    bool IsIpad() const;
    bool IsFullScreenShown() const;
    bool IsSmallBannerShown() const;

private:
    void OnCreate() override;
    void OnFrame() override;

    void DiscoverDeviceType();
    /// Where a pointer went down in this frame, if one did.
    static std::optional<Vector2> GetScreenMousePosition();
    static bool IsPointerHeld();

    Ref<Camera> YarvoCamera;
    Ref<Object> YarvoFullScreenBanner, YarvoSmallBanner, YarvoSmallBannerTopLeftPoint, YarvoCloseButton, YarvoScreen,
        TopLeftPoint;
    static constexpr float IPAD_WIDTH = 1024, IPAD_HEIGHT = 768, IPHONE_WIDTH = 480, IPHONE_HEIGHT = 320;
    /// The counters of shown banners start again after these.
    static constexpr int maxFullscreen = 9, maxBanners = 5;

    bool buttonHitted = false;
    bool YarvoBannersOn = false;
    int bannerCounter = 1, fullscreenCounter = 1;
};

}  // namespace sdk
