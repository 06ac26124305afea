// Geolocation, and the reports of installs and ads.

#include "platform/core/digest.h"
#include "tools/devserver/dev_server.h"

namespace tools {
namespace {

const Protocol kTracking([](DevServer& server) {
    // The fact is read on each request, so a new country shows in the next answer.
    server.Route("/geo/me", [&server](const ServerRequest&) {
        return ServerReply::Of(Json::Object{{"country", server.Get("country", "US")}});
    });

    server.Route("/trackcp/*", [&server](const ServerRequest& request) {
        // Read anew for each request, so an edited settings file counts at once. A file that
        // cannot be read is treated as an empty object.
        const Json settings =
            Json::Parse(ReadFile(server.DataFolder() / "Quorix/common/service_settings.json").value_or("{}"));
        // For User "u1" and App "a7" the digest covers the signing text followed by "u1_a7_",
        // including the last underscore.
        const std::string signedText = settings["trackingSigningText"].TextOr("") + request.fields.GetOr("User") + "_" +
                                       request.fields.GetOr("App") + "_";
        return request.fields.GetOr("r") == Md5Hex(signedText) ? ServerReply{"OK"} : ServerReply{"Bad signature", 403};
    });
});

}  // namespace
}  // namespace tools
