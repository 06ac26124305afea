// The screenshot server that social shares upload their pictures to. An upload is signed with the salt of the service
// settings; the answer is the picture's public address, or "NOPE" for an upload that it refuses.

#include "platform/core/digest.h"
#include "platform/core/text.h"
#include "tools/devserver/dev_server.h"

namespace tools {
namespace {

bool IsJpeg(std::string_view bytes) { return bytes.size() > 3 && bytes.starts_with("\xFF\xD8\xFF"); }

const Protocol kScreenshots([](DevServer& server) {
    const auto shots = std::make_shared<std::vector<std::string>>();

    server.Route("/screenshot/screenshot.php", [&server, shots](const ServerRequest& request) {
        const std::string r = request.fields.GetOr("r");
        const bool signedRight =
            r == "0" && request.fields.GetOr("auth") == Md5Hex(ServiceSetting(server, "shareUploadSigningText") + r);
        const std::string image = request.fields.GetOr("image");
        if (!signedRight || !IsJpeg(image)) return ServerReply{"NOPE"};
        shots->push_back(image);
        return ServerReply{fmt::format(" {}/screenshot/shots/{}.jpg\n", server.Url(), shots->size())};
    });

    server.Route("/screenshot/shots/*", [shots](const ServerRequest& request) {
        const std::string_view name =
            std::string_view(request.path).substr(std::string_view("/screenshot/shots/").size());
        const std::optional<int> number = TryParseInt(name.substr(0, name.find('.')));
        if (!number || *number < 1 || *number > static_cast<int>(shots->size())) return ServerReply{"Not found", 404};
        return ServerReply{(*shots)[*number - 1], 200, "image/jpeg"};
    });
});

}  // namespace
}  // namespace tools
