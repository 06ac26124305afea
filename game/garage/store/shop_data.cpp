/*
 * Changes the player's balances and purchase history in memory, and moves the whole record to and
 * from its file. A change to a `ShopData` lasts only once that record is handed to
 * `SaveStoreData`. Loading gives a separate copy whose balances and item counts are bounded before
 * use.
 */
#include "game/garage/store/shop_data.h"

#include "game/foundation/utils/io_utils.h"
#include "game/garage/store/money.h"

namespace game {

const ShopData::ItemPurchaseHistory ShopData::emptyHistory{};

// The check comes first because `AddItems` stops at 0: taking 3 from 2 would leave 0 and look like
// a full payment.
bool ShopData::ConsumeItems(GameItemID item, int toConsume) {
    if (GetItemCount(item) < toConsume) return false;
    AddItems(item, -toConsume);
    return true;
}

// A first purchase starts from `emptyHistory` and stores 1, which is enough for `IsInappUnlocked`
// to say yes.
void ShopData::IncreaseItemPurchaseCountHistory(const std::string& itemID) {
    itemsPurchaseHistory.Set(itemID, ItemPurchaseHistory{GetItemPurchaseHistory(itemID).purchaseCount + 1});
}

StoreDataManager& StoreDataManager::Instance() {
    static RunLocal<StoreDataManager> instance;
    return *instance;
}

ShopData StoreDataManager::LoadStoreData() {
    const std::shared_ptr<ShopData> stored = Instance().LoadData<ShopData>(FilePath());
    if (!stored) return ShopData();
    // A profile edited by hand, or written by a build whose sums wrapped round, can hold any number.
    ShopData data = *stored;
    data.currencyCount = BoundedMoney(data.currencyCount);
    data.crystalsCount = BoundedMoney(data.crystalsCount);
    for (auto& [item, count] : data.itemCount) count = BoundedMoney(count);
    return data;
}

void StoreDataManager::SaveStoreData(const ShopData& data) {
    IOUtils::CreateDirectoryInDataPath(std::string(relativeFilePath));
    Instance().SaveData(FilePath(), data);
}

REGISTER_ENUM(GameItemID, continue_level);

REGISTER(ShopData::ItemPurchaseHistory) {
    type.Storable().Stored("PurchaseCount", &ShopData::ItemPurchaseHistory::purchaseCount);
}

REGISTER(ShopData) {
    type.Storable()
        .Stored("CurrencyCount", &ShopData::currencyCount)
        .Stored("CrystalsCount", &ShopData::crystalsCount)
        .Stored("ItemCount", &ShopData::itemCount)
        .Stored("ItemsPurchaseHistory", &ShopData::itemsPurchaseHistory);
}

}  // namespace game
