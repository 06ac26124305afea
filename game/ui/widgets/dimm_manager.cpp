/*
 * Fades veils in and out as menu windows open and close, on direct calls, and when the SDK raises
 * its rating events. A window's name is looked up in `dimmMenus` for a layer, and the layer in
 * `dimmers` for a veil; when either lookup finds nothing, no veil moves. Touch blocking is counted
 * apart from the veils, in one count for all layers.
 */
#include "game/ui/widgets/dimm_manager.h"

#include <algorithm>

#include "game/foundation/scenes/kalder_scene_manager.h"
#include "game/foundation/startup/component_singleton.h"
#include "game/menus/stack/menu_manager.h"
#include "game/ui/touch/drag_observer.h"
#include "sdk/facade/quorix.h"

namespace game {
namespace {

/// In the menu scene these windows are the screen itself, with nothing behind them to dim.
bool IsNeverDimmed(const MenuWindow& window) {
    const std::string& name = window.Name();
    return (name == "Levels" || name == "GameMode" || name == "Shop") &&
           KalderSceneManager::CurrentSceneEquals(KalderSceneManager::MenuSceneName());
}

void FollowRateDialog(Component* subscriber) {
    // The handlers look the manager up at each event instead of capturing one, so the subscriber
    // need not be the manager, and an event that comes while there is none does nothing.
    const auto undim = [] {
        if (const auto manager = DimmManager::Instance()) manager->DisableDimm(false, DimmLayer::Everything);
    };
    sdk::Quorix::RateThisAppWasOpenEvent->Subscribe(subscriber, [] {
        if (const auto manager = DimmManager::Instance()) manager->EnableDimm(false, DimmLayer::Everything);
    });
    sdk::Quorix::RateThisAppSuccessEvent->Subscribe(subscriber, undim);
    sdk::Quorix::RateThisAppFailEvent->Subscribe(subscriber, undim);
}

}  // namespace

Ref<DimmManager> DimmManager::Instance() { return SceneSingleton<DimmManager>(); }

void DimmManager::OnCreate() {
    MenuManager::Instance().MenuOpen.Subscribe(this, &DimmManager::HandleMenuOpen);
    MenuManager::Instance().MenuClose.Subscribe(this, &DimmManager::HandleMenuClose);
    KalderSceneManager::LoadSceneStarted->Subscribe(this, &DimmManager::HandleLoadSceneStarted);
    for (const DimmerSetup& setup : dimmers) {
        if (!setup.dimmer) continue;
        setup.dimmer->DimmerEnabled.Subscribe(this, [this] { DimmerEnabled.Raise(); });
        setup.dimmer->DimmerDisabled.Subscribe(this, [this] { DimmerDisabled.Raise(); });
    }
    FollowRateDialog(this);
}

void DimmManager::OnDestroy() {
    // A manager destroyed between a blocking enable and its disable gives its block back here.
    if (std::exchange(isBlockingTouches, false)) DragObserver::SetBlockTouches(false);
}

void DimmManager::EnableDimm(bool blockTouches, DimmLayer dimmLayer) {
    if (blockTouches) {
        // Only the step from 0 to 1 sets the block: two blocking enables bring the count to 2 with
        // a single call to `DragObserver`.
        if (blockedTouches == 0) {
            DragObserver::SetBlockTouches(true);
            isBlockingTouches = true;
        }
        ++blockedTouches;
    }
    const auto dimmer = DimmerOf(dimmLayer);
    // Veils are not counted as touches are: a second enable of a layer changes nothing, and one
    // disable clears it however many enables came before.
    if (dimmer && !dimmer->IsDimming()) dimmer->EnableDimm();
}

void DimmManager::DisableDimm(bool blockTouches, DimmLayer dimmLayer) {
    // Each blocking enable is paired with one blocking disable, also across a change of scene: the count is kept
    // then, so that the disable of a dim from before it evens out its enable.
    if (blockTouches && blockedTouches-- == 1) {
        // Reached only as the count falls from 1 to 0; a fall from 2 to 1 leaves the block in
        // place.
        DragObserver::SetBlockTouches(false);
        isBlockingTouches = false;
    }
    const auto dimmer = DimmerOf(dimmLayer);
    if (dimmer && dimmer->IsDimming()) dimmer->DisableDimm();
}

void DimmManager::HandleMenuOpen(MenuWindow& window) {
    const auto layer = LayerOf(window);
    if (layer && !IsNeverDimmed(window)) EnableDimm(false, *layer);
}

void DimmManager::HandleMenuClose(MenuWindow& window) {
    const auto layer = LayerOf(window);
    if (!layer || IsNeverDimmed(window)) return;
    const auto remaining = MenuManager::Instance().CurrentPopupMenu();
    // When a popup closes and the popup that remains uses the same layer, the veil stays up for
    // that one. A window of another type skips this test and undims its layer.
    if (window.windowType == MenuWindowType::PopupWindow && remaining && LayerOf(*remaining) == layer) return;
    DisableDimm(false, *layer);
}

void DimmManager::HandleLoadSceneStarted() {
    for (const DimmerSetup& setup : dimmers) {
        if (setup.dimmer && setup.dimmer->IsDimming()) setup.dimmer->DisableDimm();
    }
    while (DragObserver::BlockTouches()) DragObserver::SetBlockTouches(false);
}

std::optional<DimmLayer> DimmManager::LayerOf(const MenuWindow& window) const {
    // The first entry with the window's name wins. A window that is not in the table has no layer,
    // and both menu handlers then leave the veils alone.
    const auto entry = std::ranges::find(dimmMenus, window.Name(), &DimmedMenu::menuName);
    return entry == dimmMenus.end() ? std::nullopt : std::optional(entry->dimmerLayer);
}

Ref<Dimmer> DimmManager::DimmerOf(DimmLayer layer) const {
    // Null both for a layer without a setup and for a setup without a dimmer, so callers test the
    // result.
    const auto setup = std::ranges::find(dimmers, layer, &DimmerSetup::dimmLayer);
    return setup == dimmers.end() ? nullptr : setup->dimmer;
}

void DimmRateMe::OnCreate() { FollowRateDialog(this); }

REGISTER_ENUM(DimmLayer, Background, Popup, Everything, TotalBlack, PopupCurrency);
REGISTER(DimmedMenu) { FIELDS(menuName, dimmerLayer); }
REGISTER(DimmerSetup) { FIELDS(dimmLayer, dimmer); }
REGISTER(DimmManager, Component) { FIELDS(dimmMenus, dimmers); }
REGISTER(DimmRateMe, Component) {}

}  // namespace game
