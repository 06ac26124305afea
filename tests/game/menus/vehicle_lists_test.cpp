/*
 * Opens the game's own window prefabs and checks what they show for a player's purchases, money
 * and current car. The fixture starts each test with the first car unlocked, spawns windows
 * through Window and changes ownership through Buy, which goes through the real store. The
 * expected lists therefore include that first car as owned. Several tests keep a window alive
 * across a purchase, to see whether it follows the change by itself or only on reopening.
 */
#include "game/menus/map/vehicle_lists.h"

#include "game/garage/config/garage_config.h"
#include "game/garage/store/store_manager.h"
#include "game/goals/statistics/statistics_manager.h"
#include "game/menus/commands/list_commands.h"
#include "game/menus/map/offer_popups.h"
#include "game/menus/map/player_stats.h"
#include "game/menus/map/top_hud.h"
#include "game/menus/stack/menu_manager.h"
#include "game/ui/widgets/counters.h"
#include "game/ui/widgets/label.h"
#include "game/vehicles/catalogue/vehicle_utils.h"
#include "tests/support/gui_test.h"

namespace game {
namespace {

class VehicleListsTest : public GuiTest {
public:
    /// A player who has chosen the first car.
    VehicleListsTest() { StoreManager::Instance().ForceUnlockIAP(std::string(EnumName(ItemOf(VehicleType::Car0)))); }

    // The lookup result is dereferenced unchecked, so the type has to be one that the store data
    // maps to an item.
    static IAPItemID ItemOf(VehicleType type) { return *IAPStoreData::Get().vehiclesToIAPsMap.Find(type); }

    /// One of the menu scene's windows, on its own.
    Object& Window(std::string_view name) {
        // Doubled braces are literal ones for fmt: "CarList" gives {"include":
        // "Prefabs/Windows/CarList"}.
        Object& window = Spawn(fmt::format(R"({{"include": "Prefabs/Windows/{}"}})", name));
        RunFrames(3);
        return window;
    }

    /// Buys a vehicle with what it is sold for, given the money.
    static void Buy(VehicleType type) {
        // Both balances are refilled on every call, so a row of purchases cannot run out of money.
        // Coins are tried before crystals, and an item sold for neither is unlocked directly. A
        // failed ASSERT here returns from Buy only; the calling test goes on.
        StoreManager& store = StoreManager::Instance();
        const IAPItemID item = ItemOf(type);
        store.SetCurrencyCount(1'000'000);
        store.SetCrystalsCount(1'000'000);
        if (StoreManager::CanPurchaseWithCurrency(item)) {
            ASSERT_TRUE(store.TryCurrencyPurchase(item));
        } else if (StoreManager::CanPurchaseWithCrystal(item)) {
            ASSERT_TRUE(store.TryCrystalPurchase(item));
        } else {
            store.ForceUnlockIAP(std::string(EnumName(item)));
        }
        ASSERT_TRUE(store.ItemPurchuaseCheck(item));
    }

    // Names the cards in panel order and looks only at each card's own active flag, so a hidden
    // parent does not empty the result.
    static std::vector<std::string> Shown(const CarDealerPanel& panel) {
        std::vector<std::string> names;
        for (const Ref<CarPanel>& card : panel.carPanels)
            if (card->Owner().IsActiveSelf()) names.emplace_back(EnumName(card->vehicleType));
        return names;
    }
};

TEST_F(VehicleListsTest, TheStatisticsRateTheFavouriteCarAsTheCatalogueDoesAndNeedTheirRecord) {
    // Before the statistics are loaded there is nothing to show.
    PlayerStatsUI& early = *Window("Statistics").GetInChildren<PlayerStatsUI>(Include::Inactive);
    // Show runs before StatisticsManager::Init here, so it has to log the missing manager and
    // leave the name label without the favourite car's name.
    early.Show();
    EXPECT_GE(CountLogged("Statistics manager is null"), 1);
    EXPECT_NE(early.vehicleNameLabel->Text(),
              VehicleUtils::GetVehicleAlias(StatisticsManager::Instance().Stats().GetFavouriteCar()));

    StatisticsManager::Instance().Init();
    // A second window is spawned after Init, so that nothing left over from the early one can
    // satisfy the checks.
    PlayerStatsUI& stats = *Window("Statistics").GetInChildren<PlayerStatsUI>(Include::Inactive);
    stats.Show();
    const VehicleType favourite = StatisticsManager::Instance().Stats().GetFavouriteCar();
    EXPECT_EQ(stats.ratingLabel->Text(), std::to_string(VehicleUtils::GetVehicleRating(favourite)));
    EXPECT_EQ(stats.vehicleNameLabel->Text(), VehicleUtils::GetVehicleAlias(favourite));
}

TEST_F(VehicleListsTest, TheDealerSellsWhatIsNotBoughtAndDropsATierThatIsSoldOut) {
    // Together with the fixture's Car0 this makes two owned cars, which leaves Car1, Car3, Car4
    // and Car5 for sale in the first tier.
    Buy(VehicleType::Car2);
    Object& window = Window("CarDealer");
    const auto dealer = window.Get<CarDealerUI>();
    ASSERT_EQ(dealer->carDealerPanels.size(), 4u);
    const CarDealerPanel& first = *dealer->carDealerPanels[0];
    EXPECT_FALSE(first.IsLocked);
    EXPECT_TRUE(dealer->carDealerPanels[1]->IsLocked);
    EXPECT_THAT(Shown(first), testing::ElementsAre("Car1", "Car3", "Car4", "Car5"));
    // The cards for sale take the first slots, in order.
    EXPECT_EQ(first.carPanels[1]->Owner().LocalPosition(), first.slots[1]->LocalPosition());
    // Index 1 is Car3 and not Car2, because bought cars no longer take up a leading place: Car1
    // has slot 0 and Car3 moves up to slot 1.
    EXPECT_EQ(first.carPanels[1]->vehicleType, VehicleType::Car3);
    EXPECT_EQ(dealer->slideList->elements.size(), 4u);

    // The window stays as it is during these purchases, so the panel has to update itself without
    // being opened again.
    Buy(VehicleType::Car3);
    EXPECT_THAT(Shown(first), testing::ElementsAre("Car1", "Car4", "Car5"));
    for (VehicleType type : {VehicleType::Car1, VehicleType::Car4, VehicleType::Car5}) Buy(type);
    EXPECT_TRUE(first.IsEmpty);
    EXPECT_FALSE(first.Owner().IsActiveSelf());
    // The sold-out tier leaves the slide list too, so four pages become three and page 0 is now
    // Tier2. A page index therefore equals the tier's place only while no earlier tier is sold
    // out.
    ASSERT_EQ(dealer->slideList->elements.size(), 3u);
    EXPECT_EQ(dealer->slideList->elements[0]->Owner().Name(), "Tier2");
}

TEST_F(VehicleListsTest, TheCarListOpensAtTheTierOfTheCurrentCarAndTheOwnedListPutsOwnedCarsFirst) {
    // Has to come before the window is spawned, since the list picks its opening page from the
    // current car. Car14 belongs to the page at index 2.
    GarageConfigDataManager::Instance().Config().SetCurrentVehicleType(VehicleType::Car14);
    const auto list = Window("CarList").Get<CarListUI>();
    // The page is waited for over several frames, as it need not be reached by the time Window
    // returns.
    ASSERT_TRUE(RunUntil([&] { return list->slideList->CurrentIndex() == 2; }));
    EXPECT_EQ(list->slideList->elements.size(), 4u);

    Buy(VehicleType::Car9);
    Object& window = Window("OwnedVehicles");
    const auto owned = window.Get<OwnedVehiclesUI>();
    // Held by reference on purpose: the later checks read the same vector after the window has
    // rebuilt its list.
    const std::vector<Ref<ListElement>>& entries = owned->slideList->elements;
    // Car0 comes from the fixture and Car9 from the purchase. A frame's number is that of its car.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]->Owner().Name(), "Frame0");
    EXPECT_EQ(entries[1]->Owner().Name(), "Frame9");

    // A car bought elsewhere joins the list the next time its window opens.
    Buy(VehicleType::Car4);
    MenuManager::Instance().OpenMenu("OwnedVehicles", false);
    RunFrames();
    ASSERT_EQ(entries.size(), 3u);
    // Car4 was bought after Car9 yet stands before it: the list follows the order of the vehicles,
    // not that of the purchases.
    EXPECT_EQ(entries[1]->Owner().Name(), "Frame4");
    EXPECT_EQ(entries[2]->Owner().Name(), "Frame9");
}

TEST_F(VehicleListsTest, TheTopBarCountsTheCoinsAndGoesHomeOrBackOutOfTheStore) {
    MenuManager& menus = MenuManager::Instance();
    Spawn(R"({"name": "Play", "include": "Prefabs/Gui/Window", "components": {"MenuWindow": {}}})");
    Object& store = Spawn(R"({"name": "Shop", "include": "Prefabs/Gui/Window", "components": {"MenuWindow": {}}})");
    Object& dealer = Window("CarDealer");
    const auto bar = dealer.GetInChildren<TopHUD>();
    // The bar knows the store by this name, so the bare window spawned above can play that part.
    bar->storeWindow = "Shop";
    StoreManager::Instance().SetCurrencyCount(1200);
    ASSERT_TRUE(RunUntil([&] { return bar->coinsDisplay->label->Text() == "1,200"; }));

    // The store is opened on top of the dealer. The first BackToMain only leaves the store and
    // uncovers the dealer; the second, with no store in front, goes to Play. Each step gets a
    // second to finish before the current menu is read.
    menus.OpenMenu("CarDealer", false);
    menus.OpenMenu("Shop", false);
    bar->BackToMain();
    RunSeconds(1);
    EXPECT_EQ(menus.CurrentMenu()->Name(), "CarDealer");
    bar->BackToMain();
    RunSeconds(1);
    EXPECT_EQ(menus.CurrentMenu()->Name(), "Play");
    (void)store;
}

TEST_F(VehicleListsTest, AnOfferLeadsToTheDealersPageOfItsTier) {
    // The dealer's window has to exist already, because the offer opens it through the menu
    // manager.
    Window("CarDealer");
    Object& popup = Spawn(R"({"include": "Prefabs/Windows/VehicleBuyOfferPopup"})");
    RunFrames(2);
    popup.Get<VehicleBuyOfferPopup>()->SetVehicleType(VehicleType::Car8);
    // The type is set before the release, since it decides the page: Car8 is a second-tier car, so
    // the dealer has to open at index 1. The release goes to the button that sits beside the
    // popup's open command.
    popup.Get<VehicleBuyOfferPopup>()->openMenuCommand->Owner().Get<Button>()->Release();
    RunSeconds(1);
    const auto dealer = MenuManager::Instance().GetMenu("CarDealer");
    ASSERT_TRUE(dealer);
    EXPECT_EQ(MenuManager::Instance().CurrentMenu(), dealer);
    EXPECT_EQ(dealer->Owner().Get<CarDealerUI>()->slideList->CurrentIndex(), 1);
}

}  // namespace
}  // namespace game
