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
    /// After a successful purchase or grant, with the item's name.
    Event<const std::string&> InAppPurchuaseSuccess;
    /// A purchase has begun in the game's store, and then with the platform's; and one has failed.
    Event<const std::string&> InAppPurchuaseStarted;
    Event<const std::string&> InAppPurchuaseStoreKitStarted;
    Event<> InAppPurchuaseFail;

    static StoreManager& Instance();

    int CurrencyCount() const { return shopData_.currencyCount; }
    int CrystalsCount() const { return shopData_.crystalsCount; }
    // Neither applies a bound, and both save also when nothing has changed.
    void SetCurrencyCount(int count) { SetBalance(shopData_.currencyCount, count, CurrencyCountChanged); }
    void SetCrystalsCount(int count) { SetBalance(shopData_.crystalsCount, count, CrystalsCountChanged); }

    /// Whether the item was paid for.
    bool ItemRealPurchuaseCheck(const std::string& item, bool checkLocked) const;

private:
    void SetBalance(int& balance, int count, const Event<int>& changed);

    ShopData shopData_ = StoreDataManager::LoadStoreData();
};

}  // namespace game
