/*
 * Supplies the store's fixed data: popup texts, prices in coins and crystals, pack contents and
 * the item that unlocks each vehicle. Fill builds the tables in one go on the first call to
 * IAPStoreData::Get, and later calls return the same constant object. Items are turned into
 * product names and back through the names of their enumerators, so those names are data as well
 * as code.
 */
#include "game/garage/store/iap_store_data.h"

namespace game {

using enum IAPItemID;

const PopupContent PopupContent::contentPurchuaseQuery{
    "Content Purchase", "Not yet unlocked. Would you like to unlock it now?", {"No", "Yes"}};
const PopupContent PopupContent::contentPurchuaseFail{"Purchase Failed", "Purchase failed. Please try again.", {"OK"}};
const PopupContent PopupContent::contentPurchuaseSuccess{
    "Purchase Successful", "Purchase was successful. Thank you!", {"OK"}};
// The {0} in the message is a placeholder that GetPopupMessage fills in.
const PopupContent PopupContent::contentPurchuaseAlreadyDone{
    "Purchase Already Done", "You have already purchased {0}. Thank you!", {"OK"}};
const PopupContent PopupContent::restoreFail{"Restore Failed", "Restore failed. Please try again.", {"OK"}};
const PopupContent PopupContent::storeNotReady{
    "Store not ready",
    "In app store is not yet ready. Please try again in a minute or check internet connection.",
    {"OK"}};

// Works on a copy, so the shared constants keep their placeholders. A message without one comes
// back unchanged, whatever the parameter.
std::string PopupContent::GetPopupMessage(std::string_view param) const {
    std::string text = message;
    // The search resumes behind the inserted text, so a parameter that itself contains {0} is not
    // expanded again and cannot keep the loop running. In contentPurchuaseAlreadyDone the
    // placeholder is at 27; with "Car" put in, the next search starts at 30. An empty parameter
    // simply removes the placeholder.
    for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + param.size()))
        text.replace(at, 3, param);
    return text;
}

namespace {

IAPStoreData Fill() {
    IAPStoreData data;
    // Coin prices. No item is listed both here and in iapCrystalCost, so each has at most one
    // in-game currency. The items for cars 5, 11, 17 and 23 are in neither table.
    data.iapCurrencyCost = {{iap_unlock_car_0, 9900},
                            {iap_unlock_car_1, 8700},
                            {iap_unlock_car_2, 5200},
                            {iap_unlock_car_3, 9800},
                            {iap_unlock_car_6, 12400},
                            {iap_unlock_car_7, 14500},
                            {iap_unlock_car_8, 21000},
                            {iap_unlock_car_9, 10200},
                            {iap_unlock_car_12, 65800},
                            {iap_unlock_car_13, 50000},
                            {iap_unlock_car_14, 47000},
                            {iap_unlock_car_15, 40500},
                            {iap_unlock_car_18, 79000},
                            {iap_unlock_car_19, 66000},
                            {iap_unlock_car_20, 68000},
                            {iap_unlock_car_21, 75000},
                            {iap_unlock_palette_base, 0},
                            {iap_unlock_palette_metallic, 15000},
                            {iap_unlock_palette_faded, 15000},
                            {iap_unlock_palette_saturated, 15000},
                            {iap_unlock_palette_contrast, 15000},
                            {iap_unlock_palette_light, 10000}};
    // Unlike the unlockable items, continue_level has a price in both currencies: 1 coin or 5
    // crystals.
    data.gameItemCurrencyCost = {{GameItemID::continue_level, 1}};
    data.gameItemCrystalCost = {{GameItemID::continue_level, 5}};
    data.iapCrystalCost = {{iap_unlock_car_4, 150},        {iap_unlock_car_10, 300},
                           {iap_unlock_car_16, 600},       {iap_unlock_car_22, 1200},
                           {iap_unlock_palette_mat, 750},  {iap_unlock_palette_pastele, 500},
                           {iap_unlock_palette_deep, 500}, {iap_unlock_palette_random, 250}};
    // The coins in each pack are the value, not the number in the identifier:
    // iap_currency_pack_500 stands for 5000 and iap_currency_pack_1k for 13000.
    data.iapCurrencyPacks = {{iap_currency_pack_500, 5000},   {iap_currency_pack_1k, 13000},
                             {iap_currency_pack_2k, 30000},   {iap_currency_pack_8k, 50000},
                             {iap_currency_pack_10k, 90000},  {iap_currency_pack_50k, 100000},
                             {iap_currency_pack_100k, 150000}};
    // Despite "coins" in their identifiers, these packs hold crystals; iap_currency_coins_pack_1k,
    // for instance, holds 1200.
    data.iapCrystalPacks = {{iap_currency_coins_pack_100, 100},  {iap_currency_coins_pack_225, 250},
                            {iap_currency_coins_pack_400, 500},  {iap_currency_coins_pack_600, 650},
                            {iap_currency_coins_pack_850, 1000}, {iap_currency_coins_pack_1k, 1200},
                            {iap_currency_coins_pack_2k, 2000}};
    // Takes its keys from the two pack tables, so it must run after they are filled. A pack added
    // to either one gets its size of 1 here without a further entry.
    for (const auto& [item, coins] : data.iapCurrencyPacks) data.consumablePackSize.Set(item, 1);
    for (const auto& [item, crystals] : data.iapCrystalPacks) data.consumablePackSize.Set(item, 1);
    // Relies on the car items having consecutive values in the same order as the vehicle types:
    // slot 4 becomes iap_unlock_car_0 + 4, which is iap_unlock_car_4. An enumerator inserted among
    // them would shift the vehicles after it to the wrong item, and a vehicle count larger than
    // the run of car items would reach into whatever follows.
    for (int slot = 0; slot < kVehicleTypeCount; ++slot)
        data.vehiclesToIAPsMap.Set(VehicleType(slot), IAPItemID(int(iap_unlock_car_0) + slot));
    return data;
}

}  // namespace

const IAPStoreData& IAPStoreData::Get() {
    // A function-local static is initialised once, on the first call, even if several threads
    // arrive together. References to it stay valid until the program ends.
    static const IAPStoreData data = Fill();
    return data;
}

std::vector<std::string> AllProductNames() {
    std::vector<std::string> names;
    // Takes in every enumerator, including items priced in coins or crystals. Renaming an
    // enumerator changes the product name given out here and the one ParseItem accepts.
    for (const IAPItemID item : EnumValues<IAPItemID>()) names.push_back(EnumName(item));
    return names;
}

std::optional<IAPItemID> ParseItem(std::string_view name) {
    // An empty name means no item and is answered before the enumerators are consulted.
    if (name.empty()) return std::nullopt;
    return TryParseEnum<IAPItemID>(name);
}

// clang-format off
REGISTER_ENUM(IAPItemID,
    iap_no_ads, iap_level_Kids, iap_level_Fun, iap_level_Baby, iap_deluxe, iap_level_all, iap_skip_level,
    iap_more_time, iap_unlimited_chances, iap_unlock_all_cars,
    iap_currency_pack_500, iap_currency_pack_1k, iap_currency_pack_2k, iap_currency_pack_8k, iap_currency_pack_10k,
    iap_currency_pack_50k, iap_currency_pack_100k,
    iap_currency_coins_pack_100, iap_currency_coins_pack_225, iap_currency_coins_pack_400,
    iap_currency_coins_pack_600, iap_currency_coins_pack_850, iap_currency_coins_pack_1k, iap_currency_coins_pack_2k,
    iap_unlock_car_0, iap_unlock_car_1, iap_unlock_car_2, iap_unlock_car_3, iap_unlock_car_4, iap_unlock_car_5,
    iap_unlock_car_6, iap_unlock_car_7, iap_unlock_car_8, iap_unlock_car_9, iap_unlock_car_10, iap_unlock_car_11,
    iap_unlock_car_12, iap_unlock_car_13, iap_unlock_car_14, iap_unlock_car_15, iap_unlock_car_16, iap_unlock_car_17,
    iap_unlock_car_18, iap_unlock_car_19, iap_unlock_car_20, iap_unlock_car_21, iap_unlock_car_22, iap_unlock_car_23,
    iap_unlock_palette_base, iap_unlock_palette_mat, iap_unlock_palette_metallic, iap_unlock_palette_pastele,
    iap_unlock_palette_faded, iap_unlock_palette_saturated, iap_unlock_palette_contrast, iap_unlock_palette_deep,
    iap_unlock_palette_light, iap_unlock_palette_random);
// clang-format on

}  // namespace game
