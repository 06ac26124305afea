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

bool StoreManager::ItemRealPurchuaseCheck(const std::string& item, bool /*checkLocked*/) const {
    return shopData_.IsInappUnlocked(item);
}

}  // namespace game
