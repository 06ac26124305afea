// The music service. Its songs and its ad documents are files in content/DevServer/music.
// Facts: "adFrequency"; "sessionSeconds", between reports of the listening time; "musicToken", whose change lets the
// token that was handed out expire.

#include "platform/core/text.h"
#include "tools/devserver/dev_server.h"

namespace tools {
namespace {

// Song ids follow from the playlist's: playlist 1 numbers its songs 10, 11, 12 and playlist 2 has
// 20, 21. An eleventh song in playlist 1 would take id 20 and clash with the next playlist. Song
// ids go out as text, the playlist's own as a number.
Json MakePlaylist(int id, const char* title, std::initializer_list<const char*> songs) {
    Json playlist = Json::Object{{"id", id}, {"title", title}};
    for (int songId = id * 10; const char* song : songs) {
        playlist["songs"].Push(Json::Object{{"id", std::to_string(songId++)},
                                            {"title", song},
                                            {"artist", "The Test Tones"},
                                            {"site", "https://sonvara.invalid/artist"}});
    }
    return playlist;
}

Json Catalogue(const DevServer& server) {
    const auto address = [](const char* type, const char* document) {
        return Json::Object{{"type", type},
                            {"url", fmt::format("http://ads.invalid/music/{}.xml?id=<<<LISTENERID>>>", document)}};
    };
    // A fact that does not parse as a number falls back to 60 or 2. The object is later dumped
    // into a string, so a client has to parse "settings" a second time, after the catalogue around
    // it.
    const Json settings = Json::Object{
        {"appsettings", Json::Object{{"session_data_frequency", TryParseInt(server.Get("sessionSeconds")).value_or(60)},
                                     {"ad_frequency", TryParseInt(server.Get("adFrequency")).value_or(2)},
                                     {"geolocation_api", "http://geo.invalid/music/where"}}},
        {"tritondigital",
         Json::Object{{"urls", Json::Array{address("preroll", "wrapper"), address("midroll", "inline")}}}}};
    return Json::Object{{"catalog", Json::Array{MakePlaylist(1, "Morning", {"Sunrise", "The \"Early\" Bird", "Dew"}),
                                                MakePlaylist(2, "Night", {"Moth", "Lantern"})}},
                        {"settings", settings.Dump()},
                        {"token", server.Get("musicToken", "first")}};
}

// The handlers outlive this function, so they share the issued token through a `shared_ptr`
// instead of a local variable.
const Protocol kMusic([](DevServer& server) {
    const auto issuedToken = std::make_shared<std::string>();
    // Wraps a handler so that a request with no authorization header gets a 401 before the handler
    // runs. Only the header's presence counts, not its value. The paths given to `server.Serve`
    // below bypass this check.
    const auto route = [&](const char* path, DevServer::Handler handler) {
        server.Route(path, [handler](const ServerRequest& request) {
            return request.headers.GetOr("authorization").empty() ? ServerReply{"No application id", 401}
                                                                  : handler(request);
        });
    };

    // Fetching the catalogue renews the session. If "musicToken" goes from "first" to "second",
    // songs are refused until the catalogue is fetched again, which records "second" here.
    route("/api/v3/catalog", [&server, issuedToken](const ServerRequest&) {
        *issuedToken = server.Get("musicToken", "first");
        return ServerReply::Of(Catalogue(server));
    });
    route("/api/v2/genres/*", [&server, issuedToken](const ServerRequest& request) {
        if (*issuedToken != server.Get("musicToken", "first")) return ServerReply{"The session has expired", 401};
        // The parity of the path's last character picks one of two files: '0' has code 48 and
        // gives song1, '1' has 49 and gives song2.
        const std::string source = fmt::format("http://cdn.invalid/music/song{}.mp3", 1 + request.path.back() % 2);
        return ServerReply::Of(Json::Object{{"music", Json::Object{{"source", source}}}});
    });
    // Compares the token that the client sends with the present fact, not with the one last
    // issued.
    route("/api/v3/analytics/*", [&server](const ServerRequest& request) {
        return request.headers.GetOr("client-token") == server.Get("musicToken", "first")
                   ? ServerReply{"{}"}
                   : ServerReply{"Bad token", 401};
    });
    route("/api/v3/consent", [](const ServerRequest&) { return ServerReply{"devserver-consent"}; });
    server.Serve(
        "/music/where",
        R"({"status": "success", "country": "Poland", "countryCode": "PL", "zip": "00-001", "timezone": "Europe/Warsaw"})");
    server.Serve("/heard/*", "");
});

}  // namespace
}  // namespace tools
