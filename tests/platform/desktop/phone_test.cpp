/*
 * Plays through the simulated phone: cards, links, purchases, ads and store pages. Where order
 * matters, pauses, answers and posted work are appended to seen, so one comparison checks them
 * against each other. Posted work and answers arrive in later frames, so the tests run frames
 * before they look.
 */
#include "tests/support/phone_test.h"

#include "platform/debug_gui/debug_gui.h"
#include "platform/desktop/phone/ad_network.h"
#include "platform/input/input.h"
#include "platform/input/input_feed.h"
#include "platform/render/screen.h"
#include "platform/services/purchases.h"
#include "platform/services/service.h"
#include "platform/services/store_pages.h"

namespace platform::desktop {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class SimulatedPhoneTest : public PhoneTest {
protected:
    SimulatedPhoneTest() {
        Engine::PauseChanged->Subscribe(this, [this](bool paused) { seen.push_back(paused ? "pause" : "resume"); });
    }

    auto Note(std::string what) {
        // The generic lambda ignores its arguments, so it fits both Post, which passes none, and a
        // card's answered. It holds the text by value because it runs after this call has
        // returned.
        return [this, what](auto&&...) { seen.push_back(what); };
    }

    /// Presses and releases a key, and answers whether the game saw it.
    bool Tap(Key key) {
        InputFeed::SetKey(key, true);
        RunFrames(2);
        // Has to be read while the key is down; after the release it would be false either way.
        const bool reachedGame = Input::IsHeld(key);
        InputFeed::SetKey(key, false);
        RunFrames(3);
        return reachedGame;
    }

    bool Click(std::string_view widget) {
        RunFrames(2);
        const Vector2 center = DebugGui::FindWidget(widget).value().Center();
        InputFeed::MoveMouse({center.x, Screen::Size().y - center.y});
        RunFrames(2);
        return Tap(Key::MouseLeft);
    }

    std::vector<std::string> seen;
};

TEST_F(SimulatedPhoneTest, AnswersComeLaterAndInOrderDespiteAFault) {
    ThePhone().Post(Note("delayed"), 1);
    ThePhone().Post([this] {
        // Posted during delivery, so it waits for the next frame instead of joining the current
        // one.
        ThePhone().Post(Note("next frame"));
        Fail("bad handler");
    });
    ThePhone().Post(Note("a"));
    ThePhone().Post(Note("b"));
    EXPECT_THAT(seen, IsEmpty());
    RunFrames();
    EXPECT_THAT(seen, ElementsAre("a", "b"));
    EXPECT_EQ(TakeFaults().size(), 1u);

    // Delays run on real time: with game time stopped, the one-second post still arrives.
    Time::SetScale(0);
    RunSeconds(1.1);
    EXPECT_THAT(seen, ElementsAre("a", "b", "next frame", "delayed"));
}

TEST_F(SimulatedPhoneTest, OnlyFullScreenCardsPauseTheAppAndItResumesBeforeTheAnswer) {
    ThePhone().Show({.style = CardStyle::BottomBanner, .buttons = {"Install"}});
    ThePhone().Show({.secondsLeft = 0.1f, .answered = Note("expired")});
    RunSeconds(0.2);
    // Neither the banner nor the default card has paused the app.
    EXPECT_THAT(seen, ElementsAre("expired"));

    ThePhone().Show({.style = CardStyle::FullScreen, .buttons = {"Close"}, .answered = Note("closed")});
    Device::OpenUrl("market://details?id=other");
    RunFrames();
    const float pausedAt = Time::Now();
    // The store page now lies on top, and buttons beneath it cannot be pressed.
    EXPECT_FALSE(ThePhone().Press("Close") || ThePhone().Press("Install"));
    EXPECT_TRUE(ThePhone().Press(kBackToGame));
    RunSeconds(1);
    // Going back closes the store page only; the full-screen card below keeps the app paused, so
    // no resume is noted yet.
    EXPECT_EQ(Time::Now(), pausedAt);
    EXPECT_TRUE(ThePhone().Press("Close"));
    RunFrames();
    EXPECT_THAT(seen, ElementsAre("expired", "pause", "resume", "closed"));
    // The banner outlasted the cards above it.
    EXPECT_TRUE(ThePhone().Press("Install"));
}

TEST_F(SimulatedPhoneTest, ThePlayerAnswersCardsWithInputThatTheGameNeverSees) {
    const auto note = [this](const CardAnswer& answer) {
        // Joins the button's index and the typed text: "-1" is a card left with Escape, and "0abc"
        // the first button with abc typed.
        seen.push_back(fmt::format("{}{}", answer.button, answer.text));
    };
    const Card question{.title = "Sure?", .buttons = {"Yes", "No"}, .answered = note};

    ThePhone().Show(question);
    EXPECT_FALSE(Click("No"));
    ThePhone().Show(question);
    RunFrames();
    EXPECT_FALSE(Tap(Key::Escape));
    ThePhone().Show({.buttons = {"OK"}, .field = CardField{"code"}, .answered = note});
    Click("code");
    InputFeed::Type("abc");
    RunFrames(2);
    EXPECT_FALSE(Tap(Key::Return));
    ThePhone().Show({.style = CardStyle::BottomBanner, .title = "An ad", .buttons = {"Open"}, .answered = note});
    RunFrames();
    // A banner lets keys through to the game, but a click on it is kept from the game and counts
    // as its first button.
    EXPECT_TRUE(Tap(Key::Escape));
    EXPECT_FALSE(Click("An ad"));
    EXPECT_THAT(seen, ElementsAre("1", "-1", "0abc", "0"));
}

TEST_F(SimulatedPhoneTest, TheComputerOpensOnlyRealWebAndMailLinksAndOnlyWhenAsked) {
    std::vector<std::string> opened;
    InstallPhone({.openLink = [&](const std::string& url) { opened.push_back(url); }});
    for (const char* url : {"https://example.com/a", "mailto:a@example.com", "file:///bin/sh", "http://shop.invalid/",
                            "market://details?id=x", "--help"}) {
        Device::OpenUrl(url);
        // Dismissing must open nothing; otherwise a link would appear twice in opened.
        ThePhone().Dismiss();
        Device::OpenUrl(url);
        // Where no such button is offered, the card is dismissed so that it does not cover the
        // next one.
        if (!ThePhone().Press("Open on this computer")) ThePhone().Dismiss();
    }
    RunFrames();
    EXPECT_THAT(opened, ElementsAre("https://example.com/a", "mailto:a@example.com"));
}

TEST_F(SimulatedPhoneTest, TheStorePricesEachProductByItsOwnNameWhereverItStandsInTheList) {
    IPurchases& store = Service<IPurchases>::Get();
    // The 1k coin pack stands ahead of the 100 pack and must still cost more, and car_2 must not
    // be taken for car_23, whose name it begins.
    store.Start({"iap_currency_coins_pack_1k", "iap_unlock_car_23", "iap_currency_coins_pack_100", "iap_unlock_car_2",
                 "iap_unlock_palette_mat", "iap_no_ads", "iap_currency_pack_100k", "iap_currency_pack_500"});
    EXPECT_EQ(store.PriceText("iap_no_ads"), "") << "not started";
    Time::SetScale(0);
    // Prices arrive in real time, so the stopped game clock does not hold them up.
    RunSeconds(0.5);

    const std::pair<const char*, const char*> cases[] = {{"iap_currency_coins_pack_100", "$0.99"},
                                                         {"iap_currency_coins_pack_1k", "$9.99"},
                                                         {"iap_currency_pack_500", "$0.99"},
                                                         {"iap_currency_pack_100k", "$14.99"},
                                                         {"iap_unlock_car_2", "$0.99"},
                                                         {"iap_unlock_car_23", "$4.99"},
                                                         {"iap_unlock_palette_mat", "$0.99"},
                                                         {"iap_no_ads", "$2.99"},
                                                         {"iap_deluxe", ""}};  // Not among the app's products.
    for (const auto& [product, price] : cases) EXPECT_EQ(store.PriceText(product), price) << product;
}

TEST_F(SimulatedPhoneTest, CardsSaySimulatedOnceAndAStorePageIsTitledByItsApp) {
    SimulatedAdNetwork& ads = SimulatedAdNetwork::Instance();
    const int ad = ads.Create("ironSource", SimulatedAdNetwork::Kind::interstitial, "menu", {});
    ads.Load(ad);
    Time::SetScale(0);
    RunSeconds(1);
    ASSERT_TRUE(ads.Show(ad));
    ASSERT_NE(ThePhone().Front(), nullptr);
    EXPECT_EQ(ThePhone().Front()->source, "ironSource");  // The painter adds the one "simulated".
    ads.Dispose(ad);

    IStorePages& pages = Service<IStorePages>::Get();
    // The id 999 has no known name, so its page falls back to the number.
    for (const auto& [appId, title] : {std::pair{"1094573205", "Kalder Rally"}, std::pair{"999", "App 999"}}) {
        ASSERT_TRUE(pages.Open(appId, [](IStorePages::News) {}));
        ASSERT_NE(ThePhone().Front(), nullptr);
        EXPECT_EQ(ThePhone().Front()->title, title);
        EXPECT_TRUE(ThePhone().Press(kBackToGame));
        RunFrames();
    }
}

}  // namespace
}  // namespace platform::desktop
