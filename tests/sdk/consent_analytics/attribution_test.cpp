/*
 * Checks the Tenjin and Firebase providers, first Tenjin alone and then both as the SDK starts
 * them. Consent given to the Tenjin provider turns into opt-in or opt-out calls on the simulated
 * phone, and the recorded order shows that the choice precedes the connection. Each look at the
 * record clears it, so an expectation covers only the calls since the last one.
 */
#include <gmock/gmock.h>

#include "platform/core/text.h"
#include "sdk/consent_analytics/attribution_providers.h"
#include "sdk/facade/quorix.h"
#include "tests/support/phone_test.h"

namespace sdk {
namespace {

class Attribution : public PhoneTest {
protected:
    /// The attribution service's calls since the last look, as "method args…".
    static std::vector<std::string> TenjinCalls() {
        std::vector<std::string> calls;
        for (const desktop::PhoneCall& call : ThePhone().Calls()) {
            if (call.service == "Tenjin") calls.push_back(call.method + " " + Join(call.args, " "));
        }
        // Clears the record of all services, not only Tenjin's.
        ThePhone().ForgetCalls();
        return calls;
    }
};

TEST_F(Attribution, WithoutConsentItOptsOutBeforeItConnectsAndALaterConsentOptsIn) {
    TenjinProvider& provider = Object::Create("Tenjin").Add<TenjinProvider>();
    provider.SetConsent(false);
    provider.Initialize(nullptr, {"key"});
    EXPECT_THAT(TenjinCalls(), testing::ElementsAre("OptOut key", "Connect key"));
    provider.ChangeConsent(true);
    provider.TrackEvent("level_won");
    provider.TrackEvent("coins", "30");
    // The flag false holds back the receipt and signature, so two empty arguments end the expected
    // line as two spaces. With true, below, "r s" is sent.
    provider.TrackPurchase(
        {.productId = "gems", .currencyCode = "EUR", .price = 1.99, .receipt = "r", .signature = "s"}, false);
    EXPECT_THAT(TenjinCalls(), testing::ElementsAre("OptIn key", "SendEvent key level_won", "SendEvent key coins 30",
                                                    "Transaction key gems EUR 1 1.99  "));
    EXPECT_EQ(TenjinProvider::Instance(), &provider);

    provider.TrackPurchase(
        {.productId = "gems", .currencyCode = "EUR", .price = 1.99, .receipt = "r", .signature = "s"}, true);
    EXPECT_THAT(TenjinCalls(), testing::ElementsAre("Transaction key gems EUR 1 1.99 r s"));
    provider.Owner().Destroy();
    // Destroy takes effect with the frame, after which Instance() answers null and logs one line.
    RunFrames(1);
    EXPECT_EQ(TenjinProvider::Instance(), nullptr);
    EXPECT_EQ(CountLogged("TenjinProvider not initialised! Instance is null."), 1);
}

TEST_F(Attribution, TheSdkStartsBothFromItsTableWithTheConsentItHas) {
    Quorix::StartQuorix();
    ASSERT_TRUE(RunUntil([] { return TenjinProvider::Instance() && Find::Named("FirebaseMessagingManager"); }));
    RunSeconds(1);
    // Kept in a variable because reading the calls also clears them, and two checks need the list.
    const std::vector<std::string> calls = TenjinCalls();
    ASSERT_THAT(calls, testing::Contains("Connect simulated-tenjin-key"));
    EXPECT_EQ(calls.front(), "OptIn simulated-tenjin-key") << "outside the EU every answer is yes";
    EXPECT_TRUE(Find::First<FirebaseProvider>()->HasConsent());
}

}  // namespace
}  // namespace sdk
