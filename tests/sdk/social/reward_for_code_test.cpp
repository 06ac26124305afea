#include <fmt/format.h>
#include <gmock/gmock.h>

#include "sdk/facade/quorix.h"
#include "sdk/social/qx_reward_for_code.h"
#include "tests/support/phone_test.h"
#include "tools/devserver/dev_server.h"

namespace sdk {
namespace {

using Reward = std::pair<std::string, int>;

/// The SDK against the development server's reward and profile services.
class RewardCodes : public PhoneTest {
protected:
    RewardCodes() : server(options.dataFolder) {
        options.server = server.Url();
        Relaunch();
    }
    void SetUp() override {
        Quorix::StartQuorix();
        ASSERT_TRUE(RunUntil(&Quorix::IsQuorixReady));
        Quorix::GetRewardSuccessEvent->Subscribe(
            this, [this](const std::string& type, int count) { rewards.emplace_back(type, count); });
        Quorix::FailToGetRewardEvent->Subscribe(this, [this](const std::string& code) { failures.push_back(code); });
    }
    /// Types into the prompt and presses its main button.
    void AnswerPrompt(const std::string& code) {
        ASSERT_TRUE(RunUntil([] { return ThePhone().Front() && ThePhone().Front()->field; }));
        ThePhone().Type(code);
        ThePhone().Answer(ThePhone().Front()->id, 0);
    }

    tools::DevServer server;
    std::vector<Reward> rewards;
    std::vector<std::string> failures;
};

TEST_F(RewardCodes, AValidCodeRaisesEachRewardInOrderAndARefusedOneShowsItsError) {
    Quorix::GetRewardForCode("driver-1", "KALDER100");
    ASSERT_TRUE(RunUntil([&] { return rewards.size() == 2; }));
    EXPECT_THAT(rewards, testing::ElementsAre(Reward{"coins", 100}, Reward{"gems", 5}));

    Quorix::GetRewardForCode("driver-1", "NOPE&code=KALDER100");
    ASSERT_TRUE(RunUntil([&] { return !failures.empty(); }));
    EXPECT_THAT(failures, testing::ElementsAre("WRONG_CODE")) << "the escaped code is the whole code";
    ASSERT_TRUE(ThePhone().Front());
    EXPECT_EQ(ThePhone().Front()->title, "REDEEM ERROR");
    EXPECT_EQ(ThePhone().Front()->text, "This code is not valid");
    EXPECT_EQ(rewards.size(), 2u);
}

TEST_F(RewardCodes, TwoPromptsAndOneAnswerRedeemOnceAndACancelRaisesNothing) {
    Quorix::GetRewardForCode("first");
    Quorix::GetRewardForCode("second");
    AnswerPrompt("KALDER100");
    RunSeconds(2);
    EXPECT_EQ(rewards.size(), 2u) << "one redemption of two rewards";

    while (ThePhone().Front()) ThePhone().Dismiss(), RunFrames(2);
    Quorix::GetRewardForCode("third");
    ASSERT_TRUE(RunUntil([] { return ThePhone().Front() != nullptr; }));
    ThePhone().Dismiss();
    RunSeconds(1);
    EXPECT_EQ(rewards.size(), 2u);
    EXPECT_TRUE(failures.empty());
}

TEST_F(RewardCodes, AProfileIsStoredUnderAKeyAndReadBack) {
    std::string datapoint, profile;
    QXRewardForCode::SendProfileSuccessEvent->Subscribe(this, [&](const std::string& key) { datapoint = key; });
    QXRewardForCode::GetProfileSuccessEvent->Subscribe(this, [&](const std::string& text) { profile = text; });
    QXRewardForCode::SendProfile("{\"car\": \"taxi\", \"a&b\": 1}");
    ASSERT_TRUE(RunUntil([&] { return !datapoint.empty(); }));
    QXRewardForCode::GetProfile(datapoint);
    ASSERT_TRUE(RunUntil([&] { return !profile.empty(); }));
    EXPECT_EQ(profile, "{\"car\": \"taxi\", \"a&b\": 1}");
}

TEST_F(RewardCodes, EachAnswerOfTheServersEndsInItsEvents) {
    // A redemption's answer: the rewards read before an unreadable entry stay reported.
    const std::pair<const char*, std::vector<std::string>> redemptions[] = {
        {R"({"success":true,"data":[{"variable_name":"coins","count":"5"},{"variable_name":"gems","count":2}]})",
         {"coins 5", "gems 2"}},
        {R"({"success":true,"data":[]})", {}},
        {R"({"success":true,"data":[{"variable_name":"x","count":"many"},{"variable_name":"y","count":1}]})", {"y 1"}},
        {R"({"success":true,"data":[{"variable_name":"a","count":1},{"count":2}]})", {"a 1", "SERVICE_NOT_WORK"}},
        {R"({"success":false,"error":"USED","data":"Already used"})", {"USED"}},
        {R"({"data":[]})", {"SERVICE_NOT_WORK"}},
        {R"({"success":"yes","data":[]})", {"SERVICE_NOT_WORK"}},
        {"[1]", {"SERVICE_NOT_WORK"}},
    };
    for (const auto& [answer, expected] : redemptions) {
        rewards.clear();
        failures.clear();
        QXRewardForCode::ReadRewardAnswer(answer, false);
        std::vector<std::string> heard;
        for (const auto& [type, count] : rewards) heard.push_back(fmt::format("{} {}", type, count));
        heard.insert(heard.end(), failures.begin(), failures.end());
        EXPECT_EQ(heard, expected) << answer;
    }

    // The two profile services answer in opposite ways.
    std::vector<std::string> heard;
    QXRewardForCode::SendProfileSuccessEvent->Subscribe(this, [&](const std::string& key) { heard.push_back(key); });
    QXRewardForCode::FailToSendProfileEvent->Subscribe(this, [&](const std::string& e) { heard.push_back("!" + e); });
    QXRewardForCode::GetProfileSuccessEvent->Subscribe(this, [&](const std::string& text) { heard.push_back(text); });
    QXRewardForCode::FailToGetProfileEvent->Subscribe(this, [&](const std::string& e) { heard.push_back("!" + e); });
    const std::pair<const char*, const char*> sent[] = {{R"({"datapoint":"k7"})", "k7"},
                                                        {R"({"Success":true,"datapoint":"k7"})", "!UNDEFINED ERROR"},
                                                        {R"({"Success":false,"Error":"FULL"})", "!FULL"},
                                                        {R"({})", "!UNDEFINED ERROR"},
                                                        {"<html>", "!WWW ERROR"}};
    for (const auto& [answer, expected] : sent) {
        heard.clear();
        QXRewardForCode::ReadSentProfileAnswer(answer);
        EXPECT_THAT(heard, testing::ElementsAre(expected)) << answer;
    }
    const std::pair<const char*, const char*> read[] = {{R"({"Success":true,"contents":"taxi"})", "taxi"},
                                                        {R"({"Success":true})", "!UNDEFINED ERROR"},
                                                        {R"({"Success":false,"Error":"NONE"})", "!NONE"},
                                                        {R"({"contents":"taxi"})", "!UNDEFINED ERROR"},
                                                        {"<html>", "!WWW ERROR"}};
    for (const auto& [answer, expected] : read) {
        heard.clear();
        QXRewardForCode::ReadProfileAnswer(answer);
        EXPECT_THAT(heard, testing::ElementsAre(expected)) << answer;
    }
}

TEST(RewardSigning, TheTimeStampHasNoLeadingZerosAndTheSignatureReadsOnlyAscii) {
    const std::pair<const char*, const char*> stamps[] = {
        {"2024-03-07 09:40", "2024-3-7-9"}, {"2024-12-31 23:59", "2024-12-31-23"}, {"2025-01-01 00:00", "2025-1-1-0"}};
    for (const auto& [moment, stamp] : stamps) {
        EXPECT_EQ(QXRewardForCode::TimeStamp(*DateTime::TryParse(moment, "yyyy-MM-dd HH:mm")), stamp) << moment;
    }
    EXPECT_EQ(QXRewardForCode::Sign("GO\xc3\x96"
                                    "D 5"),
              QXRewardForCode::Sign("GO?D 5"))
        << "one mark a character";
    EXPECT_EQ(QXRewardForCode::Sign("a\xe2\x82\xac\xf0\x9f\x9a\x97"), QXRewardForCode::Sign("a??"));
    EXPECT_EQ(QXRewardForCode::Sign(""), "d41d8cd98f00b204e9800998ecf8427e");
}

}  // namespace
}  // namespace sdk
