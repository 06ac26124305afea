#pragma once

#include "game/foundation/settings/settings_asset.h"
#include "game/menus/stack/menu_window.h"
#include "game/ui/controls/button_command.h"
#include "game/ui/widgets/label.h"
#include "platform/math/key_curve.h"

namespace game {

class ClippingWheel;

enum class FortuneRewardType { coins, crystals, Vehicle };

/// What one prize tile gives: an amount drawn once, from a range and cut to a multiple of `divider`.
struct WheelOfFortuneRewardRange {
    FortuneRewardType rewardType = FortuneRewardType::coins;
    int min = 0, max = 0;
    int divider = 1;
    int rewardAmount = 0;

    void CalculateReward();
    int GetRewardAmount() const { return rewardAmount; }
    /// Coins or crystals, or the first vehicle not owned; 1,000 crystals when every vehicle is.
    void GrantReward() const;
    /// What `GrantReward` gives, in the player's words, such as "+450 COINS".
    std::string RewardText() const;
};

class WheelOfFortuneReward : public Component {
public:
    WheelOfFortuneRewardRange reward;
    Ref<Label> amountLabel;  ///< Shows the amount; may be left out.

private:
    friend class WheelOfFortuneSpin;

    void OnCreate() override { Draw(); }
    void OnFrame() override;
    void Draw();
};

struct WheelOfFortunePrize {
    std::string ID = "Coins";
    FortuneRewardType rewardType = FortuneRewardType::coins;
    int amount = 0;

    std::string ToString() const;
};

struct WheelOfFortuneChancePrize {
    float chance = 0;  ///< 0 to 1.
    WheelOfFortunePrize prize;

    /// The prize, or by the remaining chance the default one.
    WheelOfFortunePrize GetPrize() const;
    static WheelOfFortunePrize Default() { return {"Coins", FortuneRewardType::coins, 100}; }
};

struct WheelOfFortuneSettings : SettingsAsset {
    std::vector<WheelOfFortuneChancePrize> ChancePrizes;

    static std::shared_ptr<WheelOfFortuneSettings> LoadSettings();
};

/// A row of prize tiles that scrolls behind a clipping frame, slows down, settles on the grid and grants the tile in
/// the winning slot.
class WheelOfFortuneSpin : public Component {
public:
    std::vector<Ref<Object>> prizes;  ///< The strip's order; each spin shuffles it.
    Ref<Object> prizesAnchor;         ///< Carries the tiles, and moves.
    Ref<Object> endAnchor;            ///< The right end of the row.
    Vector2 gridSize{32, 32};
    int timeSpin = 2;     ///< The curve is read over this many seconds, squared.
    float spinSpeed = 1;  ///< Units a frame at a curve value of 1.
    KeyCurve speedCurve;
    int winPrizeIndex = 3;
    Ref<Object> wonGroup;
    Ref<Label> wonLabel;  ///< In the won display, names the prize; may be left out.
    Ref<ClippingWheel> clipping;

    bool Spinning() const { return spinning_; }
    /// Does nothing while a spin runs.
    void Spin();
    void PreparePrizes();

private:
    void OnFirstFrame() override;
    void LayOut();
    Routine SpinRoutine();
    Routine Grant(Ref<class WheelOfFortuneReward> winner);

    std::vector<Ref<WheelOfFortuneReward>> rewards_;
    std::deque<Ref<Object>> prizesQueue_;
    bool spinning_ = false;
    RoutineHandle spin_;
};

/// Starts a spin. With `spentKey` it is the free spin: spinning spends it for good, and its button goes.
class WheelOfFortuneSpinCommand : public ButtonCommand {
public:
    Ref<WheelOfFortuneSpin> wheel;
    std::string spentKey;  ///< The stored setting that is 1 once the free spin is spent; empty: it always spins.

protected:
    void OnCreate() override;
    void HandlePressed(Button&) override;

private:
    bool IsSpent() const;
};

/// The wheel's window.
class WheelOfFortuneWindow : public MenuWindow {
public:
    void StartWheelRollingSequence() {}
    void GiveReward() {}
};

}  // namespace game
