// The store's purchases for real money, its forced unlocks and restores, and the start of the platform store.

#include "game/foundation/startup/application_initialization.h"
#include "game/garage/store/money.h"
#include "game/garage/store/store_manager.h"
#include "game/goals/scores/level_score_data_manager.h"
#include "game/sdk_agents/ad_manager.h"
#include "game/sdk_agents/game_state_agent.h"
#include "game/sdk_agents/remote_prefs_agent.h"
#include "game/ui/widgets/dimm_manager.h"
#include "platform/services/service.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/qx_native_utils.h"
#include "sdk/foundation/qx_popup.h"

namespace game {
namespace {

using platform::IPurchases;
using platform::Service;
using enum IAPItemID;

// The start of a preferences key, not the whole of it: OncePerVersionKey appends the app's
// version.
constexpr const char* kOncePerVersionKey = "AllLevelUnlockedThisVersion";
constexpr const char* kAlreadyInProgress = "PURCHASE ALREADY IN PROGRESS";

// Null when no purchase service exists. InitInApps, UnlockInapp and Restore test the result before
// they use it.
IPurchases* Purchases() { return Service<IPurchases>::Exists() ? &Service<IPurchases>::Get() : nullptr; }

// A new app version gives a new key, so the unlock in RunOncePerVersionUnlock gets one more run
// after each update. Version 1.2, for example, gives "AllLevelUnlockedThisVersion1.2".
std::string OncePerVersionKey() { return kOncePerVersionKey + sdk::QXNativeUtils::GetAppVersionString(); }

// The map is keyed by vehicle type, so finding an item means walking through its values.
bool IsVehicleItem(IAPItemID item) {
    for (const auto& [type, vehicleItem] : IAPStoreData::Get().vehiclesToIAPsMap)
        if (vehicleItem == item) return true;
    return false;
}

void UnlockAllLevels() { LevelScoreDataManager::Instance().UnlockAllLevels(); }
void UnlockLevelsWithVehicleType(VehicleType type) {
    LevelScoreDataManager::Instance().UnlockLevelsWithVehicleType(type);
}

}  // namespace

// ---- Start

void StoreManager::InitInApps() {
    // Every call replaces storeData_ with what was last saved, and TryPurchuase can call this in
    // the middle of a game. A change to storeData_ that has not been saved by then is lost. With
    // no coin prices in the catalogue the data in memory stays as it is.
    if (IAPStoreData::Get().iapCurrencyCost.size() + IAPStoreData::Get().gameItemCurrencyCost.size() > 0)
        storeData_ = StoreDataManager::LoadStoreData();
    // This must follow the loading, since the ownership question is answered from the store's
    // data.
    RunOncePerVersionUnlock();
    if (isInitialized_ || isInitializing_) {
        Log::Info("DON'T START INITIALIZING IsInitialized = {} : isInitializing = {}",
                  isInitialized_ ? "True" : "False", isInitializing_ ? "True" : "False");
    } else if (IPurchases* purchases = Purchases()) {
        // Set before the call, so that a report arriving while Start still runs is not overwritten
        // by a late true, which would block later starts.
        isInitializing_ = true;
        purchases->Start(AllProductNames());
    }
    sdk::Quorix::GetOfferWallPoints(offerWallVariant_);
}

// The key is stored before the question: what the platform store reports only after its start is unlocked by the
// windows that sell and restore it.
void StoreManager::RunOncePerVersionUnlock() {
    const std::string key = OncePerVersionKey();
    // Any value but 0 means that this version has had its run. InitInApps stores 1 at its first
    // call, so later calls under the same version return here.
    if (RemotePrefsAgent::GetInt(key) != 0) return;
    RemotePrefsAgent::SetInt(key, 1);
    if (!ItemOrDependenciesPurchaseCheck(iap_level_all, false)) return;
    Log::Info("UNLOCKING ALL {}", key);
    UnlockAllLevels();
}

// Ends a start and, if a purchase was waiting for it, carries that purchase on or drops it. The
// screen lock that TryPurchuase took is still held here: after a success it passes on to
// AskService, after a failure the button of the pop-up lifts it.
void StoreManager::HandleStarted(bool succeeded) {
    isInitializing_ = false;
    if (succeeded) {
        Log::Info("INIT INAPPS WAS SUCCESS");
        isInitialized_ = true;
        RunOncePerVersionUnlock();
        StoreInitialized.Raise();
    } else {
        Log::Info("INIT INAPPS FAILED");
        isInitialized_ = false;
        StoreInitializationFailed.Raise();
    }
    // The mark is cleared as it is read, so that a later start report cannot send the same
    // purchase a second time.
    if (!std::exchange(startedForPurchase_, false) || !currentPurchuaseRequest_) return;
    ActivityViewWrapper::HideActivityView();
    if (succeeded) {
        AskService(currentPurchuaseRequest_->iapID);
        return;
    }
    // The pop-up tells the player; the purchase only stops running, and no result is announced.
    isPurchasing_ = false;
    ShowPopup(PopupContent::storeNotReady, [this](const std::string&) { LiftScreenLock(); });
}

// The single entry for answers of the platform store. The product matters only to the purchase
// reports; the start and restore reports ignore it.
void StoreManager::HandleReport(Report report, const std::string& product) {
    switch (report) {
        case Report::Started: return HandleStarted(true);
        case Report::StartFailed: return HandleStarted(false);
        case Report::Bought: return HandleBought(product);
        // The purchase service reports a purchase as bought or as failed; one that the player closed has failed.
        case Report::BuyFailed:
        case Report::BuyCancelled: return HandleBuyFailed(product, true);
        case Report::Restored:
            Log::Info("STORE MANAGER: restore succeeded");
            // No pop-up follows a restore that succeeded, so the lock is lifted now: none would ever lift it, and
            // the screen would take no touch again.
            LiftScreenLock();
            ActivityViewWrapper::HideActivityView();
            RestoreSuccess.Raise();
            return;
        case Report::RestoreFailed:
            Log::Info("STORE MANAGER: restore failed");
            // Unlike a successful restore, this one keeps the screen locked until the pop-up is
            // answered, and the button's handler lifts the lock that Restore took.
            ShowPopup(PopupContent::restoreFail, [this](const std::string&) { LiftScreenLock(); });
            ActivityViewWrapper::HideActivityView();
            RestoreFail.Raise();
            return;
    }
}

// ---- Purchases for money

void StoreManager::TryPurchuase(IAPItemID item, bool informIfAlreadyPurchuased) {
    // The enum's name doubles as the product name that is sent to the platform store.
    TryPurchuase(EnumName(item), informIfAlreadyPurchuased);
}

void StoreManager::TryPurchuase(const std::string& item, bool informIfAlreadyPurchuased) {
    TryPurchuase(item, {}, PopupContent::contentPurchuaseFail, PopupContent::contentPurchuaseSuccess,
                 informIfAlreadyPurchuased);
}

// Opens a purchase for money and leaves it running. From here it goes to AskService, directly or
// by way of HandleStarted, and ends in HandleBought, HandleBuyFailed or a declined question.
// isPurchasing_ stays true on the way, which keeps a second purchase from overwriting the request
// and the pop-ups.
void StoreManager::TryPurchuase(const std::string& item, const PopupContent& popupQuestion,
                                const PopupContent& popupFail, const PopupContent& popupSuccess,
                                bool informIfAlreadyPurchuased) {
    Log::Info("=================================TryPurchuase===================================iapID[{}]", item);
    // A refused call raises no event, so a caller must not wait for a result.
    if (isPurchasing_) return Log::Info(kAlreadyInProgress);
    showPurchuasePopups_ = true;
    isPurchasing_ = true;
    currentPurchuaseRequest_ = PurchuaseReques{item, {}};
    // An item that is owned already counts as a success without asking the platform store.
    // Consumables are excepted because they can be bought again and again. The screen is not
    // locked yet, so this way out has no lock to lift.
    if (ItemPurchuaseCheck(item, false) && !IsConsumable(item)) {
        if (informIfAlreadyPurchuased) ShowPopup(PopupContent::contentPurchuaseAlreadyDone);
        // Cleared before the event, so that a handler may start another purchase at once.
        isPurchasing_ = false;
        InAppPurchuaseSuccess.Raise(item);
        return;
    }
    currentPopupFail_ = popupFail;
    currentPopupSuccess_ = popupSuccess;
    currentPopupQuestion_ = popupQuestion;
    LockScreen();
    if (isInitialized_) return AskService(item);
    // The mark must stand before the start is requested, because HandleStarted resumes the
    // purchase only if it finds it. If a start is under way already, InitInApps begins no second
    // one, and the report of the first resumes the purchase.
    startedForPurchase_ = true;
    InitInApps();
    ActivityViewWrapper::ShowActivityView();
    // Without a service no start report will ever come, so the failure is delivered by hand. It
    // follows ShowActivityView because HandleStarted hides that view again.
    if (!Purchases()) HandleStarted(false);
}

// Sends the request to the platform store, after a question if the catalogue has one for this
// item. The first button of the question means yes; any other declines. With a question this
// method returns early, and the purchase goes on from HandlePopupButton when a button is pressed.
void StoreManager::AskService(const std::string& name) {
    const PopupContent* question = IAPStoreData::Get().popupQuestions.Find(name);
    if (question) {
        Log::Info("========= STARTED STORE POPUP");
        InAppPurchuaseStarted.Raise(name);
        ShowPopup(*question, [this, accept = question->buttons.empty() ? "" : question->buttons.front()](
                                 const std::string& pressed) {
            if (pressed == accept && currentPurchuaseRequest_) {
                // A copy, because a handler of the event below could clear the request while its
                // name is still needed for Buy.
                const std::string requested = currentPurchuaseRequest_->iapID;
                ActivityViewWrapper::ShowActivityView();
                Log::Info("========= STARTED STOREKIT");
                InAppPurchuaseStoreKitStarted.Raise(requested);
                Purchases()->Buy(requested, IsConsumable(requested));
                return;
            }
            // A declined question ends the purchase completely before the event is raised:
            // context, screen lock and running flag are all gone by then, so a handler may begin a
            // new purchase.
            ClearContext();
            LiftScreenLock();
            isPurchasing_ = false;
            InAppPurchuaseFail.Raise(pressed);
        });
        return;
    }
    ActivityViewWrapper::ShowActivityView();
    Log::Info("========= STARTED STOREKIT");
    InAppPurchuaseStoreKitStarted.Raise(name);
    Purchases()->Buy(name, IsConsumable(name));
}

// What was paid for is credited and saved at once, so that quitting before the pop-up is answered loses nothing.
void StoreManager::HandleBought(const std::string& name) {
    if (ParseItem(name) == iap_deluxe) UnlockAllLevels();
    // A report can also come when no purchase is running. It is credited and announced in the same
    // way, but without a pop-up.
    const bool ownPurchase = isPurchasing_ && currentPurchuaseRequest_;
    // Worked out before Credit, because the forced unlock that Credit can lead to sets and clears
    // these same fields.
    const bool withPopup = ownPurchase && showPurchuasePopups_ && !currentPopupSuccess_.Empty();
    Credit(name);
    if (!withPopup) return Finish(name);
    ActivityViewWrapper::HideActivityView();
    // The name is captured by value, since the button is pressed after this call has returned.
    // Until then isPurchasing_ stays true and further purchases are refused.
    ShowPopup(currentPopupSuccess_, [this, name](const std::string&) {
        Finish(name);
        LiftScreenLock();
    });
}

// The failure report of a purchase: with a fail pop-up pending, it is shown and the purchase ends when it is
// answered; without one nothing happens.
void StoreManager::HandleBuyFailed(const std::string& /*name*/, bool reported) {
    // Shared by both ways of failing. The name is copied out first because ClearContext drops the
    // request that holds it.
    const auto end = [this] {
        const std::string requested = currentPurchuaseRequest_ ? currentPurchuaseRequest_->iapID : std::string();
        showPurchuasePopups_ = false;
        ClearContext();
        InAppPurchuaseFail.Raise(requested);
        LiftScreenLock();
    };
    if (currentPopupFail_.Empty()) {
        // A purchase for money that fails without a fail pop-up still ends here: left running, it would refuse every
        // later one for the rest of the run.
        if (reported && isPurchasing_ && currentPurchuaseRequest_) {
            isPurchasing_ = false;
            end();
        }
        return;
    }
    ActivityViewWrapper::HideActivityView();
    isPurchasing_ = false;
    ShowPopup(currentPopupFail_, [end](const std::string&) { end(); });
}

// ---- Forced unlocks and the processing of a success

void StoreManager::ForceUnlockIAP(const std::string& item) {
    Log::Info("=================================ForceUnlockIAP===================================");
    if (isPurchasing_) return Log::Info(kAlreadyInProgress);
    showPurchuasePopups_ = true;
    isPurchasing_ = true;
    currentPurchuaseRequest_ = PurchuaseReques{item, {}};
    if (ItemPurchuaseCheck(item) && !IsConsumable(item)) {
        isPurchasing_ = false;
        InAppPurchuaseSuccess.Raise(item);
        return;
    }
    currentPopupFail_ = PopupContent::contentPurchuaseFail;
    currentPopupSuccess_ = PopupContent::contentPurchuaseSuccess;
    // A consumable is passed as not internal, so UnlockInapp also records it with the purchase
    // service; other items are recorded in the store's own data only.
    UnlockInapp(item, !IsConsumable(item));
}

void StoreManager::UnlockInapp(const std::string& name, bool isInternalIAP) {
    Log::Info("STORE MANAGER: Unlocking IAP {}", name);
    if (!isInternalIAP)
        if (IPurchases* purchases = Purchases()) purchases->RecordOwned(name);
    ProcessSuccess(name);
}

// Credits and announces in one go. HandleBought calls the two halves itself, so that a pop-up can
// stand between them.
void StoreManager::ProcessSuccess(const std::string& name) {
    Credit(name);
    Finish(name);
}

void StoreManager::Credit(const std::string& name) {
    Log::Info("STORE MANAGER: Processing IAP success {}", name);
    // Recorded and saved before any event or content follows, so that handlers find the purchase
    // on record.
    storeData_.IncreaseItemPurchaseCountHistory(name);
    Save();
    if (IsConsumable(name)) {
        Log::Info("STORE MANAGER: Processing consumable IAP  {}", name);
        // Raised before the contents of a pack are added: a handler that reads the balance here
        // still sees the old one.
        ConsumablePurchased.Raise(name);
    }
    const std::optional<IAPItemID> item = ParseItem(name);
    // A name outside the enum has been recorded by now, but it has no contents or levels to give.
    if (!item) return;
    const IAPStoreData& data = IAPStoreData::Get();
    // The three tables are looked up independently, so an item listed in several gives the
    // contents of each. The pack itself is used up, as the player keeps what was in it.
    if (const auto* pack = data.iapGameItemPacks.Find(*item)) {
        UseConsumableItem(*item);
        for (const IAPGameItemPackData& line : *pack) AddGameItems(line.itemID, line.count);
    }
    if (const int* coins = data.iapCurrencyPacks.Find(*item)) {
        // The coins are written and saved before the pack is used up, so that an interruption
        // between the two cannot cost the player the coins.
        WriteCurrencyCount(AddMoney(CurrencyCount(), *coins));
        Save();
        UseConsumableItem(*item);
    }
    if (const int* crystals = data.iapCrystalPacks.Find(*item)) {
        WriteCrystalsCount(AddMoney(CrystalsCount(), *crystals));
        Save();
        UseConsumableItem(*item);
    }
    UnlockVehicleLevels(*item);
}

// A vehicle's item opens the levels of that vehicle, while the items for all cars and deluxe open
// every level. Other items change nothing here.
void StoreManager::UnlockVehicleLevels(IAPItemID item) {
    if (!IsVehicleItem(item)) {
        if (item == iap_unlock_all_cars || item == iap_deluxe) UnlockAllLevels();
        return;
    }
    const OrderedMap<VehicleType, IAPItemID>& vehicles = IAPStoreData::Get().vehiclesToIAPsMap;
    for (const auto& [type, vehicleItem] : vehicles) {
        if (vehicleItem != item) continue;
        UnlockLevelsWithVehicleType(type);
        // The search stops at the first match, so an item shared by several vehicles would open
        // the levels of the first only.
        break;
    }
    // Counts the vehicles that are owned, directly or through another item. Owning the last one
    // also grants the item for all cars: with three vehicles, two owned grant nothing more and
    // three do.
    const auto owned = std::ranges::count_if(
        vehicles, [&](const auto& entry) { return ItemOrDependenciesPurchaseCheck(entry.second, false); });
    // While a purchase for money or a forced unlock still runs, this grant is refused.
    if (owned > 0 && size_t(owned) == vehicles.size()) ForceUnlockIAP(EnumName(iap_unlock_all_cars));
}

// The name must not refer to the string inside currentPurchuaseRequest_: ClearContext destroys
// that before the event passes the name on. The state is reset first so that a handler can start
// the next purchase.
void StoreManager::Finish(const std::string& name) {
    showPurchuasePopups_ = false;
    isPurchasing_ = false;
    ClearContext();
    if (InAppPurchuaseSuccess.HasHandlers()) Log::Info("STORE MANAGER: InAppPurchaseSuccess event for {}", name);
    InAppPurchuaseSuccess.Raise(name);
}

// Leaves isPurchasing_ and showPurchuasePopups_ to the caller. Emptying the fail pop-up matters
// most, since HandleBuyFailed takes a filled one as still pending.
void StoreManager::ClearContext() {
    currentPopupQuestion_ = {};
    currentPopupFail_ = {};
    currentPopupSuccess_ = {};
    currentPurchuaseRequest_.reset();
}

// ---- Restore

void StoreManager::Restore() {
    // With this off, HandleBought credits whatever is reported during the restore without a
    // success pop-up for each item.
    showPurchuasePopups_ = false;
    IPurchases* purchases = Purchases();
    if (!purchases) return;
    purchases->Restore();
    // Lifted again by HandleReport, at once after a success or by the pop-up's button after a
    // failure.
    LockScreen();
    ActivityViewWrapper::ShowActivityView();
}

// ---- Pop-ups and the screen lock

void StoreManager::ShowPopup(const PopupContent& content, std::function<void(const std::string&)> pressed) {
    if (const Ref<sdk::QXPopupManager> manager = sdk::QXPopupManager::Instance()) {
        // Removing the subscription before adding it leaves exactly one, however many pop-ups have
        // been shown. A second one would handle each press twice.
        manager->NativePopupActionEvent.Unsubscribe(this, &StoreManager::HandlePopupButton);
        manager->NativePopupActionEvent.Subscribe(this, &StoreManager::HandlePopupButton);
    }
    // Only one handler is kept. A new pop-up replaces that of the one before, even with nothing,
    // so a handler that has yet to lift the screen lock must not be displaced.
    popupPressed_ = std::move(pressed);
    const std::string displayName = currentPurchuaseRequest_ ? currentPurchuaseRequest_->iapDisplaName : "";
    sdk::QXPopup::ShowNativePopup(content.title, content.GetPopupMessage(displayName), content.buttons);
}

void StoreManager::HandlePopupButton(const std::string& button) {
    // The handler is taken out before it runs. A second press then finds nothing to do, and a
    // handler that shows another pop-up does not have its new handler wiped.
    if (auto pressed = std::exchange(popupPressed_, {})) pressed(button);
}

// Locks are counted, and each needs its own LiftScreenLock. A purchase takes the count from 0 to
// 1, and its last pop-up brings it back to 0.
void StoreManager::LockScreen() {
    ++screenLocks_;
    AdManager::HideBanner();
    if (const auto dimmer = DimmManager::Instance()) dimmer->EnableDimm(true, DimmLayer::Everything);
}

void StoreManager::LiftScreenLock() {
    // A failure can end here without a lock having been taken. Returning at 0 keeps the count from
    // going negative and leaves alone a dimming that something else switched on.
    if (screenLocks_ == 0) return;
    --screenLocks_;
    AdManager::ShowProperBannerIfPossible();
    if (const auto dimmer = DimmManager::Instance()) dimmer->DisableDimm(true, DimmLayer::Everything);
}

}  // namespace game
