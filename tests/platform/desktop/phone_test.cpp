#include "tests/support/phone_test.h"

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
        return [this, what](auto&&...) { seen.push_back(what); };
    }

    std::vector<std::string> seen;
};

TEST_F(SimulatedPhoneTest, AnswersComeLaterAndInOrderDespiteAFault) {
    ThePhone().Post(Note("delayed"), 1);
    ThePhone().Post([this] {
        ThePhone().Post(Note("next frame"));
        Fail("bad handler");
    });
    ThePhone().Post(Note("a"));
    ThePhone().Post(Note("b"));
    EXPECT_THAT(seen, IsEmpty());
    RunFrames();
    EXPECT_THAT(seen, ElementsAre("a", "b"));
    EXPECT_EQ(TakeFaults().size(), 1u);

    Time::SetScale(0);
    RunSeconds(1.1);
    EXPECT_THAT(seen, ElementsAre("a", "b", "next frame", "delayed"));
}

TEST_F(SimulatedPhoneTest, OnlyFullScreenCardsPauseTheAppAndItResumesBeforeTheAnswer) {
    ThePhone().Show({.style = CardStyle::BottomBanner, .buttons = {"Install"}});
    ThePhone().Show({.secondsLeft = 0.1f, .answered = Note("expired")});
    RunSeconds(0.2);
    EXPECT_THAT(seen, ElementsAre("expired"));

    ThePhone().Show({.style = CardStyle::FullScreen, .buttons = {"Close"}, .answered = Note("closed")});
    Device::OpenUrl("market://details?id=other");
    RunFrames();
    const float pausedAt = Time::Now();
    EXPECT_FALSE(ThePhone().Press("Close") || ThePhone().Press("Install"));
    EXPECT_TRUE(ThePhone().Press(kBackToGame));
    RunSeconds(1);
    EXPECT_EQ(Time::Now(), pausedAt);
    EXPECT_TRUE(ThePhone().Press("Close"));
    RunFrames();
    EXPECT_THAT(seen, ElementsAre("expired", "pause", "resume", "closed"));
    EXPECT_TRUE(ThePhone().Press("Install"));
}

TEST_F(SimulatedPhoneTest, TheComputerOpensOnlyRealWebAndMailLinksAndOnlyWhenAsked) {
    std::vector<std::string> opened;
    InstallPhone({.openLink = [&](const std::string& url) { opened.push_back(url); }});
    for (const char* url : {"https://example.com/a", "mailto:a@example.com", "file:///bin/sh", "http://shop.invalid/",
                            "market://details?id=x", "--help"}) {
        Device::OpenUrl(url);
        ThePhone().Dismiss();
        Device::OpenUrl(url);
        if (!ThePhone().Press("Open on this computer")) ThePhone().Dismiss();
    }
    RunFrames();
    EXPECT_THAT(opened, ElementsAre("https://example.com/a", "mailto:a@example.com"));
}

}  // namespace
}  // namespace platform::desktop
