/*
 * Runs the banner strip as one endless routine, MainLoop, that requests a banner, puts it on an
 * image, shows it and waits. The steps that take several frames report back through flags: the
 * load callbacks clear `isWaitingForBannerToLoad`, and SetBannerTexture or its slide clears
 * `settingBannerGraphic`, while the loop polls them once a frame. Textures, app ids and cache tags
 * sit in three parallel lists that must grow and shrink together. Once no app is left to fetch,
 * the loop goes on rotating the banners it has. StartBannerSequence resets this state before the
 * loop starts, and StopBannerSequence gives the pictures back.
 */
#include "sdk/crosspromo/app_banner.h"

#include <fmt/format.h>

#include "platform/core/text.h"
#include "platform/physics/collider.h"
#include "platform/render/screen.h"
#include "platform/scene/time.h"
#include "platform/sprites/sprite.h"
#include "sdk/ads/qx_activity_tracker.h"
#include "sdk/crosspromo/qx_new_resource_manager.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/kv_logger.h"

namespace sdk {

float AppBanner::bannerRefreshRate() {
    // A rate that does not read would change the banners every frame, each change counting an impression.
    const std::optional<float> rate = TryParseFloat(Trim(Quorix::GetRemoteParameter("QX_MG_REFRESH_RATE")));
    return rate && *rate > 0 ? *rate : kDefaultRefreshRate;
}

// Brings the index back to 0 when the list has shrunk beneath it. The size is cast to int because
// -1 compared with an unsigned size would count as huge and be reset too. With no banners the
// result can be 0, so callers check for an empty list before indexing.
int AppBanner::currentBanner() {
    if (currentBanner_ >= static_cast<int>(bannersTexture.size())) currentBanner_ = 0;
    return currentBanner_;
}

// An index past the end wraps to 0, so callers step forward with `currentBanner_ + 1`: with three
// banners, 2 is followed by 0.
void AppBanner::setCurrentBanner(int index) {
    currentBanner_ = index < static_cast<int>(bannersTexture.size()) ? index : 0;
}

void AppBanner::OnCreate() {
    AppButton::OnCreate();
    if (Owner().ChildCount() > 0) bannerImgRoot = Ref<Object>(&Owner().Child(0));
    parentLayoutElement.minWidth = thisRectTransform.x;
}

void AppBanner::StartBannerSequence(std::vector<QXMGAppInfo> banners, Vector2 canvasSize) {
    // Releases the pictures of an earlier sequence before the lists are filled anew.
    StopBannerSequence();
    canvasRectTransform = canvasSize;
    apps = std::move(banners);
    CreateBannerObjects();
    // SetBannerTexture steps forward before it reads, so starting at -1 makes the first banner
    // index 0.
    currentBanner_ = -1;
    appId_.clear();
    isWaitingForBannerToLoad = false;
    const std::string animation = Quorix::GetParameter("QX_MG_FIRST_BANNER_ANIM");
    // The parameter overrides the registered setting only when it is not empty; then any text
    // other than "true", in whatever case, turns the animation off.
    if (!animation.empty()) enableBannerStartAnimation = ToUpper(Trim(animation)) == "TRUE";
    parentLayoutElement.minHeight = 0;
    // With the height at 0 this also shrinks the tap area to nothing until a banner is shown.
    UpdateBannerSize();
    if (bannerImgRoot) bannerImgRoot->SetActive(false);
    StopRoutine("MainLoop");
    StartRoutine(MainLoop(), "MainLoop");
}

void AppBanner::StopBannerSequence() {
    StopRoutine("MainLoop");
    StopListening();
    bannersTexture.clear();
    loadedBanners.clear();
    for (const std::string& tag : registeredResources) QXNewResourceManager::Instance()->ReleaseResource(tag);
    registeredResources.clear();
    // Lets the next sequence play the opening animation again.
    isBannerCollapsed = true;
}

void AppBanner::CreateBannerObjects() {
    // Without a root no images are made; SetBannerTexture then sees fewer than two and finishes at
    // once, so the loop does not hang.
    if (!bannerImgRoot) return;
    bannerImgRoot->SetLocalPosition({0, 0, 0});
    // Two live images are reused. Clearing their pictures matters: an empty front picture is how
    // SetBannerTexture recognises the first banner, which appears without a slide.
    if (bannerChildObjectsImages.size() == 2 && bannerChildObjectsImages[0] && bannerChildObjectsImages[1]) {
        for (const Ref<Sprite>& image : bannerChildObjectsImages) {
            image->picture = nullptr;
            image->Owner().SetLocalPosition({0, 0, 0});
            image->Owner().SetLocalScale({1, 1, 1});
        }
        bannerChildObjectsImages[1]->Owner().SetActive(false);
        return;
    }
    bannerChildObjectsImages.clear();
    for (int i = 0; i < 2; ++i) {
        Object& made = Object::Create("banner", bannerImgRoot);
        made.SetLayer(bannerImgRoot->Layer());
        made.SetLocalPosition({0, 0, 0});
        made.SetLocalScale({1, 1, 1});
        bannerChildObjectsImages.push_back(made.Add<Sprite>());
    }
    // Nothing clips the strip: the image that waits to slide in shows only while it does.
    bannerChildObjectsImages[1]->Owner().SetActive(false);
}

Routine AppBanner::MainLoop() {
    while (true) {
        if (apps.empty()) {
            settingBannerGraphic = true;
            SetBannerTexture();
            while (settingBannerGraphic) co_await NextFrame();
        } else {
            // Set before the request, since the answer may arrive inside it and clear the flag.
            // Set afterwards, it would stay true and the loop would wait forever.
            isWaitingForBannerToLoad = true;
            RequestBannerResource();
            KVLogger::Info(
                std::string("Start waiting for BANNER to load: ") + (isWaitingForBannerToLoad ? "True" : "False"),
                LogPriority::Low);
            while (isWaitingForBannerToLoad) co_await NextFrame();
            KVLogger::Info("Finished waiting for BANNER to load", LogPriority::Low);
            // Raised before the call for the same reason: most paths of SetBannerTexture clear it
            // before returning, and only a slide keeps it up for several frames.
            settingBannerGraphic = true;
            SetBannerTexture();
            while (settingBannerGraphic) co_await NextFrame();
        }
        ShowBannerTexture();
        co_await WaitBeforeLoadNextBanner();
    }
}

void AppBanner::RequestBannerResource() {
    // Only the head of the list is checked: the window has already left out the apps installed when it opened.
    while (!apps.empty() && Quorix::AppIsInstalled(apps.front().appId)) apps.erase(apps.begin());
    if (apps.empty()) {
        KVLogger::Info("Can't request next banner resource. All resources requested.", LogPriority::Low);
        // Nothing was requested, so no callback will come; the flag is cleared here to let the
        // loop go on with the banners already loaded.
        isWaitingForBannerToLoad = false;
        return;
    }
    QXNewResourceManager::ResourceLoadedEvent->Subscribe(this, &AppBanner::OnBannerLoaded);
    QXNewResourceManager::FailToLoadResourceEvent->Subscribe(this, &AppBanner::OnBannerFailed);
    // Recorded before asking: a banner already loaded answers inside the request.
    currentRequestedBannerId = apps.front().appId;
    currentRequestedResource = std::string(QXMGAppList::IB_PREFIX) + currentRequestedBannerId;
    // The app leaves the list before loading starts. Until its texture arrives, BannerCount counts
    // it through `isWaitingForBannerToLoad`.
    apps.erase(apps.begin());
    QXNewResourceManager::Instance()->LoadResource(currentRequestedResource, true);
}

void AppBanner::StopListening() {
    QXNewResourceManager::ResourceLoadedEvent->Unsubscribe(this, &AppBanner::OnBannerLoaded);
    QXNewResourceManager::FailToLoadResourceEvent->Unsubscribe(this, &AppBanner::OnBannerFailed);
}

void AppBanner::OnBannerLoaded(const std::string& tag, const TexturePtr& texture) {
    // The event also reports other resources, so a foreign tag is ignored and the subscription
    // stays in place for the awaited one.
    if (tag != currentRequestedResource) return;
    StopListening();
    const Vector2 size =
        texture ? Vector2(static_cast<float>(texture->Width()), static_cast<float>(texture->Height())) : Vector2();
    KVLogger::Info(fmt::format("OnBannerLoaded: {}, size: {}, {}", tag, size.x, size.y), LogPriority::Low);
    bannerTextureSize = size;
    // The three lists are extended together, so one index finds the texture, the app and the cache
    // tag of the same banner. A null texture is added as well, with a size of 0 by 0.
    bannersTexture.push_back(texture);
    loadedBanners.push_back(currentRequestedBannerId);
    registeredResources.push_back(tag);
    isWaitingForBannerToLoad = false;
}

void AppBanner::OnBannerFailed(const std::string& tag) {
    if (tag != currentRequestedResource) return;
    KVLogger::Info("FAILED to load banner: " + tag, LogPriority::Low);
    StopListening();
    // A failed banner adds nothing to the lists and is not asked for again; the loop carries on
    // with those it has.
    isWaitingForBannerToLoad = false;
}

void AppBanner::SetBannerTexture() {
    UpdateBannerSize();
    KVLogger::Info("SetBannerTexture", LogPriority::Low);
    if (bannerChildObjectsImages.size() < 2) {
        settingBannerGraphic = false;
        return;
    }
    Sprite& front = *bannerChildObjectsImages[0];
    // First banner: there is nothing to slide away, so it goes straight onto the front image.
    if (!front.picture && !bannersTexture.empty()) {
        setCurrentBanner(currentBanner_ + 1);
        front.picture = Picture::Of(bannersTexture[currentBanner()]);
        appId_ = loadedBanners[currentBanner()];
        isSetUp = true;
        settingBannerGraphic = false;
        return;
    }
    setCurrentBanner(currentBanner_ + 1);
    // Drops banners whose app has been installed since they were loaded. After an erase the same
    // index points at the following banner, and currentBanner() wraps it: if index 2 of three
    // goes, the next one checked is 0.
    while (!bannersTexture.empty() && Quorix::AppIsInstalled(loadedBanners[currentBanner()])) {
        const int gone = currentBanner();
        QXNewResourceManager::Instance()->ReleaseResource(registeredResources[gone]);
        bannersTexture.erase(bannersTexture.begin() + gone);
        loadedBanners.erase(loadedBanners.begin() + gone);
        registeredResources.erase(registeredResources.begin() + gone);
    }
    // A slide needs a second banner, or a single one with more still to fetch; in the latter case
    // the same banner may slide in again. SlideInNextBanner clears `settingBannerGraphic` itself
    // when it ends.
    if (bannersTexture.size() >= 2 || (bannersTexture.size() == 1 && !apps.empty())) {
        StopRoutine("SlideInNextBanner");
        StartRoutine(SlideInNextBanner(), "SlideInNextBanner");
    } else if (bannersTexture.size() == 1) {
        const std::shared_ptr<Picture> only = Picture::Of(bannersTexture[0]);
        // The last remaining banner goes on both images and stays without a slide.
        front.picture = bannerChildObjectsImages[1]->picture = only;
        appId_ = loadedBanners[0];
        settingBannerGraphic = false;
    } else {
        KVLogger::Warning("SetBannerTexture - NO MORE TEXTURES! Not changing texture.");
        settingBannerGraphic = false;
    }
}

Routine AppBanner::SlideInNextBanner() {
    // The index is copied before the first wait, and the picture and app id are taken from it at
    // once, so nothing is read from the lists during the slide.
    const int next = currentBanner();
    bannerChildObjectsImages[1]->picture = Picture::Of(bannersTexture[next]);
    bannerChildObjectsImages[1]->Owner().SetActive(true);
    // Changed at the start of the slide, so appId() already names the incoming banner while it
    // moves.
    appId_ = loadedBanners[next];
    const Vector3 from = bannerImgRoot ? bannerImgRoot->LocalPosition() : Vector3();
    // One strip width to the left, in scene units: the second image waits exactly that far to the
    // right and ends where the first one stood.
    const Vector3 to = from - Vector3(thisRectTransform.x / YarvoMoreGamesWindowManager::kCanvasScale, 0, 0);
    // Real time: the slide takes as long when the game is slowed or paused.
    for (float t = 0; t < 1;) {
        co_await NextFrame();
        t += Time::RealDelta() / kSlideSeconds;
        // The last frame usually carries t past 1, so it is capped to keep the strip from sliding
        // too far.
        if (bannerImgRoot) bannerImgRoot->SetLocalPosition(Lerp(from, to, Min(t, 1.0f)));
    }
    // The root jumps back and the front image takes over the new picture with no frame in between,
    // so the swap is not seen, and the second image is free for the next slide.
    if (bannerImgRoot) bannerImgRoot->SetLocalPosition({0, 0, 0});
    bannerChildObjectsImages[0]->picture = bannerChildObjectsImages[1]->picture;
    bannerChildObjectsImages[1]->Owner().SetActive(false);
    settingBannerGraphic = false;
}

void AppBanner::ShowBannerTexture() {
    KVLogger::Info(fmt::format("ShowBannerTexture - texture size: ({}, {}). Rect size: ({}, {})", bannerTextureSize.x,
                               bannerTextureSize.y, thisRectTransform.x, parentLayoutElement.minHeight));
    // Counted on each pass of the loop, so a banner that simply stays on show gets a new
    // impression every refresh period.
    if (!appId_.empty()) QXActivityTracker::TrackAppImpression(appId_, QXImpressionType::more_games_banner);
    if (bannerImgRoot) bannerImgRoot->SetActive(true);
    bannerTargetHeight = CalculateBannerTargetHeight();
    KVLogger::Info(fmt::format("Target height: {}", bannerTargetHeight), LogPriority::Low);
    if (enableBannerStartAnimation) {
        if (isBannerCollapsed) {
            StopRoutine("AnimateExpandBanner");
            StartRoutine(AnimateExpandBanner(), "AnimateExpandBanner");
        } else if (!animatingBanner) {
            parentLayoutElement.minHeight = bannerTargetHeight;
        }
        isBannerCollapsed = false;
    } else {
        parentLayoutElement.minHeight = bannerTargetHeight;
    }
    UpdateBannerSize();
}

float AppBanner::CalculateBannerTargetHeight() const {
    // The banner fills the strip's width and keeps its proportions.
    if (thisRectTransform.x != 0 && bannerTextureSize.x != 0)
        return bannerTextureSize.y * (thisRectTransform.x / bannerTextureSize.x);
    // Reached only when the strip or the texture has no width. An upright or square screen takes
    // the texture's height as it is; a wide one takes a third of the larger height, so a canvas of
    // 600 and a screen of 720 give 240.
    if (Screen::Width() <= Screen::Height()) return bannerTextureSize.y;
    return Max(canvasRectTransform.y, static_cast<float>(Screen::Height())) / 3;
}

Routine AppBanner::WaitBeforeLoadNextBanner() {
    // Read once per wait, so a changed refresh rate takes effect from the next banner on.
    const float rate = bannerRefreshRate();
    const float start = Time::RealNow();
    while (true) {
        co_await NextFrame();
        if (Time::RealNow() - start >= rate) co_return;
        // The tap is used up here, so it cuts short one wait only. One made during loading or
        // sliding stays noted until this check.
        if (bannerClicked) {
            bannerClicked = false;
            co_return;
        }
    }
}

void AppBanner::UpdateBannerSize() {
    // The width is fixed and the height is whatever the opening animation has reached, so this has
    // to run again after every change of `minHeight`.
    const Vector2 size{thisRectTransform.x, parentLayoutElement.minHeight};
    // The two images stand side by side: the next one waits just right of the strip.
    for (size_t i = 0; i < bannerChildObjectsImages.size(); ++i) {
        if (!bannerChildObjectsImages[i]) continue;
        bannerChildObjectsImages[i]->size = size;
        bannerChildObjectsImages[i]->Owner().SetLocalPosition(
            {static_cast<float>(i) * size.x / YarvoMoreGamesWindowManager::kCanvasScale, 0, 0});
    }
    // An image without a picture would show as a plain white block.
    if (!bannerChildObjectsImages.empty() && bannerChildObjectsImages[0])
        bannerChildObjectsImages[0]->Owner().SetActive(bannerChildObjectsImages[0]->picture != nullptr);
    // Only what shows of the strip takes a tap.
    if (const Ref<BoxCollider> box = Owner().Get<BoxCollider>())
        box->SetSize({size.x / YarvoMoreGamesWindowManager::kCanvasScale,
                      size.y / YarvoMoreGamesWindowManager::kCanvasScale, 0});
}

// Opens the strip by frames, not by time: with 5 frames and a target of 100 the height goes 20,
// 40, 60, 80, 100. A frame count below 1 skips the steps and sets the full height at once.
Routine AppBanner::AnimateExpandBanner() {
    KVLogger::Info("AnimateExpandBanner", LogPriority::Low);
    animatingBanner = true;
    if (bannerExpandAnimFrames >= 1) {
        parentLayoutElement.minHeight = 0;
        for (int frame = 1; parentLayoutElement.minHeight < bannerTargetHeight; ++frame) {
            co_await EndOfFrame();
            parentLayoutElement.minHeight =
                Min(bannerTargetHeight, bannerTargetHeight * static_cast<float>(frame) / bannerExpandAnimFrames);
            UpdateBannerSize();
        }
    }
    // The target can fall while the strip is opening: at a height of 80 a new target of 60 ends
    // the loop, and this line brings the height down to 60.
    if (parentLayoutElement.minHeight != bannerTargetHeight) parentLayoutElement.minHeight = bannerTargetHeight;
    UpdateBannerSize();
    animatingBanner = false;
}

void AppBanner::OnPointerClick() {
    // WaitBeforeLoadNextBanner picks this up on a later frame and ends the wait early.
    bannerClicked = true;
    AppButton::OnPointerClick();
}

REGISTER(AppBanner, AppButton) {
    // The strip's dimensions are registered as "size", not under the member's own name. Their
    // width sets how wide the banners are and how far they slide.
    type.Field("size", &AppBanner::thisRectTransform)
        .Field("enableBannerStartAnimation", &AppBanner::enableBannerStartAnimation)
        .Field("bannerExpandAnimFrames", &AppBanner::bannerExpandAnimFrames);
}

}  // namespace sdk
