/*
 * Covers two draws of the house ads: a picture by the chances of an app's creatives, and the next
 * video app by a sequence of keywords. The keyword sequence is a static of the mechanism and is
 * shared by the logics that draw from it, so its position carries over between them and the test
 * that sets it clears it at the end.
 */
#include "sdk/crosspromo/qx_cross_promo_application.h"
#include "sdk/crosspromo/qx_cross_promo_mechanism.h"
#include "tests/support/engine_test.h"

namespace sdk {
namespace {

using AppChoice = EngineTest;

// No set at all lets an app answer to whichever keyword is due, while an empty set matches none:
// "silent" below is not chosen once in four draws.
ApplicationPtr VideoApp(std::string appId, std::optional<std::set<std::string, std::less<>>> keywords) {
    auto app = std::make_shared<QXCrossPromoApplication>();
    app->appId = std::move(appId);
    app->videoAds = std::vector<QXCrossPromoVideoData>{{.chance = 1, .videoURL = "http://cp.invalid/v.mp4"}};
    app->keywords = std::move(keywords);
    return app;
}

TEST_F(AppChoice, ChancesShortOfTheWholeFallBackToTheFirstPicture) {
    QXCrossPromoApplication app;
    for (const float chance : {0.2f, 0.3f}) {
        app.creatives.push_back(std::make_shared<QXCrossPromoCreative>(&app, chance, fmt::format("{}", chance),
                                                                       QXCrossPromoCreativeType::rect));
    }
    std::map<std::string, int> counts;
    constexpr int kPicks = 2000;
    for (int i = 0; i < kPicks; ++i) ++counts[app.GetCreative()->Link];
    // The first is picked up to 0.2 and again past 0.5: seven times in ten.
    EXPECT_NEAR(counts["0.2"], kPicks * 0.7, kPicks * 0.05);
    EXPECT_NEAR(counts["0.3"], kPicks * 0.3, kPicks * 0.05);
}

TEST_F(AppChoice, KeywordsTakeTurnsAndAnAppWithoutASetTakesAnyOfThem) {
    *QXCrossPromoMechanism::VideoKeywordsSequence =
        std::make_shared<AdSequenceReader>("racing;puzzle", "keywords", QXSequenceType::video);
    QXCrossPromoStandardLogic logic;
    logic.AddApplication(VideoApp("racer", std::set<std::string, std::less<>>{"racing"}));
    logic.AddApplication(VideoApp("thinker", std::set<std::string, std::less<>>{"puzzle"}));
    logic.AddApplication(VideoApp("silent", std::set<std::string, std::less<>>{}));
    std::vector<std::string> chosen;
    for (int i = 0; i < 4; ++i) chosen.push_back(logic.GetNextAppWithVideoAd()->appId);
    EXPECT_THAT(chosen, testing::ElementsAre("racer", "thinker", "racer", "thinker"));
    EXPECT_EQ(logic.GetNextApp(), nullptr) << "no interstitial pictures";

    // The four draws above went twice through the two keywords, so the shared sequence stands at
    // "racing" again when this second logic takes its first app.
    QXCrossPromoStandardLogic open;
    open.AddApplication(VideoApp("any", std::nullopt));
    for (int i = 0; i < 2; ++i) {
        const ApplicationPtr app = open.GetNextAppWithVideoAd();
        ASSERT_TRUE(app);
        EXPECT_EQ(app->lastKeyword->Name(), i == 0 ? "racing" : "puzzle");
    }
    *QXCrossPromoMechanism::VideoKeywordsSequence = nullptr;
}

}  // namespace
}  // namespace sdk
