#include "game/sdk_agents/ad_manager.h"

#include "game/foundation/settings/game_settings.h"
#include "game/garage/store/store_manager.h"
#include "game/sdk_agents/remote_prefs_agent.h"
#include "game/session/game_manager.h"
#include "platform/storage/stored_settings.h"
#include "sdk/facade/quorix.h"
#include "sdk/facade/switches.h"
#include "tests/support/gui_test.h"
#include "tests/support/phone_test.h"

namespace game {
namespace {

using AdManagerTest = GuiTest;

TEST_F(AdManagerTest, StartUpDatesTheRateOfferOnceAndKeepsAStoredDate) {
    RemotePrefsAgent::SetString("LastRateMeDate", "");
    AdManager::Init();
    const std::string first = RemotePrefsAgent::GetString("LastRateMeDate");
    EXPECT_FALSE(first.empty()) << "the first start is recorded";

    RemotePrefsAgent::SetString("LastRateMeDate", "2020-02-01 10:00:00");
    AdManager::Init();
    EXPECT_EQ(RemotePrefsAgent::GetString("LastRateMeDate"), "2020-02-01 10:00:00");
}

TEST_F(AdManagerTest, InterstitialVariantsAreAskedForByTheNamesAndNumbersTheAdServerKnows) {
    using V = AdManager::FullScreenVariant;
    const std::pair<V, std::string_view> cases[] = {{V::BACK_TO_MAINMENU, "BACK_TO_MAINMENU"},
                                                    {V::ON_PAUSE, "ON_PAUSE"}};
    for (const auto& [variant, name] : cases) EXPECT_EQ(EnumName(variant), name);
    EXPECT_EQ(static_cast<int>(V::BACK_TO_MAINMENU), 1);
    EXPECT_EQ(static_cast<int>(V::ON_PAUSE), 3);
}

// The gate is closed while a tournament level is played: whatever is bought then switches the return-from-background
// ad off, and it stays off after the level; only an ad-removing item sets the SDK's mark.
TEST_F(AdManagerTest, APurchaseDuringATournamentLevelSwitchesTheBackgroundAdOffForGood) {
    AdManager::Init();
    ASSERT_TRUE(sdk::Quorix::IsBackgroundAdActive());
    StoreManager& store = StoreManager::Instance();
    store.InAppPurchuaseSuccess.Raise("coins_pack_1");
    EXPECT_TRUE(sdk::Quorix::IsBackgroundAdActive()) << "the gate is open outside a tournament";

    GameSettings::Instance().levelSettings.SetGameplayType(GameplayType::AsyncMultiplayerTournament);
    Object& session = Object::Create("Session");
    session.Add<GameManager>([](GameManager& made) { made.SetEnabled(false); });
    RunFrames();
    ASSERT_FALSE(AdManager::ShowAdsCheck());
    store.InAppPurchuaseSuccess.Raise("coins_pack_1");
    EXPECT_FALSE(sdk::Quorix::IsBackgroundAdActive());
    EXPECT_FALSE(sdk::HasBoughtNoAds()) << "nothing that removes ads was bought";

    session.Destroy();
    GameSettings::Instance().levelSettings.SetGameplayType(GameplayType::SinglePlayer);
    RunFrames();
    EXPECT_TRUE(AdManager::ShowAdsCheck());
    EXPECT_FALSE(sdk::Quorix::IsBackgroundAdActive());
}

// The store tells what was paid for only once it has started, after the ad policy's start: an ad-removing item
// bought on another device then still takes the ads away.
using AdManagerOnPhoneTest = PhoneTest;

TEST_F(AdManagerOnPhoneTest, AnAdRemovingItemThatTheStoreReportsAfterTheStartTakesTheAdsAway) {
    StoredSettings::SetText("SimulatedStore.Owned", "iap_no_ads");
    AdManager::Init();
    ASSERT_TRUE(AdManager::ShowAdsCheck()) << "not known before the store has started";
    StoreManager::Instance().InitInApps();
    ASSERT_TRUE(RunUntil([] { return StoreManager::Instance().IsInitialized(); }, 10));
    EXPECT_FALSE(AdManager::ShowAdsCheck());
    EXPECT_FALSE(sdk::Quorix::IsBackgroundAdActive());
    EXPECT_TRUE(sdk::HasBoughtNoAds());
}

}  // namespace
}  // namespace game
