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
    Event<int> CurrencyEarningSuccess;  ///< With the coins that were added.

    static StoreManager& Instance();

    int CurrencyCount() const { return shopData_.currencyCount; }
    int CrystalsCount() const { return shopData_.crystalsCount; }
    // Neither applies a bound, and both save also when nothing has changed.
    void SetCurrencyCount(int count) { SetBalance(shopData_.currencyCount, count, CurrencyCountChanged); }
    void SetCrystalsCount(int count) { SetBalance(shopData_.crystalsCount, count, CrystalsCountChanged); }
    /// Adds coins that the player has won.
    void EarnCurrency(int amount);

private:
    void SetBalance(int& balance, int count, const Event<int>& changed);

    ShopData shopData_ = StoreDataManager::LoadStoreData();
};

}  // namespace game
