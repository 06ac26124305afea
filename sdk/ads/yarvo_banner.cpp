/*
 * Shows the house banners as scene parts found by name and seen through a camera of their own.
 * SetBanners clears everything; the show methods call it first and then switch on what they need,
 * so that one banner replaces the other. OnFrame casts a new press through the camera to learn
 * which part was hit, hides the banner and raises the end event for full-screen ones. Apart from
 * this, digit strings drive sequences of full-screen shows, and a routine fades the dimming quad.
 */
#include "sdk/ads/yarvo_banner.h"

#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/sprites/sprite.h"
#include "sdk/foundation/kv_logger.h"

namespace sdk {
namespace {

RunLocal<Ref<YarvoBanner>> instance;

// The dimming quad fades towards a little past its ends, so that it reaches them.
constexpr float kLightsFadeRate = 3;
constexpr float kLightsOnTarget = -0.07f;
constexpr float kLightsOffTarget = 0.47f;
constexpr float kLightsOffAlpha = 0.4f;
constexpr float kMouseDepth = 10;

void Activate(const Ref<Object>& object, bool active) {
    if (object) object->SetActive(active);
}

// Climbs from the hit object to the root, the object itself included. A null part matches nothing.
bool IsUnder(const Ref<Object>& hit, const Ref<Object>& part) {
    for (Ref<Object> at = hit; part && at; at = at->Parent()) {
        if (at == part) return true;
    }
    return false;
}

}  // namespace

// Searches again while nothing is held, inactive objects included. The result can still be null,
// so callers must test it.
Ref<YarvoBanner> YarvoBanner::Instance() {
    if (!*instance) *instance = Find::First<YarvoBanner>(Include::Inactive);
    return *instance;
}

// Parts are found by name, so renaming one in the template leaves its field null; the methods
// below skip null parts. The device type has to be known before SetScreenSize, which scales by it.
// Ends with everything hidden.
void YarvoBanner::OnCreate() {
    *instance = this;
    YarvoCamera = Owner().GetInChildren<Camera>(Include::Inactive);
    YarvoFullScreenBanner = Owner().FindDescendant("YarvoFullScreenBanner");
    YarvoSmallBanner = Owner().FindDescendant("YarvoSmallBanner");
    YarvoSmallBannerTopLeftPoint = Owner().FindDescendant("YarvoSmallBannerTopLeftPoint");
    YarvoCloseButton = Owner().FindDescendant("YarvoCloseButton");
    YarvoScreen = Owner().FindDescendant("YarvoScreen");
    TopLeftPoint = Owner().FindDescendant("TopLeftPoint");
    Lights = Owner().FindDescendant("Lights");
    DiscoverDeviceType();
    SetScreenSize();
    Owner().KeepAcrossScenes();
    CloseButtonClicked();
}

// Either side may match, so 960 by 640 and 640 by 960 both give IPHONE4. In the editor, or at an
// unlisted size, the type stays as it was.
void YarvoBanner::DiscoverDeviceType() {
    if (Engine::Options().editor) return;
    const int w = Screen::Width(), h = Screen::Height();
    const auto either = [w, h](int size) { return w == size || h == size; };
    if (either(480)) {
        actDeviceType = DeviceType::IPHONE3GS;
    } else if (either(960)) {
        actDeviceType = DeviceType::IPHONE4;
    } else if (either(1024)) {
        actDeviceType = DeviceType::IPAD2;
    } else if (either(2048)) {
        actDeviceType = DeviceType::IPAD3;
    }
}

void YarvoBanner::SetScreenSize() {
    // Half the height in view: 2 units in landscape and 3 in portrait, which the phone's quad
    // fills.
    if (YarvoCamera) YarvoCamera->orthographicSize = landscapeOrientation ? 1 : 1.5f;
    const bool ipad = IsIpad();
    if (!ipad && actDeviceType != DeviceType::IPHONE3GS && actDeviceType != DeviceType::IPHONE4) return;
    // The quad covers the screen; the small banner's places are given in the screen's own pixels.
    Vector3 scale;
    // The quad keeps the screen's shape: 2.6666667 by 2 is the iPad's 4:3, 3 by 2 is the phone's,
    // and portrait swaps the sides. Other devices returned above and keep the size they had.
    if (landscapeOrientation) {
        scale = ipad ? Vector3(2.6666667f, 2, 0.1f) : Vector3(3, 2, 0.1f);
        std::tie(actWidth, actHeight) =
            ipad ? std::pair(IPAD_WIDTH, IPAD_HEIGHT) : std::pair(IPHONE_WIDTH, IPHONE_HEIGHT);
    } else {
        scale = ipad ? Vector3(2, 2.6666667f, 0.1f) : Vector3(2, 3, 0.1f);
        std::tie(actWidth, actHeight) =
            ipad ? std::pair(IPAD_HEIGHT, IPAD_WIDTH) : std::pair(IPHONE_HEIGHT, IPHONE_WIDTH);
    }
    if (YarvoScreen) YarvoScreen->SetLocalScale(scale);
    if (TopLeftPoint) {
        TopLeftPoint->SetLocalPosition({-scale.x / 2, scale.y / 2, TopLeftPoint->LocalPosition().z});
        TopLeftPoint->SetLocalScale({scale.x, scale.y, 1});
    }
}

void YarvoBanner::ShowFullScreen() {
    KVLogger::Info("ShowFullScreen");
    SetBanners(true);
    // Wraps on the next show: with a maximum of 3, a counter at 4 goes back to 1 and leaves as 2.
    if (fullscreenCounter > maxFullscreen) fullscreenCounter = 1;
    Activate(YarvoFullScreenBanner, true);
    if (YarvoCamera) YarvoCamera->SetEnabled(true);
    ++fullscreenCounter;
}

void YarvoBanner::ShowSmallBanner() {
    KVLogger::Info("ShowSmallBanner");
    if (IsIpad()) {
        // YarvoAdsProvider::ShowBanner holds the same figures for its bottom positions; change
        // both together.
        ShowSmallBannerWithSpecificPosition(20, landscapeOrientation ? 350 : 934, 728, 90);
    } else if (landscapeOrientation) {
        ShowSmallBannerWithSpecificPosition(80, 270, 320, 50);
    } else {
        ShowSmallBannerWithSpecificPosition(0, 430, 320, 50);
    }
}

void YarvoBanner::ShowSmallBannerWithSpecificPosition(float left, float top, float width, float height) {
    SetBanners(true);
    if (bannerCounter > maxBanners) bannerCounter = 1;
    Activate(YarvoSmallBannerTopLeftPoint, true);
    Activate(YarvoSmallBanner, true);
    if (YarvoCamera) YarvoCamera->SetEnabled(true);
    if (YarvoSmallBannerTopLeftPoint) {
        Object& anchor = *YarvoSmallBannerTopLeftPoint;
        // Pixels become fractions of the screen, measured down from the top-left, hence the minus.
        // On a 480 by 320 screen, left 80 and top 270 give about 0.167 and -0.844.
        anchor.SetLocalPosition({left / actWidth, -top / actHeight, anchor.LocalPosition().z});
        anchor.SetLocalScale({width / actWidth, height / actHeight, anchor.LocalScale().z});
    }
    ++bannerCounter;
}

void YarvoBanner::HideSmallBanner() {
    KVLogger::Info("HideSmallBanner");
    SetBanners(false);
}

// Switches everything off whichever status is given; status itself is only logged and recorded. A
// caller that wants a banner turns its parts on afterwards.
void YarvoBanner::SetBanners(bool status) {
    KVLogger::Info(fmt::format("SetBanners: {}", status ? "True" : "False"));
    YarvoBannersOn = status;
    Activate(YarvoSmallBanner, false);
    Activate(YarvoFullScreenBanner, false);
    Activate(YarvoSmallBannerTopLeftPoint, false);
    if (const Ref<Sprite> quad = YarvoScreen ? YarvoScreen->Get<Sprite>() : nullptr) quad->SetEnabled(false);
    // Off while nothing shows, so that the camera stands in front of no other overlay's touches.
    if (YarvoCamera) YarvoCamera->SetEnabled(false);
}

void YarvoBanner::CloseButtonClicked() {
    KVLogger::Info("CloseButtonClicked");
    SetBanners(false);
}

void YarvoBanner::BannerClicked() {
    KVLogger::Info(Engine::Options().editor ? "BannerClicked in Editor" : "BannerClicked but not in editor");
    CloseButtonClicked();
}

void YarvoBanner::ShowPopUp() { KVLogger::Info("Yarvo ShowPopUp"); }

void YarvoBanner::LightsOn() {
    StopRoutine("ChangeCameraAlpha");
    StartRoutine(ChangeCameraAlpha(true), "ChangeCameraAlpha");
}

void YarvoBanner::LightsOff() {
    StopRoutine("ChangeCameraAlpha");
    StartRoutine(ChangeCameraAlpha(false), "ChangeCameraAlpha");
}

Routine YarvoBanner::ChangeCameraAlpha(bool show) {
    const Ref<Sprite> quad = Lights ? Lights->Get<Sprite>() : nullptr;
    if (!quad) co_return;
    if (show) {
        Color color = quad->color;
        while (color.a > 0) {
            co_await EndOfFrame();
            // Over 0.02 seconds the factor is 0.06, so an alpha of 0.4 falls to about 0.372. Max
            // stops it at exactly 0, which ends the loop.
            color.a = Max(0.0f, Lerp(color.a, kLightsOnTarget, kLightsFadeRate * Time::Delta()));
            quad->color = color;
        }
    } else {
        Color color = Color::Black();
        // Darkening starts from clear black whatever the quad shows, and ends once alpha reaches
        // 0.4 on its way to 0.47.
        color.a = 0;
        do {
            co_await EndOfFrame();
            color.a = Lerp(color.a, kLightsOffTarget, kLightsFadeRate * Time::Delta());
            quad->color = color;
        } while (color.a < kLightsOffAlpha);
    }
}

// Call it after changing the strings, as SeqAction reads the parsed lists. The positions are kept;
// SeqAction wraps one that lies past the end of a shorter list.
void YarvoBanner::UpdateSequences() {
    moreScreenSeq = SeqReader(moreScreenSeqString);
    backgroundSeq = SeqReader(backgroundSeqString);
    mainMenuSeq = SeqReader(mainMenuSeqString);
}

std::vector<int> YarvoBanner::SeqReader(std::string_view text) {
    std::vector<int> steps;
    // One step for each character: "1x4" gives 1, -1 and 4. The -1 ends in SeqAction's default
    // case.
    for (const char c : text) steps.push_back(c >= '0' && c <= '9' ? c - '0' : -1);
    return steps;
}

void YarvoBanner::SeqAction(SEQ_TYPE kind) {
    switch (kind) {
        case SEQ_TYPE::MORE_SCREEN: return SeqAction(kind, moreScreenSeqPos, moreScreenSeq);
        case SEQ_TYPE::MAIN_MENU: return SeqAction(kind, mainMenuSeqPos, mainMenuSeq);
        case SEQ_TYPE::BACKGROUND: return SeqAction(kind, backgroundSeqPos, backgroundSeq);
    }
}

void YarvoBanner::SeqAction(SEQ_TYPE kind, int& position, const std::vector<int>& list) {
    if (list.empty()) return;
    // position is the kind's own field, taken by reference, so the next call goes on from here. A
    // list of 3 plays 0, 1, 2 and then 0 again.
    if (position >= static_cast<int>(list.size())) position = 0;
    const int step = list[position++];
    // The numbers name the networks the banners once stood in for; a link to one shows the full-screen banner.
    switch (step) {
        case 0: KVLogger::Info("!!!\tBanner Off"); return;
        case 1: KVLogger::Info("!!!\tRevMob fullScreen"); return ShowFullScreen();
        case 2: KVLogger::Info("!!!\tRevMob popUp"); return ShowPopUp();
        case 3:
        case 5: return;
        case 4: KVLogger::Info("!!!\tRevMob AdLink"); break;
        default: KVLogger::Info("!!!\tDefault: RevMob AdLink"); break;
    }
    if (kind != SEQ_TYPE::MORE_SCREEN) ShowFullScreen();
}

void YarvoBanner::OnEndOfFullscreenAd() { EndOfFullscreenAdEvent.Raise(); }

bool YarvoBanner::IsIpad() const { return actDeviceType == DeviceType::IPAD2 || actDeviceType == DeviceType::IPAD3; }

bool YarvoBanner::IsFullScreenShown() const { return YarvoFullScreenBanner && YarvoFullScreenBanner->IsActiveSelf(); }

bool YarvoBanner::IsSmallBannerShown() const {
    return YarvoSmallBannerTopLeftPoint && YarvoSmallBannerTopLeftPoint->IsActiveSelf();
}

Vector2 YarvoBanner::GetScreenMousePosition() {
    // Outside the editor this is the phone.
    if (!Engine::Options().editor && !Input::Touches().empty()) return Input::Touches().front().position;
    return Input::MousePosition();
}

Vector3 YarvoBanner::GetMousePosition() const {
    const Vector2 screen = GetScreenMousePosition();
    const Ref<Camera> camera = Owner().Get<Camera>();
    const Vector3 at(screen.x, screen.y, kMouseDepth);
    return camera ? camera->ScreenToWorldPoint(at) : at;
}

std::optional<Vector2> YarvoBanner::PressedPointer() {
    // Only a pointer that goes down now makes a tap: a finger resting elsewhere, or the press that showed the banner,
    // must not count.
    for (const Touch& touch : Input::Touches()) {
        if (touch.phase == TouchPhase::Began) return touch.position;
    }
    if (Input::WentDown(Key::MouseLeft)) return Input::MousePosition();
    return std::nullopt;
}

bool YarvoBanner::IsPointerHeld() {
    return Input::IsHeld(Key::MouseLeft) || std::ranges::any_of(Input::Touches(), &Touch::IsDown);
}

void YarvoBanner::OnFrame() {
    // The mark lasts until all pointers are up, so that one press acts once and a second finger
    // landing meanwhile is ignored.
    if (!IsPointerHeld()) buttonHitted = false;
    const std::optional<Vector2> pointer = PressedPointer();
    if (!pointer || buttonHitted || !YarvoCamera) return;
    position = Vector3(pointer->x, pointer->y, 0);
    // Only the SdkGUI layer is tested, so colliders on other layers cannot take the tap.
    const std::optional<CastHit> hit = Physics::Raycast(YarvoCamera->ScreenPointToRay(*pointer), YarvoCamera->farClip,
                                                        LayerMask::Only(Layers::Require("SdkGUI")), Triggers::Include);
    if (!hit || !hit->collider) return;
    const Ref<Object> touched(&hit->collider->Owner());
    // Tested before the banner, since a close button placed under it would match both.
    if (IsUnder(touched, YarvoCloseButton)) {
        KVLogger::Info("YarvoBanners: CloseButton hit");
        buttonHitted = true;
        CloseButtonClicked();
        // Raised here and not in CloseButtonClicked, which also serves OnCreate and the small
        // banner. The banner is already hidden, so a listener may show another at once.
        EndOfFullscreenAdEvent.Raise();
    } else if (IsUnder(touched, YarvoFullScreenBanner)) {
        KVLogger::Info("YarvoBanners: FullScreenBanner hit");
        buttonHitted = true;
        BannerClicked();
        EndOfFullscreenAdEvent.Raise();
    } else if (IsUnder(touched, YarvoSmallBannerTopLeftPoint)) {
        KVLogger::Info("YarvoBanners: SmallBanner hit");
        buttonHitted = true;
        BannerClicked();
    }
}

// YarvoAdsProvider::Initialize matches object names against these names, so renaming a value
// breaks the match.
REGISTER_ENUM(YarvoBanner::InterestitialProvider, YM, RM, CB, PH, IA, MP, MM, BP, AL, whatever);
REGISTER_ENUM(YarvoBanner::DeviceType, IPAD2, IPAD3, IPHONE3GS, IPHONE4);
REGISTER_ENUM(YarvoBanner::TYPE, FULLSCREEN, BANNER, POP_UP);
REGISTER_ENUM(YarvoBanner::SEQ_TYPE, MORE_SCREEN, MAIN_MENU, BACKGROUND);
REGISTER(YarvoBanner, Component) {
    type.Probe("fullScreenShown", &YarvoBanner::IsFullScreenShown)
        .Probe("smallBannerShown", &YarvoBanner::IsSmallBannerShown);
}

}  // namespace sdk
