/*
 * Runs the windows that sell a vehicle for coins or crystals, along with the balance counters and
 * reward amounts around them. OpenCommon notes the vehicle and opens one of four windows, by
 * currency and by whether the balance is enough. When a window opens, HandleMenuOpen looks up the
 * vehicle's store item, fills the window and subscribes to store events; closing it drops those
 * subscriptions. While a window is open, store events can close it, announce the purchase, or swap
 * a "not enough" window for its "enough" one.
 */
#include "game/garage/economy/currency_menus.h"

#include "game/foundation/startup/application_initialization.h"
#include "game/garage/conditions/store_conditions.h"
#include "game/garage/config/garage_config.h"
#include "game/garage/economy/end_screen_offers.h"
#include "game/garage/store/store_commands.h"
#include "game/garage/store/store_manager.h"
#include "game/menus/commands/window_commands.h"
#include "game/menus/stack/menu_manager.h"
#include "game/menus/stack/menu_window.h"
#include "game/sdk_agents/quorix_util.h"
#include "game/sdk_agents/remote_prefs_agent.h"
#include "game/session/game_manager.h"
#include "game/vehicles/catalogue/vehicle_utils.h"
#include "platform/core/text.h"
#include "platform/services/device.h"
#include "sdk/facade/quorix.h"

namespace game {
namespace {

constexpr const char* kCloudInfoShownKey = "WasCloudInfoDisplayed";
constexpr const char* kStarUnlockMenu = "StarUnlockCongratulations";
// Given to a condition when there is no item to offer, since its field always holds some id.
constexpr IAPItemID kNoIAPItem = IAPItemID(-1);

StoreManager& Store() { return StoreManager::Instance(); }

// Empty for a vehicle that has no store item; callers then leave the windows alone.
std::optional<IAPItemID> ItemOf(VehicleType type) {
    const IAPItemID* item = IAPStoreData::Get().vehiclesToIAPsMap.Find(type);
    return item ? std::optional(*item) : std::nullopt;
}

}  // namespace

// ---- The static part

void CurrencyMenus::OpenCommon(VehicleType vehicle) {
    const std::optional<IAPItemID> item = ItemOf(vehicle);
    if (!item) return;
    // Must come before OpenMenu, because the open handler finds the item through this vehicle.
    SetVehicleType(vehicle);
    MenuManager& menus = MenuManager::Instance();
    // Coins are tested first, so an item sold for both currencies opens a coin window. One sold
    // for neither opens nothing, though the vehicle is still noted.
    if (StoreManager::CanPurchaseWithCurrency(*item)) {
        menus.OpenMenu(Store().CanAffordCurrencyPurchase(*item) ? CommonEnoughCurrencyMenuName
                                                                : CommonNotEnoughCurrencyMenuName);
    } else if (StoreManager::CanPurchaseWithCrystal(*item)) {
        menus.OpenMenu(Store().CanAffordCrystalPurchase(*item) ? CrystalEnoughCurrencyMenuName
                                                               : CrystalNotEnoughCurrencyMenuName);
    }
}

void CurrencyMenus::OpenEndScreen(VehicleType vehicle) {
    // Only notes the vehicle and opens no window itself; a vehicle without a store item leaves the
    // earlier one in place.
    if (ItemOf(vehicle)) SetVehicleType(vehicle);
}

void CurrencyMenus::CloseAll() {
    MenuManager& menus = MenuManager::Instance();
    // The caller need not know which of the four is open.
    for (const char* name : {CommonEnoughCurrencyMenuName, CommonNotEnoughCurrencyMenuName,
                             CrystalEnoughCurrencyMenuName, CrystalNotEnoughCurrencyMenuName})
        menus.CloseMenu(name);
}

// ---- The windows

void CurrencyMenus::OnFirstFrame() {
    // These events come for every window, so the handlers compare the window with their own four.
    MenuManager::Instance().MenuOpen.Subscribe(this, &CurrencyMenus::HandleMenuOpen);
    MenuManager::Instance().MenuClose.Subscribe(this, &CurrencyMenus::HandleMenuClose);
    for (const Ref<CloseMenuCommand>& close : Owner().GetAllInChildren<CloseMenuCommand>()) {
        // A command without a button of its own uses one found among its children. The buttons are
        // remembered so that OnDestroy can unsubscribe from the same ones.
        const Ref<Button> button = close->button ? close->button : close->Owner().GetInChildren<Button>();
        if (!button) continue;
        button->ButtonUp.Subscribe(this, &CurrencyMenus::HandleCloseButton);
        closeButtons_.push_back(button);
    }
}

void CurrencyMenus::OnDestroy() {
    // A window may still be open at this point, so the subscriptions of all four are dropped,
    // whichever was showing.
    StopFollowing(false, false);
    StopFollowing(false, true);
    StopFollowing(true, false);
    StopFollowing(true, true);
    MenuManager::Instance().MenuClose.Unsubscribe(this, &CurrencyMenus::HandleMenuClose);
    MenuManager::Instance().MenuOpen.Unsubscribe(this, &CurrencyMenus::HandleMenuOpen);
    for (const Ref<Button>& button : closeButtons_)
        if (button) button->ButtonUp.Unsubscribe(this, &CurrencyMenus::HandleCloseButton);
}

bool CurrencyMenus::TakeCurrentItem() {
    // Overwrites the item of an earlier visit even when nothing is found, so that store events
    // cannot act on an old vehicle.
    currentIAP_ = ItemOf(GetVehicleType());
    return currentIAP_.has_value();
}

void CurrencyMenus::ShowVehicle(const Ref<Label>& name, const Ref<Object>& pictures) const {
    if (name) name->SetText(VehicleUtils::GetVehicleAlias(GetVehicleType()));
    if (!pictures) return;
    for (const Ref<Object>& picture : pictures->Children())
        picture->SetActive(picture->Name() == EnumName(GetVehicleType()));
}

void CurrencyMenus::HandleMenuOpen(MenuWindow& window) {
    StoreManager& store = Store();
    if (&window == EnoughCurrencyMenu.Get()) {
        // Each branch subscribes before it looks for the item, so the subscription exists even if
        // the branch returns early. HandleBought, HandlePack and HandleBalance therefore do
        // nothing while there is no current item.
        store.InAppPurchuaseSuccess.Subscribe(this, &CurrencyMenus::HandleCoinsBought);
        if (!TakeCurrentItem()) return;
        if (unlockCarCurrencyCondition) unlockCarCurrencyCondition->itemID = *currentIAP_;
        if (enoughCurrencyPrice) enoughCurrencyPrice->SetItemID(*currentIAP_);
        ShowVehicle(currencyVehicleNameLabel, currencyImagesParent);
    } else if (&window == NotEnoughCurrencyMenu.Get()) {
        // A "not enough" window can end in two ways: the balance grows until it covers the price,
        // or a purchased pack brings the vehicle itself. Each has its own subscription.
        store.CurrencyCountChanged.Subscribe(this, &CurrencyMenus::HandleCoinsBalance);
        store.InAppPurchuaseSuccess.Subscribe(this, &CurrencyMenus::HandleCoinsPack);
        if (!TakeCurrentItem()) return;
        // No pack is large enough: the condition offers no item rather than the pack of an earlier visit.
        if (buyCoinsPackIAPCondition)
            buyCoinsPackIAPCondition->itemID =
                store.GetLowestCurrencyPackAllowingToBuyItem(*currentIAP_).value_or(kNoIAPItem);
        if (notEnoughCurrencyIAPCurrencyCount) notEnoughCurrencyIAPCurrencyCount->SetItemID(*currentIAP_);
    } else if (&window == EnoughCrystalMenu.Get()) {
        store.InAppPurchuaseSuccess.Subscribe(this, &CurrencyMenus::HandleCrystalsBought);
        if (!TakeCurrentItem()) return;
        if (unlockCarCrystalCondition) unlockCarCrystalCondition->itemID = *currentIAP_;
        if (enoughCrystalPrice) enoughCrystalPrice->SetItemID(*currentIAP_);
        ShowVehicle(crystalVehicleNameLabel, crystalImagesParent);
    } else if (&window == NotEnoughCrystalMenu.Get()) {
        store.CrystalsCountChanged.Subscribe(this, &CurrencyMenus::HandleCrystalsBalance);
        store.InAppPurchuaseSuccess.Subscribe(this, &CurrencyMenus::HandleCrystalsPack);
        if (!TakeCurrentItem()) return;
        if (buyCrystalsPackIAPCondition)
            buyCrystalsPackIAPCondition->itemID = store.GetLowestCrystalPackAllowingToBuyItem(*currentIAP_);
        if (notEnoughCrystalIAPCurrencyCount) notEnoughCrystalIAPCurrencyCount->SetItemID(*currentIAP_);
    }
}

void CurrencyMenus::HandleMenuClose(MenuWindow& window) {
    if (&window == EnoughCurrencyMenu.Get()) StopFollowing(false, false);
    if (&window == NotEnoughCurrencyMenu.Get()) StopFollowing(false, true);
    if (&window == EnoughCrystalMenu.Get()) StopFollowing(true, false);
    if (&window == NotEnoughCrystalMenu.Get()) StopFollowing(true, true);
}

// Mirrors the subscriptions in HandleMenuOpen: `crystals` picks the currency and `shortWindow` the
// window for too low a balance. A handler added there must be removed here, or it would go on
// reacting after the window has closed.
void CurrencyMenus::StopFollowing(bool crystals, bool shortWindow) {
    StoreManager& store = Store();
    if (!shortWindow) {
        if (crystals) return store.InAppPurchuaseSuccess.Unsubscribe(this, &CurrencyMenus::HandleCrystalsBought);
        return store.InAppPurchuaseSuccess.Unsubscribe(this, &CurrencyMenus::HandleCoinsBought);
    }
    if (crystals) {
        store.CrystalsCountChanged.Unsubscribe(this, &CurrencyMenus::HandleCrystalsBalance);
        store.InAppPurchuaseSuccess.Unsubscribe(this, &CurrencyMenus::HandleCrystalsPack);
    } else {
        store.CurrencyCountChanged.Unsubscribe(this, &CurrencyMenus::HandleCoinsBalance);
        store.InAppPurchuaseSuccess.Unsubscribe(this, &CurrencyMenus::HandleCoinsPack);
    }
}

void CurrencyMenus::HandleBought(const std::string& item, bool crystals) {
    if (!currentIAP_) return;
    // The store reports purchases by name, so the id is turned into its name for the comparison.
    const std::string wanted = EnumName(*currentIAP_);
    if (!crystals) Log::Error("CURRENCY COMMON: EnoughCurrencyInAppSuccess {} | {}", item, wanted);
    // Asks about ownership rather than the name, so a pack that contains the vehicle closes the
    // window too.
    if (Store().ItemOrDependenciesPurchaseCheck(*currentIAP_, false)) {
        if (!crystals) Log::Error("CURRENCY COMMON: ItemOrDependenciesPurchaseCheck {} | {}", item, wanted);
        MenuManager::Instance().CloseMenu(crystals ? EnoughCrystalMenu : EnoughCurrencyMenu);
    }
    if (item != wanted) return CurrencyPackContainingSpecificGarageVehicleBought->Raise();
    const Ref<GameManager> session = GameManager::Instance();
    // The new vehicle becomes the current one when there is no session or the session is on its
    // end screen; in other states the selection stays. This happens before the event is raised, so
    // listeners already see the new selection.
    if (!session || session->GetGameState() == GameState::EndGameScreen)
        GarageConfigDataManager::Instance().Config().SetCurrentVehicleType(GetVehicleType());
    if (!crystals) Log::Error("CURRENCY COMMON: GarageVehicleBought {} | {}", item, wanted);
    SpecificGarageVehicleBought->Raise();
}

void CurrencyMenus::HandlePack(bool crystals) {
    // A pack that only adds to the balance stops here; HandleBalance deals with that one.
    if (!currentIAP_ || !Store().ItemOrDependenciesPurchaseCheck(*currentIAP_, false)) return;
    CurrencyPackContainingSpecificGarageVehicleBought->Raise();
    MenuManager::Instance().CloseMenu(crystals ? NotEnoughCrystalMenu : NotEnoughCurrencyMenu);
}

void CurrencyMenus::HandleBalance(bool crystals) {
    if (!currentIAP_) return;
    const bool affordable =
        crystals ? Store().CanAffordCrystalPurchase(*currentIAP_) : Store().CanAffordCurrencyPurchase(*currentIAP_);
    // With a price of 500, a rise from 300 to 450 leaves the window as it is, and a rise to 600
    // swaps it.
    if (!affordable) return;
    MenuManager& menus = MenuManager::Instance();
    // The old window closes first, so that its subscriptions end before the next window adds its
    // own.
    menus.CloseMenu(crystals ? NotEnoughCrystalMenu : NotEnoughCurrencyMenu);
    menus.OpenMenu(crystals ? EnoughCrystalMenu : EnoughCurrencyMenu);
}

// Uses the vehicle set on the button, not the one selected in the garage.
void OpenCurrencyCommonMenu::HandlePressed(Button&) { CurrencyMenus::OpenCommon(vehicleType); }

// ---- Counters

void DisplayCurrencyCount::OnCreate() {
    // Bound by reference, so a display found on the owner is kept in the field for later
    // refreshes.
    Ref<SmoothCountDisplay>& display = Display();
    if (!display) display = Owner().Get<SmoothCountDisplay>();
    // The first value is set without counting up to it; later changes go through ChangeLabelCount.
    if (display) display->SetLabelCountImmediate(Balance());
}

void DisplayCurrencyCount::OnFirstFrame() {
    // The amount passed with the event is ignored, since Refresh reads the balance again. That
    // lets one method serve this event and the one for initialization.
    Changed().Subscribe(this, [this](int) { Refresh(); });
    ApplicationInitialization::InitializedEvent->Subscribe(this, &DisplayCurrencyCount::Refresh);
}

void DisplayCurrencyCount::Refresh() {
    // The initialization event is needed only once. On later calls there is nothing left to
    // remove.
    ApplicationInitialization::InitializedEvent->Unsubscribe(this, &DisplayCurrencyCount::Refresh);
    // Balance changes before initialization are not shown; the refresh on InitializedEvent catches
    // up with them.
    if (ApplicationInitialization::IsInitialized() && Display()) Display()->ChangeLabelCount(Balance());
}

void DisplayCurrencyCount::OnDestroy() {
    // The balance handler is a lambda and cannot be named for removal, so everything this counter
    // subscribed to the event is removed.
    Changed().UnsubscribeAll(this);
    ApplicationInitialization::InitializedEvent->Unsubscribe(this, &DisplayCurrencyCount::Refresh);
}

int DisplayCurrencyCount::Balance() const { return Store().CurrencyCount(); }
Event<int>& DisplayCurrencyCount::Changed() const { return Store().CurrencyCountChanged; }
// The crystal counter differs only in its balance and its event; the subscribing and refreshing
// are inherited.
int DisplayCrystalCount::Balance() const { return Store().CrystalsCount(); }
Event<int>& DisplayCrystalCount::Changed() const { return Store().CrystalsCountChanged; }

// ---- Video rewards

void DisplayCurrencyRewardCount::OnFirstFrame() {
    // A purchase can change the latest unlocked vehicle, which the amount depends on, so it is
    // worked out again.
    Store().InAppPurchuaseSuccess.Subscribe(this, [this](const std::string&) { UpdateCurrencyCountComponents(); });
    // Shows the amount from the component's own field until the remote value can be read.
    UpdateCurrencyCountComponents();
    ApplicationInitialization::WhenInitialized(this, &DisplayCurrencyRewardCount::ReadRemote);
}

void DisplayCurrencyRewardCount::ReadRemote() {
    ApplicationInitialization::InitializedEvent->Unsubscribe(this, &DisplayCurrencyRewardCount::ReadRemote);
    // The present reward is passed as the fallback, so the field's value stays when there is no
    // remote one.
    currencyReward = QuorixUtil::GetRemoteParameterInt("VIDEO_AD_CURRENCY_REWARD", currencyReward);
    UpdateCurrencyCountComponents();
}

void DisplayCurrencyRewardCount::UpdateCurrencyCountComponents() {
    const int amount =
        BoundedMoney(MoneyTimes(currencyReward, ShowCurrencyPopupAtEndScreen::LatestUnlockedVehicleIndex() + 1));
    // The command and the labels get the same amount, so the player is given what is shown.
    if (addCurrencyCommand) addCurrencyCommand->currencyCount = amount;
    for (const Ref<DisplayItemCount>& display : itemCountDisplay)
        if (display) display->SetCount(amount);
}

void DisplayCrystalRewardCount::OnFirstFrame() {
    Store().InAppPurchuaseSuccess.Subscribe(this, [this](const std::string&) { UpdateCrystalsCountComponents(); });
    UpdateCrystalsCountComponents();
    ApplicationInitialization::WhenInitialized(this, &DisplayCrystalRewardCount::ReadRemote);
}

void DisplayCrystalRewardCount::ReadRemote() {
    ApplicationInitialization::InitializedEvent->Unsubscribe(this, &DisplayCrystalRewardCount::ReadRemote);
    // Falls back on the present reward, as the coin version does.
    crystalsReward = QuorixUtil::GetRemoteParameterInt("VIDEO_AD_CRYSTAL_REWARD", crystalsReward);
    UpdateCrystalsCountComponents();
}

void DisplayCrystalRewardCount::UpdateCrystalsCountComponents() {
    // The crystal reward is used as it is, without the growth by unlocked vehicle that coins have.
    if (addCrystalsCommand) addCrystalsCommand->crystalsCount = crystalsReward;
    for (const Ref<DisplayItemCount>& display : itemCountDisplay)
        if (display) display->SetCount(crystalsReward);
}

// ---- Small reactions

void OpenCloudPopupAfterFirstPurchase::OnCreate() {
    // A stored value other than 0 means that the popup was shown before, in this run or an earlier
    // one.
    if (RemotePrefsAgent::GetInt(kCloudInfoShownKey) != 0 || !sdk::Quorix::IsInReview()) return;
    // Read before subscribing, so the first change has a balance to be compared with.
    lastCurrencyCount = Store().CurrencyCount();
    Store().CurrencyCountChanged.Subscribe(this, &OpenCloudPopupAfterFirstPurchase::HandleBalance);
}

void OpenCloudPopupAfterFirstPurchase::HandleBalance(int balance) {
    // A drop means that coins were spent. From 500 to 700 only the remembered balance moves, and a
    // later fall to 650 opens the popup.
    if (balance < lastCurrencyCount) {
        MenuManager::Instance().OpenMenu(infoMenuName);
        // Stored along with the unsubscribing: one stops the popup in later runs, the other in
        // this one.
        RemotePrefsAgent::SetInt(kCloudInfoShownKey, 1);
        Store().CurrencyCountChanged.Unsubscribe(this, &OpenCloudPopupAfterFirstPurchase::HandleBalance);
    }
    lastCurrencyCount = balance;
}

void OpenMenuOnStarUnlock::OnFirstFrame() {
    Store().ItemUnlockedWithStars.Subscribe(this, [this](IAPItemID item) {
        // The event comes for any item unlocked with stars, and this component answers for its own
        // item alone.
        if (item == itemID) MenuManager::Instance().OpenMenu(kStarUnlockMenu, true);
    });
}

// Spaces around the field's text would otherwise become part of the address.
void OpenURLCommand::HandlePressed(Button&) { platform::Device::Actions().OpenUrl(std::string(Trim(url))); }

REGISTER(CurrencyMenus, Component) {
    // The handlers test the labels, pictures, conditions and prices before use, so a scene may
    // leave those unset.
    FIELDS(EnoughCurrencyMenu, NotEnoughCurrencyMenu, EnoughCrystalMenu, NotEnoughCrystalMenu, currencyVehicleNameLabel,
           crystalVehicleNameLabel, currencyImagesParent, crystalImagesParent, unlockCarCurrencyCondition,
           unlockCarCrystalCondition, buyCoinsPackIAPCondition, buyCrystalsPackIAPCondition,
           notEnoughCurrencyIAPCurrencyCount, notEnoughCrystalIAPCurrencyCount, enoughCurrencyPrice,
           enoughCrystalPrice);
}
REGISTER(OpenCurrencyCommonMenu, ButtonCommand) { FIELDS(vehicleType); }
REGISTER(DisplayCurrencyCount, Component) { FIELDS(countDisplay); }
// Registered on top of the coin counter, with a display field of its own beside the inherited one.
REGISTER(DisplayCrystalCount, DisplayCurrencyCount) { FIELDS(currencyDisplay); }
REGISTER(DisplayCurrencyRewardCount, Component) { FIELDS(currencyReward, itemCountDisplay, addCurrencyCommand); }
REGISTER(DisplayCrystalRewardCount, Component) { FIELDS(crystalsReward, itemCountDisplay, addCrystalsCommand); }
REGISTER(OpenCloudPopupAfterFirstPurchase, Component) { FIELDS(infoMenuName); }
REGISTER(OpenMenuOnStarUnlock, Component) { FIELDS(itemID); }
REGISTER(OpenURLCommand, ButtonCommand) { FIELDS(url); }

}  // namespace game
