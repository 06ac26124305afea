#include <csignal>

#include <CLI/CLI.hpp>

#include "platform/core/text.h"
#include "tools/devserver/dev_server.h"

int main(int argc, char** argv) {
    using tools::Trouble;
    int port = 8080;
    std::string country = "US";
    std::map<Trouble, std::vector<std::string>> troubles;
    bool verbose = false;

    CLI::App line("Plays the maker's servers on this computer, for trying the SDK.");
    line.add_option("--port", port, "The port to listen on; 0 takes any")->check(CLI::Range(0, 65535));
    line.add_option("--country", country, "Where the geolocation puts every caller, such as DE");
    line.add_option("--stall", troubles[Trouble::Stall], "Never answer the paths that begin so");
    line.add_option("--fail", troubles[Trouble::Fail], "Answer them with an error page");
    line.add_option("--garbage", troubles[Trouble::Garbage], "Answer them with nonsense");
    line.add_flag("--verbose", verbose, "Print each request's body too");
    CLI11_PARSE(line, argc, argv);

    // Blocked before the server's threads start, so that only `sigwait` gets them.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);
    setvbuf(stdout, nullptr, _IOLBF, 0);

    try {
        // The SDK's part of the data, which a build of the SDK alone bakes too.
        tools::DevServer server(std::filesystem::read_symlink("/proc/self/exe").parent_path() / "sdk-data", port);
        server.Set("country", country);
        for (const auto& [trouble, prefixes] : troubles) {
            for (const std::string& prefix : prefixes) server.Misbehave(prefix, trouble);
        }
        server.Watch([verbose](const tools::ServerRequest& request) {
            // The query is always printed: it is where an id that leaves the app would show.
            fmt::print("{} {}\n", request.method, request.target);
            if (!verbose) return;
            if (!request.body.empty()) fmt::print("    {}\n", platform::Replace(request.body, "\n", "\n    "));
        });
        fmt::print("Listening. Give the game or an SDK program --server {}\n", server.Url());
        int received = 0;
        sigwait(&stop, &received);
    } catch (const std::exception& error) {
        fmt::print(stderr, "devserver: {}\n", error.what());
        return 1;
    }
}
