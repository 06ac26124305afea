#include "game/garage/store/store_manager.h"

#include "sdk/facade/quorix.h"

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

void StoreManager::AddGameItems(GameItemID item, int count) {
    shopData_.AddItems(item, count);
    GameItemPurchased.Raise(item);
}

void StoreManager::UseGameItem(GameItemID item) {
    if (shopData_.ConsumeItems(item, 1)) GameItemUsed.Raise(item);
}

bool StoreManager::IsOfferWallAvailable() {
    return sdk::Quorix::IsFunctionalityEnableInReview(sdk::QXFunctionality::offer_walls);
}

bool StoreManager::ItemRealPurchuaseCheck(const std::string& item, bool /*checkLocked*/) const {
    return shopData_.IsInappUnlocked(item);
}

void StoreManager::EarnCurrency(int amount) {
    SetCurrencyCount(CurrencyCount() + amount);
    StoreDataManager::SaveStoreData(shopData_);
    CurrencyEarningSuccess.Raise(amount);
}

}  // namespace game
