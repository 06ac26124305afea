/*
 * Shows a window of promoted apps: the remote app and banner lists are filtered and sorted, and
 * each app gets an entry in a scrolling grid that stays hidden until its icon arrives. Entries are
 * created one by one and ask the resource cache for their picture; its static events answer the
 * entry, which reports back to the window. Meanwhile a routine polls the shared counters once a
 * frame and opens the window on the first icon or a ready banner, or gives up when nothing can
 * come. Closing and failing both stop the routines and the banner before the entries are
 * destroyed, and each outcome is raised as an event.
 */
#include "sdk/crosspromo/yarvo_more_games_window_manager.h"

#include <cmath>
#include <utility>

#include "platform/core/text.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/scene/time.h"
#include "platform/sprites/sprite.h"
#include "platform/sprites/sprite_font.h"
#include "platform/sprites/sprite_plane.h"
#include "sdk/ads/qx_activity_tracker.h"
#include "sdk/ads/qx_ad_tracker.h"
#include "sdk/crosspromo/app_banner.h"
#include "sdk/crosspromo/qx_camera_controler.h"
#include "sdk/crosspromo/qx_new_resource_manager.h"
#include "sdk/facade/android/android_utilities_manager.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/gui/anim_master.h"
#include "sdk/gui/observer_collider_qxgui.h"

namespace sdk {

namespace {

// Neither template name is complete: "Portrait" or "Landscape" is appended before loading.
constexpr const char* kCanvasTemplate = "Quorix/YarvoMoreGames/YarvoMoreGamesCanvas";
constexpr const char* kEntryTemplate = "Quorix/YarvoMoreGames/App";
constexpr int kStars = 5;
/// The window's units are the GUI's pixels, which the overlay camera shows at one to a screen pixel.
constexpr float kCanvasScale = YarvoMoreGamesWindowManager::kCanvasScale;
constexpr float kTapDistance = 5;      ///< In world units: a press moved further was a drag.
constexpr float kInFrontOfCamera = 1;  // In front of the interactive icons.

void Debug(std::string_view text) {
    if (KVLogger::DEBUG()) KVLogger::Info(text);
}

// An unset parameter gives the fallback, but any other text than "true", in whatever case, gives
// false. The value is not trimmed, so " true" is false as well.
bool Switch(std::string_view key, bool fallback) {
    const std::string value = ToLower(Quorix::GetRemoteParameter(key));
    return value.empty() ? fallback : value == "true";
}

// Tells an unset parameter from one that is no number: the first gives `fallback`, the second
// `unreadable`.
int Whole(std::string_view key, int fallback, int unreadable) {
    const std::string value = Quorix::GetRemoteParameter(key);
    if (value.empty()) return fallback;
    return TryParseInt(Trim(value)).value_or(unreadable);
}

bool showBannersForInstalledApps() { return Switch("QX_SHOW_BANNERS_INSTALLED_APPS", false); }
bool showInstalledApps() { return Switch("QX_MG_SHOW_INSTALLED_APPS", true); }
bool showNotInstalledAppsFirst() { return Switch("QX_MG_SHOW_NOT_INSTALLED_APPS_FIRST", true); }
// Unset gives -1 and unreadable text gives 0; FilterApps takes everything below 1 as no limit, so
// both show all apps.
int maximumAppsToShow() { return Whole("QX_MG_MAX_APPS", -1, 0); }
// Here 0 is a real limit that shows no banner, and a negative value means all of them. Unreadable
// text therefore hides the banners, unlike the limit for apps.
int maximumBannersToShow() {
    const int all = static_cast<int>(QXMGAppList::mgBannerList->size());
    const int value = Whole("QX_MG_MAX_BANNERS", all, 0);
    return value < 0 ? all : value;
}
// Unset gives 0.8, unreadable text gives 0, and the result is held within 0 to 1 because it
// becomes the dimmer's alpha.
float dimness() {
    const std::string value = Quorix::GetRemoteParameter("QX_MG_DIMNESS");
    return Clamp01(value.empty() ? 0.8f : TryParseFloat(Trim(value)).value_or(0));
}

// The id is kept once it is not empty; until then each call reads the parameter again.
const std::string& OwnAppId() {
    static RunLocal<std::string> own;
    if (own->empty()) *own = Quorix::GetLocalParameter("appId");
    return *own;
}

// The lowest priority number comes first, and the stable sort leaves equal priorities in the order
// of the remote list.
std::vector<QXMGAppInfo> ByPriority(std::vector<QXMGAppInfo> apps) {
    std::ranges::stable_sort(apps, {}, &QXMGAppInfo::priority);
    return apps;
}

// Filled in by OnCreate, not by Instance(), which only reads it.
RunLocal<Ref<YarvoMoreGamesWindowManager>> instance;

}  // namespace

// ---- AppButton

bool AppButton::isInstalled() const { return Quorix::AppIsInstalled(appId()); }

// A collider set in the template wins over one on the button's own object. With neither, the
// button gets no touches.
void AppButton::OnCreate() {
    if (!collider) collider = Owner().Get<ObserverColliderQXGUI>();
    if (!collider) return;
    collider->TouchDown.Subscribe(this, &AppButton::OnTouchDown);
    collider->Moving.Subscribe(this, &AppButton::OnMoving);
    collider->TouchUp.Subscribe(this, &AppButton::OnTouchUp);
}

void AppButton::OnTouchDown(ObserverTouchQXGUI&) { dragged_ = 0; }

// Adds up the path, not the net shift: 3 up and 3 back down make 6, which is over kTapDistance, so
// the release is no tap. Sideways movement does not count.
void AppButton::OnMoving(ObserverTouchQXGUI& touch) {
    dragged_ += std::abs(touch.deltaWorldPosition.y);
    OnDrag(touch.deltaWorldPosition.y);
}

// The sum is cleared whether or not the press counts as a tap; a path of exactly kTapDistance
// still does.
void AppButton::OnTouchUp(ObserverTouchQXGUI&) {
    if (std::exchange(dragged_, 0.0f) > kTapDistance) return;
    OnPointerClick();
}

void AppButton::OnPointerClick() {
    const std::string app = appId();
    Quorix::LogEvent("MoreGames DisplayStore", StringMap{{"appId", app}});
    if (isInstalled()) {
        if (app.empty()) return KVLogger::Info("[Yarvo More Games] Was about to open an app, but the app id is null!");
        AndroidUtilitiesManager::Instance().OpenApp(app);
    } else {
        if (app.empty())
            return KVLogger::Info("[Yarvo More Games] Was about to show app in the store, but the app id is null!");
        Quorix::DisplayAppInStore(app, "more_games", OwnAppId());
    }
}

void AppButton::OnSelect() {
    // A selected control keeps its own size.
    Owner().SetLocalScale({1, 1, 1});
    if (highlight) highlight->SetActive(true);
}

void AppButton::OnDeselect() {
    Owner().SetLocalScale({1, 1, 1});
    if (highlight) highlight->SetActive(false);
}

// ---- AppIcon

void AppIcon::OnSelect() {
    AppButton::OnSelect();
    // The tracker may be absent, and selecting must still scroll the list.
    if (const Ref<QXAdTracker> tracker = QXAdTracker::Instance())
        tracker->TrackSelectMGApp(QXAdType::moreGames, appName ? appName->text : "");
    if (window) window->UpdateContentPanel(*this);
}

void AppIcon::OnDrag(float worldDistance) {
    // The list follows the finger: a finger moving up shows the entries further down.
    if (window) window->ScrollListBy(worldDistance * kCanvasScale);
}

// The order matters: the id and tag are stored first because the marks, the impression and the
// answer handlers read them.
void AppIcon::SetAndLoad(const QXMGAppInfo& app) {
    AppId = app.appId;
    tag_ = app.iconInResources;
    if (appName) appName->text = app.title;
    SetMarks();
    QXActivityTracker::TrackAppImpression(AppId, QXImpressionType::more_games_icon);
    setStars(app.rating);
    // Both handlers are attached before the request, since a texture that is loaded already can be
    // answered inside LoadResource and would otherwise be missed.
    QXNewResourceManager::ResourceLoadedEvent->Subscribe(this, &AppIcon::OnLoaded);
    QXNewResourceManager::FailToLoadResourceEvent->Subscribe(this, &AppIcon::OnFailed);
    QXNewResourceManager::Instance()->LoadResource(tag_, true);
}

void AppIcon::SetMarks() {
    const bool installed = isInstalled();
    if (HasApp) HasApp->SetActive(installed);
    if (DontHaveApp) DontHaveApp->SetActive(!installed);
}

void AppIcon::setStars(float rating) {
    const Ref<Object> stars = appFrame ? appFrame->FindChild("Stars") : nullptr;
    if (!stars) return;
    // A rating of 0 or less hides the whole row instead of showing five empty stars.
    stars->SetActive(rating > 0);
    if (rating <= 0) return;
    // The first five children are the empty stars, the next five the filled ones over them. A filled star past the
    // rating shows the part of it that the rating reaches; those up to its whole part stay as the template has them.
    for (int i = 0; i < kStars; ++i) {
        // With a rating of 3.5 the first three stars are skipped, the fourth is filled to 3.5 - 3
        // = 0.5, and the fifth gets Max(0, 3.5 - 4) = 0. The child count check skips filled stars
        // that the template lacks.
        if (static_cast<float>(i + 1) <= rating || i + kStars >= stars->ChildCount()) continue;
        if (const Ref<Sprite> star = stars->Child(i + kStars).Get<Sprite>())
            star->fillAmount = Max(0.0f, rating - static_cast<float>(i));
    }
}

// The events are static and outlive the entry, so it has to leave them after its answer and also
// when it is destroyed while still waiting.
void AppIcon::StopListening() {
    QXNewResourceManager::ResourceLoadedEvent->Unsubscribe(this, &AppIcon::OnLoaded);
    QXNewResourceManager::FailToLoadResourceEvent->Unsubscribe(this, &AppIcon::OnFailed);
}

void AppIcon::OnLoaded(const std::string& tag, const TexturePtr& texture) {
    // The event reaches every waiting entry, so each picks out its own tag. An answer raised for
    // another caller of the same tag serves just as well.
    if (tag != tag_) return;
    StopListening();
    Debug("Loaded: " + tag);
    if (icon) icon->picture = Picture::Of(texture);
    if (window) window->AppIconLoaded(*this);
}

void AppIcon::OnFailed(const std::string& tag) {
    if (tag != tag_) return;
    StopListening();
    Debug("Failed to load: " + tag);
    // Has to stay the last step, because the window destroys this entry's object inside the call.
    if (window) window->AppIconFailed(*this);
}

void AppIcon::OnDestroy() { StopListening(); }

// ---- The window

Ref<YarvoMoreGamesWindowManager> YarvoMoreGamesWindowManager::Instance() {
    if (*instance) return *instance;
    // A square screen counts as landscape here and in OnCreate, so the canvas and the entry
    // templates agree. The choice is made once, when the window is created.
    const bool portrait = Screen::Width() < Screen::Height();
    const Ref<Object> canvas = Templates::Load(std::string(kCanvasTemplate) + (portrait ? "Portrait" : "Landscape"));
    if (!canvas) return nullptr;
    Object& made = canvas->Clone();
    const Ref<YarvoMoreGamesWindowManager> window = made.Get<YarvoMoreGamesWindowManager>();
    if (window && window->Dimmer) {
        const float alpha = dimness();
        window->Dimmer->color.a = alpha;
        KVLogger::Info(fmt::format("[More Games] Set dimness: {}", alpha));
    }
    return window;
}

void YarvoMoreGamesWindowManager::OnCreate() {
    *instance = Ref<YarvoMoreGamesWindowManager>(this);
    isLandscape = Screen::Width() >= Screen::Height();
    // The resting place of the list; SetListScroll adds the scroll to it each time, so offsets do
    // not pile up.
    if (MoreGamesListTransform) listTop_ = MoreGamesListTransform->LocalPosition();
    if (exitButton) exitButton->TouchUp.Subscribe(this, &YarvoMoreGamesWindowManager::OnExitTouched);
    Engine::PauseChanged->Subscribe(this, &YarvoMoreGamesWindowManager::OnApplicationPause);
    if (YMMoreGamecCanvas) YMMoreGamecCanvas->SetActive(false);
}

void YarvoMoreGamesWindowManager::Initialize(Ref<Object> parent) {
    if (parent) Owner().SetParent(parent, Keep::LocalPose);
}

void YarvoMoreGamesWindowManager::OnExitTouched(ObserverTouchQXGUI&) { Exit(); }

// The outcome comes through MoreGamesOpened or MoreGamesFailed, usually some frames later. With
// both lists empty, MoreGamesFailed is raised inside this call.
void YarvoMoreGamesWindowManager::ShowMoreGames() {
    Debug("ShowMoreGames");
    Debug(fmt::format("Screen width x height: {} x {}", Screen::Width(), Screen::Height()));
    Debug(fmt::format("Native Screen width x height: {} x {}", Screen::Width(), Screen::Height()));
    if (YMMoreGamecCanvas) {
        // The window draws on the SDK's overlay camera, a GUI pixel to a screen pixel.
        if (const Ref<Camera> camera = QXCameraControler::KnownCamera()) {
            YMMoreGamecCanvas->SetParent(Ref<Object>(&camera->Owner()), Keep::LocalPose);
            YMMoreGamecCanvas->SetLocalPosition({0, 0, kInFrontOfCamera});
            YMMoreGamecCanvas->SetLocalScale({kCanvasScale, kCanvasScale, 1});
        }
        YMMoreGamecCanvas->SetActive(true);
    }
    // Lets Exit cancel an opening that has not shown anything yet.
    opening_ = true;
    if (QXMGAppList::mgAppList->empty() && QXMGAppList::mgBannerList->empty()) return Failed();
    Debug("SetupBanner - filter apps.");
    // Started before LoadApps, because ShowRoutine judges by the banner's count and set-up state.
    if (banner) banner->StartBannerSequence(FilterBanners(), Screen::Size());
    LoadApps();
}

std::vector<QXMGAppInfo> YarvoMoreGamesWindowManager::FilterBanners() {
    std::vector<QXMGAppInfo> kept;
    const bool installedToo = showBannersForInstalledApps();
    for (const QXMGAppInfo& app : *QXMGAppList::mgBannerList) {
        if (app.appId != OwnAppId() && (installedToo || !Quorix::AppIsInstalled(app.appId))) kept.push_back(app);
    }
    // The cut comes before the sort: the limit keeps the banners that stand first in the remote
    // list, and priority only orders those kept.
    const int most = maximumBannersToShow();
    if (static_cast<int>(kept.size()) > most) kept.erase(kept.begin() + Max(most, 0), kept.end());
    return ByPriority(std::move(kept));
}

std::vector<QXMGAppInfo> YarvoMoreGamesWindowManager::FilterApps() {
    std::vector<QXMGAppInfo> installed, notInstalled;
    std::vector<QXMGAppInfo> candidates;
    for (const QXMGAppInfo& app : *QXMGAppList::mgAppList) {
        if (app.appId != OwnAppId()) candidates.push_back(app);
    }
    // Splitting after the sort keeps both groups in priority order.
    for (QXMGAppInfo& app : ByPriority(std::move(candidates))) {
        (Quorix::AppIsInstalled(app.appId) ? installed : notInstalled).push_back(std::move(app));
    }
    const int most = maximumAppsToShow();
    const bool withInstalled = showInstalledApps(), notInstalledFirst = showNotInstalledAppsFirst();
    // When installed apps are hidden, the first group is the apps not installed, whatever the
    // order switch says, and the second group is skipped below.
    std::vector<QXMGAppInfo>& first = withInstalled && !notInstalledFirst ? installed : notInstalled;
    std::vector<QXMGAppInfo>& second = withInstalled && !notInstalledFirst ? notInstalled : installed;
    std::vector<QXMGAppInfo> shown;
    // The limit runs across both groups: with a limit of 4, three apps in the first group and five
    // in the second, the second adds one. A limit below 1 never stops the loops.
    for (const QXMGAppInfo& app : first) {
        if (most >= 1 && static_cast<int>(shown.size()) >= most) break;
        shown.push_back(app);
    }
    if (withInstalled) {
        for (const QXMGAppInfo& app : second) {
            if (most >= 1 && static_cast<int>(shown.size()) >= most) break;
            shown.push_back(app);
        }
    }
    return shown;
}

void YarvoMoreGamesWindowManager::LoadApps() {
    // Also resets loadedIcons; a count left from the last opening would make ShowRoutine open at
    // once.
    RemoveEntries();
    // Every opening shows the list afresh when there are apps.
    if (QXMGAppList::mgAppList->empty()) {
        Debug("Can't LoadApps, mgAppList is empty.");
        // With no apps at all the opening rests on the banner, so the list is hidden and only
        // ShowRoutine runs.
        if (ScrollView) ScrollView->SetActive(false);
        StopRoutine("ShowRoutine");
        StartRoutine(ShowRoutine(), "ShowRoutine");
        return;
    }
    Debug(fmt::format("LoadApps/filter: {}", QXMGAppList::mgAppList->size()));
    iconsFailedToLoad = 0;
    std::vector<QXMGAppInfo> apps = FilterApps();
    // A list that the filter empties ends the opening, banners included; only one that was empty
    // from the start leaves it to the banner.
    if (apps.empty()) return Failed();
    if (ScrollView) ScrollView->SetActive(true);
    // Set before the height is computed and ShowRoutine starts: the first counts rows from it, the
    // second compares the failures with it.
    appsToLoad = static_cast<int>(apps.size());
    UpdateAppWindowHeight();
    StopRoutine("ShowRoutine");
    StartRoutine(ShowRoutine(), "ShowRoutine");
    StopRoutine("CreateEntries");
    StopRoutine("FocusRoutine");
    StartRoutine(CreateEntries(std::move(apps)), "CreateEntries");
}

// Polls once a frame instead of reacting to each icon. One icon or a ready banner is enough to
// open, and the remaining icons appear in the open window as they arrive.
Routine YarvoMoreGamesWindowManager::ShowRoutine() {
    while (true) {
        if (QXMGAppList::mgAppList->empty() && QXMGAppList::mgBannerList->empty()) co_return Failed();
        const bool bannerReady = banner && banner->isSetUp;
        // Nothing can come any more: every entry failed and no banner shows.
        const bool nothingLeft =
            appIconsCreated.empty() && iconsFailedToLoad >= appsToLoad && (!banner || banner->BannerCount() == 0);
        // Success is tested before failure, so one loaded icon opens the window however many
        // others failed.
        if (loadedIcons > 0 || bannerReady) co_return Opened();
        if (nothingLeft && appsToLoad > 0) co_return Failed();
        if (appsToLoad == 0 && (!banner || banner->BannerCount() == 0)) co_return Failed();
        co_await NextFrame();
    }
}

// Takes the list by value because the routine goes on after LoadApps has returned.
Routine YarvoMoreGamesWindowManager::CreateEntries(std::vector<QXMGAppInfo> apps) {
    const Ref<Object> entryTemplate =
        Templates::Load(std::string(kEntryTemplate) + (isLandscape ? "Landscape" : "Portrait"));
    if (!entryTemplate || !MoreGamesListTransform) co_return;
    for (size_t i = 0; i < apps.size(); ++i) {
        Object& made = entryTemplate->Clone(MoreGamesListTransform);
        // Column 1 sits at the list's centre and rows go downwards. With three columns, entry 5
        // gets column 2 and row 1: one spacing to the right and one down.
        const int column = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        made.SetLocalPosition({(column - 1) * entrySpacing.x / kCanvasScale, -row * entrySpacing.y / kCanvasScale, 0});
        made.SetLocalScale({1, 1, 1});
        const Ref<AppIcon> entry = made.Get<AppIcon>();
        if (!entry) continue;
        entry->window = Ref<YarvoMoreGamesWindowManager>(this);
        // Stays hidden until AppIconLoaded shows it, so no entry appears without its picture.
        if (entry->appFrame) entry->appFrame->SetActive(false);
        if (entry->highlight) entry->highlight->SetActive(false);
        ClipEntry(made);
        // In the list before it asks: an icon that is loaded already answers inside the request.
        appIconsCreated.push_back(entry);
        // A failure may be answered inside this call too, which destroys the entry, so nothing
        // below may touch it.
        entry->SetAndLoad(apps[i]);
        // Spreads the requests over time. Closing, failing or reopening during the wait stops the
        // routine by name.
        co_await RealSeconds(iconLoadDelay);
    }
}

void YarvoMoreGamesWindowManager::AppIconLoaded(AppIcon& entry) {
    ++loadedIcons;
    // MoveSelection reads these ids to tell which entries can take the focus.
    appIconsReadyToActivate.insert(entry.appId());
    Debug("AppIconLoaded - SetActive: " + entry.appId());
    if (entry.appFrame) entry.appFrame->SetActive(true);
}

void YarvoMoreGamesWindowManager::AppIconFailed(AppIcon& entry) {
    ++iconsFailedToLoad;
    KVLogger::Info(
        fmt::format("App icon FAILED to load: {}. DESTROY object. Total failed: {}", entry.appId(), iconsFailedToLoad));
    // The focus is dropped while the entry is still in the list, because Select finds the old
    // button by its index there.
    if (const Ref<AppButton> focus = Selected(); focus == &entry) Select(-1);
    std::erase(appIconsCreated, Ref<AppIcon>(&entry));
    entry.Owner().Destroy();
}

void YarvoMoreGamesWindowManager::UpdateAppWindowHeight() {
    // Three entries a row, counted from the entries asked for: a failed one keeps its room.
    const float rows = static_cast<float>((appsToLoad + kColumns - 1) / kColumns);
    const float canvasHeight = static_cast<float>(Screen::Height());
    const float bannerHeight = banner ? banner->CalculateBannerTargetHeight() : 0;
    Debug(fmt::format("UpdateAppWindowHeight screen {} x {}", Screen::Width(), Screen::Height()));
    // On wide landscape screens, such as 2400 x 1080 with a ratio of 2.22, the list gets what the
    // banner and the title leave, but no more than its rows need. The Max avoids dividing by a
    // height of zero.
    if (isLandscape && static_cast<float>(Screen::Width()) / static_cast<float>(Max(Screen::Height(), 1)) >= 1.8f) {
        float height = Min(canvasHeight - bannerHeight - titleAndMarginHeight, rows * 270);
        Debug(fmt::format("Canvas height {}, banner height {}, scroll view height {}, margin {}", canvasHeight,
                          bannerHeight, height, titleAndMarginHeight));
        // A tall banner or a low screen can leave little or even negative room; the list then
        // takes its minimum height regardless.
        if (height < minScrollViewHeight) {
            KVLogger::Warning(fmt::format("FAILSAFE! Setting preferred height to {}", minScrollViewHeight));
            height = minScrollViewHeight;
        }
        ScrollViewLayout.preferredHeight = height;
    } else if (isKorvane) {
        // The cap matters for long lists only: in portrait three rows take 810, while four would
        // take 1080 and are held at 933.
        ScrollViewLayout.preferredHeight = Min(isLandscape ? 470.0f : 933.0f, rows * 270);
    } else if (isLandscape) {
        // A portrait screen without isKorvane matches no branch and keeps the height it had.
        ScrollViewLayout.preferredHeight = Min(490.0f, rows * 290);
    }
    // A new height changes how far the list may scroll, so the present scroll is clamped again
    // before the clipping follows.
    SetListScroll(listScroll_);
    ClipList();
}

void YarvoMoreGamesWindowManager::ClipList() {
    if (!ScrollView) return;
    // From the top of the first row down by the scroll view's height, three columns wide; the rectangle stays with the
    // scroll view while the list slides under it.
    ClippingRectangle& clipping = ScrollView->GetOrAdd<ClippingRectangle>();
    clipping.width = kColumns * entrySpacing.x / kCanvasScale;
    clipping.height = ScrollViewLayout.preferredHeight / kCanvasScale;
    // Entries are placed by their centres, so the first row's top lies half a spacing above the
    // origin. With a spacing of 270 and a height of 810, the rectangle's centre is at (270 - 810)
    // / 2 = -270.
    clipping.offset = {0, (entrySpacing.y - ScrollViewLayout.preferredHeight) / 2 / kCanvasScale};
}

void YarvoMoreGamesWindowManager::ClipEntry(Object& entry) {
    if (!ScrollView) return;
    ClippingRectangle& clipping = ScrollView->GetOrAdd<ClippingRectangle>();
    // Includes inactive planes because the entry's frame has just been hidden; they must be
    // clipped once it shows.
    for (const Ref<SpritePlane>& plane : entry.GetAllInChildren<SpritePlane>(Include::Inactive)) {
        clipping.AddPlane(*plane);
    }
}

// Rounds up to whole rows: with three columns, 7 apps take (7 + 2) / 3 = 3 rows.
float YarvoMoreGamesWindowManager::ListHeight() const {
    return static_cast<float>((appsToLoad + kColumns - 1) / kColumns) * entrySpacing.y;
}

void YarvoMoreGamesWindowManager::SetListScroll(float scroll) {
    // The range is what sticks out below the view: a list of 1080 in a view of 933 scrolls from 0
    // to 147. A list that fits stays at 0.
    listScroll_ = Clamp(scroll, 0.0f, Max(ListHeight() - ScrollViewLayout.preferredHeight, 0.0f));
    if (MoreGamesListTransform)
        MoreGamesListTransform->SetLocalPosition(listTop_ + Vector3(0, listScroll_ / kCanvasScale, 0));
}

void YarvoMoreGamesWindowManager::ScrollListBy(float distance) {
    // A glide still running would pull the list back from where the user moves it.
    StopRoutine("FocusRoutine");
    SetListScroll(listScroll_ + distance);
}

void YarvoMoreGamesWindowManager::UpdateContentPanel(AppIcon& entry) {
    const float y = entry.Owner().LocalPosition().y * kCanvasScale;
    // The entry's y is negative, so the target grows with the row: at a spacing of 270 the third
    // row has y = -540 and a target of 347, cut to the list's end. The first row gives -193, which
    // SetListScroll raises to 0.
    const float target = Min(-(y + 193), ListHeight() - ScrollViewLayout.preferredHeight);
    StopRoutine("FocusRoutine");
    StartRoutine(FocusRoutine(target), "FocusRoutine");
}

Routine YarvoMoreGamesWindowManager::FocusRoutine(float target) {
    for (float t = 0; t < 1;) {
        co_await NextFrame();
        // Doubling the frame time ends the glide after half a second. Each step starts from the
        // current scroll, and the last one, at t = 1, lands exactly on the target.
        t = Min(t + 2 * Time::Delta(), 1.0f);
        SetListScroll(Lerp(listScroll_, target, t));
    }
}

void YarvoMoreGamesWindowManager::Opened() {
    opening_ = false;
    isOpen_ = true;
    QXCameraControler::EnableYarvoCamera();
    UpdateAppWindowHeight();
    // Comes after the height update, which applies the previous scroll again.
    SetListScroll(0);
    MoreGamesOpened.Raise();
    KVLogger::Info("[More Games] More games showed");
}

// Undoes what ShowMoreGames began. The camera is left alone, since Opened is what enables it, and
// the event comes last so that listeners find everything cleared.
void YarvoMoreGamesWindowManager::Failed() {
    opening_ = false;
    if (YMMoreGamecCanvas) YMMoreGamecCanvas->SetActive(false);
    StopRoutine("ShowRoutine");
    StopRoutine("CreateEntries");
    StopRoutine("FocusRoutine");
    if (banner) banner->StopBannerSequence();
    RemoveEntries();
    MoreGamesFailed.Raise();
    KVLogger::Warning("More Games failed!");
}

void YarvoMoreGamesWindowManager::RemoveEntries() {
    // Comes first so that the focused entry gets its OnDeselect while it still exists.
    Select(-1);
    for (const Ref<AppIcon>& entry : appIconsCreated) {
        if (entry) entry->Owner().Destroy();
    }
    appIconsCreated.clear();
    appIconsReadyToActivate.clear();
    // appsToLoad is left as it is, so CountMoreGamesAppsToShow can still answer from it after the
    // window closes.
    loadedIcons = 0;
}

// The index is -1 for no focus, 0 for the banner, and n for appIconsCreated[n - 1]. One past the
// list gives null.
Ref<AppButton> YarvoMoreGamesWindowManager::Selected() const {
    if (selected_ == 0) return banner ? Ref<AppButton>(banner.Get()) : nullptr;
    if (selected_ < 1 || selected_ > static_cast<int>(appIconsCreated.size())) return nullptr;
    const Ref<AppIcon>& entry = appIconsCreated[selected_ - 1];
    return entry ? Ref<AppButton>(entry.Get()) : nullptr;
}

void YarvoMoreGamesWindowManager::Select(int index) {
    // Choosing the same button again must not track the selection or start the scroll a second
    // time.
    if (index == selected_) return;
    if (const Ref<AppButton> old = Selected()) old->OnDeselect();
    selected_ = index;
    if (const Ref<AppButton> now = Selected()) now->OnSelect();
}

void YarvoMoreGamesWindowManager::MoveSelection(Vector2 direction) {
    // Entries that wait for their icon do not show, so the focus passes over them.
    std::vector<int> shown;
    for (size_t i = 0; i < appIconsCreated.size(); ++i) {
        const Ref<AppIcon>& entry = appIconsCreated[i];
        if (entry && appIconsReadyToActivate.contains(entry->appId())) shown.push_back(static_cast<int>(i) + 1);
    }
    const bool bannerShows = banner && banner->currentBanner() >= 0;
    // Without a focus, any direction picks the first visible entry, or else the banner.
    if (selected_ < 0 || !Selected()) return Select(!shown.empty() ? shown.front() : bannerShows ? 0 : -1);
    if (selected_ == 0) {
        // Only down leads from the banner to the entries; other directions leave the focus there.
        if (direction.y < 0 && !shown.empty()) Select(shown.front());
        return;
    }
    const int at = selected_ - 1;
    int wanted = at;
    if (direction.x != 0) wanted = at + static_cast<int>(direction.x);
    // With three columns, down from position 4 leads to 7 and up to 1. A vertical direction
    // overrides a horizontal one, and left from position 3 goes to 2, the end of the row above.
    if (direction.y != 0) wanted = at - static_cast<int>(direction.y) * kColumns;
    if (direction.y > 0 && at < kColumns) return bannerShows ? Select(0) : void();
    // The move is dropped when the wanted position is outside the list or its icon has not
    // arrived.
    if (std::ranges::find(shown, wanted + 1) != shown.end()) Select(wanted + 1);
}

void YarvoMoreGamesWindowManager::Navigate() {
    const std::shared_ptr<const Pad> pad = Input::ActivePad();
    if (!pad) return;
    const Vector2 direction = Input::PadDirection(*pad);
    // The stored direction is updated on every frame, but a move needs a change: holding a
    // direction moves one step, and it must be released or changed for the next.
    if (direction != std::exchange(padDirection_, direction) && direction != Vector2()) MoveSelection(direction);
    if (pad->WasPressed(PadControl::Action1)) {
        if (const Ref<AppButton> focus = Selected()) focus->OnSubmit();
    }
}

void YarvoMoreGamesWindowManager::Exit() {
    // Makes a second call harmless, including one from a listener of MoreGamesClosed, because the
    // flags are cleared before that event.
    if (!isOpen_ && !opening_) return;
    if (isOpen_) QXCameraControler::DisableYarvoCamera();
    isOpen_ = opening_ = false;
    StopRoutine("CreateEntries");
    StopRoutine("FocusRoutine");
    StopRoutine("ShowRoutine");
    if (banner) banner->StopBannerSequence();
    if (YMMoreGamecCanvas) YMMoreGamecCanvas->SetActive(false);
    // Destroying the entries also ends their subscriptions, so an icon that arrives later finds no
    // listener here.
    RemoveEntries();
    MoreGamesClosed.Raise();
    KVLogger::Info("More Games closed");
}

void YarvoMoreGamesWindowManager::OnFrame() {
    if (isOpen_ && Input::WentUp(Key::Escape)) return Exit();
    if (isOpen_) Navigate();
    // One wheel step moves the list by half a row; the sign is turned so that positive steps go
    // towards the top.
    if (isOpen_ && Input::WheelSteps() != 0) ScrollListBy(-Input::WheelSteps() * entrySpacing.y / 2);
}

void YarvoMoreGamesWindowManager::OnApplicationPause(bool paused) {
    // Apps may have been installed or removed while this one was in the background.
    if (!paused && isOpen_) StartRoutine(RecheckInstalls());
}

Routine YarvoMoreGamesWindowManager::RecheckInstalls() {
    co_await EndOfFrame();
    // The window may have been closed during the wait.
    if (!isOpen_) co_return;
    Debug("OnInstalledAppsUpdated");
    const bool withInstalled = showInstalledApps();
    // Loops over a copy because AppIconFailed erases from the list.
    for (const Ref<AppIcon>& entry : std::vector<Ref<AppIcon>>(appIconsCreated)) {
        if (!entry) continue;
        if (!entry->isInstalled() || withInstalled) {
            entry->SetMarks();
        } else {
            AppIconFailed(*entry);
            // Unlike an entry whose icon failed, a removed one gives up its room in the row count,
            // which the height update below uses.
            --appsToLoad;
        }
    }
    UpdateAppWindowHeight();
}

int YarvoMoreGamesWindowManager::CountMoreGamesAppsToShow() {
    // A count from the last list or an earlier call is reused; a count of 0 is worked out again
    // each time.
    if (appsToLoad >= 1) return appsToLoad;
    KVLogger::Info("CountAppsToShow", LogPriority::Low);
    appsToLoad = QXMGAppList::mgAppList->empty() ? 0 : static_cast<int>(FilterApps().size());
    return appsToLoad;
}

REGISTER(AppButton, Component) {
    type.Field("collider", &AppButton::collider).Field("highlight", &AppButton::highlight);
}
REGISTER(AppIcon, AppButton) {
    type.Field("icon", &AppIcon::icon)
        .Field("appName", &AppIcon::appName)
        .Field("HasApp", &AppIcon::HasApp)
        .Field("DontHaveApp", &AppIcon::DontHaveApp)
        .Field("appFrame", &AppIcon::appFrame);
}
// The strings are the names the fields are registered under, written apart from the members, so
// renaming a member does not change them.
REGISTER(YarvoMoreGamesWindowManager, Component) {
    type.Field("YMMoreGamecCanvas", &YarvoMoreGamesWindowManager::YMMoreGamecCanvas)
        .Field("ScrollView", &YarvoMoreGamesWindowManager::ScrollView)
        .Field("MoreGamesListTransform", &YarvoMoreGamesWindowManager::MoreGamesListTransform)
        .Field("Dimmer", &YarvoMoreGamesWindowManager::Dimmer)
        .Field("exitButton", &YarvoMoreGamesWindowManager::exitButton)
        .Field("banner", &YarvoMoreGamesWindowManager::banner)
        .Field("entrySpacing", &YarvoMoreGamesWindowManager::entrySpacing)
        .Field("isKorvane", &YarvoMoreGamesWindowManager::isKorvane);
}

}  // namespace sdk
