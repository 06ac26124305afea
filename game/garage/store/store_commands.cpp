#include "game/garage/store/store_commands.h"

#include "game/foundation/startup/application_initialization.h"
#include "game/garage/store/store_manager.h"
#include "game/goals/scores/level_score_data_manager.h"
#include "game/sdk_agents/quorix_util.h"
#include "platform/core/text.h"
#include "platform/sprites/sprite_font.h"

namespace game {

void AddCurrencyCommand::HandlePressed(Button&) {
    StoreManager& store = StoreManager::Instance();
    store.SetCurrencyCount(store.CurrencyCount() + currencyCount);
}

void AddCrystalsCommand::HandlePressed(Button&) {
    StoreManager& store = StoreManager::Instance();
    store.SetCrystalsCount(store.CrystalsCount() + crystalsCount);
}

void AddGameItemCommand::OnCreate() {
    ButtonCommand::OnCreate();
    ApplicationInitialization::WhenInitialized(this, &AddGameItemCommand::ReadCount);
}

void AddGameItemCommand::ReadCount() {
    ApplicationInitialization::InitializedEvent->Unsubscribe(this, &AddGameItemCommand::ReadCount);
    itemCount = QuorixUtil::GetRemoteParameterInt("VIDEO_AD_ITEM_COUNT_" + ToUpper(EnumName(itemID)), 1);
}

void AddGameItemCommand::HandlePressed(Button&) { StoreManager::Instance().AddGameItems(itemID, itemCount); }

void UseGameItemCommand::HandlePressed(Button&) { StoreManager::Instance().UseGameItem(itemID); }

void UseConsumableIAPCommand::HandlePressed(Button&) { StoreManager::Instance().UseConsumableItem(itemID); }

void RestorePurchaseCommand::OnCreate() {
    ButtonCommand::OnCreate();
    StoreManager::Instance().InAppPurchuaseSuccess.Subscribe(this, &RestorePurchaseCommand::HandlePurchased);
}

void RestorePurchaseCommand::HandlePressed(Button&) { StoreManager::Instance().Restore(); }

void RestorePurchaseCommand::HandlePurchased(const std::string& item) {
    if (item == EnumName(IAPItemID::iap_level_all)) LevelScoreDataManager::Instance().UnlockAllLevels();
}

void OpenOfferWall::HandlePressed(Button&) { StoreManager::Instance().OpenOfferWall(EnumName(offerWallVariant)); }

void PurchaseItemCommand::HandlePressed(Button&) { StoreManager::Instance().TryPurchuase(itemID); }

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
    if (store.IsInitialized()) return Show();
    store.StoreInitialized.Subscribe(this, &DisplayItemPrice::Show);
}

void DisplayItemPrice::Show() {
    StoreManager::Instance().StoreInitialized.Unsubscribe(this, &DisplayItemPrice::Show);
    if (!font) return;
    font->text = StoreManager::Instance().GetItemFormattedPrice(itemID);
}

REGISTER(AddCurrencyCommand, ButtonCommand) { FIELDS(currencyCount); }
REGISTER(AddCrystalsCommand, ButtonCommand) { FIELDS(crystalsCount); }
REGISTER(AddGameItemCommand, ButtonCommand) { FIELDS(itemID, itemCount); }
REGISTER(UseGameItemCommand, ButtonCommand) { FIELDS(itemID); }
REGISTER(UseConsumableIAPCommand, ButtonCommand) { FIELDS(itemID); }
REGISTER(RestorePurchaseCommand, ButtonCommand) {}
REGISTER_ENUM(OfferWallVariant, DEFAULT_WALL);
REGISTER(OpenOfferWall, ButtonCommand) { FIELDS(offerWallVariant); }
REGISTER(PurchaseItemCommand, ButtonCommand) { FIELDS(itemID); }
REGISTER(DisplayIAPCurrencyCost, Component) { FIELDS(label, itemID); }
REGISTER(DisplayIAPCrystalCost, DisplayIAPCurrencyCost) {}
REGISTER(DisplayItemPrice, Component) { FIELDS(font, itemID); }

}  // namespace game
