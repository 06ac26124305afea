#pragma once

#include <string>
#include <vector>

#include "platform/services/facebook.h"

namespace platform::desktop {

/// The social network's SDK on the phone. The phone holds one account, which logs in once the player agrees in the
/// login screen; the feed and request dialogs are screens of their own, which send the game to the background.
class SimulatedFacebook final : public IFacebook {
public:
    /// The simulation's own instance, for tests to script.
    static SimulatedFacebook& Instance();

    // ---- What a test may change

    /// Makes the start report the SDK as not initialised.
    bool failsStart = false;
    std::string accountName = "Kalder Driver";
    std::string accountId = "10215550001";
    std::vector<std::string> friends = {"Ava", "Ben", "Cleo"};
    /// Makes the feed dialog answer a post with this error beside the answer.
    std::string feedError;
    /// The link that opened the app, if any.
    std::optional<std::string> appLink;

    // ---- The SDK

    void Init(const FacebookInitOptions& options, std::function<void()> onInitComplete) override;
    bool IsInitialized() const override { return initialized_; }
    bool IsLoggedIn() const override { return loggedIn_; }
    std::optional<FacebookAccessToken> CurrentAccessToken() const override;
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(const std::optional<FacebookLoginResult>&)> done) override;
    void LogOut() override;
    void Api(const std::string& path, bool post, Answer done, const std::optional<Parameters>& form) override;
    void LogAppEvent(const std::string& name, std::optional<double> valueToSum, const Parameters& parameters) override;
    void LogPurchase(double amount, const std::string& currency, const Parameters& parameters) override;
    void FeedShare(const FacebookFeed& feed, Answer done) override;
    void AppRequest(const FacebookAppRequest& request, Answer done) override;
    void GetAppLink(std::function<void(const std::optional<std::string>& url)> done) override;
    std::string SdkVersion() const override { return "7.18.0"; }

private:
    /// Answers an API call or a dialog with a JSON object.
    static void AnswerWith(Answer done, std::string json);

    bool initialized_ = false;
    bool loggedIn_ = false;
    int posts_ = 0;
};

}  // namespace platform::desktop
