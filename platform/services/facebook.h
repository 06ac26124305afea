#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

/// What the social network's SDK hands back: the raw answer, a JSON object, and an error text that is empty after
/// success. An absent result (`std::nullopt` in the callbacks) means the SDK had nothing to say.
struct FacebookResult {
    std::string rawResult;
    std::string error;
};

/// The answer to a login. It carries the access token that the login gave.
struct FacebookLoginResult : FacebookResult {
    std::string userId;
    std::string accessToken;
};

struct FacebookAccessToken {
    std::string userId;
    std::string tokenString;
};

struct FacebookInitOptions {
    std::string appId;
    bool cookie = true;
    bool logging = true;
    bool status = true;
    bool xfbml = false;
    bool frictionlessRequests = true;
    std::string locale = "en_US";
};

/// A post to a feed, through the SDK's own dialog.
struct FacebookFeed {
    std::string toId;
    std::string link;
    std::string linkName;
    std::string linkCaption;
    std::string linkDescription;
    std::optional<std::string> picture;
    std::string mediaSource;
};

/// A request to friends, through the SDK's own dialog; no recipients lets the player choose them there.
struct FacebookAppRequest {
    std::string message;
    std::vector<std::string> to;
    std::vector<std::string> excludeIds;
    std::optional<int> maxRecipients;
    std::string data;
    std::string title;
};

/// The social network's SDK. Every answer comes on the main thread, in a later frame.
class IFacebook {
public:
    using Answer = std::function<void(const std::optional<FacebookResult>&)>;
    using Parameters = std::map<std::string, std::string>;

    virtual ~IFacebook() = default;

    virtual void Init(const FacebookInitOptions& options, std::function<void()> onInitComplete) = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool IsLoggedIn() const = 0;
    /// Absent while nobody is logged in.
    virtual std::optional<FacebookAccessToken> CurrentAccessToken() const = 0;
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                          std::function<void(const std::optional<FacebookLoginResult>&)> done) = 0;
    virtual void LogOut() = 0;

    /// A Graph API call; `post` is false for GET. `form` is absent for a call without form data.
    virtual void Api(const std::string& path, bool post, Answer done, const std::optional<Parameters>& form) = 0;
    virtual void LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                             const Parameters& parameters) = 0;
    virtual void LogPurchase(double amount, const std::string& currency, const Parameters& parameters) = 0;

    virtual void FeedShare(const FacebookFeed& feed, Answer done) = 0;
    virtual void AppRequest(const FacebookAppRequest& request, Answer done) = 0;
    /// The link that opened the app, absent when none did.
    virtual void GetAppLink(std::function<void(const std::optional<std::string>& url)> done) = 0;
    virtual std::string SdkVersion() const = 0;
};

}  // namespace platform
