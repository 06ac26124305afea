#pragma once

#include "game/foundation/settings/game_types.h"
#include "game/garage/conditions/button_conditions.h"
#include "game/garage/store/iap_store_data.h"
#include "game/goals/scores/level_score_data_manager.h"
#include "game/ui/widgets/label.h"

// Conditions that gate a button on the store: an item owned, bought for money, coins or crystals, career progress,
// stars or a game item held.

namespace game {

class IAPCondition;
class CurrencyIAPCondition;
class DisplayIAPCurrencyCost;

/// What the asynchronous store conditions share: an attempt waits for the store's result for the item it asked for.
class StorePurchaseCondition : public ButtonConditionAsync {
public:
    IAPItemID itemID = IAPItemID::iap_unlock_car_0;

    bool IsFullfiled() override;

protected:
    enum class Report { AfterTwoFramesHere, AfterOneFrameHere, AfterOneFrameOnHost };

    /// Waits for the store's next purchase result, for whatever item: a success fulfils, a failure fails. Waiting
    /// again while waiting still reports once.
    void Await(Report report);
    void OnDestroy() override { Detach(); }

private:
    void HandleSuccess(const std::string& item);
    void HandleFail(const std::string& item);
    void Detach();
    Routine ReportLater(int frames);
    static Routine ReportOnHost(Ref<StorePurchaseCondition> condition);

    Report report_ = Report::AfterTwoFramesHere;
};

/// Bought with money, or through the coin menu where the item has a coin price.
class IAPCondition : public StorePurchaseCondition {
public:
    bool informIfAlreadyPurchuased = false;

    void TryFulfilling() override;
    bool CanOpenCurrencyMenu() const;
};

/// Bought for coins when they reach, else coins are earned on the offer wall.
class CurrencyIAPCondition : public StorePurchaseCondition {
public:
    bool informIfAlreadyPurchuased = false;

    void TryFulfilling() override;

private:
    void StopWatchingEarnings();
};

/// Bought for coins, or first the smallest coin pack that makes up the difference.
class CurrencyOnlyCondition : public StorePurchaseCondition {
public:
    std::optional<IAPItemID> iapCurrencyPack;

    void TryFulfilling() override;
};

/// Bought for crystals, or first a crystal pack.
class CrystalsOnlyCondition : public StorePurchaseCondition {
public:
    std::optional<IAPItemID> iapCurrencyPack;

    void TryFulfilling() override;
};

/// Owned, or every level of a mode open; otherwise it opens a window.
class CarrerOrIAPCondition : public ButtonCondition {
public:
    IAPItemID itemID = IAPItemID::iap_level_all;
    GameMode gameMode = GameMode::Sandbox;
    std::string menuPopupName;
    ScoreList CurrentModeScoreData;

    bool IsFullfiled() override;
    bool isCarrerCompleted();
};

/// Owned, or enough stars collected; otherwise it opens a window.
class StarOrIAPCondition : public ButtonCondition {
public:
    IAPItemID itemID = IAPItemID::iap_level_all;
    std::string menuPopupName;
    int requiredStars = -1;

    bool IsFullfiled() override;

private:
    void OnFirstFrame() override;
};

/// At least one of a game item held.
class GameItemCondition : public ButtonCondition {
public:
    GameItemID itemID = GameItemID::continue_level;

    bool IsFullfiled() override;
};

/// The window that sells one item for coins, or for money.
class CurrencyIAPMenu : public Component {
public:
    Ref<IAPCondition> iapCondition;
    Ref<CurrencyIAPCondition> currencyIAPCondition;
    Ref<DisplayIAPCurrencyCost> iapCurrencyCost;
    Ref<Label> iapName;

    /// The menu of the loaded scenes; absent when there is none.
    static Ref<CurrencyIAPMenu> Instance();
    IAPItemID ItemID() const { return itemID_; }
    void SetItemID(IAPItemID item);
    static void OpenMenu(IAPItemID item);

private:
    IAPItemID itemID_ = IAPItemID::iap_unlock_car_0;
};

}  // namespace game
