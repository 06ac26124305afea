/*
 * Reads the command line into one set of options, builds the engine's options and the device from
 * it, loads the first scene and runs until the device returns. The fault handlers go in before
 * parsing, so that a fault while the options are read is reported too. Whatever fails by a
 * standard exception ends in `main`, which prints one line and turns it into the exit code.
 */
#include <csignal>
#include <cstring>

#include <CLI/CLI.hpp>
#include <execinfo.h>
#include <unistd.h>

#include "platform/core/text.h"
#include "platform/desktop/desktop_device.h"
#include "platform/scene/scenes.h"
#include "sdk/facade/server_address.h"

namespace {

using namespace platform;

constexpr int kExitCannotRun = 1, kExitBadOption = 2;

struct Options {
    std::string profile;
    std::string server;
    desktop::WindowSettings window;
    bool editor = false;
};

// A side that is no number, or a count of sides other than two, becomes 0 and so fails the lower
// bound: one check refuses every malformed text. "1280x720" passes, while "1280" gets height 0 and
// is refused.
void ReadSize(const std::string& text, desktop::WindowSettings& window) {
    constexpr int kLeastSide = 180, kGreatestSide = 8192;
    const std::vector<std::string> sides = Split(text, 'x');
    window.width = TryParseInt(sides.front()).value_or(0);
    window.height = sides.size() == 2 ? TryParseInt(sides.back()).value_or(0) : 0;
    if (Min(window.width, window.height) < kLeastSide || Max(window.width, window.height) > kGreatestSide) {
        throw CLI::ValidationError("--size", fmt::format("\"{}\" is not a size such as 1280x720", text));
    }
}

// The parser keeps references to `options` and writes through them during `parse`, so `options`
// must live at least as long as the parsing.
void Describe(CLI::App& line, Options& options) {
    line.set_version_flag("--version", "Kalder Drive " KALDER_VERSION);
    line.add_option("--profile", options.profile, "Keep progress here, not in $XDG_DATA_HOME/kalder-drive")
        ->type_name("DIR");
    line.add_option_function<std::string>(
            "--size", [&](const std::string& text) { ReadSize(text, options.window); }, "The window's size (1280x720)")
        ->type_name("WxH");
    line.add_flag("--fullscreen", options.window.fullscreen, "Fill the screen");
    line.add_flag("--editor", options.editor, "Run the SDK as in the editor, not on the simulated phone");
    line.add_option("--server", options.server, "Point the SDK's server addresses here")
        ->type_name("URL")
        ->check(sdk::CheckServerAddress);
}

void Play(const Options& options) {
    EngineOptions run = desktop::LiveOptions("kalder-drive");
    // Without --profile the folder that `LiveOptions` chose stays.
    if (!options.profile.empty()) run.profileFolder = options.profile;
    run.editor = options.editor;
    run.server = options.server;

    desktop::DesktopDevice device(run, options.window);
    Scenes::Load("loading");
    device.Run();
}

// A game that stops on a fault leaves a line and the stack on stderr, so that a window that vanished says why. A
// request to end (TERM, INT, HUP) is left to the window library, which turns it into a quit that saves. Under the
// sanitizers their own reports stand.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
void WriteError(const char* text) {
    // `write` may take only a part of the text, so the loop goes on behind that part. It is used
    // instead of stdio because a signal handler may call it.
    for (std::size_t left = std::strlen(text); left > 0;) {
        const ssize_t written = write(STDERR_FILENO, text, left);
        if (written <= 0) return;
        text += written;
        left -= static_cast<std::size_t>(written);
    }
}

void ReportSignal(int number) {
    WriteError("kalder-drive: stopped by a fault (");
    WriteError(sigabbrev_np(number) != nullptr ? sigabbrev_np(number) : "?");
    WriteError(")\n");
    constexpr int kDepth = 64;
    void* frames[kDepth];
    // Writes straight to the descriptor without allocating, as the heap may be what broke.
    backtrace_symbols_fd(frames, backtrace(frames, kDepth), STDERR_FILENO);
    // The signal is blocked while its handler runs, so this one is delivered when the handler
    // returns.
    std::raise(number);  // the handler was reset on entry, so the default action follows
}

void ReportSignals() {
    void* warmUp[1];
    backtrace(warmUp, 1);  // loads the unwinder now, not inside a handler
    struct sigaction action {};
    action.sa_handler = ReportSignal;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (const int number : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) {
        sigaction(number, &action, nullptr);
    }
}
#else
void ReportSignals() {}
#endif

int Complain(const std::exception& error, int exitCode) {
    fmt::print(stderr, "kalder-drive: {}\n", error.what());
    return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App line("Kalder Drive, a driving game.", "kalder-drive");
    Options options;
    ReportSignals();
    try {
        Describe(line, options);
        line.parse(argc, argv);
        Play(options);
        return 0;
    } catch (const CLI::Success& answered) {
        // Help and version arrive as `CLI::Success`, which is itself a `ParseError`, so this
        // handler must stand before the next one.
        return line.exit(answered);
    } catch (const CLI::ParseError& error) {
        return Complain(error, kExitBadOption);
    } catch (const std::exception& error) {
        return Complain(error, kExitCannotRun);
    }
}
