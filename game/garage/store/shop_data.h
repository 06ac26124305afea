#pragma once

#include "game/foundation/storage/data_managers.h"
#include "game/garage/store/money.h"
#include "platform/core/ordered_map.h"

namespace game {

/// What the player holds a number of. The names and numbers are stored.
enum class GameItemID { continue_level = 1 };

/// The player's balances and purchases. Only `StoreManager` writes it.
struct ShopData {
    struct ItemPurchaseHistory {
        int purchaseCount = 0;
    };
    /// What an item that has no history reads as. It is never stored.
    static const ItemPurchaseHistory emptyHistory;

    int currencyCount = 0;  ///< Coins.
    int crystalsCount = 0;
    OrderedMap<GameItemID, int> itemCount;
    OrderedMap<std::string, ItemPurchaseHistory> itemsPurchaseHistory;  ///< By the item's name.

    int GetItemCount(GameItemID item) const { return itemCount.GetOr(item); }
    void AddItems(GameItemID item, int toAdd) { itemCount.Set(item, AddMoney(GetItemCount(item), toAdd)); }
    /// False, and no change, when there are too few.
    bool ConsumeItems(GameItemID item, int toConsume);

    ItemPurchaseHistory GetItemPurchaseHistory(const std::string& itemID) const {
        return itemsPurchaseHistory.GetOr(itemID, emptyHistory);
    }
    void IncreaseItemPurchaseCountHistory(const std::string& itemID);
    bool IsInappUnlocked(const std::string& itemID) const { return GetItemPurchaseHistory(itemID).purchaseCount > 0; }
};

/// Reads and writes the player's `ShopData`.
class StoreDataManager : public DocsDataManager {
public:
    static constexpr std::string_view relativeFilePath = "Store/";
    static constexpr std::string_view fileName = "StoreData";

    static StoreDataManager& Instance();
    static std::string FilePath() { return fmt::format("{}{}", relativeFilePath, fileName); }

    /// An empty record when none is stored. Counts below 0 read as 0.
    static ShopData LoadStoreData();
    static void SaveStoreData(const ShopData& data);
};

}  // namespace game
