#pragma once

#include "game/foundation/settings/game_types.h"
#include "game/garage/store/iap_store_data.h"
#include "game/ui/controls/button_command.h"
#include "game/ui/widgets/counters.h"

namespace game {

class AddCrystalsCommand;
class AddCurrencyCommand;
class CrystalsOnlyCondition;
class CurrencyOnlyCondition;
class DisplayIAPCrystalCost;
class DisplayIAPCurrencyCost;
class IAPCondition;
class MenuWindow;

/// The windows in which a vehicle is bought for coins or crystals: one for each currency when the balance reaches the
/// price, and one when it falls short.
class CurrencyMenus : public Component {
public:
    static constexpr const char* CommonEnoughCurrencyMenuName = "CommonCurrencyEnoughMenu";
    static constexpr const char* CommonNotEnoughCurrencyMenuName = "CommonCurrencyNotEnoughMenu";
    static constexpr const char* CrystalEnoughCurrencyMenuName = "CrystalEnoughCurrencyMenu";
    static constexpr const char* CrystalNotEnoughCurrencyMenuName = "CrystalNotEnoughCurrencyMenu";

    /// The vehicle was bought here.
    static inline StaticEvent<> SpecificGarageVehicleBought;
    /// Something else bought while a window was open, or a pack that now makes the vehicle owned.
    static inline StaticEvent<> CurrencyPackContainingSpecificGarageVehicleBought;
    /// The player left by a close button.
    static inline StaticEvent<> NothingBought;

    Ref<MenuWindow> EnoughCurrencyMenu, NotEnoughCurrencyMenu, EnoughCrystalMenu, NotEnoughCrystalMenu;
    Ref<Label> currencyVehicleNameLabel, crystalVehicleNameLabel;
    Ref<Object> currencyImagesParent, crystalImagesParent;
    Ref<CurrencyOnlyCondition> unlockCarCurrencyCondition;
    Ref<CrystalsOnlyCondition> unlockCarCrystalCondition;
    Ref<IAPCondition> buyCoinsPackIAPCondition, buyCrystalsPackIAPCondition;
    Ref<DisplayIAPCurrencyCost> notEnoughCurrencyIAPCurrencyCount;
    Ref<DisplayIAPCrystalCost> notEnoughCrystalIAPCurrencyCount;
    /// The vehicle's price in the windows that buy it.
    Ref<DisplayIAPCurrencyCost> enoughCurrencyPrice;
    Ref<DisplayIAPCrystalCost> enoughCrystalPrice;

    /// The vehicle of the present, or the last, visit.
    static VehicleType GetVehicleType() { return *vehicleType_; }
    static void SetVehicleType(VehicleType type) { *vehicleType_ = type; }
    /// Opens the window of the vehicle's currency that fits the balance. Nothing opens for a vehicle sold for money.
    static void OpenCommon(VehicleType vehicle);
    /// Remembers the vehicle for a visit that the end screen opens.
    static void OpenEndScreen(VehicleType vehicle);
    static void CloseAll();

private:
    void OnFirstFrame() override;
    void OnDestroy() override;
    void HandleMenuOpen(MenuWindow& window);
    void HandleMenuClose(MenuWindow& window);
    bool TakeCurrentItem();
    void ShowVehicle(const Ref<Label>& name, const Ref<Object>& pictures) const;
    void HandleBought(const std::string& item, bool crystals);
    void HandlePack(bool crystals);
    void HandleBalance(bool crystals);
    // One handler each, so that a window that closes drops only what its own opening subscribed.
    void HandleCoinsBought(const std::string& item) { HandleBought(item, false); }
    void HandleCrystalsBought(const std::string& item) { HandleBought(item, true); }
    void HandleCoinsPack(const std::string&) { HandlePack(false); }
    void HandleCrystalsPack(const std::string&) { HandlePack(true); }
    void HandleCoinsBalance(int) { HandleBalance(false); }
    void HandleCrystalsBalance(int) { HandleBalance(true); }
    void StopFollowing(bool crystals, bool shortWindow);
    void HandleCloseButton(Button&) { NothingBought->Raise(); }

    std::optional<IAPItemID> currentIAP_;
    std::vector<Ref<Button>> closeButtons_;
    static inline RunLocal<VehicleType> vehicleType_;
};

class OpenCurrencyCommonMenu : public ButtonCommand {
public:
    VehicleType vehicleType = VehicleType::Car0;

protected:
    void HandlePressed(Button&) override;
};

/// Counts smoothly to the coin balance.
class DisplayCurrencyCount : public Component {
public:
    Ref<SmoothCountDisplay> countDisplay;  ///< None: the one on this object.

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;
    virtual Ref<SmoothCountDisplay>& Display() { return countDisplay; }
    virtual int Balance() const;
    virtual Event<int>& Changed() const;

private:
    void Refresh();
};

/// Counts smoothly to the crystal balance.
class DisplayCrystalCount : public DisplayCurrencyCount {
public:
    Ref<SmoothCountDisplay> currencyDisplay;  ///< None: the one on this object.

protected:
    Ref<SmoothCountDisplay>& Display() override { return currencyDisplay; }
    int Balance() const override;
    Event<int>& Changed() const override;
};

/// What a rewarded video pays in coins, which grows with the vehicles owned.
class DisplayCurrencyRewardCount : public Component {
public:
    int currencyReward = 1;
    std::vector<Ref<DisplayItemCount>> itemCountDisplay;
    Ref<AddCurrencyCommand> addCurrencyCommand;

    void UpdateCurrencyCountComponents();

private:
    void OnFirstFrame() override;
    void ReadRemote();
};

/// What a rewarded video pays in crystals.
class DisplayCrystalRewardCount : public Component {
public:
    int crystalsReward = 1;
    std::vector<Ref<DisplayItemCount>> itemCountDisplay;
    Ref<AddCrystalsCommand> addCrystalsCommand;

    void UpdateCrystalsCountComponents();

private:
    void OnFirstFrame() override;
    void ReadRemote();
};

/// Once an installation, while the app is in review, tells about saving to the cloud when coins are first spent.
class OpenCloudPopupAfterFirstPurchase : public Component {
public:
    std::string infoMenuName = "CloudInfo";
    int lastCurrencyCount = 0;

private:
    void OnCreate() override;
    void HandleBalance(int balance);
};

/// Congratulates when stars unlock an item.
class OpenMenuOnStarUnlock : public Component {
public:
    IAPItemID itemID = IAPItemID::iap_level_all;

private:
    void OnFirstFrame() override;
};

class OpenURLCommand : public ButtonCommand {
public:
    std::string url;

protected:
    void HandlePressed(Button&) override;
};

}  // namespace game
