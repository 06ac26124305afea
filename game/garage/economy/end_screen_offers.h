#pragma once

#include "game/foundation/settings/game_types.h"
#include "game/garage/economy/interval_action.h"
#include "game/ui/controls/button.h"
#include "game/ui/controls/button_command.h"
#include "game/ui/widgets/label.h"

namespace game {

class ConditionalButton;
class MenuWindow;
class SetGarageVehicleType;

/// Pays a level's coins for the stars newly earned on it: a quarter of its reward a star, and a quarter more for all
/// three. A rewarded video pays the same again.
class AddCurrencyRewardAtEndOfGame : public Component {
public:
    Ref<Object> notEarnedGoldYetObject;
    Ref<Object> doubleRewardButton;

    /// With the coins paid, and whether the level had all its stars before.
    Event<int, bool> CurrencyRewardCalculated;

    static Ref<AddCurrencyRewardAtEndOfGame> Instance();
    /// The coins of a level with `reward` for going from one star count to another, when it was finished.
    static int RewardValue(int reward, int startStarCount, int endStarCount, bool finished);

private:
    void OnFirstFrame() override;
    void OnDestroy() override;
    void HandleGameStarted();
    void HandleGameFinished();
    void HandleDoubleReward(Button&);
    int CurrentRewardValue();

    int startStarCount_ = 0, endStarCount_ = 0;
    std::optional<int> reward_;
    Ref<ConditionalButton> doubleButton_;
};

/// Tells the player the coins that the level's stars paid, or that it had every star already.
class ShowCurrencyRewardAtEndScreen : public Component {
public:
    Ref<Label> currencyLabel;

private:
    void OnFirstFrame() override;
};

/// The game's order of vehicles, and the congratulations on a vehicle bought at the end of a level.
class ShowCurrencyPopupAtEndScreen : public Component {
public:
    /// The window whose opening and closing this component follows.
    static constexpr const char* kEndGameMenu = "EndGameMenu";

    Ref<MenuWindow> CongratulationsCurrencyPurchase;
    Ref<Object> CongratulationsCurrencyPurchaseImagesParent;  ///< Pictures named by vehicle.
    Ref<SetGarageVehicleType> CongratulationsCurrencyPurchaseSetGarageVehicleType;
    Ref<Button> CongratulationsCurrencyPurchaseContinueButton;

    /// The vehicles of the chosen mode's levels, in the order of the level names; levels that name none are left out.
    static const std::vector<VehicleType>& VehicleTypesOrder();
    /// False, with `next` = -1, for the last vehicle and one not in the order.
    static bool TryGetNextVehicle(VehicleType current, VehicleType& next);
    /// The place in the order of the last vehicle owned; 0 when none is.
    static int LatestUnlockedVehicleIndex();

private:
    void OnFirstFrame() override;
    void HandleMenuOpen(MenuWindow& window);
    void HandleMenuClose(MenuWindow& window);
    void HandleVehicleBought();
    void HandleNothingBought() {}
    void HandleContinue(Button&);

    bool alreadyShownBuyNextCarProposition = false;
    std::optional<IntervalAction> endGameBuyNextVehiclePopupInterval;
};

/// Makes the vehicle that comes after the current one in the game's order the one that the purchase windows offer.
class OpenCurrencyEndScreenMenu : public ButtonCommand {
public:
    VehicleType currentVehicle = VehicleType::Car0;
    std::optional<VehicleType> nextVehicle;

protected:
    void HandlePressed(Button&) override;
};

}  // namespace game
