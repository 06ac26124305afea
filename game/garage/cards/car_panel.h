#pragma once

#include <optional>

#include "game/foundation/settings/game_types.h"
#include "game/garage/economy/fuel_manager.h"
#include "game/ui/controls/button.h"
#include "game/ui/widgets/label.h"
#include "platform/sprites/sprite.h"
#include "platform/sprites/sprite_font.h"

namespace game {

/// A vehicle's card: its name, tier, speciality with its icon, and whether it is sold for crystals or money. It shows
/// a fixed vehicle, or follows the garage's current one.
class CarPanel : public Component {
public:
    VehicleType vehicleType = VehicleType::Car0;
    bool isCurrentCar = false;
    Ref<Label> vehicleNameLabel, tierLabel, typeLabel;
    std::vector<Ref<Object>> typeIcons;  ///< Named by speciality.
    Ref<Object> premiumIdicator;
    std::vector<Ref<Sprite>> spriteColorPerTier;       ///< Take the tier's colour.
    std::vector<Ref<SpriteFont>> outlineColorPerTier;  ///< Take it as their outline.

    void OnVehicleChanged(VehicleType type);
    /// Cards that are shown come first, then by vehicle.
    static int CarPanelComparer(const CarPanel& a, const CarPanel& b);

private:
    void OnFirstFrame() override;
};

/// Shows the picture of the garage's current vehicle, among pictures named by vehicle.
class SetCarIcon : public Component {
public:
    std::vector<Ref<Object>> carIcons;

    void SelectIcon(VehicleType type);

private:
    void OnFirstFrame() override;
};

/// Makes its vehicle the garage's current one, and shows whether it is.
class VehicleSelectButton : public Button {
public:
    VehicleType vehicleType = VehicleType::Car0;
    std::vector<Ref<Object>> selectedState, deselectedState;
    bool selected = false;

    void SetButtonState(bool isSelected);

protected:
    void OnFirstFrame() override;
    void OnButtonUp() override;
    void AnimateDown() override;
    void AnimateUp() override;
    void AnimateCancel() override;

private:
    void HandleVehicleChanged(VehicleType type) { SetButtonState(type == vehicleType); }
};

/// Buys its vehicle: for coins or crystals through the purchase windows, or for money through the platform store. It
/// is hidden while the vehicle is owned, and also when the vehicle's tier was still locked as it was made.
class VehicleBuyButton : public Button {
public:
    VehicleType vehicleType = VehicleType::Car0;
    std::string iapString;  ///< The vehicle's store item; empty for a vehicle the store does not sell.
    bool isRealMoneyIAP = false;
    bool isBought = false;

    /// Shown and pressable, or hidden and counted as bought.
    void SetState(bool canBuy);
    void TryBuyVehicle();

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnButtonUp() override;

private:
    void HandlePurchaseSuccess(const std::string& item);
};

/// Tints sprites with a colour for the tier of the garage's current vehicle: the first colour for tier 1, and so on.
class SetColorOnVehicleChanged : public Component {
public:
    struct SpriteColors {
        Ref<Sprite> sprite;
        std::vector<Color> colors;
    };
    std::vector<SpriteColors> spriteColors;

    /// White for no tier.
    void SetColors(CarTier tier);

private:
    void OnFirstFrame() override;
};

/// The start button of a level, which warns before a drift race in a car that is not made for drifting.
class CheckVehicleAndStartGame : public StartGame {
public:
    static constexpr const char* kSpecialityWarning = "VehicleSpecialityWarrning";

    /// Whether the chosen vehicle may start the chosen level without the warning.
    static bool CanStart();

protected:
    void HandleButtonUp(Button& pressed) override;
};

/// A table of a vehicle's facts for a difficulty.
class InfoPanel : public Component {
public:
    struct InputFields {
        Ref<Label> speed, steering, axles, weight, lenght;
    };
    /// What follows each figure of `vehicleInfos`, which are written in these units.
    struct Units {
        std::string speed = "mph", weight = "tn", length = "m";
    };
    struct VehicleInfo {
        GameDifficulty gameMode = GameDifficulty::Normal;
        VehicleType carType = VehicleType::Car0;
        float speed = 0;
        std::string steering;
        float length = 0, weight = 0, axles = 0;
    };

    InputFields inputFields;
    Units units;
    VehicleType previewCarType = VehicleType::Car0;
    std::vector<VehicleInfo> vehicleInfos;
    bool followCurrentCar = true;  ///< Shows the garage's current vehicle, for the chosen difficulty.

    void LoadCarInfo(VehicleType type, GameDifficulty mode);
    void ApplyInfo(const VehicleInfo& info);

private:
    void OnFirstFrame() override;
};

}  // namespace game
