/*
 * Tells the SDK at which screen points it may draw interactive ad icons, and withdraws those
 * points when something covers them. Spots register themselves on their first frame in a list per
 * group; window events then set the group's open flag and register or unregister its points.
 * Popups and store purchases hide open groups for a while through one shared counter, leaving the
 * flags set so the icons can return. InitIcons must run before window events count, and a scene
 * load resets flags, counter and purchase mark but keeps the lists.
 */
#include "game/sdk_agents/advert_icons.h"

#include "game/audio_performance/developer/debug_overlays.h"
#include "game/foundation/scenes/kalder_scene_manager.h"
#include "game/foundation/startup/routine_host.h"
#include "game/garage/store/store_manager.h"
#include "game/menus/stack/menu_manager.h"
#include "game/ui/layout/placement_manager.h"
#include "platform/render/camera.h"
#include "sdk/facade/quorix.h"

namespace game {
namespace {

/// Just under 16:9: a 16:10 screen counts as 4:3, 16:9 and wider ones as 16:9.
constexpr float kWideScreenRatio = 1.7277778f;

// OpenGroups walks this list, so a group left out of it would stay visible under popups and
// purchases.
constexpr IconPlacementVariant kAllGroups[] = {
    IconPlacementVariant::CommonSceneLevelsMenu, IconPlacementVariant::MenuScenePlayMenu,
    IconPlacementVariant::GameSceneEndGameMenu, IconPlacementVariant::MenuSceneGarageMenu,
    IconPlacementVariant::GameSceneCongratulations};

}  // namespace

// ---- Spots

Ref<DrawBounds> AdvertIconPlacement::DrawBounds() {
    // Found once and kept. The game:: prefix is needed because the method's own name hides the
    // type here.
    if (!drawBounds) drawBounds = Owner().Get<game::DrawBounds>();
    return drawBounds;
}

Bounds AdvertIconPlacement::GetBounds() {
    const Ref<game::DrawBounds> box = DrawBounds();
    return box ? box->WorldBounds() : Bounds();
}

void AdvertIconPlacement::OnFirstFrame() {
    if (AdvertIconManager::ScreenVariantMatch(iconScreenVariant)) AdvertIconManager::Instance().RegisterClient(*this);
}

void AdvertIconPlacement::OnDestroy() { AdvertIconManager::Instance().RemoveClient(*this); }

// ---- The manager

AdvertIconManager& AdvertIconManager::Instance() {
    static RunLocal<AdvertIconManager> instance;
    return *instance;
}

// A row without a scene matches its window in any scene. CongratulationsMenu stands in both lists,
// so it passes through the popup counter as well as a group's open flag.
AdvertIconManager::AdvertIconManager()
    : hideIconsMenus{"SkipLevel",           "UnlockLevel", "Settings", "VideoAdCanceledMenu", "VideoAdNotAvailableMenu",
                     "CongratulationsMenu", "CloudInfo"},
      menuVariants{{"Play", IconPlacementVariant::MenuScenePlayMenu, KalderSceneManager::MenuSceneName()},
                   {"Levels", IconPlacementVariant::CommonSceneLevelsMenu, std::nullopt},
                   {"EndGameMenu", IconPlacementVariant::GameSceneEndGameMenu, KalderSceneManager::GameSceneName()},
                   // The end screen under its present name.
                   {"EndScreen", IconPlacementVariant::GameSceneEndGameMenu, KalderSceneManager::GameSceneName()},
                   {"Garage", IconPlacementVariant::MenuSceneGarageMenu, KalderSceneManager::MenuSceneName()},
                   {"CongratulationsMenu", IconPlacementVariant::GameSceneEndGameMenu, std::nullopt}} {
    // Hooked at construction, so purchases and rate windows are followed from the first Instance()
    // call, even before InitIcons.
    StoreManager& store = StoreManager::Instance();
    store.InAppPurchuaseStarted.Subscribe(this, [this](const std::string&) { InAppPurchuaseStarted(); });
    store.InAppPurchuaseStoreKitStarted.Subscribe(this, [this](const std::string&) { InAppPurchuaseStarted(); });
    store.InAppPurchuaseSuccess.Subscribe(this, [this](const std::string&) { InAppPurchuaseEnded(); });
    store.InAppPurchuaseFail.Subscribe(this, [this](const std::string&) { InAppPurchuaseEnded(); });
    sdk::Quorix::RateThisAppWasOpenEvent->Subscribe(this, &AdvertIconManager::TryHideIconsOnOpenPopup);
    sdk::Quorix::RateThisAppSuccessEvent->Subscribe(this, &AdvertIconManager::TryShowIconsOnClosePopup);
    sdk::Quorix::RateThisAppFailEvent->Subscribe(this, &AdvertIconManager::TryShowIconsOnClosePopup);
}

void AdvertIconManager::InitIcons() {
    if (std::exchange(initialized_, true)) return;
    MenuManager& menus = MenuManager::Instance();
    menus.MenuOpened.Subscribe(this, &AdvertIconManager::HandleMenuOpened);
    menus.MenuOpen.Subscribe(this, &AdvertIconManager::HandleMenuOpen);
    // A window opened before InitIcons sends no event here, so its group is opened by hand.
    if (const Ref<MenuWindow> current = menus.CurrentMenu()) HandleMenuOpened(*current);
    menus.MenuClose.Subscribe(this, &AdvertIconManager::HandleMenuClose);
    menus.MenuClosed.Subscribe(this, &AdvertIconManager::HandleMenuClosed);
    KalderSceneManager::LoadSceneStarted->Subscribe(this, &AdvertIconManager::HandleLoadSceneStarted);
}

bool AdvertIconManager::IconsAvailable() {
    return sdk::Quorix::IsFunctionalityEnable(sdk::QXFunctionality::interactive_icons);
}

bool AdvertIconManager::ScreenVariantMatch(AdIconScreenVariant variant) {
    if (variant == AdIconScreenVariant::Aspect_Any) return true;
    const float ratio = PlacementManager::ScreenWidth() / PlacementManager::ScreenHeight();
    return ratio < kWideScreenRatio ? variant == AdIconScreenVariant::Aspect_4x3
                                    : variant == AdIconScreenVariant::Aspect_16x9;
}

void AdvertIconManager::RegisterClient(AdvertIconPlacement& placement) {
    auto& list = iconPlacements[placement.iconVariant];
    list.push_back(Ref<AdvertIconPlacement>(&placement));
    // Covers a spot that arrives after its window opened: HandleMenuOpened has set the flag but
    // couldn't show this icon.
    if (variantState[placement.iconVariant]) ShowIcon(placement);
    // Lower priority comes first and equal ones keep their order of arrival: 2, 0, 2 becomes 0, 2,
    // 2 with the two 2s unswapped. An empty reference counts as 0.
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return (a ? a->priority : 0) < (b ? b->priority : 0); });
}

void AdvertIconManager::RemoveClient(AdvertIconPlacement& placement) {
    const auto found = iconPlacements.find(placement.iconVariant);
    if (found == iconPlacements.end()) return;
    auto& list = found->second;
    const auto at = std::find(list.begin(), list.end(), Ref<AdvertIconPlacement>(&placement));
    if (at != list.end()) {
        HideIcon(placement, 0);
        list.erase(at);
    }
    if (list.empty()) HideIcon(placement, 0);
}

void AdvertIconManager::ShowIcons(IconPlacementVariant variant) {
    for (const Ref<AdvertIconPlacement>& placement : iconPlacements[variant])
        if (placement) ShowIcon(*placement);
}

void AdvertIconManager::HideIcons(IconPlacementVariant variant, float hideTime) {
    for (const Ref<AdvertIconPlacement>& placement : iconPlacements[variant])
        if (placement) HideIcon(*placement, hideTime);
}

void AdvertIconManager::ShowIcon(AdvertIconPlacement& placement) {
    const Ref<Camera> camera = PlacementManager::Instance().Cam();
    if (!camera) return;
    // The point, cut to whole pixels, is kept on the spot because the SDK takes the place back by
    // the same coordinates. HideIcon must use these and not compute afresh, as the spot or camera
    // may have moved.
    const Vector3 point = camera->WorldToScreenPoint(placement.Owner().Position());
    placement.PositionX = static_cast<int>(point.x);
    placement.PositionY = static_cast<int>(point.y);
    sdk::Quorix::RegisterInteractiveIconPlace(placement.PositionX, placement.PositionY,
                                              CalculateIconScreenSize(placement));
}

void AdvertIconManager::HideIcon(AdvertIconPlacement& placement, float hideTime) {
    sdk::Quorix::UnregisterInteractiveIconPlace(placement.PositionX, placement.PositionY, hideTime);
}

void AdvertIconManager::HideAllIcons(float hideTime) {
    // HideIcons indexes the same map with a key it already holds, so nothing is inserted during
    // the walk.
    for (auto& [variant, list] : iconPlacements) HideIcons(variant, hideTime);
    for (auto& [variant, open] : variantState) open = false;
}

int AdvertIconManager::CalculateIconScreenSize(AdvertIconPlacement& placement) {
    const Ref<Camera> camera = PlacementManager::Instance().Cam();
    if (!camera || camera->orthographicSize <= 0) return 0;
    // Half the box's height over half the camera's visible height is the part of the screen the
    // icon fills. Extents of 0.5 with an orthographic size of 5 on a screen 1000 high give 100.
    return static_cast<int>(placement.GetBounds().extents.y / camera->orthographicSize *
                            PlacementManager::ScreenHeight());
}

int AdvertIconManager::GetVariantIconCount(IconPlacementVariant variant) const {
    const auto found = iconPlacements.find(variant);
    return found == iconPlacements.end() ? 0 : static_cast<int>(found->second.size());
}

// ---- Windows

bool AdvertIconManager::Matches(const MenuVariantData& row, const MenuWindow& window) const {
    return window.Name() == row.menuName && (!row.sceneName || KalderSceneManager::CurrentSceneEquals(*row.sceneName));
}

void AdvertIconManager::HandleMenuOpened(MenuWindow& window) {
    for (const MenuVariantData& row : menuVariants) {
        if (!Matches(row, window)) continue;
        // Set even when the group has no spots yet, so that RegisterClient can show those that
        // come later. The loop goes on, as more than one row may match.
        variantState[row.variant] = true;
        if (HasIconVarian(row.variant)) ShowIcons(row.variant);
    }
}

void AdvertIconManager::HandleMenuClose(MenuWindow& window) {
    for (const MenuVariantData& row : menuVariants) {
        if (!Matches(row, window)) continue;
        variantState[row.variant] = false;
        if (HasIconVarian(row.variant)) HideIcons(row.variant, 0);
    }
}

void AdvertIconManager::HandleMenuOpen(MenuWindow& window) {
    if (std::ranges::find(hideIconsMenus, window.Name()) != hideIconsMenus.end()) TryHideIconsOnOpenPopup();
}

void AdvertIconManager::HandleMenuClosed(MenuWindow& window) {
    if (std::ranges::find(hideIconsMenus, window.Name()) != hideIconsMenus.end()) TryShowIconsOnClosePopup();
}

// The popup counter plays no part here, so a group hidden under a popup still counts as open and
// can be found again when the popup closes.
std::vector<IconPlacementVariant> AdvertIconManager::OpenGroups() const {
    std::vector<IconPlacementVariant> found;
    for (const IconPlacementVariant variant : kAllGroups) {
        const auto open = variantState.find(variant);
        if (open != variantState.end() && open->second && HasIconVarian(variant)) found.push_back(variant);
    }
    return found;
}

// Covers may be nested. Settings over Play takes the count from 0 to 1 and hides the icons;
// CloudInfo on top makes it 2; closing CloudInfo gives 1, and closing Settings shows the icons and
// gives 0. With no open group nothing is counted.
void AdvertIconManager::TryHideIconsOnOpenPopup() {
    const std::vector<IconPlacementVariant> found = OpenGroups();
    if (hidePopupCounter == 0)
        for (const IconPlacementVariant variant : found) HideIcons(variant, 0);
    if (!found.empty()) ++hidePopupCounter;
}

void AdvertIconManager::TryShowIconsOnClosePopup() {
    const std::vector<IconPlacementVariant> found = OpenGroups();
    // Tested before the decrement, so 1 means that the last cover is going.
    if (hidePopupCounter == 1)
        for (const IconPlacementVariant variant : found) ShowIcons(variant);
    // A close with nothing hidden still counts when a group is open, so the count can fall below 0.
    if (hidePopupCounter > 0 || !found.empty()) --hidePopupCounter;
}

bool AdvertIconManager::IsHidingMenuOpen() const {
    const MenuManager& menus = MenuManager::Instance();
    for (const std::string& name : hideIconsMenus) {
        const Ref<MenuWindow> window = menus.GetMenu(name);
        if (window && window->CurrentMenuState() == MenuState::Open) return true;
    }
    return false;
}

void AdvertIconManager::InAppPurchuaseStarted() {
    // A covering window has already hidden the icons, and the mark keeps a second start event of
    // one purchase from counting twice.
    if (hidenByStore || IsHidingMenuOpen()) return;
    hidenByStore = true;
    TryHideIconsOnOpenPopup();
}

void AdvertIconManager::InAppPurchuaseEnded() {
    // With a covering window open the purchase keeps its mark, and its count, until a later purchase ends.
    if (hidenByStore && !IsHidingMenuOpen()) RoutineHost::HostRoutine(ShowAfterPurchase());
}

Routine AdvertIconManager::ShowAfterPurchase() {
    // The mark outlasts the purchase by a frame and is cleared before the count goes down, which
    // undoes the one step taken in InAppPurchuaseStarted.
    co_await NextFrame();
    hidenByStore = false;
    TryShowIconsOnClosePopup();
}

void AdvertIconManager::HandleLoadSceneStarted(const std::string&) {
    // Spots stay in their lists and leave through OnDestroy. Resetting the count and the mark
    // keeps a popup or purchase cut off by the load from upsetting the count in the next scene.
    HideAllIcons(0);
    variantState.clear();
    hidePopupCounter = 0;
    hidenByStore = false;
}

REGISTER_ENUM(IconPlacementVariant, CommonSceneLevelsMenu, MenuScenePlayMenu, GameSceneEndGameMenu, MenuSceneGarageMenu,
              GameSceneCongratulations);
REGISTER_ENUM(AdIconScreenVariant, Aspect_Any, Aspect_16x9, Aspect_4x3, Aspect_21x9);
// PositionX and PositionY are left out because ShowIcon works them out.
REGISTER(AdvertIconPlacement, Component) { FIELDS(iconVariant, iconScreenVariant, priority); }

}  // namespace game
