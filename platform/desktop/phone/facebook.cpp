// The social network's SDK: one account, a login screen, the Graph API's few answers that the SDK asks for, and the
// feed and request dialogs.

#include "platform/desktop/phone/facebook.h"

#include <fmt/format.h>

#include "platform/core/json.h"
#include "platform/core/text.h"
#include "platform/desktop/phone/phone.h"
#include "platform/services/service.h"

namespace platform::desktop {
namespace {

constexpr const char* kService = "Facebook";
/// The SDK's answers take a moment, as a network's would.
constexpr float kAnswerDelay = 0.2f;

RunLocal<std::shared_ptr<SimulatedFacebook>> instance;

std::string Joined(const std::vector<std::string>& items) { return Join(items, ","); }

}  // namespace

SimulatedFacebook& SimulatedFacebook::Instance() {
    if (!*instance) *instance = std::make_shared<SimulatedFacebook>();
    return **instance;
}

void SimulatedFacebook::AnswerWith(Answer done, std::string json) {
    Phone::Instance().Post(
        [done = std::move(done), json = std::move(json)] {
            done(FacebookResult{json, ""});
        },
        kAnswerDelay);
}

void SimulatedFacebook::Init(const FacebookInitOptions& options, std::function<void()> onInitComplete) {
    Phone::Instance().Record(kService, "Init", {options.appId, options.locale});
    Phone::Instance().Post(
        [this, done = std::move(onInitComplete)] {
            initialized_ = !failsStart;
            if (done) done();
        },
        kAnswerDelay);
}

std::optional<FacebookAccessToken> SimulatedFacebook::CurrentAccessToken() const {
    if (!loggedIn_) return std::nullopt;
    return FacebookAccessToken{accountId, "simulated-token-" + accountId};
}

void SimulatedFacebook::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                                 std::function<void(const std::optional<FacebookLoginResult>&)> done) {
    Phone& phone = Phone::Instance();
    phone.Record(kService, "LogInWithReadPermissions", permissions);
    phone.Show({.source = kService,
                .style = CardStyle::FullScreen,
                .title = "Log in with Facebook",
                .text = fmt::format("The game would like your public profile and: {}", Joined(permissions)),
                .buttons = {"Continue as " + accountName, "Cancel"},
                .answered = [this, done](const CardAnswer& answer) {
                    FacebookLoginResult result;
                    if (answer.button == 0) {
                        loggedIn_ = true;
                        result.userId = accountId;
                        result.accessToken = CurrentAccessToken()->tokenString;
                        result.rawResult = Json(Json::Object{{"user_id", accountId}}).Dump();
                    } else {
                        result.rawResult = Json(Json::Object{{"cancelled", true}}).Dump();
                    }
                    done(result);
                }});
}

void SimulatedFacebook::LogOut() {
    Phone::Instance().Record(kService, "LogOut");
    loggedIn_ = false;
}

void SimulatedFacebook::Api(const std::string& path, bool post, Answer done, const std::optional<Parameters>& form) {
    std::vector<std::string> args{path, post ? "POST" : "GET"};
    if (form) {
        for (const auto& [key, value] : *form) args.push_back(key + "=" + value);
    }
    Phone::Instance().Record(kService, "Api", std::move(args));
    if (!loggedIn_) {
        return AnswerWith(std::move(done), R"({"error":{"message":"An active access token is required","code":2500}})");
    }
    Json answer = Json::Object{};
    const std::string_view query = path.starts_with("me?fields=") ? std::string_view(path).substr(10) : "";
    if (query.empty() && path != "me/friends") {
        return AnswerWith(std::move(done), R"({"error":{"message":"Unknown path components","code":2500}})");
    }
    for (const std::string& field : Split(query, ',', EmptyParts::Drop)) {
        if (field == "id") answer["id"] = accountId;
        if (field == "name") answer["name"] = accountName;
    }
    if (path == "me/friends") {
        Json list = Json::Array{};
        for (size_t i = 0; i < friends.size(); ++i) {
            list.Push(Json::Object{{"id", fmt::format("1021555010{}", i)}, {"name", friends[i]}});
        }
        answer["data"] = std::move(list);
    }
    AnswerWith(std::move(done), answer.Dump());
}

void SimulatedFacebook::LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                                    const Parameters& parameters) {
    std::vector<std::string> args{name, valueToSum ? fmt::format("{}", *valueToSum) : ""};
    for (const auto& [key, value] : parameters) args.push_back(key + "=" + value);
    Phone::Instance().Record(kService, "LogAppEvent", std::move(args));
}

void SimulatedFacebook::LogPurchase(double amount, const std::string& currency, const Parameters& parameters) {
    std::vector<std::string> args{fmt::format("{}", amount), currency};
    for (const auto& [key, value] : parameters) args.push_back(key + "=" + value);
    Phone::Instance().Record(kService, "LogPurchase", std::move(args));
}

void SimulatedFacebook::FeedShare(const FacebookFeed& feed, Answer done) {
    Phone& phone = Phone::Instance();
    phone.Record(kService, "FeedShare",
                 {feed.toId, feed.link, feed.linkName, feed.linkDescription, feed.picture.value_or("")});
    std::string text = feed.linkDescription + "\n" + feed.link;
    if (feed.picture) text += "\nPicture: " + *feed.picture;
    phone.Show({.source = kService,
                .style = CardStyle::FullScreen,
                .title = feed.linkName.empty() ? "Share on Facebook" : feed.linkName,
                .text = text,
                .buttons = {"Post", "Cancel"},
                .answered = [this, done](const CardAnswer& answer) {
                    // The dialog answers at once; a post also gets the id it was stored under.
                    if (answer.button == 0 && !feedError.empty()) {
                        done(FacebookResult{"{}", feedError});
                    } else if (answer.button == 0) {
                        done(FacebookResult{
                            Json(Json::Object{{"post_id", fmt::format("{}_{}", accountId, ++posts_)}}).Dump(), ""});
                    } else {
                        done(FacebookResult{R"({"cancelled":true})", ""});
                    }
                }});
}

void SimulatedFacebook::AppRequest(const FacebookAppRequest& request, Answer done) {
    Phone& phone = Phone::Instance();
    phone.Record(kService, "AppRequest", {request.message, Joined(request.to), request.title, request.data});
    const std::string to = request.to.empty() ? Joined(friends) : Joined(request.to);
    phone.Show(
        {.source = kService,
         .style = CardStyle::FullScreen,
         .title = request.title.empty() ? "Send a request" : request.title,
         .text = request.message + "\nTo: " + to,
         .buttons = {"Send", "Cancel"},
         .answered = [this, done, to](const CardAnswer& answer) {
             if (answer.button != 0) return done(FacebookResult{R"({"cancelled":true})", ""});
             Json sent = Json::Array{};
             for (const std::string& id : Split(to, ',', EmptyParts::Drop)) sent.Push(id);
             done(FacebookResult{
                 Json(Json::Object{{"request", fmt::format("5501{}", ++posts_)}, {"to", std::move(sent)}}).Dump(), ""});
         }});
}

void SimulatedFacebook::GetAppLink(std::function<void(const std::optional<std::string>& url)> done) {
    Phone::Instance().Record(kService, "GetAppLink");
    Phone::Instance().Post([done = std::move(done), link = appLink] { done(link); }, kAnswerDelay);
}

namespace {

const StandIn kFacebook("facebook", [](Phone&) {
    *instance = std::make_shared<SimulatedFacebook>();
    Service<IFacebook>::Provide(*instance);
});

}  // namespace
}  // namespace platform::desktop
