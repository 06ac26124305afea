/*
 * Turns button presses into calls on the one `StoreManager`, and puts its prices, star counts and
 * ownership on labels and buttons. The commands keep no balance of their own: they pass an item or
 * an amount to the store, which saves it. What is known only after start-up, such as remote
 * counts, price texts and locks, is read again when the matching event is raised. Shop buttons
 * also follow purchases until they are destroyed.
 */
#include "game/garage/store/store_commands.h"

#include "game/foundation/startup/application_initialization.h"
#include "game/garage/store/money.h"
#include "game/garage/store/store_manager.h"
#include "game/goals/scores/level_score_data_manager.h"
#include "game/sdk_agents/quorix_util.h"
#include "platform/core/text.h"
#include "platform/physics/collider.h"
#include "platform/sprites/sprite_font.h"

namespace game {

// `AddMoney` keeps the sum between 0 and `kMostMoney`, so a negative `currencyCount` takes coins
// away but cannot leave a debt.
void AddCurrencyCommand::HandlePressed(Button&) {
    StoreManager& store = StoreManager::Instance();
    store.SetCurrencyCount(AddMoney(store.CurrencyCount(), currencyCount));
}

void AddCrystalsCommand::HandlePressed(Button&) {
    StoreManager& store = StoreManager::Instance();
    store.SetCrystalsCount(AddMoney(store.CrystalsCount(), crystalsCount));
}

void AddGameItemCommand::OnCreate() {
    ButtonCommand::OnCreate();
    ApplicationInitialization::WhenInitialized(this, &AddGameItemCommand::ReadCount);
}

// Replaces the `itemCount` set on the button, with 1 as the fallback. For `continue_level` the
// setting read is `VIDEO_AD_ITEM_COUNT_CONTINUE_LEVEL`, so renaming the enum member changes the
// remote key as well.
void AddGameItemCommand::ReadCount() {
    ApplicationInitialization::InitializedEvent->Unsubscribe(this, &AddGameItemCommand::ReadCount);
    itemCount = QuorixUtil::GetRemoteParameterInt("VIDEO_AD_ITEM_COUNT_" + ToUpper(EnumName(itemID)), 1);
}

void AddGameItemCommand::HandlePressed(Button&) { StoreManager::Instance().AddGameItems(itemID, itemCount); }

void UseGameItemCommand::HandlePressed(Button&) { StoreManager::Instance().UseGameItem(itemID); }

void BuyGameItemCommand::HandlePressed(Button&) {
    if (!StoreManager::Instance().TryCurrencyPurchase(itemID, itemCount))
        Log::Info("Not enough coins for {} {}", itemCount, EnumName(itemID));
}

void UseConsumableIAPCommand::HandlePressed(Button&) { StoreManager::Instance().UseConsumableItem(itemID); }

void RestorePurchaseCommand::OnCreate() {
    ButtonCommand::OnCreate();
    StoreManager::Instance().InAppPurchuaseSuccess.Subscribe(this, &RestorePurchaseCommand::HandlePurchased);
}

void RestorePurchaseCommand::HandlePressed(Button&) { StoreManager::Instance().Restore(); }

// The event brings only a product name, so a fresh purchase of `iap_level_all` opens the levels
// just as a restored one does.
void RestorePurchaseCommand::HandlePurchased(const std::string& item) {
    if (item == EnumName(IAPItemID::iap_level_all)) LevelScoreDataManager::Instance().UnlockAllLevels();
}

void OpenOfferWall::HandlePressed(Button&) { StoreManager::Instance().OpenOfferWall(EnumName(offerWallVariant)); }

void PurchaseItemCommand::HandlePressed(Button&) {
    if (itemID) StoreManager::Instance().TryPurchuase(*itemID);
}

// `Refresh` is virtual, so the crystal version shares this set-up and shows its own price.
void DisplayIAPCurrencyCost::OnCreate() {
    if (!label) label = Owner().Get<Label>();
    Refresh();
}

void DisplayIAPCurrencyCost::SetItemID(IAPItemID item) {
    itemID = item;
    Refresh();
}

void DisplayIAPCurrencyCost::Refresh() {
    if (label) label->SetText(fmt::format("{}", StoreManager::GetItemCurrencyCost(itemID)));
}

void DisplayIAPCrystalCost::Refresh() {
    if (label) label->SetText(fmt::format("{}", StoreManager::GetItemCrystalCost(itemID)));
}

void DisplayItemPrice::OnCreate() {
    if (!font) font = Owner().Get<SpriteFont>();
    StoreManager& store = StoreManager::Instance();
    // A store that has already started is shown at once, as its start event may not come again;
    // otherwise the text waits for that event.
    if (store.IsInitialized()) return Show();
    store.StoreInitialized.Subscribe(this, &DisplayItemPrice::Show);
}

void DisplayItemPrice::Show() {
    // Dropping the subscription makes this run once. When `OnCreate` called it directly there was
    // no subscription to drop.
    StoreManager::Instance().StoreInitialized.Unsubscribe(this, &DisplayItemPrice::Show);
    if (!font) return;
    font->text = StoreManager::Instance().GetItemFormattedPrice(itemID);
}

void StarsCountDisplay::OnFirstFrame() {
    if (!label) label = Owner().Get<Label>();
    if (!label) return;
    StoreManager& store = StoreManager::Instance();
    label->SetText(fmt::format("You have collected {}/{} stars so far.", store.GetCurencyStarCount(),
                               StoreManager::GetRequiredStarCount(itemID)));
}

// With `xmlControlled` the answer can change during start-up: `ItemPurchuaseCheck` turns to the
// platform store's lock only once the application is initialized, and goes by ownership before
// that.
bool ShopButtonStateChangeWithIAP::StoreCheck() {
    return StoreManager::Instance().ItemOrDependenciesPurchaseCheck(itemID, xmlControlled);
}

void ShopButtonStateChangeWithIAP::OnCreate() {
    StoreManager::Instance().InAppPurchuaseSuccess.Subscribe(this, &ShopButtonStateChangeWithIAP::HandlePurchased);
    // No list at all means that nothing is greyed, while an empty list is filled with this
    // object's renderers. It must be filled before `SetState`, which may grey them straight away.
    if (renderers && renderers->empty()) *renderers = Owner().GetAll<Renderer>();
    if (!ApplicationInitialization::IsInitialized())
        ApplicationInitialization::InitializedEvent->Subscribe(this, &ShopButtonStateChangeWithIAP::Initialize);
    // Gives the button a state for the time before initialization; `Initialize` asks again
    // afterwards.
    SetState(StoreCheck());
}

void ShopButtonStateChangeWithIAP::Initialize() {
    ApplicationInitialization::InitializedEvent->Unsubscribe(this, &ShopButtonStateChangeWithIAP::Initialize);
    SetState(StoreCheck());
}

// Greying is not undone: a button enabled again keeps the disabled material.
void ShopButtonStateChangeWithIAP::SetState(bool owned) {
    // With `stateWithIAP` false, an owned item gives true == false, so the button is disabled;
    // with it true, the same item enables the button.
    const bool enabled = owned == stateWithIAP;
    if (const Ref<Collider> collider = Owner().GetInChildren<Collider>(Include::Inactive))
        collider->SetEnabled(enabled);
    if (enabled || !renderers) return;
    for (const Ref<Renderer>& renderer : *renderers)
        if (renderer && materialDisabled) renderer->SetSharedMaterial(materialDisabled);
}

// Takes the purchase as proof of ownership instead of asking the store again. Buying an item
// listed in `iapUnlockDependencies` under this button's item counts too. A name that `ParseItem`
// does not know is ignored.
void ShopButtonStateChangeWithIAP::HandlePurchased(const std::string& item) {
    const std::optional<IAPItemID> bought = ParseItem(item);
    if (bought && (*bought == itemID || StoreManager::ItemDependencyCheck(itemID, *bought))) SetState(true);
}

// The store and the start-up event can outlive this button, so both handlers are removed before
// they could be called on a destroyed object. `Initialize` may have removed its own already.
void ShopButtonStateChangeWithIAP::OnDestroy() {
    StoreManager::Instance().InAppPurchuaseSuccess.Unsubscribe(this, &ShopButtonStateChangeWithIAP::HandlePurchased);
    ApplicationInitialization::InitializedEvent->Unsubscribe(this, &ShopButtonStateChangeWithIAP::Initialize);
}

REGISTER(AddCurrencyCommand, ButtonCommand) { FIELDS(currencyCount); }
REGISTER(AddCrystalsCommand, ButtonCommand) { FIELDS(crystalsCount); }
REGISTER(AddGameItemCommand, ButtonCommand) { FIELDS(itemID, itemCount); }
REGISTER(UseGameItemCommand, ButtonCommand) { FIELDS(itemID); }
REGISTER(BuyGameItemCommand, ButtonCommand) { FIELDS(itemID, itemCount); }
REGISTER(UseConsumableIAPCommand, ButtonCommand) { FIELDS(itemID); }
REGISTER(RestorePurchaseCommand, ButtonCommand) {}
REGISTER_ENUM(OfferWallVariant, DEFAULT_WALL);
REGISTER(OpenOfferWall, ButtonCommand) { FIELDS(offerWallVariant); }
REGISTER(PurchaseItemCommand, ButtonCommand) { FIELDS(itemID); }
REGISTER(DisplayIAPCurrencyCost, Component) { FIELDS(label, itemID); }
// Adds no fields, since the label and the item are those of the base.
REGISTER(DisplayIAPCrystalCost, DisplayIAPCurrencyCost) {}
REGISTER(DisplayItemPrice, Component) { FIELDS(font, itemID); }
REGISTER(StarsCountDisplay, Component) { FIELDS(itemID, label); }
REGISTER(StarsPurchaseMenu, Component) {}
REGISTER(LocalNotifications, Component) {}
REGISTER(ShopButtonStateChangeWithIAP, Component) {
    FIELDS(itemID, stateWithIAP, materialDisabled, renderers, xmlControlled);
}

}  // namespace game
