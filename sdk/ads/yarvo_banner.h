#pragma once

#include <vector>

#include "platform/engine.h"

namespace sdk {

/// What hears the end of a full-screen house banner.
using YarvoBannerDelegate = Event<>;

/// The maker's own full-screen banner and small banner, drawn by a camera of their own. There is one for the run; it
/// comes from the template "Quorix/YarvoBannerAll". A tap on a banner only closes it.
class YarvoBanner : public Component {
public:
    /// The networks it can stand in for.
    enum class InterestitialProvider { YM, RM, CB, PH, IA, MP, MM, BP, AL, whatever };
    /// The screens whose layouts it knows. Small-banner places are given in the size of the type's screen.
    enum class DeviceType { IPAD2, IPAD3, IPHONE3GS, IPHONE4 };
    /// The kinds of house graphics.
    enum class TYPE { FULLSCREEN, BANNER, POP_UP };
    /// The places whose test sequences the sequencer plays.
    enum class SEQ_TYPE { MORE_SCREEN, MAIN_MENU, BACKGROUND };

    /// The starts of the graphics' names.
    static constexpr const char* FULLSCREEN_PREFIX = "FullScreen_";
    static constexpr const char* BANNER_PREFIX = "Banner_";

    /// Raised when the full-screen banner is closed by a tap.
    YarvoBannerDelegate EndOfFullscreenAdEvent;

    /// The network the full-screen banner is being shown for.
    InterestitialProvider interestitialProvider = InterestitialProvider::whatever;
    DeviceType actDeviceType = DeviceType::IPAD2;
    bool landscapeOrientation = true;
    float actWidth = 480, actHeight = 320;

    std::string YarvoPopUpTitle = "YarvoPopUpTitle";
    std::string YarvoPopUpText = "YarvoPopUpText";

    /// The test sequences, one digit per step (see `SeqAction`), and how far each has been played.
    std::string moreScreenSeqString, backgroundSeqString, mainMenuSeqString;
    std::vector<int> moreScreenSeq, backgroundSeq, mainMenuSeq;
    int moreScreenSeqPos = 0, backgroundSeqPos = 0, mainMenuSeqPos = 0;

    /// The banner of the run; absent while none exists.
    static Ref<YarvoBanner> Instance();

    void ShowFullScreen();
    /// The small banner at the bottom of the screen of `actDeviceType`, in `landscapeOrientation`.
    void ShowSmallBanner();
    /// The rectangle is in `actWidth` by `actHeight`, from the top left.
    void ShowSmallBannerWithSpecificPosition(float left, float top, float width, float height);
    void HideSmallBanner();
    /// Hides both banners; `status` only records whether banners are wanted.
    void SetBanners(bool status);
    void CloseButtonClicked();
    void BannerClicked();
    /// There is no house pop-up: this only says it was asked for.
    void ShowPopUp();
    /// Fades the dimming quad out, or in to nearly half dark.
    void LightsOn();
    void LightsOff();
    /// Fits the camera and the screen quad to the device type and orientation.
    void SetScreenSize();

    /// Reads the three sequence texts into their lists.
    void UpdateSequences();
    /// A digit's value for each character, -1 for any other.
    static std::vector<int> SeqReader(std::string_view text);
    /// Plays the next step of the kind's sequence, from the start again after its last.
    void SeqAction(SEQ_TYPE kind);
    void SeqAction(SEQ_TYPE kind, int& position, const std::vector<int>& list);

    /// The pointer on the screen: on the phone the first finger while there is one, else the mouse.
    static Vector2 GetScreenMousePosition();
    /// The pointer 10 units in front of the banner's camera, in the world.
    Vector3 GetMousePosition() const;

    void OnEndOfFullscreenAd();
    // The house graphics are in the template: there is nothing to load or to pick.
    void LoadGraphics(TYPE /*type*/, int /*number*/) {}
    void SetFullScreenBkg() {}
    void Sequencer() {}

    bool IsIpad() const;
    bool IsFullScreenShown() const;
    bool IsSmallBannerShown() const;

private:
    void OnCreate() override;
    void OnFrame() override;

    void DiscoverDeviceType();
    /// Where a pointer went down in this frame, if one did.
    static std::optional<Vector2> PressedPointer();
    static bool IsPointerHeld();
    Routine ChangeCameraAlpha(bool show);

    Ref<Camera> YarvoCamera;
    Ref<Object> YarvoFullScreenBanner, YarvoSmallBanner, YarvoSmallBannerTopLeftPoint, YarvoCloseButton, YarvoScreen,
        TopLeftPoint, Lights;
    static constexpr float IPAD_WIDTH = 1024, IPAD_HEIGHT = 768, IPHONE_WIDTH = 480, IPHONE_HEIGHT = 320;
    /// The counters of shown banners start again after these.
    static constexpr int maxFullscreen = 9, maxBanners = 5;

    Vector3 position;  ///< The pointer of the last tap test.
    bool buttonHitted = false;
    bool YarvoBannersOn = false;
    int bannerCounter = 1, fullscreenCounter = 1;
};

}  // namespace sdk
