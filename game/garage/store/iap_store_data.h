#pragma once

#include "game/foundation/settings/game_types.h"
#include "game/garage/store/shop_data.h"
#include "platform/core/ordered_map.h"

namespace game {

// clang-format off
/// What the store sells. A member's name is its product name, the key of its purchase history and, for a pack, the
/// stored key of its count. The numbers are stored too. The pack names do not tell the amounts they give.
enum class IAPItemID {
    iap_no_ads = 1, iap_level_Kids, iap_level_Fun, iap_level_Baby, iap_deluxe, iap_level_all,
    iap_skip_level = 9, iap_more_time = 12, iap_unlimited_chances, iap_unlock_all_cars,
    // Coin packs.
    iap_currency_pack_500, iap_currency_pack_1k, iap_currency_pack_2k, iap_currency_pack_8k, iap_currency_pack_10k,
    iap_currency_pack_50k, iap_currency_pack_100k,
    // Crystal packs.
    iap_currency_coins_pack_100, iap_currency_coins_pack_225, iap_currency_coins_pack_400,
    iap_currency_coins_pack_600, iap_currency_coins_pack_850, iap_currency_coins_pack_1k, iap_currency_coins_pack_2k,
    iap_unlock_car_0, iap_unlock_car_1, iap_unlock_car_2, iap_unlock_car_3, iap_unlock_car_4, iap_unlock_car_5,
    iap_unlock_car_6, iap_unlock_car_7, iap_unlock_car_8, iap_unlock_car_9, iap_unlock_car_10, iap_unlock_car_11,
    iap_unlock_car_12, iap_unlock_car_13, iap_unlock_car_14, iap_unlock_car_15, iap_unlock_car_16, iap_unlock_car_17,
    iap_unlock_car_18, iap_unlock_car_19, iap_unlock_car_20, iap_unlock_car_21, iap_unlock_car_22, iap_unlock_car_23,
    iap_unlock_palette_base, iap_unlock_palette_mat, iap_unlock_palette_metallic, iap_unlock_palette_pastele,
    iap_unlock_palette_faded, iap_unlock_palette_saturated, iap_unlock_palette_contrast, iap_unlock_palette_deep,
    iap_unlock_palette_light, iap_unlock_palette_random,
};
// clang-format on

/// A native pop-up's texts. `{0}` in the message stands for the item's display name.
struct PopupContent {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;

    bool Empty() const { return title.empty() && message.empty() && buttons.empty(); }
    std::string GetPopupMessage(std::string_view param) const;

    static const PopupContent contentPurchuaseQuery;
    static const PopupContent contentPurchuaseFail;
    static const PopupContent contentPurchuaseSuccess;
    static const PopupContent contentPurchuaseAlreadyDone;
    static const PopupContent restoreFail;
    static const PopupContent storeNotReady;
};

/// One line of a pack of game items.
struct IAPGameItemPackData {
    GameItemID itemID = GameItemID::continue_level;
    int count = 0;
};

/// The store's fixed prices, packs and maps. Each map is walked in the order it is written in.
struct IAPStoreData {
    OrderedMap<IAPItemID, int> starRequirements;
    OrderedMap<IAPItemID, int> iapCurrencyCost;  ///< Coins.
    OrderedMap<GameItemID, int> gameItemCurrencyCost;
    OrderedMap<GameItemID, int> gameItemCrystalCost;
    OrderedMap<IAPItemID, int> iapCrystalCost;
    OrderedMap<IAPItemID, int> iapCurrencyPacks;  ///< Coins given.
    OrderedMap<IAPItemID, int> iapCrystalPacks;   ///< Crystals given.
    OrderedMap<IAPItemID, int> consumablePackSize;
    OrderedMap<IAPItemID, std::vector<IAPGameItemPackData>> iapGameItemPacks;
    OrderedMap<std::string, PopupContent> popupQuestions;
    OrderedMap<IAPItemID, std::vector<IAPItemID>> iapUnlockDependencies;
    OrderedMap<VehicleType, IAPItemID> vehiclesToIAPsMap;

    static const IAPStoreData& Get();
};

/// The product names of all items, in value order.
std::vector<std::string> AllProductNames();
/// The item of a name; none for a name that is not a member.
std::optional<IAPItemID> ParseItem(std::string_view name);

}  // namespace game
