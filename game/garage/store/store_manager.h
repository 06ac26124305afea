#pragma once

#include "game/garage/store/iap_store_data.h"
#include "game/garage/store/money.h"
#include "platform/engine.h"
#include "platform/services/purchases.h"

namespace game {

/// The game's one store: coins, crystals, counted game items, stars, and which items are owned. Every change of a
/// balance goes through it and is saved before it is announced. Purchases for real money go to the platform store.
class StoreManager : public Referable {
public:
    /// The item being bought. Requests made by the store have an empty display name.
    struct PurchuaseReques {
        std::string iapID;
        std::string iapDisplaName;
    };

    // With the item's name.
    Event<const std::string&> InAppPurchuaseStoreKitStarted;  ///< Just before the platform store is asked.
    Event<const std::string&> InAppPurchuaseStarted;          ///< A question was put before buying.
    Event<const std::string&> InAppPurchuaseSuccess;
    /// With the item's name, or the pressed button's text after a declined question.
    Event<const std::string&> InAppPurchuaseFail;
    Event<> RestoreSuccess, RestoreFail;
    Event<const std::string&> ConsumableUsed, ConsumablePurchased;
    Event<GameItemID> GameItemPurchased, GameItemUsed;
    Event<int> CurrencyCountChanged;    ///< With the new, saved, balance.
    Event<int> CurrencyEarningSuccess;  ///< With the coins added.
    Event<> CurrencyEarningFail;
    Event<int> CrystalsCountChanged;
    Event<int> CrystalsEarningSuccess;
    Event<IAPItemID> ItemUnlockedWithStars;
    Event<> StoreInitialized, StoreInitializationFailed;

    static StoreManager& Instance();
    StoreManager();

    /// The platform store answered its start.
    bool IsInitialized() const { return isInitialized_; }
    /// A purchase for money, or a forced unlock, is running; another is refused until it ends.
    bool IsPurchasing() const { return isPurchasing_; }

    // ---- Balances. No bound is applied: the buying operations check first.

    int CurrencyCount() const { return storeData_.currencyCount; }
    int CrystalsCount() const { return storeData_.crystalsCount; }
    /// Writing the balance it has already does nothing.
    void WriteCurrencyCount(int count);
    void WriteCrystalsCount(int count);
    /// The same, and saves also when nothing has changed.
    void SetCurrencyCount(int count);
    void SetCrystalsCount(int count);
    void EarnCurrency(int amount);
    void EarnCrystals(int amount);
    /// Adds coins without the earning event.
    void GetCurrency(int amount);

    // ---- Ownership and prices

    bool ItemPurchuaseCheck(IAPItemID item, bool checkLocked = false) const;
    bool ItemPurchuaseCheck(const std::string& item, bool checkLocked = false) const;
    bool ItemRealPurchuaseCheck(const std::string& item, bool checkLocked) const;
    bool ItemOrDependenciesPurchaseCheck(IAPItemID item, bool checkXML = false) const;
    bool ItemOrDependenciesPurchaseCheck(const std::string& item) const;
    static bool ItemDependencyCheck(IAPItemID item, IAPItemID dependency);
    static bool InappDefined(std::string_view item) { return ParseItem(item).has_value(); }
    static bool IsConsumable(IAPItemID item) { return IAPStoreData::Get().consumablePackSize.contains(item); }
    static bool IsConsumable(const std::string& item);
    static int GetItemCurrencyCost(IAPItemID item) { return IAPStoreData::Get().iapCurrencyCost.GetOr(item); }
    static int GetItemCrystalCost(IAPItemID item) { return IAPStoreData::Get().iapCrystalCost.GetOr(item); }
    static bool CanPurchaseWithCurrency(IAPItemID item) { return IAPStoreData::Get().iapCurrencyCost.contains(item); }
    static bool CanPurchaseWithCrystal(IAPItemID item) { return IAPStoreData::Get().iapCrystalCost.contains(item); }
    bool CanAffordCurrencyPurchase(IAPItemID item) const;
    bool CanAffordCrystalPurchase(IAPItemID item) const;
    bool CanAffordCurrencyPurchase(GameItemID item, int count = 1) const;
    bool CanAffordCrystalPurchase(GameItemID item, int count = 1) const;
    /// The smallest coin pack that makes up what the balance lacks; none when no pack is large enough.
    std::optional<IAPItemID> GetLowestCurrencyPackAllowingToBuyItem(IAPItemID item) const;
    /// The same in crystals, but the largest crystal pack when none is large enough.
    IAPItemID GetLowestCrystalPackAllowingToBuyItem(IAPItemID item) const;
    std::string GetItemFormattedPrice(IAPItemID item) const;
    static std::string GetItemDisplayName(IAPItemID item) { return EnumName(item); }

    // ---- Buying and granting

    /// For coins or crystals. Too small a balance, or no price, is a failed purchase: it shows the fail pop-up of a
    /// purchase for money that left one pending, and otherwise changes nothing.
    bool TryCurrencyPurchase(IAPItemID item);
    bool TryCrystalPurchase(IAPItemID item);
    bool TryCurrencyPurchase(GameItemID item, int count = 1);
    bool TryCrystalPurchase(GameItemID item, int count = 1);
    /// For money, through the platform store. The result comes as an event in a later frame.
    void TryPurchuase(IAPItemID item, bool informIfAlreadyPurchuased = false);
    void TryPurchuase(const std::string& item, bool informIfAlreadyPurchuased = false);
    void TryPurchuase(const std::string& item, const PopupContent& popupQuestion, const PopupContent& popupFail,
                      const PopupContent& popupSuccess, bool informIfAlreadyPurchuased);
    /// Grants an item without payment.
    void ForceUnlockIAP(const std::string& item);
    void Restore();
    /// Starts the platform store; a purchase that finds it stopped calls it again.
    void InitInApps();

    // ---- Game items and packs

    void AddGameItems(GameItemID item, int count);
    void UseGameItem(GameItemID item);
    int GetGameItemCount(GameItemID item) const { return storeData_.GetItemCount(item); }
    int GetConsumableItemsCount(const std::string& item) const;
    static int GetConsumablePackSize(IAPItemID item) { return IAPStoreData::Get().consumablePackSize.GetOr(item); }
    void UseConsumableItem(IAPItemID item);

    // ---- Stars

    int GetCurencyStarCount();
    void SetCurencyStarCount(int count);
    /// The stars of all saved results of one mode, difficulty and vehicle.
    static int GetCurrentStarCount(GameMode mode, GameDifficulty difficulty, VehicleType vehicle);
    static int GetRequiredStarCount(IAPItemID item) { return IAPStoreData::Get().starRequirements.GetOr(item, -1); }

    // ---- Offer walls, which pay in coins

    void OpenOfferWall(const std::string& variant);
    void OpenOfferWall() { OpenOfferWall(offerWallVariant_); }
    void TryEarnCurrency() { OpenOfferWall(); }
    void OpenOfferCrystalWall(const std::string& variant) { OpenOfferWall(variant); }
    void OpenOfferCrystalWall() { OpenOfferWall(); }
    void TryEarnCrystals() { OpenOfferWall(); }
    static bool IsOfferWallAvailable();
    static bool IsCrystalOfferWallAvailable() { return IsOfferWallAvailable(); }

    const ShopData& StoreData() const { return storeData_; }

private:
    using Report = platform::IPurchases::Report;

    void Save() const { StoreDataManager::SaveStoreData(storeData_); }
    void HandleReport(Report report, const std::string& product);
    void HandleStarted(bool succeeded);
    void RunOncePerVersionUnlock();
    bool CurrencyPurchase(IAPItemID item, bool crystals);
    bool GameItemPurchase(GameItemID item, int count, bool crystals);
    void AskService(const std::string& name);
    void HandleBought(const std::string& name);
    /// `reported`: by the platform store, rather than a purchase for coins or crystals that could not be paid.
    void HandleBuyFailed(const std::string& name, bool reported = false);
    void UnlockInapp(const std::string& name, bool isInternalIAP);
    void ProcessSuccess(const std::string& name);
    /// Records the item and gives what it contains.
    void Credit(const std::string& name);
    /// Ends the purchase and announces it.
    void Finish(const std::string& name);
    void UnlockVehicleLevels(IAPItemID item);
    void EndPurchase();
    void ClearContext();

    void ShowPopup(const PopupContent& content, std::function<void(const std::string&)> pressed = {});
    void HandlePopupButton(const std::string& button);
    void LockScreen();
    void LiftScreenLock();

    bool showPurchuasePopups_ = false;
    bool isPurchasing_ = false;
    bool isInitializing_ = false;
    bool isInitialized_ = false;
    bool startedForPurchase_ = false;  ///< A purchase waits for the platform store's start.
    int screenLocks_ = 0;
    int previousStarCount_ = 0;
    int currentStarCount_ = 0;
    std::string offerWallVariant_ = "DEFAULT_WALL";
    PopupContent currentPopupFail_, currentPopupSuccess_;
    PopupContent currentPopupQuestion_;  ///< Kept with the purchase; the question asked comes from the catalogue.
    std::optional<PurchuaseReques> currentPurchuaseRequest_;
    std::function<void(const std::string&)> popupPressed_;
    ShopData storeData_;
};

}  // namespace game
