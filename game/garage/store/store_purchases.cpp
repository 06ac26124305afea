// The store's purchases for real money, its forced unlocks and restores, and the start of the platform store.

#include "game/foundation/startup/application_initialization.h"
#include "game/garage/store/money.h"
#include "game/garage/store/store_manager.h"
#include "game/goals/scores/level_score_data_manager.h"
#include "game/sdk_agents/ad_manager.h"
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

constexpr const char* kOncePerVersionKey = "AllLevelUnlockedThisVersion";
constexpr const char* kAlreadyInProgress = "PURCHASE ALREADY IN PROGRESS";

IPurchases* Purchases() { return Service<IPurchases>::Exists() ? &Service<IPurchases>::Get() : nullptr; }

std::string OncePerVersionKey() { return kOncePerVersionKey + sdk::QXNativeUtils::GetAppVersionString(); }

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
    if (IAPStoreData::Get().iapCurrencyCost.size() + IAPStoreData::Get().gameItemCurrencyCost.size() > 0)
        storeData_ = StoreDataManager::LoadStoreData();
    RunOncePerVersionUnlock();
    if (isInitialized_ || isInitializing_) {
        Log::Info("DON'T START INITIALIZING IsInitialized = {} : isInitializing = {}",
                  isInitialized_ ? "True" : "False", isInitializing_ ? "True" : "False");
    } else if (IPurchases* purchases = Purchases()) {
        isInitializing_ = true;
        purchases->Start(AllProductNames());
    }
    sdk::Quorix::GetOfferWallPoints(offerWallVariant_);
}

// The key is stored before the question: what the platform store reports only after its start is unlocked by the
// windows that sell and restore it.
void StoreManager::RunOncePerVersionUnlock() {
    const std::string key = OncePerVersionKey();
    if (RemotePrefsAgent::GetInt(key) != 0) return;
    RemotePrefsAgent::SetInt(key, 1);
    if (!ItemOrDependenciesPurchaseCheck(iap_level_all, false)) return;
    Log::Info("UNLOCKING ALL {}", key);
    UnlockAllLevels();
}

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
    if (!std::exchange(startedForPurchase_, false) || !currentPurchuaseRequest_) return;
    if (succeeded) {
        AskService(currentPurchuaseRequest_->iapID);
        return;
    }
    // The pop-up tells the player; the purchase only stops running, and no result is announced.
    isPurchasing_ = false;
    ShowPopup(PopupContent::storeNotReady, [this](const std::string&) { LiftScreenLock(); });
}

void StoreManager::HandleReport(Report report, const std::string& product) {
    switch (report) {
        case Report::Started: return HandleStarted(true);
        case Report::StartFailed: return HandleStarted(false);
        case Report::Bought: return HandleBought(product);
        case Report::BuyFailed: return HandleBuyFailed(product);
        case Report::BuyCancelled: return HandleBuyCancelled(product);
        case Report::Restored:
            Log::Info("STORE MANAGER: restore succeeded");
            // No pop-up follows a restore that succeeded, so the lock is lifted now: none would ever lift it.
            LiftScreenLock();
            RestoreSuccess.Raise();
            return;
        case Report::RestoreFailed:
            Log::Info("STORE MANAGER: restore failed");
            ShowPopup(PopupContent::restoreFail, [this](const std::string&) { LiftScreenLock(); });
            RestoreFail.Raise();
            return;
    }
}

// ---- Purchases for money

void StoreManager::TryPurchuase(IAPItemID item, bool informIfAlreadyPurchuased) {
    TryPurchuase(EnumName(item), informIfAlreadyPurchuased);
}

void StoreManager::TryPurchuase(const std::string& item, bool informIfAlreadyPurchuased) {
    TryPurchuase(item, {}, PopupContent::contentPurchuaseFail, PopupContent::contentPurchuaseSuccess,
                 informIfAlreadyPurchuased);
}

void StoreManager::TryPurchuase(const std::string& item, const PopupContent& popupQuestion,
                                const PopupContent& popupFail, const PopupContent& popupSuccess,
                                bool informIfAlreadyPurchuased) {
    Log::Info("=================================TryPurchuase===================================iapID[{}]", item);
    if (isPurchasing_) return Log::Info(kAlreadyInProgress);
    showPurchuasePopups_ = true;
    isPurchasing_ = true;
    currentPurchuaseRequest_ = PurchuaseReques{item, {}};
    if (ItemPurchuaseCheck(item, false) && !IsConsumable(item)) {
        if (informIfAlreadyPurchuased) ShowPopup(PopupContent::contentPurchuaseAlreadyDone);
        isPurchasing_ = false;
        InAppPurchuaseSuccess.Raise(item);
        return;
    }
    currentPopupFail_ = popupFail;
    currentPopupSuccess_ = popupSuccess;
    currentPopupQuestion_ = popupQuestion;
    LockScreen();
    if (isInitialized_) return AskService(item);
    startedForPurchase_ = true;
    InitInApps();
    if (!Purchases()) HandleStarted(false);
}

void StoreManager::AskService(const std::string& name) {
    const PopupContent* question = IAPStoreData::Get().popupQuestions.Find(name);
    if (question) {
        Log::Info("========= STARTED STORE POPUP");
        InAppPurchuaseStarted.Raise(name);
        ShowPopup(*question, [this, accept = question->buttons.empty() ? "" : question->buttons.front()](
                                 const std::string& pressed) {
            if (pressed == accept && currentPurchuaseRequest_) {
                const std::string requested = currentPurchuaseRequest_->iapID;
                Log::Info("========= STARTED STOREKIT");
                InAppPurchuaseStoreKitStarted.Raise(requested);
                Purchases()->Buy(requested, IsConsumable(requested));
                return;
            }
            ClearContext();
            LiftScreenLock();
            isPurchasing_ = false;
            InAppPurchuaseFail.Raise(pressed);
        });
        return;
    }
    Log::Info("========= STARTED STOREKIT");
    InAppPurchuaseStoreKitStarted.Raise(name);
    Purchases()->Buy(name, IsConsumable(name));
}

// What was paid for is credited and saved at once, so that quitting before the pop-up is answered loses nothing.
void StoreManager::HandleBought(const std::string& name) {
    if (ParseItem(name) == iap_deluxe) UnlockAllLevels();
    const bool ownPurchase = isPurchasing_ && currentPurchuaseRequest_;
    const bool withPopup = ownPurchase && showPurchuasePopups_ && !currentPopupSuccess_.Empty();
    Credit(name);
    if (!withPopup) return Finish(name);
    ShowPopup(currentPopupSuccess_, [this, name](const std::string&) {
        Finish(name);
        LiftScreenLock();
    });
}

void StoreManager::HandleBuyFailed(const std::string& /*name*/) {
    if (!isPurchasing_ || !currentPurchuaseRequest_) return;
    const std::string requested = currentPurchuaseRequest_->iapID;
    const auto end = [this, requested] {
        showPurchuasePopups_ = false;
        ClearContext();
        LiftScreenLock();
        InAppPurchuaseFail.Raise(requested);
    };
    isPurchasing_ = false;
    // Without a fail pop-up the purchase still ends here: left running, it would refuse every later one.
    if (currentPopupFail_.Empty()) return end();
    ShowPopup(currentPopupFail_, [end](const std::string&) { end(); });
}

// A player who cancels has changed their mind: the purchase ends as a declined question does, without the pop-up
// that reports a failure.
void StoreManager::HandleBuyCancelled(const std::string& /*name*/) {
    if (!isPurchasing_ || !currentPurchuaseRequest_) return;
    const std::string requested = currentPurchuaseRequest_->iapID;
    Log::Info("STORE MANAGER: purchase cancelled {}", requested);
    isPurchasing_ = false;
    showPurchuasePopups_ = false;
    ClearContext();
    LiftScreenLock();
    InAppPurchuaseFail.Raise(requested);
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
    UnlockInapp(item, !IsConsumable(item));
}

void StoreManager::UnlockInapp(const std::string& name, bool isInternalIAP) {
    Log::Info("STORE MANAGER: Unlocking IAP {}", name);
    if (!isInternalIAP)
        if (IPurchases* purchases = Purchases()) purchases->RecordOwned(name);
    ProcessSuccess(name);
}

void StoreManager::ProcessSuccess(const std::string& name, bool recorded) {
    Credit(name, recorded);
    Finish(name);
}

// The purchase and what it gives are written in one save, so that a run killed at any moment keeps both or neither.
void StoreManager::Credit(const std::string& name, bool recorded) {
    Log::Info("STORE MANAGER: Processing IAP success {}", name);
    if (!recorded) storeData_.IncreaseItemPurchaseCountHistory(name);
    const std::optional<IAPItemID> item = ParseItem(name);
    const IAPStoreData& data = IAPStoreData::Get();
    const int coins = item ? data.iapCurrencyPacks.GetOr(*item) : 0;
    const int crystals = item ? data.iapCrystalPacks.GetOr(*item) : 0;
    storeData_.currencyCount = AddMoney(storeData_.currencyCount, coins);
    storeData_.crystalsCount = AddMoney(storeData_.crystalsCount, crystals);
    Save();
    if (IsConsumable(name)) {
        Log::Info("STORE MANAGER: Processing consumable IAP  {}", name);
        ConsumablePurchased.Raise(name);
    }
    if (!item) return;
    if (const auto* pack = data.iapGameItemPacks.Find(*item)) {
        UseConsumableItem(*item);
        for (const IAPGameItemPackData& line : *pack) AddGameItems(line.itemID, line.count);
    }
    if (data.iapCurrencyPacks.contains(*item)) {
        if (coins != 0) CurrencyCountChanged.Raise(CurrencyCount());
        UseConsumableItem(*item);
    }
    if (data.iapCrystalPacks.contains(*item)) {
        if (crystals != 0) CrystalsCountChanged.Raise(CrystalsCount());
        UseConsumableItem(*item);
    }
    UnlockVehicleLevels(*item);
}

void StoreManager::UnlockVehicleLevels(IAPItemID item) {
    if (!IsVehicleItem(item)) {
        if (item == iap_unlock_all_cars || item == iap_deluxe) UnlockAllLevels();
        return;
    }
    const OrderedMap<VehicleType, IAPItemID>& vehicles = IAPStoreData::Get().vehiclesToIAPsMap;
    for (const auto& [type, vehicleItem] : vehicles) {
        if (vehicleItem != item) continue;
        UnlockLevelsWithVehicleType(type);
        break;
    }
    const auto owned = std::ranges::count_if(
        vehicles, [&](const auto& entry) { return ItemOrDependenciesPurchaseCheck(entry.second, false); });
    // While a purchase for money or a forced unlock still runs, this grant is refused.
    if (owned > 0 && size_t(owned) == vehicles.size()) ForceUnlockIAP(EnumName(iap_unlock_all_cars));
}

void StoreManager::Finish(const std::string& name) {
    showPurchuasePopups_ = false;
    isPurchasing_ = false;
    ClearContext();
    if (InAppPurchuaseSuccess.HasHandlers()) Log::Info("STORE MANAGER: InAppPurchaseSuccess event for {}", name);
    InAppPurchuaseSuccess.Raise(name);
}

void StoreManager::ClearContext() {
    currentPopupQuestion_ = {};
    currentPopupFail_ = {};
    currentPopupSuccess_ = {};
    currentPurchuaseRequest_.reset();
}

// ---- Restore

void StoreManager::Restore() {
    showPurchuasePopups_ = false;
    IPurchases* purchases = Purchases();
    if (!purchases) return;
    LockScreen();
    purchases->Restore();
}

// ---- Pop-ups and the screen lock

void StoreManager::ShowPopup(const PopupContent& content, std::function<void(const std::string&)> pressed) {
    if (const Ref<sdk::QXPopupManager> manager = sdk::QXPopupManager::Instance()) {
        manager->NativePopupActionEvent.Unsubscribe(this, &StoreManager::HandlePopupButton);
        manager->NativePopupActionEvent.Subscribe(this, &StoreManager::HandlePopupButton);
    }
    popupPressed_ = std::move(pressed);
    const std::string displayName = currentPurchuaseRequest_ ? currentPurchuaseRequest_->iapDisplaName : "";
    sdk::QXPopup::ShowNativePopup(content.title, content.GetPopupMessage(displayName), content.buttons);
}

void StoreManager::HandlePopupButton(const std::string& button) {
    if (auto pressed = std::exchange(popupPressed_, {})) pressed(button);
}

void StoreManager::LockScreen() {
    ++screenLocks_;
    AdManager::HideBanner();
    if (const auto dimmer = DimmManager::Instance()) dimmer->EnableDimm(true, DimmLayer::Everything);
}

void StoreManager::LiftScreenLock() {
    if (screenLocks_ == 0) return;
    --screenLocks_;
    AdManager::ShowProperBannerIfPossible();
    if (const auto dimmer = DimmManager::Instance()) dimmer->DisableDimm(true, DimmLayer::Everything);
}

}  // namespace game
