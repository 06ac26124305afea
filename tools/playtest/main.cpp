/*
 * Plays one script from the command line and tells the outcome by the exit code. The arguments
 * fill an Options, from which Play sets up a player, runs the script and writes the report. A
 * ScriptError is caught in Play, where the player still exists and can show what went wrong; other
 * exceptions climb to main.
 */
#include <CLI/CLI.hpp>

#include "tests/support/temp_folder.h"
#include "tools/playtest/player.h"
#include "tools/playtest/script.h"

namespace tools {
namespace {

struct Options {
    std::string script, profile, shots, report;
    uint64_t seed = 1;
    bool verbose = false;
};

// CLI11 keeps references to these fields and fills them while parsing, so `options` must live at
// least until then.
void Describe(CLI::App& line, Options& options) {
    line.add_option("script", options.script, "The script; - is the standard input")->required();
    line.add_option("--profile", options.profile, "Play on this profile, not on an empty one")->type_name("DIR");
    line.add_option("--seed", options.seed, "Of the random numbers (1)")->type_name("N");
    line.add_option("--shots", options.shots, "Where screenshots go (shots/ beside the data)")->type_name("DIR");
    line.add_option("--report", options.report, "Write the run's figures as JSON")->type_name("FILE");
    line.add_flag("-v,--verbose", options.verbose, "Print each line as it is played, and the game's log");
    // CLI11 answers a version flag by throwing a Success that carries the text. The list is so
    // printed through the handler in main, and no game is started.
    line.set_version_flag("--commands", DescribeVocabulary, "List the commands, conditions and values");
}

/// Shows what the screen and the log held when a script failed.
void ShowEvidence(Player& player) {
    constexpr int kLogLines = 5;
    // Starts five entries before the end, or at 0 when the log is shorter: of 12 entries, 7 to 11
    // are printed.
    for (int i = Max(Count(player.log) - kLogLines, 0); i < Count(player.log); ++i) {
        fmt::print(stderr, "  log: {:.200}\n", player.log[i].text);
    }
    // Screenshot launches a game that is not running, which would be no evidence of a failure that
    // came before the launch or after a quit.
    if (!player.IsLaunched()) return;
    Engine::Guard("the screenshot", [&] { fmt::print(stderr, "  see {}\n", player.Screenshot("failure").string()); });
}

bool Play(const Options& options) {
    const Script script(options.script);
    // Declared before the player, so it is destroyed after it, and the folder outlasts the game
    // that stores its profile there.
    const TempFolder emptyProfile;
    const Path data = desktop::FindDataFolder();
    Player player({.dataFolder = data,
                   .profileFolder = options.profile.empty() ? emptyProfile.GetPath() : Path(options.profile),
                   .seed = options.seed,
                   .startUtc = DateTime::FromParts(2024, 5, 15, 12),
                   .steppedClock = true});
    player.shotsFolder = options.shots.empty() ? data.parent_path() / "shots" : Path(options.shots);
    player.verbose = options.verbose;
    if (options.verbose) Log::SetEchoLevel(LogLevel::Info);

    bool passed = true;
    try {
        script.Play(player);
        // Inside the try, because Finish can throw too: for a fault on quitting, or for an
        // expected fault that never came. The script has passed only after it.
        player.Finish();
        fmt::print("{}: passed, {} frames, state {}\n", options.script, player.report.Frames(),
                   player.report.StateHash());
    } catch (const ScriptError& error) {
        passed = false;
        fmt::print(stderr, "{}\n", error.what());
        ShowEvidence(player);
        // After the evidence, which needs the running game, and before the report, because Quit
        // adds the hash of the final state.
        player.Quit();
    }
    // Written after a failed script as well. A report that cannot be written throws past Play, to
    // main.
    if (!options.report.empty()) {
        const std::string json = player.report.ToJson(player.FaultCount()).Dump(4) + "\n";
        if (const FileResult written = WriteFileAtomically(options.report, json); !written) Fail("{}", written.error);
    }
    return passed;
}

}  // namespace
}  // namespace tools

// Returns 0 for a pass, 1 when Play caught a ScriptError, and 2 for an exception that got past
// Play, wrong arguments included.
int main(int argc, char** argv) {
    CLI::App line("Plays the game from a script: see docs/playtest.md.", "playtest");
    tools::Options options;
    try {
        tools::Describe(line, options);
        line.parse(argc, argv);
        // Lines go out one by one even into a pipe or a file, so they keep their order among those
        // on stderr.
        std::setvbuf(stdout, nullptr, _IOLBF, 0);
        return tools::Play(options) ? 0 : 1;
    } catch (const CLI::Success& answered) {
        return line.exit(answered);
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return 2;
    }
}
