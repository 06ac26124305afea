#include "game/garage/store/store_manager.h"

namespace game {

StoreManager& StoreManager::Instance() {
    static RunLocal<StoreManager> instance;
    return *instance;
}

void StoreManager::SetBalance(int& balance, int count, const Event<int>& changed) {
    const bool differs = std::exchange(balance, count) != count;
    StoreDataManager::SaveStoreData(shopData_);
    if (differs) changed.Raise(count);
}

void StoreManager::EarnCurrency(int amount) {
    SetCurrencyCount(CurrencyCount() + amount);
    StoreDataManager::SaveStoreData(shopData_);
    CurrencyEarningSuccess.Raise(amount);
}

}  // namespace game
