#include "game/garage/showroom/garage_manager.h"

#include "game/foundation/settings/game_settings.h"
#include "game/foundation/startup/application_initialization.h"
#include "game/foundation/startup/component_singleton.h"
#include "game/garage/config/garage_config.h"
#include "game/garage/economy/currency_menus.h"
#include "game/garage/showroom/garage_vehicles_list.h"
#include "game/garage/store/store_commands.h"
#include "game/garage/store/store_manager.h"
#include "game/menus/stack/menu_manager.h"
#include "game/menus/stack/menu_window.h"
#include "game/session/config/game_config_data_manager.h"
#include "game/ui/widgets/label.h"

namespace game {
namespace {

constexpr const char* kPlayMenu = "Play";

GarageConfig& Config() { return GarageConfigDataManager::Instance().Config(); }

std::optional<IAPItemID> ItemOf(VehicleType type) {
    const IAPItemID* item = IAPStoreData::Get().vehiclesToIAPsMap.Find(type);
    return item ? std::optional(*item) : std::nullopt;
}

}  // namespace

bool IsVehicleOwned(VehicleType type) {
    const std::optional<IAPItemID> item = ItemOf(type);
    return !item || StoreManager::Instance().ItemOrDependenciesPurchaseCheck(*item, false);
}

void ChooseVehicle(VehicleType type) {
    Config().SetCurrentVehicleType(type);
    GarageConfigDataManager::Instance().SaveGarageConfig();
    GameSettings::Instance().levelSettings.SetVehicleType(type);
}

// ---- The manager

Ref<GarageManager> GarageManager::Instance() { return SceneSingleton<GarageManager>(); }

void GarageManager::OnFirstFrame() {
    if (switchCarNextButton) switchCarNextButton->ButtonUp.Subscribe(this, &GarageManager::HandleNext);
    if (switchCarPreviousButton) switchCarPreviousButton->ButtonDown.Subscribe(this, &GarageManager::HandlePrevious);
    MenuManager::Instance().MenuOpen.Subscribe(this, &GarageManager::HandleMenuOpened);
    MenuManager::Instance().MenuClose.Subscribe(this, &GarageManager::HandleMenuClosed);
    GameSettings::Instance().levelSettings.VehicleTypeChanged.Subscribe(this, &GarageManager::HandleChangedOutside);
    Config().CurrentGarageVehicleTypeChanged.Subscribe(this, &GarageManager::HandleCurrentChangedOutside);
    ApplicationInitialization::WhenInitialized(this, &GarageManager::Initialize);
}

void GarageManager::Initialize() {
    ApplicationInitialization::InitializedEvent->Unsubscribe(this, &GarageManager::Initialize);
    if (!backgroundObject) backgroundObject = Find::Named("Backgrounds", Include::Inactive);
    if (backgroundObject)
        if (const Ref<MenuWindow> current = MenuManager::Instance().CurrentMenu()) HandleMenuOpened(*current);
    playChoice_ = Config().CurrentVehicleType();
    GarageManagerInitialized->Raise();
    if (const Ref<GarageVehiclesList> list = GarageVehiclesList::Instance())
        if (const Ref<GarageVehicle> vehicle = list->CurrentGarageVehicle()) VehicleChanged(*vehicle);
}

void GarageManager::VehicleChanged(GarageVehicle& vehicle) {
    UpdateEndButtons();
    GarageVehicleChanged.Raise(vehicle);
}

void GarageManager::UpdateEndButtons() {
    const Ref<GarageVehiclesList> list = GarageVehiclesList::Instance();
    if (cyclicList || !list) return;
    if (switchCarPreviousButton) switchCarPreviousButton->Owner().SetActive(!list->IsSelectedFirst());
    if (switchCarNextButton) switchCarNextButton->Owner().SetActive(!list->IsSelectedLast());
}

void GarageManager::HandleNext(Button&) {
    const Ref<GarageVehiclesList> list = GarageVehiclesList::Instance();
    if (!list || (!cyclicList && list->IsSelectedLast())) return;
    list->ShowNext();
    ChooseShown(list->CurrentGarageVehicle());
}

void GarageManager::HandlePrevious(Button&) {
    const Ref<GarageVehiclesList> list = GarageVehiclesList::Instance();
    if (!list || (!cyclicList && list->IsSelectedFirst())) return;
    list->ShowPrevious();
    ChooseShown(list->CurrentGarageVehicle());
}

// The vehicle on show becomes the current one, so that the buy and select buttons follow the browsing. That change
// comes back to this manager, which then reports the vehicle: reporting it here as well would tell everyone twice.
void GarageManager::ChooseShown(Ref<GarageVehicle> vehicle) {
    if (!vehicle) return;
    if (Config().CurrentVehicleType() == vehicle->vehicleType) return VehicleChanged(*vehicle);
    Config().SetCurrentVehicleType(vehicle->vehicleType);
}

void GarageManager::HandleMenuOpened(MenuWindow& window) {
    if (window.Name() == kPlayMenu && backgroundObject) backgroundObject->SetActive(false);
}

void GarageManager::HandleMenuClosed(MenuWindow& window) {
    if (window.Name() != kPlayMenu) return;
    const Ref<GarageVehiclesList> list = GarageVehiclesList::Instance();
    if (const Ref<GarageVehicle> shown = list ? list->CurrentGarageVehicle() : Ref<GarageVehicle>()) {
        const VehicleType chosen = shown->vehicleType;
        const bool alreadyCurrent = Config().CurrentVehicleType() == chosen;
        Config().SetCurrentVehicleType(chosen);
        GarageConfigDataManager::Instance().SaveGarageConfig();
        // A vehicle browsed to since the last time is announced once more now that it is settled, as a change of
        // the current vehicle would be (and is, when it was not current yet).
        if (std::exchange(playChoice_, chosen) != chosen && alreadyCurrent) HandleCurrentChangedOutside(chosen);
    }
    // The background comes back once the window that follows has come in over it.
    MenuManager::Instance().MenuOpened.Subscribe(this, &GarageManager::HandleNextOpened);
}

void GarageManager::HandleNextOpened(MenuWindow&) {
    MenuManager::Instance().MenuOpened.Unsubscribe(this, &GarageManager::HandleNextOpened);
    if (backgroundObject) backgroundObject->SetActive(true);
}

void GarageManager::HandleChangedOutside(VehicleType type) {
    const Ref<GarageVehiclesList> list = GarageVehiclesList::Instance();
    if (!list) return;
    const Ref<GarageVehicle> shown = list->CurrentGarageVehicle();
    if (shown && shown->vehicleType == type) return;
    if (!list->TryShowSpecificVehicle(type)) return WarnAbsent(type);
    VehicleChanged(*list->CurrentGarageVehicle());
}

void GarageManager::HandleCurrentChangedOutside(VehicleType type) {
    const Ref<GarageVehiclesList> list = GarageVehiclesList::Instance();
    if (!list) return;
    // The vehicle on show already is hidden and shown again, as any other would be.
    if (!list->TryShowSpecificVehicle(type)) return WarnAbsent(type);
    VehicleChanged(*list->GetGarageVehicleOfVehicleType(type));
}

void GarageManager::WarnAbsent(VehicleType type) const {
    Log::Warning(
        "GarageManager: VehicleType was changed outside to \"{}\" - which is not present in GarageVehiclesList",
        EnumName(type));
}

// ---- Buttons

void GarageVehicleSelectionButton::OnFirstFrame() {
    Config().CurrentGarageVehicleTypeChanged.Subscribe(this, &GarageVehicleSelectionButton::SetState);
    StoreManager::Instance().CurrencyEarningSuccess.Subscribe(this, [this](int) { Refresh(); });
    StoreManager::Instance().InAppPurchuaseSuccess.Subscribe(this, [this](const std::string&) { Refresh(); });
    // Set at once, so that it never offers to choose a vehicle that is not owned, or to buy one that is.
    Refresh();
}

void GarageVehicleSelectionButton::Refresh() { SetState(Config().CurrentVehicleType()); }

void GarageVehicleSelectionButton::SetState(VehicleType type) {
    const auto show = [](const Ref<Object>& object, bool on) {
        if (object) object->SetActive(on);
    };
    if (setGameModeCommand) {
        const std::shared_ptr<GameConfig>& config = GameConfigDataManager::Instance().config;
        if (const std::optional<GameMode> mode = config ? config->TryGetGameModeWithDefaultVehicle(type) : std::nullopt)
            setGameModeCommand->gameMode = *mode;
    }
    const std::optional<IAPItemID> item = ItemOf(type);
    if (!item || IsVehicleOwned(type)) {
        show(buyButtonObject, false);
        show(selectButtonObject, true);
        show(changeSkinButton, true);
        return;
    }
    const bool coins = StoreManager::CanPurchaseWithCurrency(*item);
    const bool crystals = !coins && StoreManager::CanPurchaseWithCrystal(*item);
    if (priceLabel) {
        const int price = coins ? StoreManager::GetItemCurrencyCost(*item) : StoreManager::GetItemCrystalCost(*item);
        priceLabel->SetText(coins || crystals ? fmt::format("{}", price)
                                              : StoreManager::Instance().GetItemFormattedPrice(*item));
    }
    if (openCurrencyCommonMenu) openCurrencyCommonMenu->vehicleType = type;
    // The purchase windows sell for coins or crystals only; a vehicle sold for money is bought straight away.
    if (purchaseWithMoney) purchaseWithMoney->itemID = coins || crystals ? std::nullopt : item;
    show(coinIcon, coins);
    show(crystalIcon, crystals);
    show(buyButtonObject, true);
    show(selectButtonObject, false);
}

void SetGarageVehicleType::HandlePressed(Button&) { Config().SetCurrentVehicleType(vehicleType); }

void SelectGarageVehicleCommand::HandlePressed(Button&) {
    const VehicleType type = Config().CurrentVehicleType();
    if (IsVehicleOwned(type)) ChooseVehicle(type);
}

namespace {

void ChooseShownIfOwned() {
    const VehicleType shown = Config().CurrentVehicleType();
    ChooseVehicle(IsVehicleOwned(shown) ? shown : GameSettings::Instance().levelSettings.GetVehicleType());
}

}  // namespace

// Browsing makes each vehicle current in turn; leaving the garage must not leave a vehicle that is not owned. Its
// pages are no way out: the paint shop shows and paints the vehicle that was on show, not the one driven before.
void KeepOwnedVehicleOnClose::OnFirstFrame() {
    MenuManager::Instance().MenuClose.Subscribe(this, &KeepOwnedVehicleOnClose::HandleClose);
    MenuManager::Instance().MenuOpen.Subscribe(this, &KeepOwnedVehicleOnClose::HandleOpen);
}

bool KeepOwnedVehicleOnClose::Watches(const std::string& name) const {
    return name == menuName || std::ranges::find(pages, name) != pages.end();
}

void KeepOwnedVehicleOnClose::HandleClose(MenuWindow& window) {
    if (!Watches(window.Name())) return;
    if (pages.empty()) return ChooseShownIfOwned();
    // The window that comes next opens in the same call; one that is left with none coming is settled at the end of
    // the frame.
    leaving_ = true;
    StartRoutine(SettleAtEndOfFrame());
}

void KeepOwnedVehicleOnClose::HandleOpen(MenuWindow& window) {
    if (!leaving_ || window.windowType != MenuWindowType::NormalWindow) return;
    leaving_ = false;
    if (!Watches(window.Name())) ChooseShownIfOwned();
}

Routine KeepOwnedVehicleOnClose::SettleAtEndOfFrame() {
    co_await EndOfFrame();
    if (!leaving_) co_return;
    leaving_ = false;
    const Ref<MenuWindow> current = MenuManager::Instance().CurrentMenu();
    if (!current || !Watches(current->Name())) ChooseShownIfOwned();
}

REGISTER(GarageManager, Component) {
    FIELDS(backgroundObject, switchCarNextButton, switchCarPreviousButton, cyclicList, colorPicker);
}
REGISTER(GarageVehicleSelectionButton, Component) {
    FIELDS(buyButtonObject, selectButtonObject, changeSkinButton, openCurrencyCommonMenu, purchaseWithMoney, priceLabel,
           coinIcon, crystalIcon, setGameModeCommand);
}
REGISTER(SetGarageVehicleType, ButtonCommand) { FIELDS(vehicleType); }
REGISTER(SelectGarageVehicleCommand, ButtonCommand) {}
REGISTER(KeepOwnedVehicleOnClose, Component) { FIELDS(menuName, pages); }

}  // namespace game
