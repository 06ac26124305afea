/*
 * Draws prize amounts for the tiles of a wheel laid out as a strip, scrolls the strip and pays out
 * the tile that stops in the winning slot. A tile's amount is drawn before the spin and only read
 * by it, so the spin decides which tile wins and not how much it holds. `Spin` starts one routine
 * that shuffles, scrolls, settles on the grid and then waits for `Grant`. Payment goes through
 * `StoreManager`, and the random draws share one stream.
 */
#include "game/garage/economy/wheel_of_fortune.h"

#include "game/garage/store/store_manager.h"
#include "game/ui/lists/list_clipping.h"
#include "platform/core/random.h"
#include "platform/core/text.h"
#include "platform/input/input.h"
#include "platform/storage/stored_settings.h"

namespace game {
namespace {

// Read by both `GrantReward` and `RewardText`, so that the sum shown and the sum paid stay the
// same.
constexpr int kAllVehiclesOwnedCrystals = 1000;

/// The strip's own draws, so that its prizes leave the run's stream, and so traffic and the rest, as they were.
platform::RandomStream& Draws() {
    // Made at the first draw and kept for the run. Seeding it anew at each call would give equal
    // values to tiles drawn within one clock tick.
    static RunLocal<std::optional<platform::RandomStream>> stream;
    if (!*stream) *stream = platform::RandomStream(uint64_t(Calendar::Now().ticks));
    return **stream;
}

}  // namespace

// ---- Prizes

void WheelOfFortuneRewardRange::CalculateReward() {
    if (rewardType == FortuneRewardType::Vehicle) {
        rewardAmount = 1;
        return;
    }
    // `max + 1` lets `max` itself be drawn. The integer division cuts downwards: with a divider of
    // 50, a drawn 474 becomes 9 * 50 = 450. A `min` that is no multiple can be undercut, as 130
    // becomes 100. A divider of 0 gives 0 instead of dividing.
    const int drawn = Draws().Range(min, max + 1);
    rewardAmount = divider == 0 ? 0 : drawn / divider * divider;
}

void WheelOfFortuneRewardRange::GrantReward() const {
    StoreManager& store = StoreManager::Instance();
    switch (rewardType) {
        case FortuneRewardType::coins:
            store.SetCurrencyCount(AddMoney(store.CurrencyCount(), rewardAmount));
            Log::Info("Reward: {} Coins", rewardAmount);
            return;
        case FortuneRewardType::crystals:
            store.SetCrystalsCount(AddMoney(store.CrystalsCount(), rewardAmount));
            Log::Info("Reward: {} Crystals", rewardAmount);
            return;
        case FortuneRewardType::Vehicle:
            // The map's order decides which car comes first. The return after the unlock keeps it
            // to one car; the crystals below are reached only when the loop finds none left.
            for (const auto& [type, item] : IAPStoreData::Get().vehiclesToIAPsMap) {
                if (store.ItemPurchuaseCheck(item)) continue;
                Log::Info("Reward: {}", EnumName(item));
                store.ForceUnlockIAP(EnumName(item));
                return;
            }
            store.SetCrystalsCount(AddMoney(store.CrystalsCount(), kAllVehiclesOwnedCrystals));
            return;
    }
}

std::string WheelOfFortuneRewardRange::RewardText() const {
    const auto amount = [](int count, std::string_view unit) {
        return fmt::format("+{} {}", FormatNumber(count, "N0"), unit);
    };
    switch (rewardType) {
        case FortuneRewardType::coins: return amount(rewardAmount, "COINS");
        case FortuneRewardType::crystals: return amount(rewardAmount, "CRYSTALS");
        case FortuneRewardType::Vehicle:
            for (const auto& [type, item] : IAPStoreData::Get().vehiclesToIAPsMap)
                if (!StoreManager::Instance().ItemPurchuaseCheck(item)) return "A NEW CAR";
            return amount(kAllVehiclesOwnedCrystals, "CRYSTALS");
    }
    return {};
}

void WheelOfFortuneReward::OnFrame() {
    if (Input::WentDown(Key::Down)) Draw();
}

void WheelOfFortuneReward::Draw() {
    reward.CalculateReward();
    // A vehicle tile's label is left as it is, since its amount of 1 says nothing to the player.
    if (amountLabel && reward.rewardType != FortuneRewardType::Vehicle)
        amountLabel->SetText(FormatNumber(reward.rewardAmount, "N0"));
}

std::string WheelOfFortunePrize::ToString() const { return fmt::format("{}: {} {}", ID, amount, EnumName(rewardType)); }

WheelOfFortunePrize WheelOfFortuneChancePrize::GetPrize() const {
    return Draws().Range(0.0f, 1.0f) <= chance ? prize : Default();
}

std::shared_ptr<WheelOfFortuneSettings> WheelOfFortuneSettings::LoadSettings() {
    // No slash: the file is Configuration/WheelOfFortuneSettings.
    return LoadSettingsResource<WheelOfFortuneSettings>("Settings", "WheelOfFortune");
}

// ---- The strip

void WheelOfFortuneSpin::OnFirstFrame() {
    rewards_.clear();
    // Follows the order of `prizes` only until the first shuffle. Use it for work on the whole
    // set, not to look up a slot. A tile without the component leaves an empty entry.
    for (const Ref<Object>& prize : prizes) rewards_.push_back(prize->Get<WheelOfFortuneReward>());
    LayOut();
    if (clipping) clipping->Reinitialize(prizes);
    if (wonGroup) wonGroup->SetActive(false);
}

// A spin does not draw new amounts; without this call the tiles keep the ones they have.
void WheelOfFortuneSpin::PreparePrizes() {
    for (const Ref<WheelOfFortuneReward>& reward : rewards_)
        if (reward) reward->Draw();
}

// Index 0 lies one cell left of the end and higher indices further left: with cells of 32, tile 0
// is at -32 and tile 3 at -128 from `endAnchor`.
void WheelOfFortuneSpin::LayOut() {
    prizesAnchor->SetLocalPosition(Vector3::Zero());
    for (size_t i = 0; i < prizes.size(); ++i)
        prizes[i]->SetLocalPosition(endAnchor->LocalPosition() - Vector3(float(i + 1) * gridSize.x, 0, 0));
}

// `Spinning` is set from the spin's second frame. A second call in the frame of the start is turned away all the same:
// two spins at once would move the strip twice as fast and grant two prizes.
void WheelOfFortuneSpin::Spin() {
    if (spinning_ || spin_.IsRunning()) return;
    spin_ = StartRoutine(SpinRoutine());
}

Routine WheelOfFortuneSpin::SpinRoutine() {
    if (wonGroup) wonGroup->SetActive(false);
    co_await NextFrame();
    spinning_ = true;
    // Chance enters here, as the winning slot is fixed by `winPrizeIndex`.
    Draws().Shuffle(prizes);
    LayOut();
    prizesQueue_.assign(prizes.begin(), prizes.end());
    Ref<Object> first;
    if (!prizesQueue_.empty()) {
        first = prizesQueue_.front();
        prizesQueue_.pop_front();
    }
    const float seconds = float(timeSpin);
    // `t` grows by the frame time divided by `seconds` and must reach `seconds`, so 2 takes 4 real
    // seconds and 3 takes 9. At 0 the loop is skipped, and nothing is divided by zero.
    for (float t = 0; t < seconds;) {
        const float speed = speedCurve.Evaluate(t / seconds);
        prizesAnchor->SetPosition(prizesAnchor->Position() + Vector3::Right() * (speed * spinSpeed));
        if (first && first->Position().x > endAnchor->Position().x) {
            // Moves the tile that passed the end to one cell beyond the last. With 8 tiles of 32,
            // local -32 becomes -288, next to the last at -256. One tile at most wraps in a frame,
            // so a frame's step must stay below one cell.
            first->SetLocalPosition(first->LocalPosition() - Vector3(float(prizes.size()) * gridSize.x, 0, 0));
            prizesQueue_.push_back(first);
            first = prizesQueue_.front();
            prizesQueue_.pop_front();
        }
        t += Time::Delta() / seconds;
        co_await NextFrame();
    }
    // The settling below carries this tile onto the end anchor, out of slot 0, so it counts as
    // passed. With cells of 32 and the anchor at 70, two tiles have wrapped; at 96 the third
    // reaches the end and the fourth takes slot 0, as in `LayOut`.
    if (first) prizesQueue_.push_back(first);

    const Vector3 from = prizesAnchor->LocalPosition();
    const Vector3 target(gridSize.x + gridSize.x * std::trunc(from.x / gridSize.x), 0, 0);
    for (float t = 0; t < 1;) {
        t = Min(t + Time::Delta(), 1.0f);
        // Starts from the current position each time, which eases the movement. `t` is capped at 1
        // after about a second, so the last step lands exactly on the target.
        prizesAnchor->SetLocalPosition(Lerp(prizesAnchor->LocalPosition(), target, t));
        co_await NextFrame();
    }
    prizes.assign(prizesQueue_.begin(), prizesQueue_.end());
    Ref<WheelOfFortuneReward> winner;
    if (winPrizeIndex >= 0 && winPrizeIndex < int(prizes.size()))
        winner = prizes[winPrizeIndex]->Get<WheelOfFortuneReward>();
    // `spinning_` stays true while the grant waits, so no new spin can start before the prize is
    // paid.
    co_await Grant(winner);
    if (wonGroup) wonGroup->SetActive(true);
    spinning_ = false;
}

// A vehicle is granted through the store, which takes no grant while a purchase runs. The prize waits for the purchase
// to end: granted at once it would be refused, and the won display would show a car that the player never got.
Routine WheelOfFortuneSpin::Grant(Ref<WheelOfFortuneReward> winner) {
    if (wonLabel) wonLabel->SetText("");
    if (!winner) co_return;
    if (winner->reward.rewardType == FortuneRewardType::Vehicle)
        while (StoreManager::Instance().IsPurchasing()) co_await NextFrame();
    // The text must come before the grant: it looks for a car not yet owned, and after the last
    // car is granted it would name crystals instead.
    if (wonLabel) wonLabel->SetText(winner->reward.RewardText());
    winner->reward.GrantReward();
}

void WheelOfFortuneSpinCommand::OnCreate() {
    ButtonCommand::OnCreate();
    if (IsSpent()) Owner().SetActive(false);
}

void WheelOfFortuneSpinCommand::HandlePressed(Button&) {
    if (!wheel || wheel->Spinning() || IsSpent()) return;
    wheel->Spin();
    if (spentKey.empty()) return;
    StoredSettings::SetInt(spentKey, 1);
    Owner().SetActive(false);
}

bool WheelOfFortuneSpinCommand::IsSpent() const { return !spentKey.empty() && StoredSettings::GetInt(spentKey) != 0; }

REGISTER_ENUM(FortuneRewardType, coins, crystals, Vehicle);
REGISTER(WheelOfFortuneRewardRange) { FIELDS(rewardType, min, max, divider, rewardAmount); }
REGISTER(WheelOfFortuneReward, Component) { FIELDS(reward, amountLabel); }
REGISTER(WheelOfFortunePrize) { FIELDS(ID, rewardType, amount); }
REGISTER(WheelOfFortuneChancePrize) { FIELDS(chance, prize); }
REGISTER(WheelOfFortuneSettings, SettingsAsset) { FIELDS(ChancePrizes); }
REGISTER(WheelOfFortuneSpin, Component) {
    FIELDS(prizes, prizesAnchor, endAnchor, gridSize, timeSpin, spinSpeed, speedCurve, winPrizeIndex, wonGroup,
           wonLabel, clipping);
}
REGISTER(WheelOfFortuneSpinCommand, ButtonCommand) { FIELDS(wheel, spentKey); }
REGISTER(WheelOfFortuneWindow, MenuWindow) {}

}  // namespace game
