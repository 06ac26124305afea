// The registry of the maker's apps on each device: an app registers its installation under the device's id, and a read
// lists the apps registered so. Requests are signed with the salt of the service settings.
// Facts: "installedApps", a comma-separated list that is answered in place of the registered ones.

#include "platform/core/digest.h"
#include "platform/core/text.h"
#include "tools/devserver/dev_server.h"

namespace tools {
namespace {

std::string Salt(const DevServer& server) { return ServiceSetting(server, "appInfoSigningText"); }

const Protocol kAppInfo([](DevServer& server) {
    const auto registered = std::make_shared<std::map<std::string, std::set<std::string>>>();

    server.Route("/cpdev/register", [&server, registered](const ServerRequest& request) {
        const std::string device = request.fields.GetOr("D"), app = request.fields.GetOr("A");
        const bool signedRight = request.fields.GetOr("r") == Md5Hex(Salt(server) + device + "_" + app + "_");
        if (signedRight && !app.empty()) (*registered)[device].insert(app);
        return ServerReply::Of(Json::Object{{"Ss", signedRight && !app.empty()}});
    });

    server.Route("/cpdev/read", [&server, registered](const ServerRequest& request) {
        const std::string device = request.fields.GetOr("D");
        if (request.fields.GetOr("r") != Md5Hex(Salt(server) + device + "_"))
            return ServerReply::Of(Json::Object{{"Ss", false}});
        Json apps = Json::Array{};
        const std::string given = server.Get("installedApps");
        if (!given.empty()) {
            for (const std::string& app : Split(given, ',', EmptyParts::Drop)) apps.Push(app);
        } else {
            for (const std::string& app : (*registered)[device]) apps.Push(app);
        }
        return ServerReply::Of(Json::Object{{"Ss", true}, {"Data", Json::Object{{"As", apps}}}});
    });
});

}  // namespace
}  // namespace tools
