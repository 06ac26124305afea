/*
 * Uploads a small ghost file to a local server and checks the form that arrives and the reply that
 * comes back. The fixture writes the file and listens to both outcome events. Each test sets the
 * route's reply first and then calls Upload, which spawns a ServerConnect pointed at the server
 * and runs until one of the outcomes is heard.
 */
#include "game/rewind/ghosts/server_connect.h"
#include "platform/core/files.h"
#include "tests/support/engine_test.h"
#include "tests/support/temp_folder.h"
#include "tools/devserver/dev_server.h"

namespace game {
namespace {

class UploadTest : public EngineTest {
public:
    UploadTest() : server(options.dataFolder) {
        EXPECT_TRUE(WriteFileAtomically(folder.GetPath() / "ghost_a.bin", std::string_view("drive")));
        ServerConnect::DataUploaded->Subscribe(this, [this](const std::string& reply) { uploaded = reply; });
        ServerConnect::FailedWhenConnectingWithServer->Subscribe(this,
                                                                 [this](const std::string& text) { failed = text; });
    }

    void Upload(std::string folderPath) {
        Spawn(fmt::format(R"({{"components": {{"ServerConnect": {{"uploadUrl": "{}/FileUpload.php"}}}}}})",
                          server.Url()));
        // Both tests pass a folder path that already ends in a separator; the name and the
        // extension are handed over apart from it.
        ServerConnect::UploadFile(std::move(folderPath), "ghost_a", ".bin", "application/bin");
        RunUntil([this] { return uploaded || failed; });
    }

    tools::DevServer server;
    TempFolder folder;
    // Optional, so that an event never raised differs from one raised with an empty text.
    std::optional<std::string> uploaded, failed;
};

TEST_F(UploadTest, SendsTheGhostFileAsAForm) {
    server.Route("/FileUpload.php", [](const tools::ServerRequest&) { return tools::ServerReply{"stored"}; });
    // A path written with the other separator reads the same file.
    std::string path = folder.GetPath().string() + "/";
    std::ranges::replace(path, '/', '\\');
    Upload(path);
    ASSERT_EQ(uploaded, "stored");
    const std::vector<tools::ServerRequest> requests = server.Requests("/FileUpload.php");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].fields.GetOr("action"), "level upload");
    EXPECT_EQ(requests[0].fields.GetOr("file"), "drive");
}

TEST_F(UploadTest, AServerErrorReportsTheReplysText) {
    // The body "full" comes with status 500, so it has to reach the failure event and leave the
    // success event silent.
    server.Route("/FileUpload.php", [](const tools::ServerRequest&) { return tools::ServerReply{"full", 500}; });
    Upload(folder.GetPath().string() + "/");
    EXPECT_FALSE(uploaded);
    EXPECT_EQ(failed, "full");
}

}  // namespace
}  // namespace game
