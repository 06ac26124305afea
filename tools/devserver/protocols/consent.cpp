// The consent server. It wants analytics and advertising asked for, and remembers each user's answer. Setting the
// fact "consentRound" to a higher number asks everybody again, as a changed privacy policy would.

#include "platform/core/text.h"
#include "tools/devserver/dev_server.h"

namespace tools {
namespace {

constexpr int kAnalytics = 0, kAdvertisements = 3;

/// The kinds that each user who has answered has given, and the round in which they answered.
struct Answer {
    Json given;
    std::string round;
};
using Users = OrderedMap<std::string, Answer>;

std::string Round(const DevServer& server) { return server.Get("consentRound", "1"); }

Json GivenBy(const Users& users, const std::string& user) {
    return users.contains(user) ? users.GetOr(user).given : Json::Array();
}

Json AllKinds() { return Json::Array{kAnalytics, kAdvertisements}; }

ServerReply Required(const DevServer& server, const Users& users, const ServerRequest& request) {
    const std::string user = request.path.substr(request.path.rfind('/') + 1);
    const bool hasAnswered = users.contains(user) && users.GetOr(user).round == Round(server);
    const Json state = Json::Object{{"userData", nullptr},
                                    {"requiredConsents", AllKinds()},
                                    {"consentTypes", AllKinds()},
                                    {"userActiveGivenTypes", GivenBy(users, user)},
                                    {"askForConsent", !hasAnswered}};
    return ServerReply::Of(Json::Object{{"status", "success"}, {"obj", state}});
}

/// The web form, as the simulated phone shows it. A form for one kind leaves the user's other choices as they are.
ServerReply Form(const DevServer& server, Users& users, const ServerRequest& request) {
    const std::string user = request.fields.GetOr("userID");
    if (request.method == "POST") {
        users.Set(user, {Json::Parse(request.body)["consentTypes"], Round(server)});
        return {"OK"};
    }
    Json::Array refused, accepted = AllKinds().AsArray();
    if (const auto only = TryParseInt(request.fields.GetOr("consentType"))) {
        refused = GivenBy(users, user).AsArray();
        std::erase(refused, Json(*only));
        accepted = refused;
        accepted.emplace_back(*only);
    }
    return ServerReply::Of(Json::Object{{"title", "Your privacy"},
                                        {"text",
                                         "May we and our partners use your device's id to show ads and to learn how "
                                         "the game is played? We ask again whenever our privacy policy changes."},
                                        {"requiredConsents", AllKinds()},
                                        {"ifAccepted", accepted},
                                        {"ifRefused", refused}});
}

ServerReply SaveUser(const DevServer& server, Users& users, const ServerRequest& request) {
    const Json data = Json::Parse(UrlUnescape(request.body.substr(request.body.find('=') + 1)));
    Json::Array given = AllKinds().AsArray();
    for (const Json& id : data["notAgreed"].AsArray())
        std::erase(given, Json(id == Json("ads") ? kAdvertisements : kAnalytics));
    users.Set(data["userID"].AsText(), {given, Round(server)});
    return ServerReply::Of(Json::Object{{"status", "success"}});
}

const Protocol kConsent([](DevServer& server) {
    const auto users = std::make_shared<Users>();
    server.Serve("/rest/health", R"({"status": true})");
    server.Serve("/rest/consent/getxml",
                 "<gdpr><required_consents><consent><id>stats</id><type>0</type></consent>"
                 "<consent><id>ads</id><type>3</type></consent></required_consents></gdpr>");
    server.Route("/rest/consent/user/required/*",
                 [&server, users](const ServerRequest& request) { return Required(server, *users, request); });
    server.Route("/rest/consent/saveuser",
                 [&server, users](const ServerRequest& request) { return SaveUser(server, *users, request); });
    server.Route("/", [&server, users](const ServerRequest& request) { return Form(server, *users, request); });
});

}  // namespace
}  // namespace tools
