/*
 * Exercises the house ads from the parsed campaign entry, through the picture cache and the icon
 * places, up to the providers, the overlay display and the window that lists more games. Plain
 * EngineTest cases work on JSON built in memory; the PictureCache, HouseAds and MoreGamesWindow
 * fixtures add a development server whose replies can be spoiled by path. Downloads, tweens and
 * delayed events get their time from RunFrames, RunSeconds and RunUntil, so a check placed before
 * such a call sees what happened inside the call under test. Much of the state is reached through
 * statics, which is why fixtures and some loops relaunch.
 */
#include <random>

#include "platform/core/files.h"
#include "platform/input/input_feed.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/texture.h"
#include "platform/services/device.h"
#include "platform/sprites/sprite.h"
#include "platform/sprites/sprite_plane.h"
#include "platform/storage/stored_settings.h"
#include "sdk/ads/qx_ad_tracker.h"
#include "sdk/ads/yarvo_more_games_provider.h"
#include "sdk/crosspromo/app_banner.h"
#include "sdk/crosspromo/cross_promo_ads_binding.h"
#include "sdk/crosspromo/qx_camera_controler.h"
#include "sdk/crosspromo/qx_cross_promo_mechanism.h"
#include "sdk/crosspromo/qx_cross_promo_object.h"
#include "sdk/crosspromo/qx_cross_promo_provider.h"
#include "sdk/crosspromo/qx_interactive_icons_manager.h"
#include "sdk/crosspromo/qx_ios_application_info.h"
#include "sdk/crosspromo/qx_new_resource_manager.h"
#include "sdk/facade/platform_quorix.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/foundation/qx_utils.h"
#include "sdk/foundation/remote_config.h"
#include "sdk/foundation/xml_loader.h"
#include "sdk/gui/object_animation_qxgui.h"
#include "sdk/gui/observer_collider_qxgui.h"
#include "tests/support/phone_test.h"
#include "tools/devserver/dev_server.h"

namespace sdk {
namespace {

using CrossPromo = EngineTest;

/// An app entry with one full-screen creative of the screen's own size.
Json App(std::string id, int priority = 0, Json frequency = 1) {
    // Entries are read by position: id, creatives, kind, priority, date, frequency. A creative
    // holds its chance, its pictures and its type, and a picture its ratio, width, height and
    // file. The ratio is height over width: 720 / 1280 = 0.5625 here and 100 / 640 = 0.15625 for
    // the banner.
    const Json images = Json::Array{Json::Array{0.5625, 1280, 720, id + ".png"}};
    const Json creatives = Json::Array{Json::Array{100, images, 1},
                                       Json::Array{100, Json::Array{Json::Array{0.15625, 640, 100, id + "_b.png"}}, 3}};
    // The id is moved from here at the earliest, since the picture names above are built from it.
    return Json::Array{std::move(id), creatives, 0, priority, "2020-01-01T00:00:00", std::move(frequency)};
}

QXCrossPromoCampaign Campaign(Json apps) { return QXCrossPromoCampaign("DEFAULT", apps, "http://cp.invalid/", ""); }

// The draws do not mark an app as displayed, so an app's frequency does not hold it back from one
// draw to the next and a long run shows the pure choice.
std::vector<std::string> Ids(QXCrossPromoCampaign& campaign, int draws) {
    std::vector<std::string> ids;
    for (int i = 0; i < draws; ++i) {
        const ApplicationPtr app = campaign.GetNextCrossPromo();
        ids.push_back(app ? app->appId : "none");
    }
    return ids;
}

TEST_F(CrossPromo, TheProvidersContractStartStartsNothing) {
    KVLogger::EnableDebug();
    QXCrossPromoProvider& provider = Object::Create("QXCrossPromoProvider").Add<QXCrossPromoProvider>();
    // Initialize merely logs that it is not the way to start this provider. The tests that need a
    // running one call InitializeOnStart instead.
    provider.Initialize(nullptr, {});
    EXPECT_FALSE(QXCrossPromoMechanism::ExistsInstance());
    EXPECT_FALSE(Find::Named("CrossPromoAdsManager", Include::Inactive));
    EXPECT_EQ(CountLogged("There is NO QX Cross Promo Provider Initialization in this method"), 1);
}

TEST_F(CrossPromo, EntriesAreReadByPositionAndBadOnesEndOnlyTheirCampaign) {
    // Five fields are one too few, so this entry is passed over. So is one whose kind is the
    // number 1, while a kind given as text does not exclude its entry.
    Json short5 = App("short");
    short5.AsArray().pop_back();
    Json otherKind = App("kind");
    otherKind.AsArray()[2] = 1;
    Json textKind = App("textkind");
    textKind.AsArray()[2] = "x";
    Json broken = App("broken");
    // The text in place of a ratio ends the reading of the campaign at this entry: "kept" before
    // it stays and "after" behind it is not reached.
    broken.AsArray()[1] = Json::Array{Json::Array{100, Json::Array{Json::Array{"ratio?", 1280, 720, "a.png"}}, 1}};
    QXCrossPromoCampaign campaign =
        Campaign(Json::Array{short5, otherKind, textKind, App("kept"), broken, App("after")});

    std::set<std::string> seen;
    // "textkind" and "kept" have the same priority and share the draws, so forty of them are ample
    // to see both.
    for (const std::string& id : Ids(campaign, 40)) seen.insert(id);
    EXPECT_THAT(seen, testing::UnorderedElementsAre("textkind", "kept"));
    const ApplicationPtr app = campaign.GetNextCrossPromo();
    ASSERT_TRUE(app);
    EXPECT_EQ(app->creatives.at(0)->Link, "http://cp.invalid/" + app->appId + ".png");
    // The banner is the second creative of its entry and keeps the number 2, although it stands
    // first among the banners.
    EXPECT_EQ(app->banners.at(0)->Id, "2");
    // Keywords and the tracking link belong to fields after the sixth. An entry that stops at six
    // is complete, and they stay unset.
    EXPECT_FALSE(app->keywords.has_value());
    EXPECT_TRUE(app->trackingLink.empty());
}

TEST_F(CrossPromo, FrequenciesAndChancesReadAsTheTableSays) {
    // A negative number means once per that much time, so -90 is read as 90. Zero, a number
    // outside the table and text fall back to showing the app each time. The lowest 32-bit number
    // has no positive counterpart in 32 bits, since 2147483648 is one too many, and is held at
    // 2147483647.
    const std::pair<Json, QXCrossPromoFrequention> frequencies[] = {
        {-90, QXCrossPromoFrequention::once_per_specified_time},
        {0, QXCrossPromoFrequention::everytime},
        {7, QXCrossPromoFrequention::everytime},
        {2, QXCrossPromoFrequention::once_per_hour},
        {"daily", QXCrossPromoFrequention::everytime},
        {-2147483648LL, QXCrossPromoFrequention::once_per_specified_time}};
    for (const auto& [value, expected] : frequencies) {
        QXCrossPromoCampaign campaign = Campaign(Json::Array{App("a", 0, value)});
        const ApplicationPtr app = campaign.GetNextCrossPromo();
        ASSERT_TRUE(app) << value.Dump();
        EXPECT_EQ(app->frequency, expected) << value.Dump();
        if (value == Json(-90)) {
            EXPECT_EQ(app->specifiedFrequenctionTime, 90);
        } else if (value == Json(-2147483648LL)) {
            EXPECT_EQ(app->specifiedFrequenctionTime, 2147483647);
        }
    }
    Json chances = App("c");
    // Chances are written in percent and kept as fractions, so 25 reads as 0.25. Text that is no
    // number counts as the whole chance, 1.
    chances.AsArray()[1].AsArray()[0].AsArray()[0] = "many";
    chances.AsArray()[1].AsArray()[1].AsArray()[0] = 25;
    QXCrossPromoCampaign campaign = Campaign(Json::Array{chances});
    const ApplicationPtr app = campaign.GetNextCrossPromo();
    EXPECT_FLOAT_EQ(app->creatives.at(0)->PercentageChance, 1.0f);
    EXPECT_FLOAT_EQ(app->banners.at(0)->PercentageChance, 0.25f);
}

TEST_F(CrossPromo, PicturesAreChosenForTheScreen) {
    // The size comes before the campaign is read, because the links checked below depend on the
    // screen. At 1280 x 720 its ratio is 0.5625, below 1, so "wide.png" with 0.75 is taken and
    // "tall.png" with 1.5 is not, though it comes first.
    Screen::Resize(1280, 720);
    Json app = App("p");
    // Full screen: the exact size beats an earlier one of the same ratio. Rect: the ratio on the same side of 1.
    app.AsArray()[1] = Json::Array{
        Json::Array{
            100, Json::Array{Json::Array{0.5625, 640, 360, "small.png"}, Json::Array{0.5625, 1280, 720, "exact.png"}},
            1},
        Json::Array{100, Json::Array{Json::Array{1.5, 600, 900, "tall.png"}, Json::Array{0.75, 800, 600, "wide.png"}},
                    2}};
    QXCrossPromoCampaign campaign = Campaign(Json::Array{app});
    const ApplicationPtr read = campaign.GetNextCrossPromo();
    ASSERT_EQ(read->creatives.size(), 2u);
    EXPECT_EQ(read->creatives[0]->Link, "http://cp.invalid/exact.png");
    EXPECT_EQ(read->creatives[1]->Link, "http://cp.invalid/wide.png");
}

TEST_F(CrossPromo, LowerPrioritiesComeFirstAndEqualsShareTheDraws) {
    QXCrossPromoCampaign campaign =
        Campaign(Json::Array{App("one", 1), App("zeroA", 0), App("zeroB", 0), App("neg", -5), App("neg2", -2)});
    auto& logic = static_cast<QXCrossPromoStandardLogic&>(campaign.Logic());
    // The queue holds positions in the list of entries, lowest priority first: -5 stands at 3, -2
    // at 4, the two zeros at 1 and 2, and 1 at 0. Equal priorities keep the order of the list.
    EXPECT_THAT(logic.Queue(), testing::ElementsAre(3, 4, 1, 2, 0));
    std::map<std::string, int> counts;
    for (const std::string& id : Ids(campaign, 400)) ++counts[id];
    // Priorities below zero count as one group in the draw: -5 and -2 share it although the queue
    // tells them apart, and nothing from zero up gets a turn while they are available.
    EXPECT_THAT(counts, testing::ElementsAre(testing::Key("neg"), testing::Key("neg2")));
    // Two equal shares of 400 draws are 200 each with a standard deviation of 10, so a bound of
    // 150 lies five deviations away and does not fail by chance.
    EXPECT_GT(counts["neg"], 150);
    EXPECT_GT(counts["neg2"], 150);
}

TEST_F(CrossPromo, AnAppWaitsOutItsFrequencyAndABannerClickMovesToAnother) {
    // The 2 is the frequency for once an hour. "later" has the higher priority number and gets its
    // turn just while "hourly" has to wait.
    QXCrossPromoCampaign campaign = Campaign(Json::Array{App("hourly", 0, 2), App("later", 1)});
    ApplicationPtr hourly = campaign.GetNextCrossPromo();
    ASSERT_EQ(hourly->appId, "hourly");
    // This call starts the hour. At 59 minutes the app is still held back, and at exactly 60 it is
    // free again.
    hourly->WasDisplayed();
    Calendar::Shift(TimeSpan::FromMinutes(59));
    EXPECT_EQ(campaign.GetNextCrossPromo()->appId, "later");
    Calendar::Shift(TimeSpan::FromMinutes(1));
    EXPECT_EQ(campaign.GetNextCrossPromo()->appId, "hourly");
    // The app passed in is the one to move away from, so it is left out even though its hour is
    // over and its priority would put it first.
    EXPECT_EQ(campaign.GetNextCrossPromoWithBanner(hourly.get())->appId, "later");
    // The display is remembered under the app and its priority.
    EXPECT_TRUE(StoredSettings::Has("QXCP_hourly_0"));
}

TEST_F(CrossPromo, TheOverlayCameraCountsHoldsAndAnUnmatchedGiveBackKeepsItOff) {
    Object& camera = Object::Create("YarvoCamera");
    camera.Add<Camera>();
    // Each enable adds a hold and each disable gives one back, and the camera is on while the
    // count is above zero. Two holds less one leave it on, and the second give-back brings the
    // count to 0 and switches it off.
    QXCameraControler::EnableYarvoCamera();
    QXCameraControler::EnableYarvoCamera();
    QXCameraControler::DisableYarvoCamera();
    EXPECT_TRUE(camera.Get<Camera>()->IsEnabled());
    QXCameraControler::DisableYarvoCamera();
    EXPECT_FALSE(camera.Get<Camera>()->IsEnabled());
    // A give-back without a hold goes below none, and the next hold only makes up for it.
    QXCameraControler::DisableYarvoCamera();
    EXPECT_EQ(QXCameraControler::Holds(), -1);
    QXCameraControler::EnableYarvoCamera();
    EXPECT_EQ(QXCameraControler::Holds(), 0);
    EXPECT_FALSE(camera.Get<Camera>()->IsEnabled());
    QXCameraControler::EnableYarvoCamera();
    // The count has gone from -1 over 0 to 1 by now, so it took two enables to light the camera
    // after the unmatched give-back.
    EXPECT_TRUE(camera.Get<Camera>()->IsEnabled());
}

TEST_F(CrossPromo, TheOverlayCameraFollowsItsHoldsOnlyFromTheFirstUpdate) {
    StoredSettings::SetText("QX_CP_CONF", "");
    QXCrossPromoMechanism::StartCrossPromoMechanism(nullptr);
    const Ref<Camera> camera = QXCameraControler::KnownCamera();
    ASSERT_TRUE(camera);
    // Starting the mechanism creates the camera switched on without a hold behind it. The count is
    // applied by UpdateCamera, which finds no holds and switches the camera off.
    EXPECT_TRUE(camera->IsEnabled());
    QXCameraControler::UpdateCamera();
    EXPECT_FALSE(camera->IsEnabled());
    // The update keeps the camera it already knows and does not put another in its place.
    EXPECT_EQ(QXCameraControler::KnownCamera(), camera);
}

TEST_F(CrossPromo, AScreenAdPictureThatFitsWhenScaledIsTheFallback) {
    Screen::Resize(1280, 720);
    // Target height 720 x 0.2 = 144. The first picture that fits once scaled to it is the fallback, whatever its
    // sizes say; one of exactly that height replaces it only when it is no wider than the screen.
    const std::pair<Json, std::string> cases[] = {
        {Json::Array{Json::Array{2, 400, 200, "fits.png"}, Json::Array{1, 1400, 144, "wide.png"}}, "fits.png"},
        {Json::Array{Json::Array{2, 400, 200, "fits.png"}, Json::Array{1, 600, 144, "exact.png"}}, "exact.png"},
        {Json::Array{Json::Array{2, 400, -200, "flipped.png"}, Json::Array{1, 1400, 144, "wide.png"}}, "flipped.png"},
    };
    // Scaled from 200 to 144 high, "fits.png" shrinks to 288 wide and fits. "wide.png" has the
    // exact height but is 1400 wide on a screen of 1280, so it does not replace the fallback,
    // while "exact.png" with 600 does. A height of -200 gives a factor of -0.72 and a width of
    // -288, which passes as narrower than the screen.
    for (const auto& [images, expected] : cases) {
        Json app = App("s");
        // Type 4 is a screen ad. The 20 is its height in percent of the screen, the source of the
        // 144 pixels.
        app.AsArray()[1] = Json::Array{Json::Array{100, images, 4, 0, 0, 20, 1}};
        QXCrossPromoCampaign campaign = Campaign(Json::Array{app});
        const ApplicationPtr read = campaign.GetNextCrossPromoWithScreenAd();
        ASSERT_TRUE(read) << expected;
        ASSERT_EQ(read->screenAds.size(), 1u) << expected;
        EXPECT_EQ(read->screenAds[0]->Link, "http://cp.invalid/" + expected);
    }
}

// ---- The picture cache

class PictureCache : public EngineTest {
public:
    // The server belongs to the fixture and not to the launch, so its pages and its request log
    // outlive a Relaunch inside a test. Its address must be in the options before the platform
    // comes up again.
    PictureCache() : server(options.dataFolder) {
        options.server = server.Url();
        Relaunch();
    }

    tools::DevServer server;
    std::vector<std::string> answers;

    // Both outcomes go into one list, so a test can check the order of the answers as well as
    // their number. Listen has to come before the first request, because some answers are raised
    // inside LoadResource itself.
    void Listen() {
        QXNewResourceManager::ResourceLoadedEvent->Subscribe(
            this, [this](const std::string& tag, const TexturePtr&) { answers.push_back("loaded " + tag); });
        QXNewResourceManager::FailToLoadResourceEvent->Subscribe(
            this, [this](const std::string& tag) { answers.push_back("failed " + tag); });
    }
};

TEST_F(PictureCache, HostileTagsAndIndexPathsNeverLeaveTheFolder) {
    // The pointer and the size come from two encodings of equal textures. Both temporaries live
    // until the end of the full expression, so the bytes are still there when the string copies
    // them.
    server.Serve("/pic.png", std::string(reinterpret_cast<const char*>(Texture(4, 4).EncodePng().data()),
                                         Texture(4, 4).EncodePng().size()));
    const Ref<QXNewResourceManager> cache = QXNewResourceManager::Instance();
    const Path folder = QXNewResourceManager::ResourcesPath();
    // The tags try in turn to climb out of the folder, to name a folder above or below it, to
    // break a line of the index, which keeps one value per line, to take the index's own file
    // name, and to have no name. Both ways of adding a resource must refuse them.
    for (const char* tag : {"../escape", "..", "a/b", "line\nbreak", "resourcesInfo", ""}) {
        cache->AddResourceAsObject(QXNResourceType::texture, tag, std::make_shared<Texture>(2, 2));
        cache->AddResourceFromInternet(QXNResourceType::texture, tag, server.Url() + "/pic.png", true);
        EXPECT_FALSE(cache->IsReourceExist(tag)) << tag;
    }
    EXPECT_FALSE(FileExists(folder.parent_path() / "escape"));
    // An index that names a file outside the folder is not believed.
    ASSERT_TRUE(WriteFileAtomically(folder / "resourcesInfo", "1\nversion 2\n1\nQXII_x\n0\n1\n/../../outside\n"));
    // The index written by hand is read by the manager of the next launch, so the check needs this
    // restart.
    Relaunch();
    EXPECT_FALSE(QXNewResourceManager::Instance()->IsReourceExist("QXII_x"));
}

TEST_F(PictureCache, EachAnsweredRequestTakesOneUseAndAMissingFileIsFetchedAgain) {
    const std::vector<uint8_t> png = Texture(4, 4).EncodePng();
    server.Serve("/pic.png", std::string(png.begin(), png.end()));
    Listen();
    const Ref<QXNewResourceManager> cache = QXNewResourceManager::Instance();
    // Adding merely registers the address. The download starts when LoadResource asks for the tag,
    // because the cache works on demand until it is told otherwise.
    cache->AddResourceFromInternet(QXNResourceType::texture, "QXII_1", server.Url() + "/pic.png", false);
    cache->LoadResource("QXII_1", true);
    cache->LoadResource("QXII_1", false);
    ASSERT_TRUE(RunUntil([&] { return answers.size() == 2; }));
    EXPECT_THAT(answers, testing::Each(testing::Eq("loaded QXII_1")));
    // Two requests for one tag get two answers and count two uses, so it takes both releases below
    // before the picture is unloaded.
    EXPECT_EQ(cache->UseCount("QXII_1"), 2);
    cache->ReleaseResource("QXII_1");
    cache->ReleaseResource("QXII_1");
    EXPECT_FALSE(cache->IsResourceLoaded("QXII_1"));

    cache->LoadResource("QXII_none", false);
    // No frame runs between the request and this check: a tag that was not registered fails inside
    // the call.
    EXPECT_EQ(answers.back(), "failed QXII_none");

    const Path file = Path(QXNewResourceManager::ResourcesPath()) / "QXII_1";
    ASSERT_TRUE(FileExists(file));
    ASSERT_TRUE(RemoveFile(file));
    // Existence is checked against the file on disk and not just the index, so a picture deleted
    // behind the cache's back counts as missing and can be registered afresh.
    EXPECT_FALSE(cache->IsReourceExist("QXII_1"));
    cache->AddResourceFromInternet(QXNResourceType::texture, "QXII_1", server.Url() + "/pic.png", false);
    cache->LoadResource("QXII_1", false);
    // Three answers are already in the list, two loads and the failure of the unknown tag, so the
    // fourth belongs to the repeated download.
    ASSERT_TRUE(RunUntil([&] { return answers.size() == 4; }));
    EXPECT_EQ(answers.back(), "loaded QXII_1");
    EXPECT_TRUE(FileExists(file));
}

TEST_F(PictureCache, AFailedDownloadWaitsInsteadOfRetryingAtOnce) {
    // The trouble and the request count are both given by the start of a path, so "/broken" covers
    // "/broken.png" as well.
    server.Misbehave("/broken", tools::Trouble::Fail);
    Listen();
    const Ref<QXNewResourceManager> cache = QXNewResourceManager::Instance();
    // With this switched off the cache fetches registered pictures by itself, without a
    // LoadResource. One request in two seconds shows that it does not try a failed one again at
    // each opportunity.
    cache->SetChacheOnlyOnDemand(false);
    cache->AddResourceFromInternet(QXNResourceType::texture, "QXII_b", server.Url() + "/broken.png", false);
    RunSeconds(2);
    EXPECT_EQ(server.Requests("/broken").size(), 1u);
}

TEST_F(PictureCache, RequestsInOrderQueueBehindEachOtherAndTheLatestOtherRequestGoesFirst) {
    const std::vector<uint8_t> png = Texture(4, 4).EncodePng();
    server.Serve("/pic.png", std::string(png.begin(), png.end()));
    Listen();
    const Ref<QXNewResourceManager> cache = QXNewResourceManager::Instance();
    for (const char* tag : {"QXII_a", "QXII_b", "QXII_c", "QXII_d"}) {
        cache->AddResourceFromInternet(QXNResourceType::texture, tag, server.Url() + "/pic.png", false);
    }
    RunSeconds(1);
    EXPECT_TRUE(server.Requests("/pic.png").empty()) << "nothing is fetched before it is asked for";
    cache->LoadResource("QXII_a", true);  // Fetched at once.
    cache->LoadResource("QXII_b", true);
    cache->LoadResource("QXII_c", true);
    // The last argument tells whether a request keeps its place in line. "a" is already under way,
    // "b" and "c" queue behind it in order, and "d" without an order goes ahead of both, which
    // gives a, d, b, c.
    cache->LoadResource("QXII_d", false);
    ASSERT_TRUE(RunUntil([&] { return answers.size() == 4; }));
    EXPECT_EQ(answers, (std::vector<std::string>{"loaded QXII_a", "loaded QXII_d", "loaded QXII_b", "loaded QXII_c"}));
}

TEST_F(PictureCache, AutomaticCachingGoesOnPastAFailedDownloadToOneThatHasNotFailed) {
    const std::vector<uint8_t> png = Texture(4, 4).EncodePng();
    server.Serve("/pic.png", std::string(png.begin(), png.end()));
    server.Misbehave("/broken.png", tools::Trouble::Fail);
    const Ref<QXNewResourceManager> cache = QXNewResourceManager::Instance();
    cache->SetChacheOnlyOnDemand(false);
    cache->AddResourceFromInternet(QXNResourceType::texture, "QXII_broken", server.Url() + "/broken.png", false);
    cache->AddResourceFromInternet(QXNResourceType::texture, "QXII_good", server.Url() + "/pic.png", false);
    // The good picture has to arrive within a short limit, while the broken one registered before
    // it is still waiting. If the wait held up the whole queue, this would run out of time.
    EXPECT_TRUE(RunUntil([] { return FileExists(Path(QXNewResourceManager::ResourcesPath()) / "QXII_good"); }, 2));
    EXPECT_EQ(server.Requests("/broken.png").size(), 1u) << "the failed one waits";
}

TEST_F(PictureCache, AnIconListWithDotsInItsIdsWritesNothingOutsideTheCache) {
    const std::vector<uint8_t> png = Texture(4, 4).EncodePng();
    server.Serve("/pic.png", std::string(png.begin(), png.end()));
    const std::string pic = server.Url() + "/pic.png";
    // An icon, an alternative and a banner that climb out of the folder, and one sound icon.
    const std::string list = fmt::format(
        "../../escape,{0},{0},1,1,Escape,x,4,\n../../escape,{0},{0},1,\n..,{0},{0},1,2,\n"
        "../../banner,{0},{0},1,b,4.5,\nkept,{0},{0},1,3,Kept,y,4,\n",
        pic);
    const Ref<QXInteractiveIconsManager> manager = Object::Create("Icons").Add<QXInteractiveIconsManager>();
    const Ref<QXNewResourceManager> cache = QXNewResourceManager::Instance();
    // Set before the list is read, so that the pictures of its rows are fetched without an icon
    // asking for them and a bad file name would really be put to use.
    cache->SetChacheOnlyOnDemand(false);
    manager->ParseIconsList(list, false);
    ASSERT_TRUE(RunUntil([&] { return FileExists(Path(QXNewResourceManager::ResourcesPath()) / "QXII_kept"); }));
    // The wait above ends with the one good icon. Two more seconds give downloads for the other
    // rows the time to write a file, if one had been started.
    RunSeconds(2);
    const Path folder = QXNewResourceManager::ResourcesPath();
    // The ids climb two levels, so the folders one and two levels above the cache are searched,
    // for the icon, the alternative and the banner.
    for (const Path& outside : {folder.parent_path() / "escape", folder.parent_path().parent_path() / "escape",
                                folder.parent_path() / "banner", folder.parent_path().parent_path() / "banner",
                                folder.parent_path() / "escape_0"}) {
        EXPECT_FALSE(FileExists(outside)) << outside;
    }
    // The prefix tells the kind: QXII_ for icons and QXMGB_ for banners. An alternative picture
    // carries its number behind the app's id, hence "_0".
    for (const char* tag : {"QXII_../../escape", "QXMGB_../../banner", "QXII_../../escape_0"})
        EXPECT_FALSE(cache->IsReourceExist(tag)) << tag;
}

TEST_F(PictureCache, FileNamesKeepToLettersDigitsAndAFewMarks) {
    const Ref<QXNewResourceManager> cache = QXNewResourceManager::Instance();
    // Bytes other than letters, digits and marks such as the dot, the hyphen and the underscore
    // are written as a percent sign and two hex digits: a space gives %20, and the two UTF-8 bytes
    // of an accented e give %C3%A9. The percent sign itself becomes %25, so a tag that contains
    // one cannot be mistaken for an encoded name.
    for (const std::string& tag : {std::string("QXII_com.maker.app-1"), std::string("QXII_my app"),
                                   std::string("QXII_\xFF\xFE%"), std::string("QXII_\xC3\xA9t\xC3\xA9")}) {
        cache->AddResourceAsObject(QXNResourceType::texture, tag, std::make_shared<Texture>(2, 2));
        EXPECT_TRUE(cache->IsReourceExist(tag)) << tag;
    }
    std::vector<std::string> names;
    for (const Path& file : ListFiles(QXNewResourceManager::ResourcesPath())) names.push_back(file.filename().string());
    EXPECT_THAT(names, testing::UnorderedElementsAre("resourcesInfo", "QXII_com.maker.app-1", "QXII_my%20app",
                                                     "QXII_%FF%FE%25", "QXII_%C3%A9t%C3%A9"));
    Relaunch();
    // The tag is still asked for in its plain form after a restart: the encoding concerns the
    // file's name and not the key.
    EXPECT_TRUE(QXNewResourceManager::Instance()->IsReourceExist("QXII_my app"));
}

TEST_F(PictureCache, AnIconListWritesTheIndexOnceAndTheIndexStaysBounded) {
    const Ref<QXInteractiveIconsManager> manager = Object::Create("Icons").Add<QXInteractiveIconsManager>();
    const Ref<QXNewResourceManager> cache = QXNewResourceManager::Instance();
    // An index that cannot be written says so at each write.
    ASSERT_TRUE(MakeFolders(Path(QXNewResourceManager::ResourcesPath()) / "resourcesInfo" / "in the way"));
    const std::string list = *ReadFile(Path(KALDER_TESTS_FOLDER) / "fuzz/regressions/icon_list/forty_rows.csv");
    manager->ParseIconsList(list, false);
    EXPECT_EQ(cache->EntryCount(), 40);
    // Forty rows add forty entries but bring a single failed write, so the index is written once
    // for the whole list and not once a row.
    EXPECT_EQ(CountLogged("ERROR WHILE RESOURCES SERIALIZATION"), 1);
    // The folder has to go before the larger lists, or their index could not be written and the
    // count after the relaunch would find nothing.
    ASSERT_TRUE(RemoveFolder(Path(QXNewResourceManager::ResourcesPath()) / "resourcesInfo"));

    // Lists of new apps, again and again: the oldest tags that nothing uses make room.
    for (const int first : {0, 5000}) {
        std::string apps;
        for (int i = first; i < first + 5000; ++i) apps += fmt::format("app{0},http://x.invalid/{0}.png,,1,1,\n", i);
        manager->ParseIconsList(apps, false);
    }
    // Ten thousand apps on top of the first forty exceed the limit, so entries are dropped from
    // the old end: "app0" is gone and "app9999" is there. The count after the relaunch shows that
    // the index on disk keeps to the same limit.
    EXPECT_EQ(cache->EntryCount(), QXNewResourceManager::kMostEntries);
    EXPECT_FALSE(cache->IsReourceExist("QXII_app0"));
    EXPECT_TRUE(cache->IsReourceExist("QXII_app9999"));
    Relaunch();
    EXPECT_EQ(QXNewResourceManager::Instance()->EntryCount(), QXNewResourceManager::kMostEntries);
}

TEST_F(PictureCache, DownloadsWriteTheIndexWhenTheySettleNotAfterEach) {
    const std::vector<uint8_t> png = Texture(4, 4).EncodePng();
    server.Serve("/pic.png", std::string(png.begin(), png.end()));
    const Ref<QXNewResourceManager> cache = QXNewResourceManager::Instance();
    const Path folder = QXNewResourceManager::ResourcesPath();
    constexpr int kIcons = 40;
    // The icons are registered while the cache still works on demand, so no download starts before
    // the index is blocked and the log is emptied.
    for (int i = 0; i < kIcons; ++i)
        cache->AddResourceFromInternet(QXNResourceType::texture, fmt::format("QXII_{}", i), server.Url() + "/pic.png",
                                       false);
    // Each write of the index that cannot be made is told: the count of lines is the count of writes.
    ASSERT_TRUE(RemoveFile(folder / "resourcesInfo"));
    ASSERT_TRUE(MakeFolders(folder / "resourcesInfo" / "in the way"));
    // Registering may have logged lines of its own, so the count starts here, just before the
    // downloads are let loose.
    log.clear();
    cache->SetChacheOnlyOnDemand(false);
    ASSERT_TRUE(
        RunUntil([&] { return cache->Queue().empty() && FileExists(folder / fmt::format("QXII_{}", kIcons - 1)); }));
    // The index is written once the downloads have settled, and this second gives that write its
    // time. Forty downloads must give one line, where a write after each would give forty.
    RunSeconds(1);
    EXPECT_EQ(CountLogged("ERROR WHILE RESOURCES SERIALIZATION"), 1);

    // And what they wrote is what the next run finds.
    ASSERT_TRUE(RemoveFolder(folder / "resourcesInfo"));
    // The write for the forty icons failed, yet they must be found after the relaunch. One more
    // download triggers a write of the complete index, so what an earlier attempt could not store
    // is made good.
    cache->AddResourceFromInternet(QXNResourceType::texture, "QXII_last", server.Url() + "/pic.png", false);
    ASSERT_TRUE(RunUntil([&] { return FileExists(folder / "QXII_last"); }));
    RunSeconds(1);
    Relaunch();
    for (const std::string tag : {"QXII_0", "QXII_39", "QXII_last"})
        EXPECT_TRUE(QXNewResourceManager::Instance()->IsReourceExist(tag)) << tag;
}

// The apps go into the queue by priority, and within one before the first app that is shorter or sorts before them.
TEST_F(PictureCache, AnIconListIsPutInQueueOrderInWorkThatGrowsWithItsRows) {
    const Ref<QXInteractiveIconsManager> manager = Object::Create("Icons").Add<QXInteractiveIconsManager>();
    manager->ParseIconsList("bb,i,,1,2,\nc,i,,1,1,\nab,i,,1,2,\nb,i,,1,1,\nba,i,,1,2,\na,i,,1,1,\nbc,i,,1,2,\n", false);
    // Within priority 2, "ab" goes behind "bb", "ba" goes before "ab" because "ab" sorts before
    // it, and "bc" goes before "bb" for the same reason. Priority 1 stands ahead of that group
    // although its rows are mixed in between.
    EXPECT_THAT(manager->Queue(), testing::ElementsAre("c", "b", "a", "bc", "bb", "ba", "ab"));
    // Against the order made by walking the queue for each app, on lists of short random ids.
    std::mt19937 random(7);
    // The fixed seed gives the same lists on each run. Ids of one to three letters out of a, b and
    // c come to 3 + 9 + 27 = 39, so sixty rows are certain to repeat some of them.
    for (int list = 0; list < 50; ++list) {
        std::string text;
        std::vector<std::pair<std::string, int>> walked;
        for (int row = 0; row < 60; ++row) {
            std::string id(1 + random() % 3, 'a');
            for (char& c : id) c = char('a' + random() % 3);
            // A repeated row keeps its app's priority.
            const auto seen = std::ranges::find(walked, id, &std::pair<std::string, int>::first);
            const int priority = seen != walked.end() ? seen->second : int(random() % 3);
            text += fmt::format("{},i,,1,{},\n", id, priority);
            if (seen != walked.end()) continue;
            // This rule is no ordinary sort order. "ab" added to "b" goes before it, as "b" is
            // shorter, and "b" added to "ab" goes before it too, as "ab" sorts first. The result
            // depends on the order of the rows, so a plain sort by id and priority cannot replace
            // the insertion.
            const auto before = std::ranges::find_if(walked, [&](const auto& entry) {
                return priority < entry.second ||
                       (priority == entry.second && (entry.first.size() < id.size() || entry.first < id));
            });
            walked.insert(before, {id, priority});
        }
        manager->ParseIconsList(text, false);
        std::vector<std::string> expected;
        for (const auto& [id, priority] : walked) expected.push_back(id);
        ASSERT_EQ(manager->Queue(), expected) << text;
    }

    // Ids that rise, that fall, and that come in no order: each takes a few steps whatever the apps before it.
    const auto steps = [&](int rows, auto id) {
        std::string list;
        for (int i = 0; i < rows; ++i) list += fmt::format("{},i,,1,1,\n", id(i));
        manager->ParseIconsList(list, false);
        // The manager counts the steps it took to order the queue. Comparing counts instead of
        // times keeps the check independent of the machine's speed.
        return manager->QueueOrderSteps();
    };
    const std::function<std::string(int)> orders[] = {
        [](int i) { return fmt::format("com.maker.app{:05}", i); },
        [](int i) { return fmt::format("com.maker.app{:05}", 99999 - i); },
        [](int i) { return fmt::format("com.maker.app{}", (i * 7919) % 100003); },
    };
    // In the last order the numbers do not repeat within 5,000 rows, since 7919 and 100003 are
    // both prime, and without padding the ids differ in length as well.
    for (const auto& id : orders) {
        const long few = steps(1000, id), many = steps(5000, id);
        // Five times the rows may cost up to ten times the steps. Growth by n log n comes to about
        // six times, while walking the queue for each app would come to about twenty-five.
        EXPECT_LT(many, 10 * few) << few << " steps for 1,000 rows, " << many << " for 5,000";
    }
}

TEST_F(PictureCache, TheMemoryCacheKeepsItsKindsApartAndReportsEachWayOfFailing) {
    const std::vector<uint8_t> png = Texture(4, 4).EncodePng();
    server.Serve("/pic.png", std::string(png.begin(), png.end()));
    server.Misbehave("/broken.png", tools::Trouble::Fail);
    std::vector<std::string> heard;
    // The returned handler outlives this call, so it copies the label and refers just to the list,
    // which lives as long as the test.
    const auto note = [&](const char* what) {
        return [&heard, what](QXResourceType kind, const std::string& tag) {
            heard.push_back(fmt::format("{} {} {}", what, static_cast<int>(kind), tag));
        };
    };
    Object& listener = Object::Create("Listener");
    QXResourcesManager::QXResorcesLoadedEvent->Subscribe(&listener, note("loaded"));
    QXResourcesManager::FailToLoadUrlQXResourceEvent->Subscribe(&listener, note("url"));
    QXResourcesManager::FailToLoadQXResourceEvent->Subscribe(&listener, note("path"));

    QXResourcesManager::TryLoadResourceFromUrl(QXResourceType::bubbles, "b", server.Url() + "/pic.png");
    // Without a kind the request goes under the default one, which is heard below as 1, while
    // bubbles are 0.
    QXResourcesManager::TryLoadResourceFromUrl("r", server.Url() + "/broken.png");
    ASSERT_TRUE(RunUntil([&] { return heard.size() == 2; }));
    // The picture is in memory by now, so the answer is raised inside the call. The path that
    // leads nowhere fails at once as well, which is why four entries can be checked without
    // running a frame.
    QXResourcesManager::TryLoadResourceFromUrl(QXResourceType::bubbles, "b", server.Url() + "/pic.png");
    QXResourcesManager::TryLoadResourceFromPath(QXResourceType::bubbles, "none", "Nowhere/none");
    EXPECT_THAT(heard, testing::UnorderedElementsAre("loaded 0 b", "url 1 r", "loaded 0 b", "path 0 none"));
    EXPECT_TRUE(QXResourcesManager::HaveResource(QXResourceType::bubbles, "b"));
    // The same tag under the default kind is not found: a resource is kept under its kind and its
    // tag together.
    EXPECT_FALSE(QXResourcesManager::HaveResource("b"));
    EXPECT_FALSE(QXResourcesManager::HaveResource("r"));
    ASSERT_TRUE(QXResourcesManager::GetResource(QXResourceType::bubbles, "b"));
    QXResourcesManager::ClearResources();
    EXPECT_FALSE(QXResourcesManager::HaveResource(QXResourceType::bubbles, "b"));
}

/// An icon that the caller draws itself: it only records what it is asked.
class CoreIcon : public IInteractiveIcon {
public:
    std::vector<std::string> calls;
    std::string app;
    bool failAtOnce = false;  // as a show whose picture is not cached

    bool IsSceneIcon() const override { return true; }
    const std::string& Appid() const override { return app; }
    int X() const override { return 7; }
    int Y() const override { return 8; }
    int Id() const override { return 42; }
    // Show answers true even when it has already raised the failure. A caller that marks the icon
    // as shown after the call returns would undo what its failure handler did just before.
    bool Show(const std::string& appId) override {
        app = appId;
        calls.push_back("show " + appId);
        if (failAtOnce) {
            ShowIconFailEvent.Raise(nullptr, Id());
        } else {
            IconShowEvent.Raise(Id());
        }
        return true;
    }
    // The time is ignored and the end of the hide is reported inside the call, so the manager must
    // be ready for the event before Hide returns.
    void Hide(float) override {
        calls.push_back("hide");
        IconHideEvent.Raise(nullptr, Id());
    }
    void RepositionIcon(Vector2) override {}
    bool IconObjectExists() const override { return true; }
    std::string GetCreative() const override { return "1"; }
};

TEST_F(PictureCache, ACoreIconIsGivenAnAppAndHiddenLikeAnyOther) {
    Object::Create("YarvoCamera").Add<Camera>();
    QXCameraControler::FindYarvoCamera();
    const std::vector<uint8_t> png = Texture(4, 4).EncodePng();
    server.Serve("/pic.png", std::string(png.begin(), png.end()));
    const Ref<QXInteractiveIconsManager> manager = Object::Create("Icons").Add<QXInteractiveIconsManager>();
    QXNewResourceManager::Instance()->SetChacheOnlyOnDemand(false);
    manager->ParseIconsList(fmt::format("kept,{0},{0},1,3,Kept,y,4,\n", server.Url() + "/pic.png"), false);
    // The icon is registered only once the picture is cached, so that the manager has an app to
    // hand out at the moment of registration.
    ASSERT_TRUE(RunUntil([] { return QXNewResourceManager::Instance()->IsReourceExist("QXII_kept"); }));
    std::vector<std::pair<int, int>> shownAt;
    manager->InteractiveIconWasShownEvent.Subscribe(&Object::Create("Listener"),
                                                    [&](int x, int y) { shownAt.emplace_back(x, y); });
    // The manager is given a reference to a local object, so each icon has to be unregistered
    // before it goes out of scope, as both are here.
    CoreIcon icon;
    manager->RegisterCoreIcon(icon);
    manager->RegisterCoreIcon(icon);  // once only
    EXPECT_THAT(icon.calls, testing::ElementsAre("show kept"));
    // The event carries the place that the icon itself reports, 7 and 8, and comes once although
    // the icon was registered twice.
    EXPECT_THAT(shownAt, testing::ElementsAre(std::pair(7, 8)));
    manager->UnregisterCoreIcon(icon, 0);
    // Even with a delay of 0 the hide is given frames to come through before it is checked.
    RunFrames(2);
    EXPECT_THAT(icon.calls, testing::ElementsAre("show kept", "hide"));

    // A show that fails inside the call still answers that it started: the registration stays and waits, and
    // neither the place nor the app is left in use.
    CoreIcon failing;
    failing.failAtOnce = true;
    manager->RegisterCoreIcon(failing);
    // The list holds a single app. It was freed by the first icon's hide, so the second icon is
    // offered it, and the failed show must free it again while the registration remains.
    EXPECT_EQ(manager->RegisteredCount(), 1);
    EXPECT_EQ(manager->ShownCount(), 0);
    manager->UnregisterCoreIcon(failing, 0);
    EXPECT_EQ(manager->RegisteredCount(), 0);
}

TEST_F(PictureCache, AfterAScreenTurnAPlaceWithoutIconStillTakesTheNextAppAndLeaves) {
    Screen::Resize(1280, 720);
    Object::Create("YarvoCamera").Add<Camera>();
    QXCameraControler::FindYarvoCamera();
    const std::vector<uint8_t> png = Texture(4, 4).EncodePng();
    server.Serve("/pic.png", std::string(png.begin(), png.end()));
    const Ref<QXInteractiveIconsManager> manager = Object::Create("Icons").Add<QXInteractiveIconsManager>();
    manager->Initialize(nullptr, "InteractiveIcons", "InteractiveIcons");
    QXNewResourceManager::Instance()->SetChacheOnlyOnDemand(false);
    manager->ParseIconsList(fmt::format("kept,{0},{0},1,3,Kept,y,4,\n", server.Url() + "/pic.png"), false);
    ASSERT_TRUE(RunUntil([] { return QXNewResourceManager::Instance()->IsReourceExist("QXII_kept"); }));
    // The place is named by its position on the screen, and the same position is needed to
    // unregister it later.
    manager->RegisterIconPlace(1000, 100);
    manager->RegisterIconPlace(200, 100);  // one app only: this place waits
    ASSERT_TRUE(RunUntil([&] { return manager->ShownCount() == 1; }));

    Screen::Resize(720, 1280);
    // A position keeps its share of the screen: 1000 of 1280 becomes 562.5 of 720 and 100 of 720
    // becomes 177.8 of 1280, and cutting the fractions gives the 562 and 177 used below. The
    // waiting place stays at 200 and 100.
    QXInteractiveIconsManager::RepositionIcons();
    EXPECT_EQ(manager->ShownCount(), 1);
    // The shown icon moved with the screen; the place without an icon has no object to move and keeps its id.
    manager->UnregisterIconPlace(562, 177, 0);
    // The place leaves the count when its icon has finished hiding, which takes frames, so the
    // test waits for it instead of checking at once.
    ASSERT_TRUE(RunUntil([&] { return manager->RegisteredCount() == 1; }));
    // The waiting place then takes the app, and leaves after its own hide.
    ASSERT_TRUE(RunUntil([&] { return manager->ShownCount() == 1; }));
    // This place has its icon since the turn, so its old position still names it, with no scaling
    // to the new screen.
    manager->UnregisterIconPlace(200, 100, 0);
    EXPECT_TRUE(RunUntil([&] { return manager->RegisteredCount() == 0; }));
}

// ---- The mechanism and its provider against the development server

class HouseAds : public PhoneTest {
public:
    // The screen is sized after the relaunch, so that the new launch runs at 1280 x 720. The
    // pictures and the positions checked in these tests depend on it.
    HouseAds() : server(options.dataFolder) {
        options.server = server.Url();
        Relaunch();
        Screen::Resize(1280, 720);
    }

    QXCrossPromoMechanism& Start(const std::string& address) {
        // The address is stored before the mechanism starts, which is how the mechanism learns
        // which configuration to load.
        StoredSettings::SetText("QX_CP_CONF", address);
        Object& parent = Object::Create("Root");
        QXCrossPromoMechanism::StartCrossPromoMechanism(Ref<Object>(&parent));
        // An EXPECT and no ASSERT, because a fatal assertion returns without a value and cannot
        // stand in a function that returns one.
        EXPECT_TRUE(RunUntil([] { return QXCrossPromoMechanism::Instance()->IsAfterInitialization(); }));
        return *QXCrossPromoMechanism::Instance();
    }

    tools::DevServer server;
};

TEST_F(HouseAds, TheCountryFollowsTheAddressAsItStandsAndABadReplyEmptiesTheCampaigns) {
    QXCrossPromoMechanism& mechanism = Start("http://crosspromo.invalid/crosspromo/config.json?v=3");
    // The host in the address does not exist. The request still arrives at the development server,
    // whose address the fixture put into the options, and is found there by its path.
    const auto requests = server.Requests("/crosspromo/config.json");
    ASSERT_FALSE(requests.empty());
    EXPECT_THAT(requests[0].target, testing::HasSubstr("lang="));
    EXPECT_EQ(QXCrossPromoMechanism::RequestAddress("http://a.invalid/c.json?v=3"),
              "http://a.invalid/c.json?v=3?lang=" + Quorix::GetDeviceLocalization());
    ASSERT_TRUE(mechanism.FindCampaign("DEFAULT"));

    RunSeconds(2);
    server.Misbehave("/crosspromo/config.json", tools::Trouble::Garbage);
    // The server has already logged the requests of the start, so the wait compares with this
    // number. Otherwise it could end before the refresh has asked for anything.
    const size_t before = server.Requests("/crosspromo/config.json").size();
    mechanism.RefreshConfig("http://crosspromo.invalid/crosspromo/config.json");
    ASSERT_TRUE(RunUntil([&] {
        return server.Requests("/crosspromo/config.json").size() > before && mechanism.IsAfterInitialization();
    }));
    // The campaign was there before the refresh. A reply that cannot be read takes it away and
    // does not leave the old one in use.
    EXPECT_FALSE(mechanism.FindCampaign("DEFAULT"));
}

TEST_F(HouseAds, EveryRefreshAskedForDuringADownloadGivesADownloadOfItsOwn) {
    QXCrossPromoMechanism& mechanism = Start("http://crosspromo.invalid/crosspromo/config.json");
    const size_t before = server.Requests("/crosspromo/config.json").size();
    mechanism.RefreshConfig("http://crosspromo.invalid/crosspromo/config.json");
    // Being in the middle of a download is the condition for the two calls that follow. They must
    // be neither merged with it nor dropped, which makes three downloads in all.
    ASSERT_FALSE(mechanism.IsAfterInitialization());
    mechanism.RefreshConfig("http://crosspromo.invalid/crosspromo/config.json");
    mechanism.RefreshConfig("http://crosspromo.invalid/crosspromo/config.json");
    ASSERT_TRUE(RunUntil([&] { return server.Requests("/crosspromo/config.json").size() >= before + 3; }));
    ASSERT_TRUE(RunUntil([&] { return mechanism.IsAfterInitialization(); }));
    // The extra second would bring a fourth request to light.
    RunSeconds(1);
    EXPECT_EQ(server.Requests("/crosspromo/config.json").size(), before + 3);
    EXPECT_TRUE(mechanism.FindCampaign("DEFAULT"));
}

TEST_F(HouseAds, AnInterstitialVideoEndsOnlyOnTheResultsThatStopIt) {
    const Json video = Json::Object{{"chance", 100}, {"videoURL", "http://cp.invalid/iv.mp4"}, {"loop", "0"}};
    const Json segments = Json::Object{{"interstitialVideoAds", Json::Object{{"all", Json::Array{video}}}}};
    Json app = App("com.maker.iv");
    // App gives six fields and these four fill the seventh to the tenth, where the segments with
    // the video are read. The loop takes copies because the elements of an initializer list are
    // const and could not be moved from.
    for (Json extra : {Json(""), Json(nullptr), Json(nullptr), segments}) app.AsArray().push_back(std::move(extra));
    const Json config =
        Json::Object{{"campaigns", Json::Array{Json::Object{{"name", "DEFAULT"}, {"applications", Json::Array{app}}}}}};
    server.Serve("/iv.json", config.Dump());
    QXCrossPromoMechanism& mechanism = Start("http://crosspromo.invalid/crosspromo/config.json");
    // The standard configuration comes first and is then replaced by the one built here, which has
    // an interstitial video in it.
    mechanism.RefreshConfig("http://crosspromo.invalid/iv.json");
    ASSERT_TRUE(RunUntil([&] { return !server.Requests("/iv.json").empty() && mechanism.IsAfterInitialization(); }));

    QXCrossPromoIVProvider& provider = Object::Create("IV").Add<QXCrossPromoIVProvider>();
    provider.Initialize(nullptr, {});
    std::vector<std::string> events;
    provider.EndOfAdEvent.Subscribe(this, [&] { events.push_back("end"); });
    provider.AdFailEvent.Subscribe(this, [&] { events.push_back("fail"); });
    provider.CacheInterstitial("v");
    ASSERT_TRUE(provider.IsInterstitialCached());
    ASSERT_TRUE(provider.ShowAd("v"));
    // The player's results reach the provider through this object, so the test calls it in the
    // player's place.
    CrossPromoInterstitialVideoAdsManager& receiver = *Find::First<CrossPromoInterstitialVideoAdsManager>();
    receiver.InterstitialVideoFail("");  // the player stops a video with a close or a cancel
    EXPECT_TRUE(events.empty());
    // A failure alone ends nothing: the touches stay locked until the close arrives, and that
    // gives back the lock and reports the end exactly once.
    EXPECT_EQ(provider.TouchLocks(), 1);
    receiver.InterstitialVideoClose("");
    EXPECT_THAT(events, testing::ElementsAre("end"));
    EXPECT_EQ(provider.TouchLocks(), 0);
}

TEST_F(HouseAds, EachVideoProviderEndsOnlyTheVideoItStartedThoughThePlayerTellsBoth) {
    QXCrossPromoMechanism& mechanism = Start("http://crosspromo.invalid/crosspromo/config.json");
    ASSERT_TRUE(mechanism.FindCampaign("DEFAULT"));
    QXCrossPromoProvider& rewarded = Object::Create("QXCrossPromoProvider").Add<QXCrossPromoProvider>();
    Object& manager = Object::Create("Manager");
    rewarded.InitializeOnStart(Ref<Object>(&manager));
    QXCrossPromoIVProvider& iv = Object::Create("IV").Add<QXCrossPromoIVProvider>();
    iv.Initialize(nullptr, {});
    std::vector<std::string> events;
    rewarded.VideoWatchedWithSuccessEvent.Subscribe(
        this, [&](int points) { events.push_back(fmt::format("paid {}", points)); });
    iv.EndOfAdEvent.Subscribe(this, [&] { events.push_back("iv end"); });
    iv.TouchesDisableEvent.Subscribe(this, [&] { events.push_back("iv locks"); });
    iv.InterstitialDisplayEvent.Subscribe(this, [&](const std::string& tag) { events.push_back("iv shown " + tag); });
    CrossPromoAdsManager& videoReceiver = *manager.FindChild("CrossPromoAdsManager")->Get<CrossPromoAdsManager>();
    CrossPromoInterstitialVideoAdsManager& ivReceiver = *Find::First<CrossPromoInterstitialVideoAdsManager>();
    // Both receivers hear of the same video, as with the real player, so a provider must remember
    // whether it started the video before it reacts.
    const auto playerSaysWatched = [&] {
        videoReceiver.VideoClose("");
        ivReceiver.InterstitialVideoClose("");
    };

    // Shown also when nothing was prepared: the player answers whatever it holds.
    EXPECT_TRUE(iv.ShowAd("v"));
    EXPECT_EQ(iv.TouchLocks(), 1);
    playerSaysWatched();
    // The rewarded provider heard the close too but had started nothing, so no payment is listed.
    // The display is reported as "AAV" and not under the tag that was passed in.
    EXPECT_THAT(events, testing::ElementsAre("iv shown AAV", "iv locks", "iv end"));
    EXPECT_EQ(iv.TouchLocks(), 0);

    events.clear();
    rewarded.ShowVideoForCoin("coins");
    playerSaysWatched();
    // The roles are turned round: the close now pays one point, and the interstitial provider,
    // whose video has ended, adds no second end.
    EXPECT_THAT(events, testing::ElementsAre("paid 1"));
}

TEST_F(HouseAds, ARefreshedIconListIsReadAgainOnlyWhenItsCachedCopyChangesSize) {
    const Ref<QXInteractiveIconsManager> manager = Object::Create("Icons").Add<QXInteractiveIconsManager>();
    const auto row = [](const std::string& id) {
        return id + ",http://icons.invalid/a.png,http://icons.invalid/a.png,1,3,Name,y,4,\n";
    };
    // "other" has as many letters as "first": its list keeps the size and is not read while a list is in use.
    for (const auto& [id, expected] : {std::pair("first", "first"), {"other", "first"}, {"others", "others"}}) {
        // The lists go out with five, five and six letters in the id. The first is read because no
        // list is in use yet, the second has the same size and is passed over, and the third is
        // one byte longer.
        server.Serve("/icons/list.csv", row(id));
        const size_t before = server.Requests("/icons/list.csv").size();
        manager->LoadRemoteIconsList("http://icons.invalid/icons/list.csv");
        ASSERT_TRUE(RunUntil([&] { return server.Requests("/icons/list.csv").size() > before; })) << id;
        RunFrames(3);
        EXPECT_EQ(manager->Queue(), std::vector<std::string>{expected}) << id;
    }
    // The setting holds the path of the cached copy, so this reads back what the last download
    // left on disk.
    EXPECT_EQ(*ReadFile(StoredSettings::GetText("QX_INTERACTIVE_ICONS_FILE")), row("others"));

    // A list that is not cached is read only until a list is in use.
    const Path file = Path(options.dataFolder) / "local.csv";
    ASSERT_TRUE(WriteFileAtomically(file, row("much_longer_id")));
    // This list is longer, yet the size rule does not apply to an address of a file. A list is in
    // use already, so the queue stays as it was.
    manager->LoadRemoteIconsList("file://" + file.string());
    RunFrames(3);
    EXPECT_EQ(manager->Queue(), std::vector<std::string>{"others"});
}

TEST_F(HouseAds, TheIconListAddressTakesTheCountryAsItStandsAndACachedCopyNone) {
    const Ref<QXInteractiveIconsManager> manager = Object::Create("Icons").Add<QXInteractiveIconsManager>();
    ASSERT_TRUE(manager);
    const std::string country = Quorix::GetDeviceLocalization();
    // The addresses are read from the log, so the debug lines have to be on before the lists are
    // asked for.
    KVLogger::EnableDebug();
    log.clear();
    manager->LoadRemoteIconsList("http://icons.invalid/list.csv?v=2");
    manager->LoadRemoteIconsList("file:///nowhere/list.csv");
    RunFrames(2);
    std::vector<std::string> asked;
    for (const LogEntry& entry : log) {
        // The label is 14 characters long, counting the colon and the space, and the address is
        // the rest of the line.
        if (const size_t at = entry.text.find("GetIconsList: "); at != std::string::npos)
            asked.push_back(entry.text.substr(at + 14));
    }
    // The lines may include requests besides the two made here, so the check asks that both
    // addresses are among them and not that they are the whole list.
    EXPECT_THAT(asked, testing::IsSupersetOf({"http://icons.invalid/list.csv?v=2?lang=" + country,
                                              std::string("file:///nowhere/list.csv")}));
}

TEST_F(HouseAds, TheStartUpAdHoldsBackEveryAdUntilThePhonesBackKeyClosesIt) {
    // The development server's configuration opens with a house ad from the second start on, once a start before
    // has read the campaigns.
    Ref<QXCrossPromoObject> display;
    for (int start = 0; start < 4 && !(display && display->IsDisplayed()); ++start) {
        Relaunch();
        Quorix::StartQuorix();
        ASSERT_TRUE(RunUntil(&Quorix::IsQuorixReady, 20));
        // The result is not asserted, because a start may pass without the ad. The loop then tries
        // again, four times at most, and fetches the display anew in each launch.
        RunUntil([&] { return (display = QXCrossPromoObject::Instance()) && display->IsDisplayed(); }, 8);
    }
    ASSERT_TRUE(display && display->IsDisplayed());
    int failed = 0;
    Quorix::AdFailEvent->Subscribe(this, [&] { ++failed; });
    // The waiting time between ads is reset, so that the refusal below comes from the start-up ad
    // and not from an ad shown too recently.
    Quorix::ResetAdsDelay();
    Quorix::ShowAdIfPossible();
    RunFrames(2);
    EXPECT_EQ(failed, 1);

    // A program that draws nothing of its own has the phone's back key.
    ASSERT_EQ(ThePhone().Front(), nullptr);
    ThePhone().PressBack();
    EXPECT_TRUE(RunUntil([&] { return !display->IsDisplayed(); }, 1));
    // The flag must fall with the display. If it stayed up, later ads would go on being refused
    // with nothing on the screen.
    EXPECT_FALSE(QXCrossPromoMechanism::FirstInterstitialOnNow());
    Quorix::ResetAdsDelay();
    Quorix::ShowAdIfPossible();
    RunFrames(2);
    EXPECT_EQ(failed, 1) << "the next ad is no longer held back";
}

TEST_F(HouseAds, AnInterstitialShowsOnTheOverlayAndItsCrossEndsIt) {
    QXCrossPromoMechanism& mechanism = Start("http://crosspromo.invalid/crosspromo/config.json");
    // The game opens with a house ad of its own; that one is closed first.
    const Ref<QXCrossPromoObject> display = mechanism.Display();
    ASSERT_TRUE(display);
    // Three seconds give the game's own opening ad the time to appear, so that it cannot come up
    // in the middle of the checks below.
    RunSeconds(3);
    if (display->IsDisplayed()) {
        InputFeed::SetKey(Key::Escape, true);
        RunFrames(1);
        InputFeed::SetKey(Key::Escape, false);
        RunFrames(3);
    }
    ASSERT_FALSE(display->IsDisplayed());
    std::vector<std::string> events;
    mechanism.InterstitialFinnishedEvent.Subscribe(this,
                                                   [&](const std::string& at) { events.push_back("finished " + at); });
    mechanism.InterstitialFailEvent.Subscribe(this, [&](const std::string& at) { events.push_back("failed " + at); });
    mechanism.ShowInterstitial("DEFAULT", false);
    ASSERT_TRUE(RunUntil([&] { return display->IsDisplayed(); }));
    // An interstitial takes one hold on the overlay camera. The count returns to 0 after each way
    // of closing below, so no path keeps a hold or gives back one too many.
    EXPECT_EQ(QXCameraControler::Holds(), 1);
    EXPECT_NEAR(display->CreativeScale().x, 1280, 1);
    EXPECT_NEAR(display->CreativeScale().y, 720, 1);
    // The cross's centre is a twentieth of the width in from the right and the top edges.
    EXPECT_NEAR(display->ClosePosition().x - display->CreativePosition().x, 640 - 64, 1);
    EXPECT_NEAR(display->ClosePosition().y - display->CreativePosition().y, 360 - 64, 1);
    display->HideBanner();  // a banner hide leaves an interstitial alone
    EXPECT_TRUE(display->IsDisplayed());
    // The back key closes it as a close, once.
    InputFeed::SetKey(Key::Escape, true);
    // The key is held for two frames, yet one finish must be reported.
    RunFrames(2);
    InputFeed::SetKey(Key::Escape, false);
    RunFrames(3);
    EXPECT_FALSE(display->IsDisplayed());
    EXPECT_THAT(events, testing::ElementsAre("finished DEFAULT"));
    EXPECT_EQ(QXCameraControler::Holds(), 0);
    // The cross and the dimmed background close it the same way.
    for (auto close : {&QXCrossPromoObject::RegisterRedCrossClick, &QXCrossPromoObject::RegisterDimnessClick}) {
        // The list is emptied for each way of closing, so both have to report their own finish.
        events.clear();
        mechanism.ShowInterstitial("DEFAULT", false);
        ASSERT_TRUE(RunUntil([&] { return display->IsDisplayed(); }));
        ((*display).*close)();
        RunFrames(2);
        EXPECT_FALSE(display->IsDisplayed());
        EXPECT_THAT(events, testing::ElementsAre("finished DEFAULT"));
        EXPECT_EQ(QXCameraControler::Holds(), 0);
    }
    // The back key ends a screen ad as a screen ad: no interstitial is reported finished.
    events.clear();
    mechanism.ScreenAdHideEvent.Subscribe(this, [&](const std::string& at) { events.push_back("hidden " + at); });
    // The ad built next holds a plain pointer to this app, so the shared pointer has to stay in
    // scope until the display is done with it.
    const ApplicationPtr app = (*mechanism.FindCampaign("DEFAULT"))->GetNextCrossPromo();
    ASSERT_TRUE(app);
    display->ShowScreenAd(
        std::make_shared<QXCrossPromoScreenAd>(app.get(), 100, "", QXCrossPromoCreativeType::screen_ad, Vector2(), 0.2f,
                                               QXCrossPromoCreativeAligment::center),
        "DEFAULT", std::make_shared<Texture>(4, 4));
    ASSERT_TRUE(display->IsDisplayed());
    InputFeed::SetKey(Key::Escape, true);
    RunFrames(2);
    InputFeed::SetKey(Key::Escape, false);
    RunFrames(3);
    EXPECT_FALSE(display->IsDisplayed());
    // The interstitial handlers are still subscribed to the same list, so a finish raised by
    // mistake would show up here as a second entry.
    EXPECT_THAT(events, testing::ElementsAre("hidden DEFAULT"));

    // The end is reported while the creative still counts as displayed, so a show asked for then is refused.
    std::vector<std::string> seen;
    // The handler asks for a new ad from inside the close. The display still counts as occupied at
    // that moment, so the request is refused within the handler, and the two entries come in that
    // order.
    display->InterstitialCloseEvent.Subscribe(this, [&](const std::string&, QXCrossPromoApplication*) {
        seen.push_back(display->IsDisplayed() ? "closed while displayed" : "closed");
        display->ShowScreenAd(
            std::make_shared<QXCrossPromoScreenAd>(app.get(), 100, "", QXCrossPromoCreativeType::screen_ad, Vector2(),
                                                   0.2f, QXCrossPromoCreativeAligment::center),
            "DEFAULT", std::make_shared<Texture>(4, 4));
    });
    display->ScreenAdFailEvent.Subscribe(
        this, [&](const std::string&, QXCrossPromoApplication*) { seen.push_back("refused"); });
    mechanism.ShowInterstitial("DEFAULT", false);
    ASSERT_TRUE(RunUntil([&] { return display->IsDisplayed(); }));
    display->RegisterRedCrossClick();
    EXPECT_THAT(seen, testing::ElementsAre("closed while displayed", "refused"));
    EXPECT_FALSE(display->IsDisplayed());
    EXPECT_EQ(QXCameraControler::Holds(), 0);
    // The handler would otherwise run at later closes as well and ask for its screen ad again, in
    // the middle of the banner checks.
    display->InterstitialCloseEvent.UnsubscribeAll(this);

    // A banner reload replaces an interstitial too, and takes over its hold on the overlay camera.
    mechanism.ShowInterstitial("DEFAULT", false);
    ASSERT_TRUE(RunUntil([&] { return display->IsDisplayed(); }));
    const auto banner = std::make_shared<QXCrossPromoCreative>(app.get(), 1.0f, "", QXCrossPromoCreativeType::banner);
    display->ShowBanner(banner, "DEFAULT", std::make_shared<Texture>(64, 10), true);
    EXPECT_EQ(display->Creative(), banner);
    // Still one hold and not two: the banner takes over the one the interstitial had, and the hide
    // below gives it back.
    EXPECT_EQ(QXCameraControler::Holds(), 1);
    // The same call left the interstitial alone earlier. It works here because the creative on
    // display is now a banner.
    display->HideBanner();
    EXPECT_FALSE(display->IsDisplayed());
    EXPECT_EQ(QXCameraControler::Holds(), 0);
}

TEST_F(HouseAds, AProviderWithNothingToShowGivesTheTouchesBack) {
    // No campaigns come, so there is nothing to show.
    server.Misbehave("/crosspromo", tools::Trouble::Fail);
    StoredSettings::SetText("QX_CP_CONF", "");
    Object& object = Object::Create("QXCrossPromoProvider");
    QXCrossPromoProvider& provider = object.Add<QXCrossPromoProvider>();
    provider.InitializeOnStart(nullptr);
    // The failing download gets time to end, so that ShowAd meets a provider that knows it has
    // nothing.
    RunSeconds(3);
    int fails = 0, enables = 0;
    provider.AdFailEvent.Subscribe(this, [&] { ++fails; });
    provider.TouchesEnableEvent.Subscribe(this, [&] { ++enables; });
    // True means that the request was taken up. That there was nothing to show is told afterwards
    // by the events, so a caller must not read the answer as an ad on the screen.
    EXPECT_TRUE(provider.ShowAd("DEFAULT"));
    RunFrames(2);
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(enables, 1);
    // The lock taken for the ad has to be returned on the failing path too, or the game would stay
    // deaf to touches.
    EXPECT_EQ(provider.TouchLocks(), 0);
}

TEST_F(HouseAds, AStoredAddressAsksForTheStartUpAdAndANewOneIsLoaded) {
    const std::string address = "http://crosspromo.invalid/crosspromo/config.json";
    int tries = 0;
    Object::Create("XmlLoader").Add<XmlLoader>().Init();
    RemoteConfig::Instance().TryShowFirstCPEvent.Subscribe(this, [&] { ++tries; });
    // A first run: the address is new, so it is loaded and stored, and nothing is asked of the start-up ad yet.
    Start("");
    RemoteConfig::Instance().UseCrossPromoConfig(address);
    // Nothing was stored under this address before, so the call loads and stores it without
    // raising the event.
    EXPECT_EQ(tries, 0);
    EXPECT_EQ(StoredSettings::GetText("QX_CP_CONF"), address);
    // A later cycle of the same run brings the stored address: the start-up ad is asked for, and the mechanism decides.
    RemoteConfig::Instance().UseCrossPromoConfig(address);
    EXPECT_EQ(tries, 1);

    // The next run finds it stored; another address is loaded instead.
    Relaunch();
    Object::Create("XmlLoader").Add<XmlLoader>().Init();
    // The relaunch took the earlier subscription with it, which is why it is made again. The count
    // goes on from 1 and reaches 2 and not 3, so a single handler answers.
    RemoteConfig::Instance().TryShowFirstCPEvent.Subscribe(this, [&] { ++tries; });
    Start(address);
    RemoteConfig::Instance().UseCrossPromoConfig(address);
    EXPECT_EQ(tries, 2);
    RemoteConfig::Instance().UseCrossPromoConfig(address + "?next");
    // A query alone makes the address a different one: it is stored in place of the old address
    // and the start-up ad is not asked for.
    EXPECT_EQ(tries, 2);
    EXPECT_EQ(StoredSettings::GetText("QX_CP_CONF"), address + "?next");
}

TEST_F(HouseAds, BrokenPicturesNeverLeaveTheTouchesBlockedOrWriteOutsideTheCache) {
    // A picture that claims to be 60000 pixels square. It comes first: a stall that ends is answered soundly.
    const std::string huge("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\xea\x60\0\0\xea\x60\x08\x06\0\0\0\0\0\0\0", 33);
    const std::string config = "http://crosspromo.invalid/crosspromo/config.json";
    for (const tools::Trouble trouble :
         {tools::Trouble::None, tools::Trouble::Truncate, tools::Trouble::Garbage, tools::Trouble::Stall}) {
        SCOPED_TRACE(EnumName(trouble));
        // Each round has a launch of its own, so neither a cached picture nor a held touch lock is
        // carried over from the kind of trouble before it.
        Relaunch();
        Screen::Resize(1280, 720);
        // The whole folder is cleared first and the pictures are spoiled by their own paths, so
        // the configuration itself still arrives and the round gets as far as the pictures.
        server.Misbehave("/crosspromo/", tools::Trouble::None);
        // The round without trouble serves the oversized picture instead. At four bytes a pixel,
        // 60000 x 60000 would take 14.4 billion bytes, so it must be turned down and not unpacked.
        if (trouble == tools::Trouble::None) {
            for (const char* app : {"rally", "haulage", "harbour"}) {
                server.Serve(fmt::format("/crosspromo/{}_landscape.png", app), huge);
            }
        } else {
            server.Misbehave("/crosspromo/rally", trouble);
            server.Misbehave("/crosspromo/haulage", trouble);
            server.Misbehave("/crosspromo/harbour", trouble);
        }
        StoredSettings::SetText("QX_CP_CONF", config);
        Object& object = Object::Create("QXCrossPromoProvider");
        QXCrossPromoProvider& provider = object.Add<QXCrossPromoProvider>();
        provider.InitializeOnStart(nullptr);
        RunSeconds(3);
        provider.ShowAd("DEFAULT");
        RunSeconds(3);
        const Ref<QXCrossPromoObject> display = QXCrossPromoMechanism::Instance()->Display();
        EXPECT_FALSE(display && display->IsDisplayed());
        // This is the point of each round: with no ad on the display, the lock that ShowAd took
        // must have been given back.
        EXPECT_EQ(provider.TouchLocks(), 0);
        EXPECT_FALSE(FileExists(Path(QXNewResourceManager::ResourcesPath()).parent_path() / "rally_landscape.png"));
        server.Misbehave("/crosspromo/", tools::Trouble::None);
        // With the trouble lifted, a stalled answer can still come in while this launch is
        // running, so its late arrival is covered too.
        RunSeconds(1);
    }
}

TEST_F(HouseAds, TheRegistrySignsAndSendsThePlainValues) {
    constexpr const char* kLocal = "Quorix/AndroidParams/androidLocalParameters";
    std::string local = Resources::LoadText(kLocal).value();
    const size_t at = local.find("com.korvane.kalderdrive");
    // Without the name in the file, the replace below would start at npos and throw, so the test
    // stops here instead.
    ASSERT_NE(at, std::string::npos);
    local.replace(at, std::string_view("com.korvane.kalderdrive").size(), "com.maker.a+b");
    // The text is loaded without an extension but written back with ".xml". The relaunch after it
    // makes the SDK read the changed parameters.
    WriteResource(std::string(kLocal) + ".xml", local);
    Relaunch();
    Object& object = Object::Create("Registry");
    QXIOSApplicationInfo& registry = object.Add<QXIOSApplicationInfo>();
    EXPECT_EQ(QXIOSApplicationInfo::CreateMD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    const std::string address = registry.RegisterAddress();
    // The plus sign in the package name has to arrive as it is, not as %2B: the address carries
    // the plain value.
    EXPECT_THAT(address, testing::HasSubstr("&A=com.maker.a+b&r="));
    // One entry that is not text spoils the whole reply: the result is empty and does not hold the
    // names that could be read.
    EXPECT_FALSE(QXIOSApplicationInfo::ParseAppsReply(R"({"Ss": true, "Data": {"As": ["a", 3]}})"));
    EXPECT_THAT(*QXIOSApplicationInfo::ParseAppsReply(R"({"Ss": true, "Data": {"As": ["a", "b"]}})"),
                testing::ElementsAre("a", "b"));
}

TEST_F(HouseAds, TheRegistryReadsTheSchemeListOfTheAppsPublisher) {
    for (const auto& [bundle, list] : {std::pair{"com.korvanegames.rally", "com.korvanegames.translation.csv"},
                                       {"com.korvanepartners.derby", "com.korvanegames.translation.csv"},
                                       {"org.elsewhere.kart", "default.translation.csv"}}) {
        Device::Facts().packageName = bundle;
        // Two different publishers' bundles share one list, and a bundle that matches neither gets
        // the default list. The check covers the folder and the file name and leaves the host
        // open.
        EXPECT_THAT(QXIOSApplicationInfo::GetWhitelistConfigUrl(), testing::EndsWith(std::string("/Schemes/") + list))
            << bundle;
    }
}

}  // namespace
}  // namespace sdk

namespace sdk {
namespace {

TEST_F(CrossPromo, EachPlayerResultLogsItsOwnLineOnceAndRaisesItsEvent) {
    KVLogger::EnableDebug();
    CrossPromoAdsManager& receiver = Object::Create("CrossPromoAdsManager").Add<CrossPromoAdsManager>();
    int closes = 0;
    receiver.CrossPromoAdsManagerVideoCloseEvent.Subscribe(this, [&] { ++closes; });
    // What was logged while the receiver was created is dropped, so the list below holds exactly
    // the two lines of the two calls. A line logged twice would make it longer.
    log.clear();
    receiver.VideoClose("");
    receiver.InterstitialVideoCanceled("");
    std::vector<std::string> lines;
    for (const LogEntry& entry : log) lines.push_back(entry.text);
    EXPECT_THAT(lines, testing::ElementsAre(
                           testing::EndsWith("CrossPromoAdsManager : CrossPromoAds Video Close"),
                           testing::EndsWith("CrossPromoAdsManager : CrossPromoAds Interstitial Video Canceled")));
    EXPECT_THAT(lines, testing::Each(testing::Not(testing::HasSubstr("CrossPromoAdsManager : CrossPromoAdsManager"))));
    // The cancelled interstitial does not raise the close event, so one close is counted for two
    // results.
    EXPECT_EQ(closes, 1);
    KVLogger::DisableDebug();
}

TEST_F(CrossPromo, IconListFieldsEndAtCommasOutsideQuotes) {
    // A field counts once a comma ends it, so the 5 without a comma behind it is lost. A quoted
    // field loses its first and last character whatever they are, which turns "ab"c into ab with a
    // quote behind it. A quote left open swallows the remaining commas and with them the field.
    // Reading stops after eight fields, so i and j are dropped.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"app,img,imgHD,3,5", {"app", "img", "imgHD", "3"}},
        {"app,img,imgHD,3,5,", {"app", "img", "imgHD", "3", "5"}},
        {R"(app,"a,b",x,)", {"app", "a,b", "x"}},
        {R"(app,"ab"c,)", {"app", "ab\""}},
        {R"(app,"ab,)", {"app"}},
        {"a,b,c,d,e,f,g,h,i,j,", {"a", "b", "c", "d", "e", "f", "g", "h"}}};
    for (const auto& [line, fields] : cases) EXPECT_EQ(IconListRow::Parse(line).fields, fields) << line;
    // The kind follows from the fields that were read. The same line is an alternative without its
    // last comma, with four fields, and an icon with it, with five.
    EXPECT_TRUE(IconListRow::Parse("app,img,imgHD,3,5").IsAlternative());
    EXPECT_TRUE(IconListRow::Parse("app,img,imgHD,2,b,4.5,").IsBanner());
    EXPECT_TRUE(IconListRow::Parse("app,img,imgHD,3,5,").IsIcon());
}

TEST_F(CrossPromo, BannersChangeEveryTwentySecondsUnlessTheRateReads) {
    EXPECT_FLOAT_EQ(AppBanner::bannerRefreshRate(), 20);
}

/// A strip 720 pixels wide whose banners, 1024 x 256, are in the picture cache already.
class BannerStrip : public EngineTest {
public:
    BannerStrip() {
        // The screen is 1080 high in landscape, which gives the empty strip its height of a third,
        // 360.
        Screen::Resize(1920, 1080);
        Object& strip = Object::Create("Strip");
        Object::Create("Slide", Ref<Object>(&strip));
        banner = strip.Add<AppBanner>();
        // Banners of 1024 x 256 are four times as wide as high, so a strip 720 wide needs a height
        // of 180.
        banner->thisRectTransform = {720, 180};
    }

    void Start(std::vector<std::string> ids) {
        std::vector<QXMGAppInfo> apps;
        for (const std::string& id : ids) {
            // The picture goes into the cache under the banner prefix and the id, the tag the
            // strip looks for, so the sequence starts without a download.
            cache->AddResourceAsObject(QXNResourceType::texture, "QXMGB_" + id, std::make_shared<Texture>(1024, 256));
            apps.emplace_back(id, 0, id, "", 5, QXMGAppList::IB_PREFIX);
        }
        banner->StartBannerSequence(std::move(apps), Screen::Size());
    }

    Ref<QXNewResourceManager> cache = QXNewResourceManager::Instance();
    Ref<AppBanner> banner;
};

TEST_F(BannerStrip, GrowsOpenToTheBannersProportionsThenRotatesEveryRefreshAndATapBringsTheNext) {
    Start({"a", "b", "c"});
    RunFrames(2);
    EXPECT_TRUE(banner->isSetUp);
    EXPECT_EQ(banner->appId(), "a");
    EXPECT_FLOAT_EQ(banner->CalculateBannerTargetHeight(), 180);
    EXPECT_LT(banner->parentLayoutElement.minHeight, 180);  // still growing open
    // After two frames the strip is set up but still low. These six more let the opening finish at
    // the full 180.
    RunFrames(6);
    EXPECT_FLOAT_EQ(banner->parentLayoutElement.minHeight, 180);
    EXPECT_FLOAT_EQ(banner->bannerChildObjectsImages.at(0)->size.y, 180);

    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) {
        // Half a second over the refresh time of twenty lets the slide come to its end before the
        // id is read. Four rounds add up to 82 seconds, which holds four changes and not a fifth.
        RunSeconds(20.5);
        shown.push_back(banner->appId());
    }
    EXPECT_THAT(shown, testing::ElementsAre("b", "c", "a", "b"));
    EXPECT_EQ(banner->bannerImgRoot->LocalPosition().x, 0);  // each slide ends where it began

    banner->OnPointerClick();
    // One second is far short of a refresh, so the change from "b" to "c" comes from the tap.
    RunSeconds(1);
    EXPECT_EQ(banner->appId(), "c");

    banner->StopBannerSequence();
    // The sequence holds its banners in the cache while it runs. Stopping gives back those uses,
    // and one left over would keep a picture loaded.
    for (const char* tag : {"QXMGB_a", "QXMGB_b", "QXMGB_c"}) EXPECT_EQ(cache->UseCount(tag), 0) << tag;
}

TEST_F(BannerStrip, OneBannerStaysWithoutSlidingAndAnInstalledOneIsDropped) {
    Start({"solo"});
    // Two refreshes pass in 41 seconds, and with one banner neither of them may start a slide.
    RunSeconds(41);
    EXPECT_EQ(banner->appId(), "solo");
    EXPECT_EQ(banner->bannerChildObjectsImages.at(1)->picture, banner->bannerChildObjectsImages.at(0)->picture);
    // Both image slots show the same picture, but it is taken from the cache once, so a single
    // release is enough.
    EXPECT_EQ(cache->UseCount("QXMGB_solo"), 1);
}

TEST_F(BannerStrip, OpensEmptyInLandscapeAtAThirdOfTheScreenAndAtOnceWithoutTheAnimation) {
    Start({});
    RunFrames(8);
    EXPECT_FALSE(banner->isSetUp);
    EXPECT_EQ(banner->BannerCount(), 0);
    EXPECT_FLOAT_EQ(banner->parentLayoutElement.minHeight, 360);
    // The first sequence is stopped before the second begins, since both run on the same strip.
    banner->StopBannerSequence();

    banner->enableBannerStartAnimation = false;
    Start({"a"});
    RunFrames(1);
    // One frame is enough without the animation, where the growing strip needed several.
    EXPECT_FLOAT_EQ(banner->parentLayoutElement.minHeight, 180);
}

TEST_F(CrossPromo, TheListIsAsHighAsItsRowsAllowByTheScreensShapeAndScrollsWithinThem) {
    struct Case {
        int width, height;
        bool korvane;
        int apps;
        float expected;
    };
    const Case cases[] = {
        {1080, 1920, true, 7, 810},  // portrait: three rows
        {2160, 1080, true, 7, 500},  // wide: the screen less the banner strip, the title and the margins
        {1000, 500, true, 7, 200},   // wide and small: never below the least height
        {1280, 720, true, 7, 470},  {1280, 720, false, 7, 490}, {1280, 720, true, 2, 270},
    };
    // Seven apps make three rows and two make one, at 270 a row: 810 in portrait and 270 for the
    // last case. At 1280 x 720 there is room for 470, so one row is shown in full and three are
    // cut to the room. With the flag off the same screen leaves 20 more.
    for (const Case& c : cases) {
        Screen::Resize(c.width, c.height);
        const Ref<YarvoMoreGamesWindowManager> window = YarvoMoreGamesWindowManager::Instance();
        ASSERT_TRUE(window);
        // The window is one and the same for the cases, so each case sets every value that the
        // height depends on.
        window->isLandscape = c.width > c.height;
        window->isKorvane = c.korvane;
        window->appsToLoad = c.apps;
        window->UpdateAppWindowHeight();
        EXPECT_FLOAT_EQ(window->ScrollViewLayout.preferredHeight, c.expected) << c.width << "x" << c.height;
    }
    // Three rows of 280 in a view 470 high scroll by 370 at most.
    const Ref<YarvoMoreGamesWindowManager> window = YarvoMoreGamesWindowManager::Instance();
    // The last case left two apps but also the 1280 x 720 screen and the flag, so seven apps give
    // the view its 470 again. The rows count 280 here, and 3 x 280 - 470 = 370 is the furthest
    // scroll.
    window->appsToLoad = 7;
    window->UpdateAppWindowHeight();
    window->ScrollListBy(1000);
    EXPECT_FLOAT_EQ(window->ListScroll(), 370);
    window->ScrollListBy(-5000);
    EXPECT_FLOAT_EQ(window->ListScroll(), 0);

    // A finger dragged up over an entry carries the list with it, and lifting it there is no tap.
    Object& row = Object::Create("DraggedEntry");
    const Ref<ObserverColliderQXGUI> collider = Ref<ObserverColliderQXGUI>(&row.Add<ObserverColliderQXGUI>());
    row.Add<AppIcon>().window = window;
    ObserverTouchQXGUI finger;
    collider->TouchDown.Raise(finger);
    finger.deltaWorldPosition = Vector2(0, 4);
    collider->Moving.Raise(finger);
    collider->Moving.Raise(finger);
    // Each move of 4 carries the list by 40, and the two moves add up. The list stood at 0, so the
    // result is not cut off by the limit of 370.
    EXPECT_FLOAT_EQ(window->ListScroll(), 80);
    collider->TouchUp.Raise(finger);
    EXPECT_FLOAT_EQ(window->ListScroll(), 80);
}

TEST_F(CrossPromo, AScreenIconTapClicksOnceAtTheFramesEndAndNotWhileTouchesAreOff) {
    const Ref<QXInteractiveIconsManager> manager = Object::Create("Icons").Add<QXInteractiveIconsManager>();
    manager->Initialize(nullptr);
    Object& object = Object::Create("Icon");
    Object& picture = Object::Create("Picture", Ref<Object>(&object));
    // The touches arrive at the picture below the icon's object, so the child and its collider are
    // there before the controller is added.
    const Ref<ObserverColliderQXGUI> collider = picture.Add<ObserverColliderQXGUI>();
    const Ref<QXInteractiveIconController> controller = object.Add<QXInteractiveIconController>();
    QXInteractiveIcon icon(QXInteractiveIconPlace{10, 20}, *manager);
    // The controller refers to an icon that lives on the test's stack, so the icon has to last
    // until the taps are over.
    controller->icon = Ref<QXInteractiveIcon>(&icon);
    int clicks = 0;
    icon.IconClikedEvent.Subscribe(this, [&](int) { ++clicks; });
    ObserverTouchQXGUI touch;

    Quorix::DisableAllTouchesEvent->Raise();
    collider->TouchUp.Raise(touch);
    RunFrames(2);
    EXPECT_EQ(clicks, 0);
    // The refused tap must not block the icon either, or the permitted taps that follow would be
    // lost.
    EXPECT_FALSE(controller->BlockIcon);

    Quorix::EnableAllTouchesEvent->Raise();
    collider->TouchUp.Raise(touch);
    collider->TouchUp.Raise(touch);
    // Both taps fall into one frame and nothing is reported yet. The click is raised when the
    // frame ends, once for the two of them.
    EXPECT_EQ(clicks, 0);
    RunFrames(2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(CrossPromo, AScreenIconForgetsEndedTweensAndACancelAlwaysGrowsItBack) {
    const Ref<QXInteractiveIconsManager> manager = Object::Create("Icons").Add<QXInteractiveIconsManager>();
    manager->Initialize(nullptr);
    Object& object = Object::Create("Icon");
    Object& picture = Object::Create("Picture", Ref<Object>(&object));
    const Ref<ObserverColliderQXGUI> collider = picture.Add<ObserverColliderQXGUI>();
    const Ref<QXInteractiveIconController> controller = object.Add<QXInteractiveIconController>();
    ObserverTouchQXGUI touch;

    collider->TouchDown.Raise(touch);
    EXPECT_NE(controller->ScaleDownTween(), -1);
    RunSeconds(0.2f);
    // A tween's number goes back to -1 when it ends, so -1 stands for no tween running. The press
    // itself ends at nine tenths of the size.
    EXPECT_EQ(controller->ScaleDownTween(), -1);
    EXPECT_FLOAT_EQ(object.LocalScale().x, 0.9f);

    // A blocked icon, as after a click, still grows back when its touch is cancelled, and the shrink stops.
    collider->TouchDown.Raise(touch);
    // The block is set after the touch went down and before it is cancelled, so the cancel meets
    // an icon that no longer takes taps. It must still start the way back, or the icon would stay
    // small.
    controller->BlockIcon = true;
    collider->TouchCancel.Raise(touch);
    EXPECT_NE(controller->ScaleUpTween(), -1);
    RunSeconds(0.2f);
    EXPECT_EQ(controller->ScaleUpTween(), -1);
    EXPECT_FLOAT_EQ(object.LocalScale().x, 1);
}

TEST_F(CrossPromo, ASceneIconSwitchedOffByTheGameStillEndsItsHide) {
    const Ref<QXInteractiveIconsManager> manager = Object::Create("Icons").Add<QXInteractiveIconsManager>();
    manager->Initialize(nullptr);
    Object& object = Object::Create("SceneIcon");
    // The number ties the object in the scene to the icon made below with the same 5. Show finds
    // its object by it.
    object.Add<ObjectAnimationQXGUI>().sceneIconId = 5;
    Object::Create("Picture", Ref<Object>(&object));
    QXInteractiveIcon icon(5, *manager);
    int hides = 0;
    icon.IconHideEvent.Subscribe(this, [&](Object*, int) { ++hides; });
    ASSERT_TRUE(icon.Show("com.example.racer"));
    ASSERT_TRUE(icon.IconObjectExists());

    // The game switches the object off while the icon is shown. The hide then has to report its
    // end without relying on the animation.
    object.SetActive(false);
    icon.Hide(1);
    RunSeconds(1);
    EXPECT_EQ(hides, 1) << "an animation on a switched-off object never plays, so it never ends the hide";
}

TEST_F(CrossPromo, ASceneIconPressesToNineTenthsOfItsOwnScaleAndTheTemplateNever) {
    // A number of zero or more marks a real scene icon. The negative one marks the template, whose
    // button stays disabled and does not shrink.
    for (const int sceneIconId : {3, -999}) {
        Object& icon = Object::Create("SceneIcon");
        icon.Add<QXInteractiveIconController>();
        const Ref<ObjectAnimationQXGUI> animation = icon.Add<ObjectAnimationQXGUI>();
        animation->sceneIconId = sceneIconId;
        // The animation grows the icon to twice its size, and that is the scale the press starts
        // from, in place of 1. The animation is set up before the button is added, because the
        // button reads as initialized as soon as it exists.
        animation->Define(TweenData::AnimationType::Scale).scaleTo = {2, 2, 1};
        icon.SetLocalScale({2, 2, 1});
        Object& picture = Object::Create("Picture", Ref<Object>(&icon));
        picture.Add<ObserverColliderQXGUI>();
        const Ref<QXSceneInteractiveIconButton> button = picture.Add<QXSceneInteractiveIconButton>();
        ASSERT_TRUE(button->initialized);
        EXPECT_EQ(button->iconEnabled, sceneIconId >= 0);

        button->Pressed();
        RunSeconds(0.2);
        // Nine tenths of 2 are 1.8, so the press follows the icon's own scale. The template stays
        // at 2.
        EXPECT_FLOAT_EQ(icon.LocalScale().x, sceneIconId >= 0 ? 1.8f : 2.0f) << sceneIconId;
        button->PointerExit();
        RunSeconds(0.2);
        // Leaving the picture counts as letting go for both kinds, and the scale ends at 2 in
        // either case.
        EXPECT_EQ(button->pushStatus, QXSceneInteractiveIconButton::PushStatus::ButtonReleased);
        EXPECT_FLOAT_EQ(icon.LocalScale().x, 2.0f);
    }
}

}  // namespace
}  // namespace sdk

namespace sdk {
namespace {

/// The more-games window of the SDK against the development server's icon list.
class MoreGamesWindow : public PhoneTest {
public:
    MoreGamesWindow() : server(options.dataFolder) {
        options.server = server.Url();
        Relaunch();
        Screen::Resize(1280, 720);
    }
    // The waits are here and not in the constructor because fatal assertions return from their
    // function, which a constructor does not allow.
    void SetUp() override {
        Quorix::StartQuorix();
        ASSERT_TRUE(RunUntil(&Quorix::IsQuorixReady));
        // The icon list arrives after the SDK is ready. The tests of the window count on three
        // apps, so they start only when these are there.
        ASSERT_TRUE(RunUntil([] { return QXMGAppList::mgAppList->size() >= 3; }, 20));
    }
    /// Pushes a control of the pad and lets it go.
    void Press(PadControl control, float value = 1) {
        InputFeed::SetPadControl(1, control, value);
        RunFrames(1);
        InputFeed::SetPadControl(1, control, 0);
        RunFrames(1);
    }
    static std::string Focused(const YarvoMoreGamesWindowManager& window) {
        const Ref<AppButton> focus = window.Selected();
        // The strip is an AppButton as well and has an app id of its own, so its type is checked
        // first. Otherwise the focus on it would read as the app it happens to show.
        return !focus ? "none" : dynamic_cast<AppBanner*>(focus.Get()) ? "banner" : focus->appId();
    }

    tools::DevServer server;
};

TEST_F(MoreGamesWindow, NoGameIsCountedWhileTheGateRefusesMoreGames) {
    EXPECT_GT(Quorix::CountMoreGames(), 0);
    Device::Facts().reachability = Reachability::NotReachable;
    // The apps stay in the list and just the count drops to zero, so the number is back as soon as
    // a network is.
    EXPECT_EQ(Quorix::CountMoreGames(), 0);
    Device::Facts().reachability = Reachability::LocalNetwork;
    EXPECT_GT(Quorix::CountMoreGames(), 0);
}

TEST_F(MoreGamesWindow, TheProviderShowsTheWindowOnceAndReportsItsEndAfterGivingTheTouchesBack) {
    const Ref<YMMoreGamesProvider> provider = YMMoreGamesProvider::Instance();
    ASSERT_TRUE(provider);
    std::vector<std::string> heard;
    const auto note = [&](const char* what) {
        // Each event is noted with the provider's state at that moment, which makes the order of
        // the events and of the state's change visible in one list.
        return [&heard, &provider, what] { heard.push_back(fmt::format("{} {}", what, provider->IsAdShowed())); };
    };
    provider->TouchesDisableEvent.Subscribe(this, note("disable"));
    provider->TouchesEnableEvent.Subscribe(this, note("enable"));
    provider->EndOfAdEvent.Subscribe(this, note("end"));
    provider->AdFailEvent.Subscribe(this, note("fail"));
    const Ref<YarvoMoreGamesWindowManager> window = YarvoMoreGamesWindowManager::Instance();

    EXPECT_TRUE(provider->ShowMoreGames("DEFAULT"));
    ASSERT_FALSE(window->IsOpen()) << "still opening";
    // A second request is refused both while the window is opening and while it is open, so the
    // events below come in a single set.
    EXPECT_FALSE(provider->ShowMoreGames("DEFAULT"));
    ASSERT_TRUE(RunUntil([&] { return window->IsOpen(); }));
    EXPECT_FALSE(provider->ShowMoreGames("DEFAULT"));
    window->Exit();
    EXPECT_TRUE(provider->IsAdShowed()) << "until the frame's end";
    RunFrames(1);
    EXPECT_FALSE(provider->IsAdShowed());
    // The touches are given back before the end is reported, and the ad still counts as shown
    // during both. The exchange empties the list for the second half of the test.
    EXPECT_THAT(std::exchange(heard, {}), testing::ElementsAre("disable true", "enable true", "end true"));

    // With nothing to list the window cannot open.
    QXMGAppList::mgAppList->clear();
    QXMGAppList::mgBannerList->clear();
    // The request is accepted even though there is nothing to list. The failure comes as an event,
    // after the touches have been given back.
    EXPECT_TRUE(provider->ShowMoreGames("DEFAULT"));
    RunFrames(1);
    EXPECT_FALSE(provider->IsAdShowed());
    EXPECT_THAT(heard, testing::ElementsAre("disable true", "enable true", "fail true"));
}

TEST_F(MoreGamesWindow, EntryIconsStayLoadedInTheCacheAfterAClose) {
    const Ref<YarvoMoreGamesWindowManager> window = YarvoMoreGamesWindowManager::Instance();
    const Ref<QXNewResourceManager> cache = QXNewResourceManager::Instance();
    window->ShowMoreGames();
    ASSERT_TRUE(RunUntil([&] { return window->IsOpen() && window->loadedIcons > 0; }));
    RunSeconds(1);
    std::vector<std::string> tags;
    // Just the icons that are in use at this point are compared, since an app without a loaded
    // icon would say nothing about the close.
    for (const QXMGAppInfo& app : *QXMGAppList::mgAppList) {
        if (cache->UseCount(app.iconInResources) > 0) tags.push_back(app.iconInResources);
    }
    ASSERT_FALSE(tags.empty());
    std::vector<int> before;
    for (const std::string& tag : tags) before.push_back(cache->UseCount(tag));
    window->Exit();
    RunFrames(2);
    // Closing the window gives back none of the entries' uses. The pictures stay loaded, so the
    // counts must be the same as before.
    for (size_t i = 0; i < tags.size(); ++i) EXPECT_EQ(cache->UseCount(tags[i]), before[i]) << tags[i];
}

TEST_F(MoreGamesWindow, TheMemoryCacheLivesUnderThePlatformManager) {
    ASSERT_TRUE(Quorix::Platform());
    // The load fails, but the call is enough to bring the memory cache into being. Its object must
    // hang below the platform manager's and not stand alone.
    QXResourcesManager::TryLoadResourceFromPath("none", "Nowhere/none");
    const Ref<Object> cache = Find::Named("QXResourcesManager");
    ASSERT_TRUE(cache);
    EXPECT_EQ(cache->Parent(), Ref<Object>(&Quorix::Platform().As<PlatformQuorix>()->Owner()));
}

TEST_F(MoreGamesWindow, AnEntrysFilledStarsShowTheRatingOverTheEmptyOnes) {
    Object& entry = Templates::Load("Quorix/YarvoMoreGames/AppLandscape")->Clone();
    const Ref<AppIcon> icon = entry.Get<AppIcon>();
    ASSERT_TRUE(icon);
    icon->SetAndLoad(QXMGAppInfo("com.other", 0, "Other", "", 3.5f, "QXII_"));
    const Ref<Object> stars = icon->appFrame->FindChild("Stars");
    ASSERT_TRUE(stars && stars->ChildCount() == 10);
    std::vector<float> fills;
    for (int i = 0; i < stars->ChildCount(); ++i) fills.push_back(stars->Child(i).Get<Sprite>()->fillAmount);
    // The first five children are the empty stars, drawn in full, and the other five lie over them
    // with the rating: 3.5 fills three, then half a star, then none.
    EXPECT_THAT(fills, testing::ElementsAre(1, 1, 1, 1, 1, 1, 1, 1, 0.5f, 0));
    EXPECT_TRUE(stars->IsActiveSelf());
}

TEST_F(MoreGamesWindow, ThePadMovesTheFocusOverTheEntriesAndUpToTheBannerAndSubmitsTheFocusedApp) {
    Quorix::ShowMoreGames();
    const Ref<YarvoMoreGamesWindowManager> window = YarvoMoreGamesWindowManager::Instance();
    ASSERT_TRUE(window);
    ASSERT_TRUE(RunUntil([&] { return window->IsOpen() && window->EntryCount() == 3 && window->banner->isSetUp; }));
    RunSeconds(1);
    // The list slides under the scroll view's rectangle, which cuts off every entry's pictures and texts.
    const Ref<ClippingRectangle> clipping = window->ScrollView->Get<ClippingRectangle>();
    ASSERT_TRUE(clipping);
    // The clipping rectangle is measured in canvas units, so its height is scaled before it is
    // compared with the layout's.
    EXPECT_FLOAT_EQ(clipping->height * YarvoMoreGamesWindowManager::kCanvasScale,
                    window->ScrollViewLayout.preferredHeight);
    // Switched-off pictures are searched too, because one without clipping would stick out of the
    // list as soon as it was switched on.
    for (const Ref<SpritePlane>& plane :
         window->MoreGamesListTransform->GetAllInChildren<SpritePlane>(Include::Inactive)) {
        EXPECT_EQ(plane->Clipping(), clipping) << plane->Owner().Name();
    }
    std::vector<std::string> selected;
    QXAdTracker::SelectMGAppEvent->Subscribe(this, [&](const std::string& app) { selected.push_back(app); });
    InputFeed::ConnectPad(1, "Pad");

    std::vector<std::string> focus;
    for (const auto& [control, value] : std::vector<std::pair<PadControl, float>>{{PadControl::DPadX, 1},
                                                                                  {PadControl::DPadX, 1},
                                                                                  {PadControl::LeftStickX, -1},
                                                                                  {PadControl::DPadX, -1},
                                                                                  {PadControl::DPadY, -1},
                                                                                  {PadControl::DPadY, 1}}) {
        // The first push to the right puts the focus on the first entry and the second moves it
        // on. Left at the edge and down below the single row change nothing, and up leads to the
        // strip.
        Press(control, value);
        focus.push_back(Focused(*window));
    }
    const std::vector<QXMGAppInfo> apps = YarvoMoreGamesWindowManager::FilterApps();
    EXPECT_THAT(focus, testing::ElementsAre(apps[0].appId, apps[1].appId, apps[0].appId, apps[0].appId, apps[0].appId,
                                            "banner"))
        << "no step past the grid's edge, and up from the first row to the strip";
    // The three are the first entry, the second, and the first again. Pushes that leave the focus
    // where it is are not reported, and neither is the move to the strip.
    EXPECT_EQ(selected.size(), 3u) << "each entry that takes the focus is reported";
    ASSERT_TRUE(window->banner->highlight);
    EXPECT_TRUE(window->banner->highlight->IsActive());

    // Noted before the press, because a tap on the strip also brings the next banner and the id
    // would then be another one.
    const std::string bannerApp = window->banner->appId();
    Press(PadControl::Action1);
    RunFrames(3);
    const auto opened = ThePhone().CallsTo("Open", "Store pages");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].args[0], bannerApp);
    EXPECT_TRUE(window->IsOpen()) << "the window stays";
}

}  // namespace
}  // namespace sdk
