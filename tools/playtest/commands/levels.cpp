// Going into a level, and following the session.

#include <algorithm>

#include "game/foundation/scenes/kalder_scene_manager.h"
#include "game/foundation/settings/game_settings.h"
#include "game/session/game_manager.h"
#include "game/session/levels/level_loader.h"
#include "platform/core/text.h"
#include "tools/playtest/player.h"

namespace tools {
namespace {

using game::GameManager;
using game::GameState;
using game::KalderSceneManager;

// Applies to each wait separately: "level" may spend this long before it chooses and as long again
// until the level is loaded.
constexpr double kLoadPatienceSeconds = 30;

/// The session's events by name, and its states among them, since the launch or since the script forgot them.
RunLocal<std::vector<std::string>> heard;

// Writes what one session raises into the shared list, in the order it happens. The player is the
// subscriber for each of these events.
void Listen(Player& player, GameManager& session) {
    // The name comes from the NOTE macro as a string literal, so the captured pointer stays valid
    // for as long as the subscription does.
    const auto note = [&player](auto& event, const char* name) {
        event.Subscribe(&player, [name] { heard->push_back(name); });
    };
    // This runs from the handler of InstanceInit itself, too late to hear it by subscribing, so
    // the entry is made by hand and comes before the session's others.
    heard->push_back("InstanceInit");
#define NOTE(event) note(session.event, #event)
    NOTE(LevelDataReloaded), NOTE(LevelPreload), NOTE(VehicleLoaded), NOTE(LevelLoaded), NOTE(GameRestart);
    NOTE(GameStarted), NOTE(TimePenaltyApplied), NOTE(TimeUp), NOTE(EndGameAnimationStarted), NOTE(GameFinished);
#undef NOTE
    // States share the list with events, so "event" and "events" accept the names of both.
    session.GameStateChanged.Subscribe(&player, [](GameState state) { heard->push_back(EnumName(state)); });
}

// Subscribes at launch and not to a session directly, because a session is reached only once
// InstanceInit is raised. A later session is listened to in the same way and adds to the same
// list.
const LaunchHook kListen([](Player& player) {
    GameManager::InstanceInit->Subscribe(&player, [&player] { Listen(player, *GameManager::Instance()); });
});

// Loading means that the scene manager is busy, that there is no previous scene yet, or that a
// session is loading its level. Without a session the last test is skipped and does not count as
// loading.
Observation IsBetweenLoads() {
    const bool isLoading = KalderSceneManager::IsLoading() || KalderSceneManager::PreviousSceneName().empty() ||
                           (GameManager::Instance() && GameManager::Instance()->IsLoadingLevel());
    return {!isLoading, "the game is still loading"};
}

// Compares whole names: "Level" is not found when only "LevelLoaded" was heard.
Observation HasHeard(const std::string& name) {
    return {std::ranges::count(*heard, name) > 0, "heard: " + Join(*heard, " ")};
}

void ChooseAndLoad(Player& player, Words& words) {
    player.Launch();
    player.WaitUntil(&IsBetweenLoads, kLoadPatienceSeconds);
    player.Step(2);  // Lets the windows of the scene that has just come register.

    game::LevelSettings& chosen = game::GameSettings::Instance().levelSettings;
    // The words are read strictly as mode, name, "in", "on". A part that is left out leaves the
    // setting as it was, so a car or difficulty chosen earlier carries over.
    chosen.SetGameMode(words.Choice<game::GameMode>());
    chosen.SetLevelName(words.Text("a level"));
    if (words.Accept("in")) chosen.SetVehicleType(words.Choice<game::VehicleType>());
    if (words.Accept("on")) chosen.SetGameDifficulty(words.Choice<game::GameDifficulty>());
    // Must come before the load is asked for. Otherwise a "LevelLoaded" from an earlier level
    // would end the wait of the "level" command at once.
    heard->clear();
    game::LevelLoader::LoadLevel(KalderSceneManager::GameSceneName());
}

const Command kLoadLevel("load level", "MODE NAME [in CAR] [on DIFFICULTY]",
                         "Chooses a level and asks the game's loader for it, as a level button does.", &ChooseAndLoad);
const Command kLevel("level", "MODE NAME [in CAR] [on DIFFICULTY]", "The same, and waits until it is loaded.",
                     [](Player& player, Words& words) {
                         ChooseAndLoad(player, words);
                         player.WaitUntil([] { return HasHeard("LevelLoaded"); }, kLoadPatienceSeconds);
                     });
const Command kForgetEvents("forget events", "", "Empties the list of the session's events.",
                            [](Player& player, Words&) {
                                player.Launch();
                                heard->clear();
                            });

const Condition kState("state", "NAME", "The session is in that GameState.", [](Player&, Words& words) {
    // The name is read before the session is looked for, so the word is used up whether or not a
    // level is running.
    const GameState wanted = words.Choice<GameState>();
    if (!GameManager::Instance()) throw Absent("no level is running");
    const GameState state = GameManager::Instance()->GetGameState();
    return Observation{state == wanted, "the state is " + EnumName(state)};
});
const Condition kEvent("event", "NAME", "The session has raised that event, or entered that state.",
                       [](Player&, Words& words) { return HasHeard(words.Text("an event")); });
const Condition kEvents("events", "NAME...", "The session's events and states were exactly these, in this order.",
                        [](Player&, Words& words) {
                            // Compares the whole list. After GameStarted and TimeUp, "events
                            // GameStarted" does not hold, though "event GameStarted" does.
                            return Observation{words.Rest() == *heard, "heard: " + Join(*heard, " ")};
                        });

}  // namespace
}  // namespace tools
