// What a run starts from, and how it starts, pauses and ends.

#include "game/foundation/startup/application_initialization.h"
#include "game/garage/store/store_manager.h"
#include "platform/core/text.h"
#include "platform/render/screen.h"
#include "platform/storage/stored_settings.h"
#include "tools/playtest/player.h"

namespace tools {
namespace {

// Splits "1280x720" at the x and reads both sides as whole numbers. The two are declared one after
// the other, so the width is read first.
void SetSize(Player& player, Words& words) {
    Words sides(Split(words.Text("a size such as 1280x720"), 'x'));
    const int width = sides.Whole(), height = sides.Whole();
    player.Configure([=] { Screen::Resize(width, height); });
}

// Allowed only before the launch, so that the game finds the setting when it starts. Boot comes
// before the first use of StoredSettings.
void Store(Player& player, Words& words) {
    player.RequireNotLaunched("preparing the profile");
    player.Boot();
    // With "text" in front both number tests are skipped, so "store text KEY 3" keeps the
    // characters and not the number.
    const bool asText = words.Accept("text");
    const std::string key = words.Text("a key"), value = words.Text("a value");
    // The whole number has to be tried first, as 3 would also pass as a decimal. 3 is stored as an
    // int, 3.0 as a float and anything else as text.
    if (!asText && TryParseInt(value)) return StoredSettings::SetInt(key, *TryParseInt(value));
    if (!asText && TryParseFloat(value)) return StoredSettings::SetFloat(key, *TryParseFloat(value));
    StoredSettings::SetText(key, value);
}

// Joins the script's path to the profile folder and fails if the result would lie outside it. Both
// "write" and the "file" condition go through here.
Path ProfileFile(const EngineOptions& options, Words& words) {
    const std::optional<Path> file = SafeJoin(options.profileFolder, words.Text("a path in the profile"));
    if (!file) Fail("that path leads out of the profile");
    return *file;
}

void WriteProfileFile(Player& player, Words& words) {
    // Uses the options of the next run, whereas the "file" condition looks in the profile of the
    // engine's present options.
    const Path file = ProfileFile(player.NextRun(), words);
    // With "from" the content is read from beside the script and may be missing; content given in
    // the line always has a value. The test below therefore concerns only the file.
    const std::optional<std::string> content =
        words.Accept("from") ? ReadFile(player.scriptFolder / words.Text("a file")) : words.Text("the content");
    if (!content) Fail("cannot read that file");
    if (const FileResult written = WriteFileAtomically(file, *content); !written) Fail("{}", written.error);
}

// Looks for a file of that name in the script's folder first and takes the name for a template
// only if there is none, so a file hides a template with the same name.
void PlaceProp(Player& player, Words& words) {
    player.RequireNotLaunched("placing a prop");
    player.Boot();
    const std::string name = words.Text("a template or a .json file");
    const std::optional<std::string> json = ReadFile(player.scriptFolder / name);
    Object& prop = (json ? Templates::FromJson(Json::Parse(*json)) : Templates::Require(name)).Clone();
    // The prop is made before the first scene loads and would otherwise go when scenes change.
    prop.KeepAcrossScenes();
    // The braces matter: a braced list is evaluated from left to right, so the numbers are read as
    // X, Y, Z. Plain function arguments would have no fixed order.
    if (words.Accept("at")) prop.SetPosition({words.Number(), words.Number(), words.Number()});
}

void MoveCalendar(Player& player, Words& words) {
    player.Boot();
    // Without "to" the time is added to the calendar as it stands, so two such lines add up.
    if (!words.Accept("to")) return Calendar::Shift(TimeSpan::FromSeconds(words.Duration(player.frameSeconds)));
    const std::optional<DateTime> date = DateTime::TryParse(words.Text("a date"));
    if (!date) Fail("a date is written 2024-05-15 or \"2024-05-15 18:30:00\"");
    // Shifts by the distance to the wanted date. From 2024-05-15 to 2024-05-17 that is two days,
    // whatever shifts came before.
    Calendar::Shift(*date - Calendar::Now());
}

void Minimise(Player& player, Words& words) {
    // Without "for" the app is paused and resumed with no time in between.
    player.Minimise(TimeSpan::FromSeconds(words.Accept("for") ? words.Duration(player.frameSeconds) : 0));
}

/// A key holds one type, and reads as the fallback for the others.
std::string ReadSetting(Player&, Words& words) {
    const std::string key = words.Text("a key");
    if (!StoredSettings::Has(key)) return "none";
    // Asks twice with different fallbacks. A stored 3 gives 3 both times; a key of another type
    // gives 0 and 1, which differ, and the same test is then made for a decimal. What fails both
    // is read as text.
    if (StoredSettings::GetInt(key, 0) == StoredSettings::GetInt(key, 1)) return ToText(StoredSettings::GetInt(key));
    const float decimal = StoredSettings::GetFloat(key, 0);
    return decimal == StoredSettings::GetFloat(key, 1) ? ToText(decimal) : StoredSettings::GetText(key);
}

const Command kScene("scene", "NAME", "The scene to start in, in place of \"loading\"; none is none.",
                     [](Player& player, Words& words) {
                         player.RequireNotLaunched("choosing the first scene");
                         player.firstScene = words.Text("a scene");
                     });
const Command kSize("size", "WxH", "Sizes the screen (1280x720), also while the game runs.", &SetSize);
// Max turns 0 or less into 1, which avoids a division by zero. Times given in later lines are
// converted with the new frame length.
const Command kFrameRate("frame rate", "N", "Frames a second from here on (60).",
                         [](Player& player, Words& words) { player.frameSeconds = 1.0 / Max(words.Whole(), 1); });
const Command kEditor("editor", "on|off", "As the game's --editor.",
                      [](Player& player, Words& words) { player.NextRun().editor = words.Switch(); });
const Command kServer("server", "URL", "As the game's --server.",
                      [](Player& player, Words& words) { player.NextRun().server = words.Text("an address"); });

const Command kStore("store", "[text] KEY VALUE", "Prepares a stored setting: 3 is whole, 3.0 decimal.", &Store);
const Command kWrite("write", "PATH TEXT | PATH from FILE", "Prepares a file in the profile.", &WriteProfileFile);
const Command kProp("prop", "TEMPLATE|FILE [at X Y Z]", "Puts an object into the run before it starts.", &PlaceProp);
const Command kCalendar("calendar", "TIME | to DATE", "Moves the date, and no clock.", &MoveCalendar);

const Command kLaunch("launch", "", "Starts the game; so does the first line that needs it.",
                      [](Player& player, Words&) { player.Launch(); });
const Command kQuit("quit", "", "Closes the game and keeps its profile.",
                    [](Player& player, Words&) { player.Quit(); });
// The profile is kept between the two, so this shows what the game makes of its own stored data.
const Command kRelaunch("relaunch", "", "Closes the game and starts it again.", [](Player& player, Words&) {
    player.Quit();
    player.Launch();
});
const Command kMinimise("minimise", "[for TIME]", "Pauses the app and resumes it, that much later.", &Minimise);
const Command kFocus("focus", "on|off", "Gives the window the focus or takes it.", [](Player& player, Words& words) {
    player.Launch();
    Engine::SetFocused(words.Switch());
});

// Does not launch the game, and neither do the next three conditions: they report on the engine as
// it is.
const Condition kQuitting("quitting", "", "The game has asked to quit.", [](Player&, Words&) {
    return Observation{Engine::IsQuitRequested(), Engine::IsQuitRequested() ? "it has quit" : "it is running"};
});
const Condition kPaused("paused", "", "The app is in the background, as behind an ad.", [](Player&, Words&) {
    return Observation{Engine::IsPaused(), Engine::IsPaused() ? "it is paused" : "it is not paused"};
});
const Condition kLoaded("loaded", "SCENE", "The scene is loaded.", [](Player&, Words& words) {
    return Observation{Scenes::IsLoaded(words.Text("a scene")), "loaded are: " + Join(Scenes::LoadedNames(), ", ")};
});
const Condition kFile("file", "PATH", "The profile holds the file.", [](Player&, Words& words) {
    const bool exists = FileExists(ProfileFile(Engine::Options(), words));
    return Observation{exists, exists ? "the file is there" : "there is no such file"};
});

const Reading kSetting("setting", "KEY", "A stored setting, or none.", &ReadSetting);
const Reading kTime("time", "", "Seconds of game time.", [](Player&, Words&) { return ToText(Time::Now()); });
const Reading kTimeScale("time scale", "", "0 while game time stands still.",
                         [](Player&, Words&) { return ToText(Time::Scale()); });
const Reading kDate("date", "", "The calendar, as 2024-05-15T12:00:00.",
                    [](Player&, Words&) { return Calendar::Now().ToText(); });

// The stored setting that holds how far the player has come in the first-run lessons; kLessonsCar
// compares it with kFirstCarChosen.
constexpr std::string_view kLessonStepKey = "FirstAppInit";
constexpr int kFirstCarChosen = 2;  // The lessons' step that follows the choice of a first car.

// A player who is past the first-run lessons' choice of a car owns the car chosen there: the one that the choice opens
// on, as the lessons' own script would leave it. One who has not come so far owns none yet.
const LaunchHook kLessonsCar([](Player& player) {
    // The hook only subscribes. The rest runs when the game reports that it is initialized, and it
    // is then that the store and its data are used.
    game::ApplicationInitialization::InitializedEvent->Subscribe(&player, [] {
        // With step 0 or 1 nothing is given, so a script can still play the lessons from the
        // start. From step 2 on the car is due.
        if (StoredSettings::GetInt(kLessonStepKey) < kFirstCarChosen) return;
        game::StoreManager& store = game::StoreManager::Instance();
        const auto& vehicles = game::IAPStoreData::Get().vehiclesToIAPsMap;
        // Owning one vehicle of the map is enough to leave the profile alone. The car is therefore
        // given once, and later launches with the same profile change nothing.
        if (std::ranges::any_of(vehicles, [&](const auto& entry) { return store.ItemPurchuaseCheck(entry.second); }))
            return;
        // The store takes the item by the name of its enum value, looked up through the map. Car0
        // has to have an entry there, as the result of Find is used without a test.
        store.ForceUnlockIAP(std::string(EnumName(*vehicles.Find(game::VehicleType::Car0))));
    });
});

}  // namespace
}  // namespace tools
