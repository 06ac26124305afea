// Pictures, the object tree and the log.

#include "platform/core/text.h"
#include "platform/render/graphics.h"
#include "tools/playtest/objects.h"
#include "tools/playtest/player.h"

namespace tools {
namespace {

// The switch is read in the capture, before Configure is called, so the step holds its own value
// and no reference to the words. When drawing is turned on, PrepareToDraw has to come before
// SetDrawing.
void SetDrawing(Player& player, Words& words) {
    player.Configure([&player, on = words.Switch()] {
        if (on) player.Boot().PrepareToDraw();
        Graphics::Instance().SetDrawing(on);
    });
}

// Prints one line for the object and then calls itself for each child, one level deeper. Disabled
// components and inactive objects are listed too, marked "(off)".
void PrintTree(const Object& object, int depth, int levels) {
    std::vector<std::string> classes;
    for (const Ref<Component>& component : object.GetAll<Component>()) {
        classes.push_back(component->GetType().shortName + (component->IsEnabled() ? "" : "(off)"));
    }
    // With "depth 2" the top is opened (1 < 2) and its children are not (2 < 2 fails). An inactive
    // object keeps its children folded, unless it is the top one, which was asked for.
    const bool opened = depth + 1 < levels && (object.IsActiveSelf() || depth == 0);
    // The empty text padded to twice the depth makes the indentation. A folded object with
    // children ends in their number, as in "+3", so that the reader sees that something was left
    // out.
    fmt::print("{:{}}{}{} {:.2f} {}{}\n", "", depth * 2, object.Name(), object.IsActiveSelf() ? "" : "(off)",
               object.Position(), Join(classes, " "),
               opened || object.ChildCount() == 0 ? "" : fmt::format(" +{}", object.ChildCount()));
    if (!opened) return;
    for (const Ref<Object>& child : object.Children()) PrintTree(*child, depth + 1, levels);
}

void Dump(Player& player, Words& words) {
    player.Launch();
    // Split off first, so that AtEnd below tells whether an object was named. With "dump depth 2"
    // nothing is left and the roots are printed.
    std::optional<Words> depth = words.SplitOff("depth");
    // No depth means no limit in practice; the comparison in PrintTree adds 1 to the depth and not
    // to this number, so it cannot overflow.
    const int levels = depth ? depth->Whole() : std::numeric_limits<int>::max();
    for (const Ref<Object>& top : words.AtEnd() ? Find::Roots() : RequireObjects(words.Text("an object"))) {
        PrintTree(*top, 0, levels);
    }
}

// One shown object of that name is enough. If none is shown, the answer describes the first, and
// front() there needs a list that is not empty.
Observation Shown(Player&, Words& words) {
    const std::vector<Ref<Object>> objects = RequireObjects(words.Text("an object"));
    for (const Ref<Object>& object : objects) {
        if (Observation observation = IsShown(*object); observation.holds) return observation;
    }
    return IsShown(*objects.front());
}

// The opposite of Shown for the whole name: of two objects with that name, one in view is enough
// to make this fail. The text seen is passed on unchanged.
Observation Hidden(Player& player, Words& words) {
    const Observation shown = Shown(player, words);
    return {!shown.holds, shown.seen};
}

// Here an empty list is a valid answer and not an error, hence ObjectsNamed where Shown uses
// RequireObjects.
Observation Exists(Player&, Words& words) {
    const std::vector<Ref<Object>> objects = ObjectsNamed(words.Text("an object"));
    return {!objects.empty(), objects.empty() ? "there is no such object" : "there is " + objects.front()->Path()};
}

// Counts lines, not occurrences: a line that has the text twice counts once.
int CountLogged(const Player& player, Words& words) {
    const std::string text = words.Text("a text");
    return std::ranges::count_if(player.log, [&](const LogEntry& entry) { return Contains(entry.text, text); });
}

/// Each text must come in a later line than the one before it.
Observation Logged(Player& player, Words& words) {
    // Where the next search starts. It only moves forward, which is what makes the order of the
    // texts matter.
    auto from = player.log.begin();
    std::string_view where = "the log";
    do {
        const std::string text = words.Text("a text");
        from = std::find_if(from, player.log.end(), [&](const LogEntry& entry) { return Contains(entry.text, text); });
        if (from == player.log.end()) {
            // Takes the texts that were not reached, so that none is left unread when the
            // condition fails early.
            words.Rest();
            return {false, fmt::format("\"{}\" is not in {}", text, where)};
        }
        // Steps past the line just found. With a single line "a b", asking for "a then b" fails,
        // because the search for "b" starts after it.
        ++from;
        where = "the rest of the log";
    } while (words.Accept("then"));
    // The loop body runs at least once and has moved past a match by now, so there is a line
    // before this position.
    return {true, "the log has: " + std::prev(from)->text};
}

/// A time as the game shows one, minutes and seconds: "1:05.20" is 65.2.
std::string SecondsShown(Player& player, Words& words) {
    // Each step passes a failure on as nullopt: no colon gives no minutes, and no minutes gives no
    // seconds. The one test below therefore covers every case. For "1:05.20" the parts are 1 and
    // 5.2, and 1 * 60 + 5.2 is 65.2.
    const std::string shown = Read(player, words);
    const std::size_t colon = shown.find(':');
    const std::optional<int> minutes = colon == std::string::npos ? std::nullopt : TryParseInt(shown.substr(0, colon));
    const std::optional<float> seconds = minutes ? TryParseFloat(shown.substr(colon + 1)) : std::nullopt;
    if (!seconds) throw Absent(fmt::format("\"{}\" is no time", shown));
    return ToText(static_cast<float>(*minutes * 60) + *seconds);
}

const Command kScreenshot("screenshot", "NAME", "Runs a frame and writes it as NAME.png.",
                          [](Player& player, Words& words) {
                              fmt::print("{}\n", player.Screenshot(words.Text("a name")).string());
                          });
const Command kDraw("draw", "on|off", "Draws every frame, to measure it.", &SetDrawing);
const Command kDump("dump", "[OBJECT] [depth N]", "Prints the object tree.", &Dump);
// Empties the player's own log, which "logged" and "count logged" both read. It does not launch
// the game.
const Command kForgetLog("forget log", "", "Conditions see only what is logged from here on.",
                         [](Player& player, Words&) { player.log.clear(); });

const Condition kShown("shown", "OBJECT", "It is active, and in view if it draws anything.", &Shown);
const Condition kHidden("hidden", "OBJECT", "It exists and is not shown.", &Hidden);
const Condition kExists("exists", "OBJECT", "There is one, active or not.", &Exists);
const Condition kLogged("logged", "TEXT [then TEXT]...", "Lines of the log contain the texts, in order.", &Logged);

const Reading kCountLogged("count logged", "TEXT", "How many lines of the log contain the text.",
                           [](Player& player, Words& words) { return ToText(CountLogged(player, words)); });
const Reading kCountClass("count", "CLASS", "How many such components the active objects have.",
                          [](Player&, Words& words) {
                              return ToText(ComponentsOfClass(words.Text("a class")).size());
                          });
// Inactive objects are left out, so this can give 0 for an object for which "exists" holds.
const Reading kCountNamed("count named", "OBJECT", "How many such objects are active.", [](Player&, Words& words) {
    return ToText(std::ranges::count_if(ObjectsNamed(words.Text("an object")), [](auto& o) { return o->IsActive(); }));
});
const Reading kSeconds("seconds", "VALUE", "A time shown as 1:05.20, in seconds.", &SecondsShown);
const Reading kDistance("distance", "OBJECT OBJECT", "Metres between two objects.", [](Player&, Words& words) {
    // Read in a statement of its own: C++ leaves the order of two function arguments open, and
    // both names are taken from the same words.
    const Vector3 from = RequireObject(words.Text("an object")).Position();
    return ToText(Distance(from, RequireObject(words.Text("a second object")).Position()));
});

}  // namespace
}  // namespace tools
