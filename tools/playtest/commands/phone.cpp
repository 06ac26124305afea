// The simulated phone: what it is, its dialogs, and what the app has asked of it.

#include "platform/desktop/phone/phone.h"

#include "platform/core/text.h"
#include "platform/desktop/phone/ad_network.h"
#include "platform/resources/authored_json.h"
#include "platform/services/device.h"
#include "tools/playtest/gestures.h"

namespace platform {

REGISTER_ENUM(Reachability, NotReachable, Carrier, LocalNetwork);
// SetFact finds a fact's type by its name through this registration, and ReadJson fills the field
// from it. A new fact has to be listed here before the "device" command can treat it by its type.
REGISTER(DeviceFacts) {
    FIELDS(appVersion, deviceModel, processorCores, processorMhz, memoryMb, graphicsMemoryMb, supportsShadows,
           isTelevision, osVersion, apiLevel, installedApps, language, languageCode, languageCode3, countryCode3,
           advertisingId, adTrackingEnabled, reachability);
}

}  // namespace platform

namespace tools {
namespace {

using desktop::Card;
using desktop::Phone;
using desktop::PhoneCall;

constexpr double kPatience = 5;  // Seconds that a dialog gets to appear.

// Lists every card, not just the one that was looked for, so that a failed check tells what the
// phone showed instead.
std::string DescribeCards() {
    std::vector<std::string> cards;
    for (const Card& card : Phone::Instance().Cards()) {
        cards.push_back(
            fmt::format("{} \"{}\" \"{}\" [{}]", card.source, card.title, card.text, Join(card.buttons, "|")));
    }
    return cards.empty() ? "the phone shows nothing" : "the phone shows " + Join(cards, ", ");
}

// Turns the words into a JSON object with one member and has ReadJson put it into the device's
// facts, so that one command serves facts of all types.
void SetFact(Player& player, Words& words) {
    const std::string name = words.Text("a fact such as memoryMb"), text = words.Text("its value");
    const Member* member = TypeOf<DeviceFacts>().FindMember(name);
    // A text fact takes the word as it stands, so a version "12" stays text. For others the word
    // is parsed: 1024 becomes a number, while NotReachable is not JSON and stays text.
    Json value = member && member->type->kind == Kind::Text ? text : Json::TryParse(text).value_or(text);
    // For a list the first word starts the array and the loop below adds the rest, so two words
    // give two entries. For a value that is no array the remaining words are not touched.
    if (member && member->type->kind == Kind::List) value = Json::Array{text};
    for (const std::string& more : value.IsArray() ? words.Rest() : std::vector<std::string>()) value.Push(more);
    // Captures copies of the name and the value, so the step does not depend on this call's
    // variables.
    player.Configure([=] { ReadJson(Device::Facts(), Json::Object{{name, value}}); });
}

void ScriptAdNetwork(Player& player, Words& words) {
    const std::string network = words.Text("a network, such as ironSource");
    const std::string how = words.Text("fill, empty, failing, working or expire");
    // Expiring acts on ads that are already loaded, so it needs the running game and happens at
    // once. The other words change the network's script through Configure.
    if (how == "expire") {
        player.Launch();
        return desktop::SimulatedAdNetwork::Instance().Expire(network);
    }
    using Script = desktop::SimulatedAdNetwork::Script;
    // The first two words set one flag and the last two another, so the pairs are independent:
    // "empty" followed by "failing" leaves both in force.
    static const std::map<std::string, std::function<void(Script&)>, std::less<>> kChanges = {
        {"fill", [](Script& script) { script.fill = true; }},
        {"empty", [](Script& script) { script.fill = false; }},
        {"failing", [](Script& script) { script.failShows = true; }},
        {"working", [](Script& script) { script.failShows = false; }},
    };
    const auto change = kChanges.find(how);
    // An unknown word fails here, before Configure is called, so a misspelling changes nothing.
    if (change == kChanges.end()) Fail("\"{}\" is none of fill, empty, failing, working and expire", how);
    // Copies the network's name and the function into the step. ScriptOf is called only when the
    // step runs.
    player.Configure(
        [network, change = change->second] { change(desktop::SimulatedAdNetwork::Instance().ScriptOf(network)); });
}

// Waits for a card with the button, types the text if one is given, presses the button and lets
// two frames run, so that the next line of the script finds the game after the answer.
void Answer(Player& player, Words& words) {
    const std::string button = words.Text("a button's text");
    const std::optional<std::string> text = words.Accept("with") ? std::optional(words.Text("a text")) : std::nullopt;
    // The button's text has to match in full, case included. A part of it is not enough.
    const auto offersButton = [&](const Card& card) { return std::ranges::count(card.buttons, button) > 0; };
    player.WaitUntil(
        [&] {
            return Observation{std::ranges::any_of(Phone::Instance().Cards(), offersButton), DescribeCards()};
        },
        kPatience);
    // Typing comes before the press, as the press may close the card and its field with it.
    if (text && !Phone::Instance().Type(*text)) Fail("there is no field to type into: {}", DescribeCards());
    // The wait above has already found a card with this button, so a refusal here is reported as
    // something lying over it.
    if (!Phone::Instance().Press(button)) Fail("that button is covered: {}", DescribeCards());
    player.Step(2);
}

Observation ShowsDialog(Player&, Words& words) {
    const std::string text = words.AtEnd() ? "" : words.Text("a text");
    const auto matches = [&](const Card& card) {
        // Without a text only a modal card counts; with one, a banner does as well. The line
        // breaks keep a text from matching across two parts: a title "Rate" followed by "us" does
        // not contain "Rateus".
        return text.empty() ? card.IsModal() : Contains(card.source + "\n" + card.title + "\n" + card.text, text);
    };
    return {std::ranges::any_of(Phone::Instance().Cards(), matches), DescribeCards()};
}

/// Takes "[Service.]method [argument]...", and gives the calls of that method and how many of them fit the arguments.
std::pair<std::vector<PhoneCall>, int> TakeCalls(Words& words, bool withArguments) {
    const std::string name = words.Text("a method");
    // Without arguments the remaining words are left alone and the list stays empty, which makes
    // every call fit below.
    const std::vector<std::string> wanted = withArguments ? words.Rest() : std::vector<std::string>();
    std::vector<PhoneCall> calls;
    int fitting = 0;
    for (const PhoneCall& call : Phone::Instance().Calls()) {
        // The dot in front makes only whole names match. For service Store and method buy, both
        // "buy" and "Store.buy" fit ".Store.buy", but "uy" does not.
        if (!fmt::format(".{}.{}", call.service, call.method).ends_with("." + name)) continue;
        calls.push_back(call);
        const std::string arguments = Join(call.args, "\n");
        // Adds 1 if every wanted text is somewhere in the arguments, in whatever order, and 0 if
        // not. With nothing wanted, all_of is true, so "count calls" gets the number of all calls
        // of the method.
        fitting += std::ranges::all_of(wanted, [&](const std::string& text) { return Contains(arguments, text); });
    }
    return {calls, fitting};
}

std::string Describe(const PhoneCall& call) {
    return fmt::format("{}.{}({})", call.service, call.method, Join(call.args, ", "));
}

// The text names the last call of the method even when it is an earlier one that fits. The test
// for an empty list has to come first, because back() needs an element.
Observation WasCalled(Player&, Words& words) {
    const auto [calls, fitting] = TakeCalls(words, true);
    if (calls.empty()) return {false, "it was never called"};
    return {fitting > 0, fmt::format("the last of {} calls was {}", calls.size(), Describe(calls.back()))};
}

const Command kDevice("device", "FACT VALUE", "Changes the phone: memoryMb 1024, reachability NotReachable.", &SetFact);
const Command kAdNetwork("ad network", "NETWORK fill|empty|failing|working|expire",
                         "Its loads fill or not; its shows fail at once or play; its loaded ads expire now.",
                         &ScriptAdNetwork);
const Command kAnswer("answer", "BUTTON [with TEXT]", "Presses a button of the phone's dialog or banner.", &Answer);
const Command kDumpCalls("dump calls", "", "Prints the calls made on the phone.", [](Player& player, Words&) {
    player.Launch();
    for (const PhoneCall& call : Phone::Instance().Calls()) fmt::print("{}\n", Describe(call));
});
// Affects "called", "count calls" and "dump calls" alike, as all of them read the phone's one list
// of calls.
const Command kForgetCalls("forget calls", "", "Conditions see only the calls made from here on.",
                           [](Player& player, Words&) {
                               player.Launch();
                               Phone::Instance().ForgetCalls();
                           });

const Condition kDialog("dialog", "[TEXT]", "The phone shows a dialog, or any card with the text.", &ShowsDialog);
const Condition kCalled("called", "[Service.]METHOD [TEXT...]", "It was called, with the texts in its arguments.",
                        &WasCalled);
const Reading kCountCalls("count calls", "[Service.]METHOD", "How often it was called.",
                          [](Player&, Words& words) { return ToText(TakeCalls(words, false).second); });

}  // namespace
}  // namespace tools
