// The consent server. It wants analytics and advertising asked for, and remembers each user's answer.

#include "platform/core/text.h"
#include "tools/devserver/dev_server.h"

namespace tools {
namespace {

constexpr int kAnalytics = 0, kAdvertisements = 3;

/// The kinds that each user who has answered has given.
using Users = OrderedMap<std::string, Json>;

Json AllKinds() { return Json::Array{kAnalytics, kAdvertisements}; }

ServerReply Required(const Users& users, const ServerRequest& request) {
    const std::string user = request.path.substr(request.path.rfind('/') + 1);
    const Json state = Json::Object{{"userData", nullptr},
                                    {"requiredConsents", AllKinds()},
                                    {"consentTypes", AllKinds()},
                                    {"userActiveGivenTypes", users.GetOr(user, Json::Array())},
                                    {"askForConsent", !users.contains(user)}};
    return ServerReply::Of(Json::Object{{"status", "success"}, {"obj", state}});
}

/// The web form, as the simulated phone shows it. A form for one kind leaves the user's other choices as they are.
ServerReply Form(Users& users, const ServerRequest& request) {
    const std::string user = request.fields.GetOr("userID");
    if (request.method == "POST") {
        users.Set(user, Json::Parse(request.body)["consentTypes"]);
        return {"OK"};
    }
    Json::Array refused, accepted = AllKinds().AsArray();
    if (const auto only = TryParseInt(request.fields.GetOr("consentType"))) {
        refused = users.GetOr(user, Json::Array()).AsArray();
        std::erase(refused, Json(*only));
        accepted = refused;
        accepted.emplace_back(*only);
    }
    return ServerReply::Of(Json::Object{{"title", "Your privacy"},
                                        {"text",
                                         "May we and our partners use your device's id to show ads and to learn how "
                                         "the game is played? You can change this in the settings."},
                                        {"requiredConsents", AllKinds()},
                                        {"ifAccepted", accepted},
                                        {"ifRefused", refused}});
}

ServerReply SaveUser(Users& users, const ServerRequest& request) {
    const Json data = Json::Parse(UrlUnescape(request.body.substr(request.body.find('=') + 1)));
    Json::Array given = AllKinds().AsArray();
    for (const Json& id : data["notAgreed"].AsArray())
        std::erase(given, Json(id == Json("ads") ? kAdvertisements : kAnalytics));
    users.Set(data["userID"].AsText(), given);
    return ServerReply::Of(Json::Object{{"status", "success"}});
}

const Protocol kConsent([](DevServer& server) {
    const auto users = std::make_shared<Users>();
    server.Serve("/rest/health", R"({"status": true})");
    server.Serve("/rest/consent/getxml",
                 "<gdpr><required_consents><consent><id>stats</id><type>0</type></consent>"
                 "<consent><id>ads</id><type>3</type></consent></required_consents></gdpr>");
    server.Route("/rest/consent/user/required/*",
                 [users](const ServerRequest& request) { return Required(*users, request); });
    server.Route("/rest/consent/saveuser", [users](const ServerRequest& request) { return SaveUser(*users, request); });
    server.Route("/", [users](const ServerRequest& request) { return Form(*users, request); });
});

}  // namespace
}  // namespace tools
