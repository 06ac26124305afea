// The keyboard, a game pad and the accelerometer.

#include "platform/core/text.h"
#include "platform/input/input.h"
#include "platform/input/input_feed.h"
#include "tools/playtest/gestures.h"

namespace tools {
namespace {

// Shared by all the pad commands here, and different from the autopilot's pad, so the two do not
// overwrite each other's controls.
constexpr int kPadId = 0;

// Takes at least one key, then goes on to the end of the line or to "for", which it leaves for the
// caller to accept.
std::vector<Key> TakeKeys(Words& words) {
    std::vector<Key> keys;
    do {
        keys.push_back(words.Choice<Key>());
    } while (!words.AtEnd() && words.Peek() != "for");
    return keys;
}

void SetKeys(const std::vector<Key>& keys, bool down) {
    for (Key key : keys) InputFeed::SetKey(key, down);
}

void Hold(Player& player, Words& words) {
    player.Launch();
    const std::vector<Key> keys = TakeKeys(words);
    SetKeys(keys, true);
    // Without "for" the keys stay down when the command ends, and later commands run with them
    // held.
    if (words.Accept("for")) {
        player.Wait(words.Duration(player.frameSeconds));
        SetKeys(keys, false);
    }
    player.Step();
}

void ReleaseKeys(Player& player, Words& words) {
    player.Launch();
    // With no names it sends a release for every value of `Key`, whether or not that key was down,
    // so no record of held keys is needed.
    SetKeys(words.AtEnd() ? EnumValues<Key>() : TakeKeys(words), false);
    player.Step();
}

// Has three forms. A control alone is set to 1 for two frames and then to 0; with "for" it goes
// back to 0 after that time; with only a value it stays as set.
void UsePad(Player& player, Words& words) {
    player.Launch();
    const auto control = words.Choice<PadControl>();
    InputFeed::ConnectPad(kPadId, "Scripted pad");
    const bool brief = words.AtEnd();
    // `brief` is tested first because there is no word left to peek at then. "for" straight after
    // the control means a full press of 1, while `0.5 for 2s` reads the 0.5 here and leaves "for"
    // to the next test.
    InputFeed::SetPadControl(kPadId, control, brief || words.Peek() == "for" ? 1 : words.Number());
    if (brief || words.Accept("for")) {
        player.Step(brief ? 2 : player.FramesIn(words.Duration(player.frameSeconds)));
        InputFeed::SetPadControl(kPadId, control, 0);
    }
    player.Step();
}

void Tilt(Player& player, Words& words) {
    player.Launch();
    const float x = words.Number(), y = words.AtEnd() ? 0 : words.Number();
    // Z is whatever makes the whole 1 g long: x = 0.6, y = 0 gives z = -0.8. For a tilt beyond 1
    // g, such as x = 1, y = 0.5, the root would be of -0.25, so it is held at 0.
    InputFeed::SetAcceleration({x, y, -std::sqrt(Max(1 - x * x - y * y, 0.0f))});
    player.Step();
}

const Command kKey("key", "KEY...", "Presses and releases keys, one after the other.",
                   [](Player& player, Words& words) {
                       player.Launch();
                       // The whole list is read before the first key is tapped.
                       for (Key key : TakeKeys(words)) TapKey(player, key);
                   });
const Command kBack("back", "", "Presses the back key.", [](Player& player, Words&) {
    player.Launch();
    TapKey(player, Key::Escape);
});
const Command kHold("hold", "KEY... [for TIME]", "Holds keys, for a time or until `release`.", &Hold);
const Command kRelease("release", "[KEY...]", "Lets go of those keys, or of all.", &ReleaseKeys);
const Command kType("type", "TEXT", "Types into the field that has the keyboard.", [](Player& player, Words& words) {
    player.Launch();
    InputFeed::Type(words.Text("a text"));
    player.Step(2);
});

const Command kPad("pad", "CONTROL [VALUE] [for TIME]", "Presses a control briefly, or sets it.", &UsePad);
const Command kConnect("pad connect", "[NAME]", "Plugs the pad in; so does using it.",
                       [](Player& player, Words& words) {
                           // Unlike the other pad commands this one only boots, so that a script
                           // can have the pad plugged in before the game launches; a frame is
                           // stepped only if the game is already running.
                           player.Boot();
                           InputFeed::ConnectPad(kPadId, words.AtEnd() ? "Scripted pad" : words.Text("a name"));
                           if (player.IsLaunched()) player.Step();
                       });
const Command kDisconnect("pad disconnect", "", "Unplugs the pad.", [](Player& player, Words&) {
    player.Launch();
    InputFeed::DisconnectPad(kPadId);
    player.Step();
});
const Command kTilt("tilt", "X [Y]", "Tilts the phone, in g; positive x is to the right.", &Tilt);

const Reading kAxis("axis", "NAME", "An axis of Settings/Input.",
                    [](Player&, Words& words) { return ToText(Input::Axis(words.Text("an axis"))); });

}  // namespace
}  // namespace tools
