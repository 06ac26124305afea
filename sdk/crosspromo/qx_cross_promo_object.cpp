/*
 * Shows one house creative at a time as a sprite in front of an overlay camera, and turns touches
 * and the back key into events that carry the location and the app. Initialize finds the camera
 * and measures the screen, which the layout depends on. A show either raises its fail event or
 * records the creative, location and texture through MarkDisplayed and then lays them out. Closing
 * and hiding go through EndCreative, which reports the end before it clears that state. The pair
 * of isDisplayed and creative is what shows, hides, touches and resizing all test.
 */
#include "sdk/crosspromo/qx_cross_promo_object.h"

#include "platform/core/text.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/services/device.h"
#include "platform/sprites/sprite.h"
#include "platform/storage/stored_settings.h"
#include "sdk/ads/qx_activity_tracker.h"
#include "sdk/ads/qx_ad_tracker.h"
#include "sdk/crosspromo/qx_camera_controler.h"
#include "sdk/facade/platform_quorix.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/foundation/qx_providers_manager.h"
#include "sdk/gui/observer_collider_qxgui.h"

namespace sdk {

namespace {

// Compared with the names of the cameras' owners in Initialize. With no match qxCamera stays null,
// and the layout counts in pixels instead of the camera's world units.
constexpr std::string_view kCameraName = "YarvoCamera";
// Names both the remote parameter and the stored setting that keeps its last readable value, so
// changing it also abandons what devices have stored.
constexpr std::string_view kDimnessKey = "QX_CP_DIMNESS";
constexpr const char* kProviderTag = "AA";

RunLocal<Ref<QXCrossPromoObject>> instance;

void Debug(std::string_view text) {
    if (KVLogger::DEBUG()) KVLogger::Info(text);
}

// Null when the part was not assigned or its object has no sprite, so callers test the result
// before they draw.
Ref<Sprite> SpriteOf(const Ref<ObserverColliderQXGUI>& part) { return part ? part->Owner().Get<Sprite>() : nullptr; }

void Resize(const Ref<ObserverColliderQXGUI>& part, Vector3 size) {
    if (part) part->Owner().SetLocalScale(size);
}

// The two kinds that cover the app: they alone get the dimmed background and a cross of visible
// size.
bool IsInterstitial(const QXCrossPromoCreative& creative) {
    return creative.Type == QXCrossPromoCreativeType::fullscreen || creative.Type == QXCrossPromoCreativeType::rect;
}

// An empty string stands for "no ad entry", so the campaign names built from it end in a bare
// underscore.
std::string VariantOf(const AdPtr& entry) { return entry ? entry->Variant() : std::string(); }

void TrackClick(QXAdType type, const QXCrossPromoCreative& creative, const AdPtr& entry) {
    if (const Ref<QXAdTracker> tracker = QXAdTracker::Instance()) {
        tracker->TrackClick(kProviderTag, type, creative.App->appId, VariantOf(entry), creative.Id);
    }
}

}  // namespace

Ref<QXCrossPromoObject> QXCrossPromoObject::Instance() { return *instance; }

// Each of the three parts may be unassigned, and then its touches are simply not listened to. The
// down handlers only log; the up handlers act.
void QXCrossPromoObject::OnCreate() {
    *instance = Ref<QXCrossPromoObject>(this);
    if (getItCollider) {
        getItCollider->TouchDown.Subscribe(this, &QXCrossPromoObject::OnTouchDown);
        getItCollider->TouchUp.Subscribe(this, &QXCrossPromoObject::OnCreativeTouchUp);
    }
    if (closeCollider) {
        closeCollider->TouchDown.Subscribe(this, &QXCrossPromoObject::OnCloseTouchDown);
        closeCollider->TouchUp.Subscribe(this, &QXCrossPromoObject::OnCloseTouchUp);
    }
    if (dimnessCollider) {
        dimnessCollider->TouchDown.Subscribe(this, &QXCrossPromoObject::OnDimnessTouchDown);
        dimnessCollider->TouchUp.Subscribe(this, &QXCrossPromoObject::OnDimnessTouchUp);
    }
}

void QXCrossPromoObject::Initialize() {
    for (const Ref<Camera>& camera : Camera::All()) {
        // There is no early exit: if several cameras bear the name, the last one listed is used.
        if (camera->Owner().Name() == kCameraName) qxCamera = camera;
    }
    if (qxCamera) {
        Owner().SetParent(Ref<Object>(&qxCamera->Owner()), Keep::LocalPose);
        Owner().SetLocalPosition({0, 0, kDistanceFromCamera});
    }
    // Taken after the move under the camera, so that it holds the depth of the cross in its new
    // place. InitialCalculation needs it at once, since CloseAnchor copies its z.
    if (closeCollider) closeColliderPosition = closeCollider->Owner().Position();
    InitialCalculation();
    // The configuration may have arrived before this object did, in which case no event would
    // announce it; later changes come through the subscription below.
    if (Quorix::IsQuorixReady()) SetConfiguration();
    IMediationHost::ConfigurationWasChangedEvent->Subscribe(this, &QXCrossPromoObject::SetConfiguration);
}

// ---- Measuring and laying out

void QXCrossPromoObject::InitialCalculation() {
    // These three values are the measurement that IsScreenSizeChange compares with. They must be
    // set before CalculateScales, which reads the aspect. The method ends with all parts at zero
    // size, so a displayed creative has to be laid out again by SetCorrectObjectSizeAndPos.
    kalderWidth = Screen::Width();
    kalderHeight = Screen::Height();
    kalderAspect = qxCamera ? qxCamera->Aspect() : Screen::Aspect();
    if (closeCollider) closeCollider->Owner().SetPosition(CloseAnchor());
    CalculateScales();
    SetZeroSize();
}

bool QXCrossPromoObject::IsScreenSizeChange() const {
    const float aspect = qxCamera ? qxCamera->Aspect() : Screen::Aspect();
    return kalderWidth != Screen::Width() || kalderHeight != Screen::Height() || kalderAspect != aspect;
}

void QXCrossPromoObject::CalculateScales() {
    // An orthographic size is half of the visible height, hence the factor 2 below. With size 5
    // and aspect 0.5 the full screen is 5 wide and 10 high, and the cross is 0.5, a tenth of the
    // width. Without a camera half the pixel height takes its place, so one unit is one pixel.
    const float size = qxCamera ? qxCamera->orthographicSize : Screen::Height() / 2.0f;
    const float aspect = kalderAspect;
    interstitialScale = dimnessScale = Vector3(2 * size * aspect, 2 * size, 1);
    redCrossScale = Vector3(0.2f * size * aspect, 0.2f * size * aspect, 1);
    if (KVLogger::DEBUG()) {
        Log::Info("ORTO SIZE={}", size);
        Log::Info("QXCrossPromoObject :: CaluclateScales :: w={} h={}", kalderWidth, kalderHeight);
        Log::Info("QXCrossPromoObject :: CaluclateScales :: CAMERA SCALE={}", aspect);
        Log::Info("QXCrossPromoObject :: CaluclateScales :: INTER SCALE={}", size);
    }
}

void QXCrossPromoObject::SetZeroSize() {
    // Zero scale hides the parts without deactivating their objects; the next layout gives back a
    // size to those the creative needs.
    for (const Ref<ObserverColliderQXGUI>& part : {closeCollider, getItCollider, dimnessCollider}) Resize(part, {});
}

/// The cross's centre: in the top right corner, a twentieth of the screen width in from both edges (the cross is a
/// tenth of the width, so it touches neither edge on any shape of screen).
Vector3 QXCrossPromoObject::CloseAnchor() const {
    const float width = static_cast<float>(Screen::Width()), height = static_cast<float>(Screen::Height());
    const float inset = kCrossShare * width;
    const Vector3 screenPoint(width - inset, height - inset, kDistanceFromCamera);
    Vector3 world = qxCamera ? qxCamera->ScreenToWorldPoint(screenPoint) : screenPoint;
    // The conversion yields a point at the camera distance; the cross keeps its own depth so that
    // its order relative to the creative does not change.
    world.z = closeColliderPosition.z;
    return world;
}

void QXCrossPromoObject::SetCorrectObjectSizeAndPos() {
    if (!creative || !getItCollider) return;
    const float W = interstitialScale.x, H = interstitialScale.y;
    const float w = static_cast<float>(kalderWidth), h = static_cast<float>(kalderHeight);
    // A missing texture counts as a square of 1 by 1, which keeps the ratios below defined.
    // Banners and screen ads can get here without one, while ShowInterstitial refuses it.
    const float tw = texture_ ? static_cast<float>(texture_->Width()) : 1;
    const float th = texture_ ? static_cast<float>(texture_->Height()) : 1;
    Object& area = getItCollider->Owner();

    // The full-screen kind keeps this size: it is stretched over the whole screen whatever the
    // texture's proportions.
    Vector3 size(W, H, 1);
    switch (creative->Type) {
        case QXCrossPromoCreativeType::rect: {
            // Fits the picture into kRectShare of the screen with its proportions kept; c and d
            // are height over width of screen and picture. On a 1000x2000 screen with W = 5 and H
            // = 10, a 600x600 picture has c = 2 and d = 1: it becomes 5 * kRectShare wide and 1/2
            // * 10 * kRectShare high, again a square. A picture relatively taller than the screen
            // is bound by the height instead.
            const float c = h / w, d = th / tw;
            size = c > d ? Vector3(kRectShare * W, d / c * kRectShare * H, 1)
                         : Vector3(c / d * kRectShare * W, kRectShare * H, 1);
            break;
        }
        case QXCrossPromoCreativeType::banner: {
            // Takes the full width unless that would make the banner higher than kBannerShare of
            // the screen. A 640x100 picture has c = 0.156, so at W = 5 it would be 0.78 high; if
            // that is over the limit, the height is held at the limit and the width shrinks by the
            // same ratio.
            const float c = th / tw;
            size = c < kBannerShare * h / w ? Vector3(W, c * W, 1) : Vector3(kBannerShare * H / c, kBannerShare * H, 1);
            break;
        }
        case QXCrossPromoCreativeType::screen_ad: {
            const auto* screenAd = static_cast<const QXCrossPromoScreenAd*>(creative.get());
            // The height is a share of the screen and the width follows the picture: with H = 10,
            // ScreenAdHeight = 0.2 and a 400x200 texture the ad is 2 high and 4 wide.
            const float height = H * screenAd->ScreenAdHeight;
            size = Vector3(height * tw / th, height, 1);
            Debug(fmt::format("QXCrossPromoOjbect :: SetCorrectSizeAndPosForScreenAd :: {}", screenAd->ScreenAdHeight));
            break;
        }
        default: break;
    }
    area.SetLocalScale(size);
    const bool covers = IsInterstitial(*creative);
    // A zero size also takes the cross and the background away from banners and screen ads, which
    // may follow an interstitial on the same parts.
    Resize(closeCollider, covers ? redCrossScale : Vector3());
    Resize(dimnessCollider, covers ? dimnessScale : Vector3());
    if (covers) ApplyDimness();

    // Back to the centre first, because the previous creative may have left the area at the bottom
    // or to one side. The depth is kept.
    area.SetLocalPosition({0, 0, area.LocalPosition().z});
    if (creative->Type == QXCrossPromoCreativeType::banner) {
        const Vector3 bottom = qxCamera ? qxCamera->ScreenToWorldPoint({0, 0, kDistanceFromCamera}) : Vector3();
        Vector3 at = area.Position();
        // The position is that of the centre, so half the height is added to put the banner's
        // lower edge on the bottom of the screen.
        at.y = bottom.y + size.y / 2;
        area.SetPosition(at);
    } else if (creative->Type == QXCrossPromoCreativeType::screen_ad) {
        const auto aligment = static_cast<const QXCrossPromoScreenAd*>(creative.get())->Aligment;
        Vector3 at = area.Position();
        if (aligment == QXCrossPromoCreativeAligment::left) at.x -= 0.5f * size.x;
        if (aligment == QXCrossPromoCreativeAligment::right) at.x += 0.5f * size.x;
        area.SetPosition(at);
        Debug(fmt::format("QXCrossPromoOjbect :: SetCorrectSizeAndPosForScreenAd :: {}", size));
    } else {
        SetCorrectClosePosition();
    }
}

// Reads the area's final position and scale, so it has to run after both are set, and it relies on
// the caller having checked that creative is not null. For the rect kind the cross is centred on
// the picture's top right corner; the full-screen kind uses the screen's corner.
void QXCrossPromoObject::SetCorrectClosePosition() {
    if (!closeCollider || !getItCollider) return;
    Vector3 at = CloseAnchor();
    if (creative->Type == QXCrossPromoCreativeType::rect) {
        const Object& area = getItCollider->Owner();
        const Vector3 centre = area.Position(), size = area.WorldScale();
        at = Vector3(centre.x + size.x / 2, centre.y + size.y / 2, closeColliderPosition.z);
    }
    closeCollider->Owner().SetPosition(at);
}

void QXCrossPromoObject::ApplyDimness() {
    // A readable remote value wins and is stored for times when none is available. An empty or
    // unreadable one falls back to the stored value, and with neither the background keeps the
    // alpha it has.
    const std::string remote = Quorix::GetRemoteParameter(kDimnessKey);
    if (const std::optional<float> value = remote.empty() ? std::nullopt : TryParseFloat(Trim(remote))) {
        StoredSettings::SetText(kDimnessKey, ToText(*value));
        SetDimness(*value);
    } else if (const std::optional<float> stored = TryParseFloat(Trim(StoredSettings::GetText(kDimnessKey)))) {
        SetDimness(*stored);
    }
}

void QXCrossPromoObject::SetDimness(float alpha) {
    if (const Ref<Sprite> background = SpriteOf(dimnessCollider)) {
        // The limit is applied here and not when storing: a remote "1.5" is stored as 1.5 and
        // shown as 1.
        background->color.a = Clamp01(alpha);
        if (KVLogger::DEBUG()) Log::Info("DIMNESS={}", background->color.a);
    }
}

void QXCrossPromoObject::SetConfiguration() {
    // Only the exact text FALSE detaches the background's touches, so that a touch beside the
    // creative no longer closes it; a missing parameter leaves them working. Nothing here attaches
    // them again, so a later configuration with another value does not bring them back.
    if (Quorix::GetRemoteParameter("QX_DIMNESS_IS_COLLIDER") != "FALSE" || !dimnessCollider) return;
    dimnessCollider->TouchDown.Unsubscribe(this, &QXCrossPromoObject::OnDimnessTouchDown);
    dimnessCollider->TouchUp.Unsubscribe(this, &QXCrossPromoObject::OnDimnessTouchUp);
}

void QXCrossPromoObject::UpdateSize() {
    // With nothing displayed there is nothing to lay out, and each show compares the screen size
    // itself before it starts.
    if (!IsScreenSizeChange() || !isDisplayed) return;
    KVLogger::Info("UpdateSize");
    InitialCalculation();
    SetCorrectObjectSizeAndPos();
}

Routine QXCrossPromoObject::WaitBeforeUpdateSize() {
    const float start = Time::RealNow();
    // Follows rotations and resizing for the first kSizeWatchSeconds after an interstitial
    // appears, by the real clock. Checking at the end of each frame costs little, as UpdateSize
    // returns at once while the measurements agree.
    while (Time::RealNow() - start < kSizeWatchSeconds) {
        co_await EndOfFrame();
        UpdateSize();
    }
}

Vector3 QXCrossPromoObject::CreativeScale() const {
    return getItCollider ? getItCollider->Owner().LocalScale() : Vector3();
}
Vector3 QXCrossPromoObject::CreativePosition() const {
    return getItCollider ? getItCollider->Owner().Position() : Vector3();
}
Vector3 QXCrossPromoObject::ClosePosition() const {
    return closeCollider ? closeCollider->Owner().Position() : Vector3();
}

// ---- Showing

void QXCrossPromoObject::PutTexture(const TexturePtr& texture) {
    texture_ = texture;
    // Without a texture the sprite's picture is removed too, so the old image is not kept in use
    // by the sprite.
    if (const Ref<Sprite> area = SpriteOf(getItCollider)) area->picture = texture ? Picture::Of(texture) : nullptr;
}

void QXCrossPromoObject::ClearMemory() {
    // The texture is shared: whoever else holds it (the mechanism's cache, the resource cache) keeps it alive.
    PutTexture(nullptr);
    creative = nullptr;
}

// Must precede SetCorrectObjectSizeAndPos, which reads the creative and the texture from the
// fields set here.
void QXCrossPromoObject::MarkDisplayed(const CreativePtr& shown, const std::string& at, const TexturePtr& texture) {
    isDisplayed = true;
    creative = shown;
    location = at;
    PutTexture(texture);
}

void QXCrossPromoObject::ShowInterstitial(const CreativePtr& shown, const std::string& at, const TexturePtr& texture) {
    if (KVLogger::DEBUG()) {
        KVLogger::Info(fmt::format(
            "ShowInterstitial : Creative app, id, link: {}, {}, {}. Texture width x height: {} x {}", shown->App->appId,
            shown->Id, shown->Link, texture ? texture->Width() : 0, texture ? texture->Height() : 0));
        KVLogger::Info(fmt::format("Screen width x height: {} x {}", Screen::Width(), Screen::Height()));
    }
    if (IsScreenSizeChange()) InitialCalculation();
    if (isDisplayed) {
        KVLogger::Info("ATTENTION ShowInterstitial can't display Interstitial, still displaying other creative");
        // A refusal reports the location and app that were asked for, not those on display, and
        // returns before the camera is enabled or any state is recorded.
        InterstitialFailEvent.Raise(at, shown->App);
        return;
    }
    const char* refusal = nullptr;
    // Both comparisons are strict, so a square screen accepts any shape and a square texture fits
    // any screen. A 1024x768 texture is refused on a 1080x1920 screen but shown on 1920x1080.
    const bool portraitScreen = Screen::Width()<Screen::Height(), landscapeScreen = Screen::Width()> Screen::Height();
    if (!texture) {
        refusal = "ShowInterstitial - can't show! The texture is null!";
    } else if (texture->Width() > texture->Height() && portraitScreen) {
        refusal = "ShowInterstitial - can't show! The texture is landscape but screen is portrait!";
    } else if (texture->Height() > texture->Width() && landscapeScreen) {
        refusal = "ShowInterstitial - can't show! The texture is portrait but screen is landscape!";
    }
    if (refusal) {
        KVLogger::Warning(refusal);
        InterstitialFailEvent.Raise(at, shown->App);
        return;
    }
    QXCameraControler::EnableYarvoCamera();
    MarkDisplayed(shown, at, texture);
    QXActivityTracker::TrackAppImpression(shown->App->appId, QXImpressionType::cross_promo_interstitial);
    shown->App->WasDisplayed();
    SetCorrectObjectSizeAndPos();
    Owner().SetActive(true);
    // An earlier interstitial's watch may still be running; stopping it by name leaves one watch,
    // with its full time ahead.
    StopRoutine("WaitBeforeUpdateSize");
    StartRoutine(WaitBeforeUpdateSize(), "WaitBeforeUpdateSize");
}

void QXCrossPromoObject::ShowBanner(const CreativePtr& shown, const std::string& at, const TexturePtr& texture,
                                    bool isReload) {
    if (IsScreenSizeChange()) InitialCalculation();
    // A reload passes even while something is displayed, which is how a new banner replaces the
    // present one without a hide event in between. It still counts as a new impression below.
    if (isDisplayed && !isReload) {
        KVLogger::Info(
            "ATTENTION QXCrossPromoObject DisplayBanner can't display banner, reason: still don't ended diaplaying "
            "other "
            "creative");
        BannerFailEvent.Raise(at, shown->App);
        return;
    }
    // A reload takes over what is displayed, and with it that creative's hold on the overlay camera.
    if (!isReload) QXCameraControler::EnableYarvoCamera();
    MarkDisplayed(shown, at, texture);
    QXActivityTracker::TrackAppImpression(shown->App->appId, QXImpressionType::cross_promo_banner);
    shown->App->WasDisplayed();
    SetCorrectObjectSizeAndPos();
    Owner().SetActive(true);
}

void QXCrossPromoObject::ShowScreenAd(const CreativePtr& shown, const std::string& at, const TexturePtr& texture) {
    if (IsScreenSizeChange()) InitialCalculation();
    if (isDisplayed) {
        ScreenAdFailEvent.Raise(at, shown->App);
        return;
    }
    QXCameraControler::EnableYarvoCamera();
    MarkDisplayed(shown, at, texture);
    QXActivityTracker::TrackAppImpression(shown->App->appId, QXImpressionType::screen_ad);
    SetCorrectObjectSizeAndPos();
    Owner().SetActive(true);
}

// ---- Ending

void QXCrossPromoObject::EndCreative(DisplayEvent& event, bool releaseCamera) {
    if (releaseCamera) QXCameraControler::DisableYarvoCamera();
    SetZeroSize();
    Owner().SetActive(false);
    // A copy, so that the handlers' argument does not change if the field is set anew while the
    // event is being raised.
    const std::string at = location;
    QXCrossPromoApplication* app = creative ? creative->App : nullptr;
    // The creative still counts as displayed while its end is reported: a show asked for meanwhile is refused.
    event.Raise(at, app);
    ClearMemory();
    isDisplayed = false;
}

void QXCrossPromoObject::HideBanner() {
    // The check of the kind lets a hide that comes late pass without effect when another kind of
    // creative has taken the screen.
    if (isDisplayed && creative && creative->Type == QXCrossPromoCreativeType::banner) EndCreative(BannerHideEvent);
}

void QXCrossPromoObject::HideScreenAd() {
    if (isDisplayed && creative && creative->Type == QXCrossPromoCreativeType::screen_ad)
        EndCreative(ScreenAdHideEvent);
}

void QXCrossPromoObject::OnFrame() {
    if (Input::WentUp(Key::Escape)) StartRoutine(BackFromCrossPromo());
}

Routine QXCrossPromoObject::BackFromCrossPromo() {
    // The state is tested only once the frame is over, so a creative that ended within the same
    // frame is not ended twice. Banners ignore the back key.
    co_await EndOfFrame();
    if (!isDisplayed || !creative || creative->Type == QXCrossPromoCreativeType::banner) co_return;
    // A screen ad has an end event of its own; an interstitial's would report one that was never shown.
    EndCreative(creative->Type == QXCrossPromoCreativeType::screen_ad ? ScreenAdHideEvent : InterstitialCloseEvent);
}

// ---- Touches

void QXCrossPromoObject::OnTouchDown(ObserverTouchQXGUI&) {
    if (Owner().IsActive()) Debug("CROSS PROMO TOUCH DOWN");
}

void QXCrossPromoObject::OnCloseTouchDown(ObserverTouchQXGUI&) {
    if (Owner().IsActive()) Debug("RED CROSS TOUCH DOWN");
}

void QXCrossPromoObject::OnDimnessTouchDown(ObserverTouchQXGUI&) {
    if (Owner().IsActive()) Debug("DIMNESS TOUCH DOWN");
}

void QXCrossPromoObject::OnCloseTouchUp(ObserverTouchQXGUI&) {
    // EndCreative deactivates the owner, so a finger lifted after the creative has gone does
    // nothing.
    if (!Owner().IsActive()) return;
    Debug("RED CROSS TOUCH UP");
    RegisterRedCrossClick();
}

void QXCrossPromoObject::OnDimnessTouchUp(ObserverTouchQXGUI&) {
    if (!Owner().IsActive()) return;
    Debug("DIMNESS TOUCH UP");
    RegisterDimnessClick();
}

void QXCrossPromoObject::RegisterRedCrossClick() {
    // A banner has no close control: it ends only through HideBanner.
    if (isDisplayed && creative && creative->Type != QXCrossPromoCreativeType::banner)
        EndCreative(InterstitialCloseEvent);
}

void QXCrossPromoObject::RegisterDimnessClick() { RegisterRedCrossClick(); }

void QXCrossPromoObject::OnCreativeTouchUp(ObserverTouchQXGUI&) {
    if (!Owner().IsActive()) return;
    Debug("CROSS PROMO TOUCH UP");
    RegisterCrossPromoClick();
}

void QXCrossPromoObject::RegisterCrossPromoClick() {
    if (!isDisplayed || !creative) return;
    // Holds the creative through the whole click: EndCreative clears the field, and a handler of a
    // click event may put another creative in its place.
    const CreativePtr clicked = creative;
    switch (clicked->Type) {
        case QXCrossPromoCreativeType::banner:
            // Banners and screen ads stay displayed after a click; only their click event is
            // raised, and they end through a later hide.
            DisplayStoreOrLink(*clicked->App);
            TrackClick(QXAdType::banner, *clicked, PlatformQuorix::LastBanner());
            BannerClickEvent.Raise(location, clicked->App);
            break;
        case QXCrossPromoCreativeType::screen_ad:
            DisplayStoreOrLink(*clicked->App);
            TrackClick(QXAdType::interstitial, *clicked, PlatformQuorix::LastAd());
            ScreenAdClickEvent.Raise(location, clicked->App);
            break;
        default:
            // The overlay camera is released before the store or link opens, hence the false given
            // to EndCreative. EndCreative comes last because it clears the creative, which
            // GetCampaignOfClickedApp reads while the store is being opened.
            QXCameraControler::DisableYarvoCamera();
            DisplayStoreOrLink(*clicked->App);
            TrackClick(QXAdType::interstitial, *clicked, PlatformQuorix::LastAd());
            EndCreative(InterstitialClickEvent, false);
            break;
    }
}

// Builds the campaign name from the creative on display and the variant of the last ad entry of
// its kind: a banner with variant "b1" gives "banner_b1", and one without an entry gives
// "banner_". A screen ad, or no creative at all, gives "screen_ad".
std::string QXCrossPromoObject::GetCampaignOfClickedApp() const {
    if (creative && creative->Type == QXCrossPromoCreativeType::banner)
        return "banner_" + VariantOf(PlatformQuorix::LastBanner());
    if (creative && IsInterstitial(*creative)) return "inter_" + VariantOf(PlatformQuorix::LastAd());
    return "screen_ad";
}

void QXCrossPromoObject::DisplayStoreOrLink(const QXCrossPromoApplication& app) const {
    Debug("QXCrossPromoObject :: DisplayStoreOrLink :: " + app.appId);
    // A link that is set and not empty takes precedence over the store. The campaign name and the
    // local app id accompany only the store call; a link is opened just as it was configured.
    if (!app.link || app.link->empty()) {
        Debug("QXCrossPromoObject :: DisplayStoreOrLink :: display store :: ");
        Quorix::DisplayAppInStore(app.appId, GetCampaignOfClickedApp(), Quorix::GetLocalParameter("appId"));
    } else {
        Debug("QXCrossPromoObject :: DisplayStoreOrLink :: display link :: " + *app.link);
        Device::OpenUrl(*app.link);
    }
}

REGISTER(QXCrossPromoObject, Component) {
    type.Field("getItCollider", &QXCrossPromoObject::getItCollider)
        .Field("closeCollider", &QXCrossPromoObject::closeCollider)
        .Field("dimnessCollider", &QXCrossPromoObject::dimnessCollider);
}

}  // namespace sdk
