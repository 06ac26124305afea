/*
 * Decides whether a button's press may pass, from ownership, balances, stars and level progress,
 * and starts a purchase when an asynchronous condition is asked to try. The purchases share one
 * path: TryFulfilling calls Await and then the store, whose result event comes back to
 * HandleSuccess or HandleFail. Those end the wait and report to the button, a success usually a
 * frame or two later. The immediate conditions answer on the spot, and some open a window when the
 * answer is no. The coin menu points its conditions and labels at one item before it opens.
 */
#include "game/garage/conditions/store_conditions.h"

#include "game/foundation/startup/component_singleton.h"
#include "game/foundation/startup/routine_host.h"
#include "game/garage/store/store_commands.h"
#include "game/garage/store/store_manager.h"
#include "game/menus/stack/menu_manager.h"
#include "game/menus/stack/menu_window.h"

namespace game {
namespace {

StoreManager& Store() { return StoreManager::Instance(); }

}  // namespace

// ---- Waiting for the store

bool StorePurchaseCondition::IsFullfiled() { return Store().ItemOrDependenciesPurchaseCheck(itemID, false); }

void StorePurchaseCondition::Await(Report report) {
    // Drops an earlier wait first, so that repeated presses leave one subscription and one report.
    // Callers must wait before they ask the store, or a result raised within that call would be
    // missed.
    Detach();
    report_ = report;
    Store().InAppPurchuaseSuccess.Subscribe(this, &StorePurchaseCondition::HandleSuccess);
    Store().InAppPurchuaseFail.Subscribe(this, &StorePurchaseCondition::HandleFail);
}

void StorePurchaseCondition::Detach() {
    Store().InAppPurchuaseSuccess.Unsubscribe(this, &StorePurchaseCondition::HandleSuccess);
    Store().InAppPurchuaseFail.Unsubscribe(this, &StorePurchaseCondition::HandleFail);
}

// The store's next result ends the wait, whichever item it names: a pack bought to make up a balance reports as
// the condition's own success, and the button's action decides what follows.
void StorePurchaseCondition::HandleSuccess(const std::string&) {
    Detach();
    switch (report_) {
        case Report::AfterTwoFramesHere:
            // An inactive owner reports at once instead of waiting in a routine of its own.
            if (!Owner().IsActive()) return OnConditionFullfilled();
            StartRoutine(ReportLater(2));
            return;
        case Report::AfterOneFrameHere: StartRoutine(ReportLater(1)); return;
        case Report::AfterOneFrameOnHost: RoutineHost::HostRoutine(ReportOnHost(this)); return;
    }
}

void StorePurchaseCondition::HandleFail(const std::string&) {
    Detach();
    OnConditionFailedEvent();
}

Routine StorePurchaseCondition::ReportLater(int frames) {
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    OnConditionFullfilled();
}

// Static and run by the host, so the wait does not depend on the condition's own object. The
// reference is tested after the frame because the condition may be gone by then.
Routine StorePurchaseCondition::ReportOnHost(Ref<StorePurchaseCondition> condition) {
    co_await NextFrame();
    if (condition) condition->OnConditionFullfilled();
}

// ---- The attempts

bool IAPCondition::CanOpenCurrencyMenu() const {
    const Ref<CurrencyIAPMenu> menu = CurrencyIAPMenu::Instance();
    if (!menu || !StoreManager::CanPurchaseWithCurrency(itemID)) return false;
    const Ref<MenuWindow> window = MenuManager::Instance().GetMenu(menu->Owner().Name());
    // False while the window is open, so the coin menu's own IAPCondition goes on to the money
    // purchase instead of opening the same menu again.
    return window && window->CurrentMenuState() != MenuState::Open;
}

void IAPCondition::TryFulfilling() {
    // Opening the menu starts no wait here, so this condition reports nothing for the press; the
    // conditions of the menu take over.
    if (CanOpenCurrencyMenu()) return CurrencyIAPMenu::OpenMenu(itemID);
    Await(Report::AfterTwoFramesHere);
    Store().TryPurchuase(itemID, informIfAlreadyPurchuased);
}

void CurrencyIAPCondition::TryFulfilling() {
    if (Store().CanAffordCurrencyPurchase(itemID)) {
        Await(Report::AfterOneFrameHere);
        Store().TryCurrencyPurchase(itemID);
        return;
    }
    // Neither outcome is reported to the button: both just end the watch, and earned coins count
    // when the condition is next checked.
    Store().CurrencyEarningSuccess.Subscribe(this, [this](int) { StopWatchingEarnings(); });
    Store().CurrencyEarningFail.Subscribe(this, [this] { StopWatchingEarnings(); });
    Store().TryEarnCurrency();
}

void CurrencyIAPCondition::StopWatchingEarnings() {
    Store().CurrencyEarningSuccess.UnsubscribeAll(this);
    Store().CurrencyEarningFail.UnsubscribeAll(this);
}

void CurrencyOnlyCondition::TryFulfilling() {
    if (!Store().CanAffordCurrencyPurchase(itemID)) {
        iapCurrencyPack = Store().GetLowestCurrencyPackAllowingToBuyItem(itemID);
        // Without a pack to offer, the attempt fails at once, which lets an OR button move on to
        // its next condition.
        if (!iapCurrencyPack) return OnConditionFailedEvent();
        Await(Report::AfterOneFrameOnHost);
        Store().TryPurchuase(*iapCurrencyPack);
        return;
    }
    Log::Info("TryCurrencyPurchase: {}", EnumName(itemID));
    Await(Report::AfterOneFrameOnHost);
    Store().TryCurrencyPurchase(itemID);
}

void CrystalsOnlyCondition::TryFulfilling() {
    if (Store().CanAffordCrystalPurchase(itemID)) {
        Log::Info("TryCrystalPurchase");
        Await(Report::AfterOneFrameOnHost);
        Store().TryCrystalPurchase(itemID);
        return;
    }
    iapCurrencyPack = Store().GetLowestCrystalPackAllowingToBuyItem(itemID);
    Await(Report::AfterOneFrameOnHost);
    Store().TryPurchuase(*iapCurrencyPack);
}

// ---- Immediate conditions

bool CarrerOrIAPCondition::isCarrerCompleted() {
    // Loaded afresh on each call, for Normal and Car0 whatever the player has chosen. A level has
    // to be unlocked, not finished, and an empty list counts as completed.
    CurrentModeScoreData =
        LevelScoreDataManager::Instance().LoadModeScores(gameMode, GameDifficulty::Normal, VehicleType::Car0);
    return std::ranges::all_of(CurrentModeScoreData, [](const std::shared_ptr<LevelScoreData>& level) {
        return level->levelState != LevelState::Locked;
    });
}

bool CarrerOrIAPCondition::IsFullfiled() {
    // Ownership is tested first, so the scores are not loaded for an owner.
    if (Store().ItemOrDependenciesPurchaseCheck(itemID, false) || isCarrerCompleted()) return true;
    MenuManager::Instance().OpenMenu(menuPopupName, true);
    return false;
}

void StarOrIAPCondition::OnFirstFrame() { requiredStars = StoreManager::GetRequiredStarCount(itemID); }

bool StarOrIAPCondition::IsFullfiled() {
    if (Store().ItemOrDependenciesPurchaseCheck(itemID, false)) return true;
    // A negative requirement, such as the default -1, switches the star route off. With 30
    // required, 30 stars pass and 29 open the window.
    if (requiredStars >= 0 && Store().GetCurencyStarCount() >= requiredStars) return true;
    MenuManager::Instance().OpenMenu(menuPopupName, true);
    return false;
}

bool GameItemCondition::IsFullfiled() { return Store().GetGameItemCount(itemID) >= 1; }

// ---- The coin menu of one item

Ref<CurrencyIAPMenu> CurrencyIAPMenu::Instance() { return SceneSingleton<CurrencyIAPMenu>(); }

void CurrencyIAPMenu::SetItemID(IAPItemID item) {
    if (iapCondition) iapCondition->itemID = item;
    if (currencyIAPCondition) currencyIAPCondition->itemID = item;
    if (iapCurrencyCost) iapCurrencyCost->SetItemID(item);
    itemID_ = item;
    if (iapName) iapName->SetText("Buy\n" + StoreManager::GetItemDisplayName(item));
}

void CurrencyIAPMenu::OpenMenu(IAPItemID item) {
    const Ref<CurrencyIAPMenu> menu = Instance();
    if (!menu) return;
    // Set before opening, so that the window comes up with the right item. The menu manager finds
    // the window by the name of the menu's object.
    menu->SetItemID(item);
    MenuManager::Instance().OpenMenu(menu->Owner().Name(), true);
}

REGISTER(StorePurchaseCondition, ButtonConditionAsync) { FIELDS(itemID); }
REGISTER(IAPCondition, StorePurchaseCondition) { FIELDS(informIfAlreadyPurchuased); }
REGISTER(CurrencyIAPCondition, StorePurchaseCondition) { FIELDS(informIfAlreadyPurchuased); }
REGISTER(CurrencyOnlyCondition, StorePurchaseCondition) { FIELDS(iapCurrencyPack); }
REGISTER(CrystalsOnlyCondition, StorePurchaseCondition) { FIELDS(iapCurrencyPack); }
REGISTER(CarrerOrIAPCondition, ButtonCondition) { FIELDS(itemID, gameMode, menuPopupName); }
REGISTER(StarOrIAPCondition, ButtonCondition) { FIELDS(itemID, menuPopupName, requiredStars); }
REGISTER(GameItemCondition, ButtonCondition) { FIELDS(itemID); }
REGISTER(CurrencyIAPMenu, Component) { FIELDS(iapCondition, currencyIAPCondition, iapCurrencyCost, iapName); }

}  // namespace game
