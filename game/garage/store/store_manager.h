#pragma once

#include "game/garage/store/shop_data.h"
#include "platform/engine.h"

namespace game {

/// The game's one store. It keeps the player's coins and crystals.
class StoreManager : public Referable {
public:
    // With the new balance, which has been saved.
    Event<int> CurrencyCountChanged;
    Event<int> CrystalsCountChanged;
    // After a game item's count has changed; the record is not saved by that.
    Event<GameItemID> GameItemPurchased;
    Event<GameItemID> GameItemUsed;
    /// The outside purchase service has started.
    Event<> StoreInitialized;
    /// After a successful purchase or grant, with the item's name.
    Event<const std::string&> InAppPurchuaseSuccess;
    /// A question is shown before buying the named item.
    Event<const std::string&> InAppPurchuaseStarted;
    /// The purchase service is about to be asked for the named item.
    Event<const std::string&> InAppPurchuaseStoreKitStarted;
    /// A purchase failed or was declined: with the item's name, or the text of the button that declined it.
    Event<const std::string&> InAppPurchuaseFail;
    Event<int> CurrencyEarningSuccess;  ///< With the coins that were added.

    static StoreManager& Instance();

    int CurrencyCount() const { return shopData_.currencyCount; }
    int CrystalsCount() const { return shopData_.crystalsCount; }
    // Neither applies a bound, and both save also when nothing has changed.
    void SetCurrencyCount(int count) { SetBalance(shopData_.currencyCount, count, CurrencyCountChanged); }
    void SetCrystalsCount(int count) { SetBalance(shopData_.crystalsCount, count, CrystalsCountChanged); }
    /// Adds coins that the player has won.
    void EarnCurrency(int amount);

    int GetGameItemCount(GameItemID item) const { return shopData_.GetItemCount(item); }
    void AddGameItems(GameItemID item, int count);
    /// Takes one, when there is one.
    void UseGameItem(GameItemID item);

    /// Whether the outside purchase service has reported a successful start.
    bool IsInitialized() const { return isInitialized_; }
    /// Whether the SDK offers offer walls, also while the build is in review.
    static bool IsOfferWallAvailable();
    /// Whether the item was paid for.
    bool ItemRealPurchuaseCheck(const std::string& item, bool checkLocked) const;

private:
    void SetBalance(int& balance, int count, const Event<int>& changed);

    ShopData shopData_ = StoreDataManager::LoadStoreData();
    bool isInitialized_ = false;
};

}  // namespace game
