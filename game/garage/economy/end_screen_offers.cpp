/*
 * Pays coins for the stars newly earned on a level and links the end screen to the purchase of the
 * next vehicle. At game start the level's reward and its earlier star count are noted; at game
 * finish they are set against the new star count, the coins go to the store, and
 * CurrencyRewardCalculated carries the amount to the label. While the end window is open, the
 * purchase events of CurrencyMenus are followed to congratulate on a bought vehicle. That vehicle
 * is passed along through the static vehicle type of CurrencyMenus, so it has to be set before a
 * purchase is reported.
 */
#include "game/garage/economy/end_screen_offers.h"

#include "game/foundation/settings/game_settings.h"
#include "game/foundation/startup/component_singleton.h"
#include "game/garage/conditions/button_conditions.h"
#include "game/garage/config/garage_config.h"
#include "game/garage/economy/currency_menus.h"
#include "game/garage/showroom/garage_manager.h"
#include "game/garage/store/store_manager.h"
#include "game/goals/scores/i_score.h"
#include "game/goals/scores/level_score_data_manager.h"
#include "game/menus/stack/menu_manager.h"
#include "game/menus/stack/menu_window.h"
#include "game/sdk_agents/video_ad_request.h"
#include "game/session/config/game_config_data_manager.h"
#include "game/session/game_manager.h"
#include "game/session/levels/level_data_manager.h"

namespace game {
namespace {

constexpr int kAllStars = 3;
// Three stars and the bonus for having all three make four quarters, which is the whole reward.
constexpr float kShareOfAStar = 0.25f;

}  // namespace

Ref<AddCurrencyRewardAtEndOfGame> AddCurrencyRewardAtEndOfGame::Instance() {
    return SceneSingleton<AddCurrencyRewardAtEndOfGame>();
}

// A level that began with three stars, or a run that adds none, pays 0. With a reward of 100,
// going from 1 star to 3 gives 2 * 0.25 * 100 = 50 and 25 more for reaching all three, so 75;
// going from 1 to 2 gives 25.
int AddCurrencyRewardAtEndOfGame::RewardValue(int reward, int startStarCount, int endStarCount, bool finished) {
    if (!finished || startStarCount > 2 || endStarCount - startStarCount <= 0) return 0;
    // The reward is a remote number: a share of it past the top of an int is the most coins there are.
    const auto coins = [](float share) {
        // The range is tested on the float before the cast, because casting a float that an int
        // cannot hold is undefined. A negative reward comes out as 0.
        return share >= float(kMostMoney) ? kMostMoney : share <= 0 ? 0 : int(share);
    };
    // The two parts are cut to whole coins separately: a reward of 10 for going from 0 to 3 stars
    // gives 7.5 cut to 7, then 2.5 cut to 2, so 9.
    int amount = coins(float(endStarCount - startStarCount) * kShareOfAStar * float(reward));
    if (endStarCount == kAllStars) amount = AddMoney(amount, coins(float(reward) * kShareOfAStar));
    return amount;
}

void AddCurrencyRewardAtEndOfGame::OnFirstFrame() {
    if (const Ref<GameManager> session = GameManager::Instance()) {
        session->GameStarted.Subscribe(this, &AddCurrencyRewardAtEndOfGame::HandleGameStarted);
        session->GameFinished.Subscribe(this, &AddCurrencyRewardAtEndOfGame::HandleGameFinished);
    }
    // The button is looked up once and kept, so that OnDestroy takes the handler off the same one.
    if (doubleRewardButton) doubleButton_ = doubleRewardButton->Get<ConditionalButton>();
    if (doubleButton_) doubleButton_->ButtonUp.Subscribe(this, &AddCurrencyRewardAtEndOfGame::HandleDoubleReward);
}

void AddCurrencyRewardAtEndOfGame::OnDestroy() {
    if (const Ref<GameManager> session = GameManager::Instance()) {
        session->GameStarted.Unsubscribe(this, &AddCurrencyRewardAtEndOfGame::HandleGameStarted);
        session->GameFinished.Unsubscribe(this, &AddCurrencyRewardAtEndOfGame::HandleGameFinished);
    }
    if (doubleButton_) doubleButton_->ButtonUp.Unsubscribe(this, &AddCurrencyRewardAtEndOfGame::HandleDoubleReward);
}

// Works before play, while the stars of the coming run cannot yet be among those stored.
void AddCurrencyRewardAtEndOfGame::HandleGameStarted() {
    const LevelSettings& chosen = GameSettings::Instance().levelSettings;
    const GameMode mode = chosen.GetGameMode();
    reward_.reset();
    const Any parameter =
        GameConfigDataManager::Instance().config->TryGetCustomParameter(mode, chosen.LevelName(), "reward");
    // A missing value, or one that is not an int, leaves reward_ empty. HandleGameFinished then
    // returns without paying or raising its event.
    if (!parameter.Is<int>()) return;
    reward_ = parameter.As<int>();
    if (notEarnedGoldYetObject) notEarnedGoldYetObject->SetActive(false);
    const std::vector<std::string>& levels = LevelDataManager::Instance().GetLevelList(mode);
    if (levels.empty()) {
        // With no list to find the level in, it counts as already full, and RewardValue gives 0
        // for that.
        startStarCount_ = kAllStars;
        return;
    }
    const auto found = std::ranges::find(levels, chosen.LevelName());
    if (found == levels.end()) return;
    const ScoreList scores =
        LevelScoreDataManager::Instance().LoadModeScores(mode, chosen.GetGameDifficulty(), chosen.GetVehicleType());
    // Scores are matched to levels by place: the third level of the list takes scores[2]. The size
    // check covers a score list shorter than the level list.
    const size_t index = size_t(found - levels.begin());
    if (index < scores.size()) startStarCount_ = scores[index]->starCount;
}

// Also stores the final star count in endStarCount_, which HandleGameFinished reads afterwards. A
// session without a score counts as 0 stars; without a session or a reward the result is 0 and
// endStarCount_ keeps its value.
int AddCurrencyRewardAtEndOfGame::CurrentRewardValue() {
    const Ref<GameManager> session = GameManager::Instance();
    if (!session || !reward_) return 0;
    endStarCount_ = session->Score() ? session->Score()->StarCount() : 0;
    return RewardValue(*reward_, startStarCount_, endStarCount_, session->GetGameResult() == GameResult::Finished);
}

void AddCurrencyRewardAtEndOfGame::HandleGameFinished() {
    if (!reward_) return;
    // Must come before the star checks below, since this call brings endStarCount_ up to date.
    const int amount = CurrentRewardValue();
    StoreManager& store = StoreManager::Instance();
    if (amount > 0) store.SetCurrencyCount(AddMoney(store.CurrencyCount(), amount));
    // Shown when the level has fewer than three stars both before and after this run. A level that
    // already had three does not bring it up, even if this run did worse.
    if (notEarnedGoldYetObject && endStarCount_ <= 2 && startStarCount_ <= 2) notEarnedGoldYetObject->SetActive(true);
    // Switched both ways: without coins to double or a video to play, a button left visible
    // earlier is hidden.
    if (doubleRewardButton)
        doubleRewardButton->SetActive(
            amount >= 1 && VideoAdRequest::IsVideoAdAvailable(VideoAdRequest::VideoAdVariant::CURRENCY_REWARD_DOUBLE));
    // Raised for an amount of 0 as well, so that the label can tell a level that was already full
    // from a run that earned nothing.
    CurrencyRewardCalculated.Raise(amount, startStarCount_ > 2);
}

// The first payment was made at the finish, so this one adds the same amount again. It is worked
// out anew from the session, which must still hold the score and result of the finished run.
void AddCurrencyRewardAtEndOfGame::HandleDoubleReward(Button&) {
    if (doubleRewardButton) doubleRewardButton->SetActive(false);
    const int amount = CurrentRewardValue();
    if (amount <= 0) return;
    StoreManager& store = StoreManager::Instance();
    store.SetCurrencyCount(AddMoney(store.CurrencyCount(), amount));
    // The event carries both payments: 75 at the finish and 75 now are shown as 150. The flag is
    // false because an amount above 0 means that the level began with fewer than three stars.
    CurrencyRewardCalculated.Raise(AddMoney(amount, amount), false);
}

void ShowCurrencyRewardAtEndScreen::OnFirstFrame() {
    if (const Ref<AddCurrencyRewardAtEndOfGame> reward = AddCurrencyRewardAtEndOfGame::Instance()) {
        // The coins paid are shown too: a label left at "0" after a payment would tell the player that none came.
        reward->CurrencyRewardCalculated.Subscribe(this, [this](int amount, bool alreadyMax) {
            if (currencyLabel) currencyLabel->SetText(alreadyMax ? std::string("ALREADY MAX") : fmt::to_string(amount));
        });
    }
    if (const Ref<GameManager> session = GameManager::Instance()) {
        // The label goes back to 0 for a new game, and stays there at the finish of a level
        // without a reward, for which no event comes.
        session->GameStarted.Subscribe(this, [this] {
            if (currencyLabel) currencyLabel->SetText("0");
        });
    }
}

// The list is built on the first call, from the mode chosen at that moment, and then kept; callers
// get a reference to the stored list, not a copy.
const std::vector<VehicleType>& ShowCurrencyPopupAtEndScreen::VehicleTypesOrder() {
    static RunLocal<std::optional<std::vector<VehicleType>>> order;
    if (!*order)
        *order = GameConfigDataManager::Instance().config->VehicleTypesOrder(
            GameSettings::Instance().levelSettings.GetGameMode());
    return **order;
}

bool ShowCurrencyPopupAtEndScreen::TryGetNextVehicle(VehicleType current, VehicleType& next) {
    const std::vector<VehicleType>& order = VehicleTypesOrder();
    const auto found = std::ranges::find(order, current);
    // The test for a vehicle that was not found comes first, because stepping past end() is not
    // allowed. In an order of A, B, C, B gives C, while C gives false.
    if (found == order.end() || found + 1 == order.end()) {
        next = VehicleType(-1);
        return false;
    }
    next = *(found + 1);
    return true;
}

void ShowCurrencyPopupAtEndScreen::OnFirstFrame() {
    MenuManager::Instance().MenuOpen.Subscribe(this, &ShowCurrencyPopupAtEndScreen::HandleMenuOpen);
    MenuManager::Instance().MenuClose.Subscribe(this, &ShowCurrencyPopupAtEndScreen::HandleMenuClose);
    if (CongratulationsCurrencyPurchaseContinueButton)
        CongratulationsCurrencyPurchaseContinueButton->ButtonUp.Subscribe(
            this, &ShowCurrencyPopupAtEndScreen::HandleContinue);
    if (const Ref<GameManager> session = GameManager::Instance())
        session->GameStarted.Subscribe(this, [this] { alreadyShownBuyNextCarProposition = false; });
    endGameBuyNextVehiclePopupInterval.emplace(PrefNamesInt::EndGameBuyNextVehiclePopupSkippedCount,
                                               RemoteParamName::END_GAME_BUY_NEXT_VEHICLE_POPUP_INTERVAL, 1);
}

// The purchase events are static and shared with the other places that open those windows.
// Listening just while the end window is open keeps a purchase made elsewhere from opening the
// congratulations.
void ShowCurrencyPopupAtEndScreen::HandleMenuOpen(MenuWindow& window) {
    if (window.Name() != kEndGameMenu) return;
    CurrencyMenus::SpecificGarageVehicleBought->Subscribe(this, &ShowCurrencyPopupAtEndScreen::HandleVehicleBought);
    CurrencyMenus::NothingBought->Subscribe(this, &ShowCurrencyPopupAtEndScreen::HandleNothingBought);
}

void ShowCurrencyPopupAtEndScreen::HandleMenuClose(MenuWindow& window) {
    if (window.Name() != kEndGameMenu) return;
    // The handlers come off before CloseAll, so that events raised while the purchase windows
    // close do not reach this component.
    CurrencyMenus::SpecificGarageVehicleBought->Unsubscribe(this, &ShowCurrencyPopupAtEndScreen::HandleVehicleBought);
    CurrencyMenus::NothingBought->Unsubscribe(this, &ShowCurrencyPopupAtEndScreen::HandleNothingBought);
    CurrencyMenus::CloseAll();
}

// The picture and the vehicle of the garage command are set before the window opens, so that it
// appears with the right content. A picture is shown when its object name equals the vehicle's
// enum name, so renaming either one hides it.
void ShowCurrencyPopupAtEndScreen::HandleVehicleBought() {
    const VehicleType bought = CurrencyMenus::GetVehicleType();
    if (CongratulationsCurrencyPurchaseImagesParent)
        for (const Ref<Object>& picture : CongratulationsCurrencyPurchaseImagesParent->Children())
            picture->SetActive(picture->Name() == EnumName(bought));
    if (CongratulationsCurrencyPurchaseSetGarageVehicleType)
        CongratulationsCurrencyPurchaseSetGarageVehicleType->vehicleType = bought;
    if (CongratulationsCurrencyPurchase) MenuManager::Instance().OpenMenu(CongratulationsCurrencyPurchase);
}

// Takes the vehicle from loadedLevelSettings, not the one just bought: continuing selects the
// loaded level's vehicle in the garage.
void ShowCurrencyPopupAtEndScreen::HandleContinue(Button&) {
    GarageConfigDataManager::Instance().Config().SetCurrentVehicleType(
        GameSettings::Instance().loadedLevelSettings.GetVehicleType());
}

void OpenCurrencyEndScreenMenu::HandlePressed(Button&) {
    currentVehicle = GarageConfigDataManager::Instance().Config().CurrentVehicleType();
    VehicleType next = currentVehicle;
    // For the last vehicle nextVehicle is emptied, so the -1 from TryGetNextVehicle is not kept,
    // and CurrencyMenus goes on holding the vehicle it had.
    if (!ShowCurrencyPopupAtEndScreen::TryGetNextVehicle(currentVehicle, next)) return nextVehicle.reset();
    nextVehicle = next;
    CurrencyMenus::OpenEndScreen(next);
}

// Searches from the end, so gaps do not matter: with the vehicles at 0 and 3 owned, the answer is
// 3. A result of 0 can also mean that nothing is owned or that the order is empty.
int ShowCurrencyPopupAtEndScreen::LatestUnlockedVehicleIndex() {
    const std::vector<VehicleType>& order = VehicleTypesOrder();
    // The index is a signed int because the loop ends by going below 0, which an unsigned one
    // cannot do.
    for (int index = int(order.size()) - 1; index >= 0; --index) {
        const IAPItemID* item = IAPStoreData::Get().vehiclesToIAPsMap.Find(order[index]);
        if (item && StoreManager::Instance().ItemOrDependenciesPurchaseCheck(*item, false)) return index;
    }
    return 0;
}

REGISTER(AddCurrencyRewardAtEndOfGame, Component) { FIELDS(notEarnedGoldYetObject, doubleRewardButton); }
REGISTER(ShowCurrencyRewardAtEndScreen, Component) { FIELDS(currencyLabel); }
REGISTER(ShowCurrencyPopupAtEndScreen, Component) {
    FIELDS(CongratulationsCurrencyPurchase, CongratulationsCurrencyPurchaseImagesParent,
           CongratulationsCurrencyPurchaseSetGarageVehicleType, CongratulationsCurrencyPurchaseContinueButton);
}
// No fields are listed: a press sets currentVehicle and either sets or empties nextVehicle.
REGISTER(OpenCurrencyEndScreenMenu, ButtonCommand) {}

}  // namespace game
