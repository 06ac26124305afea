#include "game/sdk_agents/ad_manager.h"

#include "game/sdk_agents/remote_prefs_agent.h"
#include "tests/support/gui_test.h"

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

}  // namespace
}  // namespace game
