#include "game/foundation/settings/game_settings.h"
#include "game/garage/cards/car_panel.h"
#include "game/garage/config/garage_config.h"
#include "game/garage/economy/currency_menus.h"
#include "game/garage/economy/end_screen_offers.h"
#include "game/garage/economy/level_unlocks.h"
#include "game/garage/store/store_commands.h"
#include "game/garage/store/store_manager.h"
#include "game/goals/scores/level_score_data_manager.h"
#include "game/menus/stack/menu_manager.h"
#include "game/sdk_agents/remote_prefs_agent.h"
#include "game/sdk_agents/video_ad_request.h"
#include "game/session/config/game_config_data_manager.h"
#include "game/ui/controls/button.h"
#include "game/vehicles/catalogue/vehicle_utils.h"
#include "platform/physics/collider.h"
#include "platform/render/renderer.h"
#include "platform/services/device.h"
#include "sdk/foundation/qx_native_utils.h"
#include "sdk/foundation/qx_popup.h"
#include "tests/support/phone_test.h"

namespace game {
namespace {

using enum IAPItemID;

/// The store on the simulated phone, with the relay of native pop-ups that the SDK would make, and a log of its
/// results.
class StoreTest : public PhoneTest {
public:
    StoreTest() { Start(); }

    void Start(bool online = true) {
        if (!online) Device::Facts().reachability = Reachability::NotReachable;
        Spawn(R"({"components": {"QXPopupManager": {}}})");
        StoreManager& store = Store();
        store.InAppPurchuaseSuccess.Subscribe(this, [this](const std::string& item) { results.push_back("+" + item); });
        store.InAppPurchuaseFail.Subscribe(this, [this](const std::string& item) { results.push_back("-" + item); });
        store.InitInApps();
        RunSeconds(1);
        results.clear();
    }

    void RelaunchStore(bool online = true) {
        Relaunch();
        Start(online);
    }

    static StoreManager& Store() { return StoreManager::Instance(); }
    static bool Press(std::string_view button) { return ThePhone().Press(button); }

    std::vector<std::string> results;
};

// The car that a new player drives is the one chosen in the first-run lessons; the store gives none by itself.
TEST_F(StoreTest, ANewPlayerOwnsNothing) {
    EXPECT_FALSE(Store().ItemPurchuaseCheck(iap_unlock_car_0));
    EXPECT_FALSE(Store().ItemPurchuaseCheck(iap_unlock_car_1));
    EXPECT_EQ(Store().CurrencyCount(), 0);
    EXPECT_FALSE(Store().ItemPurchuaseCheck(iap_currency_pack_500));  // A pack is never owned.
    EXPECT_FALSE(VehicleUtils::IsVehicleBought(VehicleType::Car0));
    EXPECT_FALSE(VehicleUtils::IsVehicleBought(VehicleType::Car1));
    EXPECT_FALSE(VehicleUtils::IsVehicleBought(kNoVehicleType));
}

TEST_F(StoreTest, CoinsAndCrystalsBuyWhatTheyPriceAndNoMore) {
    Store().SetCurrencyCount(8700);
    EXPECT_FALSE(Store().TryCurrencyPurchase(iap_unlock_car_4));  // Sold for crystals only.
    EXPECT_TRUE(Store().TryCurrencyPurchase(iap_unlock_car_1));
    EXPECT_EQ(Store().CurrencyCount(), 0);
    EXPECT_TRUE(VehicleUtils::IsVehicleBought(VehicleType::Car1));
    EXPECT_FALSE(Store().TryCurrencyPurchase(iap_unlock_car_2));
    EXPECT_EQ(Store().CurrencyCount(), 0);
    EXPECT_TRUE(Store().TryCurrencyPurchase(iap_unlock_palette_base));  // Free at any balance.

    // The balance is checked, not ownership: a car bought again is paid for again.
    Store().SetCurrencyCount(9000);
    int historyAtPayment = -1;
    Store().CurrencyCountChanged.Subscribe(this, [&](int) {
        historyAtPayment = Store().StoreData().GetItemPurchaseHistory("iap_unlock_car_1").purchaseCount;
    });
    EXPECT_TRUE(Store().TryCurrencyPurchase(iap_unlock_car_1));
    EXPECT_EQ(Store().CurrencyCount(), 300);
    EXPECT_EQ(historyAtPayment, 1);  // Paid first; recorded by the success that follows.
    EXPECT_EQ(Store().StoreData().GetItemPurchaseHistory("iap_unlock_car_1").purchaseCount, 2);
    Store().CurrencyCountChanged.UnsubscribeAll(this);
    EXPECT_THAT(results, testing::ElementsAre("+iap_unlock_car_1", "+iap_unlock_palette_base", "+iap_unlock_car_1"));

    Store().SetCrystalsCount(149);
    EXPECT_FALSE(Store().TryCrystalPurchase(iap_unlock_car_4));
    Store().EarnCrystals(1);
    EXPECT_TRUE(Store().TryCrystalPurchase(iap_unlock_car_4));
    EXPECT_EQ(Store().CrystalsCount(), 0);

    RelaunchStore();
    EXPECT_EQ(Store().CurrencyCount(), 300);
    EXPECT_TRUE(Store().ItemPurchuaseCheck(iap_unlock_car_1));
    EXPECT_TRUE(Store().ItemPurchuaseCheck(iap_unlock_car_4));
}

TEST_F(StoreTest, ThePackOfferedMakesUpWhatTheBalanceLacks) {
    EXPECT_EQ(Store().GetLowestCurrencyPackAllowingToBuyItem(iap_unlock_car_0), iap_currency_pack_1k);
    Store().SetCurrencyCount(9900);
    EXPECT_EQ(Store().GetLowestCurrencyPackAllowingToBuyItem(iap_unlock_car_0), iap_currency_pack_500);
    EXPECT_EQ(Store().GetLowestCrystalPackAllowingToBuyItem(iap_unlock_car_22), iap_currency_coins_pack_1k);
    EXPECT_EQ(Store().GetLowestCrystalPackAllowingToBuyItem(iap_unlock_palette_random), iap_currency_coins_pack_225);
}

TEST_F(StoreTest, GameItemsAreSavedAtEachChange) {
    Store().SetCurrencyCount(3);
    EXPECT_TRUE(Store().TryCurrencyPurchase(GameItemID::continue_level, 2));
    EXPECT_FALSE(Store().TryCurrencyPurchase(GameItemID::continue_level, 2));
    Store().AddGameItems(GameItemID::continue_level, 3);
    Store().UseGameItem(GameItemID::continue_level);
    RelaunchStore();
    EXPECT_EQ(Store().GetGameItemCount(GameItemID::continue_level), 4);
    EXPECT_EQ(Store().CurrencyCount(), 1);
}

// The coins of a pack are credited and saved when the platform store reports the purchase, before its pop-up is
// answered: a run that ends there keeps them. The success is announced once the pop-up is answered.
TEST_F(StoreTest, APaidPackIsKeptEvenWhenTheRunEndsAtThePopUp) {
    Store().TryPurchuase(iap_currency_pack_500);
    EXPECT_TRUE(Store().IsPurchasing());
    ASSERT_TRUE(RunUntil([] { return ThePhone().Front() != nullptr; }));
    EXPECT_THAT(ThePhone().Front()->text, testing::HasSubstr("no money is charged"));
    ASSERT_TRUE(Press("Buy"));
    ASSERT_TRUE(RunUntil([] { return StoreManager::Instance().CurrencyCount() == 5000; }));
    EXPECT_TRUE(results.empty());
    ASSERT_TRUE(Press("OK"));
    RunFrames(3);
    EXPECT_THAT(results, testing::ElementsAre("+iap_currency_pack_500"));
    EXPECT_FALSE(Store().IsPurchasing());

    Store().TryPurchuase(iap_currency_coins_pack_100);
    ASSERT_TRUE(RunUntil([] { return ThePhone().Front() != nullptr; }));
    ASSERT_TRUE(Press("Buy"));
    ASSERT_TRUE(RunUntil([] { return StoreManager::Instance().CrystalsCount() == 100; }));
    RelaunchStore();  // The pop-up was never answered.
    EXPECT_EQ(Store().CurrencyCount(), 5000);
    EXPECT_EQ(Store().CrystalsCount(), 100);
    EXPECT_FALSE(Store().IsPurchasing());
}

// The unlock window sells every mission; to a player who owns them already (bought before a reinstall, say) it opens
// them instead, for nothing more.
TEST_F(StoreTest, TheUnlockWindowSellsEveryMissionAndOpensThemForItsOwner) {
    Spawn(R"({"include": "Prefabs/Windows/UnlockLevel", "name": "UnlockLevel"})");
    RunFrames(2);
    const auto part = [](std::string_view name) -> Object& {
        return *Find::Named(fmt::format("UnlockLevel/Frame/Top/{}", name), Include::Inactive);
    };
    EXPECT_TRUE(part("All").IsActive());
    EXPECT_FALSE(part("Owned").IsActive());

    Store().TryPurchuase(iap_level_all);
    ASSERT_TRUE(RunUntil([] { return ThePhone().Front() != nullptr; }));
    ASSERT_TRUE(Press("Buy"));
    ASSERT_TRUE(
        RunUntil([] { return ThePhone().Front() && ThePhone().Front()->title != "Confirm Your In-App Purchase"; }));
    ASSERT_TRUE(Press("OK"));
    RunFrames(3);
    ASSERT_THAT(results, testing::ElementsAre("+iap_level_all"));
    EXPECT_FALSE(part("All").IsActive());
    EXPECT_TRUE(part("Owned").IsActive());

    const ScoreList scores =
        LevelScoreDataManager::Instance().LoadModeScores(GameMode::Sandbox, GameDifficulty::Normal, VehicleType::Car0);
    ASSERT_GE(scores.size(), 3u);
    scores[2]->levelState = LevelState::Locked;
    const int coins = Store().CurrencyCount(), crystals = Store().CrystalsCount();
    part("Owned").Get<Button>()->Release();
    RunFrames(2);
    EXPECT_NE(scores[2]->levelState, LevelState::Locked);
    EXPECT_THAT(results, testing::ElementsAre("+iap_level_all")) << "nothing bought again";
    EXPECT_EQ(Store().CurrencyCount(), coins);
    EXPECT_EQ(Store().CrystalsCount(), crystals);
}

// Either button of the unlock window waits for the next purchase result, whatever the item: after a cancelled video,
// the next thing bought still opens the mission; a failure only stops the waiting.
TEST_F(StoreTest, TheUnlockWindowOpensItsMissionAtTheNextPurchaseAfterItsVideo) {
    Spawn(R"({"include": "Prefabs/Windows/UnlockLevel", "name": "UnlockLevel"})");
    RunFrames(2);
    const LevelSettings& chosen = GameSettings::Instance().levelSettings;
    const ScoreList scores = LevelScoreDataManager::Instance().LoadModeScores(
        chosen.GetGameMode(), chosen.GetGameDifficulty(), chosen.GetVehicleType());
    ASSERT_GE(scores.size(), 3u);
    scores[2]->levelState = LevelState::Locked;
    UnlockLevel::Instance()->OpenMenu(3);
    RunSeconds(0.5);

    Find::Named("UnlockLevel/Frame/Top/Video")->Get<Button>()->Release();
    VideoAdRequest::VideoAdCycleCanceled->Raise(VideoAdRequest::VideoAdVariant::UNLOCK_LEVEL);
    RunFrames(4);
    EXPECT_EQ(scores[2]->levelState, LevelState::Locked);

    Store().ForceUnlockIAP(EnumName(iap_unlock_car_2));
    RunFrames(4);
    EXPECT_NE(scores[2]->levelState, LevelState::Locked);

    scores[2]->levelState = LevelState::Locked;
    Store().ForceUnlockIAP(EnumName(iap_unlock_car_3));
    RunFrames(4);
    EXPECT_EQ(scores[2]->levelState, LevelState::Locked) << "the first result detached the handlers";
}

TEST_F(StoreTest, EveryWayAPurchaseFailsEndsItAndSaysSo) {
    // Declined on the platform store's dialog: the fail pop-up, then the failure.
    Store().TryPurchuase(iap_currency_pack_1k);
    ASSERT_TRUE(RunUntil([] { return ThePhone().Front() != nullptr; }));
    ASSERT_TRUE(Press("Decline payment"));
    ASSERT_TRUE(RunUntil([] { return ThePhone().Front() && ThePhone().Front()->title == "Purchase Failed"; }));
    EXPECT_FALSE(Store().IsPurchasing());
    ASSERT_TRUE(Press("OK"));
    RunFrames(3);
    EXPECT_THAT(results, testing::ElementsAre("-iap_currency_pack_1k"));

    // Cancelled, or backed out of: the platform store reports a failure like any other, with the same pop-up.
    for (const std::string_view button : {"Cancel", ""}) {
        results.clear();
        Store().TryPurchuase(iap_currency_pack_1k);
        ASSERT_TRUE(RunUntil([] { return ThePhone().Front() != nullptr; }));
        if (button.empty()) {
            ThePhone().Dismiss();
        } else {
            ASSERT_TRUE(Press(button));
        }
        ASSERT_TRUE(RunUntil([] { return ThePhone().Front() && ThePhone().Front()->title == "Purchase Failed"; }));
        EXPECT_FALSE(Store().IsPurchasing());
        EXPECT_TRUE(results.empty());
        ASSERT_TRUE(Press("OK"));
        RunFrames(3);
        EXPECT_THAT(results, testing::ElementsAre("-iap_currency_pack_1k"));
    }
    EXPECT_EQ(Store().CurrencyCount(), 0);

    // A purchase for coins that cannot be paid is a failure report too: it shows the fail pop-up of a purchase for
    // money only when one is pending, and is otherwise silent.
    results.clear();
    EXPECT_FALSE(Store().TryCurrencyPurchase(iap_unlock_car_0));
    RunFrames(3);
    EXPECT_EQ(ThePhone().Front(), nullptr);
    EXPECT_TRUE(results.empty());

    // Without a fail pop-up, the result still ends the purchase.
    results.clear();
    Store().TryPurchuase(EnumName(iap_currency_pack_1k), {}, {}, {}, false);
    ASSERT_TRUE(RunUntil([] { return ThePhone().Front() != nullptr; }));
    ASSERT_TRUE(Press("Cancel"));
    ASSERT_TRUE(RunUntil([this] { return !results.empty(); }));
    EXPECT_THAT(results, testing::ElementsAre("-iap_currency_pack_1k"));
    EXPECT_FALSE(Store().IsPurchasing());
}

// The platform store's dialog names the product and its price as a store lists them, never by the app's name for it.
TEST_F(StoreTest, ThePurchaseDialogNamesTheProductAndItsPrice) {
    const std::tuple<IAPItemID, std::string_view, std::string_view> cases[] = {
        {iap_currency_pack_500, "5,000 coins", "$0.99"},       {iap_currency_coins_pack_225, "250 crystals", "$1.99"},
        {iap_unlimited_chances, "Unlimited chances", "$2.99"}, {iap_unlock_car_5, "The Finch GT (a car)", "$0.99"},
        {iap_unlock_car_23, "The Halcyra (a car)", "$4.99"},   {iap_unlock_palette_random, "Wild paints", "$0.99"},
    };
    for (const auto& [item, title, price] : cases) {
        Store().TryPurchuase(item);
        ASSERT_TRUE(RunUntil([] { return ThePhone().Front() != nullptr; })) << EnumName(item);
        EXPECT_EQ(ThePhone().Front()->title, title);
        EXPECT_THAT(ThePhone().Front()->text, testing::HasSubstr(std::string(price)));
        EXPECT_THAT(ThePhone().Front()->text, testing::HasSubstr("simulated"));
        EXPECT_THAT(ThePhone().Front()->title + ThePhone().Front()->text, testing::Not(testing::HasSubstr("iap_")));
        ASSERT_TRUE(Press("Cancel"));
        ASSERT_TRUE(RunUntil([] { return !StoreManager::Instance().IsPurchasing(); }));
    }
}

// The once-a-version unlock is marked done before the store is asked, even by a start that fails.
TEST_F(StoreTest, AStoreThatCannotStartSaysSoAndAnnouncesNoResult) {
    const std::string onceKey = "AllLevelUnlockedThisVersion" + sdk::QXNativeUtils::GetAppVersionString();
    RemotePrefsAgent::SetInt(onceKey, 0);
    RelaunchStore(false);
    EXPECT_FALSE(Store().IsInitialized());
    EXPECT_EQ(RemotePrefsAgent::GetInt(onceKey), 1);
    Store().TryPurchuase(iap_currency_pack_500);
    ASSERT_TRUE(RunUntil([] { return ThePhone().Front() && ThePhone().Front()->title == "Store not ready"; }));
    EXPECT_FALSE(Store().IsPurchasing());
    ASSERT_TRUE(Press("OK"));
    RunFrames(3);
    EXPECT_THAT(results, testing::IsEmpty());
}

// A vehicle bought for coins that completes the garage brings the all-cars item, before the vehicle's own success;
// one granted while a purchase runs does not.
TEST_F(StoreTest, TheLastVehicleBoughtForCoinsBringsTheAllCarsItem) {
    for (const bool forCoins : {true, false}) {
        StoreDataManager::SaveStoreData({});
        RelaunchStore();
        for (int slot = 1; slot < 24; ++slot) Store().ForceUnlockIAP(EnumName(IAPItemID(int(iap_unlock_car_0) + slot)));
        EXPECT_FALSE(Store().ItemPurchuaseCheck(iap_unlock_all_cars));
        results.clear();
        if (forCoins) {
            Store().SetCurrencyCount(Store().GetItemCurrencyCost(iap_unlock_car_0));
            ASSERT_TRUE(Store().TryCurrencyPurchase(iap_unlock_car_0));
            EXPECT_THAT(results, testing::ElementsAre("+iap_unlock_all_cars", "+iap_unlock_car_0"));
            EXPECT_EQ(Store().CurrencyCount(), 0);
        } else {
            Store().ForceUnlockIAP(EnumName(iap_unlock_car_0));
            EXPECT_THAT(results, testing::ElementsAre("+iap_unlock_car_0"));
        }
        EXPECT_EQ(Store().ItemPurchuaseCheck(iap_unlock_all_cars), forCoins);
        EXPECT_FALSE(Store().IsPurchasing());
    }
}

TEST_F(StoreTest, ARestoreBringsBackWhatWasPaidForAndFreesTheScreen) {
    Store().TryPurchuase(iap_unlock_car_5);
    ASSERT_TRUE(RunUntil([] { return ThePhone().Front() != nullptr; }));
    ASSERT_TRUE(Press("Buy"));
    ASSERT_TRUE(RunUntil([] { return ThePhone().Front() && ThePhone().Front()->title == "Purchase Successful"; }));
    ASSERT_TRUE(Press("OK"));
    RunFrames(3);

    StoreDataManager::SaveStoreData({});  // As on a new device.
    RelaunchStore();
    Store().ForceUnlockIAP(EnumName(iap_unlock_car_0));
    EXPECT_FALSE(Store().StoreData().IsInappUnlocked("iap_unlock_car_5"));
    bool restored = false;
    Store().RestoreSuccess.Subscribe(this, [&] { restored = true; });
    Store().Restore();
    ASSERT_TRUE(RunUntil([&] { return restored; }));
    EXPECT_TRUE(Store().StoreData().IsInappUnlocked("iap_unlock_car_5"));
    EXPECT_EQ(ThePhone().Front(), nullptr);
}

TEST_F(StoreTest, ACardsBuyButtonBuysItsOwnCarForMoneyAndThenMakesItTheCurrentOne) {
    Object& object = Spawn(R"({"components": {"VehicleBuyButton": {"vehicleType": "Car5", "isRealMoneyIAP": true}},
        "children": [{"components": {"BoxCollider": {}, "ObserverCollider": {}}}]})");
    VehicleBuyButton& button = *object.Get<VehicleBuyButton>();
    RunFrames();
    EXPECT_TRUE(object.IsActive());
    EXPECT_EQ(button.iapString, "iap_unlock_car_5");

    // Another car bought for coins leaves this one for sale.
    Store().SetCurrencyCount(8700);
    ASSERT_TRUE(Store().TryCurrencyPurchase(iap_unlock_car_1));
    EXPECT_TRUE(object.IsActive());
    EXPECT_FALSE(button.isBought);

    button.TryBuyVehicle();
    ASSERT_TRUE(RunUntil([] { return ThePhone().Front() != nullptr; }));
    ASSERT_TRUE(Press("Buy"));
    ASSERT_TRUE(RunUntil([] { return ThePhone().Front() != nullptr; }));
    ASSERT_TRUE(Press("OK"));
    ASSERT_TRUE(RunUntil([&] { return button.isBought; }));
    EXPECT_FALSE(object.IsActive());
    EXPECT_EQ(GarageConfigDataManager::Instance().Config().CurrentVehicleType(), VehicleType::Car5);

    // A card made for an owned car has no button to show.
    Object& again = Spawn(R"({"components": {"VehicleBuyButton": {"vehicleType": "Car5"}},
        "children": [{"components": {"BoxCollider": {}, "ObserverCollider": {}}}]})");
    RunFrames();
    EXPECT_FALSE(again.IsActive());
}

// Each purchase window follows the store only while it is open, and a window that closes drops only its own handlers:
// a short coins window closed while the crystals window stays open no longer reports the car as come with a pack.
TEST_F(StoreTest, APurchaseWindowThatClosesStopsFollowingTheStoreWhileAnotherStaysOpen) {
    Scenes::Load("common");
    Spawn(R"({"include": "Prefabs/Windows/CurrencyMenus"})");
    RunFrames(3);
    int specific = 0, pack = 0;
    CurrencyMenus::SpecificGarageVehicleBought->Subscribe(this, [&] { ++specific; });
    CurrencyMenus::CurrencyPackContainingSpecificGarageVehicleBought->Subscribe(this, [&] { ++pack; });
    MenuManager& menus = MenuManager::Instance();
    const auto state = [&](std::string_view name) { return menus.GetMenu(name)->CurrentMenuState(); };

    Store().SetCrystalsCount(150);
    CurrencyMenus::OpenCommon(VehicleType::Car4);
    CurrencyMenus::OpenCommon(VehicleType::Car1);
    RunSeconds(1);
    ASSERT_EQ(state(CurrencyMenus::CrystalEnoughCurrencyMenuName), MenuState::Open);
    ASSERT_EQ(state(CurrencyMenus::CommonNotEnoughCurrencyMenuName), MenuState::Open);
    EXPECT_EQ(CurrencyMenus::GetVehicleType(), VehicleType::Car1);
    menus.CloseMenu(CurrencyMenus::CommonNotEnoughCurrencyMenuName);
    RunSeconds(1);

    Store().ForceUnlockIAP(EnumName(iap_unlock_car_1));
    RunSeconds(1);
    EXPECT_EQ(specific, 1);
    EXPECT_EQ(pack, 0);
    EXPECT_EQ(state(CurrencyMenus::CrystalEnoughCurrencyMenuName), MenuState::Closed);
}

// The congratulations follow the window named "EndGameMenu" only; the end screen's button command only chooses the car
// that the purchase windows will offer, and opens none of them.
TEST_F(StoreTest, ACarBoughtWhileTheEndGameMenuIsOpenIsCongratulatedAndTheNextCarIsOnlyChosen) {
    const auto mode = std::make_shared<GameModeConfig>();
    for (const auto& [name, vehicle] : {std::pair{"level02", VehicleType::Car3}, {"level01", VehicleType::Car5}}) {
        auto level = std::make_shared<ModeLevelConfig>();
        level->vehicleType = vehicle;
        mode->levelsConfig.Set(name, level);
    }
    GameConfigDataManager::Instance().config->modeConfigs.Set(GameMode::Sandbox, mode);
    GameSettings::Instance().levelSettings.SetGameMode(GameMode::Sandbox);
    Scenes::Load("common");
    Spawn(R"({"include": "Prefabs/Windows/CurrencyMenus"})");
    Spawn(R"({"name": "EndGameMenu", "include": "Prefabs/Gui/Popup"})");
    Spawn(R"({"name": "EndScreen", "include": "Prefabs/Gui/Popup"})");
    Spawn(R"({"components": {"ShowCurrencyPopupAtEndScreen": {"CongratulationsCurrencyPurchase": "Congratulations"}},
        "children": [{"name": "Congratulations", "include": "Prefabs/Gui/Popup"}]})");
    Object& next = Spawn(R"({"include": "Prefabs/Gui/Button", "components": {"OpenCurrencyEndScreenMenu": {}}})");
    RunFrames(3);
    MenuManager& menus = MenuManager::Instance();
    const auto open = [&](std::string_view name) { return menus.GetMenu(name)->IsOpenOrOpening(); };
    const auto buy = [&](VehicleType vehicle) {
        Store().SetCurrencyCount(100'000);
        CurrencyMenus::OpenCommon(vehicle);
        RunSeconds(1);
        ASSERT_TRUE(open(CurrencyMenus::CommonEnoughCurrencyMenuName));
        ASSERT_TRUE(Store().TryCurrencyPurchase(*IAPStoreData::Get().vehiclesToIAPsMap.Find(vehicle)));
        RunSeconds(1);
    };

    menus.OpenMenu("EndScreen");
    RunSeconds(1);
    buy(VehicleType::Car1);
    EXPECT_FALSE(open("Congratulations"));
    menus.CloseMenu("EndScreen");
    menus.OpenMenu("EndGameMenu");
    RunSeconds(1);
    buy(VehicleType::Car2);
    EXPECT_TRUE(open("Congratulations"));
    menus.CloseMenu("Congratulations");
    menus.CloseMenu("EndGameMenu");
    RunSeconds(1);

    const std::vector<VehicleType>& order = ShowCurrencyPopupAtEndScreen::VehicleTypesOrder();
    ASSERT_THAT(order, testing::ElementsAre(VehicleType::Car5, VehicleType::Car3));
    GarageConfigDataManager::Instance().Config().SetCurrentVehicleType(order[0]);
    next.Get<Button>()->Release();
    RunSeconds(1);
    EXPECT_EQ(CurrencyMenus::GetVehicleType(), order[1]);
    for (const char* window :
         {CurrencyMenus::CommonEnoughCurrencyMenuName, CurrencyMenus::CommonNotEnoughCurrencyMenuName,
          CurrencyMenus::CrystalEnoughCurrencyMenuName, CurrencyMenus::CrystalNotEnoughCurrencyMenuName})
        EXPECT_FALSE(open(window)) << window;

    VehicleType after = order[0];
    EXPECT_FALSE(ShowCurrencyPopupAtEndScreen::TryGetNextVehicle(order.back(), after));
    EXPECT_EQ(int(after), -1);
}

// A shop button for owners is greyed and untouchable until its item is bought; then it takes touches again, but
// keeps the disabled material.
TEST_F(StoreTest, AShopButtonIsGreyedByOwnershipAndStaysGrey) {
    Object& parent = Spawn(R"({"children": [{"name": "Shop", "active": false, "components": {
        "BoxCollider": {}, "MeshRenderer": {"mesh": "Builtin/Cube"},
        "ShopButtonStateChangeWithIAP": {"itemID": "iap_unlock_car_1", "stateWithIAP": true, "renderers": []}}}]})");
    Object& shop = *parent.Children().front();
    const auto grey = std::make_shared<Material>("Sprite/Clipped");
    shop.Get<ShopButtonStateChangeWithIAP>()->materialDisabled = grey;
    const std::shared_ptr<Material> own = shop.Get<MeshRenderer>()->SharedMaterial();
    ASSERT_NE(own, grey);
    shop.SetActive(true);
    EXPECT_FALSE(shop.Get<Collider>()->IsEnabled());
    EXPECT_EQ(shop.Get<MeshRenderer>()->SharedMaterial(), grey);

    Store().SetCurrencyCount(8700);
    ASSERT_TRUE(Store().TryCurrencyPurchase(iap_unlock_car_1));
    EXPECT_TRUE(shop.Get<Collider>()->IsEnabled());
    EXPECT_EQ(shop.Get<MeshRenderer>()->SharedMaterial(), grey);
}

}  // namespace
}  // namespace game
