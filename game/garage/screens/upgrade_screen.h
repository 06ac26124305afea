#pragma once

#include "game/foundation/settings/game_types.h"
#include "game/menus/stack/menu_window.h"
#include "game/ui/controls/button.h"
#include "game/ui/widgets/label.h"

namespace game {

/// One tuning part of a vehicle: how far it is tuned, how far the next level goes, and the most it can reach, as the
/// heights of three bars.
class UpgradeBar : public Component {
public:
    std::string tuningType;  ///< The part's short name, such as "Engine". Empty: the object's name.
    bool canUpgrade = true;
    bool smoothBar = false;
    float smoothDamp = 8;
    Ref<Label> levelLabel;
    Ref<Label> priceLabel;  ///< The coins of the next level, written by the panel; "MAX" once there is none.
    Ref<Object> bar, nextBar, maxBar;
    std::vector<Ref<Object>> upgradeIndicators;  ///< Shown while a level can be bought.

    Ref<Button> GetButton() const { return button_; }
    int Level() const { return level_; }
    bool IsMaxed() const { return isMaxed_; }
    void SetValue(float value);
    void SetNextValue(float value);
    void SetMaxValue(float value);
    void SetLevel(int level);
    void SetIsMaxed(bool maxed);
    void SetCanUpgrade(bool can);
    void SetBars(float value, float nextValue, float maxValue);
    void SetBars(float value, float maxValue) { SetBars(value, 0, maxValue); }

private:
    void OnCreate() override;
    void OnAfterFrame() override;
    void Refresh();
    void UpdateMaxed();

    Ref<Button> button_;
    bool isMaxed_ = false;
    float maxValue_ = 0, barValue_ = 0, nextValue_ = 0;
    int level_ = 0;
};

/// The bars of one vehicle, or of the garage's current one.
class UpgradePanel : public Component {
public:
    VehicleType vehicleType = VehicleType::Car0;
    bool isCurrentCar = true;
    std::vector<Ref<UpgradeBar>> bars;

private:
    void OnFirstFrame() override;
    void ShowVehicle(VehicleType type);
    void UpdateLevel(VehicleType type, const std::string& key, int level);
    void HandleBarPressed(Button& pressed);
};

/// The pop-up that sells one tuning level for coins.
class CustomizationPopup : public MenuWindow {
public:
    Ref<Label> levelLabel, priceLabel, tuningNameLabel;
    Ref<Label> shortfallLabel;  ///< Says, while the coins do not reach the price, that accepting goes to the store.
    std::vector<Ref<Object>> tuningTypeIcons;
    Ref<Button> acceptButton;
    std::string currencyStoreMenu = "CurrencyStore";
    VehicleType vehicle = VehicleType::Car0;

    const std::string& TuningType() const { return tuningType_; }
    void SetTuningType(std::string shortName);
    void SetLevel(int level);
    void SetPrice(int price);

protected:
    void OnCreate() override;

private:
    void HandleAccept(Button&);
    void HandleStoreClosed(MenuWindow& window);

    std::string tuningType_;
    int level_ = 0;
    int price_ = 0;
};

/// Offers a tuning part, with its picture.
class UpgradeBuyOfferPopup : public MenuWindow {
public:
    std::vector<Ref<Object>> tuningTypeObjects;

    void SetTuningType(std::string_view name);
};

}  // namespace game
