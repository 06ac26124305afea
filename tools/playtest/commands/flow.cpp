// Waiting, expecting, remembering, and scripts inside scripts.

#include "tools/playtest/player.h"
#include "tools/playtest/script.h"

namespace tools {
namespace {

constexpr double kDefaultPatience = 30;  // Seconds.

// Takes the words by value, so reading the time uses up a copy and the caller's const optional
// stays as it was. RequireEnd then deals with words left after the time, so that they are not
// passed over.
double WholeDuration(const Player& player, Words words) {
    const double seconds = words.Duration(player.frameSeconds);
    words.RequireEnd();
    return seconds;
}

void WaitUntil(Player& player, Words& words) {
    // The limit is split off first. What Rest gives after that is the condition alone.
    const std::optional<Words> limit = words.SplitOff("within");
    const Words condition(words.Rest());
    // The condition is observed afresh at each call of the lambda. It is const, so no observation
    // can use up words that the next one needs.
    player.WaitUntil([&] { return Observe(player, condition); },
                     limit ? WholeDuration(player, *limit) : kDefaultPatience);
}

void Expect(Player& player, Words& words) {
    const std::optional<Words> lasting = words.SplitOff("for");
    const Words condition(words.Rest());
    // Without "for" this is 0 and the loop below looks once, at the present frame. "for 2 frames"
    // gives 2 and three looks: one now and one after each of two steps.
    const int frames = lasting ? player.FramesIn(WholeDuration(player, *lasting)) : 0;
    player.Launch();
    for (int frame = 0; frame <= frames; ++frame) {
        if (frame > 0) player.Step();
        const Observation observation = Observe(player, condition);
        if (observation.holds) continue;
        // The first frame that does not hold ends the check. The frame number is given only with
        // "for", where 0 means that it failed before a step was run.
        Fail("{}{}", lasting ? fmt::format("after {} frames: ", frame) : "", observation.seen);
    }
}

void IncludeScript(Player& player, Words& words) {
    const Script script(player.scriptFolder / words.Text("a file"));
    // A copy of all variables, taken before the arguments overwrite $1, $2 and so on. If $1 was
    // "a" and the include passes "b", the inner script sees "b" and the outer one has "a" again
    // afterwards.
    const Player::Variables outer = player.variables;
    int number = 0;
    for (const std::string& argument : words.Rest()) player.variables[std::to_string(++number)] = argument;
    script.Play(player);
    for (const auto& [name, value] : outer) {
        // Only names that start with a digit are put back, so a value that the inner script
        // remembers under a proper name stays for the outer one. The cast is needed because
        // isdigit is undefined for negative chars.
        if (std::isdigit(static_cast<unsigned char>(name[0]))) player.variables[name] = value;
    }
}

const Command kWait("wait", "TIME", "Runs frames: 2 s, 3 min, 10 frames.",
                    [](Player& player, Words& words) { player.Wait(words.Duration(player.frameSeconds)); });
const Command kWaitUntil("wait until", "CONDITION [within TIME]", "Runs frames until it holds, for 30 s at most.",
                         &WaitUntil);
const Command kExpect("expect", "CONDITION [for TIME]", "It holds now, or in every frame of that time.", &Expect);
const Command kExpectFault("expect fault", "TEXT", "Such faults are in order from here on, and one must come.",
                           [](Player& player, Words& words) { player.ExpectFault(words.Text("the fault's text")); });
const Command kInclude("include", "FILE [WORD...]", "Plays another file, which sees the words as $1, $2...",
                       &IncludeScript);

const Command kRemember("remember", "NAME VALUE", "Keeps a value as $NAME.", [](Player& player, Words& words) {
    player.Launch();
    const std::string name = words.Text("a name");
    // The right side is evaluated first, so a Read that throws leaves no empty variable behind.
    player.variables[name] = Read(player, words);
});

const Command kPrint("print", "VALUE", "Prints a value.", [](Player& player, Words& words) {
    player.Launch();
    // Taken before Read, which works through the same words and would leave nothing to name the
    // value by.
    const std::string what = words.ToText();
    fmt::print("{} = {}\n", what, Read(player, words));
});

}  // namespace
}  // namespace tools
