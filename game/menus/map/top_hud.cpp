/*
 * Keeps the bar's coin count in step with the store, plays its tweens and handles the way back.
 * The balance is read once on the first frame; after that the store's event reports changes until
 * OnDestroy unsubscribes.
 */
#include "game/menus/map/top_hud.h"

#include "game/garage/store/store_manager.h"
#include "game/menus/stack/menu_manager.h"
#include "game/ui/animation/object_animation.h"
#include "game/ui/widgets/counters.h"

namespace game {

void TopHUD::OnEnable() { StartRoutine(PlayMenuElements()); }

// A frame later, once the tweens have taken their start poses.
Routine TopHUD::PlayMenuElements() {
    co_await NextFrame();
    for (const Ref<MenuElement>& element : menuElements)
        if (element && element->IsAnimationPlayable()) element->objectAnimation->Play();
}

void TopHUD::OnFirstFrame() {
    StoreManager& store = StoreManager::Instance();
    store.CurrencyCountChanged.Subscribe(this, &TopHUD::OnCurrencyChanged);
    // Shown at once, since this is the balance to start from and not a change.
    if (coinsDisplay) coinsDisplay->SetLabelCountImmediate(store.CurrencyCount());
    if (backToMainButton) backToMainButton->ButtonUp.Subscribe(this, &TopHUD::HandleBackToMain);
}

void TopHUD::OnDestroy() {
    StoreManager::Instance().CurrencyCountChanged.UnsubscribeAll(this);
    if (backToMainButton) backToMainButton->ButtonUp.UnsubscribeAll(this);
}

void TopHUD::OnCurrencyChanged(int value) {
    if (coinsDisplay) coinsDisplay->ChangeLabelCount(value);
}

void TopHUD::BackToMain() {
    MenuManager& menus = MenuManager::Instance();
    // The store is recognised by its object's name, which must equal storeWindow. With no menu
    // open, the main menu is opened.
    if (const Ref<MenuWindow> current = menus.CurrentMenu(); current && current->Owner().Name() == storeWindow)
        return menus.GoBack();
    menus.OpenMenu("Play");  // Which closes the window that is open.
}

REGISTER(TopHUD, Component) { FIELDS(coinsDisplay, storeWindow, menuElements, backToMainButton); }

}  // namespace game
