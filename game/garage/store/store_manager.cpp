/*
 * Keeps the player's balances, purchases and stars, and decides what is owned and what can be paid
 * for. The constructor loads the saved `ShopData`; later changes are made to that copy, saved, and
 * then announced through events. Purchases with coins or crystals are settled here, while reports
 * from the platform store go to `HandleReport`. Ownership joins the platform store's answer with
 * the saved history. Star and consumable counts are kept apart from `ShopData`, in
 * `RemotePrefsAgent`.
 */
#include "game/garage/store/store_manager.h"

#include "game/foundation/startup/application_initialization.h"
#include "game/garage/store/money.h"
#include "game/goals/scores/level_score_data_manager.h"
#include "game/sdk_agents/remote_prefs_agent.h"
#include "game/ui/widgets/dimm_manager.h"
#include "platform/services/service.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/qx_native_utils.h"
#include "sdk/foundation/qx_popup.h"

namespace game {
namespace {

using platform::IPurchases;
using platform::Service;
using enum IAPItemID;

// The key of the saved star total; under another key the stars already saved would not be found.
constexpr const char* kStarCountKey = "StarCount";

// Null when no purchase service is registered, so callers must test it. It is looked up on each
// call, but the constructor calls `Listen` only once.
IPurchases* Purchases() { return Service<IPurchases>::Exists() ? &Service<IPurchases>::Get() : nullptr; }

}  // namespace

StoreManager& StoreManager::Instance() {
    static RunLocal<StoreManager> instance;
    return *instance;
}

StoreManager::StoreManager() {
    // This call also fills `currentStarCount_`, so both counts start at the saved total. With 50
    // saved and an item needing 40, a later change to 51 does not announce that item again.
    previousStarCount_ = GetCurencyStarCount();
    storeData_ = StoreDataManager::LoadStoreData();
    if (IPurchases* purchases = Purchases())
        purchases->Listen([this](Report report, const std::string& product) { HandleReport(report, product); });
    sdk::Quorix::EarnPointsByOfferWallEvent->Subscribe(this, [this](int points) { EarnCurrency(points); });
    sdk::Quorix::GetAllOfferWallPointsEvent->Subscribe(this, [this](int points) { EarnCurrency(points); });
    sdk::Quorix::FailWhileShowingOfferWallEvent->Subscribe(this, [this] {
        // The wall's points are asked for even though it failed to show, before listeners hear of
        // the failure.
        sdk::Quorix::GetOfferWallPoints(offerWallVariant_);
        CurrencyEarningFail.Raise();
    });
}

// ---- Balances

void StoreManager::WriteCurrencyCount(int count) {
    // An unchanged balance is neither saved nor announced. Otherwise the new count is stored and
    // saved before the event, so that listeners who read the store find the new balance.
    if (count == storeData_.currencyCount) return;
    storeData_.currencyCount = count;
    Save();
    CurrencyCountChanged.Raise(count);
}

void StoreManager::WriteCrystalsCount(int count) {
    if (count == storeData_.crystalsCount) return;
    storeData_.crystalsCount = count;
    Save();
    CrystalsCountChanged.Raise(count);
}

// Saves even when the count is unchanged, which `WriteCurrencyCount` alone would not do.
void StoreManager::SetCurrencyCount(int count) {
    WriteCurrencyCount(count);
    Save();
}

void StoreManager::SetCrystalsCount(int count) {
    WriteCrystalsCount(count);
    Save();
}

// Points from an offer wall come from a server: a negative count earns nothing.
void StoreManager::EarnCurrency(int amount) {
    // The event carries the bounded amount: -5 leaves the balance alone and raises success with 0.
    amount = BoundedMoney(amount);
    SetCurrencyCount(AddMoney(CurrencyCount(), amount));
    CurrencyEarningSuccess.Raise(amount);
}

void StoreManager::EarnCrystals(int amount) {
    amount = BoundedMoney(amount);
    SetCrystalsCount(AddMoney(CrystalsCount(), amount));
    CrystalsEarningSuccess.Raise(amount);
}

// Unlike `EarnCurrency`, this accepts a negative amount and raises no earning event: -50 on a
// balance of 30 leaves 0.
void StoreManager::GetCurrency(int amount) { SetCurrencyCount(AddMoney(CurrencyCount(), amount)); }

// ---- Ownership and prices

bool StoreManager::IsConsumable(const std::string& item) {
    const std::optional<IAPItemID> parsed = ParseItem(item);
    return parsed && IsConsumable(*parsed);
}

bool StoreManager::ItemPurchuaseCheck(IAPItemID item, bool checkLocked) const {
    return ItemPurchuaseCheck(EnumName(item), checkLocked);
}

// A consumable is never owned, however often it was bought. With `checkLocked`, once the
// application is initialized and a service exists, the lock alone decides and the saved history is
// not consulted. In other cases either the service's ownership or a saved purchase is enough.
bool StoreManager::ItemPurchuaseCheck(const std::string& item, bool checkLocked) const {
    if (IsConsumable(item)) {
        Log::Info("IsConsumable");
        return false;
    }
    const IPurchases* purchases = Purchases();
    if (checkLocked && ApplicationInitialization::IsInitialized() && purchases) return !purchases->IsLocked(item);
    return (purchases && purchases->IsOwned(item)) || storeData_.IsInappUnlocked(item);
}

// Stricter than `ItemPurchuaseCheck`: outside the lock check, a lasting item must have been bought
// for money, so a saved history entry alone gives false. For a consumable the question is instead
// whether the history holds a purchase of it.
bool StoreManager::ItemRealPurchuaseCheck(const std::string& item, bool checkLocked) const {
    if (IsConsumable(item)) return storeData_.IsInappUnlocked(item);
    const IPurchases* purchases = Purchases();
    if (!purchases) return false;
    if (checkLocked && ApplicationInitialization::IsInitialized()) return !purchases->IsLocked(item);
    return purchases->IsBoughtForMoney(item);
}

bool StoreManager::ItemOrDependenciesPurchaseCheck(IAPItemID item, bool checkXML) const {
    if (ItemPurchuaseCheck(item, checkXML)) return true;
    const std::vector<IAPItemID>* dependencies = IAPStoreData::Get().iapUnlockDependencies.Find(item);
    if (!dependencies) return false;
    return std::ranges::any_of(*dependencies, [&](IAPItemID other) { return ItemPurchuaseCheck(other, checkXML); });
}

bool StoreManager::ItemOrDependenciesPurchaseCheck(const std::string& item) const {
    const std::optional<IAPItemID> parsed = ParseItem(item);
    return parsed && ItemOrDependenciesPurchaseCheck(*parsed, false);
}

// Looks one way and one step deep: `dependency` must stand in the list of `item` itself, and the
// lists of its dependencies are not followed.
bool StoreManager::ItemDependencyCheck(IAPItemID item, IAPItemID dependency) {
    const std::vector<IAPItemID>* dependencies = IAPStoreData::Get().iapUnlockDependencies.Find(item);
    return dependencies && std::ranges::find(*dependencies, dependency) != dependencies->end();
}

bool StoreManager::CanAffordCurrencyPurchase(IAPItemID item) const {
    return CanPurchaseWithCurrency(item) && CurrencyCount() >= GetItemCurrencyCost(item);
}

bool StoreManager::CanAffordCrystalPurchase(IAPItemID item) const {
    return CanPurchaseWithCrystal(item) && CrystalsCount() >= GetItemCrystalCost(item);
}

bool StoreManager::CanAffordCurrencyPurchase(GameItemID item, int count) const {
    const int* price = IAPStoreData::Get().gameItemCurrencyCost.Find(item);
    // An item without a price cannot be bought. The product is 64 bits wide: 3,000 items at
    // 1,000,000 make 3,000,000,000, which is past the top of an `int` but still compares
    // correctly.
    return price && CurrencyCount() >= MoneyTimes(count, *price);
}

bool StoreManager::CanAffordCrystalPurchase(GameItemID item, int count) const {
    const int* price = IAPStoreData::Get().gameItemCrystalCost.Find(item);
    return price && CrystalsCount() >= MoneyTimes(count, *price);
}

namespace {

// With packs of 500, 1000 and 2000 and a need of 700, the 500 is skipped, 1000 is taken and 2000
// is no better. Of equal packs the first in the map stays. A need of 0 or less gives the smallest
// pack, and a need above them all gives none.
std::optional<IAPItemID> SmallestPackOfAtLeast(const OrderedMap<IAPItemID, int>& packs, int need) {
    std::optional<IAPItemID> best;
    int bestAmount = 0;
    for (const auto& [pack, amount] : packs) {
        if (amount < need || (best && amount >= bestAmount)) continue;
        best = pack;
        bestAmount = amount;
    }
    return best;
}

}  // namespace

std::optional<IAPItemID> StoreManager::GetLowestCurrencyPackAllowingToBuyItem(IAPItemID item) const {
    // The need is what is missing: a cost of 900 with 200 coins held asks for a pack of at least
    // 700.
    return SmallestPackOfAtLeast(IAPStoreData::Get().iapCurrencyPacks, GetItemCurrencyCost(item) - CurrencyCount());
}

IAPItemID StoreManager::GetLowestCrystalPackAllowingToBuyItem(IAPItemID item) const {
    const OrderedMap<IAPItemID, int>& packs = IAPStoreData::Get().iapCrystalPacks;
    // When no pack is large enough, the last one in the map is offered, so the order of that map
    // matters. `back()` is evaluated even when a pack was found, so the map must not be empty.
    return SmallestPackOfAtLeast(packs, GetItemCrystalCost(item) - CrystalsCount()).value_or(packs.Keys().back());
}

std::string StoreManager::GetItemFormattedPrice(IAPItemID item) const {
    const IPurchases* purchases = Purchases();
    return purchases ? purchases->PriceText(EnumName(item)) : std::string();
}

// ---- Coins and crystals

bool StoreManager::TryCurrencyPurchase(IAPItemID item) { return CurrencyPurchase(item, false); }
bool StoreManager::TryCrystalPurchase(IAPItemID item) { return CurrencyPurchase(item, true); }

// Takes the price from one of the two balances, then unlocks the item. A missing price or too
// small a balance goes to `HandleBuyFailed` and changes no balance. For a consumable, true says
// only that the price was taken, as `ProcessSuccess` runs just for lasting items.
bool StoreManager::CurrencyPurchase(IAPItemID item, bool crystals) {
    const std::string name = EnumName(item);
    const int* price = (crystals ? IAPStoreData::Get().iapCrystalCost : IAPStoreData::Get().iapCurrencyCost).Find(item);
    const int balance = crystals ? CrystalsCount() : CurrencyCount();
    if (!price || balance < *price) {
        HandleBuyFailed(name);
        return false;
    }
    if (!crystals) Log::Info("STORE MANAGER: TryCurrencyPurchase {}", name);
    // The request is recorded before the balance changes, so it is already in place when the
    // balance event and `ProcessSuccess` run.
    currentPurchuaseRequest_ = PurchuaseReques{name, {}};
    if (crystals) {
        WriteCrystalsCount(balance - *price);
    } else {
        WriteCurrencyCount(balance - *price);
    }
    Save();
    if (IsConsumable(item)) {
        if (!crystals) Log::Info("STORE MANAGER: IsConsumable {}", name);
        return true;
    }
    if (!crystals) Log::Info("STORE MANAGER: UnlockIap {}", name);
    ProcessSuccess(name);
    return true;
}

bool StoreManager::TryCurrencyPurchase(GameItemID item, int count) { return GameItemPurchase(item, count, false); }
bool StoreManager::TryCrystalPurchase(GameItemID item, int count) { return GameItemPurchase(item, count, true); }

// A refusal is told only by the false result; `HandleBuyFailed` is not called as it is for store
// items. Payment comes first, then `AddGameItems` saves the items and raises its event.
bool StoreManager::GameItemPurchase(GameItemID item, int count, bool crystals) {
    const IAPStoreData& data = IAPStoreData::Get();
    const int* price = (crystals ? data.gameItemCrystalCost : data.gameItemCurrencyCost).Find(item);
    if (!price) return false;
    // A count from a server times a price could pass the top of an int.
    const int64_t total = MoneyTimes(count, *price);
    const int balance = crystals ? CrystalsCount() : CurrencyCount();
    if (balance < total) return false;
    if (crystals) {
        // The check above leaves a difference of at least 0; bounding it also brings the 64-bit
        // value back to an `int`.
        WriteCrystalsCount(BoundedMoney(balance - total));
    } else {
        WriteCurrencyCount(BoundedMoney(balance - total));
    }
    AddGameItems(item, count);
    return true;
}

// ---- Game items and packs

void StoreManager::AddGameItems(GameItemID item, int count) {
    storeData_.AddItems(item, count);
    Save();
    GameItemPurchased.Raise(item);
}

void StoreManager::UseGameItem(GameItemID item) {
    // With none held, nothing is saved and no event is raised, so `GameItemUsed` stands for an
    // item really spent.
    if (!storeData_.ConsumeItems(item, 1)) return;
    Save();
    GameItemUsed.Raise(item);
}

int StoreManager::GetConsumableItemsCount(const std::string& item) const {
    if (!IsConsumable(item)) return 0;
    // A negative stored count reads as none.
    return std::max(0, RemotePrefsAgent::GetInt(item));
}

void StoreManager::UseConsumableItem(IAPItemID item) {
    const std::string name = EnumName(item);
    const int count = RemotePrefsAgent::GetInt(name);
    if (count < 1) return;
    // The lower count is stored before the event, so a listener that asks for the count gets what
    // is left.
    RemotePrefsAgent::SetInt(name, count - 1);
    ConsumableUsed.Raise(name);
}

// ---- Stars

int StoreManager::GetCurencyStarCount() {
    // Reads the stored total afresh and leaves `previousStarCount_` as it was.
    currentStarCount_ = RemotePrefsAgent::GetInt(kStarCountKey);
    return currentStarCount_;
}

// Adds up the stars of the level scores for one mode, difficulty and vehicle. The saved total is
// neither read nor changed.
int StoreManager::GetCurrentStarCount(GameMode mode, GameDifficulty difficulty, VehicleType vehicle) {
    int stars = 0;
    for (const auto& score : LevelScoreDataManager::Instance().LoadModeScores(mode, difficulty, vehicle))
        stars += score->starCount;
    return stars;
}

void StoreManager::SetCurencyStarCount(int count) {
    RemotePrefsAgent::SetInt(kStarCountKey, count);
    // `std::exchange` moves the old total into `previousStarCount_` as the new one takes its
    // place; the loop needs both.
    previousStarCount_ = std::exchange(currentStarCount_, count);
    for (const auto& [item, needed] : IAPStoreData::Get().starRequirements) {
        if (ItemPurchuaseCheck(item)) continue;
        // Announces only items whose threshold this change crossed: for one needing 30, going from
        // 28 to 31 raises the event and going from 31 to 33 does not. One large step can announce
        // several items.
        if (previousStarCount_ < needed && needed <= currentStarCount_) ItemUnlockedWithStars.Raise(item);
    }
}

// ---- Offer walls

void StoreManager::OpenOfferWall(const std::string& variant) { sdk::Quorix::ShowOfferWall(variant); }

bool StoreManager::IsOfferWallAvailable() {
    return sdk::Quorix::IsFunctionalityEnableInReview(sdk::QXFunctionality::offer_walls);
}

REGISTER(StoreManager) {}

}  // namespace game
