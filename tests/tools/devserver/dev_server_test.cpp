#include "tools/devserver/dev_server.h"

#include <gmock/gmock.h>
#include <httplib.h>

#include "platform/core/fault.h"

namespace tools {
namespace {

using platform::Fault;

const platform::Path kDataFolder = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "data";

int PortOf(const DevServer& server) { return std::stoi(server.Url().substr(server.Url().rfind(':') + 1)); }

TEST(DevServer, ATakenPortIsRefusedAndAFreedOneTakenAgain) {
    int port = 0;
    {
        const DevServer first(kDataFolder);
        port = PortOf(first);
        // The server closes each connection after its answer, which holds the port in the system for a while.
        httplib::Client client("127.0.0.1", port);
        ASSERT_TRUE(client.Get("/geo/me"));
        // Sharing the port would split the requests between the two servers, each answering as it was started.
        EXPECT_THROW(DevServer(kDataFolder, port), Fault);
    }
    // The port is free again at once, though the first server has just let it go.
    const DevServer again(kDataFolder, port);
    EXPECT_EQ(PortOf(again), port);
}

}  // namespace
}  // namespace tools
