/*
 * Shows how far a vehicle's parts are tuned and sells the next level for coins. Levels flow from
 * the tuning module through UpgradePanel, which turns them into three heights, a level and a price
 * for the matching UpgradeBar. A press on a bar travels the other way: the panel fills
 * CustomizationPopup with the part, vehicle, next level and price, then opens it. Accepting either
 * pays and writes the level to the tuning module, or goes by way of the coin store and back. The
 * panel repaints when UpgradeLevelChanged is raised, not when the pop-up closes.
 */
#include "game/garage/screens/upgrade_screen.h"

#include "game/garage/config/garage_config.h"
#include "game/garage/customization/customization_manager.h"
#include "game/garage/customization/tuning_module.h"
#include "game/garage/store/store_manager.h"
#include "game/garage/upgrades/vehicle_upgrades.h"
#include "game/menus/stack/menu_manager.h"
#include "game/ui/widgets/text_utils.h"
#include "game/vehicles/catalogue/vehicle_utils.h"
#include "platform/core/text.h"

namespace game {
namespace {

constexpr const char* kBuyUpgradePopup = "BuyUpgradePopup";
// ShowVehicle walks this list, so a part missing from it would keep the previous vehicle's bar
// when the vehicle changes.
constexpr const char* kShortNames[] = {"Aerodynamics", "Engine", "Suspension", "Handling"};

// Null while there is no customization manager. The pointer does not keep the manager alive, so
// callers ask again each time instead of storing it.
TuningModule* Tuning() {
    const Ref<CustomizationManagerBehaviour> behaviour = CustomizationManagerBehaviour::Instance();
    return behaviour ? &behaviour->Tuning() : nullptr;
}

// The tolerance is a millionth of the larger value: at 50 it is 0.00005, so 50 and 50.00004 count
// as equal. The tiny floor is there for two zeros, whose difference of 0 would not be less than a
// tolerance of 0.
bool NearlyEqual(float a, float b) {
    const float larger = std::max(std::abs(a), std::abs(b));
    return std::abs(a - b) < std::max(larger * 1e-6f, std::numeric_limits<float>::denorm_min() * 8);
}

void ScaleHeight(const Ref<Object>& object, float value) {
    if (object) object->SetLocalScale({1, value, 1});
}

}  // namespace

// ---- A bar

void UpgradeBar::OnCreate() {
    if (tuningType.empty()) tuningType = Owner().Name();
    button_ = Owner().Get<Button>();
    // Until the panel has sent heights, value and maximum are both 0, which counts as maxed, so
    // the button starts out disabled.
    UpdateMaxed();
    Refresh();
}

void UpgradeBar::OnAfterFrame() {
    if (!smoothBar || !bar) return;
    const Vector3 scale = bar->LocalScale();
    // The exponential makes the speed independent of the frame rate: two short frames cover as
    // much as one long one. With smoothDamp 8 and a frame of 1/60 second, t is about 0.125, an
    // eighth of the remaining gap.
    const float t = 1 - std::exp(-smoothDamp * Time::Delta());
    bar->SetLocalScale({1, scale.y + (barValue_ - scale.y) * t, 1});
}

void UpgradeBar::SetValue(float value) {
    barValue_ = value;
    // A smooth bar keeps its old height here; OnAfterFrame then moves it towards barValue_.
    if (!smoothBar) ScaleHeight(bar, value);
    UpdateMaxed();
    Refresh();
}

void UpgradeBar::SetNextValue(float value) {
    nextValue_ = value;
    ScaleHeight(nextBar, value);
}

void UpgradeBar::SetMaxValue(float value) {
    maxValue_ = value;
    ScaleHeight(maxBar, value);
    UpdateMaxed();
    Refresh();
}

void UpgradeBar::SetLevel(int level) {
    level_ = level;
    if (levelLabel) levelLabel->SetText(fmt::format("{}", level));
}

// Holds until the next SetValue or SetMaxValue, since both work the flag out again from the
// heights.
void UpgradeBar::SetIsMaxed(bool maxed) {
    isMaxed_ = maxed;
    Refresh();
}

void UpgradeBar::SetCanUpgrade(bool can) {
    canUpgrade = can;
    Refresh();
}

// The value is first compared with the old maximum, so isMaxed_ can be wrong for a moment.
// SetMaxValue compares again with both new heights and settles it.
void UpgradeBar::SetBars(float value, float nextValue, float maxValue) {
    SetValue(value);
    SetNextValue(nextValue);
    SetMaxValue(maxValue);
}

void UpgradeBar::UpdateMaxed() { isMaxed_ = NearlyEqual(barValue_, maxValue_); }

void UpgradeBar::Refresh() {
    const bool open = canUpgrade && !isMaxed_;
    if (button_) button_->SetInteractable(open);
    for (const Ref<Object>& indicator : upgradeIndicators)
        if (indicator) indicator->SetActive(open);
}

// ---- The panel

void UpgradePanel::OnFirstFrame() {
    TuningModule::UpgradeLevelChanged->Subscribe(this, &UpgradePanel::UpdateLevel);
    GarageConfig& garage = GarageConfigDataManager::Instance().Config();
    // For the garage's current vehicle, the vehicleType set on the component is replaced here and
    // follows the garage from then on.
    if (isCurrentCar) {
        garage.CurrentGarageVehicleTypeChanged.Subscribe(this, &UpgradePanel::ShowVehicle);
        vehicleType = garage.CurrentVehicleType();
    }
    ShowVehicle(vehicleType);
    // GetButton returns what the bar found in its OnCreate, so that must have run by now. A bar
    // without a button still shows its level but cannot be pressed.
    for (const Ref<UpgradeBar>& bar : bars)
        if (const Ref<Button> button = bar->GetButton())
            button->ButtonUp.Subscribe(this, &UpgradePanel::HandleBarPressed);
}

// Sends the stored levels through the same path as a level change, so both ways of updating a bar
// give the same result.
void UpgradePanel::ShowVehicle(VehicleType type) {
    vehicleType = type;
    TuningModule* tuning = Tuning();
    if (!tuning) return;
    for (const char* name : kShortNames) {
        const std::string key = TuningKeys::KeyOf(name);
        UpdateLevel(type, key, tuning->GetUpgradeLevel(type, key));
    }
}

// Scales the part's rating by the share of levels reached. With a rating of 80 and 10 levels,
// level 4 gives heights of 32 now, 40 next and 80 at most. At level 10 the value equals the
// rating, so the bar finds itself maxed.
void UpgradePanel::UpdateLevel(VehicleType type, const std::string& key, int level) {
    TuningModule* tuning = Tuning();
    // Levels change for other vehicles too; those must not overwrite the bars of the one on show.
    if (type != vehicleType || !tuning) return;
    // The key only has to contain the bar's short name, and the first bar that fits wins, so no
    // bar's name should be part of another's.
    const auto found = std::ranges::find_if(
        bars, [&](const Ref<UpgradeBar>& bar) { return key.find(bar->tuningType) != std::string::npos; });
    if (found == bars.end()) return;
    UpgradeBar& bar = **found;
    const float rating = VehicleUtils::GetTuningRating(type, key);
    // A float, so that the division below keeps its fraction. In whole numbers 11 / 10 would be 1,
    // and level 10 of 10 would still seem to have a next level.
    const float most = float(tuning->GetMaxUpgradeLevel());
    const bool hasNext = bar.canUpgrade && float(level + 1) / most <= 1;
    bar.SetBars(rating * float(level) / most, hasNext ? rating * float(level + 1) / most : 0, rating);
    bar.SetLevel(level);
    // A bar with canUpgrade off also reads "MAX" and has no next height, whatever its level.
    if (bar.priceLabel) {
        bar.priceLabel->SetText(
            hasNext ? TextUtils::IntFormater(float(VehicleTuningValue::GetTuningLevelCost(type, level + 1)))
                    : std::string("MAX"));
    }
}

void UpgradePanel::HandleBarPressed(Button& pressed) {
    const auto found =
        std::ranges::find_if(bars, [&](const Ref<UpgradeBar>& bar) { return bar->GetButton() == &pressed; });
    if (found == bars.end()) return;
    const UpgradeBar& bar = **found;
    const Ref<MenuWindow> window = MenuManager::Instance().GetMenu(kBuyUpgradePopup);
    // Gives null both for a missing window and for one of another type, and the press then does
    // nothing.
    CustomizationPopup* popup = dynamic_cast<CustomizationPopup*>(window.Get());
    if (!popup) return;
    popup->SetTuningType(bar.tuningType);
    popup->SetLevel(bar.Level() + 1);
    popup->vehicle = vehicleType;
    popup->SetPrice(VehicleTuningValue::GetTuningLevelCost(vehicleType, bar.Level() + 1));
    // Opened last, so the pop-up already holds the new part, level and price when it appears.
    MenuManager::Instance().OpenMenu(window);
}

// ---- The pop-up

void CustomizationPopup::OnCreate() {
    MenuWindow::OnCreate();
    if (acceptButton) acceptButton->ButtonUp.Subscribe(this, &CustomizationPopup::HandleAccept);
}

void CustomizationPopup::SetTuningType(std::string shortName) {
    tuningType_ = std::move(shortName);
    if (tuningNameLabel) tuningNameLabel->SetText(tuningType_);
    // Icons are matched by exact name: for "Engine" the object named "Engine" is shown and the
    // others are hidden.
    for (const Ref<Object>& icon : tuningTypeIcons)
        if (icon) icon->SetActive(icon->Name() == tuningType_);
}

void CustomizationPopup::SetLevel(int level) {
    level_ = level;
    if (levelLabel) levelLabel->SetText(fmt::format("level {}", level));
}

// With a price of 500 and 320 coins, the shortfall label asks for 180 more; with 500 or more it is
// emptied. The balance is read at this moment, so a later change shows after another call.
void CustomizationPopup::SetPrice(int price) {
    price_ = price;
    if (priceLabel) priceLabel->SetText(fmt::format("{}", price));
    if (!shortfallLabel) return;
    const int missing = price - StoreManager::Instance().CurrencyCount();
    shortfallLabel->SetText(missing > 0
                                ? fmt::format("{} more coins needed: BUY opens the store", FormatNumber(missing, "N0"))
                                : std::string());
}

void CustomizationPopup::HandleAccept(Button&) {
    MenuManager& menus = MenuManager::Instance();
    menus.CloseMenu(Name());
    StoreManager& store = StoreManager::Instance();
    // The balance is read again, as it may have changed since SetPrice wrote the label.
    if (store.CurrencyCount() < price_) {
        menus.OpenMenu(currencyStoreMenu);
        // The part, level, price and vehicle stay in this object during the visit to the store, so
        // the offer can be shown again afterwards.
        menus.MenuClosed.Subscribe(this, &CustomizationPopup::HandleStoreClosed);
        return;
    }
    store.SetCurrencyCount(store.CurrencyCount() - price_);
    if (TuningModule* tuning = Tuning()) tuning->SetUpgradeLevel(vehicle, TuningKeys::KeyOf(tuningType_), level_);
}

void CustomizationPopup::HandleStoreClosed(MenuWindow& window) {
    if (window.Name() != currencyStoreMenu) return;
    // Done before the balance is checked, so one trip to the store brings the pop-up back at most
    // once, even if the coins still fall short.
    MenuManager::Instance().MenuClosed.Unsubscribe(this, &CustomizationPopup::HandleStoreClosed);
    if (StoreManager::Instance().CurrencyCount() < VehicleTuningValue::GetTuningLevelCost(vehicle, level_)) return;
    SetPrice(price_);  // The coins that were missing are there now.
    // Only shows the offer again; the coins are taken when the player accepts once more.
    MenuManager::Instance().OpenMenu(Name());
}

// Here the given name must contain the object's name, so a longer key works as well as a short
// name, and several objects may show at once.
void UpgradeBuyOfferPopup::SetTuningType(std::string_view name) {
    for (const Ref<Object>& object : tuningTypeObjects)
        if (object) object->SetActive(name.find(object->Name()) != std::string_view::npos);
}

REGISTER(UpgradeBar, Component) {
    FIELDS(tuningType, canUpgrade, smoothBar, smoothDamp, levelLabel, priceLabel, bar, nextBar, maxBar,
           upgradeIndicators);
}
REGISTER(UpgradePanel, Component) { FIELDS(vehicleType, isCurrentCar, bars); }
REGISTER(CustomizationPopup, MenuWindow) {
    FIELDS(levelLabel, priceLabel, tuningNameLabel, shortfallLabel, tuningTypeIcons, acceptButton, currencyStoreMenu,
           vehicle);
}
REGISTER(UpgradeBuyOfferPopup, MenuWindow) { FIELDS(tuningTypeObjects); }

}  // namespace game
