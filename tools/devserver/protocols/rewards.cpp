// Reward codes and the players' profiles. Each request is signed with the key that the SDK shares with the server.

#include "platform/core/digest.h"
#include "tools/devserver/dev_server.h"

namespace tools {
namespace {

/// The codes that the server honours, and what each gives.
const std::pair<const char*, Json::Array> kCodes[] = {
    {"KALDER100",
     {Json::Object{{"variable_name", "coins"}, {"count", "100"}},
      Json::Object{{"variable_name", "gems"}, {"count", 5}}}},
};

std::string SigningKey(const DevServer& server) { return ServiceSetting(server, "rewardSigningKey"); }

bool IsSigned(const DevServer& server, const ServerRequest& request, const std::string& signedPart) {
    return request.fields.GetOr("r") == Md5Hex(SigningKey(server) + "_" + signedPart + request.fields.GetOr("t"));
}

const Protocol kRewards([](DevServer& server) {
    server.Route("/redeem_codes/controller/redeem_code", [&server](const ServerRequest& request) {
        const std::string code = request.fields.GetOr("code");
        if (!IsSigned(server, request, code + "_")) return ServerReply{"Bad signature", 403};
        for (const auto& [known, rewards] : kCodes) {
            if (code == known) return ServerReply::Of(Json::Object{{"success", true}, {"data", rewards}});
        }
        return ServerReply::Of(
            Json::Object{{"success", false}, {"data", "This code is not valid"}, {"error", "WRONG_CODE"}});
    });

    // A stored profile is answered with its key only, a read one with "Success" and its contents.
    server.Route("/Profile/write", [&server](const ServerRequest& request) {
        if (!IsSigned(server, request, "")) return ServerReply{"Bad signature", 403};
        const std::string datapoint = "profile-" + Md5Hex(request.fields.GetOr("contents")).substr(0, 8);
        server.Set(datapoint, request.fields.GetOr("contents"));
        return ServerReply::Of(Json::Object{{"datapoint", datapoint}});
    });
    server.Route("/Profile/read", [&server](const ServerRequest& request) {
        if (!IsSigned(server, request, "")) return ServerReply{"Bad signature", 403};
        const std::string contents = server.Get(request.fields.GetOr("datapoint"));
        if (contents.empty()) return ServerReply::Of(Json::Object{{"Success", false}, {"Error", "NOT_FOUND"}});
        return ServerReply::Of(Json::Object{{"Success", true}, {"contents", contents}});
    });
});

}  // namespace
}  // namespace tools
