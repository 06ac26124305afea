// Pressing at random.

#include "platform/canvas/controls.h"
#include "platform/core/random.h"
#include "platform/desktop/phone/phone.h"
#include "platform/input/input_feed.h"
#include "platform/input/touch_targets.h"
#include "platform/render/screen.h"
#include "tools/playtest/gestures.h"

namespace tools {
namespace {

// Up stands here twice, which gives it two of the ten places that ToggleKey picks from.
constexpr Key kKeys[] = {Key::Up,    Key::Up,     Key::Down, Key::Left, Key::Right,
                         Key::Space, Key::Return, Key::Tab,  Key::C,    Key::R};
constexpr std::pair<int, int> kSizes[] = {{1280, 720}, {1024, 768}, {1600, 720}, {640, 360}};
constexpr int kFingerCount = 3;
constexpr int64_t kFirstFinger = 1'000'000;  // Well clear of the fingers that a script presses.

/// Has its own random numbers, so that the game's stay as they would be for a person.
class Monkey {
public:
    // Keeps a reference, so the player has to outlive the monkey.
    Monkey(Player& player, uint64_t seed) : player_(player), random_(seed) {}

    // Does one thing per call. A card on the phone comes first; if it is answered, that was the
    // act, and otherwise one action is drawn by weight.
    void Act() {
        // The weights add up to 100, so every roll from 0 to 99 falls on an action. Whoever
        // changes one must take the difference from another.
        constexpr std::pair<int, void (Monkey::*)()> kActions[] = {
            {44, &Monkey::TapControl}, {8, &Monkey::TapAnywhere}, {8, &Monkey::Swipe}, {10, &Monkey::UseFinger},
            {14, &Monkey::ToggleKey},  {4, &Monkey::GoBack},      {2, &Monkey::Pinch}, {1, &Monkey::Minimise},
            {1, &Monkey::Resize},      {8, &Monkey::Idle}};
        if (AnswerPhone()) return;
        int roll = random_.Range(0, 100);
        for (const auto& [percent, action] : kActions) {
            // Takes the weights off the roll until it goes below zero. A roll of 50 leaves 6 after
            // TapControl's 44, then -2 after the next 8, and so picks TapAnywhere.
            if ((roll -= percent) < 0) return (this->*action)();
        }
    }

    /// Answers what the phone still asks when the run is over, as a person would before putting it down: an open
    /// card holds the game's touches until it is answered. An answer may bring another card a moment later.
    void AnswerLeftCards() {
        // The limit keeps a phone that brings a new card after each answer from holding the script
        // for ever.
        for (int card = 0; card < kMaxLeftCards; ++card) {
            // Waits before it looks, so that a card that follows an answer has time to come up.
            // Only when there is nothing to answer after such a wait does the loop end early.
            player_.Wait(kCardSeconds);
            const desktop::Card* front = desktop::Phone::Instance().Front();
            if (!front || front->buttons.empty()) return;
            desktop::Phone::Instance().Press(std::string(random_.Pick(front->buttons)));
            player_.Step();
        }
    }

private:
    static constexpr int kMaxLeftCards = 8;
    static constexpr float kCardSeconds = 0.5f;

    // Scales to the size less one, so that a screen 1280 wide gives at most 1279 and the point
    // stays on it.
    Vector2 AnyPoint() { return Vector2{random_.Value(), random_.Value()} * (Screen::Size() - Vector2::One()); }

    // Returns false when there is nothing to press, and in three of ten cases even when there is,
    // so that the other actions are also tried with a card open.
    bool AnswerPhone() {
        const desktop::Card* card = desktop::Phone::Instance().Front();
        if (!card || card->buttons.empty() || random_.Chance(0.3f)) return false;
        desktop::Phone::Instance().Press(std::string(random_.Pick(card->buttons)));
        player_.Step();
        return true;
    }

    // Tries the controls in shuffled order and taps the first that AimAt finds a point for. Those
    // that cannot be touched are passed over, and if none is left the tap goes anywhere.
    void TapControl() {
        std::vector<Ref<Component>> controls;
        for (const auto& receiver : Find::All<TouchReceiver>()) controls.push_back(receiver.As<Component>());
        for (const auto& control : Find::All<canvas::Control>()) controls.push_back(control);
        random_.Shuffle(controls);
        for (const Ref<Component>& control : controls) {
            if (const TouchAim aim = AimAt(control->Owner())) return Tap(player_, aim.point);
        }
        TapAnywhere();
    }

    void TapAnywhere() { Tap(player_, AnyPoint()); }

    void Swipe() {
        const Vector2 from = AnyPoint(), to = AnyPoint();
        Drag(player_, from, to, random_.Range(0.05f, 0.4f), Release::Moving);
    }

    // Lifts three times as often as it places. A placed finger stays down through the actions that
    // follow, so taps and swipes also happen with other fingers on the screen.
    void UseFinger() {
        const int64_t finger = kFirstFinger + random_.Range(0, kFingerCount);
        if (random_.Chance(0.25f)) {
            InputFeed::PlaceFinger(finger, AnyPoint());
        } else {
            InputFeed::LiftFinger(finger);
        }
        player_.Step();
    }

    // Sets the key down or up with equal chance, whatever it was before. A key left down stays so
    // until a later toggle or the release at the end.
    void ToggleKey() {
        const Key key = random_.Pick(kKeys);
        InputFeed::SetKey(key, random_.Chance(0.5f));
        player_.Step();
    }

    void GoBack() { TapKey(player_, Key::Escape); }

    void Pinch() {
        InputFeed::TurnWheel(random_.Range(-4.0f, 4.0f));
        player_.Step();
    }

    void Minimise() { player_.Minimise(TimeSpan::FromSeconds(random_.Range(1, 900))); }

    void Resize() {
        const auto [width, height] = random_.Pick(kSizes);
        Screen::Resize(width, height);
        player_.Step();
    }

    void Idle() { player_.Wait(random_.Range(0.1f, 1.5f)); }

    Player& player_;
    RandomStream random_;
};

void PressAtRandom(Player& player, Words& words) {
    player.Launch();
    // The end is counted in frames, not acts, because acts differ in length. The last one is not
    // cut short, so the run may go somewhat beyond it.
    const int end = player.report.Frames() + player.FramesIn(words.Duration(player.frameSeconds));
    // Kept because the monkey may resize the screen; the script gets its own size back afterwards.
    const int width = Screen::Width(), height = Screen::Height();
    // The frame count is part of the seed: the same script with the same options repeats its
    // choices, while a second "monkey" later in the script makes different ones.
    Monkey monkey(player, Engine::Options().seed * 1'000'003 + player.report.Frames());
    // Stays on while the leftover cards are answered too, and is cleared last.
    player.relaunchesAfterQuit = true;
    while (player.report.Frames() < end) monkey.Act();
    // Lets go of fingers and keys that UseFinger and ToggleKey left down, which would otherwise
    // act on in the rest of the script.
    InputFeed::ReleaseAll();
    Screen::Resize(width, height);
    player.Step(2);
    monkey.AnswerLeftCards();
    player.relaunchesAfterQuit = false;
}

const Command kMonkey("monkey", "TIME", "Taps, drags, keys, back, pauses and resizes at random.", &PressAtRandom);

}  // namespace
}  // namespace tools
