// The development server, run inside playtest. It lasts for the whole script, across relaunches.

#include <algorithm>

#include "platform/core/text.h"
#include "tools/devserver/dev_server.h"
#include "tools/playtest/player.h"
#include "tools/playtest/vocabulary.h"

namespace tools {
namespace {

// Empty until the first `devserver` command. Nothing here clears it afterwards.
std::unique_ptr<DevServer> running;

// Every command but `devserver` itself reaches the server through here, so a script that forgets
// to start it gets a message instead of a null dereference.
DevServer& Server() {
    if (!running) Fail("no devserver is running");
    return *running;
}

const Command kStart("devserver", "", "Starts the development server, and points the next launch at it.",
                     [](Player& player, Words&) {
                         // A second `devserver` keeps the server that runs, with what it was told,
                         // and its first data folder. The address is set again each time, since it
                         // belongs to the next run and not to the server.
                         if (!running) running = std::make_unique<DevServer>(player.NextRun().dataFolder);
                         player.NextRun().server = running->Url();
                     });

const Command kSet("devserver set", "NAME VALUE", "Gives it a fact, such as `country DE`.", [](Player&, Words& words) {
    // Read in a statement of its own: C++ does not fix the order in which the arguments of a call
    // are evaluated, so two reads inside one call could swap name and value.
    const std::string name = words.Text("a name");
    Server().Set(name, words.Text("a value"));
});

const Command kServe("devserver serve", "PATH TEXT", "Makes it answer a path with a text.", [](Player&, Words& words) {
    const std::string path = words.Text("a path");
    Server().Serve(path, words.Text("a text"));
});

const Command kTrouble("devserver trouble", "PREFIX None|Stall|Fail|Garbage|Truncate",
                       "Makes it misbehave for some paths.", [](Player&, Words& words) {
                           const std::string prefix = words.Text("the start of a path");
                           Server().Misbehave(prefix, words.Choice<Trouble>());
                       });

const Reading kRequests("requests", "TEXT", "How many of its requests had that text in their path, query or body.",
                        [](Player&, Words& words) {
                            const std::string text = words.Text("a text");
                            // Counts requests, not matches: one that has the text in both its
                            // target and its body adds 1.
                            return std::to_string(
                                std::ranges::count_if(Server().Requests(), [&](const ServerRequest& request) {
                                    return Contains(request.target, text) || Contains(request.body, text);
                                }));
                        });

}  // namespace
}  // namespace tools
