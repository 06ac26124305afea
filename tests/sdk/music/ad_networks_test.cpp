#include <gmock/gmock.h>

#include "sdk/music/v_ad_manager.h"
#include "tests/support/engine_test.h"

namespace sdk::music {
namespace {

using testing::ElementsAre;

Json Sections(std::string_view text) { return Json::Parse(text); }

/// The names of the networks that one full round of the rotation hands out.
std::vector<std::string> Round(VAdManager& manager) {
    std::vector<std::string> names;
    do names.push_back(manager.GetNextProvider()->GetProviderName());
    while (!manager.IsLastProvider());
    return names;
}

class AdNetworks : public EngineTest {};

TEST_F(AdNetworks, AreBuiltInTheOrderOfTheSectionsAndAddedAgainByEverySettingsReply) {
    const Json sections = Sections(R"({
        "instreamatic": {"priority": 1, "urls": [{"type": "preroll", "url": "http://ads.invalid/i"}]},
        "adswizz": {"priority": 2, "urls": [{"type": "preroll", "url": "http://ads.invalid/a"}]}})");
    const VSettings settings;
    VAdManager manager;
    EXPECT_EQ(manager.GetNextProvider(), nullptr);
    EXPECT_TRUE(manager.IsLastProvider());

    manager.CreateAdNetworks(sections, settings);
    EXPECT_THAT(Round(manager), ElementsAre("AdsWizz", "Instreamatic"));
    // A second login appends its networks: the rotation goes on behind the first two, then over the longer list.
    manager.CreateAdNetworks(sections, settings);
    EXPECT_THAT(Round(manager), ElementsAre("AdsWizz", "Instreamatic"));
    EXPECT_THAT(Round(manager), ElementsAre("AdsWizz", "Instreamatic", "AdsWizz", "Instreamatic"));
}

TEST_F(AdNetworks, FillInTheListenerTheConsentAndTheLocation) {
    const Json sections = Sections(R"({
        "adswizz": {"urls": [{"type": "preroll", "url": "http://ads.invalid/a?t=<<<LISTENERTYPE>>><<<LISTENERTYPE>>>&id=<<<LISTENERID>>>"}]},
        "tritondigital": {"urls": [{"type": "preroll", "url": "http://ads.invalid/t?t=<<<LISTENERTYPE>>>&id=<<<LISTENERID>>>"}]},
        "instreamatic": {"urls": [{"type": "preroll", "url": "http://ads.invalid/i?t=<<<LISTENERTYPE>>>&g=<<<GDPR_INT>>>"}]}})");
    struct Case {
        bool tracking, generated, inEu;
        std::optional<GeoLocationRoot> place;
        std::vector<std::string> urls;
    };
    const GeoLocationRoot warsaw{.countryCode = "PL", .zip = "00-001", .timezone = "Europe/Warsaw"};
    const GeoLocationRoot chicago{.countryCode = "US", .zip = "60601", .timezone = "America/Chicago"};
    const Case cases[] = {
        {false,
         true,
         false,
         std::nullopt,
         {"http://ads.invalid/a?t=&id=&aw_0_1st=1", "http://ads.invalid/t?t=app&id=gen&agent-os=android",
          "http://ads.invalid/i?t=app&g=0"}},
        {true,
         false,
         false,
         warsaw,
         {"http://ads.invalid/a?t=gaidgaid&id=gen&aw_0_azn.pcountry=PL&aw_0_req.gdpr=false",
          "http://ads.invalid/t?t=gaid&id=gen&country=PL&postalcode=00-001&agent-os=android&gdpr=0&gdpr_consent=c%20s",
          "http://ads.invalid/i?t=gaid&g=0"}},
        {true,
         false,
         true,
         chicago,
         {"http://ads.invalid/a?t=gaidgaid&id=gen&aw_0_azn.pcountry=US",
          "http://ads.invalid/t?t=gaid&id=gen&country=US&postalcode=60601&agent-os=android",
          "http://ads.invalid/i?t=gaid&g=0"}},
    };
    for (const Case& c : cases) {
        VSettings settings{.advertisingID = "gen",
                           .isClientIDGenerated = c.generated,
                           .isAdTrackingEnabled = c.tracking,
                           .gdprInEffect = c.inEu,
                           .gdprConsentString = "c s",
                           .geoLocation = c.place};
        VAdManager manager;
        manager.CreateAdNetworks(sections, settings);
        std::vector<std::string> urls;
        for (int i = 0; i < 3; ++i) urls.push_back(manager.GetNextProvider()->GetRequestUrl(AdType::Preroll));
        EXPECT_EQ(urls, c.urls) << c.tracking << c.generated << c.inEu;
    }
}

}  // namespace
}  // namespace sdk::music
